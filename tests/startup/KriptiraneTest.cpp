/*
 * Tests three scramblers that share one cipher, KriptiraneCipher, and differ in their tables.
 * Scrambling turns each symbol into a group of three characters and closes the text with an end
 * marker, whose table entry gives the amount of filler. The static operations draw from a random
 * source set for the whole class, while a cipher object is handed one with each call. Fixed texts
 * guard the tables, round trips guard the method, and damaged or random input must read as empty
 * or stay within a length limit.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/engine/SeededRandom.h"
#include "platform/engine/TextEncoding.h"
#include "startup/Kriptirane.h"
#include "startup/KriptiraneEasy.h"
#include "startup/KriptiraneShort.h"
#include "tests/support/ScriptedRandom.h"

using namespace tallowmir;
using platform::engine::toUtf8;

namespace {

// The tables are referred to, not copied. hasFiller is false where every filler count is 0, which
// makes the scrambled length exact: three characters for each symbol plus one.
struct Scrambler {
    const char* name;
    const KriptiraneTables& tables;
    bool hasFiller;
};

// The index must be from 0 to kScramblers - 1, so kScramblers has to change together with the rows
// here.
const Scrambler& scrambler(int i) {
    static const Scrambler all[] = {
        {"Kriptirane", Kriptirane::tables(), true},
        {"KriptiraneShort", KriptiraneShort::tables(), false},
        {"KriptiraneEasy", KriptiraneEasy::tables(), true},
    };
    return all[i];
}
constexpr int kScramblers = 3;

std::u16string randomAlphabetText(const KriptiraneTables& tables, platform::engine::Random& random, int length) {
    std::u16string text;
    // The drawn number is used as an index, so the upper end of the range has to be exclusive:
    // kLength itself would lie past the last symbol.
    for (int i = 0; i < length; ++i) text.push_back(tables.simvoli[random.range(0, KriptiraneTables::kLength)]);
    return text;
}

// Puts a seeded source behind the static operations for one test.
class KriptiraneTest : public ::testing::Test {
protected:
    void SetUp() override { KriptiraneCipher::setRandomSource(&random); }
    // The source is a member of the fixture, so the static pointer must be cleared before the
    // fixture goes away.
    void TearDown() override { KriptiraneCipher::setRandomSource(nullptr); }

    // A fixed seed makes the random texts the same in each run, so a failure can be repeated.
    platform::engine::SeededRandom random{20240611};
};

}  // namespace

TEST_F(KriptiraneTest, TablesKeepTheirRules) {
    // These are 62 characters, so an alphabet of 67 without repeats has room for five more.
    const std::u16string required = u"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int i = 0; i < kScramblers; ++i) {
        const Scrambler& s = scrambler(i);
        SCOPED_TRACE(s.name);
        const std::set<char16_t> alphabet(s.tables.simvoli.begin(), s.tables.simvoli.end());
        ASSERT_EQ(s.tables.simvoli.size(), 67u);
        EXPECT_EQ(alphabet.size(), 67u) << "no repeats";
        for (const char16_t c : required) EXPECT_TRUE(alphabet.count(c)) << toUtf8(std::u16string(1, c));
        for (const char16_t c : std::u16string(u"|*=\"\\/<>&' ")) EXPECT_FALSE(alphabet.count(c));
        for (const char16_t c : alphabet) EXPECT_TRUE(c > 0x20 && c < 0x7F);
        // Markers end up in the scrambled text, so they must come from the alphabet too; the round
        // trip test checks each scrambled character for that.
        for (const auto markers : {s.tables.razmestvaneSim, s.tables.dobavqneSim})
            EXPECT_EQ(std::set<char16_t>(markers.begin(), markers.end()), alphabet) << "markers rearrange the alphabet";
        // A shift of 0 or 67 would lead round an alphabet of 67 back to the same character, so the
        // limits are 1 and 66.
        for (const int shift : s.tables.razmestvane) EXPECT_TRUE(shift >= 1 && shift <= 66);
        for (const int filler : s.tables.dobavqne) {
            EXPECT_GE(filler, 0);
            if (!s.hasFiller) {
                EXPECT_EQ(filler, 0);
            }
        }
    }
}

// Golden texts made once from the tables; a change to any table breaks them, and with it every
// value already stored.
TEST_F(KriptiraneTest, TablesAreFrozen) {
    struct Case { const char* name; std::u16string (*kriptirai)(std::u16string_view);
                  std::u16string (*dekriptirai)(std::u16string_view); std::u16string of1234, ofTrue; };
    const Case cases[] = {
        {"Kriptirane", Kriptirane::kriptirai, Kriptirane::dekriptirai, u"CsN_N4aPgaLd-skpTKvPgH3", u"CsN_R4aPgaMd-skKTKaPgH3"},
        {"KriptiraneShort", KriptiraneShort::kriptirai, KriptiraneShort::dekriptirai, u"O8pI00Qr-wJMf", u"O8gI0EQrowJqf"},
        {"KriptiraneEasy", KriptiraneEasy::kriptirai, KriptiraneEasy::dekriptirai, u"EC~tQsfaZeI.I2dW", u"EC~tssfdZeY.I25W"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reading needs no random source, so a stored text must give its value whatever numbers
        // were drawn when it was made.
        EXPECT_EQ(c.dekriptirai(c.of1234), u"1234");
        EXPECT_EQ(c.dekriptirai(c.ofTrue), u"true");
        tests::ScriptedRandom scripted;
        // Queues the same ten numbers ten times, all of them from 0 to 66. The expected text also
        // depends on the order in which kriptirai draws, so a change to that order breaks it even
        // with unchanged tables.
        for (int round = 0; round < 10; ++round)
            for (const int draw : {5, 17, 33, 2, 60, 8, 41, 0, 66, 12}) scripted.pushInt(draw);
        // The script lasts for one pass of the loop. The next pass sets its own before it
        // scrambles, and TearDown clears the last.
        KriptiraneCipher::setRandomSource(&scripted);
        EXPECT_EQ(c.kriptirai(u"1234"), c.of1234);
    }
}

TEST_F(KriptiraneTest, RoundTripsEveryAlphabetText) {
    for (int i = 0; i < kScramblers; ++i) {
        const Scrambler& s = scrambler(i);
        SCOPED_TRACE(s.name);
        const KriptiraneCipher cipher(s.tables);
        // Fixed edge cases come first: empty text, single symbols, the whole alphabet once, and a
        // long run of its last symbol.
        std::vector<std::u16string> texts = {u"", u"0", u"7", u"true", u"false", u"NOT", u"638456123456789012",
                                             std::u16string(s.tables.simvoli), std::u16string(300, s.tables.simvoli[66])};
        for (int n = 0; n < 300; ++n) texts.push_back(randomAlphabetText(s.tables, random, random.range(0, 40)));
        for (const std::u16string& text : texts) {
            const std::u16string scrambled = cipher.kriptirai(text, random);
            ASSERT_EQ(cipher.dekriptirai(scrambled), text) << toUtf8(text);
            for (const char16_t c : scrambled) ASSERT_NE(s.tables.simvoli.find(c), std::u16string_view::npos);
            if (!s.hasFiller) {
                ASSERT_EQ(scrambled.size(), 3 * text.size() + 1) << toUtf8(text);
            }
        }
    }
}

TEST_F(KriptiraneTest, EmptyTextScramblesToAnEndMarkerThatReadsBackEmpty) {
    const std::u16string scrambled = KriptiraneShort::kriptirai(u"");
    EXPECT_EQ(scrambled.size(), 1u);
    EXPECT_EQ(KriptiraneShort::dekriptirai(scrambled), u"");
    // Even with nothing to hold, the end marker is there, so the scrambled form of an empty text
    // is not itself empty.
    EXPECT_FALSE(Kriptirane::kriptirai(u"").empty());
}

TEST_F(KriptiraneTest, SameTextScramblesDifferentlyEachTime) {
    std::set<std::u16string> forms;
    for (int n = 0; n < 20; ++n) {
        const std::u16string scrambled = Kriptirane::kriptirai(u"3");
        EXPECT_EQ(Kriptirane::dekriptirai(scrambled), u"3");
        forms.insert(scrambled);
    }
    // Chance may give the same form twice, so the test asks for more than 10 different forms out
    // of 20, not for 20.
    EXPECT_GT(forms.size(), 10u);
}

TEST_F(KriptiraneTest, CharactersOutsideTheAlphabetAreDropped) {
    std::u16string text = u"a|b*c=d Жe\"f\\g";
    // Appended by itself because a null inside the literal would end the text there. The h after
    // it shows that reading goes on past the dropped character.
    text.push_back(u'\0');
    text += u"h";
    for (int i = 0; i < kScramblers; ++i) {
        const KriptiraneCipher cipher(scrambler(i).tables);
        EXPECT_EQ(cipher.dekriptirai(cipher.kriptirai(text, random)), u"abcdefgh")
            << scrambler(i).name;
    }
}

TEST_F(KriptiraneTest, AnotherScramblersTablesDoNotReadTheText) {
    const std::u16string text = u"head0face12upperNOTbottom3";
    for (int from = 0; from < kScramblers; ++from)
        for (int to = 0; to < kScramblers; ++to) {
            if (from == to) continue;
            const std::u16string scrambled = KriptiraneCipher(scrambler(from).tables).kriptirai(text, random);
            EXPECT_NE(KriptiraneCipher(scrambler(to).tables).dekriptirai(scrambled), text)
                << scrambler(from).name << " read by " << scrambler(to).name;
        }
}

TEST_F(KriptiraneTest, MalformedTextReadsAsEmpty) {
    // Four symbols give 3 * 4 + 1 = 13 characters: the last group is at 9 to 11 and the end marker
    // at 12. The cuts below remove position 11, or 10 and 11, and keep the marker.
    const std::u16string valid = KriptiraneShort::kriptirai(u"true");  // 13 characters
    struct Case { const char* what; std::u16string text; };
    const Case cases[] = {
        {"empty", u""},
        {"a character outside the alphabet", valid.substr(0, 6) + u"|" + valid.substr(7)},
        {"a Cyrillic letter", u"Ж" + valid},
        {"last group lacks its symbol", valid.substr(0, 11) + valid.substr(12)},
        {"last group lacks marker and symbol", valid.substr(0, 10) + valid.substr(12)},
    };
    for (const Case& c : cases) EXPECT_EQ(KriptiraneShort::dekriptirai(c.text), u"") << c.what;

    // An end marker announcing more filler than there is text.
    const KriptiraneTables& t = Kriptirane::tables();
    for (int k = 0; k < KriptiraneTables::kLength; ++k)
        if (t.dobavqne[k] == 3) {
            // The marker asks for 3 characters of filler while just one stands before it, so the
            // reader must give up instead of counting back past the start.
            EXPECT_EQ(Kriptirane::dekriptirai(std::u16string(1, t.simvoli[0]) + t.dobavqneSim[k]), u"");
            break;
        }
}

TEST_F(KriptiraneTest, EveryPrefixAndRandomTextUnscramblesSafely) {
    for (int i = 0; i < kScramblers; ++i) {
        const Scrambler& s = scrambler(i);
        SCOPED_TRACE(s.name);
        const KriptiraneCipher cipher(s.tables);
        const std::u16string valid = cipher.kriptirai(u"0123456789abcXYZ-_", random);
        // Runs from the empty prefix up to the whole text, so the cut falls at each position
        // within a group.
        for (size_t length = 0; length <= valid.size(); ++length) {
            const std::u16string read = cipher.dekriptirai(valid.substr(0, length));
            // Each symbol read uses up three characters. With 13 characters the limit is 13 / 3 =
            // 4, and a longer result would mean that some were used twice or read from outside the
            // text.
            EXPECT_LE(read.size(), length / 3);
        }
        for (int n = 0; n < 2000; ++n) {
            const std::u16string noise = randomAlphabetText(s.tables, random, random.range(0, 30));
            EXPECT_LE(cipher.dekriptirai(noise).size(), noise.size() / 3);
        }
    }
}
