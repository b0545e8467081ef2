// tallowmir-test-client: one headless game client for the tests that play two real clients against each
// other. It runs the shipped scenes on the test clock in its own data folder, against the stand-in services
// given, and works them by touch as a player would. Frames are paced so that game time never runs ahead of
// `--speed` times real time, which gives the loopback connections real time to work in.
//
//   tallowmir-test-client --services URL --data-dir DIR --role ROLE [options]
//
// Roles:
//   signup   first start: accepts the privacy step, picks English, signs in as a new guest, and ends once the
//            guest's first scene after the sign-in (the tutorial match) has started.
//   match    a later start on the same folder: signs in as the stored guest, opens Play online, pays the
//            stake and searches, plays the match, closes the result screen and goes back to the menu.
//   invite   a later start: opens the friends page, waits for --friend to show online, taps INVITE; an
//            accepted invite's match is played as "match" plays its own, a declined one ends the role with
//            {"result": "declined", "notice": the notice shown}.
//   accept-invite, decline
//            a later start: waits on the menu for an invite, prints {"event": "asked", "text": the question}
//            and taps ACCEPT (then plays the match) or DECLINE (then ends with {"result": "declined"}).
//   The menu roles take a weekly reward offered on the way before they record the coins.
// Options:
//   --stake N          the stake button to press (default 50)
//   --hold             before pressing the stake, print {"event":"ready"} and wait for any line on stdin
//   --speed F          game seconds per real second, but for the search (default 4)
//   --search-speed F   the same from the stake to the match scene (default 1: the real waits for a player)
//   --pattern P        the letters to choose, by the cell they go to (row by row; default
//                      "CCCCCDDDDDFFFFFGGGGGCCBA": only "BAD" in the last row can score)
//   --last L           the own letter for the last cell (default D, which makes "BAD")
//   --fault F          just before confirming a move, once the own board holds --fault-at letters (default
//                      6), ask the relay's fault switch for F: "cut" (cutConnection), "stop" (stopAnswering
//                      for --fault-ms), "drop" (dropNextEvent to the opponent) or "delay" (delayNextEvent to
//                      the opponent by --fault-ms)
//   --fault-ms MS      how long "stop" or "delay" lasts (default 3000)
//   --freeze-ms MS     right after the fault, run no frame and read nothing for MS (a client off the network)
//   --deadline S       give up after S real seconds (default 150)
//   --friend NAME      the friend to invite (role invite)
//
// Output: JSON lines on stdout. Progress lines have "event": "ready", "searching", "inMatch" (with "fake" and
// "room"), "fault" (with the switch's "status"), "invited", "asked". The last line is the result:
//   {"result": "WinPopUp" | "LosePopUp" | "DrawPopUp" | "NewRankPopUp" | "RankLostPopUp" | "PracticeWinPopUp" |
//    "PracticeLosePopUp" | "MenuNotice" | "declined",
//    "notice" (the menu's message, for "MenuNotice" and "declined"), "playFabId", "customId", "board" and
//    "opponentBoard" (5 rows each), "yourScore", "opponentScore", "letters" (on the own board), "coinsBefore",
//    "coinsAfter", "fake", "seen" (how often the game logged each moment a fault leads to: "disconnected: ",
//    "resending ", "player left", ...)}
// or, on a failure, {"error": "..."}. The signup role's last line is {"playFabId", "customId"}. The game's
// log goes to stderr, each line with the real and the game seconds since the start.
// Exit code: 0 when the role was played to its end, 1 on a failure, 2 on bad arguments.

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/AppGame.h"
#include "backend/PlayFabManager.h"
#include "match/GameplayController.h"
#include "match/InGameBottomBarController.h"
#include "match/LetterController.h"
#include "match/LetterController_3D.h"
#include "online/InGameMultiplayerEventHandler.h"
#include "online/MultiplayerGameController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SystemTimeSource.h"
#include "platform/engine/TextEncoding.h"
#include "platform/services/RelayClient.h"
#include "platform/sdl/AppOptions.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "startup/GlobalVars.h"
#include "tests/services/HttpTestClient.h"
#include "tests/support/PointerDriver.h"
#include "tests/support/SceneHarness.h"

