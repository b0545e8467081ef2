/*
 * Holds secrets in memory as UTF-8 and mirrors them, encrypted with libsodium's secretbox, into
 * one sealed file that opens with a separate key file. Construction prepares the folder, the key
 * and the entries in that order, since each step needs the one before. Afterwards reads are
 * answered from memory, and a change rewrites the whole sealed file. The persistent flag decides
 * whether anything is written: without a usable key, or with a sealed file that can be neither
 * read nor moved aside, the store works in memory for the run.
 */
#include "platform/storage/SodiumCredentialStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/storage/AppDataFolder.h"
#include "platform/storage/DamagedFile.h"

namespace platform::storage {

namespace {
constexpr char kMagic[8] = {'T', 'M', 'C', 'R', 'E', 'D', '1', '\0'};
// The sealed file is the magic, the nonce and then the box, which is the authentication tag
// followed by the ciphertext. The header is 8 + 24 = 32 bytes.
constexpr size_t kHeaderSize = sizeof kMagic + crypto_secretbox_NONCEBYTES;
// Far above anything the game keeps; a bigger file is not ours.
constexpr size_t kMaximumFileSize = 1 << 20;

// Owns a POSIX descriptor for the span of one function.
struct Descriptor {
    int fd = -1;
    explicit Descriptor(int value) : fd(value) {}
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

// symlink_status looks at the entry itself, so a link that leads nowhere still counts as present.
bool pathExists(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(file, error));
}

bool writeAll(int fd, const std::string& bytes) {
    size_t written = 0;
    // A write may be partial or interrupted by a signal; both continue from the bytes already
    // written.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

// Nothing on a read error or past the limit; tooLarge tells the two apart.
std::optional<std::string> readAll(int fd, size_t limit, bool& tooLarge) {
    tooLarge = false;
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return bytes;
        bytes.append(buffer, static_cast<size_t>(n));
        // Checked after each block, so memory use stays within one block of the limit. With a
        // limit of 32, a 40-byte file is refused after its first read.
        if (bytes.size() > limit) {
            tooLarge = true;
            return std::nullopt;
        }
    }
}

// Makes a rename or link in the folder last through a power loss. It is a best effort: a failure
// is ignored, as the file's own bytes are already synced.
void syncFolder(const std::filesystem::path& folder) {
    const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (fd.fd >= 0)
        ::fsync(fd.fd);
}

// Writes `bytes` to a new owner-only temporary file and renames it over `target`.
bool replaceFile(const std::filesystem::path& target, const std::string& bytes) {
    const std::filesystem::path temporary = target.string() + ".tmp";
    ::unlink(temporary.c_str());
    {
        // The inner scope closes the descriptor before the rename. O_EXCL and the unlink above
        // ensure a new file, so the 0600 mode applies.
        const Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd.fd < 0 || !writeAll(fd.fd, bytes) || ::fsync(fd.fd) != 0) {
            ::unlink(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(target.parent_path());
    return true;
}

// Four bytes, lowest first, whatever the machine's byte order: 300 is 0x12C and becomes 2C 01 00
// 00.
void appendLength(std::string& out, size_t length) {
    const auto value = static_cast<uint32_t>(length);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// Reads a length, moves at past it and accepts it only if that many bytes are left, so callers can
// take them without another check. In a 10-byte text read from 0, a length of 6 passes and 7
// fails. at must not exceed the size on entry, or the subtraction would wrap.
bool readLength(const std::string& in, size_t& at, size_t& length) {
    if (in.size() - at < 4)
        return false;
    uint32_t value = 0;
    // The cast to unsigned char keeps bytes from 0x80 up from being sign-extended into the higher
    // bits.
    for (int i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    at += 4;
    length = value;
    return length <= in.size() - at;
}

// sodium_memzero is not optimised away as a plain memset may be. It must run before clear, which
// leaves the old bytes in the buffer.
void wipe(std::string& secret) {
    if (!secret.empty())
        sodium_memzero(secret.data(), secret.size());
    secret.clear();
}
}  // namespace

SodiumCredentialStore::SodiumCredentialStore(std::filesystem::path dataFolder) : folder(std::move(dataFolder)) {
    if (sodium_init() < 0) {
        engine::Log::error("Credential store: the cipher library cannot start; secrets stay in memory this run");
        return;
    }
    if (!AppDataFolder::ensureExists(folder) || !loadKey()) {
        engine::Log::error("Credential store: no usable key file; secrets stay in memory this run");
        return;
    }
    // Set before loadEntries, which may switch it off again.
    persistent = true;
    loadEntries();
}

SodiumCredentialStore::~SodiumCredentialStore() {
    wipeEntries();
    wipe(key);
}

// Ends in one of three ways: the stored key is taken, a new one is made because the file is absent
// or not a key, or false is returned and the store stays in memory.
bool SodiumCredentialStore::loadKey() {
    const std::filesystem::path file = keyFile();
    if (!pathExists(file)) {
        // A new key could never open the old sealed file, so that file is set aside before the key
        // is made.
        if (pathExists(sealedFile()))
            DamagedFile::moveAside(sealedFile(), "its key file is missing");
        return createKey();
    }
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    // A key this run may not read (permissions, an I/O error) is no damaged key: both files stay as they are.
    if (fd.fd < 0 && errno != ELOOP) {
        engine::Log::error("Credential key file " + file.string() + " cannot be read (" + std::strerror(errno) +
                           "); it and the sealed file are kept as they are");
        return false;
    }
    struct stat status {};
    std::optional<std::string> bytes;
    if (fd.fd >= 0 && ::fstat(fd.fd, &status) == 0 && S_ISREG(status.st_mode)) {
        bool tooLarge = false;
        // The limit is the exact key size, so a longer file comes back as too large and is treated
        // as damaged, not as a read error.
        bytes = readAll(fd.fd, crypto_secretbox_KEYBYTES, tooLarge);
        if (!bytes && !tooLarge) {
            engine::Log::error("Credential key file " + file.string() + " cannot be read (" + std::strerror(errno) +
                               "); it and the sealed file are kept as they are");
            return false;
        }
    }
    if (!bytes || bytes->size() != crypto_secretbox_KEYBYTES) {
        if (bytes)
            wipe(*bytes);
        // No new key is made while the old file still holds the name.
        if (DamagedFile::moveAside(file, "not a key file").empty())
            return false;
        if (pathExists(sealedFile()))
            DamagedFile::moveAside(sealedFile(), "its key file was damaged");
        return createKey();
    }
    // The mask picks the group and other bits: 0644 & 077 is 044 and triggers the repair, 0600 &
    // 077 is 0. The change goes through the open descriptor, so it reaches the very file that was
    // read.
    if ((status.st_mode & 077) != 0) {
        engine::Log::warning("Credential key file " + file.string() + " was readable by others; now owner-only");
        ::fchmod(fd.fd, 0600);
    }
    key = std::move(*bytes);
    return true;
}

// Writes the key in full to a temporary file and syncs it before it gets its real name, so a crash
// cannot leave half a key there. On failure the key in memory is wiped too, since nothing sealed
// with it could be opened in a later run.
bool SodiumCredentialStore::createKey() {
    key.assign(crypto_secretbox_KEYBYTES, '\0');
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key.data()));
    const std::filesystem::path file = keyFile();
    const std::filesystem::path temporary = file.string() + ".tmp";
    ::unlink(temporary.c_str());
    bool written = false;
    {
        const Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        written = fd.fd >= 0 && writeAll(fd.fd, key) && ::fsync(fd.fd) == 0;
    }
    // link() refuses to replace a key file that appeared in the meantime.
    if (!written || ::link(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        wipe(key);
        return false;
    }
    ::unlink(temporary.c_str());
    // The key file's name should be on disk before anything is sealed with this key.
    syncFolder(folder);
    return true;
}

// Fills entries from the sealed file, all or nothing. An absent file is a normal first run; a file
// that cannot be read turns persistence off, and one with bad content is moved aside.
void SodiumCredentialStore::loadEntries() {
    const std::filesystem::path file = sealedFile();
    if (!pathExists(file))
        return;
    const char* problem = nullptr;
    std::optional<std::string> sealed;
    {
        const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        bool tooLarge = false;
        if (fd.fd >= 0)
            sealed = readAll(fd.fd, kMaximumFileSize, tooLarge);
        if ((fd.fd < 0 && errno != ELOOP) || (fd.fd >= 0 && !sealed && !tooLarge)) {
            // Not damage: the file stays for a run that may read it, and nothing is written over it.
            engine::Log::error("Credential store: " + file.string() + " cannot be read (" + std::strerror(errno) +
                               "); it is kept, and this run's secrets stay in memory");
            persistent = false;
            return;
        }
    }
    std::string plain;
    // Only a symbolic link or a file over the size limit gets here without content.
    if (!sealed) {
        problem = "unreadable";
    } else if (sealed->size() < kHeaderSize + crypto_secretbox_MACBYTES ||
               sealed->compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0) {
        problem = "not a sealed credential file";
    } else {
        // The plain text is shorter by header and tag: a 100-byte file holds 100 - 32 - 16 = 52
        // bytes.
        plain.assign(sealed->size() - kHeaderSize - crypto_secretbox_MACBYTES, '\0');
        const auto* nonce = reinterpret_cast<const unsigned char*>(sealed->data() + sizeof kMagic);
        const auto* box = reinterpret_cast<const unsigned char*>(sealed->data() + kHeaderSize);
        // Checks the tag as well as decrypting, so a single changed byte or another key makes it
        // fail. The length passed includes the tag.
        if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), box,
                                       sealed->size() - kHeaderSize, nonce,
                                       reinterpret_cast<const unsigned char*>(key.data())) != 0)
            problem = "cannot be opened with its key";
    }
    if (problem == nullptr) {
        size_t at = 0;
        size_t count = 0;
        // The count passes the same check against the bytes left; that never rejects a valid file,
        // as an entry takes at least 8 bytes for its two lengths.
        bool wellFormed = readLength(plain, at, count);
        for (size_t i = 0; wellFormed && i < count; ++i) {
            size_t keyLength = 0;
            size_t valueLength = 0;
            wellFormed = readLength(plain, at, keyLength);
            if (!wellFormed)
                break;
            std::string entryKey = plain.substr(at, keyLength);
            at += keyLength;
            wellFormed = readLength(plain, at, valueLength);
            if (!wellFormed)
                break;
            entries[std::move(entryKey)] = plain.substr(at, valueLength);
            at += valueLength;
        }
        // Bytes left over after the last entry also count as malformed. Entries read before the
        // fault are dropped, so no partial set is used.
        if (!wellFormed || at != plain.size()) {
            problem = "entries are malformed";
            wipeEntries();
        }
    }
    wipe(plain);
    // After a successful move the store starts empty and stays persistent, so the next change
    // writes a fresh file.
    if (problem != nullptr && DamagedFile::moveAside(file, problem).empty()) {
        // Never write over a file we could not move away.
        persistent = false;
        engine::Log::error("Credential store: secrets stay in memory this run");
    }
}

// Writes all entries as one text: a count, then for each entry the key's length, the key, the
// value's length and the value. loadEntries reads the same layout, so the two must change
// together.
void SodiumCredentialStore::persist() {
    if (!persistent)
        return;
    std::string plain;
    appendLength(plain, entries.size());
    for (const auto& [entryKey, value] : entries) {
        appendLength(plain, entryKey.size());
        plain += entryKey;
        appendLength(plain, value.size());
        plain += value;
    }
    std::string sealed(kMagic, sizeof kMagic);
    sealed.resize(kHeaderSize + crypto_secretbox_MACBYTES + plain.size());
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data() + sizeof kMagic);
    // A new nonce for each write is essential, since using one twice with the same key would
    // expose the contents. At 24 bytes it is long enough to be drawn at random.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(reinterpret_cast<unsigned char*>(sealed.data() + kHeaderSize),
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce,
                          reinterpret_cast<const unsigned char*>(key.data()));
    wipe(plain);
    // replaceFile leaves the old sealed file in place if it fails before the rename, while entries
    // already hold the change.
    if (!replaceFile(sealedFile(), sealed))
        engine::Log::error("Credential store: cannot write " + sealedFile().string() + "; the change is kept for this run only");
}

