/*
 * Builds a job ticket from KEYWORD=VALUE arguments and writes it to a stream. RunTicketCommand
 * populates a data model, passes the settings through ApplyUserChange, exports the changed model
 * into the DEVMODE held by HostTicketDevmode, starts a document for its id and name, and has
 * HostTicketRenderer generate the ticket into a buffer. The order matters: the DEVMODE takes the
 * model as it stands, so the changes come first, and the job must exist before the rendering that
 * is given its id. ApplyUserChange returns a refusal as text, which RunTicketCommand turns into a
 * TicketCommandError and then into one line on err.
 */
#include "ticketcommand.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "hostfailure.h"
#include "hostofferedsettings.h"
#include "hostsuggestion.h"
#include "printabletext.h"
#include "complugins/compluginsexceptions.h"
#include "complugins/renbase/renbase.h"
#include "complugins/renbase/renbasefeatures.h"
#include "complugins/renbase/renbasesettings.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/devmode/xoempdev.h"
#include "devicelikemodel.h"
#include "spooler/printjobs.h"
#include "ticketproduct.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "win/devmode.h"
#include "ticketdevicemodel.h"
#include "datamodel/translators/tkiftranslator.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/dimension.h"
#include "toolbelt/tavikexception.h"

namespace {

// The values of an option as a refusal lists them: every one, never cut
// short, so that the one meant can be found in it.
std::string TicketAllowedValues(const std::vector<std::string>& values)
{
    std::string list;
    for (const std::string& value : values) {
        // The separator goes before every value but the first: "A4" and "Letter" give "A4,
        // Letter", and no values give an empty string.
        list += (list.empty() ? "" : ", ") + PrintableText(value);
    }
    return list;
}

}  // namespace