namespace {

using nlohmann::json;
using platform::engine::toUtf8;
using platform::engine::Vector2;
using tallowmir::GameplayController;
using State = GameplayController::GameState;
using Clock = std::chrono::steady_clock;

struct Arguments {
    std::string services;
    std::string dataDir;
    std::string role;
    int stake = 50;
    bool hold = false;
    double speed = 4;
    double searchSpeed = 1;
    std::string fault;
    int faultAt = 6;
    int faultMs = 3000;
    int freezeMs = 0;
    double deadline = 150;
    // Letters of the bar's first view (A to G) only: a row of one letter holds no word, "BAD" does.
    std::u16string pattern = u"CCCCCDDDDDFFFFFGGGGGCCBA";
    char16_t last = u'D';
    std::string friendName;
};

std::optional<Arguments> parse(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--hold") {
            a.hold = true;
            continue;
        }
        if (i + 1 >= argc) return std::nullopt;
        const std::string value = argv[++i];
        try {
            if (name == "--services") a.services = value;
            else if (name == "--data-dir") a.dataDir = value;
            else if (name == "--role") a.role = value;
            else if (name == "--stake") a.stake = std::stoi(value);
            else if (name == "--speed") a.speed = std::stod(value);
            else if (name == "--search-speed") a.searchSpeed = std::stod(value);
            else if (name == "--fault") a.fault = value;
            else if (name == "--fault-at") a.faultAt = std::stoi(value);
            else if (name == "--fault-ms") a.faultMs = std::stoi(value);
            else if (name == "--freeze-ms") a.freezeMs = std::stoi(value);
            else if (name == "--deadline") a.deadline = std::stod(value);
            else if (name == "--friend") a.friendName = value;
            else if (name == "--pattern") a.pattern = platform::engine::fromUtf8(value);
            else if (name == "--last" && value.size() == 1) a.last = static_cast<char16_t>(value[0]);
            else return std::nullopt;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    const bool knownRole = a.role == "signup" || a.role == "match" || a.role == "invite" || a.role == "accept-invite" || a.role == "decline";
    if (a.services.empty() || a.dataDir.empty() || !knownRole) return std::nullopt;
    if (a.role == "invite" && a.friendName.empty()) return std::nullopt;
    if (!a.fault.empty() && a.fault != "cut" && a.fault != "stop" && a.fault != "drop" && a.fault != "delay") return std::nullopt;
    if (a.speed <= 0 || a.searchSpeed <= 0 || a.pattern.empty()) return std::nullopt;
    return a;
}

void say(const json& line) {
    std::cout << line.dump() << std::endl;
}

struct Failure {
    std::string why;
};

json rows(const std::array<std::u16string, 5>& board) {
    json list = json::array();
    for (const auto& row : board) list.push_back(toUtf8(row));
    return list;
}

class Client {
public:
    explicit Client(const Arguments& arguments) : args(arguments), game(arguments.dataDir), pointer(h) {
        // The harness keeps the log to itself; the test reads it from stderr.
        platform::engine::Log::setSink([this](platform::engine::LogLevel level, std::string_view text) {
            static const char* const kMoments[] = {"disconnected: ", "trying reconnect and rejoin", "resending ", "sync: ",
                                                   "move kept until", "applied already", "TOO LATE", "failed to rejoin",
                                                   "has left the room", "dropped event", "player entered", "player left"};
            {
                const std::lock_guard<std::mutex> lock(seenLock);
                for (const char* moment : kMoments)
                    if (text.find(moment) != std::string_view::npos) seen[moment] = seen.value(moment, 0) + 1;
            }
            std::fprintf(stderr, "%7.2f %7.2f [%s] %.*s\n", realSeconds(), h.clockSource().realSeconds(),
                         platform::engine::Log::levelName(level), static_cast<int>(text.size()), text.data());
        });
        h.addAssetRoot(TALLOWMIR_ASSETS_DIR);
        // The game's calendar is today's, as the back end's is.
        h.clockSource().setUtcNow(platform::engine::SystemTimeSource().utcNow());
        game.attach(h.engine(), h.clockSource());
        platform::sdl::AppOptions options;
        options.dataDir = args.dataDir;
        options.servicesUrl = args.services;
        firstScene = game.prepareStart(h.engine(), options);
    }

