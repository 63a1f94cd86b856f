// A data model with the LAN fax feature, populated as a device-like printer
// of a controller family would be: the device source supports every option
// feature with its values and declares what a fax device and the printing
// preferences add (the fax collection with its passcode, confirmation and
// recipients, copies, scaling, the printed sizes, booklet, the watermark
// preview switch); then the feature and the model's own sources integrate.
// The printer is a real one of the print system; the model's page sizes
// come from the dictionary services.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "complugins/lanfaxfeatureids.h"
#include "complugins/lanfaxverticalfeature.h"
#include "constraintengine/constraintenginemkii.h"
#include "constraintengine/constraintmkiidefinition.h"
#include "constraintengine/multivaluecondition.h"
#include "constraintengine/optionbasefeatureinfo.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/bytesfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/tables/valueenums.h"
#include "deviceinterface/productidlists.h"
#include "devicelikemodel.h"
#include "dictionaryapplicationfeatureservices.h"
#include "tavik/outsidetool.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/registrykeynames.h"
#include "toolbelt/user.h"

namespace lanfaxtesting {

using namespace DataModelIds;
using namespace DataModelValues;
namespace lfx = LanFaxFeatureIds;

constexpr auto kNoAssert = static_cast<UnsupportedFeatureAssertEnum>(4);
constexpr const char* kPrinterName = "Fax Office";

inline ValueId V(std::int32_t value)
{
    return ValueId(static_cast<tagValueEnum>(value));
}

inline std::vector<ValueId> Values(const std::vector<std::int32_t>& numbers)
{
    std::vector<ValueId> values;
    for (const std::int32_t number : numbers) {
        values.push_back(V(number));
    }
    return values;
}

// The user's LAN fax preferences key of the test's printer.
inline CXString PreferencesKey()
{
    return TavikUtilities::ConvertPrinterNameToRegistryKey(CXString(kPrinterName), nullptr) + CXString("\\") +
           TavikUtilities::GetLanFaxPreferencesKey();
}

// Puts a product id on one of the machine's product id lists.
inline void ListProductId(const char* list, const char* productIds)
{
    RegistryKey(3, ProductIdLists::kSettingsKey, KEY_ALL_ACCESS, true).SetStringValue(list, CXString(productIds));
}

// What the device supports beside the option features.
struct FaxDevice {
    // The fax collection, and with it the fax job type.
    bool offersFax = true;
    // The fax sizes the device reports itself; none when empty.
    std::vector<std::int32_t> faxSizes;
    // The fax passcode of the job.
    bool passcode = true;
    // Features the device does not support after all.
    std::vector<tagFeatureEnum> withheld;
};

inline void DeclareFaxDevice(SourceDataIntegratorInterfaces& integrator, const FaxDevice& device)
{
    ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
    const auto features = [](std::initializer_list<tagFeatureEnum> list) {
        return std::vector<FeatureId>(list.begin(), list.end());
    };
    caps.AddListOfFeaturesSupportedCapability(
        SettingIdentifier(),
        features({lfx::kMsCopies, lfx::kMsScale, lfx::kBwDarkness, lfx::kBooklet, lfx::kWatermarkPreviewOn,
                  lfx::kEffectiveCol, lfx::kApplicationCol, lfx::kMaxRecipients, lfx::kHelpPath, lfx::kWatermarkPreview,
                  lfx::kWatermarkPaperSizeOptions}),
        true);
    caps.AddIntegerRangeCapability(SettingIdentifier(lfx::kMsCopies), 1, 999);
    caps.AddIntegerRangeCapability(SettingIdentifier(lfx::kMsScale), 25, 400);
    caps.AddIntegerRangeCapability(SettingIdentifier(lfx::kBwDarkness), -3, 3);
    caps.AddIntegerRangeCapability(SettingIdentifier(lfx::kMaxRecipients), 1, 250);
    const std::vector<ValueId> printedSizes =
        Values({VAL_NA_LETTER, VAL_NA_LEGAL, VAL_ISO_A4, VAL_ISO_A3, VAL_ISO_A5, VAL_LEDGER, VAL_SA_216X343_OFICIO});
    for (const tagFeatureEnum collection : {lfx::kEffectiveCol, lfx::kApplicationCol}) {
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(collection), {FeatureId(FEATURE_ENUM_MEDIA_COL)},
                                                  true);
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(collection, FEATURE_ENUM_MEDIA_COL),
                                                  {FeatureId(lfx::kMediaSizeOption)}, true);
        caps.AddOptionsCapability(SettingIdentifier(collection, FEATURE_ENUM_MEDIA_COL, lfx::kMediaSizeOption),
                                  printedSizes, false);
    }
    if (device.offersFax) {
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), features({lfx::kFaxOutCol}), true);
        std::vector<FeatureId> members = features({lfx::kConfirmationEmail, lfx::kNotificationEmail,
                                                   lfx::kRecipientsCol});
        if (device.passcode) {
            members.emplace_back(lfx::kJobPassword);
            members.emplace_back(lfx::kJobPasswordEncryption);
            caps.AddOptionsCapability(SettingIdentifier(lfx::kFaxOutCol, lfx::kJobPasswordEncryption),
                                      {V(VAL_TAVIK_SIMPLE_1)}, false);
        }
        if (!device.faxSizes.empty()) {
            members.emplace_back(FEATURE_ENUM_MEDIA_COL);
            caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(lfx::kFaxOutCol, FEATURE_ENUM_MEDIA_COL),
                                                      {FeatureId(lfx::kMediaSizeOption)}, true);
            caps.AddOptionsCapability(
                SettingIdentifier(lfx::kFaxOutCol, FEATURE_ENUM_MEDIA_COL, lfx::kMediaSizeOption),
                Values(device.faxSizes), false);
        }
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(lfx::kFaxOutCol), members, true);
        caps.AddListOfFeaturesSupportedCapability(
            SettingIdentifier(lfx::kFaxOutCol, lfx::kRecipientsCol),
            features({lfx::kRecipientName, lfx::kDestination, lfx::kRecipientOrganization, lfx::kRecipientVoicePhone,
                      lfx::kRecipientEmail, lfx::kRecipientMailbox}),
            true);
    }
    for (const tagFeatureEnum feature : device.withheld) {
        caps.RemoveFeatureCapability(SettingIdentifier(feature));
    }
    // A job as it is before it becomes a fax job: two-sided, in colour,
    // three copies at 90 %, on ledger paper, two pages a sheet.
    const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
    defaults.GetOptionFeature(FeatureId(lfx::kSides)).SetValue(V(VAL_TWO_SIDED_LONG_EDGE));
    defaults.GetOptionFeature(FeatureId(lfx::kColorEffectsType)).SetValue(V(VAL_COLOR));
    defaults.GetOptionFeature(FeatureId(lfx::kPageLayout)).SetValue(V(VAL_2_UP));
    defaults.GetOptionFeature(FeatureId(lfx::kDriverPdl)).SetValue(V(VAL_PDL_PS));
    defaults.GetIntegerFeature(FeatureId(lfx::kMsCopies)).SetValue(3);
    defaults.GetIntegerFeature(FeatureId(lfx::kMsScale)).SetValue(90);
    defaults.GetIntegerFeature(FeatureId(lfx::kBwDarkness)).SetValue(2);
    defaults.GetIntegerFeature(FeatureId(lfx::kMaxRecipients)).SetValue(20);
    defaults.GetBooleanFeature(FeatureId(lfx::kBooklet)).SetValue(false);
    defaults.GetBooleanFeature(FeatureId(lfx::kWatermarkPreviewOn)).SetValue(true);
    for (const tagFeatureEnum collection : {lfx::kEffectiveCol, lfx::kApplicationCol}) {
        defaults.GetOptionFeatureFromContext(SettingIdentifier(collection, FEATURE_ENUM_MEDIA_COL, lfx::kMediaSizeOption))
            .SetValue(V(VAL_LEDGER));
    }
}

