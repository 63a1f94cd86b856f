// What the saved-settings manager brings into a new model: the caller's
// context, its features and defaults, and the constraints both passes over
// the common configuration add, recorded on their way to the engine.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "complugins/savedsettings/tests/savedsettingstesting.h"
#include "constraintengine/condition.h"
#include "constraintengine/conditionoptions.h"
#include "constraintengine/constrainablefeature.h"
#include "constraintengine/constraintmkiidefinition.h"
#include "constraintengine/constraintmkiioptions.h"
#include "constraintengine/disablecondition.h"
#include "constraintengine/iconstraintsintegratormkii.h"
#include "constraintengine/valset.h"
#include "datamodel/featureref/optioncapability.h"
#include "datamodel/featureref/optionwithstate.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "tavik/recordingintegrator.h"

namespace savedsettingsintegrate_test {

using namespace savedsettingstesting;

// ---- Recording the constraints ----

using tavik::test::RecordingIntegrator;

// The manager as the model's source, integrating through the recorder.
class RecordedManagerSource : public DataSource {
public:
    explicit RecordedManagerSource(SavedSettingsMgr& manager) : m_manager(manager) {}
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observers) override
    {
        m_manager.RegisterForIntegrateSourceDataChanges(observers);
    }
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        m_pRecorder = std::make_unique<RecordingIntegrator>(integrator);
        m_manager.IntegrateSourceData(*m_pRecorder);
    }
    void UpdateCurrentSettings(FeatureServices& services) override { m_manager.UpdateCurrentSettings(services); }
    RecordingIntegrator& Recorder() { return *m_pRecorder; }

private:
    SavedSettingsMgr& m_manager;
    std::unique_ptr<RecordingIntegrator> m_pRecorder;
};

class RecordedModel {
public:
    explicit RecordedModel(SavedSettingsMgr& manager, devicelikemodel::DeviceLikeSource::Hook hook = {})
        : m_device(std::move(hook)), m_source(manager)
    {
        m_pModel = devicelikemodel::PopulateModel({&m_device, &m_source});
    }
    DataModelManager& Model() { return *m_pModel; }
    // What the common configuration added: the named-settings constraints
    // (whose targets are the named-settings feature) left out.
    std::vector<TvkSharedPtr<ConstraintMkIIDefinition>> Configured()
    {
        std::vector<TvkSharedPtr<ConstraintMkIIDefinition>> configured;
        for (const auto& definition : m_source.Recorder().Constraints().m_added) {
            std::vector<FeatureId> features;
            definition->GetTargetCondition().GetParticipatingFeatureIds(features);
            if (features.empty() || features.front().GetFeatureEnum() != ssf::kSavedSettings) {
                configured.push_back(definition);
            }
        }
        return configured;
    }
    std::size_t AllRecorded() { return m_source.Recorder().Constraints().m_added.size(); }

private:
    devicelikemodel::DeviceLikeSource m_device;
    RecordedManagerSource m_source;
    std::unique_ptr<DataModelManager> m_pModel;
};

// ---- The expected constraints, in the vocabulary of the engine ----