// Works in three steps: split the argument, resolve the keyword to a setting the model supports,
// then parse the value by the syntax of the feature. The model is changed only by the SetValue
// call just before an empty string is returned, so a refused argument leaves the setting as it
// was.
std::string ApplyUserChange(DataModelFeatureServices& model, const std::string& argument,
                            const std::function<bool(const std::string&)>& takes)
{
    // Only the first "=" splits, so a value may hold more of them: "a=b=c" is keyword "a" with
    // value "b=c".
    const std::string::size_type equals = argument.find('=');
    // Called only on the way to a refusal, so an accepted change never lists the settings. An
    // empty takes lets every keyword through; takes must see the keyword before it is moved out of
    // the offer.
    const auto offeredValues = [&model, &takes] {
        std::vector<OfferedValues> values;
        for (OfferedSetting& offer : ListOfferedSettings(model)) {
            if (!takes || takes(offer.keyword)) {
                values.push_back({std::move(offer.keyword), std::move(offer.choices)});
            }
        }
        return values;
    };
    if (equals == std::string::npos || equals == 0) {
        // A value alone ("landscape"): the keywords that take it.
        return "expected KEYWORD=VALUE, got \"" + QuotedInput(argument) + "\"" +
               (equals == 0 ? std::string() : ValueOfOtherKeywords(argument, offeredValues()));
    }
    const std::string keyword = argument.substr(0, equals);
    const std::string text = argument.substr(equals + 1);
    // A name only older drivers' stored settings give: the name to use.
    if (const std::string retired = RetiredKeywordNote(keyword); !retired.empty()) {
        // Answered before the keyword is looked up, so a retired name gets its own note and not a
        // nearest-spelling guess.
        return "unknown keyword \"" + QuotedInput(keyword) + "\"" + retired;
    }
    // A member of a collection: the keywords of the path joined by "/".
    SettingIdentifier setting;
    CXString name;
    // Each round resolves one part of the path and nests it in the setting built so far: "a/b"
    // first gives the setting a, then b within a. After the loop name holds the last part, whose
    // feature decides below how the value is parsed.
    for (std::string::size_type start = 0;;) {
        const std::string::size_type slash = keyword.find('/', start);
        name = CXString::FromUtf8(keyword.substr(start, slash == std::string::npos ? slash : slash - start));
        if (!FeatureId::DoesFeatureIdExist(name)) {
            // Drops the parts already matched, so that a path with a wrong later part is not taken
            // for a change of its parent.
            setting = SettingIdentifier();
            break;
        }
        setting = start == 0 ? SettingIdentifier(FeatureId(name)) : SettingIdentifier(setting, FeatureId(name));
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    // A name the dictionary knows is not enough: this model must support the setting too, or the
    // keyword counts as unknown.
    if (setting.IsFeatJob() || !model.IsFeatureSupported(setting, false)) {
        const std::vector<OfferedValues> values = offeredValues();
        std::vector<std::string> offered;
        for (const OfferedValues& offer : values) {
            offered.push_back(offer.keyword);
        }
        // A misspelt keyword, else a value typed as one ("landscape").
        std::string hint = DidYouMean(keyword, offered);
        if (hint.empty()) {
            hint = ValueOfOtherKeywords(keyword, values);
        }
        return "unknown keyword \"" + QuotedInput(keyword) + "\"" + hint;
    }
    const std::string shownKeyword = QuotedInput(keyword);
    const std::string unknownValue = "unknown value \"" + QuotedInput(text) + "\" for \"" + shownKeyword + "\"";
    CapabilitiesManager& capabilities = model.GetCapabilitiesRef();
    const FeatureId feature(name);
    switch (feature.GetUniqueSyntax()) {
    case AttributeValue::AVTE_OPTION: {
        const CXString valueName = CXString::FromUtf8(text);
        std::vector<ValueId> supported;
        // Without a list from the model, or with an empty one, any value the dictionary has for
        // the feature is accepted, and a refusal then names the dictionary's values instead.
        const bool listed = capabilities.GetSupportedValues(setting, supported) && !supported.empty();
        const auto refusal = [&] {
            const std::vector<std::string> values =
                ValueKeywords(listed ? supported : DictionaryValuesOfFeature(feature));
            return unknownValue + DidYouMean(text, values) +
                   (values.empty() ? std::string() : "; allowed: " + TicketAllowedValues(values));
        };
        // The name is checked before a ValueId is made of it; the check against the model's own
        // list can only follow once there is a ValueId to compare.
        if (!ValueId::DoesValueIdExist(feature, valueName)) {
            return refusal();
        }
        const ValueId value(feature, valueName);
        if (listed && std::find(supported.begin(), supported.end(), value) == supported.end()) {
            return refusal();
        }
        model.GetOptionFeature(setting).SetValue(value);
        return std::string();
    }
    case AttributeValue::AVTE_INTEGER: {
        char* end = nullptr;
        // strtoll sets errno on overflow but never clears it, so an older error would otherwise
        // refuse a good number.
        errno = 0;
        const long long number = std::strtoll(text.c_str(), &end, 10);
        // Empty text needs its own test, because strtoll then leaves end on the terminating zero
        // as it does after a full parse. "12x" stops at the "x" and is refused.
        if (text.empty() || *end != '\0' || errno != 0) {
            return shownKeyword + ": \"" + QuotedInput(text) + "\" is not a whole number";
        }
        // The bounds start at the limits of the 32-bit type, so the cast below loses nothing even
        // where the model gives no range: 3000000000 fits a long long but is above 2147483647, and
        // is refused as too large.
        std::int32_t lower = INT32_MIN;
        std::int32_t upper = INT32_MAX;
        const bool ranged = capabilities.GetIntegerRange(setting, lower, upper);
        if (number < lower || number > upper) {
            return ranged ? shownKeyword + ": " + std::to_string(number) + " is out of range " +
                                std::to_string(lower) + "-" + std::to_string(upper)
                          : shownKeyword + ": " + std::to_string(number) + " is too large";
        }
        model.GetIntegerFeature(setting).SetValue(static_cast<std::int32_t>(number));
        return std::string();
    }
    case AttributeValue::AVTE_STRING:
        // Any text is taken, the empty one of "KEYWORD=" included.
        model.GetStringFeature(setting).SetValue(CXString::FromUtf8(text));
        return std::string();
    case AttributeValue::AVTE_BOOLEAN:
        // Only these two lower-case words count; "1", "yes" or "True" are refused.
        if (text != "true" && text != "false") {
            return shownKeyword + ": \"" + QuotedInput(text) + "\" is neither true nor false";
        }
        model.GetBooleanFeature(setting).SetValue(text == "true");
        return std::string();
    case AttributeValue::AVTE_DIMENSION: {
        Dimension length;
        if (!length.SetValue(CXString::FromUtf8(text), DU_CPSS_LENGTH_UNIT)) {
            return shownKeyword + ": \"" + QuotedInput(text) + "\" is not a length";
        }
        model.GetDimensionFeature(setting).SetValue(length);
        return std::string();
    }
    default:
        return "\"" + shownKeyword + "\" cannot be given on the command line";
    }
}

namespace {

// Carries a finished message up to RunTicketCommand. Throwing it, and not returning, lets the
// destructors run on the way, so a started job is deleted on failure too.
class TicketCommandError {
public:
    explicit TicketCommandError(std::string message) : m_message(std::move(message)) {}
    const std::string& What() const { return m_message; }

private:
    std::string m_message;
};

// Hands the command's model to the renderer as the job's reusable wrapper
// does once the user-interface library validated it.
class HostTicketWrapper : public WorkflowObjectWithReusableDataModel {
public:
    explicit HostTicketWrapper(DataModelManager* model) : m_pModel(model) {}
    DataModelManager* GetWorkflowDataModel() override { return m_pModel; }
    MsFeatureManager* GetMsFeatureManager() override { return nullptr; }

private:
    // Not owned: the unique_ptr in RunTicketCommand holds the model, which has to outlive the
    // renderer using this wrapper.
    DataModelManager* m_pModel;
};

// The rendering side of the job: the rendering base and nothing more.
class HostTicketRenderer : public RenBase {
public:
    // Adds nothing, since the model handed over by the wrapper has been populated already.
    void ProvideDataSources(TaggedDataSourceList&) override {}
    HRESULT RendererSpecificOperation() override { return E_NOTIMPL; }
};

// A started document of the printer, deleted again when the ticket is done.
class HostTicketJob {
public:
    HostTicketJob(HANDLE printer, const CXString& document) : m_printer(printer), m_document(document)
    {
        DOC_INFO_1W info{};
        // DOC_INFO_1W wants a writable pointer. It points into m_document, which is initialised
        // before this body runs.
        info.pDocName = const_cast<LPWSTR>(m_document.c_str());
        m_jobId = StartDocPrinterW(printer, 1, reinterpret_cast<const BYTE*>(&info));
        if (m_jobId == 0) {
            // A throw from the constructor means the destructor never runs, so no deletion is
            // tried with job id 0.
            throw TicketCommandError("the printer took no job");
        }
    }
    // Uses the printer handle, so the Printer it came from must be destroyed after this object;
    // RunTicketCommand declares it earlier for that. A copy would delete the same job twice, hence
    // the deleted copy operations.
    ~HostTicketJob() { SetJobW(m_printer, m_jobId, 0, nullptr, JOB_CONTROL_DELETE); }
    HostTicketJob(const HostTicketJob&) = delete;
    HostTicketJob& operator=(const HostTicketJob&) = delete;

    DWORD Id() const { return m_jobId; }
    const CXString& Document() const { return m_document; }

private:
    HANDLE m_printer;
    CXString m_document;
    DWORD m_jobId = 0;
};

// The printer's default DEVMODE with the job's settings written back as the
// property sheets' OK writes them: the document properties into the private
// block, with "tkdv-print-tkif" on, and the copies and collation the
// application asked for into the public fields (the printer's default
// collation where it asked none).
class HostTicketDevmode {
public:
    HostTicketDevmode(HANDLE printer, DataModelManager& model)
    {
        const ByteBuffer made = Printer::GetRawUserDefaultDevmode(printer);
        m_bytes.assign(made.GetData(), made.GetData() + made.GetSize());
        const auto* dm = reinterpret_cast<const DEVMODEW*>(m_bytes.data());
        // Makes room for the public part and the private block behind it: dmSize 220 and
        // dmDriverExtra 1000 give 1220 bytes. The resize may move the buffer, so dm must not be
        // used after this line.
        m_bytes.resize(std::max<std::size_t>(sizeof(DEVMODEW), std::size_t{dm->dmSize} + dm->dmDriverExtra));
        FeatureServices& services = model.GetFeatureServices();
        std::int32_t copies = 1;
        if (RenBaseSettings::Integer(services, RenBaseSettings::Path(RenBaseIds::kCopies), copies)) {
            Public().dmCopies = static_cast<std::int16_t>(copies);
        }
        // A collation the job does not ask keeps the printer's default.
        const auto collation = RenBaseSettings::Option(services, RenBaseSettings::Path(RenBaseIds::kSheetCollate));
        if (collation == RenBaseIds::V(5410) || collation == RenBaseIds::V(5411)) {
            Public().dmCollate = collation == RenBaseIds::V(5410) ? 1 : 0;
        }
        // Attached by address, so this follows the last resize of m_bytes; the buffer must keep
        // its size from here on.
        m_devmode.AttachDevmode(&Public());
        AttributeBytesRawList properties = model.ExportAttributeBytesRawList(
            DataModelIds::SETTINGS_CURRENT, DataModelIds::DEFAULT_SETTINGS_ACTIVE, DataModelIds::FPE_DEVMODE_FEATURES,
            DataModelIds::IOECONTEXT_INCLUSIVE, DataModelIds::IOEFE_INCLUSIVE);
        AttributeBytesIndexedList indexed;
        indexed.ImportFromRawList(properties);
        // Added after the import, so that it joins the exported settings in the one list written
        // to the private block.
        indexed.SetAttributeBytes(AttributeBytesFeatureId(RenBaseIds::kPrintTkif), AttributeBytesBooleanValue(true, true));
        m_devmode.SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), indexed);
        m_devmode.WriteOemDevmode();
    }

    DEVMODEW& Public() { return *reinterpret_cast<DEVMODEW*>(m_bytes.data()); }
    XDevmode& Private() { return m_devmode; }

private:
    std::vector<std::uint8_t> m_bytes;
    XDevmode m_devmode;
};

}  // namespace

int RunTicketCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err)
{
    try {
        bool pjl = false;
        bool header = false;
        std::vector<std::string> changes;
        bool encrypted = false;
        bool passcode = false;
        for (const std::string& argument : arguments) {
            if (argument == "--pjl") {
                pjl = true;
            } else if (argument == "--header") {
                header = true;
            } else if (argument.rfind("-", 0) == 0) {
                throw TicketCommandError("unknown option \"" + QuotedInput(argument) +
                                         "\"; usage: tavik-host ticket [--pjl | --header] [KEYWORD=VALUE ...]");
            } else {
                encrypted = encrypted || argument == "tkdv-pdl-encryption-enabled=true";
                // The size test asks for at least one character after the "=", so an empty
                // passcode does not count as one.
                passcode = passcode || (argument.rfind("tkdv-job-password-override=", 0) == 0 &&
                                        argument.size() > std::strlen("tkdv-job-password-override="));
                changes.push_back(argument);
            }
        }
        if (pjl && header) {
            throw TicketCommandError("--pjl and --header are two forms of the ticket: give one");
        }
        // The rendering base encrypts the document only for a job with a
        // passcode: without one the ticket would go out as if unencrypted.
        if (encrypted && !passcode) {
            throw TicketCommandError("tkdv-pdl-encryption-enabled=true needs the job's passcode "
                                     "(tkdv-job-password-override=PASSCODE): without it the job is not encrypted");
        }
        Printer printer{CXString(ticketproduct::kPrinterName)};
        printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, ticketproduct::kDriverCapability);
        // The two special forms take different ways into the ticket: --header through the device
        // settings stored here, --pjl through the product data made below.
        ticketproduct::StoreDeviceSettings(printer, header);
        const HANDLE handle = printer.GetPrinterHandle(false);
        ProductData product = ticketproduct::MakeProductData(pjl);

        auto model = std::make_unique<DataModelManager>(DataModelIds::DM_MODE_DOC_AND_DEVICE, CXString(),
                                                        devicelikemodel::NoProductStrings(), nullptr, false, false);
        ticketdevicemodel::TicketDeviceSource device;
        ticketproduct::TicketProductSource ticketProduct;
        std::vector<DataSource*> sources{&device, &ticketProduct};
        // Has to come before the changes, because ApplyUserChange asks the model which settings
        // and values it supports.
        model->PopulateFromSourceData(sources, true);
        for (const std::string& change : changes) {
            // Changes apply in the order given, and the first refusal ends the command before a
            // job is started.
            const std::string refused = ApplyUserChange(*model, change);
            if (!refused.empty()) {
                throw TicketCommandError(refused);
            }
        }
        HostTicketDevmode devmode(handle, *model);

        const HostTicketJob job(handle, CXString("tavik-host ticket"));
        XOemPdev pdev;
        pdev.SetLong(16, job.Id());
        pdev.SetString(7, job.Document());
        ByteBuffer ticket;
        {
            HostTicketRenderer renderer;
            renderer.SetJobWrapper(new HostTicketWrapper(model.get()), nullptr);
            // Fills the buffer and not out, so a failure up to here leaves no partial ticket on
            // the stream.
            if (!renderer.GenerateTkif(handle, &devmode.Public(), &pdev, &devmode.Private(), ticket,
                                       RenBase::kDriverPostScript, 4096, &product, nullptr, nullptr)) {
                throw TicketCommandError("the job's settings asked for no job ticket");
            }
        }
        std::fwrite(ticket.GetData(), 1, ticket.GetSize(), out);
        // Only the raw XML form gets the closing CR-LF; the other two go out just as generated.
        if (!pjl && !header) {
            std::fputs("\r\n", out);
        }
        return 0;
    } catch (const TicketCommandError& e) {
        std::fprintf(err, "tavik-host ticket: %s\n", TerminalSafeText(e.What()).c_str());
    } catch (const ExceptionPrivateDevmodeBlockFull&) {
        std::fprintf(err, "tavik-host ticket: the settings do not fit the DEVMODE's private block: a text is too long\n");
    } catch (const TavikException& e) {
        std::fprintf(err, "tavik-host ticket: %s\n", DescribeFailure(e).c_str());
    }
    // Reached from each handler above, once it has written its line to err.
    return 1;
}