// The model's product: its family, id, job-ticket level, address book and
// colour.
struct FaxProduct {
    std::int32_t family = VALUE_ENUM_UNSPECIFIED;
    const char* productId = "";
    const char* tkptLevel = "";
    bool addressBook = false;
    bool color = false;
};

struct FaxModelOptions {
    FaxDevice device;
    // Without product data the model knows no family.
    bool withProduct = true;
    FaxProduct product;
    // The printer context is set before population.
    bool printerContext = true;
    // Runs after the device declared its features, before the feature.
    std::function<void(SourceDataIntegratorInterfaces&)> extra;
    // The same device without the fax feature, to compare with.
    bool withFeature = true;
    // Further sources, after the feature.
    std::vector<DataSource*> sources;
};

class FaxModel {
public:
    explicit FaxModel(const FaxModelOptions& options = FaxModelOptions())
        : m_printer(CXString(kPrinterName)),
          m_device([options](SourceDataIntegratorInterfaces& integrator) {
              DeclareFaxDevice(integrator, options.device);
              if (options.extra) {
                  options.extra(integrator);
              }
          })
    {
        m_product.SetControllerFamily(options.product.family);
        m_product.SetPrinterProductUniqueId(CXString(options.product.productId));
        m_product.SetInfo(CXString("TKPT_SUPPORT"), CXString(options.product.tkptLevel));
        m_product.SetSupportsDeviceAddressBook(options.product.addressBook);
        m_product.SetInfo(14, CXString(options.product.color ? "Color" : "Monochrome"));
        m_pFeature = std::make_unique<LanFaxVerticalFeature>(options.withProduct ? &m_product : nullptr);
        if (options.printerContext) {
            m_pFeature->SetPrinterContext(m_printer.GetPrinterHandle(false));
        }
        std::vector<DataSource*> sources{&m_device};
        if (options.withFeature) {
            sources.push_back(m_pFeature.get());
        }
        sources.insert(sources.end(), options.sources.begin(), options.sources.end());
        m_pModel = devicelikemodel::PopulateModel(sources, nullptr, &m_services);
    }

