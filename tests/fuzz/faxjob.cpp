// The LAN fax job's flow once its document started, as it reads the job's
// DEVMODE: the document settings of the private block (job type, dialling
// prefix, the fax collection and its cover-sheet and sender collections)
// give the settings handed to the device, the cover sheet's texts, page and
// watermark, and whether the job is a fax job at all. The printer's job DC
// is marked a LAN fax job's, a device object on it keeps the fax escapes,
// and the fax data file holds two recipients for every input. The input:
//   byte 0   bit 0: a basalt controller (else halcyon); bit 1: a PCL 5
//            printer (else PostScript);
//   the rest, the document settings' attribute list (as
//            GetAttributeBytesRawListState writes it).
// Whatever the settings hold, the settings escape is 88 bytes whose texts
// end within their fields, the recipients escape holds its count's entries,
// and a PostScript cover sheet that is made ends with its page.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/devmode/xoempdev.h"
#include "complugins/features/lanfax/lanfaxjobrecords.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "datamodel/tables/valueenums.h"
#include "fuzzfields.h"
#include "gdi/printerdcdriver.h"
#include "gdi/wingdi.h"
#include "fuzzsupport.h"
#include "lanfax/ldapphonebook/faxrecipient.h"
#include "lanfax/ldapphonebook/lanfaxdatafile.h"
#include "spooler/printerhandle.h"
#include "spooler/printjobs.h"
#include "tavik/devmodebuilder.h"
#include "tavik/passthroughfiledriver.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/utf8ini.h"
#include "win/extescape.h"
#include "win/unicodetext.h"

namespace {

constexpr std::uint32_t kItemNotProcessed = 11;
constexpr std::uint32_t kItemJobId = 16;
constexpr std::uint32_t kItemLanFaxMarker = 19;
constexpr std::int32_t kLanFaxStartMarker = 0x474B5321;
constexpr ULONG kRecipientsEscape = 0xF43575CC;
constexpr ULONG kSettingsEscape = 0xF43575CF;
constexpr ULONG kEmailEscape = 0xF43575D0;

// The job's device object: it keeps the fax escapes and takes them all.
class FaxDevice : public XOemPdev {
public:
    int DrvEscape(ULONG escape, ULONG inputSize, const void* input, ULONG outputSize, void* output) override
    {
        if (escape < kRecipientsEscape || escape > kEmailEscape) {
            return XOemPdev::DrvEscape(escape, inputSize, input, outputSize, output);
        }
        escapes.push_back(escape);
        inputs.emplace_back(static_cast<const char*>(input), inputSize);
        return 1;
    }
    std::vector<ULONG> escapes;
    std::vector<std::string> inputs;
};

bool g_bPostScriptPrinter = true;

std::unique_ptr<IPrinterDcDriver> MakeCoverSheetDriver(HDC dc, const std::u16string&, const DEVMODEW*, bool& refused)
{
    refused = false;
    return std::make_unique<tavik::test::PassThroughFileDriver>(dc, g_bPostScriptPrinter);
}

struct FaxPrinter {
    Printer printer{CXString("Tavik Fuzz LAN Fax")};
    FaxDevice device;
    int anchor = 0;
    DWORD jobId = 0;

