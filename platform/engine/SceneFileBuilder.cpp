/*
 * Turns the parsed JSON of one file into a tree of GameObjects. buildObject works recursively: it
 * creates the object or takes it from a template, applies the entry's own keys, adds components,
 * runs the registered extra keys and then builds the children. Field readers get this builder as
 * their context and can queue object paths with resolveLater; resolveReferences must run after the
 * file's roots are built. The shared location string follows the work and goes in front of the
 * error text, so it has to be current before a step can fail.
 */
#include "platform/engine/SceneFileBuilder.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneLoader.h"

namespace platform::engine {

using nlohmann::json;

SceneFileBuilder::SceneFileBuilder(Engine& e, SceneLoader& l, std::string f, int depth)
    : engine(e), loader(l), file(std::move(f)), templateDepth(depth) {}

// Later messages are dropped, so a general one such as "invalid value" added further up does not
// replace the precise cause. With file Scenes/A.json and location Door the text starts
// "Scenes/A.json: Door: ". Returns false so that callers can return the call directly.
bool SceneFileBuilder::fail(std::string message) {
    if (firstError.empty()) firstError = file + ": " + (location.empty() ? "" : location + ": ") + message;
    return false;
}

void SceneFileBuilder::resolveLater(std::string path, std::function<bool(GameObject&)> resolve) {
    // The location is copied because building has moved on by the time the path is resolved.
    pending.push_back({location, std::move(path), std::move(resolve)});
}

bool SceneFileBuilder::templateExists(std::string_view path) { return loader.templateExists(path); }

const ComponentRegistry& SceneFileBuilder::registry() const { return engine.registry(); }

bool SceneFileBuilder::resolveReferences(const std::vector<GameObject*>& fileRoots) {
    for (Pending& p : pending) {
        location = p.location;
        GameObject* target = findInFile(fileRoots, p.path);
        if (!target) return fail("no object at '" + p.path + "'");
        if (!p.resolve(*target)) return false;
    }
    pending.clear();
    return true;
}

GameObject* SceneFileBuilder::findInFile(const std::vector<GameObject*>& fileRoots, std::string_view path) {
    // For "Door/Handle" the slash is at 4: "Door" picks the root and "Handle" is passed to
    // findChild. When roots share a name, a failed child search moves on to the next one.
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* r : fileRoots) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r;
        if (GameObject* found = r->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool SceneFileBuilder::readVector(const json& entry, const char* key, Vector3& out) {
    auto it = entry.find(key);
    // A missing key counts as success and leaves out as the caller filled it.
    if (it == entry.end()) return true;
    const std::string saved = location;
    location += std::string(location.empty() ? "" : ": ") + key;
    const bool ok = FieldCodec<Vector3>::read(*it, out, *this);
    location = saved;
    return ok;
}

bool SceneFileBuilder::buildComponent(GameObject& object, const json& entry, const std::string& objectPath) {
    location = objectPath;
    if (!entry.is_object()) return fail("a component must be a JSON object");
    auto typeIt = entry.find("type");
    if (typeIt == entry.end() || !typeIt->is_string()) return fail("a component needs a \"type\" text");
    const std::string& typeName = typeIt->get_ref<const std::string&>();
    const ComponentType* type = engine.registry().find(typeName);
    if (!type) return fail("unknown component type '" + typeName + "'");
    if (!type->create) return fail("component type '" + typeName + "' cannot be created on its own");
    // Unknown keys are errors, so a misspelt key is reported instead of being ignored.
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
            return fail(typeName + ": unknown key '" + it.key() + "'");

    // Added first: the object is not live, so nothing runs, and field readers see their component in place.
    Component& component = object.addComponent(type->create());
    if (auto enabledIt = entry.find("enabled"); enabledIt != entry.end()) {
        Behaviour* behaviour = component.asBehaviour();
        if (!enabledIt->is_boolean()) return fail(typeName + ".enabled: expected true or false");
        if (!behaviour) return fail(typeName + " has no enabled flag");
        behaviour->setEnabled(enabledIt->get<bool>());
    }
    if (auto fieldsIt = entry.find("fields"); fieldsIt != entry.end()) {
        if (!fieldsIt->is_object()) return fail(typeName + ": \"fields\" must be a JSON object");
        // nlohmann::json keeps object keys sorted, so fields are read in key order, not in the
        // order written in the file.
        for (auto it = fieldsIt->begin(); it != fieldsIt->end(); ++it) {
            location = objectPath;
            const FieldInfo* field = type->field(it.key());
            if (!field) return fail(typeName + " has no field '" + it.key() + "'");
            location = objectPath + ": " + typeName + "." + it.key();
            if (!field->read(component, it.value(), *this)) return fail("invalid value");
        }
    }
    location = objectPath;
    return true;
}

// Returns null after recording the failure; the partly built object is freed with its unique_ptr.
// depth counts levels within this file and starts at 0 again inside a template.
std::unique_ptr<GameObject> SceneFileBuilder::buildObject(const json& entry, const std::string& parentPath, int depth) {
    location = parentPath;
    if (depth > SceneLoader::kMaxObjectDepth) {
        fail("objects nested too deeply");
        return nullptr;
    }
    if (!entry.is_object()) {
        fail("an object must be a JSON object");
        return nullptr;
    }
    static const char* const kKnownKeys[] = {"name", "active", "position", "rotation", "scale",
                                             "components", "children", "template"};
    auto known = [](const std::string& key) {
        for (const char* k : kKnownKeys)
            if (key == k) return true;
        return false;
    };

    std::string name = "GameObject";
    auto nameIt = entry.find("name");
    if (nameIt != entry.end()) {
        if (!nameIt->is_string()) {
            fail("\"name\" must be a text");
            return nullptr;
        }
        name = nameIt->get<std::string>();
    }

    std::unique_ptr<GameObject> object;
    if (auto templateIt = entry.find("template"); templateIt != entry.end()) {
        if (!templateIt->is_string()) {
            fail("\"template\" must be a template path");
            return nullptr;
        }
        // Each template level gets a builder with templateDepth + 1, so a template that contains
        // itself stops here instead of recursing without end.
        if (templateDepth >= SceneLoader::kMaxTemplateNesting) {
            fail("templates nested too deeply");
            return nullptr;
        }
        std::string error;
        object = loader.buildTemplate(templateIt->get<std::string>(), error, templateDepth + 1);
        if (!object) {
            // location still holds the parent's path, so this object's path is put together for
            // the message.
            const std::string here = parentPath.empty() ? name : parentPath + "/" + name;
            location = here;
            fail("template '" + templateIt->get<std::string>() + "': " + error);
            return nullptr;
        }
        // Without a name in the entry the template's own name stays, not the default "GameObject".
        if (nameIt != entry.end()) object->setName(name);
    } else {
        object = std::make_unique<GameObject>(engine, name);
    }
    // Taken from the object rather than from name, since a template may have supplied it.
    const std::string objectPath = parentPath.empty() ? object->name() : parentPath + "/" + object->name();
    location = objectPath;

    // Checked before the remaining keys are applied; the later loop over the extra keys relies on
    // it when it dereferences the objectKey result without a test.
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (!known(it.key()) && !engine.registry().objectKey(it.key())) {
            fail("unknown key '" + it.key() + "'");
            return nullptr;
        }

    if (auto activeIt = entry.find("active"); activeIt != entry.end()) {
        if (!activeIt->is_boolean()) {
            fail("\"active\" must be true or false");
            return nullptr;
        }
        object->setActive(activeIt->get<bool>());
    }

    // The vectors start from the object's present values: an entry that gives just a position for
    // a template scaled 2, 2, 2 keeps that scale.
    Vector3 position = object->transform().localPosition();
    Vector3 rotation = object->transform().localEulerAngles();
    Vector3 scale = object->transform().localScale();
    if (!readVector(entry, "position", position) || !readVector(entry, "rotation", rotation) ||
        !readVector(entry, "scale", scale))
        return nullptr;
    object->transform().setLocalPosition(position);
    // Written only when given, so an inherited rotation is not set again from the Euler angles
    // read above.
    if (entry.contains("rotation")) object->transform().setLocalEulerAngles(rotation);
    object->transform().setLocalScale(scale);

    if (auto componentsIt = entry.find("components"); componentsIt != entry.end()) {
        if (!componentsIt->is_array()) {
            fail("\"components\" must be a list");
            return nullptr;
        }
        for (const json& c : *componentsIt)
            if (!buildComponent(*object, c, objectPath)) return nullptr;
    }

    // Runs after the components so that a key's handler can find them on the object; the entry's
    // own children are not built yet.
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (known(it.key())) continue;
        location = objectPath + ": " + it.key();
        if (!(*engine.registry().objectKey(it.key()))(*object, it.value(), *this)) {
            fail("invalid value");
            return nullptr;
        }
    }
    location = objectPath;

    if (auto childrenIt = entry.find("children"); childrenIt != entry.end()) {
        if (!childrenIt->is_array()) {
            fail("\"children\" must be a list");
            return nullptr;
        }
        for (const json& c : *childrenIt) {
            auto child = buildObject(c, objectPath, depth + 1);
            if (!child) return nullptr;
            object->adoptChild(std::move(child));
        }
    }
    return object;
}

}  // namespace platform::engine
