/*
 * Loads scenes and templates from JSON files into GameObject trees. Both paths read the text
 * through engine.assets(), check the top-level keys, let a SceneFileBuilder build the objects and
 * then resolve references inside that file. A template entry makes the builder call back into
 * buildTemplate, so nested templates recurse through this class. Parsed templates are cached until
 * the assets' version changes; scene files are parsed on each build.
 */
#include "platform/engine/SceneLoader.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneFileBuilder.h"

namespace platform::engine {

using nlohmann::json;

namespace {

std::shared_ptr<json> parseDocument(const std::string& file, const std::optional<std::string>& text, std::string& error) {
    if (!text) {
        error = file + ": no such file";
        return nullptr;
    }
    // With exceptions turned off, a syntax error yields a discarded value, which is tested below.
    auto document = std::make_shared<json>(json::parse(*text, nullptr, false));
    if (document->is_discarded()) {
        error = file + ": not valid JSON";
        return nullptr;
    }
    if (!document->is_object()) {
        error = file + ": expected a JSON object at the top";
        return nullptr;
    }
    return document;
}

}  // namespace

SceneLoader::SceneLoader(Engine& e) : engine(e) {}
SceneLoader::~SceneLoader() = default;

// On failure roots is left empty. A scene without "objects" is valid and gives no roots.
bool SceneLoader::buildScene(std::string_view sceneName, std::vector<std::unique_ptr<GameObject>>& roots,
                             std::string& error) {
    roots.clear();
    const std::string file = SceneAssets::sceneFile(sceneName);
    // The whole path is tested: "../A" becomes "Scenes/../A.json" and is refused for its ".."
    // segment.
    if (!SceneAssets::isSafeName(file)) {
        error = "'" + std::string(sceneName) + "' is not a scene name";
        return false;
    }
    auto document = parseDocument(file, engine.assets().read(file), error);
    if (!document) return false;
    SceneFileBuilder builder(engine, *this, file, 0);
    auto objectsIt = document->find("objects");
    for (auto it = document->begin(); it != document->end(); ++it)
        if (it.key() != "objects") {
            error = file + ": unknown key '" + it.key() + "'";
            return false;
        }
    if (objectsIt != document->end()) {
        if (!objectsIt->is_array()) {
            error = file + ": \"objects\" must be a list";
            return false;
        }
        for (const json& entry : *objectsIt) {
            auto object = builder.buildObject(entry, "", 0);
            if (!object) {
                error = builder.error();
                roots.clear();
                return false;
            }
            roots.push_back(std::move(object));
        }
    }
    // References are resolved once the roots are complete, so a field may name an object that
    // appears later in the file.
    std::vector<GameObject*> fileRoots;
    for (auto& r : roots) fileRoots.push_back(r.get());
    if (!builder.resolveReferences(fileRoots)) {
        error = builder.error();
        roots.clear();
        return false;
    }
    return true;
}

std::shared_ptr<const json> SceneLoader::templateDocument(std::string_view templatePath, std::string& error) {
    // A new asset version drops the whole cache, as a changed root can affect any name.
    if (cachedVersion != engine.assets().version()) {
        templates.clear();
        cachedVersion = engine.assets().version();
    }
    if (auto it = templates.find(templatePath); it != templates.end()) return it->second;
    const std::string file = SceneAssets::templateFile(templatePath);
    if (!SceneAssets::isSafeName(file)) {
        error = "'" + std::string(templatePath) + "' is not a template path";
        return nullptr;
    }
    auto document = parseDocument(file, engine.assets().read(file), error);
    if (!document) return nullptr;
    for (auto it = document->begin(); it != document->end(); ++it)
        if (it.key() != "object") {
            error = file + ": unknown key '" + it.key() + "'";
            return nullptr;
        }
    if (!document->contains("object")) {
        error = file + ": a template needs an \"object\"";
        return nullptr;
    }
    std::shared_ptr<const json> shared = document;
    // Stored after the checks, so failures are not cached and the file is read again on the next
    // call. The document is shared: a builder walking it keeps it alive even if the cache is
    // cleared meanwhile.
    templates[std::string(templatePath)] = shared;
    return shared;
}

std::unique_ptr<GameObject> SceneLoader::buildTemplate(std::string_view templatePath, std::string& error, int depth) {
    auto document = templateDocument(templatePath, error);
    if (!document) return nullptr;
    const std::string file = SceneAssets::templateFile(templatePath);
    SceneFileBuilder builder(engine, *this, file, depth);
    auto object = builder.buildObject(document->at("object"), "", 0);
    if (!object) {
        error = builder.error();
        return nullptr;
    }
    // Paths resolve within this template alone and against the name its root has now, because an
    // entry that renames the object does so after this returns.
    if (!builder.resolveReferences({object.get()})) {
        error = builder.error();
        return nullptr;
    }
    return object;
}

bool SceneLoader::templateExists(std::string_view templatePath) {
    // Tests for the file, not its content: a template with broken JSON still counts as existing.
    const std::string file = SceneAssets::templateFile(templatePath);
    return SceneAssets::isSafeName(file) && engine.assets().exists(file);
}

}  // namespace platform::engine
