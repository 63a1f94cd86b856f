// The built-in named settings: their names and contents, the constraints
// that hide those the device cannot honour, and the job type a loaded
// setting gets when it names none.
#include <algorithm>
#include <iterator>

#include "complugins/savedsettings/savedsettingsconstraints.h"
#include "complugins/savedsettings/savedsettingsfeatureids.h"
#include "complugins/savedsettings/savedsettingsmgr.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/idefaultsettings.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/optioncapability.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/tables/valueenums.h"
#include "datamodel/transactions/transactionref.h"
#include "toolbelt/textresourceloader.h"

using namespace DataModelIds;
using namespace DataModelValues;
namespace ssf = SavedSettingsFeatureIds;

namespace {

// The job types a loaded setting may fall back to, in their order, each
// with the device-configuration switch that enables it.
struct BuiltInJobTypeLink {
    std::int32_t jobType;
    // The switch counts only when it is supported and its value is true. Two job types may share
    // one, as saved and personal saved print share 782's neighbour 792.
    tagFeatureEnum enabledBy;
};

// The order is a rule, not a listing: ChooseEnabledJobType starts at the entry of the requested
// job type and only moves towards the end. Moving an entry changes which job types can stand in
// for the ones before it.
constexpr BuiltInJobTypeLink kBuiltInJobTypeChain[] = {
    {VAL_NORMAL_PRINT, ssf::F(782)},     {VAL_SECURE_PRINT, ssf::F(783)},         {VAL_PROOF_PRINT, ssf::F(791)},
    {VAL_DELAYED_PRINT, ssf::F(785)},    {VAL_TKDV_JOB_TYPE_FAX, ssf::F(787)},     {VAL_SAVE, ssf::F(786)},
    {VAL_SAVED_PRINT, ssf::F(792)},      {VAL_PERSONAL_SAVED_PRINT, ssf::F(792)},  {VAL_PERSONAL_PRINT, ssf::F(789)},
    {VAL_HOLD_JOB, ssf::F(794)},         {VAL_PRINT_WITH, ssf::F(793)},           {VAL_CREATE_BACKGROUND_FORM, ssf::F(795)},
};

// Positions of the seven built-in names in SavedSettingsMgr::kBuiltInNameTexts.
enum BuiltInNameIndex : std::size_t {
    // These positions must stay in step with kBuiltInNameTexts, because they index the vector
    // GetBuiltInNames fills in that order. For example, kBuiltInTwoUp is 2 and names[2] is the
    // text 4649; reordering one side alone would give a name another setting's content.
    kBuiltInTwoSidedStapled = 0,  // 4648
    kBuiltInTonerSaver = 1,       // 1337
    kBuiltInTwoUp = 2,            // 4649
    kBuiltInBooklet = 3,          // 3632
    kBuiltInDraftWatermark = 4,   // 4650
    kBuiltInFax = 5,              // 4651
    kBuiltInNormalPrint = 6,      // 4652
};

}  // namespace

// ---- Names ----

const CXString& SavedSettingsMgr::GetEcoName()
{
    // An empty member means not loaded yet, so a text that loads as empty is asked for again at
    // the next call.
    if (m_strEcoName.IsEmpty()) {
        m_strEcoName = TextResourceLoader::LoadStringW(kEcoNameText);
    }
    return m_strEcoName;
}

const std::vector<CXString>& SavedSettingsMgr::GetBuiltInNames()
{
    if (m_builtInNames.empty()) {
        for (const std::uint32_t text : kBuiltInNameTexts) {
            m_builtInNames.push_back(TextResourceLoader::LoadStringW(text));
        }
    }
    return m_builtInNames;
}

// The eco name is compared separately because GetBuiltInNames does not hold it.
bool SavedSettingsMgr::IsBuiltInOrEcoName(const CXString& name)
{
    const std::vector<CXString>& names = GetBuiltInNames();
    return name.Compare(GetEcoName()) == 0 ||
           std::any_of(names.begin(), names.end(), [&](const CXString& builtIn) { return name.Compare(builtIn) == 0; });
}

// ---- Contents ----

void SavedSettingsMgr::ApplyEcoSetting()
{
    ApplyBuiltInContent(GetEcoName(), true);
}

// The eco name does not belong here: it is not in the list the lookup searches, so it would bring
// the reset to defaults without the eco content. ApplyEcoSetting is the way to that.
void SavedSettingsMgr::ApplyBuiltInSetting(const CXString& name)
{
    ApplyBuiltInContent(name, false);
}

