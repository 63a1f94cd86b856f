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

#include "complugins/features/lanfax/lanfaxfeatureids.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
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
#include "lanfaxdevice.h"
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
