// The document-encryption state of one job, kept by the job's rendering-time
// device object (XOemPdev::GetPasscodeEncryption): whether the job's data is
// encrypted, the job's own pass phrase, and the one encryptor that every
// encryption of the job goes through.
//
// A job's pass phrase is a fresh random GUID in its braced registry form;
// the device learns it from the job ticket, where it travels encrypted under
// the machine's pass phrase (DovoVivEncryption::GetMachinePassPhrase). A
// device reads such tickets only when it is given the same machine key file
// and reads the same layout. When that key cannot be had, nothing is
// encrypted under it (the result is empty and the ticket generation turns
// the job's encryption off; the refusal is traced). Pass phrases are wiped
// when replaced or released and never traced.
#pragma once

#include <cstdint>
#include <vector>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/dovovivencryption.h"
#include "toolbelt/tvksharedptr.h"

class PDLEncryption {
public:
    // Characters StringFromGUID2 may write, and their bytes.
    static constexpr std::size_t kGuidTextCapacity = 260;

    PDLEncryption() = default;
    ~PDLEncryption();
    PDLEncryption(const PDLEncryption&) = delete;
    PDLEncryption& operator=(const PDLEncryption&) = delete;

    // The encryptor, made on the first call (with true, true and the
    // encryptor mode); every call sets its salt option to the salt flag.
    DovoVivEncryption& GetEncryptor();

    // Sets the encryption-enabled flag, then fills out with the text
    // encrypted under the machine's pass phrase (never the job's); empty
    // when that pass phrase cannot be had or the encryption fails.
    ByteBuffer& EncryptWithBuiltInPassPhrase(ByteBuffer& out, const CXString& text);

    // The salt of the encryptions under the given salt option (a fresh one
    // when true); the object's own salt flag is left as it is.
    void GetSalt(ByteBuffer& out, bool saltFlag);

    // A new GUID as UTF-16LE text with its terminator (78 bytes); false, and
    // out empty, when no GUID or no text of it could be made.
    static bool CreateGuidPassPhrase(std::vector<std::uint8_t>& out);

    bool IsEncryptionEnabled() const { return m_bEncryptionEnabled; }
    void SetEncryptionEnabled(bool enabled) { m_bEncryptionEnabled = enabled; }
    bool GetSaltFlag() const { return m_bSaltFlag; }
    void SetSaltFlag(bool salt) { m_bSaltFlag = salt; }
    std::int32_t GetStopFlag() const { return m_iStop; }
    void SetStopFlag(std::int32_t stop) { m_iStop = stop; }

    // The key of the job's data: the job's pass phrase once one was set,
    // else the machine's pass phrase (false, phrase empty, when that cannot
    // be had).
    bool GetPassPhrase(CXString& phrase) const;
    bool HasJobPassPhrase() const { return !m_bBuiltInPassPhrase; }
    // The job's pass phrase takes the place of the one before, which is wiped.
    void SetPassPhrase(const CXString& phrase);

private:
    // The stream encryption's own fields (search state, pending data,
    // printer name, work buffer) come with the stream encryption.
    bool m_bEncryptionEnabled = false;
    TvkSharedPtr<DovoVivEncryption> m_pEncryptor;
    // Empty while the machine's pass phrase is the key.
    CXString m_passPhrase;
    bool m_bBuiltInPassPhrase = true;
    std::int32_t m_iStop = 0;
    std::int32_t m_iEncryptorMode = DovoVivEncryption::kModeAes256CbcPbkdf2;
    bool m_bSaltFlag = true;
};
