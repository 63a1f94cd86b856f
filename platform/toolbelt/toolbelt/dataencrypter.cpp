/*
 * Seals and opens secrets with libsodium's secretbox under one of two keys held in files. Each
 * public operation first calls PrepareKey, which readies the library and loads the user's or the
 * device key into a local SecretKey, and then goes through Seal or Open. The string and byte
 * operations differ just in how they turn their input into clear bytes and back. No key is kept
 * between calls, so each call goes to its key file again.
 */
#include "toolbelt/dataencrypter.h"

#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "toolbelt/base64.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/keyfile.h"
#include "toolbelt/randomsource.h"
#include "toolbelt/throwexception.h"
#include "win/statedatabase.h"

namespace {

const char* const kDataEncrypterSource = "toolbelt/dataencrypter";

constexpr std::size_t kKeySize = crypto_secretbox_KEYBYTES;
constexpr std::size_t kNonceSize = crypto_secretbox_NONCEBYTES;
constexpr std::size_t kTagSize = crypto_secretbox_MACBYTES;
// Values already stored depend on these sizes, so a library with others must fail the build rather
// than misread them.
static_assert(kKeySize == 32 && kNonceSize == 24 && kTagSize == 16, "the documented layout");

// A key, wiped when it goes.
struct SecretKey {
    std::array<unsigned char, kKeySize> bytes{};
    // sodium_memzero is not optimised away, as a plain memset on a dying object may be, and the
    // destructor also runs when an exception unwinds.
    ~SecretKey() { sodium_memzero(bytes.data(), bytes.size()); }
};

// Clear bytes, wiped when they go.
using ClearBytes = SecretBytes;

[[noreturn]] void EncrypterFailure(int line, const char* method)
{
    ThrowTavikException<ExceptionDataEncrypterFailure>(kDataEncrypterSource, line, method);
}

// The key of the file, made on first use. Two processes that make it at
// once agree: only one new file takes the name, the other reads it.
void LoadKey(const std::string& path, SecretKey& key, const char* method)
{
    SecretBytes bytes;
    // The copy into key.bytes below has no bound of its own; it relies on a key of exactly
    // kKeySize bytes being accepted.
    const auto isKey = [](const unsigned char*, std::size_t size) { return size == kKeySize; };
    const auto make = [](unsigned char* made, std::size_t size) {
        RandomSource::Fill(made, size);
        return true;
    };
    if (!KeyFile::LoadOrMake(path, "DataEncrypter", kKeySize, isKey, kKeySize, make, bytes)) {
        EncrypterFailure(__LINE__, method);
    }
    std::copy(bytes.Bytes().begin(), bytes.Bytes().end(), key.bytes.begin());
}

// <state folder>/Users/<uid>, made for its owner only when missing.
std::string UserKeyFolder(bool make)
{
    std::string folder = StateDatabase::StateFolder();
    if (make) {
        ::mkdir(folder.c_str(), 0700);
    }
    // mkdir makes one level at a time, so the parent comes first: for uid 1000, "Users" and then
    // "Users/1000". The results are ignored because a folder that is already there also makes
    // mkdir fail.
    for (const std::string& part : {std::string("Users"), std::to_string(::getuid())}) {
        folder += "/" + part;
        if (make) {
            ::mkdir(folder.c_str(), 0700);
        }
    }
    return folder;
}

std::string UserKeyPath(bool make)
{
    try {
        return UserKeyFolder(make) + "/" + DataEncrypter::kUserKeyFileName;
    } catch (const StateDatabaseError&) {
        return std::string();
    }
}

std::string DeviceKeyPath(bool make)
{
    try {
        const std::string folder = StateDatabase::StateFolder();
        if (make) {
            ::mkdir(folder.c_str(), 0700);
        }
        return folder + "/" + DataEncrypter::kDeviceKeyFileName;
    } catch (const StateDatabaseError&) {
        return std::string();
    }
}

void EncrypterInitialize(const char* method)
{
    // sodium_init gives 1 when the library was ready before, so only a negative result is a
    // failure. The static runs it once per process and keeps the outcome, even a bad one.
    static const bool ready = sodium_init() >= 0;
    if (!ready) {
        EncrypterFailure(__LINE__, method);
    }
}

// The library ready and the key of the kind loaded.
void PrepareKey(bool deviceKey, SecretKey& key, const char* method)
{
    EncrypterInitialize(method);
    LoadKey(deviceKey ? DeviceKeyPath(true) : UserKeyPath(true), key, method);
}

std::vector<unsigned char> Seal(const unsigned char* clear, std::size_t size, const SecretKey& key)
{
    // Five clear bytes give 45: nonce at 0, tag at 24, cipher text at 40. The nonce is not secret,
    // but using one twice under the same key would expose how the two texts relate.
    std::vector<unsigned char> sealed(kNonceSize + kTagSize + size);
    RandomSource::Fill(sealed.data(), kNonceSize);
    crypto_secretbox_easy(sealed.data() + kNonceSize, clear, size, sealed.data(), key.bytes.data());
    return sealed;
}

// False when the value is too short or does not open under the key.
bool Open(const unsigned char* sealed, std::size_t size, const SecretKey& key, ClearBytes& clear)
{
    // The sizes are unsigned, so without this check the subtraction below would wrap round to a
    // huge length. Exactly 40 bytes pass and can open as an empty text.
    if (size < kNonceSize + kTagSize) {
        return false;
    }
    clear.Bytes().resize(size - kNonceSize - kTagSize);
    return crypto_secretbox_open_easy(clear.Bytes().data(), sealed + kNonceSize, size - kNonceSize, sealed,
                                      key.bytes.data()) == 0;
}

}  // namespace