Condition T0()
{
    return Condition(ConstrainableFeature(ssf::kDriverPdl), NOT_EQUAL_TO, VALUE_ENUM_UNSPECIFIED,
                     ConditionOptions(ConditionOptions::CONDITION_TRUE_IF_FEATURE_UNSUPPORTED));
}
Condition Td()
{
    return Condition(ConstrainableFeature(SettingIdentifier(ssf::kInstallableOptions, ssf::kDuplexUnit)), EQUAL_TO,
                     static_cast<tagValueEnum>(VAL_INSTALLABLE_DUPLEX_UNIT_ACTUAL_INSTALLED), ConditionOptions());
}
Condition Tc()
{
    return Condition(ConstrainableFeature(SettingIdentifier(ssf::kInstallableOptions, ssf::kCorvaneModule)),
                     NOT_EQUAL_TO, ValSet(static_cast<tagValueEnum>(VAL_B), static_cast<tagValueEnum>(VAL_N)),
                     ConditionOptions());
}
Condition FaxUnitInstalled()
{
    return Condition(ConstrainableFeature(SettingIdentifier(ssf::kInstallableOptions, ssf::kFaxOutUnit)), EQUAL_TO,
                     static_cast<tagValueEnum>(VAL_INSTALLABLE_FAX_OUT_ACTUAL_INSTALLED), ConditionOptions());
}
Condition Is(tagFeatureEnum feature, std::int32_t value)
{
    return Condition(ConstrainableFeature(feature), EQUAL_TO, static_cast<tagValueEnum>(value), ConditionOptions());
}
Condition IsBool(tagFeatureEnum feature, bool value)
{
    return Condition(ConstrainableFeature(feature), EQUAL_TO, value, ConditionOptions());
}
Condition In(tagFeatureEnum feature, std::vector<std::int32_t> values)
{
    ValSet set;
    for (const std::int32_t value : values) {
        set.Add(V(value));
    }
    return Condition(ConstrainableFeature(feature), EQUAL_TO, set, ConditionOptions());
}
Condition Disabled(tagFeatureEnum feature)
{
    return Condition(DisableCondition(ConstrainableFeature(feature), SET_INCLUDE, ValSet()));
}
using Options = ConstraintMkIIOptions;
Options R()
{
    return Options(Options::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION) | Options(4128u);
}
Options RPlus()
{
    return R() | Options(Options::CRE_PREVENT_CAPABILITY_REMOVAL);
}
Options D()
{
    return Options(Options::DBE_DISABLE_CONTROLS) | Options(Options::CRE_PREVENT_CAPABILITY_REMOVAL) | Options(4128u);
}
Options D0()
{
    return Options(Options::DBE_DISABLE_CONTROLS);
}
Options N()
{
    return Options(Options::DBE_DISABLE_NOTHING);
}

struct Expected {
    Condition trigger;
    Condition target;
    Options options;
};

void ExpectConstraints(const std::vector<TvkSharedPtr<ConstraintMkIIDefinition>>& recorded,
                       const std::vector<Expected>& expected)
{
    ASSERT_EQ(recorded.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ConstraintMkIIDefinition wanted(expected[i].trigger, expected[i].target, expected[i].options);
        EXPECT_TRUE(recorded[i]->Equals(wanted)) << "constraint " << i;
    }
}

// The installed options collection with its duplex unit (and the module).
void DeclareInstalledOptions(SourceDataIntegratorInterfaces& integrator, bool duplex, bool module)
{
    Support(integrator, {ssf::kInstallableOptions});
    std::vector<FeatureId> members;
    if (duplex) {
        members.emplace_back(ssf::kDuplexUnit);
    }
    if (module) {
        members.emplace_back(ssf::kCorvaneModule);
    }
    integrator.GetCapabilitiesIntegrator().AddListOfFeaturesSupportedCapability(
        SettingIdentifier(ssf::kInstallableOptions), members, true);
}

class SavedSettingsIntegrate : public SavedSettingsTest {};

// ---- The caller's context ----

TEST_F(SavedSettingsIntegrate, TheCallerContextRuleMovesTheContextOnlyForAnotherCallerOfARemotelyMadePrinter)
{
    const struct {
        const char* name;
        bool createdHow;
        const char* caller;
        std::int32_t context;
    } cases[] = {
        {"a printer made here", false, "other.exe", 2},
        {"the printer folder", true, "printui.exe", 2},
        {"the shell", true, "explorer.exe", 2},
        {"another caller", true, "other.exe", 1},
        {"the application itself", true, kApplication, 2},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetCallerSwitches();
        Application::SetDriverDefaultsContext(CXString("other.exe"), 1);
        OperatingSystem::SetNameOfModule(CXString(c.caller));
        const HANDLE printer = MakePrinter("Caller " + std::to_string(++number));
        if (c.createdHow) {
            Printer(printer).SetPrinterDataExWrapper(CXString(SavedSettingsMgr::kCallerContextKey),
                                                     CXString(SavedSettingsMgr::kCallerContextValue), REG_SZ,
                                                     ByteBuffer(CXString("remote")));
        }
        SavedSettingsMgr manager(CXString(kApplication), printer, 3, true);
        SavedSettingsModel m(manager);
        EXPECT_EQ(manager.GetDriverDefaultsContext(), c.context);
        EXPECT_EQ(m.Get(ssf::kSettingsMode), c.context == 1 ? VAL_USER_DEFAULTS_CONTEXT : VAL_APP_DEFAULTS_CONTEXT);
        ICapabilitiesIntegrator& caps = m.Model().GetCapabilitiesRef();
        EXPECT_EQ(caps.IsRequired(SettingIdentifier(ssf::kApplicationSavedSettingsAllowed), false), c.context == 2);
        for (const tagFeatureEnum required : {ssf::kApplicationName, ssf::kSavedSettingsPermissions, ssf::kSettingsMode}) {
            EXPECT_TRUE(caps.IsRequired(SettingIdentifier(required), false)) << required;
        }
        for (const tagFeatureEnum named : {ssf::kSavedSettings, ssf::kSharedSavedSettings}) {
            EXPECT_TRUE(m.Model().IsFeatureSupported(SettingIdentifier(named), false)) << named;
        }
    }
}

