/*
 * Runs the PCL halftone selection for one job and prints its size, TRC length, cache key and
 * reports. The arguments are parsed in full first; then the product, the product-id lists and the
 * printer's capability are set up, and a HalftoneJob applies the K=V changes to its own DEVMODE
 * buffer. The selection reads that buffer through a second XDevmode and feature manager, so it
 * works from what was written into the block. Helpers report refusals by throwing, and
 * RunHalftoneCommand turns them into one line on err and 1.
 */
#include "halftonecommand.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include "complugins/devmode/msdevmodebase.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/features/pclhalftone.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "deviceinterface/productidlists.h"
#include "fixtureproducts.h"
#include "hostfailure.h"
#include "hostofferedsettings.h"
#include "hostsuggestion.h"
#include "hostoutput.h"
#include "hostinputfile.h"
#include "printabletext.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "win/devmode.h"

namespace {

const char* const kHalftonePrinterName = "Tavik PCL Halftone";
// PCL 5 and PCL XL printers of the other core driver, monochrome class.
constexpr std::uint32_t kHalftonePcl5Capability = 0x80 | 0x1000 | 0x1;
constexpr std::uint32_t kHalftonePclXlCapability = 0x40 | 0x1000 | 0x1;
constexpr const char* kHalftoneUsage =
    "usage: tavik-host halftone [--pdl pcl|pclxl] [--color] [--settings FILE.xml] [--printer-data NAME=VALUE]... "
    "[K=V ...] [-o FILE] [--trc-out FILE]";

// Carries the text of a refusal from any helper up to RunHalftoneCommand. The text is made fit for
// the terminal only when it is printed there.
class HalftoneCommandError {
public:
    explicit HalftoneCommandError(std::string message) : m_message(std::move(message)) {}
    const std::string& What() const { return m_message; }

private:
    std::string m_message;
};

// The values the product's devices offer for the feature; empty when its
// devices say nothing of it.
std::vector<std::string> HalftoneOfferedValues(const fixtureproducts::FixtureProduct& product,
                                               const std::string& keyword)
{
    // The first keyword offer for the feature decides. SetPrivateSetting reads an empty result as
    // "no restriction", not as "nothing allowed".
    for (const fixtureproducts::OfferedFeature& offer : product.offers) {
        if (keyword == offer.feature && offer.kind == fixtureproducts::OfferedFeature::kKeywords) {
            return std::vector<std::string>(offer.values.begin(), offer.values.end());
        }
    }
    return {};
}

// The job's DEVMODE and what the command changes in it.
class HalftoneJob {
public:
    HalftoneJob(const Printer& printer, const fixtureproducts::FixtureProduct& product, bool colour)
        : m_printer(printer), m_product(product)
    {
        const ByteBuffer made = Printer::GetRawUserDefaultDevmode(Handle());
        // The job works on its own copy of the default DEVMODE, so the changes stay in this
        // buffer.
        m_bytes.assign(made.GetData(), made.GetData() + made.GetSize());
        Devmode()->dmColor = colour ? 2 : 1;
        // dmColor counts only when its bit is set in dmFields.
        Devmode()->dmFields |= DM_COLOR;
        // A fresh block (no settings yet) attaches as "nothing held".
        m_devmode.AttachDevmode(Devmode());
        if (m_devmode.GetOemDevmode() == nullptr) {
            throw HalftoneCommandError("the printer's DEVMODE has no private block");
        }
        // Settings already held are loaded first, because Finish writes the whole list back;
        // starting empty would drop those the command does not name.
        if (m_devmode.HasAttribute(XDevmode::kEntryPersistedSettings)) {
            m_settings = m_devmode.GetAttributeBytesIndexedListRef(PersistentAttributes::GetDataModelDocPropNameSpaceId());
        }
        // The manager is given the address of m_devmode, so it is made once that is attached and
        // checked.
        CreateMsFeatureManager(m_manager, Handle(), &m_devmode, 0, nullptr, nullptr);
    }