    void run() {
        if (!h.loadScene(firstScene)) throw Failure{"the first scene " + firstScene + " did not load"};
        signIn();
        if (args.role == "signup") {
            // A new guest's first stop is the tutorial match: by then the account and its cloud save exist.
            until("the tutorial match", [&] { return scene() == "InGame"; }, 20);
            frames(1.0);
            say(summary());
            return;
        }
        if (args.role == "invite") return inviteFriend();
        if (args.role == "accept-invite" || args.role == "decline") return answerInvite(args.role == "accept-invite");
        playOnline();
    }

    json summary() const {
        json out;
        out["playFabId"] = tallowmir::PlayFabManager::Instance ? toUtf8(tallowmir::PlayFabManager::Instance->PlayFabId) : "";
        out["customId"] = tallowmir::GlobalVars::customPlayFabID ? toUtf8(*tallowmir::GlobalVars::customPlayFabID) : "";
        return out;
    }

private:
    std::string scene() { return h.engine().activeSceneName(); }
    bool shown(const std::string& path) const {
        const auto* object = h.find(path);
        return object && object->activeInHierarchy();
    }
    double gameSeconds() { return h.clockSource().realSeconds(); }
    double realSeconds() const { return std::chrono::duration<double>(Clock::now() - started).count(); }

    // One frame, then as much real time as keeps game time at `speed` times real time at most.
    void frame() {
        if (realSeconds() > args.deadline) throw Failure{"out of time (" + std::to_string(args.deadline) + " s)"};
        h.step();
        pace();
    }
    // Game time moved by the frames run since the last call, at most `speed` times the real time.
    void pace() {
        const double now = gameSeconds();
        const double speed = searching ? args.searchSpeed : args.speed;
        pacedGame += (now - lastGameSeconds) / speed;
        lastGameSeconds = now;
        const double ahead = pacedGame - realSeconds();
        if (ahead > 0) std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
        else pacedGame = realSeconds();  // a slow frame is not made up for later
    }
    void frames(double gameSecondsToRun) {
        const double end = gameSeconds() + gameSecondsToRun;
        while (gameSeconds() < end) frame();
    }
    // The active root objects, for a failure's log.
    std::string rootsShown() {
        std::string names;
        for (int i = 0; i < h.engine().rootCount(); ++i)
            if (auto* r = h.engine().root(i); r && r->activeInHierarchy()) names += (names.empty() ? "" : ", ") + r->name();
        return names;
    }
    // Frames until done() holds; a failure naming `what` after `seconds` of game time.
    void until(const std::string& what, const std::function<bool()>& done, double seconds) {
        const double end = gameSeconds() + seconds;
        while (!done()) {
            if (gameSeconds() > end) {
                platform::engine::Log::info("client: shown at the failure: " + rootsShown());
                throw Failure{"no " + what + " after " + std::to_string(seconds) + " s (scene " + scene() + ")"};
            }
            frame();
        }
    }
    void tap(const std::string& path) {
        if (!h.find(path)) throw Failure{"nothing to tap at " + path};
        pointer.tap(path);
        pace();
    }

