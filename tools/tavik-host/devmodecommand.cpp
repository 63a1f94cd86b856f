#include "devmodecommand.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/compluginsexceptions.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devmode/msdevmodebase.h"
#include "complugins/featureservices/massset.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/features/finishingstaplingfeatures.h"
#include "complugins/features/finishingverticalfeature.h"
#include "complugins/features/lanfax/lanfaxfeatureids.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "complugins/features/watermarkverticalfeature.h"
#include "complugins/devmode/xdevmode.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/featurepolicies.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventwithfeaturenotification.h"
#include "win/promptservice.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/tables/valueenums.h"
#include "borrowingworkflow.h"
#include "devcapsdevicemodel.h"
#include "devicelikemodel.h"
#include "devmodechoices.h"
#include "fixtureproducts.h"
#include "hostfailure.h"
#include "hostinputfile.h"
#include "hostofferedsettings.h"
#include "hostoutput.h"
#include "hostprinterinstall.h"
#include "hostsuggestion.h"
#include "printabletext.h"
#include "printcustompaper.h"
#include "printinputtray.h"
#include "ticketcommand.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/productdata.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/trace.h"
#include "win/devmode.h"

const char* const kDevmodeCommandPrinterName = "Tavik PostScript Colour";

namespace {

// The printer the command plays: colour, PostScript, on the PostScript core.
const char* const kDevmodePrinterName = kDevmodeCommandPrinterName;
// The tray keyword given without its collection ("media-col").
const char* const kDevmodeParentlessTray = "input-tray";
// The tray of the job's effective collection, the model's mirror of the
// job's "media-col": nothing takes a tray from the mirror to the job.
const char* const kDevmodeEffectiveTray = "tkdv-effective-col/media-col/input-tray";
constexpr std::uint32_t kDevmodePrinterCapability = 0x200 | 0x800 | 0x2;
// Larger files are no DEVMODE.
constexpr std::size_t kLargestDevmodeFile = 1 << 20;

// Whether the keyword names the job's tray other than as
// "media-col/input-tray": without its collection or in the mirror.
bool IsDevmodeJobTrayAlias(const std::string& keyword)
{
    return keyword == kDevmodeParentlessTray || keyword == kDevmodeEffectiveTray;
}

const std::set<std::uint16_t> kTextEntryKeys = {2, 4, 6, 14, 20, 22};
const std::set<std::uint16_t> kNumberEntryKeys = {12, 15, 19, 24, 25};
// What the command prints as numbers besides those it sets.
const std::set<std::uint16_t> kReadOnlyNumberKeys = {23};

class DevmodeCommandError {
public:
    explicit DevmodeCommandError(std::string message) : m_message(std::move(message)) {}
    const std::string& What() const { return m_message; }

private:
    std::string m_message;
};

CXString NameField(const void* field)
{
    WCHAR name[CCHDEVICENAME] = {};
    std::memcpy(name, field, sizeof name);
    std::size_t length = 0;
    while (length < CCHDEVICENAME && name[length] != 0) {
        ++length;
    }
    return CXString(name, length);
}

// The bytes when they hold a whole DEVMODE; what is wrong, naming where
// they came from, when not.
std::vector<std::uint8_t> CheckedDevmodeBytes(const std::vector<std::uint8_t>& bytes, const std::string& source)
{
    if (bytes.size() < sizeof(DEVMODEW)) {
        throw DevmodeCommandError(source + ": " + std::to_string(bytes.size()) + " bytes, shorter than a DEVMODE");
    }
    if (!IsDevmodeWithinBytes(bytes.data(), bytes.size())) {
        const auto* dm = reinterpret_cast<const DEVMODEW*>(bytes.data());
        throw DevmodeCommandError(source + ": dmSize " + std::to_string(dm->dmSize) + " and dmDriverExtra " +
                                  std::to_string(dm->dmDriverExtra) + " claim more than its " +
                                  std::to_string(bytes.size()) + " bytes");
    }
    return bytes;
}

std::vector<std::uint8_t> ReadDevmodeFile(const std::string& path)
{
    if (const std::string refusal = InputFileRefusal(path); !refusal.empty()) {
        throw DevmodeCommandError(refusal);
    }
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw DevmodeCommandError(WithSystemReason(path + ": cannot be read", errno));
    }
    std::vector<std::uint8_t> bytes;
    char piece[4096];
    while (file.read(piece, sizeof piece) || file.gcount() > 0) {
        bytes.insert(bytes.end(), piece, piece + file.gcount());
        if (bytes.size() > kLargestDevmodeFile) {
            throw DevmodeCommandError(path + ": larger than any DEVMODE");
        }
    }
    return CheckedDevmodeBytes(bytes, path);
}

bool ParseNumber(const std::string& text, long long low, long long high, long long& value)
{
    if (text.empty() || text.size() > 12) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && end != nullptr && *end == '\0' && value >= low && value <= high;
}

// The keyword of a value number, or the number where the vocabulary lacks it.
std::string ValueKeyword(std::int32_t valueEnum)
{
    const auto value = static_cast<DataModelIds::tagValueEnum>(valueEnum);
    if (ValueId::DoesValueIdExist(value)) {
        return ValueId(value).GetAsCpssString().ToUtf8();
    }
    return std::to_string(valueEnum);
}

// The fax settings a product's devices take: its "fax-out-col" offer when
// its devices also offer the fax job type; null otherwise.
const fixtureproducts::OfferedFeature* DevmodeFaxSettingsOffer(const fixtureproducts::FixtureProduct& product)
{
    const fixtureproducts::OfferedFeature* faxSettings = nullptr;
    bool faxJobs = false;
    for (const fixtureproducts::OfferedFeature& offer : product.offers) {
        const std::string feature = offer.feature;
        if (feature == "fax-out-col") {
            faxSettings = &offer;
        } else if (feature == "tkdv-job-type" && offer.kind == fixtureproducts::OfferedFeature::kKeywords) {
            faxJobs = std::any_of(offer.values.begin(), offer.values.end(),
                                  [](const char* value) { return std::string(value) == "fax"; });
        }
    }
    return faxJobs ? faxSettings : nullptr;
}