TEST_F(SavedSettingsIntegrate, TheNamedSettingAndApplicationNameDefaultsFollowTheCaller)
{
    RegistryKey(SavedSettingsMgr::kCurrentUserRoot, ApplicationDefaultsPath(), KEY_READ_WRITE, true)
        .SetBytesValue(CXString(kApplication), ByteBuffer());
    const struct {
        const char* name;
        const char* application;
        std::int32_t context;
        const char* description;
        bool spooler;
        std::int32_t namedDefault;
        const char* applicationDefault;
    } cases[] = {
        {"an application with application defaults", kApplication, 2, "", false, VAL_DRV_SAVED_SETTINGS_APP_SETTINGS,
         kApplication},
        {"the same in the user context", kApplication, 1, "", false, VAL_DRV_SAVED_SETTINGS_DEFAULT_SETTINGS,
         kApplication},
        {"an application without", "paint.exe", 2, "", false, VAL_DRV_SAVED_SETTINGS_DEFAULT_SETTINGS, "paint.exe"},
        {"the application's description", kApplication, 2, "Tavik Writer", false,
         VAL_DRV_SAVED_SETTINGS_APP_SETTINGS, "Tavik Writer"},
        {"no description asked for in the spooler", kApplication, 2, "Tavik Writer", true,
         VAL_DRV_SAVED_SETTINGS_APP_SETTINGS, kApplication},
        {"no application name", "", 2, "", false, VAL_DRV_SAVED_SETTINGS_DEFAULT_SETTINGS, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetCallerSwitches();
        Application::SetDefaultDriverDefaultsContext(c.context);
        if (*c.description != '\0') {
            Application::SetCallingApplicationDescription(CXString(c.application), CXString(c.description));
        }
        DriverLoadedContext::SetSpoolerContext(c.spooler);
        SavedSettingsMgr manager(CXString(c.application), Handle(), 3, true);
        SavedSettingsModel m(manager);
        EXPECT_EQ(m.GetDefault(ssf::kSavedSettings), c.namedDefault);
        const std::vector<std::string> options = m.OptionNames(ssf::kSavedSettings);
        EXPECT_EQ(std::count(options.begin(), options.end(), "drv-saved-settings-app-settings"),
                  c.namedDefault == VAL_DRV_SAVED_SETTINGS_APP_SETTINGS ? 1 : 0);
        CXString application;
        m.Model().GetDefaultSettings().GetStringFeature(FeatureId(ssf::kApplicationName))
            .GetValue(application, UnsupportedFeatureAssertEnum(4));
        EXPECT_EQ(application.ToUtf8(), c.applicationDefault);
    }
}

// ---- The common configuration ----

TEST_F(SavedSettingsIntegrate, ModeTwoOfAPrinterNotInstalledTakesNoConfiguration)
{
    SetDriverDword(Handle(), PrintDriver::kInstallationStateValue, 4);
    const std::vector<ConfigurationEntry> entries{JobOption(ssf::kPageLayout, VAL_2_UP, 2)};
    ConfiguredSavedSettingsMgr notInstalled(CXString(kApplication), Handle(), 2, false, entries);
    RecordedModel m(notInstalled);
    EXPECT_TRUE(m.Configured().empty());
    EXPECT_NE(m.Model().GetDefaultSettings().GetOptionFeature(FeatureId(ssf::kPageLayout)).GetValue().GetValueEnum(),
              VAL_2_UP);
    // Any other mode takes it.
    ConfiguredSavedSettingsMgr other(CXString(kApplication), Handle(), 3, false, entries);
    RecordedModel n(other);
    EXPECT_FALSE(n.Configured().empty());
    EXPECT_EQ(n.Model().GetDefaultSettings().GetOptionFeature(FeatureId(ssf::kPageLayout)).GetValue().GetValueEnum(),
              VAL_2_UP);
}

TEST_F(SavedSettingsIntegrate, BothPassesAddTheConstraintsEachCaseCallsFor)
{
    constexpr std::int32_t kAny = ssf::kTwoSidedAny;
    const std::vector<std::int32_t> eitherEdge{VAL_TWO_SIDED_LONG_EDGE, VAL_TWO_SIDED_SHORT_EDGE};
    const struct {
        const char* name;
        std::int32_t context;
        std::vector<ConfigurationEntry> entries;
        bool duplexUnit;
        bool module;
        std::vector<Expected> expected;
    } cases[] = {
        {"TwoSidedAny enforced for the user",
         1,
         {JobOption(ssf::kSides, kAny, 2)},
         false,
         false,
         {{T0(), In(ssf::kSides, eitherEdge), RPlus()},
          {T0(), Disabled(ssf::kGreenSetDuplex), D0()},
          {T0(), In(ssf::kSides, eitherEdge), RPlus()},
          {T0(), In(ssf::kSides, eitherEdge), RPlus()}}},
        {"TwoSidedAny enforced in an application, with the duplex unit",
         2,
         {JobOption(ssf::kSides, kAny, 2)},
         true,
         true,
         {{T0(), In(ssf::kSides, eitherEdge), RPlus()},
          {T0(), Disabled(ssf::kGreenSetDuplex), D0()},
          {Td(), In(ssf::kSides, eitherEdge), RPlus()},
          {T0(), In(ssf::kSides, eitherEdge), RPlus()}}},
        {"TwoSidedAny not enforced for the administrator, with the module",
         0,
         {JobOption(ssf::kSides, kAny, 0)},
         false,
         true,
         {{Tc(), In(ssf::kSides, {VAL_TWO_SIDED_LONG_EDGE}), R()}, {T0(), In(ssf::kSides, eitherEdge), RPlus()}}},
        {"TwoSidedAny not enforced for the administrator",
         0,
         {JobOption(ssf::kSides, kAny, 0)},
         false,
         false,
         {{T0(), In(ssf::kSides, {VAL_TWO_SIDED_LONG_EDGE}), R()}, {T0(), In(ssf::kSides, eitherEdge), RPlus()}}},
        {"long edge enforced: either edge, the control disabled",
         0,
         {JobOption(ssf::kSides, VAL_TWO_SIDED_LONG_EDGE, 2)},
         false,
         false,
         {{T0(), Is(ssf::kSides, VAL_TWO_SIDED_LONG_EDGE), R()},
          {T0(), In(ssf::kSides, eitherEdge), RPlus()},
          {T0(), Disabled(ssf::kSides), D()}}},
        {"one-sided",
         0,
         {JobOption(ssf::kSides, VAL_SIDES_ONE_SIDED, 1)},
         false,
         false,
         {{T0(), Is(ssf::kSides, VAL_SIDES_ONE_SIDED), R()},
          {T0(), IsBool(ssf::kPreConfigOneSided, true), Options()},
          {T0(), Is(ssf::kSides, VAL_SIDES_ONE_SIDED), RPlus()}}},
        {"a plain option feature with a supported value, with the duplex unit",
         0,
         {JobOption(ssf::kTonerSaver, VAL_TONER_SAVER_STANDARD, 2)},
         true,
         false,
         {{T0(), Is(ssf::kTonerSaver, VAL_TONER_SAVER_STANDARD), R()},
          {Td(), Is(ssf::kTonerSaver, VAL_TONER_SAVER_STANDARD), R()},
          {T0(), Is(ssf::kTonerSaver, VAL_TONER_SAVER_STANDARD), RPlus()}}},
        {"a plain option feature with a value the device lacks",
         0,
         {JobOption(ssf::kTonerSaver, VAL_COLOR, 2)},
         true,
         false,
         {{T0(), Is(ssf::kTonerSaver, VAL_COLOR), RPlus()}}},
        {"an enforced default is no constraint in an application",
         2,
         {JobOption(ssf::kTonerSaver, VAL_TONER_SAVER_STANDARD, 1)},
         false,
         false,
         {}},
        {"the page layout",
         1,
         {JobOption(ssf::kPageLayout, VAL_2_UP, 1)},
         false,
         false,
         {{T0(), Is(ssf::kPageLayout, VAL_2_UP), R()},
          {T0(), IsBool(ssf::kPageLayoutEnforcedSetting, true), Options()},
          {T0(), Is(ssf::kPageLayout, VAL_2_UP), RPlus()},
          {T0(), IsBool(ssf::kBooklet, false), RPlus()},
          {T0(), IsBool(ssf::kFinishingBookletCreation, false), RPlus()}}},
        {"print quality is disabled",
         0,
         {JobOption(ssf::kPrintQuality, VAL_FAST_DRAFT, 2)},
         false,
         false,
         {{T0(), Is(ssf::kPrintQuality, VAL_FAST_DRAFT), R()}, {T0(), Disabled(ssf::kPrintQuality), D()}}},
        {"the saved-settings switch",
         2,
         {SavedSettingsSwitch(false)},
         false,
         false,
         {{T0(), IsBool(ssf::kDeviceConfigureSavedSettings, false), N()}}},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetCallerSwitches();
        Application::SetDriverDefaultsContext(CXString(kApplication), c.context);
        const HANDLE printer = MakePrinter("Constraints " + std::to_string(++number));
        ConfiguredSavedSettingsMgr manager(CXString(kApplication), printer, 3, false, c.entries);
        RecordedModel m(manager, [&](SourceDataIntegratorInterfaces& integrator) {
            if (c.duplexUnit || c.module) {
                DeclareInstalledOptions(integrator, c.duplexUnit, c.module);
            }
        });
        ExpectConstraints(m.Configured(), c.expected);
    }
}

TEST_F(SavedSettingsIntegrate, TheColourRuleRestrictsColourToGreyWhereTheDeviceHasNoColour)
{
    const struct {
        const char* name;
        std::vector<int> options;
        bool adjustmentSet;
        std::vector<Expected> expected;
    } cases[] = {
        {"no colour among the options",
         {VAL_COLOR_EFFECTS_TYPE_MONOCHROME_GRAYSCALE},
         false,
         {{T0(), Is(ssf::kColorEffectsType, VAL_COLOR_EFFECTS_TYPE_MONOCHROME_GRAYSCALE), RPlus()}}},
        {"colour, with colour adjustment sets",
         {VAL_COLOR, VAL_COLOR_EFFECTS_TYPE_MONOCHROME_GRAYSCALE},
         true,
         {{T0(), Is(ssf::kColorEffectsType, VAL_COLOR), R()},
          {T0(), Disabled(ssf::kUiColorEffects), D()},
          {T0(), Is(ssf::kColorEffectsType, VAL_COLOR), RPlus()}}},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetCallerSwitches();
        Application::SetDriverDefaultsContext(CXString(kApplication), 0);
        const HANDLE printer = MakePrinter("Colour " + std::to_string(++number));
        ConfiguredSavedSettingsMgr manager(CXString(kApplication), printer, 3, false,
                                           {JobOption(ssf::kColorEffectsType, VAL_COLOR, 2)});
        RecordedModel m(manager, [&](SourceDataIntegratorInterfaces& integrator) {
            std::vector<ValueId> options;
            for (const int value : c.options) {
                options.push_back(V(value));
            }
            integrator.GetCapabilitiesIntegrator().AddOptionsCapability(SettingIdentifier(ssf::kColorEffectsType),
                                                                        options, false);
            if (!c.adjustmentSet) {
                integrator.GetCapabilitiesIntegrator().RemoveFeatureCapability(
                    SettingIdentifier(ssf::kColorAdjustmentSet));
            }
        });
        ExpectConstraints(m.Configured(), c.expected);
    }
}

TEST_F(SavedSettingsIntegrate, OfTwoJobTypeEntriesTheFirstIsTheEnforcedJobType)
{
    Application::SetDriverDefaultsContext(CXString(kApplication), 0);
    ConfiguredSavedSettingsMgr manager(
        CXString(kApplication), Handle(), 3, false,
        // Two entries of the configuration: its own and one it adds.
        {JobOption(ssf::kJobType, VAL_PERSONAL_PRINT, 2), JobOption(ssf::kJobType, VAL_NORMAL_PRINT, 2, true)});
    RecordedModel m(manager);
    ASSERT_EQ(manager.GetEnforcedJobTypes().size(), 1u);
    EXPECT_EQ(manager.GetEnforcedJobTypes().at(ssf::kJobType).GetValueEnum(), VAL_PERSONAL_PRINT);
}

TEST_F(SavedSettingsIntegrate, JobTypeConstraintsAreRebuiltWhenTheJobTypesSupportChanges)
{
    const struct {
        const char* name;
        std::vector<ConfigurationEntry> entries;
        std::vector<int> offered;
        std::vector<Expected> expected;
    } cases[] = {
        {"personal saved print becomes saved print where offered",
         {JobOption(ssf::kJobType, VAL_PERSONAL_SAVED_PRINT, 2)},
         {VAL_NORMAL_PRINT, VAL_SAVED_PRINT, VAL_PERSONAL_SAVED_PRINT},
         {{T0(), Is(ssf::kJobType, VAL_SAVED_PRINT), R()}}},
        {"personal saved print stays where saved print is not offered",
         {JobOption(ssf::kJobType, VAL_PERSONAL_SAVED_PRINT, 2)},
         {VAL_NORMAL_PRINT, VAL_PERSONAL_SAVED_PRINT},
         {{T0(), Is(ssf::kJobType, VAL_PERSONAL_SAVED_PRINT), R()}}},
        {"fax needs the fax unit",
         {JobOption(ssf::kJobType, VAL_TKDV_JOB_TYPE_FAX, 2)},
         {VAL_NORMAL_PRINT, VAL_TKDV_JOB_TYPE_FAX},
         {{FaxUnitInstalled(), Is(ssf::kJobType, VAL_TKDV_JOB_TYPE_FAX), R()}}},
        {"sizes to rotate are locked",
         {JobOption(ssf::kSizesToRotate, VAL_NA_13X18, 2)},
         {VAL_NORMAL_PRINT},
         {{T0(), Disabled(ssf::kSizesToRotate), D()}}},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetCallerSwitches();
        Application::SetDriverDefaultsContext(CXString(kApplication), 0);
        const HANDLE printer = MakePrinter("Rebuilt " + std::to_string(++number));
        ConfiguredSavedSettingsMgr manager(CXString(kApplication), printer, 3, false, c.entries);
        RecordedModel m(manager, [](SourceDataIntegratorInterfaces& integrator) {
            Support(integrator, {ssf::kInstallableOptions});
            integrator.GetCapabilitiesIntegrator().AddListOfFeaturesSupportedCapability(
                SettingIdentifier(ssf::kInstallableOptions), {FeatureId(ssf::kFaxOutUnit)}, true);
        });
        const std::size_t before = m.Configured().size();
        ICapabilitiesIntegrator& caps = m.Model().GetCapabilitiesRef();
        std::vector<ValueId> offered;
        for (const int value : c.offered) {
            offered.push_back(V(value));
        }
        caps.AddOptionsCapability(SettingIdentifier(ssf::kJobType), offered, false);
        caps.RemoveFeatureCapability(SettingIdentifier(ssf::kJobType));
        caps.AddFeatureSupportedCapability(SettingIdentifier(), FeatureId(ssf::kJobType), true);
        caps.AddOptionsCapability(SettingIdentifier(ssf::kJobType), offered, false);
        m.Model().NotifyObservers();
        const std::vector<TvkSharedPtr<ConstraintMkIIDefinition>> all = m.Configured();
        ASSERT_GT(all.size(), before);
        // Each change of support rebuilds them once more: compare the first set.
        const std::vector<TvkSharedPtr<ConstraintMkIIDefinition>> rebuilt(
            all.begin() + static_cast<std::ptrdiff_t>(before),
            all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), before + c.expected.size())));
        ExpectConstraints(rebuilt, c.expected);
    }
}