    DataModelManager& Model() { return *m_pModel; }
    LanFaxVerticalFeature& Feature() { return *m_pFeature; }
    HANDLE PrinterHandle() const { return m_printer.GetPrinterHandle(false); }
    ICapabilitiesIntegrator& Caps() { return m_pModel->GetCapabilitiesIntegrator(); }

    bool Supported(const SettingIdentifier& setting) { return Caps().IsFeatureSupported(setting, true, true); }
    std::vector<std::int32_t> Offered(const SettingIdentifier& setting)
    {
        std::vector<ValueId> values;
        Caps().GetSupportedValues(setting, values);
        std::vector<std::int32_t> numbers;
        for (const ValueId& value : values) {
            numbers.push_back(value.GetValueEnum());
        }
        return numbers;
    }
    std::size_t ConstraintDefinitions()
    {
        return dynamic_cast<ConstraintEngineMkII&>(m_pModel->GetConstraintsIntegrator()).GetConstraintDefinitions().size();
    }

    // The sizes a fax job may be printed on, as the rule of the setting (the
    // effective or the application size) lists them, and the size it
    // prefers; empty and 5001 without such a rule. The data model holds
    // both sizes fixed (the application's request and what follows from
    // it): the engine does not change them, it only restricts them.
    struct SizeRule {
        // A set: the rule keeps no order.
        std::set<std::int32_t> sizes;
        std::int32_t preferred = VALUE_ENUM_UNSPECIFIED;
        int rules = 0;
    };
    SizeRule FaxSizeRule(const SettingIdentifier& size)
    {
        SizeRule rule;
        const auto& engine = dynamic_cast<ConstraintEngineMkII&>(m_pModel->GetConstraintsIntegrator());
        for (const TvkSharedPtr<ConstraintMkIIDefinition>& definition : engine.GetConstraintDefinitions()) {
            const auto* target = dynamic_cast<const MultiValueCondition*>(&definition->GetTargetCondition());
            if (target == nullptr || !target->GetConstrainableFeature().IsRepresented(size)) {
                continue;
            }
            ++rule.rules;
            rule.sizes.clear();
            const TvkSharedPtr<std::vector<ValueId>> values = target->GetValSet()->GetValuesAsVectorOfValueId();
            for (const ValueId& value : *values) {
                rule.sizes.insert(value.GetValueEnum());
            }
            ValueId preferred;
            if (OptionBaseFeatureInfo::GetOptionValueId(target->GetConditionOptions().GetPreferredAlternateValue().get(),
                                                        preferred)) {
                rule.preferred = preferred.GetValueEnum();
            }
        }
        return rule;
    }