void SodiumCredentialStore::wipeEntries() {
    for (auto& entry : entries)
        wipe(entry.second);
    entries.clear();
}

void SodiumCredentialStore::set(std::string_view entryKey, std::u16string_view value) {
    std::string utf8 = engine::toUtf8(value);
    const auto found = entries.find(entryKey);
    if (found != entries.end() && found->second == utf8) {
        wipe(utf8);
        return;  // saves write every secret each time; unchanged ones need no rewrite
    }
    std::string& slot = entries[std::string(entryKey)];
    // Overwrites the previous secret first, as the assignment alone could leave its bytes in freed
    // memory.
    wipe(slot);
    slot = std::move(utf8);
    persist();
}

std::u16string SodiumCredentialStore::get(std::string_view entryKey, std::u16string_view defaultValue) const {
    const auto found = entries.find(entryKey);
    return found != entries.end() ? engine::fromUtf8(found->second) : std::u16string(defaultValue);
}

bool SodiumCredentialStore::has(std::string_view entryKey) const { return entries.find(entryKey) != entries.end(); }

void SodiumCredentialStore::remove(std::string_view entryKey) {
    const auto found = entries.find(entryKey);
    if (found == entries.end())
        return;
    // Erasing would free the value's memory without clearing it, so the wipe comes first. An
    // absent key has returned above and causes no write.
    wipe(found->second);
    entries.erase(found);
    persist();
}

// The file is not deleted but rewritten with a count of zero: 32 + 16 + 4 = 52 bytes.
void SodiumCredentialStore::removeAll() {
    wipeEntries();
    persist();
}

// Gives the names only, in the order of the entries container.
std::vector<std::string> SodiumCredentialStore::keys() const {
    std::vector<std::string> result;
    for (const auto& entry : entries)
        result.push_back(entry.first);
    return result;
}

}  // namespace platform::storage
