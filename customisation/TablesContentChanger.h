/*
 * Binds the shared board carousel to tables by overriding its list, index, report and log-text
 * hooks, with applyTables as the public way into the inherited apply.
 */
#pragma once

#include "customisation/BoardThemeContentChanger.h"

namespace tallowmir {

// The board page's carousel of the catalogue's tables.
class TablesContentChanger : public BoardThemeContentChanger {
public:
    void applyTables(bool intial) { apply(intial); }

    static void registerType(platform::engine::ComponentRegistry& registry);

protected:
    // May return null, so a caller has to check before reading it.
    std::vector<CustomizationUIDataClass>* list() const override;
    int equippedIndex() const override;
    void report(CustomizationUIDataClass* item) override;
    const char* startLine() const override { return "starting table"; }
};

}  // namespace tallowmir
