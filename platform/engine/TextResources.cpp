/*
 * Finds a text by trying each root folder in turn, with a few extensions in each, and returns the
 * first file that opens. The root list is shared by the whole process, so setRoots affects every
 * later load.
 */
#include "platform/engine/TextResources.h"

#include <fstream>
#include <sstream>

namespace platform::engine {

namespace {
std::vector<std::filesystem::path>& rootList() {
    static std::vector<std::filesystem::path> roots = TextResources::defaultRoots();
    return roots;
}

// A resource path names a file under a root; nothing may climb out of it.
bool isSafeRelative(std::string_view path) {
    const std::filesystem::path p(path);
    if (path.empty() || p.is_absolute()) return false;
    // Compares whole path components, so a name such as "a..b" is still accepted.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

std::optional<std::string> TextResources::load(std::string_view path) {
    if (!isSafeRelative(path)) return std::nullopt;
    static const char* const kExtensions[] = {"", ".txt", ".json", ".xml"};
    // Root order outranks extension order: "x.xml" in the first root wins over "x.txt" in the
    // second.
    for (const auto& root : rootList()) {
        for (const char* extension : kExtensions) {
            const std::filesystem::path file = root / (std::string(path) + extension);
            // Passing an error code makes a failed lookup count as not found instead of throwing.
            std::error_code error;
            if (!std::filesystem::is_regular_file(file, error)) continue;
            std::ifstream in(file, std::ios::binary);
            if (!in) continue;
            std::ostringstream content;
            content << in.rdbuf();
            // An empty file gives an empty string, not nullopt.
            return content.str();
        }
    }
    return std::nullopt;
}

void TextResources::setRoots(std::vector<std::filesystem::path> roots) { rootList() = std::move(roots); }

const std::vector<std::filesystem::path>& TextResources::roots() { return rootList(); }

std::vector<std::filesystem::path> TextResources::defaultRoots() {
    return {std::filesystem::path(TALLOWMIR_ASSETS_DIR) / "Resources",
            std::filesystem::path(TALLOWMIR_GENERATED_RESOURCES_DIR)};
}

}  // namespace platform::engine
