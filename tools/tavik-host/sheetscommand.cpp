/*
 * Opens the driver's document or device pages on the command's printer, puts the K=V changes into
 * the model behind them, presses OK and prints what the pages leave. RunSheetsCommand reads the
 * options, installs and opens the printer, loads the core driver and passes both to
 * RunDocumentPages or RunDevicePages, which share ChangeAndAccept. The order is fixed: changes
 * need an open sheet, and the outcome of OK is read after Close. A failure at any step is thrown
 * up to RunSheetsCommand, which turns it into one line on err and status 1.
 */
#include "sheetscommand.h"

#include <memory>

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "devcapscommand.h"
#include "deviceproduct.h"
#include "devmodecommand.h"
#include "fixtureproducts.h"
#include "hostfailure.h"
#include "hostprinterinstall.h"
#include "printabletext.h"
#include "printcommand.h"
#include "ticketcommand.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/datasource.h"
#include "toolbelt/printer.h"
#include "uicore/uicoredriver.h"
#include "viewkit/uimanager.h"
#include "win/devicecapabilities.h"
#include "win/unicodetext.h"

namespace {

const char* const kSheetsUsage = "usage: tavik-host sheets [--no-core-helper] [--device [--shared] [--hex]] [K=V ...]";
// REG_EXPAND_SZ, a text like REG_SZ.
constexpr DWORD kSheetsExpandText = 2;
// The printer's directory properties and its published record.
const char* const kSheetsDsDriverKey = "DsDriver";
const char* const kSheetsPublishedKey = "Printer\\Published";
// The port the device pages' printer gets when it has none: the answers
// are cached per port, and a device on the loopback is the only one the
// pages may reach.
const char* const kSheetsDevicePort = "127.0.0.1";

// Carries finished message text up to RunSheetsCommand, which puts the command's prefix before it.
// It has no base class, so a handler for std::exception would not catch it.
class SheetsCommandError {
public:
    explicit SheetsCommandError(std::string message) : m_message(std::move(message)) {}
    const std::string& What() const { return m_message; }

private:
    std::string m_message;
};

// What the device reports of its colour, as the product says: the answers
// the device pages publish tell a colour device from a monochrome one.
class SheetsDeviceColour : public DataSource {
public:
    explicit SheetsDeviceColour(bool colour) : m_colour(colour) {}
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        const FeatureId colorSupported(static_cast<DataModelIds::tagFeatureEnum>(kSheetsColorSupported));
        integrator.GetCapabilitiesIntegrator().AddListOfFeaturesSupportedCapability(SettingIdentifier(),
                                                                                   {colorSupported}, true);
        // The capability above only says that the device reports this feature; the answer itself
        // is the default value set here. A monochrome device therefore supports the feature too,
        // with false as its value.
        integrator.GetDefaultSettings().GetBooleanFeature(colorSupported).SetValue(m_colour);
    }
    void UpdateCurrentSettings(FeatureServices&) override {}

private:
    // "color-supported"
    static constexpr int kSheetsColorSupported = 247;
    bool m_colour;
};

// The defaults stand for the document pages with the core helper offered. The changes keep their
// command-line order, and ChangeAndAccept applies them in that order to one model.
struct SheetsOptions {
    bool coreHelper = true;
    bool device = false;
    bool shared = false;
    bool hex = false;
    std::vector<std::string> changes;
};

