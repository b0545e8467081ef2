#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform::engine {

class Engine;
class GameObject;

// Builds scene and template objects from their JSON files, detached and not yet live (no lifecycle calls);
// the engine puts them in the world. Parsed templates are kept until the asset files change.
//
// A scene file:    { "objects": [ <object>, ... ] }
// A template file: { "object": <object> }
// An object:       { "name": "Board", "active": true, "position": [x, y, z], "rotation": [x, y, z] (degrees),
//                    "scale": [x, y, z], "components": [ { "type": "Registered", "enabled": true,
//                    "fields": { "field": value, ... } }, ... ], "children": [ <object>, ... ],
//                    "template": "Prefabs/..." (start from that template's object; the other keys then
//                    override or add), plus any key registered with ComponentRegistry::addObjectKey }
// Every key is optional except a component's type. Object paths in fields start at a root of the same
// file ("Canvas/Panel/Button"); a template's paths start at its one object.
class SceneLoader {
public:
    explicit SceneLoader(Engine& engine);
    ~SceneLoader();

    bool buildScene(std::string_view sceneName, std::vector<std::unique_ptr<GameObject>>& roots, std::string& error);
    std::unique_ptr<GameObject> buildTemplate(std::string_view templatePath, std::string& error, int depth = 0);
    bool templateExists(std::string_view templatePath);

    static constexpr int kMaxTemplateNesting = 16;
    static constexpr int kMaxObjectDepth = 128;

private:
    std::shared_ptr<const nlohmann::json> templateDocument(std::string_view templatePath, std::string& error);

    Engine& engine;
    std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> templates;
    uint64_t cachedVersion = 0;
};

}  // namespace platform::engine
