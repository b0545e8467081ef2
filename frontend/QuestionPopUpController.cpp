/*
 * Holds the actions of a dialog until a button is clicked. A set-up call stores the text and the
 * actions, each click handler passes its own action to answer(), and answer() runs it and destroys
 * the dialog's object. An instance serves for one answer, because the mark set there is not
 * cleared by a new set-up.
 */
#include "frontend/QuestionPopUpController.h"

#include "frontend/AudioManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace tallowmir {

void QuestionPopUpController::setQuestion(const std::u16string& question) {
    // The text is kept even without a bound text element, so question() still returns it.
    shownQuestion = question;
    if (questionText) questionText->text = question;
}

void QuestionPopUpController::setUpQuestion(const std::u16string& question, std::function<void()> yesCallback,
                                            std::function<void()> noCallback) {
    setQuestion(question);
    yes = std::move(yesCallback);
    no = std::move(noCallback);
}

void QuestionPopUpController::setUpQuestionWithOneAction(const std::u16string& question,
                                                         std::function<void()> okCallback) {
    setQuestion(question);
    ok = std::move(okCallback);
    if (yesButton) yesButton->gameObject().setActive(false);
    if (noButton) noButton->gameObject().setActive(false);
    if (okButton) okButton->gameObject().setActive(true);
}

void QuestionPopUpController::yesClicked() { answer(yes, false); }
void QuestionPopUpController::noClicked() { answer(no, false); }
void QuestionPopUpController::okClicked() { answer(ok, true); }

void QuestionPopUpController::answer(const std::function<void()>& action, bool withClick) {
    // One answer per dialog, even if two taps reach it before it is gone.
    if (answered) return;
    // Set before the call, so an action that clicks again gets nothing.
    answered = true;
    // A copy, because action refers to a member that the call may replace with a new set-up.
    const std::function<void()> call = action;
    if (call) call();
    if (withClick) AudioManager::playCue(AudioManager::BUTTON_CLICK);
    // The action may already have destroyed the dialog itself.
    if (!isDestroying()) gameObject().destroy();
}

void QuestionPopUpController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<QuestionPopUpController>("QuestionPopUpController")
        .field("questionText", &QuestionPopUpController::questionText)
        .field("yesButton", &QuestionPopUpController::yesButton)
        .field("noButton", &QuestionPopUpController::noButton)
        .field("okButton", &QuestionPopUpController::okButton)
        .method("yesClicked", &QuestionPopUpController::yesClicked)
        .method("noClicked", &QuestionPopUpController::noClicked)
        .method("okClicked", &QuestionPopUpController::okClicked);
}

}  // namespace tallowmir