// The DEVMODE as a plug-in holds it: an MS feature manager over its direct
// layer is a source of the device-like printer's data model, the private
// block's document properties and the DEVMODE's fields are loaded into the
// model's current settings, the changes are the user's, and the settings go
// back into the fields and the private block.
// What the printer reports beyond the device-like printer (whose copies
// range the DEVMODE's copies keep to): 11x17 (the paper that paper number 3
// resolves to), whether the job goes with its job ticket ("tkdv-print-tkif",
// which a print server's job sets) and the controller family of the fixture
// product the job prints on.
class DevmodePrinterExtras : public DataSource {
    // "tkdv-printer-controller-family"
    static constexpr int kDevmodeControllerFamily = 285;

public:
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        const auto feature = [](int number) { return static_cast<DataModelIds::tagFeatureEnum>(number); };
        ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
        const std::vector<ValueId> sizes{ValueId(static_cast<DataModelIds::tagValueEnum>(6431))};
        for (const SettingIdentifier& col : {SettingIdentifier(feature(210), feature(168)),
                                             SettingIdentifier(feature(477), feature(210), feature(168))}) {
            capabilities.AddOptionsCapability(col, sizes, true);
        }
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(feature(286))}, true);
        // The driver's language: PostScript, which the watermark's rules
        // look at.
        const ValueId postScript(static_cast<DataModelIds::tagValueEnum>(DataModelValues::VAL_PDL_PS));
        integrator.GetDefaultSettings().GetOptionFeature(FeatureId(feature(231))).SetValue(postScript);
        // The passcodes of the fixture product the job prints on, so that
        // its secure job types can be chosen.
        std::string unused;
        if (const fixtureproducts::FixtureProduct* product = fixtureproducts::FixtureProductFromEnvironment(unused)) {
            // The product's controller family, its only one: the DEVMODE
            // carries it to the job's rendering (the watermark's draw
            // flags among what it decides).
            const FeatureId family(feature(kDevmodeControllerFamily));
            const ValueId productFamily(static_cast<DataModelIds::tagValueEnum>(product->controllerFamily));
            capabilities.AddOptionsCapability(SettingIdentifier(family), {productFamily}, false);
            integrator.GetDefaultSettings().GetOptionFeature(family).SetValue(productFamily);
            AddLanFaxSettings(capabilities, *product);
            for (const fixtureproducts::OfferedFeature& offer : product->offers) {
                if (offer.kind == fixtureproducts::OfferedFeature::kPasscode &&
                    FeatureId::DoesFeatureIdExist(CXString(offer.feature))) {
                    capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(),
                                                                      {FeatureId(CXString(offer.feature))}, true);
                }
            }
            AddListsAndSwitches(capabilities, *product);
            AddInstalledOptions(integrator, *product);
        }
    }
    void UpdateCurrentSettings(FeatureServices&) override {}