    void signIn() {
        const std::string guest = "SplashLoginPopUp/LoginButtonsHolder/GuestLoginButton";
        until("start screen", [&] { return shown("PrivacyAndTermsPopUp/Panel/ConsentToggle") || shown(guest); }, 30);
        if (shown("PrivacyAndTermsPopUp/Panel/ConsentToggle")) {
            tap("PrivacyAndTermsPopUp/Panel/ConsentToggle");
            tap("PrivacyAndTermsPopUp/Panel/AcceptButton");
            until("language choice", [&] { return shown("ChooseLanguagePopUp/Panel/English"); }, 10);
            tap("ChooseLanguagePopUp/Panel/English");
        }
        until("guest button", [&] { return shown(guest); }, 20);
        frames(0.5);
        tap(guest);
        until("guest sign-in", [] { return tallowmir::PlayFabManager::playFabIsLoggedIn(); }, 20);
    }

    tallowmir::MultiplayerGameController* online() const { return tallowmir::MultiplayerGameController::instance.get(); }

    void playOnline() {
        using tallowmir::MultiplayerGameController;
        const std::string stakeButton = "MultiplayerPopUp/Panel/Stakes/Stake" + std::to_string(args.stake);
        reachMenu();
        tap("MenuCanvas/MenuHolder/HomePanel/MultiplayerButton");
        until("stake " + std::to_string(args.stake),
              [&] { return shown(stakeButton) && pointer.textShownUtf8(stakeButton + "/Caption") == "PLAY FOR " + std::to_string(args.stake); }, 10);
        if (args.hold) {
            say({{"event", "ready"}});
            while (!lineOnInput()) frame();
        }
        // The search runs at the real pace: the waits for another player are the real ones.
        searching = true;
        tap(stakeButton);
        say({{"event", "searching"}});
        until("match scene", [&] { return scene() == "InGame" && GameplayController::Instance; }, 60);
        searching = false;
        fake = MultiplayerGameController::isFakeStarting;
        const auto* room = online() && online()->relayClient() ? online()->relayClient()->currentRoom() : nullptr;
        say({{"event", "inMatch"}, {"fake", fake}, {"room", room ? toUtf8(room->name) : ""}});
        playMatch();
        finish();
    }

    // The menu, signed in and in the lobby, with a weekly reward offered on the way taken; the coins then.
    void reachMenu() {
        until("main menu", [&] { return scene() == "MainMenu" && shown("MenuCanvas/MenuHolder/HomePanel/MultiplayerButton"); }, 20);
        until("lobby", [&] { return online() && online()->canMatchMake; }, 20);
        // A guest's first menu offers the weekly reward a little after the cloud save has come in.
        const double offerEnd = gameSeconds() + 6;
        while (gameSeconds() < offerEnd && !takeWeeklyReward()) frame();
        frames(1.5);  // the balance comes in
        coinsBefore = tallowmir::GlobalVars::goldCoins;
    }
    bool takeWeeklyReward() {
        const std::string day = "WeeklyRewardsPopUp/Panel/Plates/Day1";
        if (!shown(day)) return false;
        frames(0.7);  // its fade-in
        tap(day);
        until("the weekly reward's coins", [&] { return !h.find("WeeklyRewardsPopUp") && !h.find("GetCoinsPopUp"); }, 20);
        return true;
    }
    // The friend's plate on the friends page, once the page lists them.
    std::string plateOf(const std::string& name) {
        const std::string content = "MenuCanvas/MenuHolder/FriendsPanel/List/Viewport/Content";
        const auto* list = h.find(content);
        for (int i = 0; list && i < list->childCount(); ++i) {
            const std::string path = content + "/" + list->child(i)->name();
            if (!list->child(i)->isDestroying() && pointer.textShownUtf8(path + "/Name") == name) return path;
        }
        return {};
    }
    bool inMatchScene() { return scene() == "InGame" && GameplayController::Instance; }
    void playInviteMatch() {
        say({{"event", "inMatch"}, {"fake", false}});
        playMatch();
        finish();
    }

