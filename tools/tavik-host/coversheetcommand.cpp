#include "coversheetcommand.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/tables/valueenums.h"
#include "devmodecommand.h"
#include "fixtureproducts.h"
#include "gdi/wingdi.h"
#include "hostfailure.h"
#include "hostofferedsettings.h"
#include "hostprinterinstall.h"
#include "hostsuggestion.h"
#include "hostoutput.h"
#include "hostresultcode.h"
#include "printabletext.h"
#include "printcommand.h"
#include "printdc/printsystemdcs.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/tavikexception.h"
#include "win/devmode.h"

namespace {

// The PCL printers of tavik-host halftone: the PCL 5 and PCL XL cores.
const char* const kCoverPclPrinterName = "Tavik PCL Halftone";
constexpr std::uint32_t kCoverPcl5Capability = 0x80 | 0x1000 | 0x1;
constexpr std::uint32_t kCoverPclXlCapability = 0x40 | 0x1000 | 0x1;
constexpr const char* kCoverUsage = "usage: tavik-host coversheet [--pdl ps|pcl|pclxl] [K=V ...] [-o FILE]";

class CoverSheetCommandError {
public:
    explicit CoverSheetCommandError(std::string message) : m_message(std::move(message)) {}
    const std::string& What() const { return m_message; }

private:
    std::string m_message;
};

// The cover sheet's settings, by their keywords.
const std::vector<std::string> kCoverKeywords = {
    "tkdv-lanfax-coversheet", "tkdv-lanfax-recipientinfo", "tkdv-lanfax-senderinfo",
    "tkdv-lanfax-coversheet-watermark-drawmode", "tkdv-lanfax-coversheet-name", "tkdv-lanfax-coversheet-faxnumber",
    "tkdv-lanfax-coversheet-organization", "tkdv-lanfax-coversheet-voicenumber", "tkdv-lanfax-coversheet-email",
    "tkdv-lanfax-coversheet-text", "tkdv-lanfax-coversheet-watermark", "tkdv-lanfax-coversheet-media-size-x",
    "tkdv-lanfax-coversheet-media-size-y"};

std::int32_t CoverOption(const std::string& keyword, const std::string& value)
{
    const FeatureId feature{CXString::FromUtf8(keyword)};
    const CXString name = CXString::FromUtf8(value);
    if (!ValueId::DoesValueIdExist(feature, name)) {
        throw CoverSheetCommandError("unknown value \"" + QuotedInput(value) + "\" for \"" + QuotedInput(keyword) +
                                     "\"" + DictionaryValueHint(feature, value));
    }
    return ValueId(feature, name).GetValueEnum();
}

std::int32_t CoverNumber(const std::string& keyword, const std::string& value)
{
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || errno != 0 || number < 0 || number > 0x7FFF) {
        throw CoverSheetCommandError("\"" + QuotedInput(keyword) + "\" takes 0 to 32767, not \"" + QuotedInput(value) +
                                     "\"");
    }
    return static_cast<std::int32_t>(number);
}

// A text into its field, cut to the field less its terminator.
void CoverText(char16_t* field, std::size_t width, const std::string& value)
{
    const std::u16string text = CXString::FromUtf8(value).Str();
    std::memset(field, 0, width * sizeof(char16_t));
    text.copy(field, std::min(text.size(), width - 1));
}

// The job's fax settings of the K=V.
struct CoverJob {
    LanFaxSettingsRecord settings{};
    LanFaxCoverSheetRecord cover{};
    bool watermark = false;

    CoverJob()
    {
        settings.recipientInformation = DataModelValues::VAL_LANFAX_RECIPIENTINFO_SHOW;
        settings.senderInformation = DataModelValues::VAL_LANFAX_SENDERINFO_SHOW;
        cover.watermarkDrawMode = DataModelValues::VAL_BLENDED;
        cover.pageWidth = 2100;
        cover.pageHeight = 2970;
    }

