/*
 * Decodes the fax payloads of the four private escapes, keeps the accepted ones and writes a cover
 * sheet into the spool stream. HandleLanFaxEscape parses the recipients and the settings only to
 * check them, then stores the raw bytes, which are parsed again when the job attribute lines are
 * built. The cover sheet is stored unparsed and leaves through WriteCoverSheet, which needs
 * m_pSpoolWriter set beforehand. m_bPrologReached decides whether an arriving sheet is written at
 * once, and m_bCoverSheetDone stops a second write. On a reset, TakeOver moves the held blocks
 * into the new object.
 */
#include "complugins/renps/features/lanfaxverticalfeature.h"

#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "win/hresult.h"
#include "complugins/renps/xoempdevps.h"

namespace renps {

namespace {

std::uint32_t LanFaxReadDword(const std::uint8_t* at)
{
    // Low byte first, read singly so that the address needs no alignment: 02 01 00 00 gives 0x102,
    // or 258. Each byte is widened before its shift, so a high top byte never reaches a sign bit.
    return std::uint32_t{at[0]} | (std::uint32_t{at[1]} << 8) | (std::uint32_t{at[2]} << 16) |
           (std::uint32_t{at[3]} << 24);
}

// The UTF-16 text of a field up to its terminator; false when the field
// holds none, so that no text runs into the next field.
bool LanFaxFieldText(const std::uint8_t* field, std::size_t size, CXString& text)
{
    std::u16string units;
    // Both bytes of a unit must lie inside the field. In the 94-byte fax number the last unit
    // starts at 92, which leaves room for 46 units of text and the terminator.
    for (std::size_t at = 0; at + 1 < size; at += 2) {
        const char16_t unit = static_cast<char16_t>(field[at] | (field[at + 1] << 8));
        if (unit == 0) {
            text = CXString(units);
            return true;
        }
        units.push_back(unit);
    }
    // The caller's text is left as it was, so callers must clear it themselves or refuse the
    // block.
    return false;
}

}  // namespace

// Defined here because the header only forward-declares the common feature, and destroying the
// unique_ptr to it needs the complete type.
LanFaxVerticalFeature::~LanFaxVerticalFeature() = default;

LanFaxVerticalFeature::LanFaxVerticalFeature()
    : m_strAddDupRecPromptName("AddDupRecPrompt"),
      m_strRemoveRecPromptName("RemoveRecPrompt"),
      m_strPersistRecipientsName("PersistRecipients"),
      m_strPersistCoversheetNotesName("PersistCoversheetNotes"),
      m_strPersistConfirmationEmailName("PersistConfirmationEmail")
{
}

CXString LanFaxVerticalFeature::CleanLineText(const CXString& text)
{
    std::u16string clean;
    for (const char16_t unit : text.Str()) {
        if (unit != u'\r' && unit != u'\n' && unit != u'\x1b' && unit != u'"') {
            clean.push_back(unit);
        }
    }
    return CXString(clean);
}

bool LanFaxVerticalFeature::ReadRecipients(const ByteBuffer& block, std::vector<Recipient>& recipients)
{
    // Cleared before any check, so a refused block always yields an empty list.
    recipients.clear();
    if (block.GetSize() < 4) {
        return false;
    }
    const std::uint32_t count = LanFaxReadDword(block.GetData());
    // In 64 bits: a count near 2^32 never wraps into a small block size.
    if (std::uint64_t{4} + std::uint64_t{kRecipientRecordSize} * count > block.GetSize()) {
        return false;
    }
    // With a count of 2 the block needs 4 + 2 * 102 = 208 bytes: record 1 starts at 106 and its
    // mailbox at 200. A count of 0 passes with no recipients, and bytes after the last record are
    // ignored.
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* record = block.GetData() + 4 + kRecipientRecordSize * i;
        Recipient recipient;
        if (!LanFaxFieldText(record, kFaxNumberFieldSize, recipient.faxNumber) ||
            !LanFaxFieldText(record + kFaxNumberFieldSize, kMailboxFieldSize, recipient.mailbox)) {
            recipients.clear();
            return false;
        }
        // Cleaning may leave a field empty, but the record is kept, so on success the list holds
        // exactly count entries.
        recipient.faxNumber = CleanLineText(recipient.faxNumber);
        recipient.mailbox = CleanLineText(recipient.mailbox);
        recipients.push_back(std::move(recipient));
    }
    return true;
}