private:
    // What the product offers that the device-like printer lacks: its lists
    // of options (the finishings, which the stapling choices write) and its
    // switches ("tkdv-pdl-encryption-enabled"), at the job root.
    static void AddListsAndSwitches(ICapabilitiesIntegrator& capabilities,
                                    const fixtureproducts::FixtureProduct& product)
    {
        for (const fixtureproducts::OfferedFeature& offer : product.offers) {
            if (!FeatureId::DoesFeatureIdExist(CXString(offer.feature))) {
                continue;
            }
            const FeatureId feature{CXString(offer.feature)};
            const bool list = offer.kind == fixtureproducts::OfferedFeature::kKeywords &&
                              feature.GetUniqueSyntax() == AttributeValue::AVTE_LISTOFVALUES;
            if (!list && offer.kind != fixtureproducts::OfferedFeature::kBoolean) {
                continue;
            }
            capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {feature}, true);
            if (list) {
                std::vector<ValueId> values;
                for (const char* name : offer.values) {
                    if (ValueId::DoesValueIdExist(feature, CXString(name))) {
                        values.emplace_back(feature, CXString(name));
                    }
                }
                capabilities.AddOptionsCapability(SettingIdentifier(feature), values, false);
            }
        }
    }

    // The output delivery unit the product's devices have installed (in
    // "installable-options-actual-col"), so that the driver's stapling
    // features offer the positions of the installed finisher here as the
    // printer's own model offers them, and a change refuses a position the
    // printer does not offer.
    static void AddInstalledOptions(SourceDataIntegratorInterfaces& integrator,
                                    const fixtureproducts::FixtureProduct& product)
    {
        ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
        for (const fixtureproducts::OfferedFeature& offer : product.offers) {
            if (offer.kind != fixtureproducts::OfferedFeature::kCollection ||
                !FeatureId::DoesFeatureIdExist(CXString(offer.feature))) {
                continue;
            }
            const FeatureId collection{CXString(offer.feature)};
            for (const fixtureproducts::OfferedFeature& member : offer.members) {
                if (member.kind != fixtureproducts::OfferedFeature::kKeywords || member.initial == nullptr ||
                    std::strcmp(member.feature, "installable-output-delivery-unit-actual") != 0 ||
                    !FeatureId::DoesFeatureIdExist(CXString(member.feature))) {
                    continue;
                }
                const FeatureId feature{CXString(member.feature)};
                if (!ValueId::DoesValueIdExist(feature, CXString(member.initial))) {
                    continue;
                }
                std::vector<ValueId> values;
                for (const char* name : member.values) {
                    if (ValueId::DoesValueIdExist(feature, CXString(name))) {
                        values.emplace_back(feature, CXString(name));
                    }
                }
                const SettingIdentifier setting(collection.GetFeatureEnum(), feature.GetFeatureEnum());
                capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {collection}, true);
                capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(collection.GetFeatureEnum()),
                                                                  {feature}, true);
                capabilities.AddOptionsCapability(setting, values, false);
                integrator.GetDefaultSettings()
                    .GetOptionFeatureFromContext(setting)
                    .SetValue(ValueId(feature, CXString(member.initial)));
            }
        }
    }

    // A product whose devices take the fax settings offers the fax job type
    // and the fax collection's members the device takes (its options with
    // their values, the texts, the sender's and the recipients'
    // collections), as the document sheets' fax feature does.
    static void AddLanFaxSettings(ICapabilitiesIntegrator& capabilities, const fixtureproducts::FixtureProduct& product)
    {
        const fixtureproducts::OfferedFeature* faxSettings = DevmodeFaxSettingsOffer(product);
        if (faxSettings == nullptr) {
            return;
        }
        const FeatureId jobType(CXString("tkdv-job-type"));
        const FeatureId fax(CXString("fax-out-col"));
        capabilities.AddOptionsCapability(SettingIdentifier(jobType), {ValueId(jobType, CXString("fax"))}, true);
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {fax}, true);
        std::vector<FeatureId> members;
        for (const fixtureproducts::OfferedFeature& member : faxSettings->members) {
            const FeatureId feature{CXString(member.feature)};
            members.push_back(feature);
            if (member.kind == fixtureproducts::OfferedFeature::kKeywords) {
                std::vector<ValueId> values;
                for (const char* name : member.values) {
                    values.emplace_back(feature, CXString(name));
                }
                capabilities.AddOptionsCapability(SettingIdentifier(fax, feature), values, true);
            }
        }
        // What the capabilities document does not carry: the texts, the
        // hold time and the collections inside the fax settings, the
        // sender's charge number and the recipients' details.
        const auto member = [](const char* keyword) { return FeatureId(CXString(keyword)); };
        for (const char* keyword : {"confirmation-sheet-email", "job-hold-until-time", "sender-col", "recipients-col"}) {
            members.push_back(member(keyword));
        }
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(fax), members, true);
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(fax, member("sender-col")),
                                                          {member("charge-number")}, true);
        capabilities.AddListOfFeaturesSupportedCapability(
            SettingIdentifier(fax, member("recipients-col")),
            {member("recipient-name"), member("destination-uri"), member("recipient-organization"),
             member("recipient-voice-phone-number"), member("recipient-email-address"),
             member("recipient-mailbox-number")},
            true);
    }
};

