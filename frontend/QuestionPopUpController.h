#pragma once

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// A question with yes and no, or with a single OK. Every answer calls its action (an empty one is skipped)
// and then removes the dialog; only OK plays the click.
class QuestionPopUpController : public platform::engine::Behaviour {
public:
    platform::engine::Ref<platform::ui::Text> questionText;
    platform::engine::Ref<platform::ui::Button> yesButton;
    platform::engine::Ref<platform::ui::Button> noButton;
    platform::engine::Ref<platform::ui::Button> okButton;

    void setUpQuestion(const std::u16string& question, std::function<void()> yesCallback,
                       std::function<void()> noCallback);
    // Hides yes and no and shows OK.
    void setUpQuestionWithOneAction(const std::u16string& question, std::function<void()> okCallback);
    void setQuestion(const std::u16string& question);
    const std::u16string& question() const { return shownQuestion; }

    // The buttons' handlers, bound in the template.
    void yesClicked();
    void noClicked();
    void okClicked();

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    void answer(const std::function<void()>& action, bool withClick);

    std::u16string shownQuestion;
    std::function<void()> yes;
    std::function<void()> no;
    std::function<void()> ok;
    bool answered = false;
};

}  // namespace tallowmir