    // Current values; 5001 (or -1, false, empty) while unspecified.
    std::int32_t Option(const SettingIdentifier& setting) const
    {
        ValueId value;
        if (m_pModel->GetCurrentSettingsRef().GetOptionValue(setting, value) != SETTING_SPECIFIED) {
            return VALUE_ENUM_UNSPECIFIED;
        }
        return value.GetValueEnum();
    }
    std::int32_t Integer(const SettingIdentifier& setting) const
    {
        std::int32_t value = -1;
        m_pModel->GetCurrentSettingsRef().GetIntegerValue(setting, value);
        return value;
    }
    bool Boolean(const SettingIdentifier& setting) const
    {
        bool value = false;
        m_pModel->GetCurrentSettingsRef().GetBooleanValue(setting, value);
        return value;
    }
    std::string String(const SettingIdentifier& setting) const
    {
        CXString value;
        m_pModel->GetCurrentSettingsRef().GetStringValue(setting, value);
        return value.ToUtf8();
    }
    // Defaults.
    std::int32_t DefaultOption(const SettingIdentifier& setting)
    {
        ValueId value;
        if (!m_pModel->GetOptionFeature(setting).GetDefaultValue(value, kNoAssert)) {
            return VALUE_ENUM_UNSPECIFIED;
        }
        return value.GetValueEnum();
    }

    // Values of the default settings (of the job list the data sources write).
    std::string DefaultString(const SettingIdentifier& setting)
    {
        CXString value("(none)");
        m_pModel->GetDefaultSettings().GetStringFeatureFromContext(setting).GetValue(value, kNoAssert);
        return value.ToUtf8();
    }
    std::int32_t DefaultInteger(const SettingIdentifier& setting)
    {
        std::int32_t value = -1;
        m_pModel->GetDefaultSettings().GetIntegerFeatureFromContext(setting).GetValue(value, kNoAssert);
        return value;
    }
    int DefaultBoolean(const SettingIdentifier& setting)
    {
        bool value = false;
        if (!m_pModel->GetDefaultSettings().GetBooleanFeatureFromContext(setting).GetValue(value, kNoAssert)) {
            return -1;
        }
        return value ? 1 : 0;
    }
    std::int32_t DefaultOptionOfList(const SettingIdentifier& setting)
    {
        ValueId value;
        if (!m_pModel->GetDefaultSettings().GetOptionFeatureFromContext(setting).GetValue(value, kNoAssert)) {
            return VALUE_ENUM_UNSPECIFIED;
        }
        return value.GetValueEnum();
    }

