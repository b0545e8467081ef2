/*
 * Looks up asset texts by relative path. read and exists first refuse names that isSafeName
 * rejects, then try the in-memory texts, then the root folders in list order. The methods that
 * change the texts or the roots raise versionNumber, so caches can tell that their content is
 * stale; edits to files on disk do not raise it.
 */
#include "platform/engine/SceneAssets.h"

#include <fstream>
#include <sstream>

namespace platform::engine {

SceneAssets::SceneAssets() { rootList.push_back(TALLOWMIR_ASSETS_DIR); }

bool SceneAssets::isSafeName(std::string_view relativePath) {
    if (relativePath.empty() || relativePath.front() == '/') return false;
    for (char c : relativePath)
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    size_t start = 0;
    // The test is <= so that a trailing slash is noticed: for "a/" the second turn starts at 2,
    // equal to the size, and finds an empty segment, which is refused.
    while (start <= relativePath.size()) {
        size_t end = relativePath.find('/', start);
        if (end == std::string_view::npos) end = relativePath.size();
        const std::string_view segment = relativePath.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> SceneAssets::read(std::string_view relativePath) const {
    if (!isSafeName(relativePath)) return std::nullopt;
    if (auto it = inMemory.find(relativePath); it != inMemory.end()) return it->second;
    for (const auto& root : rootList) {
        const std::filesystem::path file = root / std::filesystem::path(std::string(relativePath));
        // With an error code the file test returns false on failure instead of throwing.
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) continue;
        std::ifstream in(file, std::ios::binary);
        // A file that cannot be opened gives way to the next root.
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    return std::nullopt;
}

bool SceneAssets::exists(std::string_view relativePath) const {
    if (!isSafeName(relativePath)) return false;
    if (inMemory.find(relativePath) != inMemory.end()) return true;
    for (const auto& root : rootList) {
        std::error_code error;
        if (std::filesystem::is_regular_file(root / std::filesystem::path(std::string(relativePath)), error)) return true;
    }
    return false;
}

void SceneAssets::setRoots(std::vector<std::filesystem::path> roots) {
    rootList = std::move(roots);
    ++versionNumber;
}

void SceneAssets::addRoot(std::filesystem::path root) {
    // Put in front, so the root added last is searched first.
    rootList.insert(rootList.begin(), std::move(root));
    ++versionNumber;
}

void SceneAssets::putInMemory(std::string relativePath, std::string text) {
    inMemory[std::move(relativePath)] = std::move(text);
    ++versionNumber;
}

void SceneAssets::clearInMemory() {
    inMemory.clear();
    ++versionNumber;
}

}  // namespace platform::engine
