/*
 * Encrypts text in one call or job data as a stream, both through the same steps: take a salt,
 * derive key and IV from the pass phrase, write the header, then the cipher text. The salt lives
 * in the object and links the encryptions with what GetSaltValueUsedForEncryption reports. The
 * open stream is also a member, so the chunks of one stream must come in order and through one
 * object, which has no locking of its own. The machine pass phrase is separate: static functions
 * read or make its key file.
 */
#include "toolbelt/dovovivencryption.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "toolbelt/keyfile.h"
#include "toolbelt/randomsource.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/secretbytes.h"
#include "win/cryptoentries.h"
#include "win/statedatabase.h"

namespace {

constexpr std::size_t kDovoVivKeySize = 32;
constexpr std::size_t kDovoVivIvSize = 16;
constexpr char kDovoVivMagic[] = "Salted__";
// 32 random bytes as lower-case hex and a line feed.
constexpr std::size_t kMachineKeyBytes = 32;
constexpr std::size_t kMachineKeyDigits = 2 * kMachineKeyBytes;

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const
    {
        // Null is also what a failed load of OpenSSL leaves behind, so it must not reach the
        // library's entry.
        if (context != nullptr) {
            libcrypto::EVP_CIPHER_CTX_free(context);
        }
    }
};

// A cipher context, null when OpenSSL (mapped on this first use) or its
// memory cannot be had.
EVP_CIPHER_CTX* NewDovoVivCipherContext()
{
    std::string why;
    return libcrypto::Load(why) ? libcrypto::EVP_CIPHER_CTX_new() : nullptr;
}

// Derives key and IV from the pass phrase and salt (PBKDF2-HMAC-SHA256,
// the rounds given) and starts AES-256-CBC encryption on the context.
bool StartDovoVivCipher(EVP_CIPHER_CTX* context, const CXString& passPhrase, const std::uint8_t* salt,
                        std::int32_t iterations)
{
    if (context == nullptr) {
        return false;
    }
    std::string secret = passPhrase.ToUtf8();
    // One derivation yields 48 bytes: the first 32 are the key, the last 16 the IV.
    SecretBytes keyAndIv(kDovoVivKeySize + kDovoVivIvSize);
    const bool derived = libcrypto::PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()), salt,
                                           static_cast<int>(DovoVivEncryption::kSaltSize), iterations, libcrypto::EVP_sha256(),
                                           static_cast<int>(keyAndIv.Size()), keyAndIv.Data()) == 1;
    // Wiped before the result is looked at, so a failed derivation leaves no copy either.
    TavikUtilities::WipeSecret(secret);
    return derived &&
           libcrypto::EVP_EncryptInit_ex(context, libcrypto::EVP_aes_256_cbc(), nullptr, keyAndIv.Data(),
                              keyAndIv.Data() + kDovoVivKeySize) == 1;
}

std::int32_t ReadKeyGenerationIterations()
{
    const RegistryKey key(3, CXString(DovoVivEncryption::kSettingsKey), KEY_READ);
    const std::int32_t iterations =
        key.GetLongValue(CXString(DovoVivEncryption::kIterationsValue), DovoVivEncryption::kDefaultIterations);
    // A smaller setting, zero and negative ones included, is raised to the minimum: 500 gives
    // 10000.
    return iterations < DovoVivEncryption::kMinimumIterations ? DovoVivEncryption::kMinimumIterations : iterations;
}