class DevmodeSession {
public:
    // changesMakeDevmode: the changes are made for the DEVMODE written back
    // (a setting it does not keep is refused); false: for the model alone.
    // printerName: the printer whose default DEVMODE and device settings
    // the session starts from. customSizePrinter: the printer whose range
    // of custom sizes the custom-size settings keep to, the one the
    // DEVMODE's job prints on (printerName when not given).
    explicit DevmodeSession(bool changesMakeDevmode = true, const std::string& printerName = kDevmodePrinterName,
                            const char* customSizePrinter = nullptr)
        : m_printer(CXString::FromUtf8(printerName)),
          m_changesMakeDevmode(changesMakeDevmode),
          m_customSizePrinter(customSizePrinter != nullptr ? std::string(customSizePrinter) : printerName)
    {
        m_printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, kDevmodePrinterCapability);
    }

    void Load(const std::string& path) { Load(path, nullptr); }
    // The DEVMODE of the bytes given, as a file of them would be read.
    void Load(const std::vector<std::uint8_t>& bytes) { Load(std::string(), &bytes); }

    void Load(const std::string& path, const std::vector<std::uint8_t>* given)
    {
        if (given != nullptr) {
            m_bytes = CheckedDevmodeBytes(*given, "the DEVMODE");
        } else if (path.empty()) {
            // The user's default; without one the printer's global default
            // (the one its installation published), else the core driver's.
            ByteBuffer made;
            if (!m_printer.GetPrinterInfo(9, made) && m_printer.GetPrinterInfo(8, made)) {
                TavikTrace::Write(CXString("tavik-host: the DEVMODE starts from the printer's global default"));
            }
            if (made.GetSize() == 0) {
                made = Printer::GetRawUserDefaultDevmode(Handle());
            }
            m_bytes.assign(made.GetData(), made.GetData() + made.GetSize());
        } else {
            m_bytes = ReadDevmodeFile(path);
        }
        // Only the DEVMODE's own bytes count.
        m_bytes.resize(DevmodeSize());
        m_devmode.AttachDevmode(Devmode());
        // Writing the settings back replaces a damaged block: what it was is
        // told from what was read.
        m_loadedDamage = m_devmode.GetOemDevmodeDamage();
        // The device-capability answers come first, as the plug-ins offer
        // them: they give the model's page sizes the printer's form names.
        m_capabilities.Initialize(Handle(), nullptr, false, 1, 0, 0);
        m_services = std::make_unique<ApplicationFeatureServices>(nullptr, &devicelikemodel::NoProductStrings(),
                                                                  Devmode(), Handle(), &m_capabilities);
        CreateMsFeatureManager(m_manager, Handle(), &m_devmode, 0, nullptr, m_services.get());
        m_model = std::make_unique<DataModelManager>(DataModelIds::DM_MODE_DOC_AND_DEVICE, CXString(),
                                                     devicelikemodel::NoProductStrings(), m_services.get(), false,
                                                     false);
        // The vertical features the document sheets' model holds: the
        // watermark, whose values are the user's watermarks, and on a
        // product that sends faxes the LAN fax feature, which declares the
        // fax settings of its own and writes the fax data file.
        // The finishing feature keeps the finishings in step with the
        // driver's stapling choices, which no DEVMODE carries.
        // Its finisher database is the one of the printer's product.
        ProductData productData;
        productData.Initialize(Handle(), CXString(), 4, CXString());
        m_finishing.SetPrinterContext(Handle(), productData);
        std::vector<DataSource*> sources{&m_device, &m_extras, &m_capabilities, m_manager.get(), &m_watermark,
                                         &m_finishing};
        std::string unused;
        const fixtureproducts::FixtureProduct* product = fixtureproducts::FixtureProductFromEnvironment(unused);
        if (product != nullptr && DevmodeFaxSettingsOffer(*product) != nullptr) {
            m_lanFax = std::make_unique<LanFaxVerticalFeature>();
            m_lanFax->SetPrinterContext(Handle());
            sources.push_back(m_lanFax.get());
        }
        m_model->PopulateFromSourceData(sources, true);
        ImportDocumentProperties();
        m_manager->SetCurrentMsPublicAndPrivateDmSettingsInDataModel(*m_model, 0);
    }

    void Apply(const std::string& argument)
    {
        // A misspelt keyword is answered with one the DEVMODE keeps.
        const auto takes = [this](const std::string& keyword) {
            return !m_changesMakeDevmode || NotKeptRefusal(keyword).empty();
        };
        const std::size_t equals = argument.find('=');
        if (equals == std::string::npos || equals == 0) {
            // The refusal, with the keywords a value alone is a value of.
            throw DevmodeCommandError(ApplyUserChange(*m_model, argument, takes));
        }
        const std::string key = argument.substr(0, equals);
        const std::string value = argument.substr(equals + 1);
        if (key.rfind("entry.", 0) == 0) {
            ApplyEntry(key, value);
            return;
        }
        // A tray outside a collection is the job's tray, as the data model
        // moves a tray it finds outside a media collection into the job's:
        // there the DEVMODE's source takes it (nothing reads it outside).
        // So is the tray of the job's effective collection, which would
        // otherwise sit in the document properties and reach no job.
        if (IsDevmodeJobTrayAlias(key)) {
            Apply(std::string("media-col/") + kDevmodeParentlessTray + "=" + value);
            return;
        }
        // The custom-size settings are kept as the DEVMODE's custom paper.
        const bool customSide = IsPrintCustomSizeSetting(argument);
        if (m_changesMakeDevmode && !customSide) {
            if (const std::string refused = NotKeptRefusal(key); !refused.empty()) {
                throw DevmodeCommandError(refused);
            }
        }
        if (const std::string refused = m_choices.Note(key, value); !refused.empty()) {
            throw DevmodeCommandError(refused);
        }
        if (const std::string refused = UntakenChoiceRefusal(key, value); !refused.empty()) {
            throw DevmodeCommandError(refused);
        }
        const std::string refused = ApplyUserChange(*m_model, argument, takes);
        if (!refused.empty()) {
            throw DevmodeCommandError(refused);
        }
        // The other setting of the same choice follows.
        for (const DevmodePartnerChange& partner : DevmodeChoices::PartnerChanges(key, value)) {
            const std::string partnerRefused = ApplyUserChange(*m_model, partner.argument);
            if (!partnerRefused.empty() && partner.required) {
                throw DevmodeCommandError(QuotedInput(argument) + " cannot be kept in the DEVMODE: " + partnerRefused);
            }
        }
        if (DevmodeChoices::IsPaper(key)) {
            m_papers.push_back(value);
            TakeNamedPaper(value);
        }
        if (customSide) {
            m_customSides.push_back(argument);
        }
    }

    void Finish(const std::string& outPath)
    {
        // The workflow object writes the changes back as the plug-ins have it
        // do: the document properties into entry 1 (only when every entry
        // still fits the block), then the fields and the core driver's part.
        // Settings that do not fit change nothing, and no file is written.
        // A paper a person named replaces a custom size the DEVMODE held,
        // which the write-back would keep custom.
        WriteNamedPaper();
        const bool written = WriteBackThroughWorkflow();
        if (!written && m_devmode.GetOemDevmode() != nullptr) {
            throw DevmodeCommandError("the settings do not fit the private block");
        }
        try {
            // Entries changed on the command line go in with the others.
            m_devmode.WriteOemDevmode();
        } catch (const ExceptionPrivateDevmodeBlockFull&) {
            throw DevmodeCommandError("the entries do not fit the private block");
        }
        // The paper the printer's own papers lack keeps its fields.
        WriteNamedPaper();
        WriteCustomPaper();
        if (!outPath.empty()) {
            if (const std::string unwritten = WriteOutputFile(outPath, m_bytes.data(), m_bytes.size());
                !unwritten.empty()) {
                throw DevmodeCommandError(unwritten);
            }
        }
    }

    // What a change takes, as tavik-host options lists it: the settings of
    // the model a change can name and the DEVMODE keeps.
    std::vector<OfferedSetting> OfferedSettings()
    {
        std::vector<OfferedSetting> settings = ListOfferedSettings(*m_model);
        settings.erase(std::remove_if(settings.begin(), settings.end(),
                                      [this](const OfferedSetting& setting) {
                                          return !NotKeptRefusal(setting.keyword).empty();
                                      }),
                       settings.end());
        for (OfferedSetting& setting : settings) {
            if (setting.kind == OfferedSetting::kOption) {
                KeepTakenChoices(setting.keyword, setting.choices);
            }
        }
        // The job's trays print takes: those whose bin the printer's driver
        // knows (print refuses the others). A tray without its collection
        // or in the effective one is the job's tray, and takes its values.
        const std::string jobTray = std::string("media-col/") + kDevmodeParentlessTray;
        const auto job = std::find_if(settings.begin(), settings.end(),
                                      [&jobTray](const OfferedSetting& setting) { return setting.keyword == jobTray; });
        if (job != settings.end()) {
            const FeatureId tray{CXString(kDevmodeParentlessTray)};
            const auto unknown = [&](const std::string& choice) {
                const std::uint32_t bin =
                    m_services->GetMsBinIdForTrayValue(ValueId(tray, CXString::FromUtf8(choice)), false);
                return bin == 0 || !PrintDriverKnowsBin(Handle(), Devmode(), static_cast<std::uint16_t>(bin));
            };
            job->choices.erase(std::remove_if(job->choices.begin(), job->choices.end(), unknown), job->choices.end());
            for (OfferedSetting& setting : settings) {
                if (IsDevmodeJobTrayAlias(setting.keyword)) {
                    setting.kind = job->kind;
                    setting.choices = job->choices;
                    setting.current = job->current;
                    setting.hasCurrent = job->hasCurrent;
                }
            }
        }
        return settings;
    }

    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    // What became of the changes that were not taken as given (a custom
    // size larger than the printer's largest), one sentence each.
    const std::vector<std::string>& Notes() const { return m_notes; }
    DataModelManager& Model() { return *m_model; }
    LanFaxVerticalFeature* LanFax() { return m_lanFax.get(); }

    std::vector<DevmodeWatermarkChoice> WatermarkChoices()
    {
        std::vector<ValueId> offered;
        m_model->GetCapabilitiesRef().GetSupportedValues(SettingIdentifier(FeatureId(CXString("tkdv-watermark"))),
                                                         offered);
        std::vector<DevmodeWatermarkChoice> choices;
        for (const ValueId& value : offered) {
            const auto type = m_watermark.GetTypeMap().find(value);
            choices.push_back({WatermarkVerticalFeature::GetWatermarkIdOfValue(value),
                               type != m_watermark.GetTypeMap().end() ? static_cast<std::int32_t>(type->second) : 0,
                               value.GetDisplayString().ToUtf8()});
        }
        return choices;
    }

    // The delete button of the sheets, on the chosen watermark.
    void PressWatermarkDelete()
    {
        m_model->ProcessEvent(EventWithFeatureNotification(
            EventId(DataModelIds::EVENT_DRIVER_UI_WM_REMOVE),
            SettingIdentifier(FeatureId(CXString("tkdv-watermark"))), nullptr));
    }

    void Print(std::FILE* out)
    {
        PrintPublicFields(out);
        MsDevmodeBase& layer = *m_manager->GetAccessLayer();
        for (const MsDevmodeFeatureRow& row : layer.GetFeatureList()) {
            if (row.inDataModel != 1) {
                continue;
            }
            std::string shown;
            try {
                const std::int32_t value = layer.GetMsFeatureValue(row.feature, 1);
                shown = row.valueTable != nullptr ? ValueKeyword(value) : std::to_string(value);
            } catch (const TavikException&) {
                shown = "unreadable";
            }
            std::fprintf(out, "%s=%s\n", FeatureKeyword(row.feature).c_str(), shown.c_str());
        }
        PrintPrivateBlock(out);
    }