    FaxPrinter()
    {
        RegisterPrinterDcDevice(Dc(), &device);
        SetPrinterDcDriverFactory(&MakeCoverSheetDriver);
        std::u16string document = u"Fax.pdf";
        std::u16string type = u"RAW";
        DOC_INFO_1W info{document.data(), nullptr, type.data()};
        jobId = StartDocPrinterW(Handle(), 1, reinterpret_cast<const BYTE*>(&info));
        if (jobId == 0) {
            std::abort();
        }
    }
    HANDLE Handle() const { return printer.GetPrinterHandle(false); }
    HDC Dc() { return reinterpret_cast<HDC>(&anchor); }
};

FaxPrinter& ThePrinter()
{
    static FaxPrinter* const printer = new FaxPrinter;
    return *printer;
}

// Two recipients and a confirmation address, as the user interface leaves
// them for the job.
void WriteFaxDataFile(const CXString& path)
{
    const std::string file = path.ToUtf8();
    OperatingSystem::CreateDirectoryW(CXString::FromUtf8(file.substr(0, file.rfind('/'))));
    const UTF8Ini ini(path);
    ini.CustomWritePrivateProfileInt(u"General", u"Version", 6);
    ini.CustomWritePrivateProfileInt(u"General", u"Recipients", 2);
    const char* const names[] = {"Carol Davis", "Evan Foster"};
    const char* const numbers[] = {"555,0100", "5550199"};
    for (int i = 0; i < 2; ++i) {
        LanFaxRecipientRecord record{};
        CopyToFaxRecipientField(record.name, CXString(names[i]));
        CopyToFaxRecipientField(record.faxNumber, CXString(numbers[i]));
        record.mailboxNumber = i == 0 ? 7 : 0;
        record.kind = 1;
        const CXString key = TavikUtilities::formatString("Recipient_%d", i + 1);
        ini.WritePrivateProfileStructW(u"Recipients", key.c_str(), &record, sizeof record);
    }
    const std::u16string email = u"ops@example.test";
    ini.CustomWritePrivateProfileInt(u"Confirmation Email", u"EmailLength", static_cast<int>((email.size() + 1) * 2));
    ini.WritePrivateProfileStructW(u"Confirmation Email", u"EmailRecipients", email.c_str(),
                                   static_cast<UINT>((email.size() + 1) * 2));
}

// A text field of the record ends within its width.
bool EndsWithin(const std::string& record, std::size_t offset, std::size_t characters)
{
    for (std::size_t i = 0; i < characters; ++i) {
        if (record[offset + 2 * i] == 0 && record[offset + 2 * i + 1] == 0) {
            return true;
        }
    }
    return false;
}

void CheckEscapes(const FaxDevice& device)
{
    for (std::size_t i = 0; i < device.escapes.size(); ++i) {
        const std::string& input = device.inputs[i];
        if (device.escapes[i] == kSettingsEscape) {
            // The sent part begins at the record's byte 16.
            constexpr std::size_t sent = kLanFaxSettingsSentOffset;
            if (input.size() != kLanFaxSettingsSentBytes ||
                !EndsWithin(input, offsetof(LanFaxSettingsRecord, prefix) - sent, 5) ||
                !EndsWithin(input, offsetof(LanFaxSettingsRecord, chargeNumber) - sent, 17) ||
                !EndsWithin(input, offsetof(LanFaxSettingsRecord, sendTime) - sent, 15)) {
                std::abort();
            }
        } else if (device.escapes[i] == kRecipientsEscape) {
            std::int32_t count = -1;
            if (input.size() >= sizeof count) {
                std::memcpy(&count, input.data(), sizeof count);
            }
            if (count < 0 || input.size() != LanFaxRecipientsEscapeBlockSize(static_cast<std::uint32_t>(count))) {
                std::abort();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::FuzzFields fields(data, size);
    const std::uint8_t form = fields.Byte();
    const std::vector<std::uint8_t> settings = fields.Rest();
    AttributeBytesIndexedList list;
    bool read = false;
    fuzzsupport::Refusing([&] {
        list.ImportFromRawList(AttributeBytesRawList(fuzzsupport::Buffer(settings.data(), settings.size())));
        read = true;
    });
    if (!read) {
        return 0;
    }

    FaxPrinter& fax = ThePrinter();
    fax.device.escapes.clear();
    fax.device.inputs.clear();
    g_bPostScriptPrinter = (form & 2) == 0;
    fax.printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, g_bPostScriptPrinter ? 0x200 : 0x80);
    {
        VirtualizedPDevJobDataMgr job(fax.Dc(), fax.Handle());
        job.SetLongValue(kItemLanFaxMarker, kLanFaxStartMarker);
        job.SetLongValue(kItemNotProcessed, 0);
        job.SetLongValue(kItemJobId, static_cast<std::int32_t>(fax.jobId));
    }
    ProductData product;
    product.SetControllerFamily((form & 1) != 0 ? DataModelValues::VAL_TKDV_BASALT : DataModelValues::VAL_TKDV_HALCYON);
    LanFaxVerticalFeature feature;
    feature.SetPrinterContext(fax.Handle(), &product, true, true);
    WriteFaxDataFile(feature.GetFaxDataFile());

    std::vector<std::uint8_t> bytes = tavik::test::DevmodeBuilder().Build();
    bool placed = false;
    fuzzsupport::Refusing([&] {
        XDevmode(reinterpret_cast<DEVMODEW*>(bytes.data()))
            .SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), list);
        placed = true;
    });
    if (!placed) {
        return 0;
    }
    ByteBuffer devmode(bytes.data(), bytes.size());
    feature.FaxJob(fax.Dc(), devmode, nullptr, nullptr);
    CheckEscapes(fax.device);
    // A PostScript cover sheet ends with its page.
    const CoverSheetPdl* cover = feature.GetCoverSheetPdl();
    const std::string showPage = "showpage\r";
    if (g_bPostScriptPrinter && cover != nullptr && cover->GetSize() != 0 &&
        (cover->GetSize() < showPage.size() ||
         std::memcmp(cover->GetData() + cover->GetSize() - showPage.size(), showPage.data(), showPage.size()) != 0)) {
        std::abort();
    }
    // A refused job keeps its file: none is left to the next input.
    std::error_code ignored;
    std::filesystem::remove(feature.GetFaxDataFile().ToUtf8(), ignored);
    return 0;
}