    // Sends one K=V down one of three ways: "entry.2" is held for Finish, a single keyword found
    // in the core driver's feature list goes through the manager, and everything else goes into
    // the private settings. The split is at the first equals sign, so "a/b=c=d" has the key "a/b"
    // and the value "c=d".
    void Apply(const std::string& argument)
    {
        const std::size_t equals = argument.find('=');
        if (equals == std::string::npos || equals == 0) {
            throw HalftoneCommandError("expected K=V, got \"" + QuotedInput(argument) + "\"");
        }
        const std::string key = argument.substr(0, equals);
        const std::string value = argument.substr(equals + 1);
        if (key == "entry.2") {
            // Only remembered here, so the last one given wins, and an empty value is the same as
            // none.
            m_application = value;
            return;
        }
        std::vector<std::string> path;
        // Cuts the key at each slash, outermost collection first: "a/b/c" gives "a", "b" and "c".
        // A trailing slash gives an empty last segment, which is looked up like any other.
        for (std::size_t start = 0;;) {
            const std::size_t slash = key.find('/', start);
            path.push_back(key.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
            if (slash == std::string::npos) {
                break;
            }
            start = slash + 1;
        }
        std::vector<std::int32_t> features;
        // Every segment is looked up before anything is set, so an unknown keyword leaves the job
        // unchanged.
        for (const std::string& segment : path) {
            const CXString name = CXString::FromUtf8(segment);
            if (!FeatureId::DoesFeatureIdExist(name)) {
                throw HalftoneCommandError("unknown keyword \"" + QuotedInput(segment) + "\"" +
                                           DidYouMean(segment, DictionaryFeatureKeywords()));
            }
            features.push_back(FeatureId(name).GetFeatureEnum());
        }
        const std::int32_t leaf = features.back();
        // A key with a slash goes to the private settings even when its last keyword is one the
        // core driver lists.
        if (features.size() == 1 && m_manager->GetAccessLayer()->FindFeatureListEntry(leaf) != nullptr) {
            SetCoreDriverFeature(key, leaf, value);
            return;
        }
        SetPrivateSetting(features, path.back(), value);
    }

    // Writes what was changed into the private block and gives the DEVMODE.
    std::vector<std::uint8_t>& Finish()
    {
        // Without a private change the list in the block is left as it was, not rewritten.
        if (m_settingsChanged) {
            m_devmode.SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), m_settings);
        }
        if (!m_application.empty()) {
            m_devmode.SetStringValue(XDevmode::kEntryApplicationName, CXString::FromUtf8(m_application));
            if (!m_devmode.WriteOemDevmode()) {
                throw HalftoneCommandError("the application's name does not fit the private block");
            }
        }
        return m_bytes;
    }

private:
    HANDLE Handle() const { return m_printer.GetPrinterHandle(false); }
    DEVMODEW* Devmode() { return reinterpret_cast<DEVMODEW*>(m_bytes.data()); }

    static ValueId OptionValue(std::int32_t feature, const std::string& keyword, const std::string& value)
    {
        const FeatureId id(static_cast<DataModelIds::tagFeatureEnum>(feature));
        const CXString name = CXString::FromUtf8(value);
        // The name is checked before a ValueId is built from it. Both failures share one message,
        // but only an option feature gets a hint, since the hint comes from the feature's values.
        if (id.GetUniqueSyntax() != AttributeValue::AVTE_OPTION || !ValueId::DoesValueIdExist(id, name)) {
            const bool option = id.GetUniqueSyntax() == AttributeValue::AVTE_OPTION;
            throw HalftoneCommandError("unknown value \"" + QuotedInput(value) + "\" for \"" + QuotedInput(keyword) +
                                       "\"" + (option ? DictionaryValueHint(id, value) : std::string()));
        }
        return ValueId(id, name);
    }

    void SetCoreDriverFeature(const std::string& keyword, std::int32_t feature, const std::string& value)
    {
        const ValueId chosen = OptionValue(feature, keyword, value);
        m_manager->SetMsOptionFeatureValue(feature, chosen.GetValueEnum());
        // The set call gives no result that is looked at here, so the value is read back; a
        // different one means the manager did not take it.
        if (m_manager->GetMsOptionFeatureValue(feature) != chosen.GetValueEnum()) {
            throw HalftoneCommandError("\"" + QuotedInput(value) + "\" is no value of \"" + QuotedInput(keyword) +
                                       "\" on this printer");
        }
    }