    void inviteFriend() {
        reachMenu();
        tap("MenuCanvas/BottomMenusHolder/Tabs/Tab0");
        until(args.friendName + " online on the friends page", [&] {
            const std::string plate = plateOf(args.friendName);
            return !plate.empty() && pointer.textShownUtf8(plate + "/Invite/Caption") == "INVITE";
        }, 60);
        frames(1.5);  // the slide to the page
        tap(plateOf(args.friendName) + "/Invite");
        say({{"event", "invited"}, {"status", pointer.textShownUtf8("InviteFriendInformationPopUp/Panel/Status")}});
        const std::string notice = "NotificationPopUp/Panel/TextWithoutButtons";
        until("an answer to the invite", [&] { return inMatchScene() || shown(notice); }, 90);
        if (inMatchScene()) return playInviteMatch();
        json out = summary();
        out["result"] = "declined";
        out["notice"] = pointer.textShownUtf8(notice);
        frames(2);
        out["inRoom"] = online() && online()->isMulti();
        out["scene"] = scene();
        say(out);
    }

    void answerInvite(bool accept) {
        reachMenu();
        say({{"event", "ready"}});
        until("an invite", [&] { return shown("NotificationPopUp/Panel/Right"); }, 90);
        frames(0.5);  // its fade-in
        say({{"event", "asked"}, {"text", pointer.textShownUtf8("NotificationPopUp/Panel/Text")}});
        if (accept) {
            tap("NotificationPopUp/Panel/Right");
            until("the invite's match", [&] { return inMatchScene(); }, 60);
            return playInviteMatch();
        }
        tap("NotificationPopUp/Panel/Left");
        frames(3);
        json out = summary();
        out["result"] = "declined";
        out["inRoom"] = online() && online()->isMulti();
        out["scene"] = scene();
        say(out);
    }

    bool lineOnInput() {
        pollfd p{0, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0) return false;
        char c = 0;
        while (::read(0, &c, 1) == 1)
            if (c == '\n') return true;
        return true;  // the test closed the pipe: go on
    }

    GameplayController& match() {
        GameplayController* c = GameplayController::Instance.get();
        if (!c) throw Failure{"the match scene went away (scene " + scene() + ")"};
        return *c;
    }

    Vector2 cellPoint(int row, int column) const {
        const auto* cell = h.find("BoardCanvas/Board/Grid_Cell_" + std::to_string(row) + "_" + std::to_string(column));
        if (!cell) throw Failure{"no board cell " + std::to_string(row) + "," + std::to_string(column)};
        const auto p = cell->transform().position();
        return {p.x, p.y};
    }
    static Vector2 shownAt(const tallowmir::LetterController_3D& tile) {
        const auto p = tile.Text3D->gameObject().transform().position();
        return {p.x, p.y};
    }

    // The bar letter to choose: the pattern's letter for the cell it goes to (both boards fill in the same
    // order, so both hold the pattern), and the client's own for the last cell.
    tallowmir::LetterController* barLetterToChoose(int cell) {
        const char16_t wanted = cell >= 24 ? args.last : args.pattern[static_cast<size_t>(cell) % args.pattern.size()];
        auto* bar = match().letterBarController.get();
        if (!bar) throw Failure{"no letter bar"};
        for (const auto& letter : bar->letters)
            if (letter && letter->letterText && letter->letterText->text == std::u16string(1, wanted)) {
                const auto area = bar->visibleArea();
                const auto* rect = platform::ui::RectTransform::of(letter->gameObject());
                if (area && rect && !area->contains(rect->worldCenter()))
                    throw Failure{"the bar does not show " + toUtf8(std::u16string(1, wanted))};
                return letter.get();
            }
        throw Failure{"no bar letter " + toUtf8(std::u16string(1, wanted))};
    }

