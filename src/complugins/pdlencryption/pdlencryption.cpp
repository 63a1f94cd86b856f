#include "complugins/pdlencryption/pdlencryption.h"

#include "toolbelt/secretbytes.h"
#include "toolbelt/trace.h"
#include "win/combaseapi.h"

PDLEncryption::~PDLEncryption()
{
    TavikUtilities::WipeSecret(m_passPhrase);
}

DovoVivEncryption& PDLEncryption::GetEncryptor()
{
    if (!m_pEncryptor) {
        m_pEncryptor = MakeTvkShared<DovoVivEncryption>(true, true, m_iEncryptorMode);
    }
    m_pEncryptor->SetSaltOption(m_bSaltFlag);
    return *m_pEncryptor;
}

ByteBuffer& PDLEncryption::EncryptWithBuiltInPassPhrase(ByteBuffer& out, const CXString& text)
{
    m_bEncryptionEnabled = true;
    out.Clear();
    CXString machine;
    if (!DovoVivEncryption::GetMachinePassPhrase(machine)) {
        if (TavikTrace::IsEnabled()) {
            TavikTrace::Write(CXString("PDLEncryption: the machine's pass phrase cannot be had; the job's pass "
                                       "phrase is not encrypted"));
        }
        return out;
    }
    out = GetEncryptor().EncryptString(machine, text);
    TavikUtilities::WipeSecret(machine);
    return out;
}

void PDLEncryption::GetSalt(ByteBuffer& out, bool saltFlag)
{
    DovoVivEncryption& encryptor = GetEncryptor();
    encryptor.SetSaltOption(saltFlag);
    encryptor.GetSaltValueUsedForEncryption(out);
}

bool PDLEncryption::CreateGuidPassPhrase(std::vector<std::uint8_t>& out)
{
    TavikUtilities::WipeSecret(out);
    out.resize(2 * kGuidTextCapacity);
    GUID guid{};
    if (CoCreateGuid(&guid) != S_OK) {
        out.clear();
        return false;
    }
    WCHAR text[kGuidTextCapacity] = {};
    const int count = StringFromGUID2(guid, text, static_cast<int>(kGuidTextCapacity));
    TavikUtilities::WipeSecret(&guid, sizeof guid);
    if (count <= 0) {
        out.clear();
        return false;
    }
    out.resize(2 * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        out[2 * static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(text[i] & 0xFF);
        out[2 * static_cast<std::size_t>(i) + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
    TavikUtilities::WipeSecret(text, sizeof text);
    return true;
}

bool PDLEncryption::GetPassPhrase(CXString& phrase) const
{
    if (m_bBuiltInPassPhrase) {
        return DovoVivEncryption::GetMachinePassPhrase(phrase);
    }
    phrase = m_passPhrase;
    return true;
}

void PDLEncryption::SetPassPhrase(const CXString& phrase)
{
    TavikUtilities::WipeSecret(m_passPhrase);
    m_passPhrase = phrase;
    m_bBuiltInPassPhrase = false;
}
