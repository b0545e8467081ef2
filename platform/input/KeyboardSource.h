#pragma once

#include <deque>
#include <string>

namespace platform::input {

// What the player types, as the platform reports it: text, backspace, and submit (the enter key).
struct KeyEvent {
    enum class Kind { Text, Backspace, Submit };
    Kind kind = Kind::Text;
    std::u16string text;
};

// Queues typed input until the input stage hands it to the focused text field.
class KeyboardSource {
public:
    void type(std::u16string text) { queue.push_back({KeyEvent::Kind::Text, std::move(text)}); }
    void backspace() { queue.push_back({KeyEvent::Kind::Backspace, {}}); }
    void submit() { queue.push_back({KeyEvent::Kind::Submit, {}}); }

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