    // Each own letter chosen from the bar and each of the opponent's letters carried to the next free cell,
    // and confirmed by a double tap, until the match ends, a result shows or the match scene goes.
    void playMatch() {
        bool faulted = false;
        while (GameplayController::Instance) {
            GameplayController& c = match();
            snapshot();
            if (c.currentGameState == State::END_OF_GAME || c.isGameDone || !resultScreen().empty()) return;
            const bool choosing = c.currentGameState == State::LOCAL_PLAYER_CHOOSING_LETTER || c.currentGameState == State::LAST_LETTER_TO_CHOOSE;
            const bool placing = c.currentGameState == State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER && c.opponentLetterInstance;
            if (c.newGameState != c.currentGameState || c.isLockingLetter || c.isPausedForRejoin || (!choosing && !placing)) {
                frame();
                continue;
            }
            int cell = -1;
            for (int k = 0; k < 25 && cell < 0; ++k)
                if (c.checkIfPositionIsFree(true, {static_cast<float>(k / 5), static_cast<float>(k % 5)})) cell = k;
            if (cell < 0) throw Failure{"no free cell before the end"};
            const Vector2 target = cellPoint(cell / 5, cell % 5);
            const int before = c.lettersCountOnBoard();
            platform::engine::Log::info("client: " + std::string(choosing ? "choosing" : "placing") + " for cell " + std::to_string(cell) +
                                        " with " + std::to_string(before) + " letters on the board");
            Vector2 confirmAt = target;
            if (choosing) {
                frames(0.5);  // the bar slides in
                if (!GameplayController::Instance || match().currentGameState != c.currentGameState) continue;
                const Vector2 from = pointer.pointOf(barLetterToChoose(cell)->gameObject().path());
                drag({from, {from.x, from.y + 250}, target});
            } else {
                frames(0.7);  // past its reveal spin
                if (!GameplayController::Instance || !match().opponentLetterInstance) continue;
                drag({shownAt(*match().opponentLetterInstance), target});
                if (GameplayController::Instance && match().opponentLetterInstance) confirmAt = shownAt(*match().opponentLetterInstance);
            }
            if (!GameplayController::Instance || !match().currentLockedLetterController_3D) {
                platform::engine::Log::info("client: the letter was not set; trying again");
                continue;
            }
            for (int i = 0; i < 2; ++i) frame();
            // The fault comes just before the move it is to hit is confirmed (and sent).
            if (!faulted && !args.fault.empty() && before >= args.faultAt) {
                faulted = true;
                injectFault();
            }
            pointer.tapAt(confirmAt);
            pace();
            frames(0.3);
            pointer.tapAt(confirmAt);
            pace();
            for (int i = 0; i < 240 && GameplayController::Instance && match().lettersCountOnBoard() == before; ++i) frame();
        }
    }

    void drag(const std::vector<Vector2>& points) {
        pointer.press(points.front());
        frame();
        for (size_t leg = 1; leg < points.size(); ++leg)
            for (int i = 1; i <= 6; ++i) {
                pointer.moveTo(Vector2::lerp(points[leg - 1], points[leg], static_cast<float>(i) / 6));
                frame();
            }
        pointer.release();
        frame();
    }

    std::string ownId() const { return summary()["playFabId"]; }
    std::string opponentId() {
        GameplayController* c = GameplayController::Instance.get();
        return c && c->mpGameControllerInstance ? toUtf8(c->mpGameControllerInstance->opponentPlayFabID) : std::string();
    }

    void injectFault() {
        json body;
        if (args.fault == "cut") body = {{"fault", "cutConnection"}, {"player", ownId()}};
        else if (args.fault == "stop") body = {{"fault", "stopAnswering"}, {"player", ownId()}, {"milliseconds", args.faultMs}};
        else if (args.fault == "drop") body = {{"fault", "dropNextEvent"}, {"from", ownId()}, {"to", opponentId()}};
        else body = {{"fault", "delayNextEvent"}, {"from", ownId()}, {"to", opponentId()}, {"milliseconds", args.faultMs}};
        const auto colon = args.services.rfind(':');
        const int port = colon == std::string::npos ? 0 : std::atoi(args.services.c_str() + colon + 1);
        tests::HttpTestClient http(static_cast<std::uint16_t>(port));
        const auto answer = http.postJson("/admin/realtime/fault", body);
        platform::engine::Log::info("client: fault " + body.dump() + " answered " + std::to_string(answer.status));
        say({{"event", "fault"}, {"fault", body["fault"]}, {"status", answer.status}, {"letters", match().lettersCountOnBoard()}});
        if (answer.status != 200) throw Failure{"the fault switch answered " + std::to_string(answer.status) + ": " + answer.body};
        if (args.freezeMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(args.freezeMs));
            pacedGame = realSeconds();
        }
    }

