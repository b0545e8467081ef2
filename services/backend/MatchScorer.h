#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace services::backend {

// Scores a final board the way the receiving game does, with the game's own word lists; the language is
// told by the board's letters. Thread-safe; each language's lists load on first use.
class MatchScorer {
public:
    MatchScorer();
    ~MatchScorer();

    // The board's points, or -1 when it is not five rows of five letters of one alphabet (or empty cells),
    // or its language's word lists are missing.
    int score(const std::vector<std::u16string>& rows);

private:
    struct Language;
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<Language>> languages;
};

}  // namespace services::backend
