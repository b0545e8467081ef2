#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::engine {

// Finds scene and template files by the names the game uses. A scene "InGame" is Scenes/InGame.json and a
// template "Prefabs/InGame/Letter_3D" is Prefabs/InGame/Letter_3D.json, under the first root that has the
// file (the shipped assets folder by default). Tests add roots or put file texts in memory, which come first.
// Names with "..", a leading '/', a backslash or a control character are refused.
class SceneAssets {
public:
    SceneAssets();

    static std::string sceneFile(std::string_view sceneName) { return "Scenes/" + std::string(sceneName) + ".json"; }
    static std::string templateFile(std::string_view templatePath) { return std::string(templatePath) + ".json"; }
    static bool isSafeName(std::string_view relativePath);

    std::optional<std::string> read(std::string_view relativePath) const;
    bool exists(std::string_view relativePath) const;

    void setRoots(std::vector<std::filesystem::path> roots);
    void addRoot(std::filesystem::path root);
    const std::vector<std::filesystem::path>& roots() const { return rootList; }
    void putInMemory(std::string relativePath, std::string text);
    void clearInMemory();

    // Changes whenever what a name reads may have changed; caches compare it.
    uint64_t version() const { return versionNumber; }

private:
    std::vector<std::filesystem::path> rootList;
    std::map<std::string, std::string, std::less<>> inMemory;
    uint64_t versionNumber = 0;
};

}  // namespace platform::engine
