/*
 * Puts the equipped board look on the match screen: background images, grid images and the font of
 * five opponent text rows. Each choice is looked up separately, and an unset one leaves what the
 * scene already shows.
 */
#include "customisation/BoardUIVisualData.h"
#include "match/GameplayController.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextMesh.h"

namespace tallowmir {

void GameplayController::applyBoardTheme() {
    const BoardUIVisualData* catalogue = BoardUIVisualData::Instance;
    if (!catalogue) return;
    if (const CustomizationUIDataClass* table = catalogue->equipedTable(); table && !table->backgroundTexture.empty())
        for (const auto& image : backGround)
            if (image) image->sprite = table->backgroundTexture;
    if (const CustomizationUIDataClass* grid = catalogue->equipedGrid(); grid && !grid->gridTexture.empty())
        for (const auto& image : gridRenderers)
            if (image) image->sprite = grid->gridTexture;
    const std::string font = BoardUIVisualData::equipedFontName();
    // The font comes last, so returning here loses none of the sprites; a part added below would
    // be skipped whenever no font is equipped.
    if (font.empty()) return;
    for (const auto* row : {&opponentTextRow_0, &opponentTextRow_1, &opponentTextRow_2, &opponentTextRow_3,
                            &opponentTextRow_4})
        for (const auto& letter : *row)
            if (letter) letter->font = font;
}

}  // namespace tallowmir