SheetsOptions ParseSheetsOptions(const std::vector<std::string>& arguments)
{
    SheetsOptions options;
    for (const std::string& argument : arguments) {
        if (argument == "--no-core-helper") {
            options.coreHelper = false;
        } else if (argument == "--device") {
            options.device = true;
        } else if (argument == "--shared") {
            options.shared = true;
        } else if (argument == "--hex") {
            options.hex = true;
        } else if (argument.rfind("-", 0) == 0) {
            // Anything else with a leading dash ends here, so a mistyped option is refused instead
            // of being taken for a change.
            throw SheetsCommandError("unknown option \"" + QuotedInput(argument) + "\"; " + kSheetsUsage);
        } else {
            // The form K=V is not checked at this point; ApplyUserChange judges the text once the
            // pages are open.
            options.changes.push_back(argument);
        }
    }
    // Tested after the loop, so that "--hex --device" is accepted as well as "--device --hex".
    // When both dependent options lack --device, the message names --shared.
    if ((options.shared || options.hex) && !options.device) {
        throw SheetsCommandError(std::string(options.shared ? "--shared" : "--hex") + " goes with --device; " +
                                 kSheetsUsage);
    }
    return options;
}

// Two lower-case digits a byte, the high half first, in stored order: a little-endian 1 of four
// bytes gives "01000000". No bytes give an empty text.
std::string SheetsHex(const ByteBuffer& bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = 0; i < bytes.GetSize(); ++i) {
        hex.push_back(kDigits[bytes.GetData()[i] >> 4]);
        hex.push_back(kDigits[bytes.GetData()[i] & 0xF]);
    }
    return hex;
}

// A text of a value as one word of its line: printable, in double quotes
// when it holds a blank, a quote mark or nothing, a quote mark in it
// escaped ("\"").
std::string SheetsWord(const std::u16string& text)
{
    // Made printable first, so that the tests for blanks and quotes look at the text that is
    // really printed.
    std::string shown = PrintableText(CXString(text));
    if (!shown.empty() && shown.find_first_of(" \"'") == std::string::npos) {
        return shown;
    }
    // An apostrophe also leads here but is copied unchanged: it's becomes "it's", while a"b
    // becomes "a\"b".
    std::string quoted = "\"";
    for (const char c : shown) {
        quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
    }
    return quoted + "\"";
}

