#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class ComponentRegistry;
}
namespace platform::ui {
class InputField;
class Text;
}  // namespace platform::ui

namespace tallowmir {

class WordTable;

// The developers' screen that grows the Bulgarian word lists: pages through the three tables one word at a
// time, checks and adds typed words, and writes the lists back to files in the private data folder.
class AddingWordsToDictionaryController : public platform::engine::Behaviour {
public:
    static constexpr const char* kPositionKey = "currentWordNum";
    static constexpr const char16_t* kWordsRanOut = u"Думите свършиха!";
    static constexpr const char16_t* kAlreadyListed = u" (има я в речника)\n";
    static constexpr const char16_t* kWrongLength = u" (неправилна дължина)\n";
    static constexpr const char16_t* kNotCyrillic = u" (не е на кирилица)\n";

    platform::engine::Ref<platform::ui::InputField> newWordsInput;
    platform::engine::Ref<platform::ui::Text> notEnteredInDicWords_txt;
    platform::engine::Ref<platform::ui::Text> nextWord_txt;

    // "dictionary_Bulgarian_<letters>.txt", appended with no separator to the private data folder's path.
    static std::string listFileName(int letters);

    // Checks each typed word and adds the new ones to the table of their length; gives the report of the
    // refused words followed by the three table sizes.
    static std::u16string addWords(std::u16string_view typed, WordTable& words3, WordTable& words4, WordTable& words5);

    void start() override;
    void showNextWord(bool isNext);
    void submitNewWords();

    int position() const { return currentWordNum; }

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    bool loadDictionaries();
    void loadTheDict(std::u16string_view text3, std::u16string_view text4, std::u16string_view text5);
    void showLastWord();
    void WriteToFile();
    bool writeDict_3_toFile();
    bool writeDict_4_toFile();
    bool writeDict_5_toFile();
    bool writeDict(int letters, const WordTable& table);
    std::string listPath(int letters);
    void appendReport(std::u16string_view text);

    int currentWordNum = 0;
};

}  // namespace tallowmir
