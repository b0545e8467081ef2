/*
 * Registers the row of text labels with the component registry under its field name.
 */
#include "frontend/uiTextHelper.h"

#include "platform/engine/ComponentRegistry.h"

namespace tallowmir {

void uiTextHelper::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<uiTextHelper>("uiTextHelper").field("ui_textBoard_y", &uiTextHelper::ui_textBoard_y);
}

}  // namespace tallowmir
