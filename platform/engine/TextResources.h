#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::engine {

// Text resources by path without extension ("Dictionaries/dictionary_English_3"), looked up in a list of
// folders: the shipped assets' Resources folder and the one the build generates. Tests put their own in front.
class TextResources {
public:
    // UTF-8 content of the first file found as path, path.txt, path.json or path.xml under a root.
    static std::optional<std::string> load(std::string_view path);

    static void setRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& roots();
    static std::vector<std::filesystem::path> defaultRoots();
};

}  // namespace platform::engine