CXString DataEncrypter::GetUserKeyFilePath()
{
    return CXString::FromUtf8(UserKeyPath(false));
}

CXString DataEncrypter::GetDeviceKeyFilePath()
{
    return CXString::FromUtf8(DeviceKeyPath(false));
}

ByteBuffer DataEncrypter::EncryptString(const CXString& text)
{
    const char* const method = "DataEncrypter::EncryptString";
    SecretKey key;
    PrepareKey(false, key, method);
    ClearBytes clear;
    // Units are taken singly, low byte first, so 'A' becomes 41 00 and even an unpaired surrogate
    // survives the round trip.
    for (const char16_t unit : text.Str()) {
        clear.Bytes().push_back(static_cast<unsigned char>(unit & 0xFF));
        clear.Bytes().push_back(static_cast<unsigned char>(unit >> 8));
    }
    const std::vector<unsigned char> sealed = Seal(clear.Bytes().data(), clear.Bytes().size(), key);
    return ByteBuffer(sealed.data(), sealed.size());
}

CXString DataEncrypter::DecryptString(const ByteBuffer& encrypted)
{
    const char* const method = "DataEncrypter::DecryptString";
    SecretKey key;
    PrepareKey(false, key, method);
    ClearBytes clear;
    // An odd size can come from a genuine value: EncryptBytes seals under the same key and takes
    // any length. The loop below reads bytes in pairs and would run past the end.
    if (!Open(encrypted.GetData(), encrypted.GetSize(), key, clear) || clear.Bytes().size() % 2 != 0) {
        EncrypterFailure(__LINE__, method);
    }
    std::u16string text;
    text.reserve(clear.Bytes().size() / 2);
    for (std::size_t i = 0; i < clear.Bytes().size(); i += 2) {
        text.push_back(static_cast<char16_t>(clear.Bytes()[i] | (clear.Bytes()[i + 1] << 8)));
    }
    return CXString(std::move(text));
}

ByteBuffer DataEncrypter::EncryptBytes(const ByteBuffer& clear)
{
    const char* const method = "DataEncrypter::EncryptBytes";
    SecretKey key;
    PrepareKey(false, key, method);
    const std::vector<unsigned char> sealed = Seal(clear.GetData(), clear.GetSize(), key);
    return ByteBuffer(sealed.data(), sealed.size());
}

void DataEncrypter::DecryptBytes(const ByteBuffer& encrypted, SecretBytes& clear)
{
    const char* const method = "DataEncrypter::DecryptBytes";
    SecretKey key;
    PrepareKey(false, key, method);
    // Done only after the key is loaded, so a key failure leaves the caller's old bytes in place.
    TavikUtilities::WipeSecret(clear.Bytes());
    clear.Bytes().clear();
    if (!Open(encrypted.GetData(), encrypted.GetSize(), key, clear)) {
        // Open has already resized the buffer when the tag check fails, so it is emptied again
        // lest its bytes pass for a result.
        TavikUtilities::WipeSecret(clear.Bytes());
        clear.Bytes().clear();
        EncrypterFailure(__LINE__, method);
    }
}

CXString DataEncrypter::EncryptStringWithTavikSimple1(const CXString& text)
{
    const char* const method = "DataEncrypter::EncryptStringWithTavikSimple1";
    SecretKey key;
    PrepareKey(true, key, method);
    ClearBytes clear;
    const std::string utf8 = text.ToUtf8();
    clear.Bytes().assign(utf8.begin(), utf8.end());
    std::vector<unsigned char> sealed = Seal(clear.Bytes().data(), clear.Bytes().size(), key);
    const int size = static_cast<int>(sealed.size());
    const std::uint32_t flags = TavikUtilities::kBase64FlagNoCrLf;
    // The length goes in as the capacity and comes out as the count written, to which the string
    // is then cut. A five-byte text is sealed as 45 bytes, which make 60 characters.
    std::u16string encoded(static_cast<std::size_t>(TavikUtilities::Base64EncodeGetRequiredLength(size, flags)), u'\0');
    int length = static_cast<int>(encoded.size());
    if (!TavikUtilities::Base64Encode(sealed.data(), size, encoded.data(), &length, flags)) {
        EncrypterFailure(__LINE__, method);
    }
    encoded.resize(static_cast<std::size_t>(length));
    return CXString(std::move(encoded));
}

CXString DataEncrypter::DecryptStringWithTavikSimple1(const CXString& encrypted)
{
    const char* const method = "DataEncrypter::DecryptStringWithTavikSimple1";
    SecretKey key;
    PrepareKey(true, key, method);
    const int size = encrypted.GetLength();
    std::vector<std::uint8_t> sealed(static_cast<std::size_t>(TavikUtilities::Base64DecodeGetRequiredLength(size)));
    int length = static_cast<int>(sealed.size());
    ClearBytes clear;
    // Open must come second: it needs the length that Base64Decode sets, which may be less than
    // the buffer's size.
    if (!TavikUtilities::Base64Decode(encrypted.GetString(), size, sealed.data(), &length) ||
        !Open(sealed.data(), static_cast<std::size_t>(length), key, clear)) {
        EncrypterFailure(__LINE__, method);
    }
    return CXString::FromUtf8(
        std::string_view(reinterpret_cast<const char*>(clear.Bytes().data()), clear.Bytes().size()));
}
