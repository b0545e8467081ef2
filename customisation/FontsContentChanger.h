#pragma once

#include "customisation/BoardThemeContentChanger.h"

namespace tallowmir {

// The board page's carousel of the catalogue's fonts.
class FontsContentChanger : public BoardThemeContentChanger {
public:
    void applyFonts(bool intial) { apply(intial); }

    static void registerType(platform::engine::ComponentRegistry& registry);

protected:
    std::vector<CustomizationUIDataClass>* list() const override;
    int equippedIndex() const override;
    void report(CustomizationUIDataClass* item) override;
    const char* startLine() const override { return "fonts starting"; }
    void decorateName(const CustomizationUIDataClass& item) override;
};

}  // namespace tallowmir
