/*
 * Wires the tab buttons to their indices and switches the content views. start() attaches the
 * listeners and then sends defaultFocus down the same path a click takes, so the drag check and
 * the repeat check apply to the first selection too. lastIndex carries the selection from call to
 * call.
 */
#include "menu/ContentWithTabsController.h"

#include "menu/MenuCanvasController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"

namespace tallowmir {

void ContentWithTabsController::start() {
    platform::engine::Ref<ContentWithTabsController> self = this;
    for (int k = 0; k < static_cast<int>(tabButtons.size()); ++k)
        if (tabButtons[k]) tabButtons[k]->onClick.addListener([self, k] {
            if (self) self->tabButtonClicked(k);
        });
    tabButtonClicked(defaultFocus);
}

void ContentWithTabsController::tabButtonClicked(int index) {
    if (!MenuCanvasController::clickAllowed()) return;
    if (index == lastIndex) return;
    lastIndex = index;
    // The shorter list sets the limit: with three buttons and two views, index 2 hides both views
    // and the callback still receives 2.
    for (int k = 0; k < static_cast<int>(tabButtons.size()) && k < static_cast<int>(content.size()); ++k)
        if (content[k]) content[k]->setActive(k == index);
    if (callbackAction) callbackAction(index);
}

void ContentWithTabsController::setupCallback(std::function<void(int)> action) {
    platform::engine::Log::warning("callback set!");
    callbackAction = std::move(action);
}

void ContentWithTabsController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<ContentWithTabsController>("ContentWithTabsController")
        .field("tabButtons", &ContentWithTabsController::tabButtons)
        .field("content", &ContentWithTabsController::content)
        .field("defaultFocus", &ContentWithTabsController::defaultFocus)
        .method("tabButtonClicked", &ContentWithTabsController::tabButtonClicked);
}

}  // namespace tallowmir
