#pragma once

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace tallowmir {

// A yes/no question pop-up, reduced to what the match asks until the dialogs are built. Either answer
// closes it.
class QuestionPopUpController : public platform::engine::Behaviour {
public:
    platform::engine::Ref<platform::ui::Text> questionText;

    void setUpQuestion(const std::u16string& question, std::function<void()> onYes, std::function<void()> onNo) {
        shownQuestion = question;
        if (questionText) questionText->text = question;
        yes = std::move(onYes);
        no = std::move(onNo);
    }
    const std::u16string& question() const { return shownQuestion; }

    void yesClicked() { answer(yes); }
    void noClicked() { answer(no); }

    static void registerType(platform::engine::ComponentRegistry& registry) {
        registry.add<QuestionPopUpController>("QuestionPopUpController")
            .field("questionText", &QuestionPopUpController::questionText)
            .method("yesClicked", &QuestionPopUpController::yesClicked)
            .method("noClicked", &QuestionPopUpController::noClicked);
    }

private:
    void answer(const std::function<void()>& callback) {
        const std::function<void()> call = callback;
        gameObject().destroy();
        if (call) call();
    }

    std::u16string shownQuestion;
    std::function<void()> yes;
    std::function<void()> no;
};

}  // namespace tallowmir