private:
    HANDLE Handle() const { return m_printer.GetPrinterHandle(false); }
    DEVMODEW* Devmode() { return reinterpret_cast<DEVMODEW*>(m_bytes.data()); }
    std::size_t DevmodeSize()
    {
        const auto* dm = reinterpret_cast<const DEVMODEW*>(m_bytes.data());
        return std::max<std::size_t>(sizeof(DEVMODEW), std::size_t{dm->dmSize} + dm->dmDriverExtra);
    }

    static std::string FeatureKeyword(std::int32_t feature)
    {
        return FeatureId(static_cast<DataModelIds::tagFeatureEnum>(feature)).GetUniqueName().ToUtf8();
    }

    // Why a change of the setting KEY (a collection's member named by its
    // path) would not reach a job made from the DEVMODE, empty when it
    // would: a setting the DEVMODE keeps neither among its document
    // properties nor in the core driver's fields (nor in the finishings, as
    // the stapling choices are), nor one the session's LAN fax feature
    // keeps in the fax data file (its keep switches and prompts), is
    // dropped on the way.
    // The core driver's own settings take only the values of its tables
    // (any other fails as the DEVMODE is written back), and the paper only
    // a page size: the choices of the keyword that are neither go. False
    // for a keyword with no such rule.
    bool KeepTakenChoices(const std::string& keyword, std::vector<std::string>& choices) const
    {
        const CXString name = CXString::FromUtf8(keyword);
        if (keyword.find('/') != std::string::npos || !FeatureId::DoesFeatureIdExist(name)) {
            return false;
        }
        const FeatureId feature(name);
        std::function<bool(const std::string&)> untaken;
        if (DevmodeChoices::IsPaper(keyword)) {
            untaken = [feature](const std::string& choice) {
                static const PageSizeDictionary sizes(nullptr, true);
                const CXString value = CXString::FromUtf8(choice);
                return !ValueId::DoesValueIdExist(feature, value) || !sizes.Exists(ValueId(feature, value));
            };
        } else {
            const MsDevmodeFeatureRow* row = m_manager->GetAccessLayer()->FindFeatureListEntry(feature.GetFeatureEnum());
            if (row == nullptr || row->valueTable == nullptr) {
                return false;
            }
            untaken = [row](const std::string& choice) {
                for (const MsDevmodeValueRow* value = row->valueTable; value->display != nullptr; ++value) {
                    const auto id = static_cast<DataModelIds::tagValueEnum>(value->valueEnum);
                    if (ValueId::DoesValueIdExist(id) && ValueId(id).GetValueName().ToUtf8() == choice) {
                        return false;
                    }
                }
                return true;
            };
        }
        choices.erase(std::remove_if(choices.begin(), choices.end(), untaken), choices.end());
        return true;
    }

    // The refusal of a value KeepTakenChoices leaves out; empty otherwise.
    std::string UntakenChoiceRefusal(const std::string& key, const std::string& value)
    {
        // Listing the model's settings walks every feature: ask the rule
        // first, so a job of many settings does not list them once a setting.
        std::vector<std::string> none;
        if (!KeepTakenChoices(key, none)) {
            return std::string();
        }
        for (OfferedSetting& setting : ListOfferedSettings(*m_model)) {
            if (setting.keyword != key || setting.kind != OfferedSetting::kOption) {
                continue;
            }
            std::vector<std::string> choices = setting.choices;
            if (!KeepTakenChoices(key, choices) ||
                std::find(choices.begin(), choices.end(), value) != choices.end()) {
                return std::string();
            }
            std::string allowed;
            for (const std::string& choice : choices) {
                allowed += (allowed.empty() ? "" : ", ") + PrintableText(choice);
            }
            return "unknown value \"" + QuotedInput(value) + "\" for \"" + QuotedInput(key) + "\"" +
                   DidYouMean(value, choices) + (allowed.empty() ? std::string() : "; allowed: " + allowed);
        }
        return std::string();
    }

    std::string NotKeptRefusal(const std::string& key) const
    {
        const CXString name = CXString::FromUtf8(key.substr(0, key.find('/')));
        if (!FeatureId::DoesFeatureIdExist(name)) {
            return std::string();
        }
        const FeatureId feature(name);
        const SettingIdentifier setting(feature);
        FeaturePolicies& policies = m_model->GetFeaturePoliciesRef();
        // A setting the model lacks is an unknown keyword.
        if (!m_model->IsFeatureSupported(setting, false) || policies.IsSavedInDevMode(setting)) {
            return std::string();
        }
        const MsDevmodeFeatureRow* row = m_manager->GetAccessLayer()->FindFeatureListEntry(feature.GetFeatureEnum());
        if (row != nullptr && row->inDataModel == 1) {
            return std::string();
        }
        // The driver's stapling choices are views of the finishings, which
        // the DEVMODE keeps: the finishing feature writes a choice there.
        if (FinishingStaplingFeatures::IsStaplingFeature(feature.GetFeatureEnum())) {
            return std::string();
        }
        if (m_lanFax != nullptr) {
            using namespace LanFaxFeatureIds;
            for (const auto kept : {kAddDuplicatePrompt, kRemoveRecipientPrompt, kPersistRecipients, kPersistNotes,
                                    kPersistEmail}) {
                if (feature.GetFeatureEnum() == kept) {
                    return std::string();
                }
            }
        }
        const std::string shown = "\"" + QuotedInput(key) + "\"";
        if (policies.IsStatusFeature(feature)) {
            return shown + " is the device's state, not a setting";
        }
        if (policies.IsDeviceOnly(setting)) {
            return shown + " is a device setting, which a DEVMODE does not keep";
        }
        return shown + " is not kept in a DEVMODE, so no job would have it";
    }

    // The paper a person names is the DEVMODE's paper, as the core
    // driver's paper item sets it: its public fields, which the settings
    // take as they take the paper of any DEVMODE, in one mass set. That
    // makes it the application's paper and, unless the job's output size
    // is a choice of its own (scaled to fit, or a job paper of its own),
    // the output paper too, so that rules which hold only while the two
    // agree (the job watermark's) never see them apart.
    void TakeNamedPaper(const std::string& keyword)
    {
        if (const std::string refused = SetDevmodePaper(m_bytes, keyword); !refused.empty()) {
            throw DevmodeCommandError(refused);
        }
        MassSet massSet(*m_model);
        m_manager->SetMediaSizeFromMsPaperFields(m_model->GetFeatures(), m_model->GetMediaHandlerRef());
        massSet.End();
    }

    // The public paper fields of the paper a person named, unless they
    // hold it already.
    void WriteNamedPaper()
    {
        if (m_choices.Paper().empty()) {
            return;
        }
        if (const std::string refused = SetDevmodePaper(m_bytes, m_choices.Paper()); !refused.empty()) {
            throw DevmodeCommandError(refused);
        }
    }

    // The custom size the custom-size settings give, which the DEVMODE
    // keeps as its custom paper (its public fields, not its document
    // properties), fitted into the printer's range: written last, over the
    // paper the write-back left. A size below the range is refused.
    void WriteCustomPaper()
    {
        if (m_customSides.empty()) {
            return;
        }
        std::string note;
        if (const std::string refused = SetPrintCustomPaper(m_bytes, m_customSizePrinter, m_customSides, m_papers, note);
            !refused.empty()) {
            throw DevmodeCommandError(refused);
        }
        if (!note.empty()) {
            m_notes.push_back(note);
        }
    }

    // The settings the private block carries come in before the fields.
    void ImportDocumentProperties()
    {
        if (!m_devmode.HasAttribute(XDevmode::kEntryPersistedSettings)) {
            return;
        }
        const AttributeBytesIndexedList& properties =
            m_devmode.GetAttributeBytesIndexedListRef(PersistentAttributes::GetDataModelDocPropNameSpaceId());
        m_model->ImportAttributeBytesList(properties, E_INTERNAL_DATA_CURRENT_VERSION, E_ACTION_REPLACE,
                                          DataModelIds::SETTINGS_CURRENT, DataModelIds::DEFAULT_SETTINGS_ACTIVE,
                                          DataModelIds::FPE_DEVMODE_FEATURES, DataModelIds::IOECONTEXT_INCLUSIVE,
                                          DataModelIds::IOEFE_INCLUSIVE);
    }

    // A workflow object borrows the session's model, mapper and XDevmode
    // for the write and gives them back on every way out.
    bool WriteBackThroughWorkflow()
    {
        BorrowingWorkflow workflow(*m_model, m_manager.get(), m_devmode);
        return workflow.UpdatePublicAndPrivateDevmodeWithDataModelData();
    }

    void ApplyEntry(const std::string& key, const std::string& text)
    {
        long long number = 0;
        if (!ParseNumber(key.substr(6), 0, 65535, number) ||
            (kTextEntryKeys.count(static_cast<std::uint16_t>(number)) == 0 &&
             kNumberEntryKeys.count(static_cast<std::uint16_t>(number)) == 0)) {
            throw DevmodeCommandError("\"" + key + "\" is no entry that can be set");
        }
        if (m_devmode.GetOemDevmode() == nullptr) {
            throw DevmodeCommandError("the DEVMODE has no private block for \"" + key + "\"");
        }
        const auto entry = static_cast<std::uint16_t>(number);
        if (text.empty()) {
            m_devmode.RemoveValue(entry);
            return;
        }
        if (kTextEntryKeys.count(entry) != 0) {
            m_devmode.SetBytesValue(entry, ByteBuffer(CXString::FromUtf8(text)));
            return;
        }
        long long value = 0;
        if (!ParseNumber(text, INT32_MIN, UINT32_MAX, value)) {
            throw DevmodeCommandError("\"" + key + "\" takes a 32-bit number, not \"" + text + "\"");
        }
        m_devmode.SetBytesValue(entry, ByteBuffer::createFromIntValue(static_cast<std::int32_t>(value)));
    }

    void PrintPublicFields(std::FILE* out)
    {
        const DEVMODEW& dm = *Devmode();
        std::fprintf(out, "dmDeviceName=%s\n", PrintableText(NameField(dm.dmDeviceName)).c_str());
        const auto number = [out](const char* name, long long value) { std::fprintf(out, "%s=%lld\n", name, value); };
        number("dmSpecVersion", dm.dmSpecVersion);
        number("dmDriverVersion", dm.dmDriverVersion);
        number("dmSize", dm.dmSize);
        number("dmDriverExtra", dm.dmDriverExtra);
        std::fprintf(out, "dmFields=0x%08X\n", static_cast<unsigned>(dm.dmFields));
        number("dmOrientation", dm.dmOrientation);
        number("dmPaperSize", dm.dmPaperSize);
        number("dmPaperLength", dm.dmPaperLength);
        number("dmPaperWidth", dm.dmPaperWidth);
        number("dmScale", dm.dmScale);
        number("dmCopies", dm.dmCopies);
        number("dmDefaultSource", dm.dmDefaultSource);
        number("dmPrintQuality", dm.dmPrintQuality);
        number("dmColor", dm.dmColor);
        number("dmDuplex", dm.dmDuplex);
        number("dmYResolution", dm.dmYResolution);
        number("dmTTOption", dm.dmTTOption);
        number("dmCollate", dm.dmCollate);
        std::fprintf(out, "dmFormName=%s\n", PrintableText(NameField(dm.dmFormName)).c_str());
        number("dmLogPixels", dm.dmLogPixels);
        number("dmBitsPerPel", dm.dmBitsPerPel);
        number("dmPelsWidth", dm.dmPelsWidth);
        number("dmPelsHeight", dm.dmPelsHeight);
        number("dmNup", dm.dmNup);
        number("dmDisplayFrequency", dm.dmDisplayFrequency);
        number("dmICMMethod", dm.dmICMMethod);
        number("dmICMIntent", dm.dmICMIntent);
        number("dmMediaType", dm.dmMediaType);
        number("dmDitherType", dm.dmDitherType);
    }

    void PrintPrivateBlock(std::FILE* out)
    {
        tagOEMDEV* block = m_devmode.GetOemDevmode();
        if (block == nullptr) {
            std::fprintf(out, "private-block none\n");
            return;
        }
        const long offset = reinterpret_cast<std::uint8_t*>(block) - (m_bytes.data() + Devmode()->dmSize);
        std::fprintf(out, "private-block offset=%ld entries=%u\n", offset, static_cast<unsigned>(block->wEntryCount));
        if (m_loadedDamage == OEMDEV_DAMAGE_CRC_MISMATCH) {
            std::fprintf(out, "private-block damaged: checksum mismatch, read as empty\n");
        } else if (m_loadedDamage == OEMDEV_DAMAGE_ENTRY_OVERRUN) {
            std::fprintf(out, "private-block damaged: an entry runs past the block's end, read as empty\n");
        }
        for (const auto& [key, value] : m_devmode.GetPropertyBag()) {
            std::string shown = std::to_string(value->GetSize()) + " bytes";
            if (kTextEntryKeys.count(key) != 0 && value->GetSize() % 2 == 0) {
                shown = PrintableText(value->getAsStringValue());
            } else if ((kNumberEntryKeys.count(key) != 0 || kReadOnlyNumberKeys.count(key) != 0) &&
                       value->GetSize() == 4) {
                shown = std::to_string(static_cast<std::uint32_t>(value->getAsIntValue()));
            } else if (key == XDevmode::kEntryDefaultSource && value->GetSize() == 2) {
                shown = std::to_string(static_cast<std::int16_t>((*value)[0] | ((*value)[1] << 8)));
            }
            std::fprintf(out, "entry %u %s\n", static_cast<unsigned>(key), shown.c_str());
        }
    }

    Printer m_printer;
    const bool m_changesMakeDevmode;
    const std::string m_customSizePrinter;
    std::vector<std::uint8_t> m_bytes;
    XDevmode m_devmode;
    DevmodeChoices m_choices;
    // Every paper named, and the custom-size settings, as given.
    std::vector<std::string> m_papers;
    std::vector<std::string> m_customSides;
    std::vector<std::string> m_notes;
    // The private block as the DEVMODE came.
    tagOemDevmodeDamageEnum m_loadedDamage = OEMDEV_DAMAGE_NONE;
    devcapsdevicemodel::DevcapsDeviceSource m_device;
    DevmodePrinterExtras m_extras;
    WatermarkVerticalFeature m_watermark;
    FinishingVerticalFeature m_finishing;
    std::unique_ptr<LanFaxVerticalFeature> m_lanFax;
    MSDeviceCapabilities m_capabilities;
    std::unique_ptr<ApplicationFeatureServices> m_services;
    std::unique_ptr<MsFeatureManager> m_manager;
    std::unique_ptr<DataModelManager> m_model;
};

