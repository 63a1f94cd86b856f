// The policy-driven filters: which policy each asks in each direction, how
// it answers capabilities, its fixed lists, and that a clone answers alike.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/translators/allfeaturesattributefilter.h"
#include "datamodel/translators/cbrattributefilter.h"
#include "datamodel/translators/defaultsettingsattributefilter.h"
#include "datamodel/translators/devicecapabilitiesattributefilter.h"
#include "datamodel/translators/devicedefaultsattributefilter.h"
#include "datamodel/translators/devicesettingsattributefilter.h"
#include "datamodel/translators/devmodeattributefilter.h"
#include "datamodel/translators/driverdefaultsattributefilter.h"
#include "datamodel/translators/driverversionattributefilter.h"
#include "datamodel/translators/faxprintattributefilter.h"
#include "datamodel/translators/savedsettingsattributefilter.h"
#include "datamodel/translators/settingsvalidationattributefilter.h"
#include "datamodel/translators/stocklistattributefilter.h"
#include "datamodel/translators/tkifattributefilter.h"
#include "datamodel/translators/usedbackgroundformattributefilter.h"
#include "filtertesting.h"

namespace attributefilters_test {

using namespace filtertesting;

constexpr tagFeatureEnum kColorSupported = tagFeatureEnum(247);  // a device feature of the table
constexpr tagFeatureEnum kSides = tagFeatureEnum(46);            // on the fax list
// Passed to filters that take a scope in tests that look at their answers on features; the clone
// test at the end also expects it to survive copying.
constexpr std::int32_t kScope2 = AttributeFilter::VALUE_SCOPE_SPECIFIED_AND_PARTLY_SPECIFIED_LISTS;

// Run-time features with one policy each.
tagFeatureEnum DevModeSaveOnly()
{
    // The feature is obtained when the function is called, not during static initialisation.
    // Policies that are not named keep the defaults of NewFeature, so the one named here is what
    // sets this feature apart.
    return NewFeature{.name = "flt-devmode-save-only", .devmode = E_DEVMODE_SAVE_ONLY}.Get();
}
tagFeatureEnum DevModeLoadOnly()
{
    return NewFeature{.name = "flt-devmode-load-only", .devmode = E_DEVMODE_LOAD_ONLY}.Get();
}
tagFeatureEnum SavedSaveOnly()
{
    return NewFeature{.name = "flt-saved-save-only", .saved = E_SAVED_SETTINGS_SAVE_ONLY}.Get();
}
tagFeatureEnum SavedLoadOnlyDevice()
{
    // Device mode matters as much as the policy: a filter for DM_MODE_DOC_AND_DEVICE imports this
    // feature, and one for DM_MODE_DOCUMENT leaves it out in both directions.
    return NewFeature{.name = "flt-saved-load-only-device", .mode = DM_MODE_DEVICE, .saved = E_SAVED_SETTINGS_LOAD_ONLY}
        .Get();
}
tagFeatureEnum DefaultsSaveOnly()
{
    return NewFeature{.name = "flt-defaults-save-only", .defaults = E_DEFAULT_SETTINGS_SAVE_ONLY}.Get();
}
tagFeatureEnum DefaultsLoadOnly()
{
    return NewFeature{.name = "flt-defaults-load-only", .defaults = E_DEFAULT_SETTINGS_LOAD_ONLY}.Get();
}
tagFeatureEnum DriverDefaultsDevice()
{
    // Full participation alone is not enough for this feature: the document-only driver defaults
    // filter still leaves it out because of its device mode.
    return NewFeature{.name = "flt-driver-defaults-device", .mode = DM_MODE_DEVICE,
                      .driverDefaults = E_DRIVER_DEFAULTS_FULL_PARTICIPATION}
        .Get();
}
tagFeatureEnum TkifExportOnly()
{
    return NewFeature{.name = "flt-tkif-export-only", .tkif = E_TKIF_EXPORT_ONLY}.Get();
}
tagFeatureEnum TkifImportOnly()
{
    return NewFeature{.name = "flt-tkif-import-only", .tkif = E_TKIF_IMPORT_ONLY}.Get();
}
tagFeatureEnum TkifPrintOnly()
{
    // The file variant of the TKIF filter leaves this feature out, and the print variant takes it
    // in both directions.
    return NewFeature{.name = "flt-tkif-print-only", .tkif = E_TKIF_PRINT_ONLY}.Get();
}
tagFeatureEnum DeviceSource()
{
    return NewFeature{.name = "flt-device-source", .capabilitySource = E_CAPSOURCE_DEVICE}.Get();
}
tagFeatureEnum DeviceStatus()
{
    // Has the same capability source as DeviceSource, so the status flag alone makes the
    // capabilities filter drop it, while the defaults filter still takes it.
    return NewFeature{.name = "flt-device-status", .capabilitySource = E_CAPSOURCE_DEVICE, .status = E_IS_STATUS}.Get();
}
tagFeatureEnum OtherSource()
{
    // Sets nothing but the name. Its capability source therefore stays at the default, which the
    // device capabilities and device defaults filters both leave out.
    return NewFeature{.name = "flt-other-source"}.Get();
}
tagFeatureEnum StockUser()
{
    return NewFeature{.name = "flt-stock-user", .stockList = E_STOCK_LIST_USER_ONLY}.Get();
}
tagFeatureEnum StockPrinter()
{
    return NewFeature{.name = "flt-stock-printer", .stockList = E_STOCK_LIST_PRINTER_ONLY}.Get();
}
tagFeatureEnum NotValidated()
{
    // The validation filter selects features by the absence of validation, so it includes this
    // one, while a validated one such as kCopies is left out.
    return NewFeature{.name = "flt-not-validated", .validation = E_CAPABILITIES_NOT_VALIDATED}.Get();
}

using Maker = std::function<std::unique_ptr<AttributeFilter>()>;

// An initializer list copies its rows into the vector, which a unique_ptr member would not allow.
// The factory can be copied, and Check runs it to get a new filter for each row.
struct FilterCase {
    std::string what;
    Maker make;
    SettingIdentifier setting;
    bool exported;
    bool imported;
};

// GoogleTest builds a new fixture for each test, so a feature that one test adds to
// policies.refusedForPrint is gone in the next.
class AttributeFilters : public ::testing::Test {
protected:
    // The filters get a pointer to this object, so it must outlive them. Filters built here are
    // locals of a test body or owned by Check, and both are destroyed before the fixture.
    TestPolicies policies;
    // Gives the filters read-only access, while a test can still change policies itself and have
    // an existing filter see the change.
    const FeaturePolicies* p = &policies;
    // Short names for the arguments repeated in the tables: c includes contexts, in and ex choose
    // the inclusive and the exclusive feature filter.
    const IncludeOrExcludeContextsEnum c = IOECONTEXT_INCLUSIVE;
    const IncludeOrExcludeFeaturesEnum in = IOEFE_INCLUSIVE;
    const IncludeOrExcludeFeaturesEnum ex = IOEFE_EXCLUSIVE;

