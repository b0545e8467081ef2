/*
 * Keeps waiting pop-ups in a list and shows them one by one from the per-frame update. An entry
 * passes the name rules into the list, is taken out by priority and becomes the current entry,
 * whose object is then watched. When that object is gone, a timed routine clears the current
 * entry, and only then does a later update take another.
 */
#include "frontend/PopUpQueueController.h"

#include "frontend/FadeAlphaCanvasGroup.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/ui/CanvasGroup.h"

namespace tallowmir {

using platform::engine::GameObject;
using platform::engine::Template;
using platform::ui::CanvasGroup;

void PopUpQueueController::awake() {
    Instance = this;
    engine().dontDestroyOnLoad(gameObject());
}

void PopUpQueueController::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

std::string PopUpQueueController::templateName(const Template& popUp) {
    const size_t slash = popUp.path.find_last_of('/');
    return slash == std::string::npos ? popUp.path : popUp.path.substr(slash + 1);
}

PopUpQueueController::Ticket PopUpQueueController::addToQueue(PopUpQueueObject popObj) {
    if (!rules.accept(templateName(popObj.popUp))) return 0;
    popUpQueue.push_back(Waiting{++lastTicket, std::move(popObj)});
    return lastTicket;
}

bool PopUpQueueController::cancel(Ticket ticket) {
    return std::erase_if(popUpQueue, [ticket](const Waiting& w) { return w.ticket == ticket; }) > 0;
}

int PopUpQueueController::cancelWaiting(const Template& popUp) {
    return static_cast<int>(std::erase_if(popUpQueue, [&](const Waiting& w) { return w.entry.popUp == popUp; }));
}

void PopUpQueueController::setIsIngame(bool value) {
    paused = value;
    // Clearing the mark lets the first paused update do its one pass over the waiting entries,
    // also when the same value is set again.
    isIngameCheckDone = false;
}

std::optional<PopUpQueueController::PopUpQueueObject> PopUpQueueController::PopHighestPriorityFromQueue() {
    std::vector<int> priorities;
    priorities.reserve(popUpQueue.size());
    for (const Waiting& w : popUpQueue) priorities.push_back(w.entry.priority);
    const int index = PopUpQueueRules::nextIndex(priorities);
    if (index < 0) return std::nullopt;
    PopUpQueueObject entry = std::move(popUpQueue[static_cast<size_t>(index)].entry);
    popUpQueue.erase(popUpQueue.begin() + index);
    return entry;
}

void PopUpQueueController::update() {
    if (paused) {
        if (!isIngameCheckDone) {
            isIngameCheckDone = true;
            for (Waiting& w : popUpQueue)
                if (PopUpQueueRules::isCloudSuccess(templateName(w.entry.popUp))) w.entry.wantToShow = false;
        }
        // Leaving here also holds back the close check below, so a pop-up closed during the pause
        // starts its gap only after it.
        return;
    }
    if (currentEntry) {
        // waitingForClose keeps later frames from starting a second routine while the first is
        // still waiting.
        if (shown || waitingForClose) return;
        waitingForClose = true;
        startRoutine(waitForNextPopUp());
        return;
    }
    if (auto next = PopHighestPriorityFromQueue()) show(std::move(*next));
}

void PopUpQueueController::show(PopUpQueueObject entry) {
    currentEntry = std::move(entry);
    GameObject* popUp = engine().instantiate(currentEntry->popUp);
    shown = popUp;
    // A template that cannot be built leaves nothing on screen: the gap starts on the next frame.
    if (!popUp) return;
    CanvasGroup* group = popUp->getComponent<CanvasGroup>();
    if (!group) group = popUp->getComponentInChildren<CanvasGroup>(true);
    if (group) {
        group->alpha = 0;
        // With wantToShow false no fade starts and the alpha is left at 0, yet the callback still
        // runs and the entry holds the queue until its object is destroyed.
        if (currentEntry->wantToShow) startRoutine(FadeAlphaCanvasGroup::alphaFadeTo(group, 1, 0.5f));
    }
    if (currentEntry->callback) {
        // The copy keeps the function alive during the call, even if the call changes
        // currentEntry.
        const auto callback = currentEntry->callback;
        callback(*popUp);
    }
}

platform::engine::Routine PopUpQueueController::waitForNextPopUp() {
    co_await waitSeconds(timeBetweenPopUps);
    // Until this reset, update() sees a current entry and takes nothing from the queue.
    currentEntry.reset();
    waitingForClose = false;
}

void PopUpQueueController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<PopUpQueueController>("PopUpQueueController")
        .field("timeBetweenPopUps", &PopUpQueueController::timeBetweenPopUps);
}

}  // namespace tallowmir
