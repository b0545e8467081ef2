#pragma once

#include <string>
#include <vector>
#include "platform/ui/EnumCodec.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ImageFill.h"

namespace platform::ui {

// A picture (a sprite named by its asset name, or a plain coloured rectangle without one), optionally
// filled only in part, as timers and progress bars show.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };

    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fill; }
    // Kept within [0, 1].
    void setFillAmount(float amount);

    // The shown part in the rectangle's normalised coordinates (see ImageFill); the whole rectangle
    // unless filled.
    std::vector<Vector2> fillOutline() const;

    void awake() override;

    static void registerType(engine::ComponentRegistry& registry);

private:
    float fill = 1;
};

}  // namespace platform::ui

namespace platform::ui {
inline constexpr std::array<std::pair<Image::Type, std::string_view>, 2> kImageTypeNames = {{
    {Image::Type::Simple, "Simple"}, {Image::Type::Filled, "Filled"}}};
}  // namespace platform::ui
TALLOWMIR_UI_ENUM_CODEC(platform::ui::Image::Type, platform::ui::kImageTypeNames)