    // Only options are set; the members of a collection go into it.
    void SetPrivateSetting(const std::vector<std::int32_t>& features, const std::string& keyword,
                           const std::string& value)
    {
        // Checks each keyword but the last, which is the setting itself. For a single keyword the
        // loop does not run.
        for (std::size_t i = 0; i + 1 < features.size(); ++i) {
            if (FeatureId::GetUniqueSyntax(static_cast<DataModelIds::tagFeatureEnum>(features[i])) !=
                AttributeValue::AVTE_LISTOFATTRIBUTES) {
                throw HalftoneCommandError("\"" + QuotedInput(FeatureId(static_cast<DataModelIds::tagFeatureEnum>(
                                                                            features[i]))
                                                                  .GetUniqueName()
                                                                  .ToUtf8()) +
                                           "\" is no collection");
            }
        }
        const ValueId chosen = OptionValue(features.back(), keyword, value);
        // A value must pass twice: OptionValue has checked it against the dictionary, and now it
        // must be among the product's offers. The offers are searched by the last keyword alone,
        // without its collections.
        const std::vector<std::string> offered = HalftoneOfferedValues(m_product, keyword);
        if (!offered.empty() && std::find(offered.begin(), offered.end(), value) == offered.end()) {
            throw HalftoneCommandError("\"" + QuotedInput(value) + "\" is not offered for \"" + QuotedInput(keyword) +
                                       "\" by the product's devices");
        }
        SetInList(m_settings, features, 0, chosen.GetValueEnum());
        m_settingsChanged = true;
    }

    // Sets the value at the end of the path, rebuilding the collections on the way back. For the
    // path {a, b}, the call at 0 fetches the members of a, the call at 1 sets b among them, and
    // the first call then stores the members under a again.
    static void SetInList(AttributeBytesIndexedList& list, const std::vector<std::int32_t>& features, std::size_t at,
                          std::int32_t value)
    {
        const AttributeBytesFeatureId id(features[at]);
        if (at + 1 == features.size()) {
            list.SetAttributeBytes(id, AttributeBytesOptionValue(std::make_unique<AttributeBytesValueId>(value), true));
            return;
        }
        // Starting from the members already held keeps the other settings of the collection; a new
        // list is made only where there is none.
        std::unique_ptr<AttributeBytesIndexedList> members = list.GetCollection(id);
        if (members == nullptr) {
            members = std::make_unique<AttributeBytesIndexedList>();
        }
        SetInList(*members, features, at + 1, value);
        // members is an object of its own, so without storing it back under id the change made
        // below would be lost.
        AttributeBytesRawList raw;
        raw.ImportFromIndexedList(*members);
        list.SetAttributeBytes(id, AttributeBytesListValue(1, raw));
    }

    // Both are references, so the printer and the product must outlive the job.
    const Printer& m_printer;
    const fixtureproducts::FixtureProduct& m_product;
    // Storage of the DEVMODE that m_devmode is attached to. It must not be resized after the
    // constructor, since that could move the block away from under the attached pointer.
    std::vector<std::uint8_t> m_bytes;
    XDevmode m_devmode;
    AttributeBytesIndexedList m_settings;
    bool m_settingsChanged = false;
    std::string m_application;
    // Declared last and so destroyed first, while the m_devmode it was given still exists.
    std::unique_ptr<MsFeatureManager> m_manager;
};

