/*
 * Takes one sampled animation value and either hands it to the transform or writes it through a
 * registered component field. A colour write is a round trip: the field is written out as JSON,
 * parsed into four floats, changed, put back into a JSON colour and given to the field's own
 * reader. Nothing is kept between calls, so each field write searches the components again.
 */
#include "platform/anim/TrackBinding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldReadContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace platform::anim {

namespace {

using nlohmann::json;
using Rgba = std::array<float, 4>;

// Field writes from an animation resolve nothing and make nothing; a refused value is logged.
class TrackFieldContext : public engine::FieldReadContext {
public:
    // Keeps references, so it must not outlive the registry or the object; apply makes one on its
    // stack for each call.
    TrackFieldContext(const engine::ComponentRegistry& registry, const engine::GameObject& target)
        : registryRef(registry), targetRef(target) {}

    bool fail(std::string message) override {
        engine::Log::warning("animation track on '" + targetRef.path() + "': " + message);
        return false;
    }
    void resolveLater(std::string, std::function<bool(engine::GameObject&)>) override {}
    bool templateExists(std::string_view) override { return false; }
    const engine::ComponentRegistry& registry() const override { return registryRef; }

private:
    const engine::ComponentRegistry& registryRef;
    const engine::GameObject& targetRef;
};

// Both pointers are set or both are null, so callers need to test only one of them.
struct FieldOf {
    engine::Component* component = nullptr;
    const engine::FieldInfo* field = nullptr;
};

// Component order outranks name order: an earlier component with "colour" wins over a later one
// with "color". Components whose type is not registered are skipped.
FieldOf firstField(engine::GameObject& target, const engine::ComponentRegistry& registry,
                   std::initializer_list<const char*> names) {
    for (int i = 0; i < target.componentCount(); ++i) {
        engine::Component* c = target.component(i);
        const engine::ComponentType* type = registry.typeOf(*c);
        if (!type) continue;
        for (const char* name : names)
            if (const engine::FieldInfo* f = type->field(name)) return {c, f};
    }
    return {};
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a colour in any of the shapes a colour field may use: [r, g, b(, a)], {"r":..}, "#RRGGBB(AA)".
std::optional<Rgba> colourOf(const json& value) {
    Rgba out{1, 1, 1, 1};
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) return std::nullopt;
            out[i] = value[i].get<float>();
        }
        return out;
    }
    if (value.is_object()) {
        const char* keys[] = {"r", "g", "b", "a"};
        // A missing or non-numeric key keeps its default of 1, whereas a non-number in an array
        // rejects the whole colour.
        for (int i = 0; i < 4; ++i)
            if (const auto it = value.find(keys[i]); it != value.end() && it->is_number()) out[i] = it->get<float>();
        return out;
    }
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        // Seven characters leave alpha at its starting 1; nine carry it as the last pair.
        if (s.size() != 7 && s.size() != 9) return std::nullopt;
        if (s[0] != '#') return std::nullopt;
        // In "#80FF00", i = 0 reads the digits 8 and 0, so red becomes (8 * 16 + 0) / 255, about
        // 0.502; the loop ends after i = 4.
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            const int hi = hexDigit(s[i + 1]);
            const int lo = hexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return out;
    }
    return std::nullopt;
}

// The colour in the same shape as `like`, so the field's own reader accepts it.
json colourLike(const json& like, const Rgba& c) {
    if (like.is_array()) {
        json out = json::array({c[0], c[1], c[2]});
        // A three-element field has no place for alpha, so it is dropped.
        if (like.size() == 4) out.push_back(c[3]);
        return out;
    }
    if (like.is_object()) return json{{"r", c[0]}, {"g", c[1]}, {"b", c[2]}, {"a", c[3]}};
    // The '#', eight digits and the terminating zero fill these ten bytes exactly, which holds
    // because byte() clamps each channel to 0..255, two hex digits. For example, 0.5 gives 127.5,
    // rounds to 128 and prints as 80.
    char text[10];
    const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c[0]), byte(c[1]), byte(c[2]), byte(c[3]));
    return std::string(text);
}

void writeField(const FieldOf& target, const json& value, TrackFieldContext& context) {
    target.field->read(*target.component, value, context);
}

void applyColour(engine::GameObject& target, const TrackValue& value, bool alphaOnly,
                 const engine::ComponentRegistry& registry, TrackFieldContext& context) {
    const FieldOf colour = firstField(target, registry, {"color", "colour"});
    if (!colour.component) return;
    const json current = colour.field->write(*colour.component);
    // Opaque white is the base when the field's current value does not parse as a colour.
    Rgba c = colourOf(current).value_or(Rgba{1, 1, 1, 1});
    // An alpha track carries its value in the first element; red, green and blue keep what the
    // field holds now.
    if (alphaOnly)
        c[3] = value[0];
    else
        c = {value[0], value[1], value[2], value[3]};
    writeField(colour, colourLike(current, c), context);
}

}  // namespace

void TrackBinding::apply(engine::GameObject& target, TrackProperty property, const TrackValue& value,
                         const engine::ComponentRegistry& registry) {
    engine::Transform& transform = target.transform();
    const engine::Vector3 v(value[0], value[1], value[2]);
    TrackFieldContext context(registry, target);
    switch (property) {
        case TrackProperty::Position: transform.setLocalPosition(v); return;
        case TrackProperty::Scale: transform.setLocalScale(v); return;
        case TrackProperty::Rotation: transform.setLocalEulerAngles(v); return;
        case TrackProperty::Colour: applyColour(target, value, false, registry, context); return;
        case TrackProperty::Alpha: {
            const FieldOf alpha = firstField(target, registry, {"alpha"});
            if (alpha.component)
                writeField(alpha, value[0], context);
            else
                applyColour(target, value, true, registry, context);
            return;
        }
    }
}

}  // namespace platform::anim