    void Apply(const std::string& argument)
    {
        const std::size_t equals = argument.find('=');
        if (equals == std::string::npos || equals == 0) {
            throw CoverSheetCommandError("expected K=V, got \"" + QuotedInput(argument) + "\"");
        }
        const std::string path = argument.substr(0, equals);
        const std::string value = argument.substr(equals + 1);
        const std::size_t slash = path.rfind('/');
        const std::string key = slash == std::string::npos ? path : path.substr(slash + 1);
        // A keyword of no cover-sheet setting would change nothing.
        if (std::find(kCoverKeywords.begin(), kCoverKeywords.end(), key) == kCoverKeywords.end()) {
            std::string known;
            for (const std::string& keyword : kCoverKeywords) {
                known += (known.empty() ? "" : ", ") + keyword;
            }
            throw CoverSheetCommandError("unknown keyword \"" + QuotedInput(key) + "\"" +
                                         DidYouMean(key, kCoverKeywords) + "; the cover sheet takes " + known);
        }
        if (key == "tkdv-lanfax-coversheet") {
            settings.coverSheet = CoverOption(key, value);
        } else if (key == "tkdv-lanfax-recipientinfo") {
            settings.recipientInformation = CoverOption(key, value);
        } else if (key == "tkdv-lanfax-senderinfo") {
            settings.senderInformation = CoverOption(key, value);
        } else if (key == "tkdv-lanfax-coversheet-watermark-drawmode") {
            cover.watermarkDrawMode = CoverOption(key, value);
        } else if (key == "tkdv-lanfax-coversheet-name") {
            CoverText(cover.senderName, 32, value);
        } else if (key == "tkdv-lanfax-coversheet-faxnumber") {
            CoverText(cover.senderFaxNumber, 47, value);
        } else if (key == "tkdv-lanfax-coversheet-organization") {
            CoverText(cover.senderOrganization, 60, value);
        } else if (key == "tkdv-lanfax-coversheet-voicenumber") {
            CoverText(cover.senderVoiceNumber, 47, value);
        } else if (key == "tkdv-lanfax-coversheet-email") {
            CoverText(cover.senderEmail, 60, value);
        } else if (key == "tkdv-lanfax-coversheet-text") {
            CoverText(cover.customRecipientText, 32, value);
        } else if (key == "tkdv-lanfax-coversheet-watermark") {
            cover.watermarkId = CoverNumber(key, value);
            CoverText(cover.watermarkIdText, 5, value);
            watermark = true;
        } else if (key == "tkdv-lanfax-coversheet-media-size-x") {
            cover.pageWidth = CoverNumber(key, value);
        } else if (key == "tkdv-lanfax-coversheet-media-size-y") {
            cover.pageHeight = CoverNumber(key, value);
        }
    }
};

}  // namespace

int RunCoverSheetCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err)
{
    try {
        std::string pdl = "ps";
        std::string outPath;
        CoverJob job;
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const std::string& argument = arguments[i];
            if (argument == "--pdl" || argument == "-o") {
                if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                    throw CoverSheetCommandError(argument + " needs a value");
                }
                const std::string& value = arguments[++i];
                if (argument == "-o") {
                    outPath = value;
                } else if (value == "ps" || value == "pcl" || value == "pclxl") {
                    pdl = value;
                } else {
                    throw CoverSheetCommandError("--pdl takes ps, pcl or pclxl, not \"" + QuotedInput(value) + "\"");
                }
            } else if (argument.rfind("-", 0) == 0) {
                throw CoverSheetCommandError("unknown option \"" + QuotedInput(argument) + "\"; " + kCoverUsage);
            } else {
                job.Apply(argument);
            }
        }
        std::string productError;
        const fixtureproducts::FixtureProduct* product = fixtureproducts::FixtureProductFromEnvironment(productError);
        if (product == nullptr) {
            throw CoverSheetCommandError(productError);
        }
        fixtureproducts::CatalogueFixtureProduct(*product);
        // tavik-host print's printer, installed as its first print does: its
        // fax data file holds the job's recipients and note.
        std::string reinstalled;
        if (const std::string refusal =
                InstallCommandPrinter(kDevmodeCommandPrinterName, product->productId, reinstalled);
            !refusal.empty()) {
            throw CoverSheetCommandError(refusal);
        }
        if (!reinstalled.empty()) {
            std::fprintf(err, "tavik-host coversheet: %s\n", reinstalled.c_str());
        }
        std::vector<std::uint8_t> devmode;
        const char* printerName = kDevmodeCommandPrinterName;
        if (pdl == "ps") {
            std::string error;
            if (!MakeChangedDevmode({}, devmode, error)) {
                throw CoverSheetCommandError(error);
            }
        } else {
            printerName = kCoverPclPrinterName;
            const Printer printer{CXString(printerName)};
            printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue,
                                        pdl == "pcl" ? kCoverPcl5Capability : kCoverPclXlCapability);
            const ByteBuffer made = Printer::GetRawUserDefaultDevmode(printer.GetPrinterHandle(false));
            devmode.assign(made.GetData(), made.GetData() + made.GetSize());
        }
        if (devmode.size() < sizeof(DEVMODEW)) {
            throw CoverSheetCommandError("the printer has no default DEVMODE");
        }
        const Printer printer{CXString(printerName)};
        LanFaxVerticalFeature feature;
        feature.SetPrinterContext(printer.GetPrinterHandle(false));
        feature.GetFaxDataFilePath(CXString(kDevmodeCommandPrinterName));
        feature.ReadFaxDataFile(true, false);
        feature.SetCoverSheetJob(job.settings, &job.cover, job.watermark, DataModelIds::VALUE_ENUM_UNSPECIFIED);

        UsePrintSystemPrinterDcs();
        const std::u16string wideName = CXString(printerName).Str();
        const auto* jobDevmode = reinterpret_cast<const DEVMODEW*>(devmode.data());
        // The job's own DC: an information context, which prints nothing.
        HDC dc = CreateICW(nullptr, wideName.c_str(), nullptr, jobDevmode);
        const HRESULT result = feature.CreateCoverSheet(dc, jobDevmode, nullptr, nullptr);
        DeleteDC(dc);
        StopPrintSystemPrinterDcs();
        if (FAILED(result) || feature.GetCoverSheetPdl() == nullptr) {
            // The feature answers E_NOTIMPL for a job whose cover sheet is off.
            if (job.settings.coverSheet != DataModelValues::VAL_LANFAX_COVERSHEET_ON) {
                throw CoverSheetCommandError(
                    "the cover sheet is off: tkdv-lanfax-coversheet=lanfax-coversheet-on turns it on");
            }
            std::fprintf(err, "tavik-host coversheet: %s\n", DescribeResultCode(result).c_str());
            return 1;
        }
        const CoverSheetPdl& bytes = *feature.GetCoverSheetPdl();
        if (const std::string unwritten = outPath.empty()
                                              ? WriteOutputStream(out, bytes.GetData(), bytes.GetSize())
                                              : WriteOutputFile(outPath, bytes.GetData(), bytes.GetSize());
            !unwritten.empty()) {
            throw CoverSheetCommandError(unwritten);
        }
        const char* const language = pdl == "ps" ? "PostScript" : pdl == "pcl" ? "PCL 5" : "PCL XL";
        std::fprintf(outPath.empty() ? err : out, "cover sheet: %zu bytes of %s to %s\n", bytes.GetSize(), language,
                     outPath.empty() ? "standard output" : PrintableText(outPath).c_str());
        return 0;
    } catch (const CoverSheetCommandError& e) {
        std::fprintf(err, "tavik-host coversheet: %s\n", TerminalSafeText(e.What()).c_str());
    } catch (const TavikException& e) {
        std::fprintf(err, "tavik-host coversheet: %s\n", DescribeFailure(e).c_str());
    }
    return 1;
}
