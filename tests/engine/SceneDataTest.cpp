/*
 * Writes scene and template files through a test harness, loads them and checks the objects, field
 * values, log messages and lifecycle calls that result. A registry filled in the Scenes
 * constructor ties the type and field names used in the JSON to the C++ classes here, so it has to
 * be set up before any load. Recorders log their lifecycle calls to a shared journal, but only
 * after wire() has handed them its address. Loads made through the harness happen at once and
 * report success, while those requested from the engine take effect at the end of a step. Broken
 * input is expected to leave the current scene as it was.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MethodCall.h"
#include "tests/engine/Recorder.h"
#include "tests/support/SceneHarness.h"

using namespace platform::engine;
using nlohmann::json;
using tests::Recorder;
using tests::SceneHarness;

namespace {

enum class Mode { Off = 0, On = 1, Auto = 2 };

// Has a field for each kind of value the scene files here set, with defaults that differ from the
// values in the Menu scene, so a field that was skipped shows up. The members clicks and lastText
// are not registered; they only receive the effects of click and say.
class Holder : public Behaviour {
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    Mode mode = Mode::Off;
    std::string label;
    std::u16string title;
    Vector3 offset;
    Ref<GameObject> other;
    Ref<Holder> peer;
    Template popUp;
    std::vector<int> numbers;
    std::vector<Ref<GameObject>> targets;
    MethodCall onClick;
    int clicks = 0;
    std::string lastText;

    void click() { ++clicks; }
    void say(const std::string& text) { lastText = text; }
};

// Keeps its object across scene loads, as the game's services do.
class Keeper : public Recorder {
public:
    void awake() override {
        Recorder::awake();
        // Runs while the scene is still being loaded, so the object is marked as a survivor before
        // any later scene change can remove it.
        engine().dontDestroyOnLoad(gameObject());
    }
};

// A value kind of another folder, registered the way other folders add theirs.
struct Tint {
    float level = 0;
};

}  // namespace

// An explicit specialization must stand in a namespace that encloses the template, which is why
// the unnamed namespace is closed around it. It also has to come before the Scenes constructor,
// whose field("tint", ...) call uses it.
template <>
struct platform::engine::FieldCodec<Tint> {
    static bool read(const json& value, Tint& out, FieldReadContext& context) {
        // The type is tested first because get<std::string> throws on other kinds of value.
        // Calling rfind with position 0 matches only at the start, so this is a prefix test.
        if (!value.is_string() || value.get<std::string>().rfind("tint:", 0) != 0) return context.fail("expected tint:<n>");
        // Skips the five characters of "tint:", so "tint:0.5" gives 0.5.
        out.level = std::stof(value.get<std::string>().substr(5));
        return true;
    }
    // std::to_string prints six decimals, so a level of 0.5 is written as "tint:0.500000".
    static json write(const Tint& value) { return "tint:" + std::to_string(value.level); }
};

namespace {

// Derives from Component and not from Behaviour, which makes it the type without an enabled flag
// in the table of bad files.
class Tinted : public Component {
public:
    Tint tint;
};

// Each instance has its own harness and registry, so tests and table cases share no files, objects
// or log lines.
struct Scenes {
    std::vector<std::string> journal;  // outlives the harness
    SceneHarness h;

    Scenes() {
        h.registry()
            .add<Holder>("Holder")
            .field("count", &Holder::count)
            .field("speed", &Holder::speed)
            .field("flag", &Holder::flag)
            .field("mode", &Holder::mode)
            .field("label", &Holder::label)
            .field("title", &Holder::title)
            .field("offset", &Holder::offset)
            .field("other", &Holder::other)
            .field("peer", &Holder::peer)
            .field("popUp", &Holder::popUp)
            .field("numbers", &Holder::numbers)
            .field("targets", &Holder::targets)
            .field("onClick", &Holder::onClick)
            .method("click", &Holder::click)
            .method("say", &Holder::say);
        h.registry().add<Recorder>("Recorder").field("tag", &Recorder::tag);
        // Keeper registers no field of its own; extends lets scene data set the "tag" it inherits
        // from Recorder.
        h.registry().add<Keeper>("Keeper").extends<Recorder>();
        h.registry().add<Tinted>("Tinted").field("tint", &Tinted::tint);
        h.registry().addObjectKey("layer", [](GameObject& object, const json& value, FieldReadContext& context) {
            if (!value.is_string()) return context.fail("expected a layer name");
            // The level becomes the length of the text, a value easy to check from outside: "UI"
            // gives 2.
            object.addComponent<Tinted>().tint.level = static_cast<float>(value.get<std::string>().size());
            return true;
        });
    }

    // Recorders created by scene data write to the journal once they wake.
    void wire() {
        // Only recorders that exist at this moment are reached, so call it again after a load or
        // an instantiate. Whatever a recorder did while it was being loaded is not in the journal.
        for (Recorder* r : h.engine().findObjectsOfType<Recorder>(true)) r->journal = &journal;
    }
};

// The doubled braces around the tag matter: a list of pairs becomes a JSON object, while a single
// pair of braces would give the two-element list ["tag", tag].
json recorder(const std::string& tag) { return {{"type", "Recorder"}, {"fields", {{"tag", tag}}}}; }

}  // namespace

// A headless run's log shows every scene it goes through, the ones the game asks for as much as the first.
TEST(SceneData, EachSceneLoadLeavesOneLogLine) {
    Scenes s;
    s.h.putScene("First", json::parse(R"({"objects": [{"name": "A"}]})"));
    s.h.putScene("Second", json::parse(R"({"objects": [{"name": "B"}]})"));
    ASSERT_TRUE(s.h.loadScene("First"));
    // This load is only requested here and is carried out by the steps below, unlike the harness
    // call before it. Both ways must log the same single line.
    s.h.engine().loadScene("Second");
    s.h.step(2);
    ASSERT_EQ(s.h.engine().activeSceneName(), "Second");
    std::vector<std::string> loads;
    for (const auto& line : s.h.log().lines())
        if (line.text.find("loaded") != std::string::npos) loads.push_back(line.text);
    EXPECT_EQ(loads, (std::vector<std::string>{"scene 'First' loaded", "scene 'Second' loaded"}));
}

TEST(SceneData, BuildsObjectsTransformsAndEveryFieldKind) {
    Scenes s;
    s.h.putTemplate("Prefabs/PopUp", {{"name", "PopUp"}});
    // The scene is arranged so that the order of building matters: "peer", "targets" and "onClick"
    // name Later, which is defined after Canvas, and "other" points into an inactive branch.
    // References can therefore be resolved only once all the objects exist.
    s.h.putScene("Menu", json::parse(R"({"objects": [
        {"name": "Canvas", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
         "components": [{"type": "Holder", "fields": {
             "count": 7, "speed": 1.5, "flag": true, "mode": 2, "label": "hi", "title": "Здравей",
             "offset": [0, -1, 0.5], "other": "Canvas/Panel/Button", "peer": "Later",
             "popUp": "Prefabs/PopUp", "numbers": [3, 1, 2], "targets": ["Later", "Canvas/Panel"],
             "onClick": {"target": "Later", "component": "Holder", "method": "say", "argument": "pressed"}}}],
         "children": [{"name": "Panel", "active": false, "children": [{"name": "Button", "position": [1, 0, 0], "layer": "UI"}]}]},
        {"name": "Later", "components": [{"type": "Holder", "enabled": false}, {"type": "Tinted", "fields": {"tint": "tint:0.5"}}]}
    ]})"));
    ASSERT_TRUE(s.h.loadScene("Menu"));
    EXPECT_EQ(s.h.engine().activeSceneName(), "Menu");

    GameObject* canvas = s.h.find("Canvas");
    GameObject* button = s.h.find("Canvas/Panel/Button");
    GameObject* later = s.h.find("Later");
    ASSERT_TRUE(canvas && button && later);
    EXPECT_FALSE(s.h.find("Canvas/Panel")->activeSelf());
    // Button is not switched off itself; it is inactive through its parent Panel.
    EXPECT_FALSE(button->activeInHierarchy());
    // World position goes through the parent: scaled by 2, turned 90 degrees about y, moved by (1, 2, 3).
    const Vector3 world = button->transform().position();
    EXPECT_NEAR(world.x, 1, 1e-4);
    EXPECT_NEAR(world.y, 2, 1e-4);
    EXPECT_NEAR(world.z, 1, 1e-4);

    const Holder& holder = *canvas->getComponent<Holder>();
    EXPECT_EQ(holder.count, 7);
    EXPECT_FLOAT_EQ(holder.speed, 1.5f);
    EXPECT_TRUE(holder.flag);
    EXPECT_EQ(holder.mode, Mode::Auto);
    EXPECT_EQ(holder.label, "hi");
    EXPECT_EQ(holder.title, u"Здравей");
    EXPECT_EQ(holder.offset, Vector3(0, -1, 0.5f));
    EXPECT_EQ(holder.other.get(), button);
    EXPECT_EQ(holder.peer.get(), later->getComponent<Holder>()) << "a reference may name an object later in the file";
    EXPECT_EQ(holder.popUp.path, "Prefabs/PopUp");
    EXPECT_EQ(holder.numbers, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(holder.targets.size(), 2u);
    EXPECT_EQ(holder.targets[1].get(), s.h.find("Canvas/Panel"));
    EXPECT_FALSE(later->getComponent<Holder>()->enabled());
    EXPECT_FLOAT_EQ(later->getComponent<Tinted>()->tint.level, 0.5f);
    ASSERT_NE(button->getComponent<Tinted>(), nullptr) << "an object key of another folder";
    EXPECT_FLOAT_EQ(button->getComponent<Tinted>()->tint.level, 2);

    // Exercises the whole binding: target object, component, registered method and the stored text
    // argument, which must arrive in Later's holder.
    EXPECT_TRUE(holder.onClick.call());
    EXPECT_EQ(later->getComponent<Holder>()->lastText, "pressed");

    // Reads fields back as JSON, the reverse of loading: a reference becomes its path again and
    // the UTF-16 title becomes UTF-8. A field name that is not registered gives a JSON null.
    EXPECT_EQ(s.h.field("Canvas", "Holder", "other"), "Canvas/Panel/Button");
    EXPECT_EQ(s.h.field("Canvas", "Holder", "numbers"), json::parse("[3, 1, 2]"));
    EXPECT_EQ(s.h.field("Canvas", "Holder", "title"), "Здравей");
    EXPECT_EQ(s.h.field("Canvas", "Holder", "nothing"), nullptr);
}

TEST(SceneData, BadFilesFailWithFileAndPathAndChangeNothing) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each text is wrong in one respect and is paired with a part of the message it must log.
    // Nested objects are reported by path, as in "A/B". The two large counts fail differently:
    // 1e20 is parsed as a floating-point value and so is no whole number, while 99999999999 is an
    // integer too big for an int.
    const Case cases[] = {
        {"{\"objects\": [", "Scenes/Bad.json: not valid JSON"},
        {"[1, 2]", "Scenes/Bad.json: expected a JSON object at the top"},
        {R"({"objects": {}})", "\"objects\" must be a list"},
        {R"({"objects": [], "extra": 1})", "unknown key 'extra'"},
        {R"({"objects": [{"name": 3}]})", "\"name\" must be a text"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
         "Scenes/Bad.json: A/B: unknown component type 'Nope'"},
        {R"({"objects": [{"name": "A", "components": [{"fields": {}}]}]})", "A: a component needs a \"type\" text"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"speeed": 1}}]}]})",
         "Scenes/Bad.json: A: Holder has no field 'speeed'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"count": "7"}}]}]})",
         "A: Holder.count: expected a whole number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"count": 1e20}}]}]})",
         "A: Holder.count: expected a whole number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"count": 99999999999}}]}]})",
         "A: Holder.count: number out of range"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"offset": [1, 2]}}]}]})",
         "A: Holder.offset: expected a list of 3 numbers"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"other": "A/Missing"}}]}]})",
         "Scenes/Bad.json: A: Holder.other: no object at 'A/Missing'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"peer": "B"}}]}, {"name": "B"}]})",
         "A: Holder.peer: 'B' has no Holder"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"targets": ["A", "Z"]}}]}]})",
         "A: Holder.targets: no object at 'Z'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"popUp": "Prefabs/Missing"}}]}]})",
         "A: Holder.popUp: no template 'Prefabs/Missing'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"onClick":
             {"target": "A", "component": "Holder", "method": "fly"}}}]}]})",
         "A: Holder.onClick: Holder has no operation 'fly'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Tinted", "enabled": true}]}]})", "Tinted has no enabled flag"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Tinted", "fields": {"tint": 3}}]}]})",
         "A: Tinted.tint: expected tint:<n>"},
        {R"({"objects": [{"name": "A", "colour": "red"}]})", "Scenes/Bad.json: A: unknown key 'colour'"},
        {R"({"objects": [{"name": "A", "layer": 5}]})", "A: layer: expected a layer name"},
        {R"({"objects": [{"name": "A", "active": "yes"}]})", "\"active\" must be true or false"},
        {R"({"objects": [{"name": "A", "template": "Prefabs/Missing"}]})", "A: template 'Prefabs/Missing'"},
    };
    for (const Case& c : cases) {
        Scenes s;
        s.h.putScene("Good", {{"objects", {{{"name", "Old"}, {"components", {recorder("old")}}}}}});
        ASSERT_TRUE(s.h.loadScene("Good"));
        // Connects the old scene's recorder before the bad load, so a disable or destroy caused by
        // that load would be seen in the journal. No frame is stepped, so there are no regular
        // calls to filter out.
        s.wire();
        // Written as raw text because some cases are not valid JSON and could not be passed as a
        // json value.
        s.h.putFile("Scenes/Bad.json", c.text);
        EXPECT_FALSE(s.h.loadScene("Bad")) << c.text;
        // On failure the last log line is printed too; the empty test is needed because back() on
        // an empty vector is undefined.
        EXPECT_TRUE(s.h.log().contains(LogLevel::Error, c.message)) << c.text << "\nlog: "
                                                                     << (s.h.log().lines().empty() ? "" : s.h.log().lines().back().text);
        EXPECT_EQ(s.h.engine().activeSceneName(), "Good");
        EXPECT_NE(s.h.find("Old"), nullptr);
        EXPECT_EQ(s.h.engine().rootCount(), 1);
        EXPECT_TRUE(s.journal.empty()) << "the old scene was not touched: " << c.text;
    }
}

TEST(SceneData, ObjectsOfAFailedFileNeverWake) {
    Scenes s;
    // A is valid and comes before the faulty B, so a loader that woke objects as it went along
    // would leave A's recorder alive.
    s.h.putScene("Half", json::parse(R"({"objects": [
        {"name": "A", "components": [{"type": "Recorder", "fields": {"tag": "a"}}]},
        {"name": "B", "components": [{"type": "Holder", "fields": {"other": "Nowhere"}}]}]})"));
    EXPECT_FALSE(s.h.loadScene("Half"));
    EXPECT_EQ(s.h.engine().rootCount(), 0);
    EXPECT_EQ(s.h.engine().liveBehaviourCount(), 0);
}

TEST(SceneData, HostileNamesAndDeepNestingAreRefused) {
    Scenes s;
    // The name itself is rejected, with a message other than the "no such file" given for a
    // well-formed name whose file does not exist.
    EXPECT_FALSE(s.h.loadScene("../../etc/passwd"));
    EXPECT_TRUE(s.h.log().contains("is not a scene name"));
    EXPECT_FALSE(s.h.loadScene("Missing"));
    EXPECT_TRUE(s.h.log().contains("Scenes/Missing.json: no such file"));
    EXPECT_EQ(s.h.engine().instantiate("/abs/path"), nullptr);
    EXPECT_TRUE(s.h.log().contains("is not a template path"));

    std::string deep = "{\"name\": \"x\"}";
    // Each pass wraps the previous text in one more parent, so the file ends up with 301 objects
    // inside one another.
    for (int i = 0; i < 300; ++i) deep = "{\"name\": \"x\", \"children\": [" + deep + "]}";
    s.h.putFile("Scenes/Deep.json", "{\"objects\": [" + deep + "]}");
    EXPECT_FALSE(s.h.loadScene("Deep"));
    EXPECT_TRUE(s.h.log().contains("nested too deeply"));

    // A template that contains itself would expand without end. Its message includes the word
    // "templates", so the line logged for the deep scene cannot satisfy this check.
    s.h.putTemplate("Prefabs/Loop", {{"name", "Loop"}, {"children", {{{"template", "Prefabs/Loop"}}}}});
    EXPECT_EQ(s.h.engine().instantiate("Prefabs/Loop"), nullptr);
    EXPECT_TRUE(s.h.log().contains("templates nested too deeply"));
}

TEST(SceneData, LoadSceneWaitsForTheEndOfTheFrameAndKeepsSurvivors) {
    Scenes s;
    s.h.putTemplate("Prefabs/Overlay", {{"name", "Overlay"}, {"components", {recorder("overlay")}}});
    s.h.putScene("First", {{"objects",
                            {{{"name", "Service"}, {"components", {{{"type", "Keeper"}, {"fields", {{"tag", "keeper"}}}}}},
                              {"children", {{{"name", "Part"}}}}},
                             {{"name", "Screen"}, {"components", {recorder("screen")}}}}}});
    s.h.putScene("Second", {{"objects", {{{"name", "Board"}, {"components", {recorder("board")}}}}}});
    ASSERT_TRUE(s.h.loadScene("First"));
    // Created at run time and not listed in First. It survives because of the explicit call below,
    // whereas Service survives through Keeper's awake.
    GameObject* overlay = s.h.engine().instantiate("Prefabs/Overlay");
    ASSERT_NE(overlay, nullptr);
    s.h.engine().dontDestroyOnLoad(*overlay);
    // The Refs are kept across the scene change to see which object is gone: a Ref tests false
    // once its object has been destroyed, which a plain pointer could not show.
    Ref<GameObject> kept = s.h.find("Service");
    Ref<GameObject> gone = s.h.find("Screen");
    s.wire();
    s.h.step();

    // Drops the start calls and the first frame's updates, so the journal holds only the frame in
    // which the scene changes.
    s.journal.clear();
    s.h.engine().loadScene("Second");
    EXPECT_EQ(s.h.engine().activeSceneName(), "First");
    EXPECT_TRUE(gone);
    s.h.step();
    // Board was built at the end of that step and gets its journal only now, which is why none of
    // its calls are in the expected list.
    s.wire();

    EXPECT_EQ(s.h.engine().activeSceneName(), "Second");
    EXPECT_FALSE(gone);
    ASSERT_TRUE(kept);
    EXPECT_NE(s.h.find("Service/Part"), nullptr) << "the survivor's whole tree stays";
    EXPECT_NE(s.h.find("Overlay"), nullptr);
    EXPECT_NE(s.h.find("Board"), nullptr);
    // The old scene went after the frame's updates; the survivors were not woken again.
    const std::vector<std::string> expected = {
        "keeper.update", "screen.update", "overlay.update", "keeper.lateUpdate", "screen.lateUpdate",
        "overlay.lateUpdate", "screen.onDisable", "screen.onDestroy"};
    std::vector<std::string> seen;
    for (const auto& line : s.journal)
        if (line.find("fixed") == std::string::npos) seen.push_back(line);
    EXPECT_EQ(seen, expected);
    s.journal.clear();
    // Board came into being after the previous frame's updates, so its start falls in this one.
    s.h.step();
    EXPECT_NE(std::find(s.journal.begin(), s.journal.end(), "board.start"), s.journal.end());
}

TEST(SceneData, TemplatesAreBuiltByPathOrFieldUnderAParent) {
    Scenes s;
    // The templates are written before the scene because the scene names them, and a missing
    // template makes a load fail. "Letter_3D/Text" starts at the template's own root, so each copy
    // must find its own Text child.
    s.h.putTemplate("Prefabs/InGame/Letter_3D",
                    json::parse(R"({"name": "Letter_3D", "scale": [3, 3, 3],
                        "components": [{"type": "Holder", "fields": {"other": "Letter_3D/Text"}},
                                       {"type": "Recorder", "fields": {"tag": "letter"}}],
                        "children": [{"name": "Text"}]})"));
    s.h.putTemplate("Prefabs/Hidden", {{"name", "Hidden"}, {"active", false}, {"components", {recorder("hidden")}}});
    s.h.putScene("InGame",
                 json::parse(R"({"objects": [{"name": "Board", "position": [10, 0, 0], "components": [
                     {"type": "Holder", "fields": {"popUp": "Prefabs/InGame/Letter_3D"}}]},
                     {"name": "Nested", "template": "Prefabs/InGame/Letter_3D", "position": [0, 5, 0]}]})"));
    ASSERT_TRUE(s.h.loadScene("InGame"));
    GameObject* board = s.h.find("Board");

    // The position and scale passed here are local to the parent and replace the template's. With
    // Board at x = 10 and a local x of 1, the world x is 11.
    GameObject* letter = s.h.engine().instantiate(board->getComponent<Holder>()->popUp, board, {1, 2, 0}, {0.5f, 0.5f, 0.5f});
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->parent(), board);
    EXPECT_EQ(letter->transform().localPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(letter->transform().localScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_NEAR(letter->transform().position().x, 11, 1e-5);
    EXPECT_TRUE(letter->getComponent<Recorder>()->isAwake()) << "awake runs before instantiate returns";
    EXPECT_EQ(letter->getComponent<Holder>()->other.get(), letter->findChild("Text"));

    GameObject* plain = s.h.engine().instantiate("Prefabs/InGame/Letter_3D");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->parent(), nullptr);
    EXPECT_EQ(plain->transform().localScale(), Vector3(3, 3, 3)) << "the template's own values stay";
    // Two copies of one template must not share the object their reference leads to.
    EXPECT_NE(plain->getComponent<Holder>()->other.get(), letter->getComponent<Holder>()->other.get());

    GameObject* nested = s.h.find("Nested");
    ASSERT_NE(nested, nullptr);
    // The scene entry's name and position override those of the template, while the scale it
    // leaves out stays at 3. The inner reference still resolves although the root is no longer
    // called Letter_3D.
    EXPECT_EQ(nested->transform().localPosition(), Vector3(0, 5, 0));
    EXPECT_EQ(nested->transform().localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(nested->getComponent<Holder>()->other.get(), nested->findChild("Text"));

    GameObject* hidden = s.h.engine().instantiate("Prefabs/Hidden");
    ASSERT_NE(hidden, nullptr);
    // A template saved as inactive is built without waking; awake comes with the first activation.
    EXPECT_FALSE(hidden->getComponent<Recorder>()->isAwake());
    hidden->setActive(true);
    EXPECT_TRUE(hidden->getComponent<Recorder>()->isAwake());

    EXPECT_EQ(s.h.engine().instantiate("Prefabs/Nope", board), nullptr);
    EXPECT_TRUE(s.h.log().contains(LogLevel::Error, "template 'Prefabs/Nope' not created: Prefabs/Nope.json: no such file"));
}

TEST(SceneData, ChangedTemplateFilesAreReadAgain) {
    Scenes s;
    s.h.putTemplate("Prefabs/T", {{"name", "One"}});
    EXPECT_EQ(s.h.engine().instantiate("Prefabs/T")->name(), "One");
    // Writes to the same path, so the second instantiate gives "Two" only if the content of the
    // first read is not used again.
    s.h.putTemplate("Prefabs/T", {{"name", "Two"}});
    EXPECT_EQ(s.h.engine().instantiate("Prefabs/T")->name(), "Two");
}

TEST(SceneData, LoadSceneNowDuringAFrameWaitsForItsEnd) {
    Scenes s;
    s.h.putScene("A", {{"objects", {{{"name", "Caller"}, {"components", {recorder("a")}}}}}});
    // json::array() is spelled out because empty braces would not make a JSON list, and "objects"
    // must be one.
    s.h.putScene("B", {{"objects", json::array()}});
    ASSERT_TRUE(s.h.loadScene("A"));
    s.wire();
    s.h.find("Caller")->getComponent<Recorder>()->onUpdate = [](Recorder& self) {
        // Called in the middle of update. Replacing the scene on the spot would destroy the caller
        // while its own callback runs, so the swap waits and lateUpdate still comes before
        // onDisable.
        self.engine().loadSceneNow("B");
        self.onUpdate = nullptr;
    };
    s.h.step();
    EXPECT_EQ(s.h.engine().activeSceneName(), "B");
    std::erase(s.journal, "a.fixedUpdate");
    EXPECT_EQ(s.journal, (std::vector<std::string>{"a.start", "a.update", "a.lateUpdate", "a.onDisable", "a.onDestroy"}));
}

namespace {

// Every value of a document, each replaced in turn by values of other kinds.
void forEachMutation(const json& document, const std::function<void(const json&)>& visit) {
    const json replacements[] = {nullptr, "x", -1, 1e30, true, json::array(), json::object(), json::array({1, "a"})};
    std::vector<json::json_pointer> pointers;
    // flatten maps the JSON pointer of every leaf to its value, for example "/objects/0/name".
    // Containers that have content do not appear as entries of their own.
    const json flat = document.flatten();
    for (auto it = flat.begin(); it != flat.end(); ++it) pointers.emplace_back(it.key());
    for (const auto& pointer : pointers)
        for (const json& replacement : replacements) {
            json mutated = document;
            mutated[pointer] = replacement;
            visit(mutated);
            json parentReplaced = document;
            // Also replaces the container directly around the leaf, so "/objects/0/name" leads to
            // a change of "/objects/0" too. Top-level leaves are left out, as their parent is the
            // whole document. A container is visited again for each of its leaves.
            if (!pointer.empty() && !pointer.parent_pointer().empty()) {
                parentReplaced[pointer.parent_pointer()] = replacement;
                visit(parentReplaced);
            }
        }
}

}  // namespace

TEST(SceneData, MangledFilesNeverCrashAndNeverHalfLoad) {
    Scenes s;
    s.h.putTemplate("Prefabs/PopUp", {{"name", "PopUp"}});
    // Has 18 leaves, which with 8 replacements for each leaf and each direct parent makes 288
    // mutations. The "objects" list is no leaf's direct parent and is never replaced, so a
    // successful load always has one root.
    const json valid = json::parse(R"({"objects": [
        {"name": "Canvas", "position": [1, 2, 3], "components": [{"type": "Holder", "enabled": true, "fields": {
            "count": 7, "title": "Здравей", "other": "Canvas/Panel", "popUp": "Prefabs/PopUp",
            "targets": ["Canvas"], "onClick": {"target": "Canvas", "component": "Holder", "method": "say", "argument": "a"}}}],
         "children": [{"name": "Panel", "template": "Prefabs/PopUp", "layer": "UI"}]}]})");
    const std::string text = valid.dump();
    int loads = 0;
    // All attempts share one engine, so each one starts from whatever scene the last good load
    // left behind.
    auto attempt = [&](const std::string& candidate) {
        s.h.putFile("Scenes/Mangled.json", candidate);
        const int rootsBefore = s.h.engine().rootCount();
        const bool loaded = s.h.loadScene("Mangled");
        if (loaded) ++loads;
        // A failed load adds nothing; a good one replaces the scene with its one root.
        EXPECT_EQ(s.h.engine().rootCount(), loaded ? 1 : rootsBefore) << candidate;
    };
    // Cuts at every byte, including inside the two-byte letters of the title, where the text also
    // ends in broken UTF-8. No shortened text is a complete JSON object, so none of them can load.
    for (size_t cut = 0; cut < text.size(); ++cut) attempt(text.substr(0, cut));
    attempt(text);
    forEachMutation(valid, [&](const json& mutated) { attempt(mutated.dump()); });
    // The unchanged text accounts for one load. Going above that takes a mutation that is still
    // valid, such as a title replaced by "x", and shows that the loader does not simply refuse
    // everything.
    EXPECT_GT(loads, 1) << "the valid file and harmless mutations load";
}