bool LanFaxVerticalFeature::ReadFaxSettings(const ByteBuffer& block, FaxSettings& settings)
{
    // The exact size keeps all the fixed offsets below in range: the texts take 10 bytes at 14, 34
    // at 24 and 30 at 58, which ends at 88.
    if (block.GetSize() != kFaxSettingsSize) {
        return false;
    }
    const std::uint8_t* bytes = block.GetData();
    settings.confirmation = static_cast<std::int32_t>(LanFaxReadDword(bytes));
    settings.resolution = static_cast<std::int32_t>(LanFaxReadDword(bytes + 4));
    settings.sendSpeed = static_cast<std::int32_t>(LanFaxReadDword(bytes + 8));
    settings.delayedSend = bytes[12] != 0;
    // A text field without its terminator counts as empty.
    if (!LanFaxFieldText(bytes + 14, 10, settings.diallingPrefix)) {
        // Set explicitly because the failed read leaves the old text in a settings object that is
        // used again.
        settings.diallingPrefix = CXString();
    }
    if (!LanFaxFieldText(bytes + 24, 34, settings.chargeNumber)) {
        settings.chargeNumber = CXString();
    }
    if (!LanFaxFieldText(bytes + 58, 30, settings.delayedSendTime)) {
        settings.delayedSendTime = CXString();
    }
    settings.diallingPrefix = CleanLineText(settings.diallingPrefix);
    settings.chargeNumber = CleanLineText(settings.chargeNumber);
    settings.delayedSendTime = CleanLineText(settings.delayedSendTime);
    return true;
}

HRESULT LanFaxVerticalFeature::HandleLanFaxEscape(PDEVOBJ pdevobj, XOemPdevPs*, ULONG escape, ULONG inputSize,
                                                  const void* input, ULONG outputSize, void* output)
{
    if (escape != kEscapeRecipients && escape != kEscapeCoverSheet && escape != kEscapeFaxSettings &&
        escape != kEscapeConfirmationEmail) {
        return E_NOTIMPL;
    }
    // The output is absent with size 0 or one byte with size 1.
    const bool outputValid = (output == nullptr && outputSize == 0) || (output != nullptr && outputSize == 1);
    // Sets the status byte only when the output has the accepted shape, so a refusal for a wrong
    // output size writes nothing to it.
    const auto answer = [&](HRESULT result) {
        if (outputValid && output != nullptr) {
            *static_cast<std::uint8_t*>(output) = SUCCEEDED(result) ? 1 : 0;
        }
        return result;
    };
    if (inputSize == 0 || input == nullptr || !outputValid) {
        return answer(E_FAIL);
    }
    const ByteBuffer payload(input, inputSize);
    switch (escape) {
    case kEscapeRecipients: {
        std::vector<Recipient> recipients;
        // The first valid block wins: another is refused until the held one is moved away or
        // released. The parsed list is only a check and is dropped here.
        if (m_pRecipients != nullptr || !ReadRecipients(payload, recipients)) {
            return answer(E_FAIL);
        }
        m_pRecipients = std::make_unique<ByteBuffer>(payload);
        break;
    }
    case kEscapeCoverSheet:
        if (m_pCoverSheet != nullptr) {
            return answer(E_FAIL);
        }
        m_pCoverSheet = std::make_unique<ByteBuffer>(payload);
        // A cover sheet after the prolog started goes out at once.
        if (m_bPrologReached) {
            // The result of the write does not change the answer: S_OK means that the sheet was
            // taken.
            WriteCoverSheet(pdevobj);
        }
        break;
    case kEscapeFaxSettings: {
        FaxSettings settings;
        if (m_pFaxSettings != nullptr || !ReadFaxSettings(payload, settings)) {
            return answer(E_FAIL);
        }
        m_pFaxSettings = std::make_unique<ByteBuffer>(payload);
        break;
    }
    default:
        // Unlike the three blocks, a later e-mail text replaces the earlier one. It is stored
        // uncleaned, and AddFaxOidComments cleans it when it builds the line.
        m_strConfirmationEmail = payload.getAsStringValueFromAnsiBuffer();
        // The text ends at its first zero, if any.
        if (const int end = m_strConfirmationEmail.Find(u'\0'); end >= 0) {
            m_strConfirmationEmail = CXString(m_strConfirmationEmail.Str().substr(0, static_cast<std::size_t>(end)));
        }
        break;
    }
    return answer(S_OK);
}

