// make_word_lists <source word list> <English|Bulgarian> <output folder>
// Writes dictionary_<Language>_3.txt, _4.txt and _5.txt for the game's text resources.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "startup/Alphabets.h"
#include "tools/wordlists/WordListFilter.h"

namespace fs = std::filesystem;

namespace {
// Through a temporary file, so a failed run never leaves a half-written list that looks complete.
bool writeFile(const fs::path& path, const std::string& content) {
    // Beside the target, so the rename stays within one file system.
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << content;
        // Flushing here brings out write errors before the rename; the enclosing block then closes
        // the file first.
        if (!out.flush()) return false;
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    return !error;
}
}  // namespace

// Returns 2 for wrong arguments or an unknown language, and 1 when reading or writing fails.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <source word list> <English|Bulgarian> <output folder>\n", argv[0]);
        return 2;
    }
    // Matched exactly, including case, and reused as it stands in the output names.
    const std::string language = argv[2];
    std::u16string_view alphabet;
    if (language == "English")
        alphabet = tallowmir::Alphabets::english;
    else if (language == "Bulgarian")
        alphabet = tallowmir::Alphabets::bulgarian;
    else {
        std::fprintf(stderr, "make_word_lists: no alphabet for language %s\n", language.c_str());
        return 2;
    }

    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "make_word_lists: cannot read %s (install the word-list packages with tools/install-deps.sh)\n",
                     argv[1]);
        return 1;
    }
    std::ostringstream source;
    source << in.rdbuf();

    const tallowmir::tools::SelectedWords words = tallowmir::tools::selectWords(source.str(), alphabet);
    const fs::path folder = argv[3];
    std::error_code error;
    // The error is not examined here: if the folder is missing, writeFile fails and reports the
    // file.
    fs::create_directories(folder, error);
    for (int length = 3; length <= 5; ++length) {
        const fs::path file = folder / ("dictionary_" + language + "_" + std::to_string(length) + ".txt");
        // An empty list counts as a failure, which catches a source in the wrong language:
        // Cyrillic words checked against a Latin alphabet leave nothing. Lists of shorter lengths
        // written earlier in the loop stay in place.
        if (words.ofLength(length).empty() || !writeFile(file, tallowmir::tools::wordListText(words.ofLength(length)))) {
            std::fprintf(stderr, "make_word_lists: could not write %s\n", file.string().c_str());
            return 1;
        }
        std::printf("%s: %zu words\n", file.filename().string().c_str(), words.ofLength(length).size());
    }
    return 0;
}