// NAME=VALUE into the printer's data: a decimal number as a DWORD,
// "hex:..." as binary bytes.
void WriteHalftonePrinterData(const Printer& printer, const std::string& argument)
{
    const std::size_t equals = argument.find('=');
    if (equals == std::string::npos || equals == 0) {
        throw HalftoneCommandError("--printer-data takes NAME=VALUE, not \"" + QuotedInput(argument) + "\"");
    }
    const CXString name = CXString::FromUtf8(argument.substr(0, equals));
    const std::string value = argument.substr(equals + 1);
    // The prefix alone decides the form, so digits without "hex:" are read as decimal: "10" is
    // ten, "hex:10" is one byte.
    if (value.rfind("hex:", 0) == 0) {
        ByteBuffer bytes;
        if (!ByteBuffer::ConvertHexBinaryStringToByteBuffer(CXString::FromUtf8(value.substr(4)), bytes)) {
            throw HalftoneCommandError("\"" + QuotedInput(value) + "\" holds no hexadecimal bytes");
        }
        printer.SetPrinterDataBytes(name, bytes);
        return;
    }
    char* end = nullptr;
    // strtoull sets errno on overflow but does not clear it on success, so it has to start at 0.
    errno = 0;
    const unsigned long long number = std::strtoull(value.c_str(), &end, 10);
    // strtoull takes an empty text as 0 and wraps a minus sign around, so both are refused by
    // hand. "12x" stops at the x and fails the end check; 4294967295 passes and 4294967296 does
    // not.
    if (value.empty() || value[0] == '-' || *end != '\0' || errno != 0 || number > 0xFFFFFFFFull) {
        throw HalftoneCommandError("\"" + QuotedInput(value) + "\" is neither a 32-bit number nor hex:BYTES");
    }
    printer.SetPrinterDataDword(name, static_cast<std::uint32_t>(number));
}

void WriteHalftoneFile(const std::string& path, const ByteBuffer& bytes)
{
    if (const std::string unwritten = WriteOutputFile(path, bytes.GetData(), bytes.GetSize()); !unwritten.empty()) {
        throw HalftoneCommandError(unwritten);
    }
}

// The report the overrides wrote, if they wrote it.
void PrintHalftoneReport(const Printer& printer, const char* name, std::FILE* out)
{
    ByteBuffer bytes;
    DWORD type = 0;
    // A report that was not written prints no line and is no error.
    if (!printer.GetPrinterDataEx(CXString("PrinterDriverData"), CXString(name), bytes, &type)) {
        return;
    }
    // Text is made of two-byte units, so an odd size cannot be whole text and is reported as
    // binary, with its length only.
    if (type == REG_SZ && bytes.GetSize() % 2 == 0) {
        std::u16string text = bytes.getAsStringValue().Str();
        // A stored string may carry its terminating nulls, which would otherwise end up in the
        // printed text.
        while (!text.empty() && text.back() == u'\0') {
            text.pop_back();
        }
        std::fprintf(out, "report %s text %s\n", name, PrintableText(CXString(std::move(text))).c_str());
    } else {
        std::fprintf(out, "report %s binary %zu\n", name, bytes.GetSize());
    }
}

}  // namespace

int RunHalftoneCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err)
{
    try {
        std::string pdl = "pcl";
        bool colour = false;
        std::string settingsPath;
        std::string outPath;
        std::string trcPath;
        std::vector<std::string> printerData;
        std::vector<std::string> changes;
        // A repeated option replaces its earlier value, except --printer-data, which collects
        // them.
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const std::string& argument = arguments[i];
            if (argument == "--pdl" || argument == "--settings" || argument == "--printer-data" ||
                argument == "-o" || argument == "--trc-out") {
                // The next word is taken as the value whatever it looks like, so "-o -x" writes to
                // a file named -x; only an absent or empty one is refused.
                if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                    throw HalftoneCommandError(argument + " needs a value");
                }
                const std::string& value = arguments[++i];
                if (argument == "--pdl") {
                    if (value != "pcl" && value != "pclxl") {
                        throw HalftoneCommandError("--pdl takes pcl or pclxl, not \"" + QuotedInput(value) + "\"");
                    }
                    pdl = value;
                } else if (argument == "--settings") {
                    settingsPath = value;
                } else if (argument == "--printer-data") {
                    printerData.push_back(value);
                } else if (argument == "-o") {
                    outPath = value;
                } else {
                    trcPath = value;
                }
            } else if (argument == "--color") {
                colour = true;
            } else if (argument.rfind("-", 0) == 0) {
                // Tested after the known options, so anything else that starts with a dash is
                // refused here and cannot pass as a K=V.
                throw HalftoneCommandError("unknown option \"" + QuotedInput(argument) + "\"; " + kHalftoneUsage);
            } else {
                changes.push_back(argument);
            }
        }
        // Checked before the product and the printer are set up, so a refused settings file
        // changes neither.
        if (!settingsPath.empty()) {
            if (const std::string refusal = InputFileRefusal(settingsPath); !refusal.empty()) {
                throw HalftoneCommandError(refusal);
            }
        }
        std::string productError;
        const fixtureproducts::FixtureProduct* product = fixtureproducts::FixtureProductFromEnvironment(productError);
        if (product == nullptr) {
            throw HalftoneCommandError(productError);
        }
        fixtureproducts::CatalogueFixtureProduct(*product);
        // The owners of the tamarack and the rated-speed halftones.
        RegistryKey lists(3, ProductIdLists::kSettingsKey, KEY_ALL_ACCESS, true);
        lists.SetStringValue(ProductIdLists::kTamarackHalftone,
                             fixtureproducts::FindFixtureProduct("tamarack")->productId);
        lists.SetStringValue(ProductIdLists::kRatedSpeedHalftone,
                             fixtureproducts::FindFixtureProduct("halcyon")->productId);

        const Printer printer{CXString(kHalftonePrinterName)};
        // Written before the job below fetches the default DEVMODE and builds its manager on this
        // printer. Parsing let through only two languages, so anything but pcl is pclxl.
        printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue,
                                    pdl == "pcl" ? kHalftonePcl5Capability : kHalftonePclXlCapability);
        HalftoneJob job(printer, *product, colour);
        for (const std::string& change : changes) {
            job.Apply(change);
        }
        // A reference into the job, which must therefore live until the selection is done.
        std::vector<std::uint8_t>& bytes = job.Finish();
        // Comes after all changes were accepted, so a refused K=V leaves none of the
        // --printer-data values written.
        for (const std::string& value : printerData) {
            WriteHalftonePrinterData(printer, value);
        }
        // Reports left by an earlier run are removed, so those printed below stem from this
        // selection.
        for (const char* report : {PclHalftone::kTestHalftoneReport, PclHalftone::kTestTrcReport}) {
            printer.DeletePrinterData(CXString(report));
        }

        const HANDLE handle = printer.GetPrinterHandle(false);
        ProductData productData;
        productData.Initialize(handle, CXString(), 4, CXString());
        // Without --settings no path is set here, and productData stays as Initialize left it.
        if (!settingsPath.empty()) {
            productData.SetPath(PclHalftone::kSettingsFileKind, CXString::FromUtf8(settingsPath));
        }
        XDevmode devmode;
        devmode.AttachDevmode(reinterpret_cast<DEVMODEW*>(bytes.data()));
        std::unique_ptr<MsFeatureManager> manager;
        CreateMsFeatureManager(manager, handle, &devmode, 0, nullptr, nullptr);
        PclHalftone selector;
        ByteBuffer halftone;
        ByteBuffer trc;
        SIZE size{0, 0};
        selector.SelectHalftoneAndTrc(devmode, halftone, handle, productData, devmode, manager.get(), size, trc);
        std::fprintf(out, "size %d %d\n", static_cast<int>(size.cx), static_cast<int>(size.cy));
        std::fprintf(out, "trc %zu\n", trc.GetSize());
        // Built from the same handle, product data, DEVMODE and manager as the selection, so the
        // key belongs to the result printed above it.
        std::fprintf(out, "key %s\n",
                     PrintableText(selector.BuildHalftoneCacheKey(handle, productData, devmode, manager.get()))
                         .c_str());
        for (const char* report : {PclHalftone::kTestHalftoneReport, PclHalftone::kTestTrcReport}) {
            PrintHalftoneReport(printer, report, out);
        }
        // The files come last: if one cannot be written, the lines above are already on out and
        // the command still returns 1.
        if (!outPath.empty()) {
            WriteHalftoneFile(outPath, halftone);
        }
        if (!trcPath.empty()) {
            WriteHalftoneFile(trcPath, trc);
        }
        return 0;
    } catch (const HalftoneCommandError& e) {
        std::fprintf(err, "tavik-host halftone: %s\n", TerminalSafeText(e.What()).c_str());
    } catch (const TavikException& e) {
        std::fprintf(err, "tavik-host halftone: %s\n", DescribeFailure(e).c_str());
    }
    return 1;
}
