/*
 * Makes the UI component types known to scene data and brings the UI system into an engine.
 * install() is the way in: it registers the types once, then adds a UiSystem and hands it the
 * elements that are already awake. registerComponents() binds data names to members, directly or
 * through a type's own registerType(). The "rect" key takes a path of its own through readRect(),
 * because it belongs to the object and not to a listed component.
 */
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ColorCodec.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PersistentCallCodec.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/TextReveal.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

namespace {

// "rect": {"anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y], "anchoredPosition": [x, y],
// "sizeDelta": [w, h]}, each optional; gives the object a RectTransform if it has none.
bool readRect(engine::GameObject& object, const nlohmann::json& value, engine::FieldReadContext& context) {
    if (!value.is_object()) return context.fail("\"rect\" must be a JSON object");
    // An absent key leaves its entry empty, which setFromData() can tell apart from a given [0,
    // 0].
    std::optional<Vector2> values[5];
    // The order must match the arguments of setFromData() below, since a key's index here picks
    // its entry in values: "pivot" is 2 and so arrives as the third argument.
    static const char* const kKeys[] = {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"};
    for (auto it = value.begin(); it != value.end(); ++it) {
        int index = -1;
        for (int k = 0; k < 5; ++k)
            if (it.key() == kKeys[k]) index = k;
        // An unknown key fails the read instead of being skipped, so a misspelt name in scene data
        // is reported.
        if (index < 0) return context.fail("unknown rect key '" + it.key() + "'");
        Vector2 read;
        if (!engine::FieldCodec<Vector2>::read(it.value(), read, context)) return false;
        values[index] = read;
    }
    // Reached only when every key has been read, so a faulty "rect" neither adds a RectTransform
    // nor changes one that is there.
    RectTransform* area = RectTransform::of(object);
    if (!area) area = &object.addComponent<RectTransform>();
    area->setFromData(values[0], values[1], values[2], values[3], values[4]);
    return true;
}

// Binds the fields that the layout groups share. Group must have members with all these names, or
// the template does not compile. The builder is returned so that a caller can chain fields of its
// own, as the grid does with its cell settings.
template <class Group>
engine::ComponentTypeBuilder<Group> registerLayoutGroup(engine::ComponentRegistry& registry, const char* name) {
    auto builder = registry.add<Group>(name);
    builder
        .field("paddingLeft", &Group::paddingLeft)
        .field("paddingRight", &Group::paddingRight)
        .field("paddingTop", &Group::paddingTop)
        .field("paddingBottom", &Group::paddingBottom)
        .field("spacing", &Group::spacing)
        .field("childAlignment", &Group::childAlignment)
        .field("childControlWidth", &Group::childControlWidth)
        .field("childControlHeight", &Group::childControlHeight)
        .field("childForceExpandWidth", &Group::childForceExpandWidth)
        .field("childForceExpandHeight", &Group::childForceExpandHeight)
        .method("layoutNow", &Group::layoutNow);
    return builder;
}

}  // namespace

// The names given here are the ones scene data uses, so renaming one breaks scenes that hold it,
// even if the C++ member keeps its name. Graphic and Selectable are registered ahead of the types
// below that extend them; keep that order when adding a type.
void registerComponents(engine::ComponentRegistry& registry) {
    // Has no fields, because its values come in through the "rect" key registered next.
    registry.add<RectTransform>("RectTransform");
    registry.addObjectKey("rect", readRect);
    registry.add<Canvas>("Canvas")
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("worldSpace", &Canvas::worldSpace);
    registry.add<CanvasGroup>("CanvasGroup")
        .field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksPointer", &CanvasGroup::blocksPointer)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    registry.add<RectMask>("RectMask");
    TextReveal::registerType(registry);

    registry.add<Graphic>("Graphic").field("color", &Graphic::color).field("catchesPointer", &Graphic::catchesPointer);
    Image::registerType(registry);
    // The caret and selection members are left out on purpose of this list: a text field sets them
    // while it is being edited, so they are running state and not scene data.
    registry.add<Text>("Text")
        .extends<Graphic>()
        .field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("richText", &Text::richText)
        .field("lineSpacing", &Text::lineSpacing)
        .field("bestFit", &Text::bestFit)
        .field("bestFitMinSize", &Text::bestFitMinSize);
    registry.add<TextMesh>("TextMesh")
        .field("text", &TextMesh::text)
        .field("font", &TextMesh::font)
        .field("color", &TextMesh::color)
        .field("fontSize", &TextMesh::fontSize)
        .field("characterSize", &TextMesh::characterSize)
        .field("anchor", &TextMesh::anchor);

    registry.add<Selectable>("Selectable")
        .field("interactable", &Selectable::interactable)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("normalColor", &Selectable::normalColor)
        .field("pressedColor", &Selectable::pressedColor)
        .field("disabledColor", &Selectable::disabledColor);
    registry.add<Button>("Button").extends<Selectable>().field("onClick", &Button::onClick).method("press", &Button::press);
    ToggleGroup::registerType(registry);
    Toggle::registerType(registry);
    Slider::registerType(registry);
    InputField::registerType(registry);
    ScrollRect::registerType(registry);
    EventTrigger::registerType(registry);

    registry.add<LayoutElement>("LayoutElement")
        .field("preferredWidth", &LayoutElement::preferredWidth)
        .field("preferredHeight", &LayoutElement::preferredHeight)
        .field("ignoreLayout", &LayoutElement::ignoreLayout);
    registerLayoutGroup<HorizontalLayoutGroup>(registry, "HorizontalLayoutGroup");
    registerLayoutGroup<VerticalLayoutGroup>(registry, "VerticalLayoutGroup");
    // The shared fields come first, then the grid's own are added to the returned builder.
    registerLayoutGroup<GridLayoutGroup>(registry, "GridLayoutGroup")
        .field("cellSize", &GridLayoutGroup::cellSize)
        .field("cellSpacing", &GridLayoutGroup::cellSpacing)
        .field("constraintCount", &GridLayoutGroup::constraintCount);
    registry.add<ContentSizeFitter>("ContentSizeFitter")
        .field("fitWidth", &ContentSizeFitter::fitWidth)
        .field("fitHeight", &ContentSizeFitter::fitHeight);
}

void install(engine::Engine& engine) {
    // "Canvas" stands for the whole set: if it is found, all the types are taken as registered.
    // Registering a Canvas elsewhere beforehand would therefore leave the others out.
    if (!engine.registry().find("Canvas")) registerComponents(engine.registry());
    input::InputSystem::of(engine);
    // Makes a repeated install() harmless: no second UiSystem is added and no element is tracked
    // again.
    if (UiSystem::of(engine)) return;
    // The engine takes ownership of the system. The cast down is valid because the object handed
    // over was made as a UiSystem on this same line.
    auto& system = static_cast<UiSystem&>(engine.addSystem(std::make_unique<UiSystem>(), UiSystem::kOrder));
    // Elements that woke before the system existed.
    for (RectTransform* r : engine.findObjectsOfType<RectTransform>(true))
        if (r->isAwake()) system.track(*r);
    // Layout groups and canvases need the same catching up as the rectangles. isAwake() passes
    // over those that have yet to wake.
    for (LayoutGroup* g : engine.findObjectsOfType<LayoutGroup>(true))
        if (g->isAwake()) system.track(*g);
    for (Canvas* c : engine.findObjectsOfType<Canvas>(true))
        if (c->isAwake()) system.track(*c);
}

}  // namespace platform::ui
