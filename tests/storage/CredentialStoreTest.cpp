/*
 * Checks the sealed credential store against real files in a temporary folder: values and removals
 * survive reopening, files are owner-only, and no secret shows up in the sealed file or the log.
 * Most tests write with one store and open a second on the same folder, so the result has to come
 * from disk. When the key and the sealed file no longer fit together, the store is expected to
 * move one of them aside, start empty and go on working.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "platform/storage/SodiumCredentialStore.h"
#include "tests/storage/StorageTestFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

using platform::engine::LogLevel;
using platform::storage::SodiumCredentialStore;

namespace {

const std::u16string kPassword = u"s3cret-Пароль-7781";
// The same text as kPassword in UTF-8, for searching raw file bytes and log lines. Change the two
// together, or the searches for leaks pass without looking for the real password.
const std::string kPasswordUtf8 = "s3cret-\xD0\x9F\xD0\xB0\xD1\x80\xD0\xBE\xD0\xBB\xD1\x8C-7781";

unsigned modeOf(const std::filesystem::path& file) {
    struct stat status {};
    ::stat(file.c_str(), &status);
    return status.st_mode & 0777;
}

// Looks through the lines of every level, so a secret is found whatever the severity it was logged
// with.
bool logMentions(const tests::LogCapture& log, const std::string& text) {
    for (const auto& line : log.lines())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(SodiumCredentialStore, EntriesSurviveReopeningAndRemovalsStick) {
    tests::TempFolder folder;
    {
        SodiumCredentialStore store(folder.path());
        ASSERT_TRUE(store.isPersistent());
        store.set("userEmailLoggedIn", u"анна@example.bg");
        store.set("userPasswordLoggedIn", kPassword);
        // The length of 6 (three letters, the NUL, two letters) is given because the text would
        // otherwise end at the NUL and be stored as "tok".
        store.set("facebookAccessToken", std::u16string(u"tok\0en", 6));
        store.set("customPlayFabID", u"63840000000000000012aB3");
        store.set("credsEmail", u"a@b.c pass");
        store.remove("credsEmail");
        // Removing a name that was never stored must leave the other entries alone.
        store.remove("never-there");
    }
    SodiumCredentialStore reopened(folder.path());
    EXPECT_EQ(reopened.get("userEmailLoggedIn"), u"анна@example.bg");
    EXPECT_EQ(reopened.get("userPasswordLoggedIn"), kPassword);
    EXPECT_EQ(reopened.get("facebookAccessToken"), std::u16string(u"tok\0en", 6));
    EXPECT_FALSE(reopened.has("credsEmail"));
    EXPECT_EQ(reopened.get("credsEmail", u"none"), u"none");
    // keys() is expected in alphabetical order, not in the order of writing, which began with
    // userEmailLoggedIn.
    EXPECT_EQ((std::vector<std::string>{"customPlayFabID", "facebookAccessToken", "userEmailLoggedIn",
                                        "userPasswordLoggedIn"}),
              reopened.keys());

    reopened.removeAll();
    // This second store opens while the first is still alive, so the removal must already have
    // reached the disk.
    EXPECT_TRUE(SodiumCredentialStore(folder.path()).keys().empty());
}

TEST(SodiumCredentialStore, FilesAreOwnerOnlyAndHoldNoSecretInTheClear) {
    tests::TempFolder folder;
    // Capture starts before the store opens, so messages from opening and from writing are both
    // searched.
    tests::LogCapture log;
    SodiumCredentialStore store(folder.path());
    store.set("userPasswordLoggedIn", kPassword);
    store.set("userEmailLoggedIn", u"plain-marker@example.com");

    EXPECT_EQ(modeOf(store.keyFile()), 0600u);
    EXPECT_EQ(modeOf(store.sealedFile()), 0600u);
    const std::string sealed = tests::readBytes(store.sealedFile());
    EXPECT_EQ(sealed.find(kPasswordUtf8), std::string::npos);
    EXPECT_EQ(sealed.find("plain-marker"), std::string::npos);
    EXPECT_EQ(sealed.find("userPasswordLoggedIn"), std::string::npos) << "even the entry names are sealed";
    EXPECT_FALSE(logMentions(log, kPasswordUtf8));
}

// A key file with mode 0644 is still used, so the password stays readable, but opening the store
// narrows it to 0600 and logs a warning.
TEST(SodiumCredentialStore, KeyFileOpenToOthersIsMadeOwnerOnly) {
    tests::TempFolder folder;
    { SodiumCredentialStore(folder.path()).set("userPasswordLoggedIn", kPassword); }
    ::chmod((folder / SodiumCredentialStore::kKeyFileName).c_str(), 0644);
    tests::LogCapture log;
    SodiumCredentialStore store(folder.path());
    EXPECT_EQ(store.get("userPasswordLoggedIn"), kPassword);
    EXPECT_EQ(modeOf(store.keyFile()), 0600u);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "owner-only"));
}

// Each case seals one password, spoils a file and opens the store again. The store must start
// empty yet persistent, keep exactly one copy of the file it could not use, and accept new
// entries.
TEST(SodiumCredentialStore, UnopenableSealedFileIsKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* what;
        std::function<void(const tests::TempFolder&)> damage;
        // Also serves as the plain file name when the damaged bytes are read before the move.
        const char* keptPrefix;  // the file expected to be moved aside
    };
    const auto sealedFile = [](const tests::TempFolder& f) { return f / SodiumCredentialStore::kSealedFileName; };
    const auto keyFile = [](const tests::TempFolder& f) { return f / SodiumCredentialStore::kKeyFileName; };
    const Case cases[] = {
        {"sealed file truncated", [&](const tests::TempFolder& f) {
             std::filesystem::resize_file(sealedFile(f), std::filesystem::file_size(sealedFile(f)) - 5);
         }, SodiumCredentialStore::kSealedFileName},
        {"one bit of the sealed file flipped", [&](const tests::TempFolder& f) {
             std::string bytes = tests::readBytes(sealedFile(f));
             // XOR with 0x10 flips a single bit and leaves the length as it was, so only a check
             // of the content can notice.
             bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x10);
             tests::writeBytes(sealedFile(f), bytes);
         }, SodiumCredentialStore::kSealedFileName},
        {"sealed file shorter than its header", [&](const tests::TempFolder& f) {
             tests::writeBytes(sealedFile(f), "TMC");
         }, SodiumCredentialStore::kSealedFileName},
        {"key file lost", [&](const tests::TempFolder& f) { std::filesystem::remove(keyFile(f)); },
         SodiumCredentialStore::kSealedFileName},
        {"key file replaced by another key", [&](const tests::TempFolder& f) {
             // copy_file refuses to write over an existing file, so the old key has to go first.
             std::filesystem::remove(keyFile(f));
             // Opening a store elsewhere is enough to make a well-formed key file. Copied over, it
             // has the right length but does not open what the first key sealed.
             SodiumCredentialStore other(f / "elsewhere");
             std::filesystem::copy_file(f / "elsewhere" / SodiumCredentialStore::kKeyFileName, keyFile(f));
         }, SodiumCredentialStore::kSealedFileName},
        {"key file of the wrong length", [&](const tests::TempFolder& f) { tests::writeBytes(keyFile(f), "short"); },
         SodiumCredentialStore::kKeyFileName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tests::TempFolder folder;
        { SodiumCredentialStore(folder.path()).set("userPasswordLoggedIn", kPassword); }
        c.damage(folder);
        // Read after the damage and before the store opens, since opening moves the file away.
        const std::string keptBytes = tests::readBytes(folder / c.keptPrefix);

        tests::LogCapture log;
        SodiumCredentialStore store(folder.path());
        EXPECT_TRUE(store.isPersistent());
        EXPECT_TRUE(store.keys().empty());
        EXPECT_TRUE(log.contains(LogLevel::Warning, "damaged"));
        EXPECT_FALSE(logMentions(log, kPasswordUtf8));
        const auto copies = tests::damagedCopies(folder.path(), c.keptPrefix);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(tests::readBytes(copies[0]), keptBytes);

        store.set("facebookAccessToken", u"new token");
        // A third store reads the new entry back, which shows that the key and the sealed file on
        // disk fit together again after the recovery.
        EXPECT_EQ(SodiumCredentialStore(folder.path()).get("facebookAccessToken"), u"new token");
    }
}

TEST(SodiumCredentialStore, UnusableFolderKeepsSecretsForTheRunOnly) {
    tests::TempFolder folder;
    // A regular file stands where the folder should be, so nothing can be created beneath it and
    // the store has to hold its entries in memory.
    tests::writeBytes(folder / "occupied", "x");
    tests::LogCapture log;
    SodiumCredentialStore store(folder / "occupied");
    EXPECT_FALSE(store.isPersistent());
    store.set("userPasswordLoggedIn", kPassword);
    EXPECT_EQ(store.get("userPasswordLoggedIn"), kPassword);
    EXPECT_FALSE(logMentions(log, kPasswordUtf8));
}