// Runs body on a fresh session; the session's failures become error.
template <typename Body>
bool WithDevmodeSession(std::string& error, Body&& body, bool changesMakeDevmode = true,
                        const std::string& printerName = kDevmodePrinterName)
{
    try {
        DevmodeSession session(changesMakeDevmode, printerName);
        return body(session);
    } catch (const DevmodeCommandError& e) {
        error = e.What();
    } catch (const TavikException& e) {
        error = DescribeFailure(e);
    }
    return false;
}

}  // namespace

bool MakeChangedDevmode(const std::vector<std::string>& changes, std::vector<std::uint8_t>& devmode,
                        std::string& error, std::vector<std::string>* notes, const std::string& printerName)
{
    return WithDevmodeSession(
        error,
        [&](DevmodeSession& session) {
            session.Load(std::string());
            for (const std::string& change : changes) {
                session.Apply(change);
            }
            session.Finish(std::string());
            devmode = session.Bytes();
            if (notes != nullptr) {
                *notes = session.Notes();
            }
            return true;
        },
        true, printerName);
}

bool WithChangedDevmodeModel(const std::vector<std::string>& changes, const DevmodeModelBody& body,
                             std::string& error, const std::string& printerName)
{
    return WithDevmodeSession(
        error,
        [&](DevmodeSession& session) {
            session.Load(std::string());
            for (const std::string& change : changes) {
                session.Apply(change);
            }
            return body(session.Model(), session.LanFax(), error);
        },
        false, printerName);
}

