/*
 * Keeps a job's parameters in two places and replays a stored list into a rendering device. The
 * setters write the value to the per-job data in the clear and then replace the item in the
 * parameter list, where a secret is first encrypted and turned into Base64 text. CopyJobDataToPdev
 * goes the other way: it walks the list's index, opens the sealed items and hands each readable
 * value to the device. IsSealedParameter decides for both directions, so writer and reader agree
 * on which items are encrypted.
 */
#include "complugins/features/clientjobdataverticalfeature.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "complugins/devmode/xoempdev.h"
#include "toolbelt/base64.h"
#include "toolbelt/dataencrypter.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/secretbytes.h"
#include "toolbelt/trace.h"

namespace {

// The items of a job's secrets: the accounting dialog's user-id and
// billing-id passcodes, and the secure-print passcode in effect.
constexpr std::uint32_t kCjdUserIdPasscode = 26;
constexpr std::uint32_t kCjdBillingIdPasscode = 27;
constexpr std::uint32_t kCjdSecurePrintPasscode = 30;

// The bytes as Base64 text; nothing when they cannot be encoded.
std::optional<std::u16string> CjdBase64(const ByteBuffer& bytes, std::uint32_t flags)
{
    const int size = static_cast<int>(bytes.GetSize());
    // The required length sizes the buffer before encoding. Base64Encode then takes length as the
    // room available and gives back the count written, to which the text is cut.
    std::u16string text(static_cast<std::size_t>(TavikUtilities::Base64EncodeGetRequiredLength(size, flags)), u'\0');
    int length = static_cast<int>(text.size());
    if (!TavikUtilities::Base64Encode(bytes.GetData(), size, text.data(), &length, flags)) {
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// The secret sealed under the user's key, as the list keeps it; nothing
// when it cannot be sealed.
std::optional<CXString> CjdSealed(const CXString& secret)
{
    try {
        std::optional<std::u16string> text =
            CjdBase64(DataEncrypter::EncryptString(secret), TavikUtilities::kBase64FlagNoCrLf);
        if (text) {
            return CXString(std::move(*text));
        }
    } catch (const ExceptionDataEncrypterFailure&) {
    }
    return std::nullopt;
}

// The sealed item opened; false when the list does not hold it or it does
// not open. An empty item holds no secret and opens as empty.
bool CjdOpened(const ClientJobDataReaderWriter& data, std::uint32_t id, CXString& secret)
{
    CXString text;
    if (!data.GetStringFromParameterList(id, text)) {
        return false;
    }
    // SetParameter stores an empty secret unsealed, so there is nothing to decrypt here and
    // DecryptString is not called.
    if (text.IsEmpty()) {
        secret.Empty();
        return true;
    }
    ByteBuffer sealed;
    // The same item is read a second time, now as bytes, which is the form DecryptString takes.
    if (!data.GetByteBufferFromParameterList(id, sealed)) {
        return false;
    }
    try {
        secret = DataEncrypter::DecryptString(sealed);
        return true;
    } catch (const ExceptionDataEncrypterFailure&) {
        return false;
    }
}

}  // namespace

ClientJobDataVerticalFeature::ClientJobDataVerticalFeature(HANDLE printer, DWORD jobId)
    : ClientJobDataReaderWriter(printer, jobId), m_jobData(nullptr, printer)
{
}

ClientJobDataVerticalFeature::ClientJobDataVerticalFeature(HANDLE printer, DWORD jobId, HDC dc)
    : ClientJobDataReaderWriter(printer, jobId), m_jobData(dc, printer)
{
}

ClientJobDataVerticalFeature::~ClientJobDataVerticalFeature() = default;

bool ClientJobDataVerticalFeature::IsSealedParameter(std::uint32_t id)
{
    // An id added here is sealed on writing and expected sealed on reading at once, so a plain
    // item of that id in a list stored before would be treated as sealed too.
    return id == kCjdUserIdPasscode || id == kCjdBillingIdPasscode || id == kCjdSecurePrintPasscode;
}

void ClientJobDataVerticalFeature::SetParameter(std::uint32_t id, const CXString& text)
{
    m_jobData.SetStringValue(id, text);
    // The old item goes before the sealing is tried, so a failure leaves no outdated secret in the
    // list and a success leaves no duplicate id.
    RemoveParameter(id);
    std::optional<CXString> sealed;
    // For example, id 30 with a passcode is sealed, id 30 with empty text is added as empty, and
    // id 31 is added as it is.
    if (IsSealedParameter(id) && !text.IsEmpty()) {
        sealed = CjdSealed(text);
        if (!sealed) {
            TavikTrace::Write(TavikUtilities::formatString(
                "ClientJobDataVerticalFeature: parameter %u is left out of the client job data: it could not be "
                "sealed",
                id));
            return;
        }
    }
    if (!AddStringParameter(id, sealed ? *sealed : text)) {
        TavikTrace::Write(TavikUtilities::formatString(
            "ClientJobDataVerticalFeature: parameter %u does not fit the client job data", id));
    }
}

void ClientJobDataVerticalFeature::SetBase64Parameter(std::uint32_t id, ByteBuffer& bytes)
{
    if (std::optional<std::u16string> text = CjdBase64(bytes, TavikUtilities::kBase64FlagNone)) {
        SetParameter(id, CXString(std::move(*text)));
    }
    // The bytes are wiped whether or not they could be encoded, and before the size becomes 0,
    // while the buffer still spans them.
    TavikUtilities::WipeSecret(bytes);
    bytes.SetSize(0);
}

void ClientJobDataVerticalFeature::SetLongParameter(std::uint32_t id, std::int32_t value)
{
    m_jobData.SetLongValue(id, value);
    RemoveParameter(id);
    if (!AddLongParameter(id, value)) {
        TavikTrace::Write(TavikUtilities::formatString(
            "ClientJobDataVerticalFeature: parameter %u does not fit the client job data", id));
    }
}

std::int32_t ClientJobDataVerticalFeature::CopyJobDataToPdev(const ClientJobDataReaderWriter& data, XOemPdev& device)
{
    std::int32_t copied = 0;
    const std::u16string_view index = data.GetIndexString().Str();
    std::size_t at = 0;
    while (at < index.size()) {
        const std::u16string_view rest = index.substr(at);
        // With the index "S30=a;L5=b" the first name is "S30"; the separator at 5 moves the
        // position to 6, where the name is "L5", and the missing next separator ends the walk.
        const std::u16string_view name = rest.substr(0, rest.find(u'='));
        if (!name.empty() && (name[0] == u'L' || name[0] == u'S')) {
            const std::uint32_t id = ClientJobDataReaderWriter::ParseParameterId(name.substr(1));
            if (id != 0 && name[0] == u'S') {
                CXString text;
                // A failed read or a failed opening skips this item alone; the walk goes on and
                // the count stays as it was.
                if (IsSealedParameter(id) ? CjdOpened(data, id, text) : data.GetStringFromParameterList(id, text)) {
                    device.SetString(id, text);
                    ++copied;
                }
                // The text may hold an opened passcode, so it is wiped on both outcomes, after the
                // device has been given it.
                TavikUtilities::WipeSecret(text);
            } else if (id != 0) {
                std::int32_t value = 0;
                if (data.GetLongFromParameterList(id, value)) {
                    device.SetLong(id, value);
                    ++copied;
                }
            }
        }
        const std::size_t separator = rest.find(u';');
        if (separator == std::u16string_view::npos) {
            break;
        }
        at += separator + 1;
    }
    return copied;
}