// ---- The named settings' constraints, on a live model ----

std::vector<std::string> DisabledNames(DataModelManager& model)
{
    std::vector<std::string> names;
    const std::unique_ptr<const OptionCapability> capability =
        model.GetOptionFeature(SettingIdentifier(ssf::kSavedSettings)).GetOptionCapabilities();
    for (int i = 0; capability && i < capability->GetNumberOfValues(); ++i) {
        const OptionWithState& option = capability->GetOptionWithState(static_cast<unsigned int>(i));
        if (option.GetInterpretedState().IsDisabled()) {
            names.push_back(option.GetValueId().GetValueName().ToUtf8());
        }
    }
    return names;
}

TEST_F(SavedSettingsIntegrate, BuiltInSettingsTheDeviceCannotHonourAreDisabled)
{
    const struct {
        const char* name;
        std::function<void(SourceDataIntegratorInterfaces&)> device;
        std::function<void(SavedSettingsModel&)> change;
        std::vector<std::string> disabled;
    } cases[] = {
        {"everything there", [](SourceDataIntegratorInterfaces&) {}, [](SavedSettingsModel&) {}, {}},
        {"no toner saver",
         [](SourceDataIntegratorInterfaces& i) {
             i.GetCapabilitiesIntegrator().RemoveFeatureCapability(SettingIdentifier(ssf::kTonerSaver));
         },
         [](SavedSettingsModel&) {},
         {"Photo Proof"}},
        {"the draft watermark on", [](SourceDataIntegratorInterfaces&) {},
         [](SavedSettingsModel& m) { m.Set(ssf::kDraftWatermark, VAL_TKDV_PRIV_UI_DRAFT_WATERMAK_ON); },
         {"Draft Watermark"}},
        {"no duplex unit installed",
         [](SourceDataIntegratorInterfaces& i) {
             DeclareInstalledOptions(i, true, false);
             const SettingIdentifier duplex(ssf::kInstallableOptions, ssf::kDuplexUnit);
             i.GetCapabilitiesIntegrator().AddOptionsCapability(
                 duplex,
                 {V(VAL_INSTALLABLE_DUPLEX_UNIT_ACTUAL_NOT_INSTALLED), V(VAL_INSTALLABLE_DUPLEX_UNIT_ACTUAL_INSTALLED)},
                 false);
             i.GetDefaultSettings().GetOptionFeatureFromContext(duplex).SetValue(
                 V(VAL_INSTALLABLE_DUPLEX_UNIT_ACTUAL_NOT_INSTALLED));
         },
         [](SavedSettingsModel&) {},
         {"Booklet", "Eco Print", "Two-Sided 2-Up", "Two-Sided Stapled"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
        SavedSettingsModel m(manager, [&](SourceDataIntegratorInterfaces& integrator) {
            // No draft watermark until a case marks one.
            integrator.GetDefaultSettings()
                .GetOptionFeature(FeatureId(ssf::kDraftWatermark))
                .SetValue(V(VAL_TKDV_PRIV_UI_DRAFT_WATERMAK_OFF));
            c.device(integrator);
        });
        c.change(m);
        EXPECT_EQ(DisabledNames(m.Model()), c.disabled);
    }
}

TEST_F(SavedSettingsIntegrate, WhereTheDriverCollatesTheDraftWatermarkSettingIsDisabledForPclXl)
{
    for (const bool collation : {false, true}) {
        SCOPED_TRACE(collation ? "the driver collates" : "the device collates");
        InstallProduct(collation);
        SavedSettingsMgr manager(CXString(kApplication), Handle(), 1, true);
        SavedSettingsModel m(manager, [](SourceDataIntegratorInterfaces& integrator) {
            integrator.GetDefaultSettings()
                .GetOptionFeature(FeatureId(ssf::kDraftWatermark))
                .SetValue(V(VAL_TKDV_PRIV_UI_DRAFT_WATERMAK_OFF));
        });
        m.Set(ssf::kDriverPdl, VAL_PDL_PCLXL);
        EXPECT_EQ(DisabledNames(m.Model()), collation ? std::vector<std::string>{"Draft Watermark"}
                                                      : std::vector<std::string>{});
    }
}

}  // namespace savedsettingsintegrate_test
