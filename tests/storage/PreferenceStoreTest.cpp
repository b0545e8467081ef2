/*
 * Checks the preference stores: the contract shared by the SQLite and memory kinds first, then
 * what only the SQLite kind must do with its file. Values go in through one store and are read
 * back through a second on the same path, so they have to come from the file. The damage tests
 * spoil the file, open or use the store again, and expect the old file kept aside unchanged while
 * a fresh one takes its place. Log captures are created before the step whose messages are
 * checked.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <set>

#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/storage/SqlitePreferenceStore.h"
#include "tests/storage/StorageTestFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

using platform::engine::LogLevel;
using platform::storage::MemoryPreferenceStore;
using platform::storage::PreferenceStore;
using platform::storage::SqlitePreferenceStore;

namespace {

// The length of 3 is needed; without it the text would end at the NUL and be just "a".
const std::u16string kTextWithNul(u"a\0b", 3);

struct StoreKind {
    const char* name;
    // Gets the test's folder so that the SQLite kind has a place for its file; the memory kind
    // ignores it.
    std::function<std::unique_ptr<PreferenceStore>(const tests::TempFolder&)> make;
};

const StoreKind kStoreKinds[] = {
    {"sqlite", [](const tests::TempFolder& folder) {
         return std::make_unique<SqlitePreferenceStore>(folder / "prefs.sqlite");
     }},
    {"memory", [](const tests::TempFolder&) { return std::make_unique<MemoryPreferenceStore>(); }},
};

// Writes a few hundred keys so the database spans many pages.
void fillWithProgress(PreferenceStore& store) {
    // Groups the 800 writes so they reach the file together at the end of the function. The texts
    // alone take 400 * 80 = 32,000 bytes, far more than one 4096-byte page.
    platform::storage::PreferenceBatch batch(store);
    for (int i = 0; i < 400; ++i) {
        store.setInt("counter" + std::to_string(i), i);
        store.setString("text" + std::to_string(i), std::u16string(40, u'ж'));
    }
}

}  // namespace

// A key holds one value of one kind. Reading it as another kind gives the caller's default instead
// of a converted value, and both stores must agree on this.
TEST(PreferenceStore, KindsKeysAndDeletionFollowTheContract) {
    for (const StoreKind& kind : kStoreKinds) {
        SCOPED_TRACE(kind.name);
        tests::TempFolder folder;
        auto store = kind.make(folder);

        EXPECT_EQ(store->getInt("missing", 7), 7);
        EXPECT_EQ(store->getString("missing", u"fallback"), u"fallback");
        EXPECT_FALSE(store->hasKey("missing"));

        store->setString("mixed", u"text");
        EXPECT_EQ(store->getInt("mixed", -1), -1) << "a text is not read as an int";
        EXPECT_EQ(store->getFloat("mixed", 2.5f), 2.5f);
        store->setInt("mixed", 3);
        EXPECT_EQ(store->getInt("mixed", -1), 3) << "writing another kind replaces the value";
        EXPECT_EQ(store->getString("mixed", u"none"), u"none");

        store->setFloat("volume", 0.25f);
        store->setString("empty", u"");
        EXPECT_TRUE(store->hasKey("empty")) << "an empty text is still a key";
        // The keys come back sorted, although "mixed" was written first and "empty" last, and
        // "mixed" is listed once in spite of its two writes.
        EXPECT_EQ((std::vector<std::string>{"empty", "mixed", "volume"}), store->keys());

        store->deleteKey("mixed");
        store->deleteKey("never-there");
        EXPECT_FALSE(store->hasKey("mixed"));
        EXPECT_TRUE(store->hasKey("volume"));

        store->deleteAll();
        EXPECT_TRUE(store->keys().empty());
        EXPECT_EQ(store->getFloat("volume", -1.0f), -1.0f);
    }
}

TEST(SqlitePreferenceStore, ValuesSurviveReopening) {
    struct IntCase { const char* key; int32_t value; };
    const IntCase ints[] = {
        {"zero", 0}, {"negative", -42}, {"max", std::numeric_limits<int32_t>::max()},
        {"min", std::numeric_limits<int32_t>::min()},
    };
    struct FloatCase { const char* key; float value; };
    // Values at the edges of float: 3.4e38f lies just under the maximum, and 1e-45f becomes the
    // smallest subnormal, which would read as 0 if it were flushed on the way.
    const FloatCase floats[] = {
        {"tenth", 0.1f}, {"negativeZero", -0.0f}, {"huge", 3.4e38f}, {"tiny", 1e-45f},
    };
    struct TextCase { const char* key; std::u16string value; };
    // The NUL texts would be cut short by code that looks for a terminator, and the emoji takes
    // two UTF-16 units (D83D DE00), which must stay together.
    const TextCase texts[] = {
        {"empty", u""},
        {"nul", kTextWithNul},
        {"onlyNul", std::u16string(5, u'\0')},  // an empty board row
        {"cyrillic", u"Здравей, свят! ЁЖЩЪЬЮЯ ѝ"},
        {"emoji", u"\U0001F600 board"},
        {"long", std::u16string(20000, u'я')},
    };

    tests::TempFolder folder;
    {
        SqlitePreferenceStore store(folder / "prefs.sqlite");
        ASSERT_TRUE(store.isPersistent());
        for (const auto& c : ints) store.setInt(c.key, c.value);
        for (const auto& c : floats) store.setFloat(c.key, c.value);
        for (const auto& c : texts) store.setString(c.key, c.value);
    }
    SqlitePreferenceStore reopened(folder / "prefs.sqlite");
    // The fallback 99 is not among the stored values, so a lost key cannot pass; the same goes for
    // 99.0f and "?" below.
    for (const auto& c : ints) EXPECT_EQ(reopened.getInt(c.key, 99), c.value) << c.key;
    for (const auto& c : floats) {
        const float read = reopened.getFloat(c.key, 99.0f);
        EXPECT_EQ(read, c.value) << c.key;
        // -0.0f compares equal to 0.0f, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(read), std::signbit(c.value)) << c.key;
    }
    for (const auto& c : texts) EXPECT_EQ(reopened.getString(c.key, u"?"), c.value) << c.key;
}

TEST(SqlitePreferenceStore, KeyTextIsNeverSql) {
    tests::TempFolder folder;
    SqlitePreferenceStore store(folder / "prefs.sqlite");
    // Pasted into a statement, this key would close the quoted text and drop the table. It has to
    // work as an ordinary key, and reading "kept" afterwards shows that the table is still there.
    const std::string hostile = "x'); DROP TABLE preferences; --";
    store.setInt("kept", 1);
    store.setString(hostile, u"value");
    EXPECT_EQ(store.getString(hostile), u"value");
    EXPECT_EQ(store.getInt("kept"), 1);
}

// Fills a database, closes it, spoils the file and opens it again. The four cases differ in how
// deep the store has to look before it can tell that the file is unusable.
TEST(SqlitePreferenceStore, DamagedFileIsKeptAsideAndTheStoreStartsFromDefaults) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> damage;
    };
    const Case cases[] = {
        {"truncated in the middle", [](const std::filesystem::path& file) {
             std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
         }},
        {"overwritten with garbage", [](const std::filesystem::path& file) {
             // Nothing of the SQLite header is left, so this file is not recognisable as a
             // database at all.
             tests::writeBytes(file, std::string(9000, '\x5A'));
         }},
        {"pages scrambled after the header", [](const std::filesystem::path& file) {
             std::string bytes = tests::readBytes(file);
             // Starts at byte 4196, past the whole first page, and changes every seventh byte from
             // there (4196, 4203, 4210 and so on). The file header stays intact, so reading that
             // alone does not reveal the damage. XOR with a non-zero value changes each byte it
             // touches.
             for (size_t i = 4096 + 100; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(bytes[i] ^ 0xA5);
             tests::writeBytes(file, bytes);
         }},
        {"another program's database under our name", [](const std::filesystem::path& file) {
             // The old file must go first, or sqlite3_open would open it and CREATE TABLE would
             // fail on the existing table. The result is a sound SQLite file whose table has our
             // name but foreign columns.
             std::filesystem::remove(file);
             sqlite3* db = nullptr;
             sqlite3_open(file.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE preferences(name TEXT, data BLOB); INSERT INTO preferences VALUES('a', x'00')",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tests::TempFolder folder;
        const auto file = folder / "prefs.sqlite";
        {
            SqlitePreferenceStore store(file);
            fillWithProgress(store);
            store.setInt("GameDataVersionNum", 9);
        }
        c.damage(file);
        // Taken between the damage and the reopening, because the store moves the file as it
        // opens.
        const std::string damagedBytes = tests::readBytes(file);

        tests::LogCapture log;
        SqlitePreferenceStore store(file);
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(store.getInt("GameDataVersionNum", 0), 0) << "starts from defaults";
        EXPECT_TRUE(store.keys().empty());
        EXPECT_TRUE(log.contains(LogLevel::Warning, "damaged"));

        const auto copies = tests::damagedCopies(folder.path(), "prefs.sqlite");
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(tests::readBytes(copies[0]), damagedBytes) << "the damaged file is kept byte for byte";

        store.setInt("afterRecovery", 5);
        // The first store is still open here, so its write must be in the file already and not
        // wait for the store to close.
        SqlitePreferenceStore reopened(file);
        EXPECT_EQ(reopened.getInt("afterRecovery"), 5);
    }
}

TEST(SqlitePreferenceStore, EachDamagedFileGetsItsOwnPlaceAside) {
    tests::TempFolder folder;
    const auto file = folder / "prefs.sqlite";
    // Each round writes garbage over the working database the previous round left, so the store
    // has to find a new name aside three times.
    for (int round = 0; round < 3; ++round) {
        tests::writeBytes(file, "not a database, round " + std::to_string(round) + std::string(600, '#'));
        tests::LogCapture log;
        SqlitePreferenceStore store(file);
        store.setInt("round", round);
    }
    const auto copies = tests::damagedCopies(folder.path(), "prefs.sqlite");
    ASSERT_EQ(copies.size(), 3u) << "no damaged copy replaces an earlier one";
    std::set<std::string> contents;
    // "not a database, round " is 22 characters long, so the round number falls within the first
    // 30 and tells the copies apart. Three different contents prove that no copy was overwritten.
    for (const auto& copy : copies) contents.insert(tests::readBytes(copy).substr(0, 30));
    EXPECT_EQ(contents.size(), 3u);
}

TEST(SqlitePreferenceStore, StaleJournalOfADamagedFileGoesAsideWithIt) {
    tests::TempFolder folder;
    const auto file = folder / "prefs.sqlite";
    tests::writeBytes(file, std::string(5000, '\x01'));
    // SQLite names a rollback journal after its database with "-journal" added, and looks for it
    // there when it opens the file.
    tests::writeBytes(folder / "prefs.sqlite-journal", std::string(700, '\x02'));
    tests::LogCapture log;
    SqlitePreferenceStore store(file);
    store.setInt("fresh", 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.sqlite-journal")) << "an old journal must not roll into the new file";
    EXPECT_EQ(SqlitePreferenceStore(file).getInt("fresh"), 1);
}

TEST(SqlitePreferenceStore, UnusableFolderKeepsValuesForTheRunOnly) {
    tests::TempFolder folder;
    tests::writeBytes(folder / "occupied", "a file where the data folder should be");
    tests::LogCapture log;
    // "occupied" is a regular file, so no path beneath it can be created. The store reports an
    // error, serves values from memory and leaves the file in its way untouched.
    SqlitePreferenceStore store(folder / "occupied" / "prefs.sqlite");
    EXPECT_FALSE(store.isPersistent());
    EXPECT_TRUE(log.contains(LogLevel::Error, "memory"));
    store.setString("name", u"Анна");
    EXPECT_EQ(store.getString("name"), u"Анна");
    EXPECT_EQ(tests::readBytes(folder / "occupied"), "a file where the data folder should be");
}

TEST(SqlitePreferenceStore, UnopenableFileIsMovedAsideNotWrittenOver) {
    tests::TempFolder folder;
    const auto file = folder / "prefs.sqlite";
    std::filesystem::create_directory(file);  // unreadable as a database, even for the super-user
    // A file inside shows that the directory is moved with its content, not emptied or replaced.
    tests::writeBytes(file / "inside", "kept");
    tests::LogCapture log;
    SqlitePreferenceStore store(file);
    EXPECT_TRUE(store.isPersistent());
    store.setInt("GameDataVersionNum", 9);
    const auto copies = tests::damagedCopies(folder.path(), "prefs.sqlite");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(tests::readBytes(copies[0] / "inside"), "kept");
    EXPECT_EQ(SqlitePreferenceStore(file).getInt("GameDataVersionNum"), 9);
}

// Batches nest: the end of the inner one must not write anything yet, and only the end of the
// outer one brings all its changes to the file.
TEST(SqlitePreferenceStore, BatchReachesTheFileAsAWholeWhenItEnds) {
    tests::TempFolder folder;
    const auto file = folder / "prefs.sqlite";
    SqlitePreferenceStore store(file);
    store.setInt("before", 1);
    {
        platform::storage::PreferenceBatch outer(store);
        store.setInt("a", 1);
        {
            platform::storage::PreferenceBatch inner(store);
            store.setInt("b", 2);
        }
        EXPECT_EQ(store.getInt("b"), 2) << "the batch reads its own writes";
        // The file itself still holds the state from before the batch.
        sqlite3* db = nullptr;
        // A separate read-only connection sees only what is committed, unlike the store, which
        // reads its own pending writes.
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM preferences", -1, &statement, nullptr);
        ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
        // Only "before" is counted. Had the inner batch committed on its own, the count would be
        // 3.
        EXPECT_EQ(sqlite3_column_int(statement, 0), 1);
        // The statement goes first, because sqlite3_close refuses to close a connection that still
        // has one.
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
    // Opened after the outer batch has ended, while the first store is still alive, so both values
    // must have been committed by the end of the batch.
    SqlitePreferenceStore reopened(file);
    EXPECT_EQ(reopened.getInt("a"), 1);
    EXPECT_EQ(reopened.getInt("b"), 2);
}

TEST(SqlitePreferenceStore, FileDamagedWhileOpenIsKeptAsideAndTheWriteLandsInAFreshOne) {
    tests::TempFolder folder;
    const auto file = folder / "prefs.sqlite";
    SqlitePreferenceStore store(file);
    fillWithProgress(store);
    // The store keeps the file open meanwhile, so there is no opening step to discover the damage;
    // the next write has to.
    tests::writeBytes(file, std::string(12000, '\x33'));  // another hand writes over the open file

    tests::LogCapture log;
    // This one call has to notice the damage, move the file aside, start a new database and still
    // store its value there.
    store.setInt("afterDamage", 7);
    EXPECT_EQ(store.getInt("afterDamage"), 7);
    // The progress from before the damage is not carried over: counter5 held 5 and now gives the
    // fallback.
    EXPECT_EQ(store.getInt("counter5", -1), -1);
    EXPECT_EQ(tests::damagedCopies(folder.path(), "prefs.sqlite").size(), 1u);
    EXPECT_EQ(SqlitePreferenceStore(file).getInt("afterDamage"), 7);
}
