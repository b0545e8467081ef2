/*
 * Lets UI tests describe a scene as JSON, load it and read back what its components saw. The free
 * functions at the end build the JSON objects, and Ui registers the test components before load
 * hands those objects to the harness. Recorders append to one shared journal, so the order of
 * events across several objects can be checked, while a Listener keeps its own record of the
 * operations that scene data binds to it. Tests then reach components by object path through
 * Ui::get.
 */
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/PointerHandlers.h"
#include "tests/support/PointerDriver.h"
#include "tests/support/SceneHarness.h"

namespace uitest {

using platform::ui::PointerEventData;

// Every recorder writes "<its label>:<event>" here.
inline std::vector<std::string>& journal() {
    // One vector for the whole test program, because a static local of an inline function is
    // shared by all files that include it. Entries therefore outlive a test until something clears
    // them, which Ui's constructor does.
    static std::vector<std::string> lines;
    return lines;
}

class Recorder : public platform::engine::Behaviour {
public:
    std::string label;

protected:
    void note(const char* event) { journal().push_back(label + ":" + event); }
};

class ClickRecorder : public Recorder, public platform::ui::PointerClickHandler {
public:
    void onPointerClick(PointerEventData&) override { note("click"); }
};

class DragRecorder : public Recorder,
                     public platform::ui::BeginDragHandler,
                     public platform::ui::DragHandler,
                     public platform::ui::EndDragHandler {
public:
    void onBeginDrag(PointerEventData&) override { note("begin"); }
    void onDrag(PointerEventData&) override { note("drag"); }
    void onEndDrag(PointerEventData&) override { note("end"); }
};

class FullRecorder : public DragRecorder,
                     public platform::ui::PointerDownHandler,
                     public platform::ui::PointerUpHandler,
                     public platform::ui::PointerClickHandler {
public:
    void onPointerDown(PointerEventData&) override { note("down"); }
    void onPointerUp(PointerEventData&) override { note("up"); }
    void onPointerClick(PointerEventData&) override { note("click"); }
};

// A game-side behaviour bound from scene data.
class Listener : public platform::engine::Behaviour {
public:
    std::vector<std::string> calls;
    std::vector<platform::engine::Vector2> positions;

    void clicked() { calls.push_back("clicked"); }
    void goTo(int index) { calls.push_back("goTo " + std::to_string(index)); }
    // The cast drops the fraction towards zero, so 2.9 is recorded as "value 2".
    void valueIs(float value) { calls.push_back("value " + std::to_string(static_cast<int>(value))); }
    void textIs(const std::string& text) { calls.push_back("text " + text); }
    // Adds to both vectors, whereas the other operations add to calls alone, so the two share
    // indexes only when nothing else has been called.
    void pressedAt(PointerEventData& data) {
        calls.push_back("pressed");
        positions.push_back(data.position);
    }
};

// A harness with the UI installed and the test components registered.
struct Ui {
    tests::SceneHarness h;
    // Built from h, so it must stay declared after it: members are initialised in declaration
    // order.
    tests::PointerDriver pointer{h};

    Ui() {
        journal().clear();
        // The null pointer argument carries nothing but its type, from which T is recovered; it is
        // never dereferenced. Each registration binds the inherited label, so scene data can set
        // it under "label".
        auto recorder = [&](auto* tag, const char* name) {
            using T = std::remove_pointer_t<decltype(tag)>;
            h.registry().add<T>(name).field("label", &T::label);
        };
        recorder(static_cast<ClickRecorder*>(nullptr), "ClickRecorder");
        recorder(static_cast<DragRecorder*>(nullptr), "DragRecorder");
        recorder(static_cast<FullRecorder*>(nullptr), "FullRecorder");
        h.registry()
            .add<Listener>("Listener")
            .method("clicked", &Listener::clicked)
            .method("goTo", &Listener::goTo)
            .method("valueIs", &Listener::valueIs)
            .method("textIs", &Listener::textIs)
            .method("pressedAt", platform::ui::pointerMethod<Listener>(&Listener::pressedAt));
    }

    bool load(const nlohmann::json& objects) {
        h.putScene("Ui", {{"objects", objects}});
        // The result is kept while one frame is stepped, which happens even after a failed load,
        // so a test that expects failure also runs that frame.
        const bool loaded = h.loadScene("Ui");
        h.step();
        return loaded;
    }

    template <class T>
    T& get(const std::string& path) {
        platform::engine::GameObject* object = h.find(path);
        // Throws instead of returning null, so a mistyped path ends the test with a message naming
        // it.
        if (!object) throw std::runtime_error("no object " + path);
        T* component = object->getComponent<T>();
        if (!component) throw std::runtime_error("no component on " + path);
        return *component;
    }
};

// An object entry with a rectangle of the given size centred at an anchored position.
inline nlohmann::json box(const std::string& name, float x, float y, float w, float h, nlohmann::json components = nlohmann::json::array(),
                          nlohmann::json children = nlohmann::json::array()) {
    // In nlohmann::json a braced list becomes an object when all its elements are pairs starting
    // with a string, and an array otherwise; hence {x, y} is an array.
    return {{"name", name},
            {"rect", {{"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}}},
            {"components", components},
            {"children", children}};
}

inline nlohmann::json canvas(nlohmann::json children, int sortingOrder = 0, const std::string& name = "Canvas") {
    return {{"name", name},
            {"components", {{{"type", "Canvas"}, {"fields", {{"sortingOrder", sortingOrder}}}}}},
            {"children", children}};
}

inline nlohmann::json image() { return {{"type", "Image"}}; }
inline nlohmann::json recorder(const char* type, const std::string& label) {
    return {{"type", type}, {"fields", {{"label", label}}}};
}

}  // namespace uitest
