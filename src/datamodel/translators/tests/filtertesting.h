// Helpers for the attribute-filter tests: run-time features whose policies
// are chosen for the test, and policies whose print answer can be refused
// the way the capabilities refuse it.
#pragma once

#include <set>
#include <string>

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/featureidlist.h"
#include "datamodel/datamodeldll/featurepolicies.h"
#include "datamodel/datamodeldll/tests/settingidtesting.h"
#include "toolbelt/cxstring.h"

namespace filtertesting {

using namespace DataModelIds;
using settingidtesting::Render;

// Features of the generated table.
constexpr tagFeatureEnum kCopies = tagFeatureEnum(43);
constexpr tagFeatureEnum kContrast = tagFeatureEnum(121);
constexpr tagFeatureEnum kMediaCol = tagFeatureEnum(210);
constexpr tagFeatureEnum kMediaType = tagFeatureEnum(175);
constexpr tagFeatureEnum kPageOverrides = tagFeatureEnum(199);
constexpr tagFeatureEnum kCoverFrontContext = tagFeatureEnum(497);  // parent type E_CPSS_XXX_CONTEXT_PARENT
constexpr tagFeatureEnum kFormsCol = tagFeatureEnum(206);
constexpr tagFeatureEnum kFormName = tagFeatureEnum(71);
constexpr tagFeatureEnum kJobObjectAttributes = tagFeatureEnum(866);
constexpr tagFeatureEnum kContextBasedRestrictions = tagFeatureEnum(609);
constexpr tagFeatureEnum kCreatorNameAttributes = tagFeatureEnum(623);  // a header of every kind of document
constexpr tagFeatureEnum kJobPassword = tagFeatureEnum(638);

// A run-time feature with every policy at its quietest but those given.
struct NewFeature {
    const char* name;
    DataModelModeEnum mode = DM_MODE_DOCUMENT;
    CapabilitySourceEnum capabilitySource = E_CAPSOURCE_OTHER;
    CpssDefinedFlagEnum cpss = E_NOT_CPSS_DEFINED;
    StatusFlagEnum status = E_NOT_STATUS;
    TkifParticipationEnum tkif = E_TKIF_NO_PARTICIPATION;
    DevmodeParticipationEnum devmode = E_DEVMODE_NO_PARTICIPATION;
    SavedSettingsParticipationEnum saved = E_SAVED_SETTINGS_NO_PARTICIPATION;
    DefaultSettingsParticipationEnum defaults = E_DEFAULT_SETTINGS_NO_PARTICIPATION;
    DriverDefaultsParticipationEnum driverDefaults = E_DRIVER_DEFAULTS_NO_PARTICIPATION;
    StockListParticipateEnum stockList = E_STOCK_LIST_NO_PARTICIPATION;
    CapabilitiesValidationPolicyEnum validation = E_CAPABILITIES_FULLY_VALIDATED;
    ParentTypeEnum parentType = E_NOT_A_PARENT;

    // The same feature on every call of one test program.
    tagFeatureEnum Get() const
    {
        const CXString keyword(name);
        if (FeatureId::DoesFeatureIdExist(keyword)) {
            return FeatureId(keyword).GetFeatureEnum();
        }
        return FeatureId::CreateNewFeature(keyword, AttributeValue::AVTE_OPTION, mode, capabilitySource, cpss,
                                           E_REQUIRED_NEVER, E_IMMUTABLE_NEVER, status, tkif, E_NOT_CODE_DRIVEN,
                                           devmode, saved, defaults, driverDefaults, stockList, validation,
                                           E_NOT_STATE_ONLY, parentType, E_DOES_NOT_HAVE_XXX_DEFAULT, FeatureIdList(),
                                           CpssSyntax(CpssSyntax::ECPSS_KEYWORD), FEATURE_ENUM_ANY, nullptr)
            .GetFeatureEnum();
    }
};

// The policy rules of the dictionary; printing can be refused per feature,
// as the capabilities do for a feature the print collection does not list.
class TestPolicies : public FeaturePolicies {
public:
    explicit TestPolicies(DataModelModeEnum mode = DM_MODE_DOC_AND_DEVICE) : FeaturePolicies(mode) {}
    bool IsRequired(const SettingIdentifier&, bool) const override { return false; }
    bool IsReadOnly(const SettingIdentifier&, bool) const override { return false; }
    bool IsExportTkifCapable(const SettingIdentifier& setting) const override
    {
        return FeaturePolicies::IsExportTkifCapable(setting);
    }
    bool IsImportTkifCapable(const SettingIdentifier& setting) const override
    {
        return FeaturePolicies::IsImportTkifCapable(setting);
    }
    bool IsPrintedTkifCapable(const SettingIdentifier& setting) const override
    {
        return refusedForPrint.count(setting.GetLeafFeatureEnum()) == 0 &&
               IsPrintedTkifCapable_ThisDoesNotConsiderCapabilities(setting);
    }

    std::set<tagFeatureEnum> refusedForPrint;
};

}  // namespace filtertesting
