/*
 * Answers questions about an object by walking from it up through its parents and folding the
 * groups met on the way. One shared walk serves the three queries, each passing a visitor that
 * returns false once its answer is settled.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/GameObject.h"

namespace platform::ui {

namespace {

// Visits the groups from the object upward until one ignores its parents; stops early when visit says so.
template <class Visit>
void walkGroups(const engine::GameObject& object, Visit visit) {
    for (const engine::GameObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (CanvasGroup* group : o->getComponents<CanvasGroup>()) {
            if (!visit(*group)) return;
            // Noted rather than acted on at once, so that other groups on the same object are
            // still visited whatever their order.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::alphaOf(const engine::GameObject& object) {
    float product = 1;
    walkGroups(object, [&](const CanvasGroup& g) {
        product *= g.alpha;
        return true;
    });
    return product;
}

bool CanvasGroup::interactableAt(const engine::GameObject& object) {
    bool result = true;
    walkGroups(object, [&](const CanvasGroup& g) {
        // The first false is final; with no group at all the initial true stands.
        result = g.interactable;
        return result;
    });
    return result;
}

bool CanvasGroup::blocksPointerAt(const engine::GameObject& object) {
    bool result = true;
    walkGroups(object, [&](const CanvasGroup& g) {
        result = g.blocksPointer;
        return result;
    });
    return result;
}

}  // namespace platform::ui