// Works in two steps: reset everything to the standard defaults, then set the few values that make
// up the named setting. The reset comes first because it would otherwise wipe those values. A name
// that matches no built-in still gets the reset and nothing more.
void SavedSettingsMgr::ApplyBuiltInContent(const CXString& name, bool eco)
{
    DataModelFeatureServices& services = CurrentServices();
    {
        // The content lands on the standard defaults, whichever defaults
        // are active.
        const std::unique_ptr<TransactionRef> transaction = services.GetOpenTransactionRef();
        IDefaultSettings& defaults = Integrator().GetAdvancedDefaultSettingsInterface();
        // The active kind is switched only around the event and put back before the transaction
        // closes, so the caller finds the same defaults active as before.
        const DefaultSettingsEnum remembered = defaults.GetActiveDefaultsKind();
        defaults.SetActiveDefaults(DEFAULT_SETTINGS_STANDARD);
        SendDefaultAllEvent();
        defaults.SetActiveDefaults(remembered);
        transaction->Close(true);
    }
    // Unsupported features are skipped one by one, so a device that lacks some of them still gets
    // the rest of the setting.
    auto set = [&](tagFeatureEnum feature, std::int32_t value) {
        if (IsSupported(feature)) {
            SetOption(feature, value);
        }
    };
    auto setTrue = [&](tagFeatureEnum feature) {
        if (IsSupported(feature)) {
            services.GetBooleanFeature(SettingIdentifier(feature)).SetValue(true);
        }
    };
    if (eco) {
        set(ssf::kSides, VAL_TWO_SIDED_LONG_EDGE);
        set(ssf::kJobSheets, VAL_JOB_SHEETS_NONE);
        return;
    }
    const std::vector<CXString>& names = GetBuiltInNames();
    // The comparison is with the loaded texts, so the name must be the one from the string table.
    // An unknown name gives names.size(), which is 7 and falls to the default case.
    const auto found = std::find_if(names.begin(), names.end(), [&](const CXString& n) { return n.Compare(name) == 0; });
    switch (found == names.end() ? names.size() : static_cast<std::size_t>(std::distance(names.begin(), found))) {
    case kBuiltInTwoSidedStapled:
        set(ssf::kSides, VAL_TWO_SIDED_LONG_EDGE);
        set(ssf::kFinishingSimple, VAL_TKDV_UI_FINSHING_SIMPLE_TKDV_20);
        set(ssf::kFinishingSimpleStaple, VAL_TKDV_UI_FINSHING_SIMPLE_STAPLE_TKDV_20);
        set(ssf::kFinishingOneStaple, VAL_TKDV_UI_FINSHING_1_STAPLE_TKDV_20);
        break;
    case kBuiltInTonerSaver: set(ssf::kTonerSaver, VAL_TONER_SAVER_STANDARD); break;
    case kBuiltInTwoUp:
        set(ssf::kSides, VAL_TWO_SIDED_LONG_EDGE);
        set(ssf::kPageLayout, VAL_2_UP);
        break;
    case kBuiltInBooklet:
        setTrue(ssf::kBooklet);
        set(ssf::kFinishingBooklet, VAL_TKDV_BOOKLET_LAYOUT);
        setTrue(ssf::kFinishingBookletCreation);
        // Only a margin value of none is replaced; any other value found after the booklet
        // features are set is kept.
        if (IsSupported(ssf::kBookletMargins) &&
            services.GetOptionFeature(SettingIdentifier(ssf::kBookletMargins)).GetValue().GetValueEnum() ==
                VAL_TKDV_MARGINS_NONE) {
            SetOption(ssf::kBookletMargins, VAL_TKDV_MARGINS_STANDARD);
        }
        break;
    case kBuiltInDraftWatermark:
        // Two features must be supported here: the watermark itself, and the saved watermark
        // setting that the helper checks.
        if (IsSupported(ssf::kWatermark)) {
            set(ssf::kSavedWatermarkSetting, VAL_DRAFT_ON);
        }
        break;
    case kBuiltInFax: SetOption(ssf::kJobType, VAL_TKDV_JOB_TYPE_FAX); break;
    case kBuiltInNormalPrint: SetOption(ssf::kJobType, VAL_NORMAL_PRINT); break;
    default: break;
    }
}

// The content is applied even when the user store cannot be written; only the saving is left out.
void SavedSettingsMgr::MaterializeEcoSetting()
{
    ApplyEcoSetting();
    if (m_bUserStoreWritable) {
        SaveNamedSetting(GetEcoName(), ssf::kSavedSettings, false);
    }
}

void SavedSettingsMgr::MaterializeBuiltInSetting(const CXString& name)
{
    ApplyBuiltInSetting(name);
    if (!m_bUserStoreWritable) {
        return;
    }
    // Only a name from the list is saved, so an unknown name changes the current settings but adds
    // nothing to the store.
    for (const CXString& builtIn : GetBuiltInNames()) {
        if (builtIn.Compare(name) == 0) {
            SaveNamedSetting(builtIn, ssf::kSavedSettings, false);
            return;
        }
    }
}

// ---- Constraints ----