// A value as a person reads it: a text (REG_SZ, REG_EXPAND_SZ) its words,
// up to its terminator; a multi-string (REG_MULTI_SZ) each of its texts a
// word, up to the empty one that ends them; a number (REG_DWORD of four
// bytes) in decimal; any other value (binary) its bytes in hexadecimal.
std::string SheetsValueWords(const ByteBuffer& bytes, DWORD type)
{
    const bool text = type == REG_SZ || type == kSheetsExpandText;
    // An odd number of bytes cannot be whole UTF-16 units, so such a value falls through to
    // hexadecimal at the end.
    if ((text || type == REG_MULTI_SZ) && bytes.GetSize() % 2 == 0) {
        std::vector<std::u16string> texts;
        std::u16string current;
        for (std::size_t i = 0; i + 1 < bytes.GetSize(); i += 2) {
            // The units are little-endian: the bytes 41 00 give 0x0041, the letter A.
            const auto unit = static_cast<char16_t>(bytes.GetData()[i] | (bytes.GetData()[i + 1] << 8));
            if (unit != 0) {
                current.push_back(unit);
                continue;
            }
            // An empty text ends a multi-string, even as its first text: A, 0, B, 0, 0 gives A and
            // B, and a lone 0 gives no words. For a single text the lone 0 is kept as an empty
            // text, which SheetsWord shows as "".
            if (current.empty() && (!texts.empty() || type == REG_MULTI_SZ)) {
                break;
            }
            texts.push_back(current);
            current.clear();
            if (text) {
                break;
            }
        }
        // A last text without a terminator still counts; the loop stores a text only when it meets
        // a zero unit.
        if (!current.empty()) {
            texts.push_back(current);
        }
        std::string words;
        for (const std::u16string& one : texts) {
            // SheetsWord returns at least the two quote marks, so words is empty only before the
            // first text and the blank falls between words only.
            words += (words.empty() ? "" : " ") + SheetsWord(one);
        }
        return words;
    }
    if (type == REG_DWORD && bytes.GetSize() == 4) {
        const std::uint8_t* b = bytes.GetData();
        // Each byte is widened to unsigned before the shift, because a top byte of 0x80 or more
        // would not fit a signed int. The bytes 00 01 00 00 give 256.
        return std::to_string(static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                              static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
    }
    return SheetsHex(bytes);
}

// One line per value of the key, in the order the printer's data sorts
// them (by name): its bytes in hexadecimal, or as a person reads it.
void PrintSheetsValues(const Printer& printer, const char* key, const char* label, bool hex, std::FILE* out)
{
    for (const CXString& name : printer.EnumPrinterDataEx(CXString(key))) {
        ByteBuffer bytes;
        DWORD type = 0;
        // A name whose value cannot be read gets no line, and the listing goes on with the next.
        if (printer.GetPrinterDataEx(CXString(key), name, bytes, &type)) {
            std::fprintf(out, "%s %s %u %s\n", label, PrintableText(name).c_str(), static_cast<unsigned>(type),
                         (hex ? SheetsHex(bytes) : SheetsValueWords(bytes, type)).c_str());
        }
    }
}

// The manager of the pages the plug-in inserted: the person's changes go
// into the model it shows, and its OK button is pressed.
UIManager& SheetsManager(const UiCorePropertySheet& sheet)
{
    // Pages without a manager are passed over and the first one found is used. The caller does not
    // own it, and uses it only while the sheet is open.
    for (HANDLE page : sheet.InsertedPages()) {
        if (UIManager* manager = UIManager::FindManagerOfPage(page)) {
            return *manager;
        }
    }
    throw SheetsCommandError("the driver's pages show no settings");
}

// OK is pressed only when every change was accepted; the first refusal throws before that, leaving
// the later changes untried. With no changes OK is still pressed.
void ChangeAndAccept(const UiCorePropertySheet& sheet, const std::vector<std::string>& changes)
{
    UIManager& manager = SheetsManager(sheet);
    // The cast gives null for missing services as well as for services of another kind, so one
    // test covers both.
    auto* model = dynamic_cast<DataModelFeatureServices*>(manager.GetServices());
    if (model == nullptr) {
        throw SheetsCommandError("the driver's pages show no settings");
    }
    for (const std::string& change : changes) {
        const std::string refused = ApplyUserChange(*model, change);
        if (!refused.empty()) {
            throw SheetsCommandError(refused);
        }
    }
    manager.PressButton(UIManager::kButtonOk);
}

void RunDocumentPages(UiCoreDriver& core, HANDLE printer, const SheetsOptions& options, std::FILE* out)
{
    // The pages show the DEVMODE a job of the printer starts from.
    std::vector<std::uint8_t> devmode;
    std::string error;
    // The change list is empty because the user's changes go in later, through the open pages.
    if (!MakeChangedDevmode({}, devmode, error)) {
        throw SheetsCommandError(error);
    }
    // The bytes are moved into the call, so the local vector is not read again; the result comes
    // from the sheet's own DEVMODE below.
    std::unique_ptr<UiCorePropertySheet> sheet = core.OpenDocumentPages(printer, std::move(devmode), error);
    if (sheet == nullptr) {
        throw SheetsCommandError(error);
    }
    ChangeAndAccept(*sheet, options.changes);
    if (!sheet->Close()) {
        throw SheetsCommandError("the driver's document pages refused to close");
    }
    for (const UiCoreSettingUpdate& update : sheet->Updates()) {
        std::fprintf(out, "optitem %lld %s %s\n", static_cast<long long>(update.selection), update.checked ? "C" : "0",
                     PrintableText(update.item).c_str());
    }
    if (!PrintDevmodeAsDevmodeCommand(sheet->Devmode(), out, error)) {
        throw SheetsCommandError(error);
    }
}

void RunDevicePages(UiCoreDriver& core, HANDLE printer, const SheetsOptions& options, bool colour, std::FILE* out)
{
    const Printer opened(printer);
    if (options.shared) {
        // Attributes the queue already has are kept by adding the two bits to them; without
        // printer information the two bits are set alone. This comes before the pages open, so
        // that they meet the queue in this state.
        const auto info = opened.GetPrinterInfo(5);
        opened.SetPrinterAttributes((info ? info->m_dwAttributes : 0) | Printer::kAttributeShared |
                                    Printer::kAttributePublished);
    }
    // A port already set is left alone. This has to precede the lookup of the answers, which
    // depends on the port.
    if (opened.GetPrinterPort().IsEmpty()) {
        opened.SetCurrentPrinterIPOrHost(CXString(kSheetsDevicePort));
    }
    // One capability is asked on behalf of the whole set. When its answer is current nothing is
    // rebuilt, and the colour argument has no effect.
    if (!DevcapsAnswerIsCurrent(printer, DC_BINNAMES)) {
        SheetsDeviceColour device(colour);
        BuildDevcapsAnswers(printer, {&device});
    }
    std::string error;
    std::unique_ptr<UiCorePropertySheet> sheet = core.OpenDevicePages(printer, error);
    if (sheet == nullptr) {
        throw SheetsCommandError(error);
    }
    // Printed before the changes are applied, so these lines show what opening the pages left.
    // They stay on out even if a later step fails with status 1.
    PrintSheetsValues(opened, kSheetsDsDriverKey, "dsdriver", options.hex, out);
    ChangeAndAccept(*sheet, options.changes);
    if (!sheet->Close()) {
        throw SheetsCommandError("the driver's device pages refused to close");
    }
    PrintSheetsValues(opened, kSheetsPublishedKey, "published", options.hex, out);
}

}  // namespace

int RunSheetsCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err)
{
    try {
        const SheetsOptions options = ParseSheetsOptions(arguments);
        std::string error;
        const fixtureproducts::FixtureProduct* product = fixtureproducts::FixtureProductFromEnvironment(error);
        if (product == nullptr) {
            throw SheetsCommandError(error);
        }
        fixtureproducts::CatalogueFixtureProduct(*product);
        deviceproduct::UseLocalPackRepository();
        std::string reinstalled;
        // An empty return means success. The reinstalled text is a notice and not a failure: it
        // goes to err, which keeps out for results, and the command continues.
        error = InstallCommandPrinter(kDevmodeCommandPrinterName, product->productId, reinstalled);
        if (!error.empty()) {
            throw SheetsCommandError(error);
        }
        if (!reinstalled.empty()) {
            std::fprintf(err, "tavik-host sheets: %s\n", reinstalled.c_str());
        }
        // Declared before the core driver, so it is destroyed after it and outlives the pages that
        // use its handle.
        const Printer printer{CXString(kDevmodeCommandPrinterName)};
        const HANDLE handle = printer.GetPrinterHandle(false);
        if (handle == nullptr) {
            throw SheetsCommandError("the printer cannot be opened");
        }
        const std::unique_ptr<UiCoreDriver> core =
            UiCoreDriver::Load(UiCoreDriver::PluginBesideCore(), error,
                               options.coreHelper ? UiCoreDriver::CoreHelper::Offered : UiCoreDriver::CoreHelper::Absent);
        if (core == nullptr) {
            throw SheetsCommandError(error);
        }
        core->Serve(Utf8ToUtf16(kDevmodeCommandPrinterName));
        if (options.device) {
            // A product without a colour capability counts as monochrome, and so does any text
            // other than exactly "Color".
            const bool colour =
                product->colorCapability != nullptr && std::string(product->colorCapability) == "Color";
            RunDevicePages(*core, handle, options, colour, out);
        } else {
            RunDocumentPages(*core, handle, options, out);
        }
        return 0;
    } catch (const SheetsCommandError& e) {
        std::fprintf(err, "tavik-host sheets: %s\n", TerminalSafeText(e.What()).c_str());
    } catch (const TavikException& e) {
        std::fprintf(err, "tavik-host sheets: %s\n", DescribeFailure(e).c_str());
    }
    return 1;
}