bool IsLowerHexDigit(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// 64 lower-case hex digits, then one line feed or nothing.
bool IsMachineKeyLine(const unsigned char* bytes, std::size_t size)
{
    // The size is tested first, so the byte after the digits is read only when there are 65 bytes.
    if (size != kMachineKeyDigits && !(size == kMachineKeyDigits + 1 && bytes[kMachineKeyDigits] == '\n')) {
        return false;
    }
    for (std::size_t i = 0; i < kMachineKeyDigits; ++i) {
        if (!IsLowerHexDigit(bytes[i])) {
            return false;
        }
    }
    return true;
}

bool MakeMachineKeyLine(unsigned char* line, std::size_t size)
{
    static const char digits[] = "0123456789abcdef";
    if (size != kMachineKeyDigits + 1) {
        return false;
    }
    SecretBytes drawn(kMachineKeyBytes);
    if (std::string why; !libcrypto::Load(why) || libcrypto::RAND_bytes(drawn.Data(), static_cast<int>(drawn.Size())) != 1) {
        return false;
    }
    for (std::size_t i = 0; i < kMachineKeyBytes; ++i) {
        // The high half of the byte comes first: 0xA7 becomes "a7".
        line[2 * i] = static_cast<unsigned char>(digits[drawn.Data()[i] >> 4]);
        line[2 * i + 1] = static_cast<unsigned char>(digits[drawn.Data()[i] & 15]);
    }
    line[kMachineKeyDigits] = '\n';
    return true;
}

std::string MachinePassPhrasePath(bool make)
{
    try {
        const std::string folder = StateDatabase::StateFolder();
        // Only a caller about to use the key file makes the folder; asking for the path creates
        // nothing here. An existing folder just makes mkdir fail, which changes nothing.
        if (make) {
            ::mkdir(folder.c_str(), 0700);
        }
        return folder + "/" + DovoVivEncryption::kMachinePassPhraseFileName;
    } catch (const StateDatabaseError&) {
        return std::string();
    }
}

}  // namespace

// Owns the cipher context, so resetting m_pStream frees it on every way out, a failed start
// included.
struct DovoVivEncryption::Stream {
    EVP_CIPHER_CTX* context = nullptr;
    Stream() = default;
    ~Stream() { CipherContextFree()(context); }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
};

DovoVivEncryption::DovoVivEncryption(bool /*flag1*/, bool /*flag2*/, std::int32_t mode)
    : m_iMode(mode), m_iIterations(ReadKeyGenerationIterations())
{
}

DovoVivEncryption::~DovoVivEncryption()
{
    TavikUtilities::WipeSecret(m_salt, sizeof m_salt);
}

const std::uint8_t* DovoVivEncryption::SaltForUse()
{
    // An encryption calls this once and uses the result for both key and header. With the option
    // on, a second call would overwrite m_salt, and the header would no longer match the key.
    if (m_bSaltOption || !m_bHasSalt) {
        RandomSource::Fill(m_salt, sizeof m_salt);
        m_bHasSalt = true;
    }
    return m_salt;
}

void DovoVivEncryption::GetSaltValueUsedForEncryption(ByteBuffer& salt)
{
    // With the option on, the next encryption draws another salt than the one returned here. With
    // it off, the salt returned is the one that encryption uses.
    salt = ByteBuffer(SaltForUse(), kSaltSize);
}

ByteBuffer DovoVivEncryption::EncryptString(const CXString& passPhrase, const CXString& text)
{
    // Refused before a salt is drawn, so the kept salt stays as it was.
    if (m_iMode != kModeAes256CbcPbkdf2 || passPhrase.IsEmpty()) {
        return ByteBuffer();
    }
    const std::uint8_t* salt = SaltForUse();
    const std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(NewDovoVivCipherContext());
    if (!StartDovoVivCipher(context.get(), passPhrase, salt, m_iIterations)) {
        return ByteBuffer();
    }
    SecretBytes clear;
    // Reserved in full, because a growing buffer would leave unwiped copies of the clear text in
    // freed memory.
    clear.Bytes().reserve(text.Str().size() * 2);
    for (const char16_t unit : text.Str()) {
        // Low byte first: U+20AC is stored as AC 20.
        clear.Bytes().push_back(static_cast<unsigned char>(unit & 0xFF));
        clear.Bytes().push_back(static_cast<unsigned char>(unit >> 8));
    }
    // The -1 drops the literal's terminator, giving 8 + 8 = 16 bytes.
    const std::size_t headerSize = sizeof kDovoVivMagic - 1 + kSaltSize;
    // Padding adds 1 to 16 bytes, so one spare block is enough. Two characters are 4 clear bytes,
    // padded to 16, and 32 bytes come out with the header.
    ByteBuffer out(headerSize + clear.Size() + kDovoVivIvSize);
    std::copy(kDovoVivMagic, kDovoVivMagic + sizeof kDovoVivMagic - 1, out.GetData());
    std::copy(salt, salt + kSaltSize, out.GetData() + sizeof kDovoVivMagic - 1);
    int written = 0;
    int finished = 0;
    // Empty text skips the update, and the final call still writes one whole block of padding.
    if ((!clear.Bytes().empty() &&
         libcrypto::EVP_EncryptUpdate(context.get(), out.GetData() + headerSize, &written, clear.Data(),
                           static_cast<int>(clear.Size())) != 1) ||
        libcrypto::EVP_EncryptFinal_ex(context.get(), out.GetData() + headerSize + written, &finished) != 1) {
        return ByteBuffer();
    }
    out.SetSize(headerSize + static_cast<std::size_t>(written) + static_cast<std::size_t>(finished));
    return out;
}