void SavedSettingsMgr::AddNamedSettingsConstraints(IConstraintsIntegratorMkII& constraints,
                                                   ICapabilitiesIntegrator& capabilities)
{
    using SSC = SavedSettingsConstraints;
    SavedSettingsConstraints add(constraints);
    const std::vector<CXString>& names = GetBuiltInNames();
    // The value is built from the feature and the text, which lets its enumerator be compared with
    // those of the listed values below.
    auto builtIn = [&](std::size_t index) {
        return ValueId::GetValueIdForStringValue(FeatureId(ssf::kSavedSettings), names[index]);
    };
    const ValueId a = builtIn(kBuiltInTonerSaver);
    const ValueId b = builtIn(kBuiltInTwoSidedStapled);
    const ValueId c = builtIn(kBuiltInBooklet);
    const ValueId d = builtIn(kBuiltInTwoUp);
    const ValueId g = ValueId::GetValueIdForStringValue(FeatureId(ssf::kSavedSettings), GetEcoName());
    const ConstraintMkIIOptions keep = SSC::KeepCapabilities();
    // Forbids one saved-setting value while the trigger holds; the other values stay selectable.
    auto hide = [&](const Condition& trigger, const ValueId& value) {
        add.Add(trigger, SSC::OptionIsNot(ssf::kSavedSettings, value), keep);
    };

    std::vector<ValueId> options;
    // The constraints hang on the listed values, so the names must be in the capabilities before
    // this runs; an empty list adds none.
    capabilities.GetSupportedValues(SettingIdentifier(ssf::kSavedSettings), options);
    for (const ValueId& v : options) {
        const std::int32_t value = v.GetValueEnum();
        if (value == a.GetValueEnum() &&
            !capabilities.IsFeatureSupported(SettingIdentifier(ssf::kTonerSaver), true, true)) {
            hide(SSC::Standing(), a);
        }
        if (value == b.GetValueEnum() || value == c.GetValueEnum() || value == d.GetValueEnum() ||
            value == g.GetValueEnum()) {
            // Two-sided settings need the duplex unit, the others the module.
            if (capabilities.IsFeatureSupported(SettingIdentifier(ssf::kInstallableOptions, ssf::kDuplexUnit), true,
                                                true)) {
                // Each of the two triggers covers all four values, eco included, so either one is
                // enough to hide them. A model without the installable option gets no constraint
                // from it.
                for (const ValueId& x : {b, c, d, g}) {
                    hide(SSC::InstalledOptionIs(ssf::kDuplexUnit, VAL_INSTALLABLE_DUPLEX_UNIT_ACTUAL_NOT_INSTALLED), x);
                }
            }
            if (capabilities.IsFeatureSupported(SettingIdentifier(ssf::kInstallableOptions, ssf::kCorvaneModule), true,
                                                true)) {
                for (const ValueId& x : {b, c, d, g}) {
                    hide(SSC::InstalledOptionIs(ssf::kCorvaneModule, VAL_N), x);
                }
            }
        }
        const ValueId e = builtIn(kBuiltInDraftWatermark);
        hide(SSC::OptionIs(ssf::kDraftWatermark, VAL_TKDV_PRIV_UI_DRAFT_WATERMAK_ON), e);
        if (value == e.GetValueEnum() && m_bDriverCollation) {
            hide(SSC::OptionIs(ssf::kDriverPdl, VAL_PDL_PCLXL), e);
        }
    }
}

// ---- The job type of a loaded setting ----

void SavedSettingsMgr::ChooseEnabledJobType()
{
    DataModelFeatureServices& services = CurrentServices();
    // Without a capability no link counts as enabled, and the job type stays as it is.
    const std::unique_ptr<const OptionCapability> capability =
        services.GetOptionFeature(SettingIdentifier(ssf::kJobType)).GetOptionCapabilities();
    // A link needs all of these: the job type among the supported values, its switch supported,
    // the switch readable and the switch on.
    auto enabled = [&](const BuiltInJobTypeLink& link) {
        bool on = false;
        return capability != nullptr && capability->ValueIsSupported(ssf::FixedValue(link.jobType)) &&
               IsSupported(link.enabledBy) &&
               services.GetBooleanFeature(SettingIdentifier(link.enabledBy)).GetValue(on, UnsupportedFeatureAssertEnum(4)) &&
               on;
    };
    // The options are tried in turn and the first that leads to an enabled job type decides. One
    // that is not in the chain, or has nothing enabled from its place on, passes to the next; if
    // none succeeds, nothing is set.
    for (const ValueId& option : GetOptions(ssf::kJobType)) {
        const auto position = std::find_if(std::begin(kBuiltInJobTypeChain), std::end(kBuiltInJobTypeChain),
                                           [&](const BuiltInJobTypeLink& link) {
                                               return link.jobType == option.GetValueEnum();
                                           });
        // The search includes the option's own entry and does not wrap round. With proof print
        // (position 2), 791 and 785 off and fax supported with 787 on, it passes positions 2 and 3
        // and picks fax at 4; normal print at 0 is not considered.
        const auto chosen = std::find_if(position, std::end(kBuiltInJobTypeChain), enabled);
        if (position != std::end(kBuiltInJobTypeChain) && chosen != std::end(kBuiltInJobTypeChain)) {
            SetOption(ssf::kJobType, chosen->jobType);
            return;
        }
    }
}
