#pragma once

#include <deque>
#include <string>

namespace platform::input {

// What the player types, as the platform reports it: text, the editing keys, submit (the enter key) and a
// paste of the clipboard's text. `extend` is set for a caret move with shift held (it grows the selection).
struct KeyEvent {
    enum class Kind { Text, Backspace, Submit, Delete, Left, Right, Home, End, SelectAll, Paste };
    Kind kind = Kind::Text;
    std::u16string text;
    bool extend = false;
};

// Queues typed input until the input stage hands it to the focused text field.
class KeyboardSource {
public:
    void type(std::u16string text) { queue.push_back({KeyEvent::Kind::Text, std::move(text)}); }
    void backspace() { queue.push_back({KeyEvent::Kind::Backspace, {}}); }
    void submit() { queue.push_back({KeyEvent::Kind::Submit, {}}); }
    void key(KeyEvent::Kind kind, bool extend = false) { queue.push_back({kind, {}, extend}); }
    void paste(std::u16string text) { queue.push_back({KeyEvent::Kind::Paste, std::move(text)}); }

    bool hasEvents() const { return !queue.empty(); }
    KeyEvent take() {
        KeyEvent event = std::move(queue.front());
        queue.pop_front();
        return event;
    }

private:
    std::deque<KeyEvent> queue;
};

}  // namespace platform::input