void DovoVivEncryption::AbandonStream()
{
    m_pStream.reset();
}

bool DovoVivEncryption::EncryptByteBuffer(const std::uint8_t* chunk, std::size_t size, const CXString& passPhrase,
                                          bool lastChunk, ByteBuffer& out)
{
    out.Clear();
    const std::size_t headerSize = sizeof kDovoVivMagic - 1 + kSaltSize;
    std::size_t offset = 0;
    // Mode, pass phrase and salt count only when a stream starts. Later chunks go on with the
    // running cipher, whatever pass phrase they bring.
    if (!m_pStream) {
        if (m_iMode != kModeAes256CbcPbkdf2 || passPhrase.IsEmpty()) {
            return false;
        }
        const std::uint8_t* salt = SaltForUse();
        auto stream = std::make_unique<Stream>();
        stream->context = NewDovoVivCipherContext();
        if (!StartDovoVivCipher(stream->context, passPhrase, salt, m_iIterations)) {
            return false;
        }
        // Kept only once the cipher has started, so a failed start leaves no stream open.
        m_pStream = std::move(stream);
        out.SetSize(headerSize);
        std::copy(kDovoVivMagic, kDovoVivMagic + sizeof kDovoVivMagic - 1, out.GetData());
        std::copy(salt, salt + kSaltSize, out.GetData() + sizeof kDovoVivMagic - 1);
        offset = headerSize;
    }
    // Update writes at most the input plus one block; Final one block.
    if (chunk == nullptr && size != 0) {
        // A null chunk of size 0 gets past this test; with lastChunk set it ends the stream with
        // padding alone.
        m_pStream.reset();
        out.Clear();
        return false;
    }
    // Resized to the upper bound first and cut to the bytes written at the end; the header already
    // in place has to survive this.
    out.SetSize(offset + size + 2 * kDovoVivIvSize);
    int written = 0;
    int finished = 0;
    bool ok = true;
    if (size != 0) {
        // OpenSSL takes the length as an int, so the bound is tested before the cast.
        ok = size <= static_cast<std::size_t>(INT32_MAX - 2 * kDovoVivIvSize) &&
             libcrypto::EVP_EncryptUpdate(m_pStream->context, out.GetData() + offset, &written, chunk,
                               static_cast<int>(size)) == 1;
    }
    if (ok && lastChunk) {
        ok = libcrypto::EVP_EncryptFinal_ex(m_pStream->context, out.GetData() + offset + written, &finished) == 1;
    }
    if (!ok) {
        m_pStream.reset();
        out.Clear();
        return false;
    }
    // A first chunk of 20 bytes gives 16 of header and 16 of cipher text, with 4 held back. A last
    // chunk of 10 makes that 14, which padding fills to one block of 16.
    out.SetSize(offset + static_cast<std::size_t>(written) + static_cast<std::size_t>(finished));
    if (lastChunk) {
        m_pStream.reset();
    }
    return true;
}

bool DovoVivEncryption::GetMachinePassPhrase(CXString& passPhrase)
{
    // Cleared before the file is touched, so a refusal cannot leave an earlier pass phrase with
    // the caller.
    TavikUtilities::WipeSecret(passPhrase);
    SecretBytes line;
    if (!KeyFile::LoadOrMake(MachinePassPhrasePath(true), "DovoVivEncryption", kMachineKeyDigits + 1,
                             IsMachineKeyLine, kMachineKeyDigits + 1, MakeMachineKeyLine, line)) {
        return false;
    }
    std::u16string& units = passPhrase.Str();
    units.reserve(kMachineKeyDigits);
    // Copies the 64 digits only; a line feed in the file is not part of the pass phrase.
    for (std::size_t i = 0; i < kMachineKeyDigits; ++i) {
        units.push_back(static_cast<char16_t>(line.Data()[i]));
    }
    return true;
}

CXString DovoVivEncryption::GetMachinePassPhraseFilePath()
{
    return CXString::FromUtf8(MachinePassPhrasePath(false));
}