    // A capability of a feature can be answered differently from its plain setting: NotValidated()
    // passes the validation filter as a setting and fails it as a capability.
    static SettingIdentifier Capability(tagFeatureEnum feature)
    {
        return SettingIdentifier(feature, CAPTYPE_INT_RANGE);
    }

    // Asks four questions per row: export and import of the filter, then the same two of its
    // clone. EXPECT lets the remaining rows run after a mismatch, so the message has to name the
    // row and the rendered setting.
    void Check(const std::vector<FilterCase>& cases)
    {
        for (const FilterCase& fc : cases) {
            const std::unique_ptr<AttributeFilter> filter = fc.make();
            const std::string at = fc.what + " at " + Render(fc.setting);
            EXPECT_EQ(filter->IsIncludedForExport(fc.setting, false), fc.exported) << at;
            EXPECT_EQ(filter->IsIncludedForImport(fc.setting, false), fc.imported) << at;
            // The clone is compared with the expected values and not with the original's answers,
            // so a mistake shared by both is still reported.
            const std::unique_ptr<AttributeFilter> copy = filter->Clone();
            EXPECT_EQ(copy->IsIncludedForExport(fc.setting, false), fc.exported) << at << " (clone)";
            EXPECT_EQ(copy->IsIncludedForImport(fc.setting, false), fc.imported) << at << " (clone)";
        }
    }
};

TEST_F(AttributeFilters, EachAsksItsOwnPolicyInEachDirection)
{
    // The lambdas reach p, c and in through the captured this pointer, so their copies in the rows
    // stay valid as long as the fixture does. The unique_ptr to the concrete filter converts to
    // the base type when Maker returns it.
    const Maker devmode = [&] { return std::make_unique<DevModeAttributeFilter>(p, c, in); };
    const Maker saved = [&] {
        return std::make_unique<SavedSettingsAttributeFilter>(p, DM_MODE_DOC_AND_DEVICE, c, in);
    };
    // Differs from saved only in the mode argument, so the two rows with the same device feature
    // isolate the effect of the mode.
    const Maker savedDocument = [&] {
        return std::make_unique<SavedSettingsAttributeFilter>(p, DM_MODE_DOCUMENT, c, in);
    };
    const Maker defaults = [&] {
        return std::make_unique<DefaultSettingsAttributeFilter>(p, DM_MODE_DOC_AND_DEVICE, c, in);
    };
    const Maker driverAll = [&] {
        return std::make_unique<DriverDefaultsAttributeFilter>(p, c, in, kScope2, DM_MODE_DOC_AND_DEVICE);
    };
    const Maker driverDocument = [&] {
        return std::make_unique<DriverDefaultsAttributeFilter>(p, c, in, kScope2, DM_MODE_DOCUMENT);
    };
    // The last argument chooses which TKIF policies count: export-only and import-only features
    // belong to the file set, print-only ones to the print set.
    const Maker tkifFile = [&] { return std::make_unique<TkifAttributeFilter>(p, c, in, 1, FPE_TKIF_FILE_FEATURES); };
    const Maker tkifPrint = [&] {
        return std::make_unique<TkifAttributeFilter>(p, c, in, 1, FPE_TKIF_PRINT_FEATURES);
    };
    const Maker devcaps = [&] { return std::make_unique<DeviceCapabilitiesAttributeFilter>(p, c, in, kScope2); };
    const Maker devdefaults = [&] { return std::make_unique<DeviceDefaultsAttributeFilter>(p, c, in, kScope2); };
    const Maker device = [&] { return std::make_unique<DeviceSettingsAttributeFilter>(p, c, in, kScope2); };
    // The last argument must match the feature's stock list policy: the user-only filter takes
    // StockUser and refuses StockPrinter.
    const Maker userStocks = [&] {
        return std::make_unique<StockListAttributeFilter>(p, c, in, kScope2, E_STOCK_LIST_USER_ONLY);
    };
    const Maker printerStocks = [&] {
        return std::make_unique<StockListAttributeFilter>(p, c, in, kScope2, E_STOCK_LIST_PRINTER_ONLY);
    };
    const Maker cbr = [&] { return std::make_unique<CbrAttributeFilter>(p, c, in, 1); };
    const Maker validation = [&] { return std::make_unique<SettingsValidationAttributeFilter>(p, c, in, 3); };
    const Maker version = [&] {
        return std::make_unique<DriverVersionAttributeFilter>(p, c, in, kScope2, DriverVersionAttributes::KODD_ANY);
    };

    // The two flags are the export answer and then the import answer. DEVMODE, saved settings,
    // default settings and the TKIF file filter can differ between them: a save-only feature gives
    // true, false and a load-only one false, true. In these rows the other filters give the same
    // answer twice. The CBR and driver version filters look at where a setting stands: kCopies
    // alone is refused, yet kCopies under kContextBasedRestrictions or kCreatorNameAttributes is
    // taken.
    Check({
        {"DEVMODE save only", devmode, SettingIdentifier(DevModeSaveOnly()), true, false},
        {"DEVMODE load only", devmode, SettingIdentifier(DevModeLoadOnly()), false, true},
        {"DEVMODE both", devmode, SettingIdentifier(kCopies), true, true},
        {"saved settings save only", saved, SettingIdentifier(SavedSaveOnly()), true, false},
        {"saved settings load only", saved, SettingIdentifier(SavedLoadOnlyDevice()), false, true},
        {"saved document features leave a device feature out", savedDocument,
         SettingIdentifier(SavedLoadOnlyDevice()), false, false},
        {"default settings save only", defaults, SettingIdentifier(DefaultsSaveOnly()), true, false},
        {"default settings load only", defaults, SettingIdentifier(DefaultsLoadOnly()), false, true},
        {"driver defaults of every feature", driverAll, SettingIdentifier(DriverDefaultsDevice()), true, true},
        {"driver defaults of the document", driverDocument, SettingIdentifier(DriverDefaultsDevice()), false, false},
        {"TKIF file export only", tkifFile, SettingIdentifier(TkifExportOnly()), true, false},
        {"TKIF file import only", tkifFile, SettingIdentifier(TkifImportOnly()), false, true},
        {"TKIF file leaves print-only out", tkifFile, SettingIdentifier(TkifPrintOnly()), false, false},
        {"TKIF print", tkifPrint, SettingIdentifier(TkifPrintOnly()), true, true},
        {"TKIF print leaves export-only out", tkifPrint, SettingIdentifier(TkifExportOnly()), false, false},
        {"device capabilities from the device", devcaps, SettingIdentifier(DeviceSource()), true, true},
        {"device capabilities leave status out", devcaps, SettingIdentifier(DeviceStatus()), false, false},
        {"device capabilities leave other sources out", devcaps, SettingIdentifier(OtherSource()), false, false},
        {"device defaults take status", devdefaults, SettingIdentifier(DeviceStatus()), true, true},
        {"device defaults leave other sources out", devdefaults, SettingIdentifier(OtherSource()), false, false},
        {"device settings of a device feature", device, SettingIdentifier(kColorSupported), true, true},
        {"device settings leave a document feature out", device, SettingIdentifier(kCopies), false, false},
        {"user stocks", userStocks, SettingIdentifier(StockUser()), true, true},
        {"user stocks leave printer stocks out", userStocks, SettingIdentifier(StockPrinter()), false, false},
        {"printer stocks", printerStocks, SettingIdentifier(StockPrinter()), true, true},
        {"CBRs under the restrictions", cbr, SettingIdentifier(kContextBasedRestrictions, kCopies), true, true},
        {"CBRs leave other settings out", cbr, SettingIdentifier(kCopies), false, false},
        {"validation takes what is not validated", validation, SettingIdentifier(NotValidated()), true, true},
        {"validation leaves validated features out", validation, SettingIdentifier(kCopies), false, false},
        {"driver version header", version, SettingIdentifier(kCreatorNameAttributes), true, true},
        {"driver version header's child", version, SettingIdentifier(kCreatorNameAttributes, kCopies), true, true},
        {"driver version leaves other settings out", version, SettingIdentifier(kCopies), false, false},
    });
}

TEST_F(AttributeFilters, CapabilitiesFollowTheFeatureFilterAreTestedOrNeverPass)
{
    // By the shared inclusion rule an exclusive filter would carry this feature's plain setting on
    // import, because its save-only policy fails there. The false expected for the capability on
    // import therefore shows that the policy has no say.
    const SettingIdentifier devmodeCapability = Capability(DevModeSaveOnly());
    // OtherSource names no policy and still passes as a capability where capabilities follow an
    // inclusive filter. The device capabilities filter tests them, so there the same capability
    // fails and that of DeviceSource passes. Validation answers false for inclusive and exclusive
    // alike, so the feature filter does not invert its refusal.
    Check({
        // Follow: all under inclusive, none under exclusive, whatever the policy.
        {"DEVMODE, inclusive", [&] { return std::make_unique<DevModeAttributeFilter>(p, c, in); },
         Capability(OtherSource()), true, true},
        {"DEVMODE, exclusive", [&] { return std::make_unique<DevModeAttributeFilter>(p, c, ex); }, devmodeCapability,
         false, false},
        {"stock list, inclusive",
         [&] { return std::make_unique<StockListAttributeFilter>(p, c, in, kScope2, E_STOCK_LIST_USER_ONLY); },
         Capability(OtherSource()), true, true},
        // Tested: the policy decides.
        {"device capabilities, tested",
         [&] { return std::make_unique<DeviceCapabilitiesAttributeFilter>(p, c, in, kScope2); },
         Capability(DeviceSource()), true, true},
        {"device capabilities, tested and failing",
         [&] { return std::make_unique<DeviceCapabilitiesAttributeFilter>(p, c, in, kScope2); },
         Capability(OtherSource()), false, false},
        {"CBRs, tested", [&] { return std::make_unique<CbrAttributeFilter>(p, c, in, 1); }, Capability(kCopies),
         false, false},
        {"driver version, tested",
         [&] {
             return std::make_unique<DriverVersionAttributeFilter>(p, c, in, kScope2,
                                                                   DriverVersionAttributes::KODD_ANY);
         },
         Capability(kCopies), false, false},
        // Never.
        {"validation, inclusive", [&] { return std::make_unique<SettingsValidationAttributeFilter>(p, c, in, 3); },
         Capability(NotValidated()), false, false},
        {"validation, exclusive", [&] { return std::make_unique<SettingsValidationAttributeFilter>(p, c, ex, 3); },
         Capability(kCopies), false, false},
    });
}

TEST_F(AttributeFilters, TheTkifPrintFilterDropsWhatTheCapabilitiesDoNotList)
{
    // Kept in a variable so that the feature put into the refused set is the very one the filter
    // is asked about.
    const tagFeatureEnum printed = TkifPrintOnly();
    const TkifAttributeFilter filter(p, c, in, 1, FPE_TKIF_PRINT_FEATURES);
    EXPECT_TRUE(filter.IsIncludedForExport(SettingIdentifier(printed), false));
    // The filter already exists and has just accepted this feature. The refusal must take effect
    // on the next call, so the filter may not remember print support from its construction or from
    // the first question.
    policies.refusedForPrint.insert(printed);
    EXPECT_FALSE(filter.IsIncludedForExport(SettingIdentifier(printed), false));
    EXPECT_FALSE(filter.IsIncludedForImport(SettingIdentifier(printed), false));
}

TEST_F(AttributeFilters, TheAllFeaturesFilterLeavesOutOnlyExcludedContexts)
{
    // Both feature filters must give the same answers here. Under the shared rule an exclusive
    // filter carries an excluded context, so this filter must not invert its answer.
    for (const IncludeOrExcludeFeaturesEnum features : {in, ex}) {
        const AllFeaturesAttributeFilter excluding(p, IOECONTEXT_EXCLUSIVE, features, 3, false);
        const AllFeaturesAttributeFilter including(p, IOECONTEXT_INCLUSIVE, features, 3, false);
        // The last entry is a capability of a context feature. It passes even the excluding
        // filter, which refuses the plain setting of that same feature.
        for (const SettingIdentifier& setting :
             {SettingIdentifier(), SettingIdentifier(kCopies), Capability(kCopies),
              SettingIdentifier(kCoverFrontContext, CAPTYPE_SUPPORTED_FEATURES)}) {
            EXPECT_TRUE(excluding.IsIncludedForExport(setting, false)) << Render(setting);
            EXPECT_TRUE(excluding.IsIncludedForImport(setting, true)) << Render(setting);
        }
        EXPECT_FALSE(excluding.IsIncludedForExport(SettingIdentifier(kCoverFrontContext), true));
        EXPECT_FALSE(excluding.IsIncludedForImport(SettingIdentifier(kCoverFrontContext), true));
        EXPECT_TRUE(including.IsIncludedForImport(SettingIdentifier(kCoverFrontContext), true));
    }
}

TEST_F(AttributeFilters, TheDeviceCapabilitiesFilterTestsTheMembersOfAListOfFeatures)
{
    // The identifier whose values are features. It stays the same throughout the test, so the
    // differing answers come from the member passed as the third argument.
    const SettingIdentifier list(kMediaCol, CAPTYPE_SUPPORTED_FEATURES);
    const SettingIdentifier item(kMediaCol, kMediaType);
    const DeviceCapabilitiesAttributeFilter inclusive(p, c, in, kScope2);
    const DeviceCapabilitiesAttributeFilter exclusive(p, c, ex, kScope2);
    EXPECT_TRUE(inclusive.FiltersFeatureValues());
    const struct {
        tagFeatureEnum member;
        bool inclusive;
    } cases[] = {{DeviceSource(), true}, {DeviceStatus(), false}, {OtherSource(), false}};
    // The exclusive filter must give the opposite answer for each member. DeviceStatus, for
    // example, is dropped by the inclusive filter because of its status and so is kept by the
    // exclusive one, on export and import alike.
    for (const auto& m : cases) {
        const FeatureId member(m.member);
        EXPECT_EQ(inclusive.IsFeatureValueIncludedForExport(list, item, member), m.inclusive) << m.member;
        EXPECT_EQ(inclusive.IsFeatureValueIncludedForImport(list, item, member), m.inclusive) << m.member;
        EXPECT_EQ(exclusive.IsFeatureValueIncludedForExport(list, item, member), !m.inclusive) << m.member;
        EXPECT_EQ(exclusive.IsFeatureValueIncludedForImport(list, item, member), !m.inclusive) << m.member;
    }
    // Other filters take every member.
    const DevModeAttributeFilter devmode(p, c, ex);
    // This filter is exclusive too, yet it keeps the member: without filtering of feature values
    // there is no answer to invert.
    EXPECT_FALSE(devmode.FiltersFeatureValues());
    EXPECT_TRUE(devmode.IsFeatureValueIncludedForImport(list, item, FeatureId(OtherSource())));
}

TEST_F(AttributeFilters, ManagedParentsPassExceptForStockListsAndValidation)
{
    const SettingIdentifier managed(kMediaCol);  // a managed context parent
    const SettingIdentifier unmanaged(kPageOverrides);
    const DevModeAttributeFilter devmode(p, c, in);
    // Both questions must agree on a plain setting: yes for kMediaCol, no for kPageOverrides.
    EXPECT_TRUE(devmode.IsParticipatingManagedParent(managed));
    EXPECT_TRUE(devmode.IsParticipatingManagedContextParent(managed));
    EXPECT_FALSE(devmode.IsParticipatingManagedParent(unmanaged));
    EXPECT_FALSE(devmode.IsParticipatingManagedContextParent(unmanaged));
    // The feature alone does not decide: a capability identifier of kMediaCol is refused although
    // the plain kMediaCol passes.
    EXPECT_FALSE(devmode.IsParticipatingManagedParent(SettingIdentifier(kMediaCol, CAPTYPE_SUPPORTED_FEATURES)));

    const StockListAttributeFilter stocks(p, c, in, kScope2, E_STOCK_LIST_USER_ONLY);
    const SettingsValidationAttributeFilter validation(p, c, in, 3);
    // The setting is the one the DEVMODE filter accepted above, so the refusal comes from the kind
    // of filter and not from the parent.
    EXPECT_FALSE(stocks.IsParticipatingManagedParent(managed));
    EXPECT_FALSE(stocks.IsParticipatingManagedContextParent(managed));
    EXPECT_FALSE(validation.IsParticipatingManagedParent(managed));
    EXPECT_FALSE(validation.IsParticipatingManagedContextParent(managed));
}

TEST_F(AttributeFilters, ThreeFiltersKnowTheirFixedListsOfFeatures)
{
    const DefaultSettingsAttributeFilter defaults(p, DM_MODE_DOC_AND_DEVICE, c, in);
    const SavedSettingsAttributeFilter saved(p, DM_MODE_DOC_AND_DEVICE, c, in);
    const DevModeAttributeFilter devmode(p, c, in);
    const CbrAttributeFilter cbr(p, c, in, 1);
    // These features are given by their number in the enumeration, so a renumbering there would
    // make the rows ask about other features.
    const tagFeatureEnum kEffectiveCol = tagFeatureEnum(477);
    const tagFeatureEnum kRecipientNamePreference = tagFeatureEnum(471);
    const tagFeatureEnum kPrintTkif = tagFeatureEnum(286);
    // The three flags are the expected answers of the default settings, saved settings and DEVMODE
    // filters. The lists overlap without being equal: kPrintTkif is on two of them, kJobPassword
    // on all three and kEffectiveCol only on the first.
    const struct {
        SettingIdentifier setting;
        bool defaults, saved, devmode;
    } cases[] = {
        {SettingIdentifier(kEffectiveCol), true, false, false},
        {SettingIdentifier(kPrintTkif), true, true, false},
        {SettingIdentifier(kRecipientNamePreference), false, false, true},
        {SettingIdentifier(kJobPassword), true, true, true},
        // The leaf decides, wherever it stands.
        {SettingIdentifier(kMediaCol, kJobPassword), true, true, true},
        {SettingIdentifier(kCopies), false, false, false},
        {SettingIdentifier(), false, false, false},
    };
    for (const auto& lc : cases) {
        EXPECT_EQ(defaults.IsListedFeature(lc.setting), lc.defaults) << Render(lc.setting);
        EXPECT_EQ(saved.IsListedFeature(lc.setting), lc.saved) << Render(lc.setting);
        EXPECT_EQ(devmode.IsListedFeature(lc.setting), lc.devmode) << Render(lc.setting);
        // The CBR filter must say no to each row, even to kJobPassword, which the other three
        // filters list.
        EXPECT_FALSE(cbr.IsListedFeature(lc.setting)) << Render(lc.setting);
    }
    // The exact sizes catch an added or dropped entry that the rows above do not name; a
    // deliberate change of a list has to change its number here.
    EXPECT_EQ(defaults.m_listedFeatures.size(), 13u);
    EXPECT_EQ(saved.m_listedFeatures.size(), 11u);
    EXPECT_EQ(devmode.m_listedFeatures.size(), 12u);
    // The temporary clone lives until the end of the full expression, long enough for the call. It
    // must know the same list as the original.
    EXPECT_TRUE(defaults.Clone()->IsListedFeature(SettingIdentifier(kEffectiveCol)));
}

TEST_F(AttributeFilters, TheUsedBackgroundFormFilterMatchesItsIdentifiersExactly)
{
    const UsedBackgroundFormAttributeFilter filter(p, c, in);
    // The constructor is given no scope, so the filter has to choose this one itself.
    EXPECT_EQ(filter.m_valueScope, AttributeFilter::VALUE_SCOPE_SPECIFIED_ONLY);
    // Identifiers are compared whole, number included: kFormsCol with 0 is listed and with 1 it is
    // not, and kFormName is accepted below kFormsCol 0 but not below kFormsCol 1.
    for (const SettingIdentifier& setting :
         {SettingIdentifier(), SettingIdentifier(kFormsCol), SettingIdentifier(kFormsCol, 0u),
          SettingIdentifier(kFormsCol, 0u, kFormName), SettingIdentifier(tagFeatureEnum(77))}) {
        EXPECT_TRUE(filter.IsIncludedForImport(setting, false)) << Render(setting);
    }
    // kFormName alone and kFormsCol with the number 1 have the same leaf features as listed
    // identifiers, so a comparison by leaf would accept them and fail here.
    for (const SettingIdentifier& setting :
         {SettingIdentifier(kFormsCol, 1u), SettingIdentifier(kFormsCol, 1u, kFormName),
          SettingIdentifier(kFormName), SettingIdentifier(kCopies)}) {
        EXPECT_FALSE(filter.IsIncludedForExport(setting, false)) << Render(setting);
    }
    // Excluding: the listed chain up to the root is left out, anything else carried.
    const UsedBackgroundFormAttributeFilter excluding(p, c, ex);
    // kFormName, its parent kFormsCol with 0 and the root are all listed, so the whole chain
    // passes and the setting is left out. With the number 1 the setting itself already fails, and
    // the exclusive filter carries it.
    EXPECT_FALSE(excluding.IsIncludedForImport(SettingIdentifier(kFormsCol, 0u, kFormName), false));
    EXPECT_TRUE(excluding.IsIncludedForImport(SettingIdentifier(kCopies), false));
    EXPECT_TRUE(excluding.IsIncludedForImport(SettingIdentifier(kFormsCol, 1u, kFormName), false));
}

TEST_F(AttributeFilters, TheFaxPrintFilterTakesListedFeaturesThatArePrinted)
{
    const FaxPrintAttributeFilter filter(p, c, in);
    // A feature needs both a place on this fixed list and the consent of the print policy. The
    // size here has to change along with the list.
    EXPECT_EQ(filter.m_faxPrintFeatures.size(), 64u);
    EXPECT_TRUE(filter.IsIncludedForExport(SettingIdentifier(kSides), false));
    EXPECT_TRUE(filter.IsIncludedForImport(SettingIdentifier(kMediaCol, kMediaType), false));
    // Printed, but not on the list.
    EXPECT_FALSE(filter.IsIncludedForExport(SettingIdentifier(kContrast), false));
    // On the list, but refused for print.
    policies.refusedForPrint.insert(kSides);
    // The same filter accepted kSides at the start of the test, so being listed does not settle
    // the answer and the print policy has to be asked again.
    EXPECT_FALSE(filter.IsIncludedForExport(SettingIdentifier(kSides), false));
}

TEST_F(AttributeFilters, TheSettingsValidationTestsAskTheirPoliciesForCapabilitiesToo)
{
    const SettingsValidationAttributeFilter filter(p, c, in, 3);
    const tagFeatureEnum notValidated = NotValidated();
    // These two tests run opposite to the inclusion answers: kCopies, which this filter does not
    // include, is to be validated, and a feature marked as not validated is not.
    EXPECT_TRUE(filter.IsSupportValidationIncluded(SettingIdentifier(kCopies)));
    EXPECT_TRUE(filter.IsValueValidationIncluded(SettingIdentifier(kCopies)));
    // Inclusion refuses capabilities under both feature filters, but here a capability is judged
    // by its feature: yes for kCopies, no for the feature that is not validated.
    EXPECT_TRUE(filter.IsSupportValidationIncluded(Capability(kCopies)));
    EXPECT_FALSE(filter.IsSupportValidationIncluded(SettingIdentifier(notValidated)));
    EXPECT_FALSE(filter.IsValueValidationIncluded(Capability(notValidated)));

    const SettingsValidationAttributeFilter excludingContexts(p, IOECONTEXT_EXCLUSIVE, in, 3);
    // The two filters differ only in the contexts argument, so the change from true to false comes
    // from excluding contexts and not from a validation policy.
    EXPECT_TRUE(filter.IsValueValidationIncluded(SettingIdentifier(kCoverFrontContext)));
    EXPECT_FALSE(excludingContexts.IsValueValidationIncluded(SettingIdentifier(kCoverFrontContext)));
}

TEST_F(AttributeFilters, TheDriverVersionKindCanBeRetunedAndIsCloned)
{
    DriverVersionAttributeFilter filter(p, c, in, kScope2, DriverVersionAttributes::KODD_ANY);
    // Set after construction and before cloning, so the clone must take the current value of the
    // member. A clone rebuilt from the original constructor arguments would bring back KODD_ANY.
    filter.m_kindOfDriverData = DriverVersionAttributes::KODD_TKIF;
    const std::unique_ptr<AttributeFilter> copy = filter.Clone();
    // The cast is not checked at run time and is valid only because Clone returns the concrete
    // type of the filter it copies.
    EXPECT_EQ(static_cast<DriverVersionAttributeFilter&>(*copy).m_kindOfDriverData,
              DriverVersionAttributes::KODD_TKIF);
    // The part held by the base class has to be copied as well: scope and feature filter must
    // match what the original was built with.
    EXPECT_EQ(copy->m_valueScope, kScope2);
    EXPECT_EQ(copy->GetFeatureFilter(), IOEFE_INCLUSIVE);
}

}  // namespace attributefilters_test
