/*
 * Converts JSON values to C++ field values and back, with the conversion picked at compile time
 * from the field's type. A read checks the kind of the JSON value, reports a mismatch through
 * context.fail and passes on the false that it returns. Codecs build on one another: float reads
 * through double, enumerations through int, Vector2 and Vector3 through readNumbers, and a vector
 * through the codec of its element. References are not filled during the read: they queue a
 * callback that writes the field once the whole file is built, so the field has to stay at its
 * address until then.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/FieldReadContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/engine/TextEncoding.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace platform::engine {

// How one kind of field value is read from scene data and written back (for tests and tools).
// A folder adds its own kind by specialising this next to the type, e.g. in platform/ui:
//
//     template <> struct platform::engine::FieldCodec<platform::ui::Color> {
//         static bool read(const nlohmann::json& value, ui::Color& out, FieldReadContext& context);
//         static nlohmann::json write(const ui::Color& value);
//     };
//
// read returns false after context.fail("what is wrong") and must not throw. Kinds given here: bool, int,
// float, double, std::string (UTF-8), std::u16string, enumerations (as integers), Vector2 and Vector3
// ([x, y(, z)]), Template ("Prefabs/..."), Ref<GameObject> and Ref<AnyComponent> (an object path; a
// component ref takes that object's first component of the type; null or "" leaves it empty), and
// std::vector of any kind (a JSON array).
template <class T>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static bool read(const nlohmann::json& value, bool& out, FieldReadContext& context) {
        if (!value.is_boolean()) return context.fail("expected true or false");
        out = value.get<bool>();
        return true;
    }
    static nlohmann::json write(const bool& value) { return value; }
};

template <>
struct FieldCodec<int> {
    static bool read(const nlohmann::json& value, int& out, FieldReadContext& context) {
        // Unsigned values come first because is_number_integer is true for them as well. In the
        // signed branch 18446744073709551615 would turn into -1 and pass the range check.
        if (value.is_number_unsigned()) {
            const auto v = value.get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return context.fail("number out of range");
            out = static_cast<int>(v);
            return true;
        }
        if (value.is_number_integer()) {
            const auto v = value.get<int64_t>();
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return context.fail("number out of range");
            out = static_cast<int>(v);
            return true;
        }
        // Numbers with a fraction part end up here, even 3.0, because the JSON library stores them
        // as floating point; they are refused, not rounded.
        return context.fail("expected a whole number");
    }
    static nlohmann::json write(const int& value) { return value; }
};

template <>
struct FieldCodec<double> {
    static bool read(const nlohmann::json& value, double& out, FieldReadContext& context) {
        if (!value.is_number()) return context.fail("expected a number");
        out = value.get<double>();
        return true;
    }
    static nlohmann::json write(const double& value) { return value; }
};

template <>
struct FieldCodec<float> {
    static bool read(const nlohmann::json& value, float& out, FieldReadContext& context) {
        double d = 0;
        if (!FieldCodec<double>::read(value, d, context)) return false;
        // Whole numbers are accepted too, and narrowing rounds to what a float can hold: 16777217
        // becomes 16777216.
        out = static_cast<float>(d);
        return true;
    }
    static nlohmann::json write(const float& value) { return value; }
};

template <>
struct FieldCodec<std::string> {
    static bool read(const nlohmann::json& value, std::string& out, FieldReadContext& context) {
        if (!value.is_string()) return context.fail("expected a text");
        out = value.get<std::string>();
        return true;
    }
    static nlohmann::json write(const std::string& value) { return value; }
};

template <>
struct FieldCodec<std::u16string> {
    static bool read(const nlohmann::json& value, std::u16string& out, FieldReadContext& context) {
        if (!value.is_string()) return context.fail("expected a text");
        out = fromUtf8(value.get_ref<const std::string&>());
        return true;
    }
    static nlohmann::json write(const std::u16string& value) { return toUtf8(value); }
};

template <class E>
    requires std::is_enum_v<E>
struct FieldCodec<E> {
    static bool read(const nlohmann::json& value, E& out, FieldReadContext& context) {
        int v = 0;
        // The number is checked against the int range only, not against the enumerators, so a
        // value without a name is stored as it is.
        if (!FieldCodec<int>::read(value, v, context)) return false;
        out = static_cast<E>(v);
        return true;
    }
    static nlohmann::json write(const E& value) { return static_cast<int>(value); }
};

// Reads a JSON array of exactly `count` numbers.
bool readNumbers(const nlohmann::json& value, float* out, int count, FieldReadContext& context);

template <>
struct FieldCodec<Vector2> {
    static bool read(const nlohmann::json& value, Vector2& out, FieldReadContext& context) {
        // The local array keeps out unchanged when the list has the wrong length or holds
        // something other than a number.
        float v[2];
        if (!readNumbers(value, v, 2, context)) return false;
        out = {v[0], v[1]};
        return true;
    }
    static nlohmann::json write(const Vector2& value) { return nlohmann::json::array({value.x, value.y}); }
};

template <>
struct FieldCodec<Vector3> {
    static bool read(const nlohmann::json& value, Vector3& out, FieldReadContext& context) {
        float v[3];
        if (!readNumbers(value, v, 3, context)) return false;
        out = {v[0], v[1], v[2]};
        return true;
    }
    static nlohmann::json write(const Vector3& value) { return nlohmann::json::array({value.x, value.y, value.z}); }
};

template <>
struct FieldCodec<Template> {
    static bool read(const nlohmann::json& value, Template& out, FieldReadContext& context) {
        // Null gives a default Template, and an empty text passes without the existence check
        // below. Any other path must name a known template at this point, unlike object paths,
        // which are resolved later.
        if (value.is_null()) {
            out = {};
            return true;
        }
        if (!value.is_string()) return context.fail("expected a template path");
        const std::string& path = value.get_ref<const std::string&>();
        if (!path.empty() && !context.templateExists(path)) return context.fail("no template '" + path + "'");
        out = Template{path};
        return true;
    }
    static nlohmann::json write(const Template& value) { return value.path; }
};

// The scene-data name of a registered component type, or a C++ name for messages.
std::string componentTypeName(const FieldReadContext& context, const std::type_info& type);

template <class X>
struct FieldCodec<Ref<X>> {
    static bool read(const nlohmann::json& value, Ref<X>& out, FieldReadContext& context) {
        // Cleared before any check, so that null, an empty path or a failed read leaves the
        // reference empty and not on an earlier target.
        out.reset();
        if (value.is_null()) return true;
        if (!value.is_string()) return context.fail("expected an object path");
        const std::string& path = value.get_ref<const std::string&>();
        if (path.empty()) return true;
        Ref<X>* target = &out;
        // The path may name an object that is built after this field, so the lookup waits. The
        // callback keeps its own copy of the path but only the address of the field and a
        // reference to the context; both must still exist when it runs.
        context.resolveLater(path, [target, path, &context](GameObject& object) {
            if constexpr (std::is_base_of_v<GameObject, X>) {
                *target = Ref<X>(dynamic_cast<X*>(&object));
                if (!*target) return context.fail("'" + path + "' is not of the field's type");
            } else {
                X* component = object.getComponent<X>();
                if (!component)
                    return context.fail("'" + path + "' has no " + componentTypeName(context, typeid(X)));
                *target = Ref<X>(component);
            }
            return true;
        });
        // True means only that the path was accepted and queued; a missing object or component is
        // reported through the context later.
        return true;
    }
    static nlohmann::json write(const Ref<X>& value) {
        // Null is also what read takes for an empty reference, so the two directions match. A Ref
        // whose target was destroyed is written this way too.
        if (!value) return nullptr;
        if constexpr (std::is_base_of_v<GameObject, X>)
            return value->path();
        else
            return value->gameObject().path();
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static bool read(const nlohmann::json& value, std::vector<V>& out, FieldReadContext& context) {
        if (!value.is_array()) return context.fail("expected a list");
        // Sized first: elements that resolve references later keep their address.
        out.clear();
        // After the clear, resize creates fresh elements, so no value from an earlier read
        // survives in them.
        out.resize(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            // std::vector<bool> packs its values, and out[i] is a proxy that cannot bind to the
            // bool& that read takes, hence the local variable.
            if constexpr (std::is_same_v<V, bool>) {
                bool element = false;
                if (!FieldCodec<bool>::read(value[i], element, context)) return false;
                out[i] = element;
            } else {
                // The first bad element ends the read; out then has its full size, with the
                // elements after the bad one still at their defaults.
                if (!FieldCodec<V>::read(value[i], out[i], context)) return false;
            }
        }
        return true;
    }
    static nlohmann::json write(const std::vector<V>& value) {
        // Made an array explicitly because a default json value is null: an empty vector has to be
        // written as [], which read accepts, while it refuses null.
        nlohmann::json array = nlohmann::json::array();
        for (const auto& element : value) array.push_back(FieldCodec<V>::write(element));
        return array;
    }
};

}  // namespace platform::engine
