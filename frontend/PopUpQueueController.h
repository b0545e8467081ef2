#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/PopUpQueueRules.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// The process-wide queue of the menu-time notices (cloud progress, success and error, weekly rewards, coin
// rewards, the rate box): one at a time, highest priority first, each faded in over 0.5 s and handed to its
// entry's callback, the next one timeBetweenPopUps after the current one is destroyed. Paused while isIngame
// (no home panel); entries added before any home panel exists are shown at once.
//
// Template names drive the rules (see PopUpQueueRules): the weekly-rewards template's name contains
// "WeeklyRewards", the three cloud templates' names contain "Cloud" and only the cloud-success one also
// "Success". Cloud-success entries still waiting when the pause begins are later created invisible.
class PopUpQueueController : public platform::engine::Behaviour {
public:
    using Ticket = long long;

    struct PopUpQueueObject {
        platform::engine::Template popUp;
        std::function<void(platform::engine::GameObject&)> callback;
        int priority = 0;
        bool wantToShow = true;
    };

    static inline platform::engine::Ref<PopUpQueueController> Instance;

    float timeBetweenPopUps = 1.0f;

    void awake() override;
    void onDestroy() override;
    void update() override;

    // Appends the entry or drops it silently by the rules; the ticket (0 when dropped) can cancel it while
    // it waits.
    Ticket addToQueue(PopUpQueueObject popObj);
    // Removes a waiting entry; false when it is not waiting (dropped, shown or already cancelled).
    bool cancel(Ticket ticket);
    // Removes every waiting entry of the template, for an owner taking its pop-up away before it was shown.
    int cancelWaiting(const platform::engine::Template& popUp);

    bool isIngame() const { return paused; }
    void setIsIngame(bool value);

    // The template name the rules read: the last part of the resource path.
    static std::string templateName(const platform::engine::Template& popUp);

    // --- state, for the screens and tests that look at it
    int waitingCount() const { return static_cast<int>(popUpQueue.size()); }
    const std::optional<PopUpQueueObject>& current() const { return currentEntry; }
    platform::engine::GameObject* instantiatedCurrent() const { return shown.get(); }
    bool wasSuccessShown() const { return rules.wasSuccessShown; }
    bool wasWeeklyRewardsShown() const { return rules.wasWeeklyRewardsShown; }
    bool isWaitingForClose() const { return waitingForClose; }

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    struct Waiting {
        Ticket ticket = 0;
        PopUpQueueObject entry;
    };

    std::optional<PopUpQueueObject> PopHighestPriorityFromQueue();
    platform::engine::Routine waitForNextPopUp();
    void show(PopUpQueueObject entry);

    std::vector<Waiting> popUpQueue;
    std::optional<PopUpQueueObject> currentEntry;
    platform::engine::Ref<platform::engine::GameObject> shown;
    PopUpQueueRules rules;
    bool paused = false;
    bool isIngameCheckDone = false;
    bool waitingForClose = false;
    Ticket lastTicket = 0;
};

}  // namespace tallowmir
