/*
 * Seals each JSON record into its own file and opens it again, with a key derived from the
 * password and a salt. Save and Load share one remembered key and its salt, so a file read earlier
 * in the run decides the salt of later writes until a file with a different salt is loaded. Save
 * builds the header, encrypts the record behind it and hands the bytes to the atomic writer. Load
 * checks the header, decrypts and parses, and passes unusable content to SetAside. Identifiers
 * that could not be read or moved collect in a blocked set, which Save consults before writing.
 */
#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <system_error>

#include "Engine/Log.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/JsonText.h"
#include "Engine/Storage/SaveSerializer.h"
#include "Engine/Storage/UserPaths.h"

namespace Engine {

namespace {
// File layout: magic, format version, salt, nonce, then the sealed record (ciphertext and tag).
// Version 1: Argon2id key derivation with the fixed costs below, XChaCha20-Poly1305 sealing; the associated
// data is the header followed by the identifier.
constexpr std::array<std::uint8_t, 4> kMagic = {'T', 'B', 'S', 'V'};
// Load accepts this value only, so raising it makes files already on disk count as an unknown
// format.
constexpr std::uint8_t kVersion = 1;
constexpr std::size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr std::size_t kSaltOffset = kMagic.size() + 1;
constexpr std::size_t kNonceOffset = kSaltOffset + EncryptedFileSaveSerializer::kSaltSize;
// With a 16-byte salt and a 24-byte nonce the salt starts at 5, the nonce at 21 and the sealed
// record at 45.
constexpr std::size_t kHeaderSize = kNonceOffset + kNonceSize;
// The password ships with the game, so the derivation only needs to make a per-file key, not resist a
// determined attacker: interactive cost, small memory, a few milliseconds.
constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
// The costs are not stored in the file. Changing either one gives another key for the same
// password and salt, so existing saves would no longer open.
constexpr std::size_t kMemLimit = 8u * 1024u * 1024u;

// The class header does not include libsodium and spells these sizes as plain numbers; a mismatch
// stops the build here.
static_assert(EncryptedFileSaveSerializer::kKeySize == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
static_assert(EncryptedFileSaveSerializer::kSaltSize == crypto_pwhash_SALTBYTES);

std::string SaveName(std::string_view id) { return "save \"" + std::string(id) + "\""; }

const unsigned char* Bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* Bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

// Save and Load must build exactly the same bytes, or decryption fails. The identifier is part of
// them, so the file of "a" renamed to that of "b" does not open.
std::string AssociatedData(std::string_view header, std::string_view id) {
    std::string ad(header);
    ad.append(id);
    return ad;
}

// The record as JSON text. A string that is not valid UTF-8 would make the strict dump throw; the record is
// then written with such bytes replaced rather than not at all.
std::string RecordText(std::string_view id, const nlohmann::json& record) {
    try {
        return record.dump();
    } catch (const nlohmann::json::exception& e) {
        Log::Warning(SaveName(id) + ": " + e.what() + "; invalid text is replaced");
        return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}
}  // namespace

EncryptedFileSaveSerializer::EncryptedFileSaveSerializer(std::filesystem::path directory, std::string password)
    : directory_(std::move(directory)), password_(std::move(password)) {
    // sodium_init returns 1 when the library was already started, so only a negative result is a
    // failure.
    if (sodium_init() < 0) throw FatalError("the encryption library cannot be started");
}

EncryptedFileSaveSerializer::~EncryptedFileSaveSerializer() {
    Forget();
    sodium_memzero(password_.data(), password_.size());
}

void EncryptedFileSaveSerializer::Forget() {
    sodium_memzero(key_.data(), key_.size());
    haveKey_ = false;
}

// Does not check the identifier; the other methods validate it before the path is used.
std::filesystem::path EncryptedFileSaveSerializer::FileFor(std::string_view id) const {
    return directory_ / (std::string(id) + ".save");
}

// Derives only when no key is held or the salt differs. Forget runs first because key_ is the
// output buffer: a failed derivation then leaves haveKey_ false, and salt_ changes only together
// with a complete key.
bool EncryptedFileSaveSerializer::KeyFor(const Salt& salt, Key& key) {
    if (!haveKey_ || salt != salt_) {
        Forget();
        if (crypto_pwhash(key_.data(), key_.size(), password_.data(), password_.size(), salt.data(), kOpsLimit,
                          kMemLimit, crypto_pwhash_ALG_ARGON2ID13) != 0)
            return false;  // out of memory
        salt_ = salt;
        haveKey_ = true;
    }
    key = key_;
    return true;
}

bool EncryptedFileSaveSerializer::Exists(std::string_view id) const {
    if (!IsValidSaveId(id)) return false;
    std::error_code ec;
    // The error_code overload answers false on a file system error instead of throwing.
    return std::filesystem::exists(FileFor(id), ec);
}

bool EncryptedFileSaveSerializer::Save(std::string_view id, const nlohmann::json& record) {
    if (!Detail::CheckSaveId(id) || refused_) return false;
    if (blocked_.count(id) != 0) {
        Log::Error(SaveName(id) + " not saved: its file could not be read or moved aside and is kept as it is");
        return false;
    }
    // No key yet means nothing was loaded or saved before, so a new salt is drawn. KeyFor leaves
    // it in salt_, from where it goes into the header below.
    if (!haveKey_) {
        Salt salt;
        randombytes_buf(salt.data(), salt.size());
        Key unused;
        if (!KeyFor(salt, unused)) {
            Log::Error(SaveName(id) + ": the key cannot be derived (out of memory); not saved");
            return false;
        }
        sodium_memzero(unused.data(), unused.size());
    }

    std::string file(kHeaderSize, '\0');
    std::copy(kMagic.begin(), kMagic.end(), file.begin());
    file[kMagic.size()] = static_cast<char>(kVersion);
    std::memcpy(file.data() + kSaltOffset, salt_.data(), salt_.size());
    randombytes_buf(file.data() + kNonceOffset, kNonceSize);
    // Taken while the string holds just the header; after the resize below it would also cover the
    // space for the ciphertext, which Load does not include.
    const std::string ad = AssociatedData(file, id);

    std::string plain = RecordText(id, record);
    file.resize(kHeaderSize + plain.size() + kTagSize);
    unsigned long long sealedSize = 0;
    // Ciphertext and tag land directly behind the header, and the nonce is read from its place
    // inside it.
    crypto_aead_xchacha20poly1305_ietf_encrypt(Bytes(file) + kHeaderSize, &sealedSize, Bytes(plain), plain.size(),
                                               Bytes(ad), ad.size(), nullptr, Bytes(file) + kNonceOffset,
                                               key_.data());
    sodium_memzero(plain.data(), plain.size());
    file.resize(kHeaderSize + static_cast<std::size_t>(sealedSize));

    const std::filesystem::path path = FileFor(id);
    std::string error;
    if (!EnsureDirectory(directory_, &error)) {
        Log::Error(SaveName(id) + " not saved: " + error);
        return false;
    }
    // emplace reports true only for the first save of this identifier, so the sweep runs once.
    if (swept_.emplace(id).second) RemoveStaleTemporaries(path);
    if (!WriteFileAtomically(path, file, &error)) {
        Log::Error(SaveName(id) + " not saved: " + error);
        return false;
    }
    return true;
}

std::optional<nlohmann::json> EncryptedFileSaveSerializer::Load(std::string_view id) {
    if (!Detail::CheckSaveId(id)) return std::nullopt;
    const std::filesystem::path path = FileFor(id);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;

    const auto unusable = [&](const std::string& why) -> std::optional<nlohmann::json> {
        Log::Error(SaveName(id) + " in " + path.string() + " cannot be used (" + why + "); the default is used");
        SetAside(id);
        return std::nullopt;
    };
    std::string error;
    const std::optional<std::string> file = ReadWholeFile(path, &error);
    if (!file) {
        // Not known to be bad, only unreadable now (permissions, an I/O error): it stays where it is, so the
        // next start finds it again, and nothing is written over it during this run.
        Log::Error(SaveName(id) + " in " + path.string() + " cannot be read (" + error +
                   "); the default is used and it is not saved this run");
        blocked_.emplace(id);
        return std::nullopt;
    }
    // At least 45 + 16 = 61 bytes are needed. This keeps the header reads below in bounds and the
    // unsigned subtraction for the plain size from wrapping.
    if (file->size() < kHeaderSize + kTagSize) return unusable("the file is truncated");
    if (!std::equal(kMagic.begin(), kMagic.end(), file->begin())) return unusable("not a save file");
    if (static_cast<std::uint8_t>((*file)[kMagic.size()]) != kVersion)
        return unusable("written in an unknown format version");

    Salt salt;
    std::memcpy(salt.data(), file->data() + kSaltOffset, salt.size());
    Key key;
    if (!KeyFor(salt, key)) return unusable("the key cannot be derived (out of memory)");
    const std::string ad = AssociatedData(std::string_view(*file).substr(0, kHeaderSize), id);
    std::string plain(file->size() - kHeaderSize - kTagSize, '\0');
    unsigned long long plainSize = 0;
    const int opened = crypto_aead_xchacha20poly1305_ietf_decrypt(
        Bytes(plain), &plainSize, nullptr, Bytes(*file) + kHeaderSize, file->size() - kHeaderSize, Bytes(ad),
        ad.size(), Bytes(*file) + kNonceOffset, key.data());
    sodium_memzero(key.data(), key.size());
    if (opened != 0) return unusable("damaged, or written under another password");

    plain.resize(static_cast<std::size_t>(plainSize));
    JsonTextError textError = JsonTextError::None;
    nlohmann::json record = ParseJsonText(plain, &textError);
    // Wiped before the checks that return, so the decrypted text is cleared on every path.
    sodium_memzero(plain.data(), plain.size());
    if (textError == JsonTextError::TooDeep) return unusable("the content nests too deeply");
    if (record.is_discarded()) return unusable("the content is not a record");
    return record;
}

// Also called by Load for bad content. When the move fails, the identifier is blocked so that a
// later Save cannot replace the file still under its name.
bool EncryptedFileSaveSerializer::SetAside(std::string_view id) {
    if (!IsValidSaveId(id)) return false;
    const std::filesystem::path path = FileFor(id);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return false;
    std::string error;
    const auto aside = MoveFileAside(path, &error);
    if (!aside) {
        Log::Error(SaveName(id) + ": " + error);
        blocked_.emplace(id);
        return false;
    }
    Log::Error(SaveName(id) + ": the old file is kept as " + aside->string());
    return true;
}

}  // namespace Engine
