#include "tests/match/MatchSceneFixture.h"

#include <algorithm>

#include "backend/NewRankPopUpController.h"
#include "backend/RankLostPopUpController.h"
#include "frontend/AudioManager.h"
#include "match/AI_Controller.h"
#include "match/LetterController_3D.h"
#include "match/MatchComponents.h"
#include "online/InternetCheckController.h"
#include "online/PhotonChatController.h"
#include "platform/anim/AnimComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TextEncoding.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "startup/GlobalVars.h"

namespace tallowmir::matchtest {

using nlohmann::json;

bool RecordingMultiplayer::has(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

const char* nameOf(MatchKind kind) {
    switch (kind) {
        case MatchKind::Practice: return "practice";
        case MatchKind::Invite: return "invite";
        case MatchKind::Online: return "online";
        case MatchKind::Fake: return "fake";
    }
    return "?";
}

void resetMatchStatics() {
    MultiplayerGameController::isMultiplayerGameFound = false;
    MultiplayerGameController::isInviteGame = false;
    MultiplayerGameController::isFakeStarting = false;
    InternetCheckController::isInternetConnected = true;
    PhotonChatController::instance = nullptr;
    PlayFabManager::Instance = nullptr;
    RankController::instance = nullptr;
    GlobalVars::startTutorial = false;
    GlobalVars::isSinglePlayer = true;
    GlobalVars::timerChosen = static_cast<int>(TimeChosen::SEC_30);
    GlobalVars::areInstructionsActived = true;
    GlobalVars::isSoundActivated = true;
    GlobalVars::languageChoosed = LanguagesAvailable::English;
    GlobalVars::fullGamesPlayed = 0;
    GlobalVars::allScore = 0;
    GlobalVars::playerHasWon = false;
    GlobalVars::winAmount = 0;
    GlobalVars::mainMenuTutorial = false;
    GlobalVars::DictionaryWords_3.clear();
    GlobalVars::DictionaryWords_4.clear();
    GlobalVars::DictionaryWords_5.clear();
}

void MatchScene::installWords() {
    for (const char16_t* w : {u"cat", u"dog", u"sun", u"tea"}) GlobalVars::DictionaryWords_3.add(w);
    for (const char16_t* w : {u"cats", u"dogs"}) GlobalVars::DictionaryWords_4.add(w);
    for (const char16_t* w : {u"house"}) GlobalVars::DictionaryWords_5.add(w);
}

namespace {

json component(const std::string& type, json fields = json::object()) {
    return {{"type", type}, {"fields", std::move(fields)}};
}

json uiObject(const std::string& name, json components, json rect = json::object(), json children = json::array()) {
    json o = {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
    if (rect.empty()) rect = {{"sizeDelta", {200, 80}}};
    o["rect"] = std::move(rect);
    return o;
}

json textObject(const std::string& name, const std::string& value, json rect = json::object()) {
    return uiObject(name, json::array({component("Text", {{"text", value}})}), std::move(rect));
}

json button(const std::string& name, json onClick, json children, std::vector<float> at) {
    return uiObject(name,
                    json::array({component("Image"), component("Button", {{"onClick", onClick}})}),
                    {{"anchoredPosition", at}, {"sizeDelta", {200, 100}}}, std::move(children));
}

std::string cellName(int row, int column) {
    return "Grid_Cell_" + std::to_string(row) + "_" + std::to_string(column);
}

json board(const std::string& name, bool active, bool withTexts) {
    json cells = json::array();
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            json element;
            if (withTexts) {
                element = {{"name", "Letter"}, {"components", json::array({component("TextMesh")})}};
            } else {
                element = {{"name", "SinkingElement"},
                           {"components", json::array({component("Rigidbody"), component("SpringJoint"),
                                                       component("BoxCollider", {{"size", {90, 90, 10}}})})}};
            }
            cells.push_back({{"name", cellName(r, c)},
                             {"position", {(c - 2) * 100, (2 - r) * 100, 0}},
                             {"children", json::array({element})}});
        }
    return {{"name", name}, {"active", active}, {"rect", {{"sizeDelta", {500, 500}}}}, {"children", cells}};
}

json labels(const std::string& name, const std::string& prefix) {
    json children = json::array();
    for (int i = 0; i < 5; ++i)
        children.push_back({{"name", prefix + std::to_string(i)},
                            {"active", false},
                            {"rect", {{"sizeDelta", {60, 60}}}},
                            {"children", json::array({textObject("Label", "")})}});
    return {{"name", name}, {"rect", {{"sizeDelta", {600, 60}}}}, {"children", children}};
}

json labelPaths(const std::string& group, const std::string& prefix) {
    json paths = json::array();
    for (int i = 0; i < 5; ++i) paths.push_back("Canvas/" + group + "/" + prefix + std::to_string(i) + "/Label");
    return paths;
}

json sounds() {
    json list = json::array();
    for (const std::string* cue :
         {&AudioManager::BUTTON_CLICK, &AudioManager::SWOOSH, &AudioManager::WORD_DISCOVERED,
          &AudioManager::LETTER_CONFIRMED, &AudioManager::TIMER_7_SEC, &AudioManager::SCORE_CHANGE,
          &AudioManager::GRID_CELL_DOWN, &AudioManager::YOU_WIN, &AudioManager::YOU_LOSE, &AudioManager::DRAW})
        list.push_back({{"name", *cue}, {"clip", "Audio/" + *cue}, {"volume", 1}, {"loop", false}});
    return list;
}

json popUp(const std::string& name, json components = json::array()) {
    return {{"name", name}, {"components", std::move(components)}};
}

}  // namespace

json MatchScene::scene() {
    json opponentRows = json::object();
    for (int r = 0; r < 5; ++r) {
        json row = json::array();
        for (int c = 0; c < 5; ++c) row.push_back("OpponentBoard/" + cellName(r, c) + "/Letter");
        opponentRows["opponentTextRow_" + std::to_string(r)] = row;
    }
    json controllerFields = {
        {"boardInGame", "Board"},
        {"opponentBoardInGame", "OpponentBoard"},
        {"stateText", "Canvas/StateText"},
        {"localPlayerName", "Canvas/LocalName"},
        {"opponentPlayerName", "Canvas/OpponentName"},
        {"lockLetterOnBoardButton", "Canvas/LockButton"},
        {"backToMenuButton", "Canvas/BackButton"},
        {"yourScoreText", "Canvas/Score"},
        {"endResult", "Canvas/EndResult"},
        {"rowScoreTexts", labelPaths("RowLabels", "Row")},
        {"columnScoreTexts", labelPaths("ColumnLabels", "Column")},
        {"showOpponentBoardButton", "Canvas/ShowOpponentBoard"},
        {"showOpponentBoardText", "Canvas/ShowOpponentBoard/Caption"},
        {"yourVarnek", "PlayerHero"},
        {"opponentVarnek", "OpponentHero"},
        {"timerController", "Canvas/Timer"},
        {"letterBarController", "Canvas/LetterBar"},
        {"emoteSystem", "Emotes"},
        {"wordsFoundOnGridController", "Match"},
        {"loadingScenePopUp", "Prefabs/LoadingScenePopUp"},
        {"alertMessagePopUp", "Prefabs/Test/AlertPopUp"},
        {"winPopUp", "Prefabs/Test/WinPopUp"},
        {"losePopUp", "Prefabs/Test/LosePopUp"},
        {"singlePlayerWinPopUp", "Prefabs/Test/PracticeWinPopUp"},
        {"singlePlayerLosePopUp", "Prefabs/Test/PracticeLosePopUp"},
        {"drawPopup", "Prefabs/Test/DrawPopUp"},
        {"waitingForOpponentToFinishPopUp", "Prefabs/Test/WaitingPopUp"},
        {"questonPrefabPopUp", "Prefabs/Test/QuestionPopUp"},
        {"ingameInformationPopUp", "Prefabs/Test/RejoinPopUp"},
    };
    controllerFields.update(opponentRows);

    const json backClick = json::array(
        {{{"target", "Match"}, {"component", "GameplayController"}, {"method", "onBackToMenuButtonClicked"}}});
    json canvasChildren = json::array({
        textObject("StateText", "", {{"anchoredPosition", {0, 800}}, {"sizeDelta", {900, 80}}}),
        textObject("LocalName", "", {{"anchoredPosition", {-300, 700}}}),
        textObject("OpponentName", "", {{"anchoredPosition", {300, 700}}}),
        uiObject("Score", json::array({component("Text", {{"text", "0"}}), component("ScoreAnimationHelper")}),
                 {{"anchoredPosition", {0, 600}}}),
        textObject("EndResult", "", {{"anchoredPosition", {0, 500}}}),
        labels("RowLabels", "Row"),
        labels("ColumnLabels", "Column"),
        button("LockButton", json::array(), json::array(), {400, -500}),
        button("BackButton", backClick, json::array(), {-400, 850}),
        button("ShowOpponentBoard", json::array(), json::array({textObject("Caption", "Show opponent board")}),
               {400, 850}),
        uiObject("Timer",
                 json::array({component("Text"),
                              component("TimerController", {{"timerText", "Canvas/Timer"},
                                                            {"player1Fill", "Canvas/Player1Fill"},
                                                            {"player2Fill", "Canvas/Player2Fill"}})}),
                 {{"anchoredPosition", {0, 400}}}),
        uiObject("Player1Fill", json::array({component("Image")}), {{"anchoredPosition", {-300, 400}}}),
        uiObject("Player2Fill", json::array({component("Image")}), {{"anchoredPosition", {300, 400}}}),
        uiObject("LetterBar",
                 json::array({component("InGameBottomBarController", {{"noTouchZone", "Canvas/LetterBar/NoTouchZone"},
                                                                      {"showPosition", {0, -800, 0}},
                                                                      {"hidePosition", {0, -1200, 0}}})}),
                 {{"anchoredPosition", {0, -800}}, {"sizeDelta", {1080, 200}}},
                 json::array({uiObject("NoTouchZone", json::array({component("Image")}))})),
    });
    canvasChildren[9]["active"] = false;

    return {{"objects",
             json::array({
                 {{"name", "Sound"}, {"components", json::array({component("AudioManager", {{"sounds", sounds()}})})}},
                 {{"name", "PlayerHero"}, {"components", json::array({component("HeroVisualsController", {{"isPlayer", true}})})}},
                 {{"name", "OpponentHero"},
                  {"components", json::array({component("HeroVisualsController", {{"isPlayer", false}})})}},
                 {{"name", "Emotes"}, {"components", json::array({component("EmoteSystemController")})}},
                 board("Board", true, false),
                 board("OpponentBoard", false, true),
                 {{"name", "Canvas"},
                  {"components", json::array({component("Canvas", {{"referenceResolution", {1080, 1920}}})})},
                  {"children", canvasChildren}},
                 {{"name", "Match"},
                  {"components", json::array({component("GameplayController", controllerFields),
                                              component("WordsFoundOnGridController")})}},
             })}};
}

void MatchScene::putTemplates(tests::SceneHarness& harness) {
    harness.putTemplate("Prefabs/InGame/Letter_3D",
                        {{"name", "Letter_3D"},
                         {"components", json::array({component("LetterController_3D", {{"Text3D", "Letter_3D/Text"}})})},
                         {"children", json::array({{{"name", "Text"}, {"components", json::array({component("TextMesh")})}},
                                                   {{"name", "Touch"}, {"components", json::array({component("EventTrigger")})}}})}});
    harness.putTemplate("Prefabs/LoadingScenePopUp", popUp("LoadingPopUp", json::array({component("LoadingSceneController")})));
    harness.putTemplate("Prefabs/Test/AlertPopUp",
                        popUp("AlertPopUp", json::array({component("AlertMessagePopUpController")})));
    harness.putTemplate("Prefabs/Test/QuestionPopUp",
                        {{"name", "QuestionPopUp"},
                         {"components", json::array({component("Canvas"), component("QuestionPopUpController")})},
                         {"children",
                          json::array({button("Yes", json::array({{{"target", "QuestionPopUp"},
                                                                   {"component", "QuestionPopUpController"},
                                                                   {"method", "yesClicked"}}}),
                                              json::array(), {-200, 0}),
                                       button("No", json::array({{{"target", "QuestionPopUp"},
                                                                  {"component", "QuestionPopUpController"},
                                                                  {"method", "noClicked"}}}),
                                              json::array(), {200, 0})})}});
    harness.putTemplate("Prefabs/Test/WinPopUp", popUp("WinPopUp", json::array({component("WinScreenPopUpController")})));
    harness.putTemplate("Prefabs/Test/LosePopUp", popUp("LosePopUp", json::array({component("LoseScreenPopUpController")})));
    harness.putTemplate("Prefabs/Test/PracticeWinPopUp", popUp("PracticeWinPopUp"));
    harness.putTemplate("Prefabs/Test/PracticeLosePopUp", popUp("PracticeLosePopUp"));
    harness.putTemplate("Prefabs/Test/DrawPopUp", popUp("DrawPopUp"));
    harness.putTemplate("Prefabs/Test/WaitingPopUp", popUp("WaitingPopUp"));
    harness.putTemplate("Prefabs/Test/RejoinPopUp",
                        popUp("RejoinPopUp", json::array({component("IngameInformationPopUpController")})));
    harness.putScene("MainMenu", {{"objects", json::array({{{"name", "Menu"}}})}});
}

MatchScene::MatchScene(MatchKind kind, int firstChooserRoll) : driver(h) {
    resetMatchStatics();
    installWords();
    auto& registry = h.registry();
    platform::anim::registerComponents(registry);
    platform::physics::registerComponents(registry);
    platform::audio::registerComponents(registry);
    registerMatchComponents(registry);

    auto randomSource = std::make_unique<tests::ScriptedRandom>();
    scripted = randomSource.get();
    h.engine().setRandom(std::move(randomSource));
    scripted->pushInt(firstChooserRoll);

    auto backendRecorder = std::make_unique<platform::audio::RecordingAudioBackend>();
    audioBackend = backendRecorder.get();
    platform::audio::AudioOutput::of(h.engine()).setBackend(std::move(backendRecorder));

    PlayFabManager::Instance = &playFab;
    RankController::instance = &rankController;

    if (kind != MatchKind::Practice) {
        platform::engine::GameObject& services = h.engine().createObject("OnlineServices");
        h.engine().dontDestroyOnLoad(services);
        onlineService = &services.addComponent<RecordingMultiplayer>();
        onlineService->roomStake = 100;
        onlineService->lastPay = 100;
        onlineService->opponentName = u"Rival";
        onlineService->host = true;
    }
    switch (kind) {
        case MatchKind::Practice: GlobalVars::isSinglePlayer = true; break;
        case MatchKind::Invite:
            MultiplayerGameController::isInviteGame = true;
            onlineService->inRoom = true;
            break;
        case MatchKind::Online:
            MultiplayerGameController::isMultiplayerGameFound = true;
            onlineService->inRoom = true;
            break;
        case MatchKind::Fake: MultiplayerGameController::isFakeStarting = true; break;
    }

    h.putScene("InGame", scene());
    putTemplates(h);
}

MatchScene::~MatchScene() { resetMatchStatics(); }

bool MatchScene::load(bool withBot) {
    if (!h.loadScene("InGame")) return false;
    if (!withBot && GameplayController::Instance) GameplayController::Instance->ai_controller.reset();
    return true;
}

GameplayController& MatchScene::controller() {
    GameplayController* c = GameplayController::Instance.get();
    EXPECT_NE(c, nullptr);
    return *c;
}

void MatchScene::startMatch() {
    h.stepSeconds(3.05f);
    step(2);
}

LetterController_3D* MatchScene::setLetter(int row, int column, char16_t letter) {
    GameplayController& c = controller();
    platform::engine::GameObject* tileObject = h.engine().instantiate("Prefabs/InGame/Letter_3D", c.boardInGame.get());
    auto* tile = tileObject ? tileObject->getComponent<LetterController_3D>() : nullptr;
    if (!tile) {
        ADD_FAILURE() << "no tile template";
        return nullptr;
    }
    tile->setup_3D_letter(letter);
    c.setCurrentLockedCharPosAndLetter3DController({static_cast<float>(row), static_cast<float>(column)}, letter, tile);
    return tile;
}

void MatchScene::confirmOwnLetter(int row, int column, char16_t letter) {
    setLetter(row, column, letter);
    controller().placeLetterWithAnimation();
    settle();
}

void MatchScene::confirmOpponentLetter(int row, int column) {
    GameplayController& c = controller();
    LetterController_3D* tile = c.opponentLetterInstance.get();
    ASSERT_NE(tile, nullptr) << "no opponent letter on screen";
    c.setCurrentLockedCharPosAndLetter3DController({static_cast<float>(row), static_cast<float>(column)},
                                                    c.opponentLetterChosen, tile);
    c.placeLetterWithAnimation();
    settle();
}

void MatchScene::settle(int frames) {
    for (int i = 0; i < frames; ++i) {
        step();
        const GameplayController& c = controller();
        if (!c.isLockingLetter && !c.isPlacingLetter && c.punishmentQueue.empty() &&
            c.newGameState == c.currentGameState)
            return;
    }
}

std::string MatchScene::text(const std::string& path) {
    platform::engine::GameObject* object = h.find(path);
    if (!object) return "<missing " + path + ">";
    if (auto* label = object->getComponent<platform::ui::Text>()) return platform::engine::toUtf8(label->text);
    if (auto* mesh = object->getComponent<platform::ui::TextMesh>()) return platform::engine::toUtf8(mesh->text);
    return "<no text>";
}

}  // namespace tallowmir::matchtest
