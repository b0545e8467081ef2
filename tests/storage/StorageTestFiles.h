/*
 * Reads and writes whole files as raw bytes, so a storage test can compare a file before and after
 * or damage it on purpose, and lists the damaged copies left in a folder.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tests {

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives an empty string, not an error.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Files of `folder` whose names start with `prefix` and carry the damaged-file mark.
inline std::vector<std::filesystem::path> damagedCopies(const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 matches only at the start of the name. Journals are skipped, so
        // one kept beside a damaged copy does not raise the count.
        if (name.rfind(prefix + ".damaged-", 0) == 0 && name.find("-journal") == std::string::npos)
            found.push_back(entry.path());
    }
    return found;
}

}  // namespace tests
