#pragma once

#include "customisation/BoardThemeContentChanger.h"

namespace tallowmir {

// The board page's carousel of the catalogue's fonts; its pictures are the fonts' names, each in its font.
//
// Scene-data fields, besides the carousel's: previousSample, currentSample, nextSample (Texts).
class FontsContentChanger : public BoardThemeContentChanger {
public:
    platform::engine::Ref<platform::ui::Text> previousSample;
    platform::engine::Ref<platform::ui::Text> currentSample;
    platform::engine::Ref<platform::ui::Text> nextSample;

    void applyFonts(bool intial) { apply(intial); }

    static void registerType(platform::engine::ComponentRegistry& registry);

protected:
    std::vector<CustomizationUIDataClass>* list() const override;
    int equippedIndex() const override;
    void report(CustomizationUIDataClass* item) override;
    const char* startLine() const override { return "fonts starting"; }
    void decorate(const std::vector<CustomizationUIDataClass>& items) override;
};

}  // namespace tallowmir
