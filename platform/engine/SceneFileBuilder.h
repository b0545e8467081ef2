#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/FieldReadContext.h"
#include "platform/engine/Vector3.h"

namespace platform::engine {

class Engine;
class GameObject;
class SceneLoader;

// Builds the objects of one scene or template file and resolves the object paths its fields name; the
// first failure is kept with the file and object path it happened at. Used by SceneLoader.
class SceneFileBuilder : public FieldReadContext {
public:
    SceneFileBuilder(Engine& engine, SceneLoader& loader, std::string file, int templateDepth);

    bool fail(std::string message) override;
    void resolveLater(std::string path, std::function<bool(GameObject&)> resolve) override;
    bool templateExists(std::string_view path) override;
    const ComponentRegistry& registry() const override;
    const std::string& error() const { return firstError; }

    std::unique_ptr<GameObject> buildObject(const nlohmann::json& entry, const std::string& parentPath, int depth);
    bool resolveReferences(const std::vector<GameObject*>& fileRoots);

private:
    struct Pending {
        std::string location;
        std::string path;
        std::function<bool(GameObject&)> resolve;
    };

    static GameObject* findInFile(const std::vector<GameObject*>& fileRoots, std::string_view path);
    bool readVector(const nlohmann::json& entry, const char* key, Vector3& out);
    bool buildComponent(GameObject& object, const nlohmann::json& entry, const std::string& objectPath);

    Engine& engine;
    SceneLoader& loader;
    std::string file;
    int templateDepth;
    std::string location;
    std::vector<Pending> pending;
    std::string firstError;
};

}  // namespace platform::engine
