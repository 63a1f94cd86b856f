// Encryption of job data and of job pass phrases for the device, in the
// layout of OpenSSL's "enc" command with PBKDF2:
//
//     "Salted__" (8 bytes) || salt (8 bytes) || AES-256-CBC cipher text
//
// The key (32 bytes) and IV (16 bytes) are the first 48 bytes of
// PBKDF2-HMAC-SHA256 over the pass phrase's UTF-8 bytes and the salt, with
// N rounds; the clear text of EncryptString is the text's UTF-16LE code
// units (no terminator), padded as PKCS#7 pads. So
//     openssl enc -d -aes-256-cbc -pbkdf2 -md sha256 -iter N -pass pass:...
// opens it. N is the machine setting "KeyGenerationIterations" (REG_DWORD)
// of the key "PdlEncryption" (the machine's software settings, root 3):
// 100000 when absent, never fewer than 10000.
//
// The salt option: while it is on, every encryption and every salt request
// draws a fresh salt (from RandomSource) and keeps it; while it is off, the
// kept salt is used again (drawn once when none is kept yet), so that what
// a job's ticket announces stays the salt of the job's data.
//
// The machine's pass phrase, under which job pass phrases travel to the
// device, is no text of the program: it is the key file
// kMachinePassPhraseFileName of the state folder (see KeyFile), one line of
// 64 lower-case hex digits (32 random bytes from OpenSSL's generator) and a
// line feed, made on first use. The device must be given the same file:
//     -pass file:<state folder>/pdlencryption.key
// A file that is refused (a link, another user's, of another mode than
// 0600, not of that form) gives no pass phrase; the refusal is traced.
//
// Pass phrases, keys and clear bytes are wiped after use and never traced.
#pragma once

#include <cstdint>
#include <memory>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"

class DovoVivEncryption {
public:
    static constexpr const char* kSettingsKey = "PdlEncryption";
    static constexpr const char* kIterationsValue = "KeyGenerationIterations";
    static constexpr std::int32_t kDefaultIterations = 100000;
    static constexpr std::int32_t kMinimumIterations = 10000;
    static constexpr std::size_t kSaltSize = 8;
    static constexpr const char* kMachinePassPhraseFileName = "pdlencryption.key";
    // The only mode: AES-256-CBC under PBKDF2-HMAC-SHA256.
    static constexpr std::int32_t kModeAes256CbcPbkdf2 = 1;

    // The two flags are the callers' and change nothing here; a mode other
    // than kModeAes256CbcPbkdf2 encrypts nothing. Reads N from the machine
    // settings (the store's exceptions pass). The salt option starts on.
    DovoVivEncryption(bool flag1, bool flag2, std::int32_t mode);
    ~DovoVivEncryption();
    DovoVivEncryption(const DovoVivEncryption&) = delete;
    DovoVivEncryption& operator=(const DovoVivEncryption&) = delete;

    bool GetSaltOption() const { return m_bSaltOption; }
    void SetSaltOption(bool fresh) { m_bSaltOption = fresh; }
    std::int32_t GetKeyGenerationIterations() const { return m_iIterations; }
    std::int32_t GetMode() const { return m_iMode; }

    // The encrypted bytes of the text under the pass phrase; empty on any
    // failure (an empty pass phrase among them).
    ByteBuffer EncryptString(const CXString& passPhrase, const CXString& text);
    // One stream of job data, chunk by chunk: the first chunk of a stream
    // derives the key from the pass phrase and the salt (as the option
    // says) and starts out with "Salted__" and the salt; the last chunk
    // ends the stream with its padding and makes the next call start a new
    // stream. out receives this chunk's encrypted bytes (possibly none, the
    // cipher holding back less than a block). The bytes of a stream depend
    // only on the pass phrase, the salt and the concatenated clear bytes,
    // never on how they were cut. False, out empty and the stream dropped,
    // on any failure (an empty pass phrase among them).
    bool EncryptByteBuffer(const ByteBuffer& chunk, const CXString& passPhrase, bool lastChunk, ByteBuffer& out)
    {
        return EncryptByteBuffer(chunk.GetData(), chunk.GetSize(), passPhrase, lastChunk, out);
    }
    bool EncryptByteBuffer(const std::uint8_t* chunk, std::size_t size, const CXString& passPhrase, bool lastChunk,
                           ByteBuffer& out);
    // Whether a stream was started and not yet ended.
    bool IsStreamOpen() const { return m_pStream != nullptr; }
    // Drops a started stream without ending it.
    void AbandonStream();

    // The salt of the encryptions made with the option as it stands: a
    // fresh one while it is on.
    void GetSaltValueUsedForEncryption(ByteBuffer& salt);

    // The machine's pass phrase, its key file made when missing; false
    // (passPhrase empty) when the file is refused or cannot be made.
    static bool GetMachinePassPhrase(CXString& passPhrase);
    // <state folder>/pdlencryption.key; empty when the state folder cannot
    // be resolved.
    static CXString GetMachinePassPhraseFilePath();

private:
    // The salt this encryption uses, per the option.
    const std::uint8_t* SaltForUse();

    std::int32_t m_iMode;
    std::int32_t m_iIterations = kDefaultIterations;
    bool m_bSaltOption = true;
    bool m_bHasSalt = false;
    std::uint8_t m_salt[kSaltSize] = {};
    // The cipher of the stream in progress (an EVP_CIPHER_CTX).
    struct Stream;
    std::unique_ptr<Stream> m_pStream;
};