HRESULT LanFaxVerticalFeature::WriteCoverSheet(PDEVOBJ pdevobj)
{
    if (m_bCoverSheetDone) {
        return E_FAIL;
    }
    if (m_pCoverSheet != nullptr && m_pCoverSheet->GetSize() != 0) {
        HRESULT result = E_FAIL;
        if (m_pSpoolWriter != nullptr) {
            DWORD written = 0;
            result = m_pSpoolWriter->DrvWriteSpoolBuf(pdevobj, m_pCoverSheet->GetData(),
                                                      static_cast<DWORD>(m_pCoverSheet->GetSize()), &written);
        }
        // The sheet is dropped and marked done whatever the write returned, so a failed write is
        // not tried again.
        m_pCoverSheet.reset();
        m_bCoverSheetDone = true;
        return result;
    }
    const auto* pdev =
        pdevobj != nullptr ? static_cast<const XOemPdevPs*>(pdevobj->pdevOEM) : nullptr;
    if (pdev != nullptr && pdev->m_jobPageCount > 1) {
        m_bCoverSheetDone = true;
    }
    return E_FAIL;
}

// The printer handle and the product are kept as plain pointers and not owned. With a null product
// the stored id and family keep their earlier values. Each call replaces the data-file feature, so
// a pointer obtained earlier from GetFaxDataFileFeature must not be used afterwards.
void LanFaxVerticalFeature::SetPrinterContext(HANDLE printer, ProductData* product)
{
    m_hPrinter = printer;
    m_strPrinterName = Printer(printer).GetPrinterName();
    m_pProductData = product;
    if (product != nullptr) {
        m_strProductUniqueId = product->GetPrinterProductUniqueId();
        m_veControllerFamily = product->GetControllerFamily(true);
    }
    m_pFaxDataFile = std::make_unique<::LanFaxVerticalFeature>(product);
    m_pFaxDataFile->SetPrinterContext(printer);
}

// Leaves the old object without its blocks. The spool writer, printer context, driver kinds and
// job type are not carried over, so they must be set on this object separately.
void LanFaxVerticalFeature::TakeOver(LanFaxVerticalFeature& from)
{
    m_pCoverSheet = std::move(from.m_pCoverSheet);
    m_pRecipients = std::move(from.m_pRecipients);
    m_pFaxSettings = std::move(from.m_pFaxSettings);
    m_strConfirmationEmail = from.m_strConfirmationEmail;
    m_bPrologReached = false;
    m_bCoverSheetDone = false;
}

void LanFaxVerticalFeature::ReleaseBuffers()
{
    m_pCoverSheet.reset();
    m_pRecipients.reset();
    m_pFaxSettings.reset();
    // Only forgotten, not released, since this object holds a plain pointer. The e-mail text and
    // the two cover-sheet flags stay as they are.
    m_pSpoolWriter = nullptr;
}

}  // namespace renps