    // The result screen shown over the match (or over the menu after a forfeit), if any.
    std::string resultScreen() const {
        for (const char* name : {"WinPopUp", "LosePopUp", "DrawPopUp", "NewRankPopUp", "RankLostPopUp", "PracticeWinPopUp", "PracticeLosePopUp"})
            if (shown(name)) return name;
        return {};
    }
    bool onMenu() { return scene() == "MainMenu" && shown("MenuCanvas/MenuHolder/HomePanel/MultiplayerButton"); }

    // What the match shows now, kept for the result in case the match scene goes before one.
    void snapshot() {
        GameplayController* c = GameplayController::Instance.get();
        if (!c) return;
        matchSeen["board"] = rows(c->playerBoardModel.toRowStrings());
        matchSeen["opponentBoard"] = rows(c->opponentBoardModel.toRowStrings());
        matchSeen["yourScore"] = c->yourScore;
        matchSeen["opponentScore"] = c->opponentScore;
        matchSeen["letters"] = c->lettersCountOnBoard();
    }

    // A result screen, or the menu with its notice (a match lost by not coming back in time ends so).
    void finish() {
        until("result screen", [&] { return !resultScreen().empty() || (onMenu() && shown("EndScreenPopUp")); }, 120);
        snapshot();
        std::string screen = resultScreen();
        json out = summary();
        out.update(matchSeen);
        out["result"] = screen.empty() ? "MenuNotice" : screen;
        out["fake"] = fake;
        out["coinsBefore"] = coinsBefore;
        if (screen.empty()) {
            out["notice"] = pointer.textShownUtf8("EndScreenPopUp/Panel/Message");
        } else {
            // The screen closes on a tap once its animation has run, as does a message over it; then the player
            // goes back to the menu.
            frames(3);
            for (int tries = 0; tries < 8 && scene() == "InGame"; ++tries) {
                std::string target = "Canvas/BackButton";
                for (const std::string& over : {screen + "/Panel", std::string("IngameInformationPopUp/Panel")})
                    if (shown(over)) target = over;
                platform::engine::Log::info("client: tapping " + target + " over " + rootsShown());
                if (shown(target)) tap(target);
                frames(1);
            }
            until("menu after the match", [&] { return onMenu(); }, 20);
        }
        frames(2);  // the balance comes in again
        out["coinsAfter"] = tallowmir::GlobalVars::goldCoins;
        {
            const std::lock_guard<std::mutex> lock(seenLock);
            out["seen"] = seen;
        }
        say(out);
    }

    Arguments args;
    // The game's stores outlive the engine, whose objects still save as they go.
    app::AppGame game;
    tests::SceneHarness h;
    tests::PointerDriver pointer;
    std::string firstScene;
    Clock::time_point started = Clock::now();
    double lastGameSeconds = 0;
    double pacedGame = 0;
    int coinsBefore = -1;
    bool searching = false;
    json matchSeen = json::object();
    // How often the game logged each of the moments a fault should lead to.
    json seen = json::object();
    std::mutex seenLock;
    bool fake = false;
};

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Arguments> arguments = parse(argc, argv);
    if (!arguments) {
        std::fprintf(stderr, "usage: tallowmir-test-client --services URL --data-dir DIR --role signup|match|invite|accept-invite|decline [options]\n");
        return 2;
    }
    try {
        Client client(*arguments);
        client.run();
    } catch (const Failure& failure) {
        std::fprintf(stderr, "client failed: %s\n", failure.why.c_str());
        say({{"error", failure.why}});
        return 1;
    }
    return 0;
}
