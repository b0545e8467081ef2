#pragma once

#include "backend/RankData.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// A small notice of a rank change; the ladder keeps its template but shows the rank pop-ups instead.
class RankInfoController : public platform::engine::Behaviour {
public:
    platform::engine::Ref<platform::ui::Text> infoText;

    void setupPopUp(bool isRankUp, const RankData& rank);
    void destroyMe() { gameObject().destroy(); }

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
