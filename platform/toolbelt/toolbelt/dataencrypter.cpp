#include "toolbelt/dataencrypter.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <vector>

#include "toolbelt/base64.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/randomsource.h"
#include "toolbelt/throwexception.h"
#include "toolbelt/trace.h"
#include "win/atomicfile.h"
#include "win/statedatabase.h"

namespace {

const char* const kDataEncrypterSource = "toolbelt/dataencrypter";

constexpr std::size_t kKeySize = crypto_secretbox_KEYBYTES;
constexpr std::size_t kNonceSize = crypto_secretbox_NONCEBYTES;
constexpr std::size_t kTagSize = crypto_secretbox_MACBYTES;
static_assert(kKeySize == 32 && kNonceSize == 24 && kTagSize == 16, "the documented layout");

// A key, wiped when it goes.
struct SecretKey {
    std::array<unsigned char, kKeySize> bytes{};
    ~SecretKey() { sodium_memzero(bytes.data(), bytes.size()); }
};

// Clear bytes, wiped when they go.
struct ClearBytes {
    std::vector<unsigned char> bytes;
    ~ClearBytes()
    {
        if (!bytes.empty()) {
            sodium_memzero(bytes.data(), bytes.size());
        }
    }
};

[[noreturn]] void EncrypterFailure(int line, const char* method)
{
    ThrowTavikException<ExceptionDataEncrypterFailure>(kDataEncrypterSource, line, method);
}

void EncrypterTraceRefusal(const std::string& path, const char* why)
{
    if (TavikTrace::IsEnabled()) {
        TavikTrace::Write(TavikUtilities::formatString("DataEncrypter: the key file %s is refused: %s",
                                                       CXString::FromUtf8(path), why));
    }
}

// Reads a key file that is there; false (traced) when it is refused or
// cannot be read, and errno ENOENT when there is none.
bool ReadKeyFile(const std::string& path, SecretKey& key)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        const int error = errno;
        if (error == ELOOP) {
            EncrypterTraceRefusal(path, "a symbolic link");
        } else if (error != ENOENT) {
            EncrypterTraceRefusal(path, "it cannot be opened");
        }
        errno = error;
        return false;
    }
    struct stat status {};
    bool ok = ::fstat(descriptor, &status) == 0;
    const char* why = "it cannot be examined";
    if (ok && !S_ISREG(status.st_mode)) {
        ok = false;
        why = "not a regular file";
    } else if (ok && status.st_uid != ::geteuid()) {
        ok = false;
        why = "another user's file";
    } else if (ok && (status.st_mode & 07777) != 0600) {
        ok = false;
        why = "its mode is not 0600";
    } else if (ok && status.st_size != static_cast<off_t>(kKeySize)) {
        ok = false;
        why = "not a key of 32 bytes";
    }
    std::size_t got = 0;
    while (ok && got < kKeySize) {
        const ssize_t now = ::read(descriptor, key.bytes.data() + got, kKeySize - got);
        if (now < 0 && errno == EINTR) {
            continue;
        }
        if (now <= 0) {
            ok = false;
            why = "it cannot be read";
            break;
        }
        got += static_cast<std::size_t>(now);
    }
    ::close(descriptor);
    if (!ok) {
        EncrypterTraceRefusal(path, why);
        errno = EACCES;
    }
    return ok;
}

// The key of the file, made on first use. Two processes that make it at
// once agree: only one new file takes the name, the other reads it.
void LoadKey(const std::string& path, SecretKey& key, const char* method)
{
    if (path.empty()) {
        EncrypterFailure(__LINE__, method);
    }
    if (ReadKeyFile(path, key)) {
        return;
    }
    if (errno != ENOENT) {
        EncrypterFailure(__LINE__, method);
    }
    SecretKey made;
    RandomSource::Fill(made.bytes.data(), made.bytes.size());
    if (PlaceFileAtomically(path, made.bytes.data(), made.bytes.size(), 0600, false, false) != 0 && errno != EEXIST) {
        EncrypterTraceRefusal(path, "it cannot be made");
        EncrypterFailure(__LINE__, method);
    }
    // Whichever file took the name is read back under the same checks.
    if (!ReadKeyFile(path, key)) {
        EncrypterFailure(__LINE__, method);
    }
}

// <state folder>/Users/<uid>, made for its owner only when missing.
std::string UserKeyFolder(bool make)
{
    std::string folder = StateDatabase::StateFolder();
    if (make) {
        ::mkdir(folder.c_str(), 0700);
    }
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
    std::vector<unsigned char> sealed(kNonceSize + kTagSize + size);
    RandomSource::Fill(sealed.data(), kNonceSize);
    crypto_secretbox_easy(sealed.data() + kNonceSize, clear, size, sealed.data(), key.bytes.data());
    return sealed;
}

// False when the value is too short or does not open under the key.
bool Open(const unsigned char* sealed, std::size_t size, const SecretKey& key, ClearBytes& clear)
{
    if (size < kNonceSize + kTagSize) {
        return false;
    }
    clear.bytes.resize(size - kNonceSize - kTagSize);
    return crypto_secretbox_open_easy(clear.bytes.data(), sealed + kNonceSize, size - kNonceSize, sealed,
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
    for (const char16_t unit : text.Str()) {
        clear.bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
        clear.bytes.push_back(static_cast<unsigned char>(unit >> 8));
    }
    const std::vector<unsigned char> sealed = Seal(clear.bytes.data(), clear.bytes.size(), key);
    return ByteBuffer(sealed.data(), sealed.size());
}

CXString DataEncrypter::DecryptString(const ByteBuffer& encrypted)
{
    const char* const method = "DataEncrypter::DecryptString";
    SecretKey key;
    PrepareKey(false, key, method);
    ClearBytes clear;
    if (!Open(encrypted.GetData(), encrypted.GetSize(), key, clear) || clear.bytes.size() % 2 != 0) {
        EncrypterFailure(__LINE__, method);
    }
    std::u16string text;
    text.reserve(clear.bytes.size() / 2);
    for (std::size_t i = 0; i < clear.bytes.size(); i += 2) {
        text.push_back(static_cast<char16_t>(clear.bytes[i] | (clear.bytes[i + 1] << 8)));
    }
    return CXString(std::move(text));
}

CXString DataEncrypter::EncryptStringWithTavikSimple1(const CXString& text)
{
    const char* const method = "DataEncrypter::EncryptStringWithTavikSimple1";
    SecretKey key;
    PrepareKey(true, key, method);
    ClearBytes clear;
    const std::string utf8 = text.ToUtf8();
    clear.bytes.assign(utf8.begin(), utf8.end());
    std::vector<unsigned char> sealed = Seal(clear.bytes.data(), clear.bytes.size(), key);
    const int size = static_cast<int>(sealed.size());
    const std::uint32_t flags = TavikUtilities::kBase64FlagNoCrLf;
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
    if (!TavikUtilities::Base64Decode(encrypted.GetString(), size, sealed.data(), &length) ||
        !Open(sealed.data(), static_cast<std::size_t>(length), key, clear)) {
        EncrypterFailure(__LINE__, method);
    }
    return CXString::FromUtf8(
        std::string_view(reinterpret_cast<const char*>(clear.bytes.data()), clear.bytes.size()));
}