    void SetOption(const SettingIdentifier& setting, std::int32_t value) { SetOption(setting, V(value)); }
    void SetOption(const SettingIdentifier& setting, const ValueId& value)
    {
        m_pModel->GetOptionFeature(setting).SetValue(value, true, false);
        m_pModel->NotifyObservers();
    }
    void SetBoolean(const SettingIdentifier& setting, bool value)
    {
        m_pModel->GetBooleanFeature(setting).SetValue(value);
        m_pModel->NotifyObservers();
    }
    void SetString(const SettingIdentifier& setting, const CXString& value)
    {
        m_pModel->GetStringFeature(setting).SetValue(value);
        m_pModel->NotifyObservers();
    }
    void ChooseJobType(std::int32_t jobType) { SetOption(SettingIdentifier(lfx::kJobType), jobType); }
    void Raise(EventEnum event, std::intptr_t parameter = 0)
    {
        m_pModel->ProcessEvent(EventNotification(EventId(event), reinterpret_cast<void*>(parameter)));
        m_pModel->NotifyObservers();
    }

private:
    ProductData m_product;
    DictionaryApplicationFeatureServices m_services{&devicelikemodel::NoProductStrings()};
    Printer m_printer;
    devicelikemodel::DeviceLikeSource m_device;
    std::unique_ptr<LanFaxVerticalFeature> m_pFeature;
    std::unique_ptr<DataModelManager> m_pModel;
};

// Changes the job type's capabilities again each time they change, a given
// number of times, while the model is populated (it hears of them after
// the fax feature does, which then hears of its change), keeping fax among
// them; it counts what it heard.
// Each change may also do what a source decides then (given the model).
class JobTypeAnnouncer : public DataSource, public IObserver {
public:
    using Reaction = std::function<void(SourceDataIntegratorInterfaces&)>;
    explicit JobTypeAnnouncer(int changes, Reaction reaction = Reaction())
        : m_remaining(changes), m_reaction(std::move(reaction))
    {
    }
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observers) override
    {
        observers.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES), SettingIdentifier(lfx::kJobType),
                                   FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_DELAYED);
    }
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override { m_pIntegrator = &integrator; }
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observers) override
    {
        observers.UnregisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES), SettingIdentifier(lfx::kJobType),
                                     FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_DELAYED);
    }
    void UpdateCurrentSettings(FeatureServices&) override {}
    void ProcessNotification(const INotification&, std::uint32_t) override
    {
        ++m_heard;
        if (m_remaining == 0 || m_pIntegrator == nullptr) {
            return;
        }
        --m_remaining;
        if (m_reaction) {
            m_reaction(*m_pIntegrator);
        }
        ICapabilitiesIntegrator& caps = m_pIntegrator->GetCapabilitiesIntegrator();
        std::vector<ValueId> jobTypes;
        caps.GetSupportedValues(SettingIdentifier(lfx::kJobType), jobTypes);
        if (jobTypes.size() > 1) {
            std::rotate(jobTypes.begin(), jobTypes.begin() + 1, jobTypes.end());
            caps.AddOptionsCapability(SettingIdentifier(lfx::kJobType), jobTypes, false);
        }
    }
    int Heard() const { return m_heard; }
    int Remaining() const { return m_remaining; }

private:
    int m_remaining;
    Reaction m_reaction;
    int m_heard = 0;
    SourceDataIntegratorInterfaces* m_pIntegrator = nullptr;
};

// A family's product.
inline FaxModelOptions FamilyModel(std::int32_t family, const char* productId = "model-1")
{
    FaxModelOptions options;
    options.product.family = family;
    options.product.productId = productId;
    return options;
}

// Runs the python3 program (the file's path is sys.argv[1]) and gives what
// it printed; the test fails when it does not end well.
inline std::string RunPython(const std::string& program, const std::string& path)
{
    if (!tavik::test::RequireTool("python3")) {
        return std::string();
    }
    tavik::test::TemporaryFolder folder("tavik-lanfax-python");
    const std::string script = folder.Path() + "/program.py";
    std::ofstream(script) << program;
    const tavik::test::ToolResult result = tavik::test::RunTool("python3 '" + script + "' '" + path + "'");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return result.output;
}

}  // namespace lanfaxtesting