bool PrintDevmodeAsDevmodeCommand(const std::vector<std::uint8_t>& devmode, std::FILE* out, std::string& error)
{
    return WithDevmodeSession(error, [&](DevmodeSession& session) {
        session.Load(devmode);
        session.Finish(std::string());
        session.Print(out);
        return true;
    });
}

bool ListDevmodeOfferedSettings(const std::string& printerName, std::vector<OfferedSetting>& settings,
                                std::string& error)
{
    return WithDevmodeSession(
        error,
        [&](DevmodeSession& session) {
            session.Load(std::string());
            settings = session.OfferedSettings();
            return true;
        },
        true, printerName);
}

bool ListDevmodeWatermarks(std::vector<DevmodeWatermarkChoice>& choices, std::string& error)
{
    return WithDevmodeSession(error, [&](DevmodeSession& session) {
        session.Load(std::string());
        choices = session.WatermarkChoices();
        return true;
    });
}

bool DeleteDevmodeWatermark(std::int32_t id, std::string& error)
{
    return WithDevmodeSession(error, [&](DevmodeSession& session) {
        session.Load(std::string());
        session.Apply("tkdv-watermark=" + std::to_string(id));
        PromptService::TakeMessageBoxes();
        session.PressWatermarkDelete();
        for (const DevmodeWatermarkChoice& choice : session.WatermarkChoices()) {
            if (choice.id == id) {
                error = "watermark " + std::to_string(id) + " was not deleted";
                return false;
            }
        }
        return true;
    });
}

int RunDevmodeCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err)
{
    return RunDevmodeCommand(arguments, out, err, kDevmodePrinterName);
}

int RunDevmodeCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err,
                      const char* customSizePrinter)
{
    std::string inPath;
    std::string outPath;
    std::vector<std::string> changes;
    try {
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const std::string& argument = arguments[i];
            if (argument == "--in" || argument == "--out") {
                if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                    throw DevmodeCommandError(argument + " needs a FILE");
                }
                (argument == "--in" ? inPath : outPath) = arguments[++i];
            } else if (argument.rfind("-", 0) == 0) {
                throw DevmodeCommandError("unknown option \"" + QuotedInput(argument) +
                                          "\"; usage: tavik-host devmode [--in FILE] [--out FILE] [K=V ...]");
            } else {
                changes.push_back(argument);
            }
        }
        // The printer's DEVMODE is the product's: a printer installed for
        // another product is installed anew for it first.
        std::string productError;
        const fixtureproducts::FixtureProduct* product = fixtureproducts::FixtureProductFromEnvironment(productError);
        if (product == nullptr) {
            throw DevmodeCommandError(productError);
        }
        std::string reinstalled;
        if (const std::string refusal = FollowCommandPrinterProduct(kDevmodePrinterName, *product, reinstalled);
            !refusal.empty()) {
            throw DevmodeCommandError(refusal);
        }
        if (!reinstalled.empty()) {
            std::fprintf(err, "tavik-host devmode: %s\n", reinstalled.c_str());
        }
        DevmodeSession session(true, kDevmodePrinterName, customSizePrinter);
        session.Load(inPath);
        for (const std::string& change : changes) {
            session.Apply(change);
        }
        session.Finish(outPath);
        for (const std::string& note : session.Notes()) {
            std::fprintf(err, "tavik-host devmode: %s\n", TerminalSafeText(note).c_str());
        }
        session.Print(out);
        return 0;
    } catch (const DevmodeCommandError& e) {
        std::fprintf(err, "tavik-host devmode: %s\n", TerminalSafeText(e.What()).c_str());
    } catch (const TavikException& e) {
        std::fprintf(err, "tavik-host devmode: %s\n", DescribeFailure(e).c_str());
    }
    return 1;
}
