// The feature policies on rows of the generated feature table; combinations
// the table lacks are made as run-time features.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/featureidlist.h"
#include "datamodel/datamodeldll/featurepolicies.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "toolbelt/exceptions.h"

namespace featurepolicies_test {

using namespace DataModelIds;

// The policies alone, without capabilities; the protected rules opened up.
class Policies : public FeaturePolicies {
public:
    // The mode is handed on to the base class. Some rules depend on it, while others take a mode
    // as an argument and are tested with policies whose own mode differs.
    explicit Policies(DataModelModeEnum mode) : FeaturePolicies(mode) {}
    Policies(const Policies& other) = default;
    Policies& operator=(const Policies& other) = default;

    // IsRequired, IsReadOnly and IsPrintedTkifCapable answer with a fixed false in this class, so
    // a test that asked them would learn nothing about the rules in FeaturePolicies.
    bool IsRequired(const SettingIdentifier&, bool) const override { return false; }
    bool IsReadOnly(const SettingIdentifier&, bool) const override { return false; }
    bool IsExportTkifCapable(const SettingIdentifier& setting) const override
    {
        // The qualified name reaches the rule in the base class. An unqualified call would come
        // back to this override and recurse without end.
        return FeaturePolicies::IsExportTkifCapable(setting);
    }
    bool IsImportTkifCapable(const SettingIdentifier& setting) const override
    {
        return FeaturePolicies::IsImportTkifCapable(setting);
    }
    bool IsPrintedTkifCapable(const SettingIdentifier&) const override { return false; }

    using FeaturePolicies::GetRequiredPolicyEnum;
    using FeaturePolicies::IsCodeDriven;
    using FeaturePolicies::IsDeviceOnlyFeatureInDocumentMode;
    using FeaturePolicies::IsDocumentOnly;
    using FeaturePolicies::IsDocumentOnlyFeatureInDeviceMode;
    using FeaturePolicies::IsNonDeviceFeatureInDeviceMode;
    using FeaturePolicies::IsNonDocumentFeatureInDocumentMode;
    using FeaturePolicies::IsStatus;
};

// One constant policy object for each mode, shared by the tests, so that the same setting can be
// put to different modes. The test that assigns to a policy does so on a copy of its own.
const Policies kDocument(DM_MODE_DOCUMENT);
const Policies kDevice(DM_MODE_DEVICE);
const Policies kBoth(DM_MODE_DOC_AND_DEVICE);

// A plain cast without a lookup or range check. It accepts numbers that have no row, which the
// test with 1999 relies on.
tagFeatureEnum F(int n) { return static_cast<tagFeatureEnum>(n); }

// The path is built from the outside in: the last number is the leaf that the policy is asked
// about, and the numbers before it are its context. P({210, 175}) is therefore 175 inside 210, and
// the order matters.
SettingIdentifier P(std::initializer_list<int> features)
{
    SettingIdentifier id;
    for (int feature : features) {
        id.PushFeature(F(feature));
    }
    return id;
}

// The path as feature numbers, "#type" for a capability.
std::string Where(const SettingIdentifier& setting)
{
    // Tests that loop over rows with whole paths stream this text into their checks, because the
    // source position in a failure message is the same for every row of a loop.
    std::vector<SettingIdentifier> components;
    setting.GetComponents(components);
    std::string text = "(job)";
    for (const SettingIdentifier& component : components) {
        text += "/" + std::to_string(component.GetLeafFeatureEnum());
    }
    // The suffix keeps a feature and a capability of that same feature apart in the failure text,
    // as both have the same feature numbers.
    if (setting.IsCapabilityIdentifier()) {
        text += "#" + std::to_string(setting.GetCapabilityType());
    }
    return text;
}

// Rows of the table, with the columns the tests rely on.
constexpr int kMediaType = 175;            // document; member of media-col; stock list if parent
constexpr int kMediaKey = 163;             // document; TKIF export and import; stock list if parent
constexpr int kMediaCol = 210;             // document; managed context parent
constexpr int kMediaInfo = 578;            // stock list any
constexpr int kMediaColDatabase = 567;     // stock list if parent or printer
constexpr int kUserPaperCol = 569;         // stock list user only
constexpr int kColorSupported = 247;       // device, immutable maybe
constexpr int kInstallableOptions = 926;   // device collection
constexpr int kHostAddressCol = 911;       // both modes; header of settings documents
constexpr int kHostAddressType = 913;      // both modes, immutable maybe
constexpr int kAdministratorLocation = 876;  // status, both modes, capabilities from the device
constexpr int kJobCopies = 281;            // status and code-driven
constexpr int kCreatorNameAttributes = 623;  // always immutable; DEVMODE save only
constexpr int kCreatorNamePdl = 628;       // TKIF print only
constexpr int kPageRotation = 956;         // TKIF import only
constexpr int kAdjustBwDarknessMode = 151;  // document; takes part everywhere
constexpr int kDisplayColorAccessPin = 485;  // DEVMODE load only; code-driven
constexpr int kChangeColorModeOnDoc = 776;   // saved settings load only
constexpr int kUiOffset = 459;              // default settings load only
constexpr int kPasscodeEncryption = 848;    // both modes; saved settings and driver defaults
constexpr int kConfigurationFile = 1073;    // state only
// Serves in two roles: as a feature whose capabilities come from a source other than the device,
// and as the context that turns on validation for features validated only inside it.
constexpr int kEffectiveCol = 477;
constexpr int kCustomColorContext = 724;    // CPSS context; only children validated
constexpr int kChargeNumber = 346;          // all but value validated
constexpr int kPrivateButton = 2384;        // private, device
// This and the next three constants make up the paths of the ContextBasedRestrictions test: 609
// and 915 stand as outer features, 610 and 611 as header features that count wherever they appear.
constexpr int kContextBasedRestrictions = 609;
constexpr int kContext = 610;
constexpr int kUserName = 611;
constexpr int kWebLinkUserRestrictions = 915;
constexpr int kPageOverrides = 199;         // unmanaged context parent
// Expected not to be a context parent, whatever the name suggests.
constexpr int kCoverFrontContext = 497;

// A run-time feature with every policy at its quietest but those given.
struct NewFeature {
    // Designated initialisers may skip members but must keep their declared order, so moving a
    // member here can break the uses below. The name has no default, and leaving it out would pass
    // a null pointer to CreateNewFeature.
    const char* name;
    DataModelModeEnum mode = DM_MODE_DOCUMENT;
    ImmutablePolicyEnum immutable = E_IMMUTABLE_NEVER;
    StatusFlagEnum status = E_NOT_STATUS;
    TkifParticipationEnum tkif = E_TKIF_NO_PARTICIPATION;
    StockListParticipateEnum stockList = E_STOCK_LIST_NO_PARTICIPATION;
    CapabilitiesValidationPolicyEnum validation = E_CAPABILITIES_NOT_VALIDATED;
    AttributeValue::AttributeValueEnum syntax = AttributeValue::AVTE_OPTION;
    ParentTypeEnum parentType = E_NOT_A_PARENT;

    // Hands back only the number of the created feature, so that it can go into P() beside the
    // constants above. The call has a lasting effect, the new feature, so each test calls it once
    // per feature and keeps the number.
    int Create() const
    {
        // Columns without a member in the struct are fixed here. To vary one of them, add a member
        // at a place that suits the existing initialisers, and put it in the matching position of
        // this argument list.
        return FeatureId::CreateNewFeature(name, syntax, mode, E_CAPSOURCE_OTHER, E_NOT_CPSS_DEFINED, E_REQUIRED_NEVER,
                                           immutable, status, tkif, E_NOT_CODE_DRIVEN, E_DEVMODE_NO_PARTICIPATION,
                                           E_SAVED_SETTINGS_NO_PARTICIPATION, E_DEFAULT_SETTINGS_NO_PARTICIPATION,
                                           E_DRIVER_DEFAULTS_NO_PARTICIPATION, stockList, validation, E_NOT_STATE_ONLY,
                                           parentType, E_DOES_NOT_HAVE_XXX_DEFAULT, FeatureIdList(),
                                           CpssSyntax(CpssSyntax::ECPSS_KEYWORD), FEATURE_ENUM_ANY, nullptr)
            .GetFeatureEnum();
    }
};

TEST(FeaturePolicies, ModeOfTheDocumentAndTheDevice)
{
    // Real rows first: 247 is a device feature, 175 a document one.
    const struct {
        SettingIdentifier setting;
        // Both flags may be false, for a feature of both modes with no collection to decide for
        // it, but no row has both true. The expectations of all the mode rules in the loop are
        // worked out from these two columns.
        bool deviceOnly, documentOnly;
    } cases[] = {
        {P({kColorSupported}), true, false},
        {P({kMediaCol, kMediaType}), false, true},
        // Both modes: at the top neither, below a collection that collection's.
        {P({kHostAddressType}), false, false},
        {P({kInstallableOptions, kHostAddressType}), true, false},
        {P({kMediaCol, kHostAddressType}), false, true},
        // Only the immediate parent counts.
        {P({kInstallableOptions, kHostAddressCol, kHostAddressType}), false, false},
        // The job root is a document feature.
        {SettingIdentifier(), false, true},
        // A capability answers for its feature.
        {SettingIdentifier(F(kColorSupported), CAPTYPE_IS_SUPPORTED), true, false},
    };
    for (const auto& c : cases) {
        const std::string at = Where(c.setting);
        EXPECT_EQ(kBoth.IsDeviceOnly(c.setting), c.deviceOnly) << at;
        EXPECT_EQ(kBoth.IsDocumentOnly(c.setting), c.documentOnly) << at;
        // The rule needs both halves: a device-only setting and a policy in document mode. The
        // same rows asked of the policy for both modes, further down, all expect false, even 247.
        EXPECT_EQ(kDocument.IsDeviceOnlyFeatureInDocumentMode(c.setting), c.deviceOnly) << at;
        // Not the same as device-only. Feature 913 at the top is neither device-only nor
        // document-only, so in document mode it is a non-document feature without being a
        // device-only one.
        EXPECT_EQ(kDocument.IsNonDocumentFeatureInDocumentMode(c.setting), !c.documentOnly) << at;
        EXPECT_EQ(kDevice.IsDocumentOnlyFeatureInDeviceMode(c.setting), c.documentOnly) << at;
        EXPECT_EQ(kDevice.IsNonDeviceFeatureInDeviceMode(c.setting), !c.deviceOnly) << at;
        EXPECT_FALSE(kBoth.IsDeviceOnlyFeatureInDocumentMode(c.setting)) << at;
        EXPECT_FALSE(kDocument.IsDocumentOnlyFeatureInDeviceMode(c.setting)) << at;
        // Constraints on document features are off in a device model only.
        EXPECT_EQ(kDevice.AreConstraintsInvolvingFeatureAllowed(c.setting), !c.documentOnly) << at;
        EXPECT_TRUE(kDocument.AreConstraintsInvolvingFeatureAllowed(c.setting)) << at;
        EXPECT_TRUE(kBoth.AreConstraintsInvolvingFeatureAllowed(c.setting)) << at;
    }
}

TEST(FeaturePolicies, Immutability)
{
    // Joins "always immutable" with the status flag in one feature, so that the last row shows
    // which column wins: status does, and all three modes expect false.
    const int statusAlways = NewFeature{.name = "tkdv-test-status-always", .immutable = E_IMMUTABLE_ALWAYS,
                                        .status = E_IS_STATUS}
                                 .Create();
    const struct {
        SettingIdentifier setting;
        // The answers of the policies in these three modes. Feature 913 shows how the parent feeds
        // into "maybe": below 926 it is fixed in a document model, below 210 in a device model,
        // and at the top in neither.
        bool document, device, both;
    } cases[] = {
        {P({kCreatorNameAttributes}), true, true, true},
        {P({kAdjustBwDarknessMode}), false, false, false},
        // "Maybe": a device setting in a document model, a document setting in a device model.
        {P({kColorSupported}), true, false, false},
        {P({kInstallableOptions, kHostAddressType}), true, false, false},
        {P({kMediaCol, kHostAddressType}), false, true, false},
        {P({kHostAddressType}), false, false, false},
        // Status features never are.
        {P({kAdministratorLocation}), false, false, false},
        {P({kInstallableOptions, kAdministratorLocation}), false, false, false},
        {P({statusAlways}), false, false, false},
    };
    for (const auto& c : cases) {
        const std::string at = Where(c.setting);
        EXPECT_EQ(kDocument.IsImmutable(c.setting), c.document) << at;
        EXPECT_EQ(kDevice.IsImmutable(c.setting), c.device) << at;
        // A policy for both modes has no foreign settings, so "maybe" never makes anything
        // immutable there. Only the always immutable 623 expects true in this column.
        EXPECT_EQ(kBoth.IsImmutable(c.setting), c.both) << at;
    }
}

TEST(FeaturePolicies, DeviceCapabilitiesDefaultsAndSettings)
{
    // A status feature from the device is in its defaults, not its capabilities.
    EXPECT_FALSE(kBoth.IsSavedInDeviceCapabilties(P({kAdministratorLocation})));
    // The rule is asked with a bare feature id here and with a capability further down. Both forms
    // have to give the answer of the feature's own row.
    EXPECT_FALSE(kBoth.IsLoadedFromDeviceCapabilties(FeatureId(F(kAdministratorLocation))));
    EXPECT_TRUE(kBoth.IsSavedInDeviceDefaults(P({kAdministratorLocation})));
    EXPECT_TRUE(kBoth.IsLoadedFromDeviceDefaults(P({kAdministratorLocation})));
    EXPECT_TRUE(kBoth.IsSavedInDeviceCapabilties(P({kColorSupported})));
    // The capability itself is not looked up as a separate source: it is loaded from the device
    // because its feature 247 is.
    EXPECT_TRUE(kBoth.IsLoadedFromDeviceCapabilties(SettingIdentifier(F(kColorSupported), CAPTYPE_IS_SUPPORTED)));
    EXPECT_TRUE(kBoth.IsSavedInDeviceCapabilties(FeatureId(F(kColorSupported))));
    // Capabilities of other sources.
    EXPECT_FALSE(kBoth.IsSavedInDeviceCapabilties(P({kEffectiveCol})));
    // Capabilities and defaults are not opposites. Feature 876 is in the defaults only and 247 in
    // the capabilities, while 477 is in neither, so one answer cannot be had by negating the
    // other.
    EXPECT_FALSE(kBoth.IsSavedInDeviceDefaults(P({kEffectiveCol})));

    const struct {
        SettingIdentifier setting;
        // Saved and loaded differ for header features. Feature 913 at the top is written but not
        // read back, yet below 926 it is a device setting and goes both ways; below that same 926,
        // 175 stays out altogether.
        bool saved, loaded;
    } cases[] = {
        {P({kColorSupported}), true, true},
        {P({kInstallableOptions, kHostAddressType}), true, true},
        {P({kInstallableOptions, kMediaType}), false, false},
        // Header features of settings documents are written, not read.
        {P({kHostAddressType}), true, false},
        {P({kHostAddressCol}), true, false},
        {P({kMediaType}), false, false},
        // Private features are no device settings, whatever their mode.
        {P({kPrivateButton}), false, false},
    };
    for (const auto& c : cases) {
        const std::string at = Where(c.setting);
        // The policy is in document mode, and device settings such as 247 are still expected to
        // take part. What counts here is the mode of the setting and not that of the policy.
        EXPECT_EQ(kDocument.IsSavedInDeviceSettings(c.setting), c.saved) << at;
        EXPECT_EQ(kDocument.IsLoadedFromDeviceSettings(c.setting), c.loaded) << at;
    }
}

TEST(FeaturePolicies, DevmodeSavedDefaultAndDriverDefaultSettings)
{
    const struct {
        int feature;
        // Saving and loading are independent answers: 623 is written to the DEVMODE but not read
        // back, and 485 is read but not written.
        bool devmodeSaved, devmodeLoaded;
    } devmode[] = {
        {kAdjustBwDarknessMode, true, true},
        {kCreatorNameAttributes, true, false},
        {kDisplayColorAccessPin, false, true},
        {kColorSupported, false, false},
    };
    for (const auto& c : devmode) {
        EXPECT_EQ(kDocument.IsSavedInDevMode(P({c.feature})), c.devmodeSaved) << c.feature;
        EXPECT_EQ(kDocument.IsLoadedFromDevMode(P({c.feature})), c.devmodeLoaded) << c.feature;
    }

    // {saved in, loaded from} asked with document, device and both modes.
    const struct {
        int feature;
        // The suffixes stand for the mode passed as an argument. Feature 776 is loaded but never
        // saved, and the header feature 911 is the reverse: saved for each mode, loaded for none.
        bool savedDoc, savedDev, savedBoth, loadedDoc, loadedDev, loadedBoth;
    } saved[] = {
        {kAdjustBwDarknessMode, true, false, true, true, false, true},
        {kPasscodeEncryption, true, true, true, true, true, true},
        {kChangeColorModeOnDoc, false, false, false, true, false, true},
        {kColorSupported, false, false, false, false, false, false},
        // A header feature of settings documents that takes no part itself.
        {kHostAddressCol, true, true, true, false, false, false},
    };
    for (const auto& c : saved) {
        const SettingIdentifier s = P({c.feature});
        // The policy asked is in device mode throughout, yet 151 expects true for the document
        // argument and false for the device one. The argument decides, and a change that used the
        // policy's own mode would fail here.
        EXPECT_EQ(kDevice.IsSavedInSavedSettings(s, DM_MODE_DOCUMENT), c.savedDoc) << c.feature;
        EXPECT_EQ(kDevice.IsSavedInSavedSettings(s, DM_MODE_DEVICE), c.savedDev) << c.feature;
        EXPECT_EQ(kDevice.IsSavedInSavedSettings(s, DM_MODE_DOC_AND_DEVICE), c.savedBoth) << c.feature;
        EXPECT_EQ(kDevice.IsLoadedFromSavedSettings(s, DM_MODE_DOCUMENT), c.loadedDoc) << c.feature;
        EXPECT_EQ(kDevice.IsLoadedFromSavedSettings(s, DM_MODE_DEVICE), c.loadedDev) << c.feature;
        EXPECT_EQ(kDevice.IsLoadedFromSavedSettings(s, DM_MODE_DOC_AND_DEVICE), c.loadedBoth) << c.feature;
    }

    const struct {
        int feature;
        // Header features are saved whichever of the two modes is asked for: 628 and 911 expect
        // true twice. Feature 151, a document feature, is saved and loaded for the document only.
        bool savedDoc, savedDev, loadedDoc, loadedDev;
    } defaults[] = {
        {kAdjustBwDarknessMode, true, false, true, false},
        {kUiOffset, false, false, true, false},
        {kCreatorNamePdl, true, true, false, false},  // save only; a header feature as well
        {kHostAddressCol, true, true, false, false},
        {kAdministratorLocation, false, false, false, false},
    };
    for (const auto& c : defaults) {
        const SettingIdentifier s = P({c.feature});
        // As with the saved settings, the mode argument selects the answer. The policy stays in
        // document mode, and 151 still expects false when asked for the device.
        EXPECT_EQ(kDocument.IsSavedInDefaultSettings(s, DM_MODE_DOCUMENT), c.savedDoc) << c.feature;
        EXPECT_EQ(kDocument.IsSavedInDefaultSettings(s, DM_MODE_DEVICE), c.savedDev) << c.feature;
        EXPECT_EQ(kDocument.IsLoadedFromDefaultSettings(s, DM_MODE_DOCUMENT), c.loadedDoc) << c.feature;
        EXPECT_EQ(kDocument.IsLoadedFromDefaultSettings(s, DM_MODE_DEVICE), c.loadedDev) << c.feature;
    }

    // Driver defaults: a feature of both modes only when asked for both.
    const struct {
        int feature;
        // The answer for both modes is not the two single answers joined by "or". Feature 848
        // gives false for the document and false for the device but true for both, so code that
        // asks for one mode after the other would miss it.
        bool doc, dev, both;
    } driverDefaults[] = {
        {kPasscodeEncryption, false, false, true},
        {kAdjustBwDarknessMode, true, false, true},
        {kAdministratorLocation, false, false, false},
    };
    for (const auto& c : driverDefaults) {
        const SettingIdentifier s = P({c.feature});
        EXPECT_EQ(kDocument.IsAffectedByDriverDefaults(s, DM_MODE_DOCUMENT), c.doc) << c.feature;
        EXPECT_EQ(kDocument.IsAffectedByDriverDefaults(s, DM_MODE_DEVICE), c.dev) << c.feature;
        EXPECT_EQ(kDocument.IsAffectedByDriverDefaults(s, DM_MODE_DOC_AND_DEVICE), c.both) << c.feature;
    }
}

TEST(FeaturePolicies, StockLists)
{
    // The printer's counterpart to 569, which takes part in the user's list only. With the two of
    // them, an ancestor that belongs to just one list can be tried for each list.
    const int printerOnlyCol = NewFeature{.name = "tkdv-test-printer-stock-col",
                                          .stockList = E_STOCK_LIST_PRINTER_ONLY,
                                          .syntax = AttributeValue::AVTE_LISTOFATTRIBUTES,
                                          .parentType = E_UNMANAGED_CONTEXT_PARENT}
                                   .Create();
    const struct {
        SettingIdentifier setting;
        // The expected answers for the user's and the printer's list. In {569, 567} they come
        // about differently: the user's through the parent 569, the printer's from the column of
        // 567 itself.
        bool user, printer;
    } cases[] = {
        {SettingIdentifier(), true, true},
        {P({kMediaInfo}), true, true},
        {P({kAdjustBwDarknessMode}), false, false},
        {P({kUserPaperCol}), true, false},
        {P({printerOnlyCol}), false, true},
        // "If parent": some ancestor has to take part in the list asked.
        {P({kMediaKey}), false, false},
        {P({printerOnlyCol, kMediaKey}), false, true},
        {P({kUserPaperCol, kMediaCol, kMediaKey}), true, false},
        {P({kMediaColDatabase, kMediaCol, kMediaKey}), false, true},
        // "If parent or printer": the printer's list at once.
        {P({kMediaColDatabase}), false, true},
        {P({kUserPaperCol, kMediaColDatabase}), true, true},
    };
    for (const auto& c : cases) {
        const std::string at = Where(c.setting);
        // The search for an ancestor does not stop at the direct parent. In {569, 210, 163} the
        // collection in between does not settle the matter, and 569, two levels up, gives true for
        // the user's list and false for the printer's.
        EXPECT_EQ(kDocument.IsParticipatingInStockList(c.setting, E_STOCK_LIST_USER_ONLY), c.user) << at;
        EXPECT_EQ(kDocument.IsParticipatingInStockList(c.setting, E_STOCK_LIST_PRINTER_ONLY), c.printer) << at;
    }
}

TEST(FeaturePolicies, TransactionsStatusAndKindsOfFeature)
{
    // The job root and plain features can be part of a transaction. The refusals that follow have
    // different grounds: two capabilities, one of them without a feature, then a status, a
    // state-only and a code-driven feature, and last 281, which is both status and code-driven.
    EXPECT_TRUE(kDocument.IsTransactable(SettingIdentifier()));
    EXPECT_TRUE(kDocument.IsTransactable(P({kMediaCol, kMediaType})));
    EXPECT_FALSE(kDocument.IsTransactable(SettingIdentifier(F(kMediaType), CAPTYPE_SUPPORTED_VALUES)));
    EXPECT_FALSE(kDocument.IsTransactable(SettingIdentifier(CAPTYPE_SUPPORTED_FEATURES)));
    EXPECT_FALSE(kDocument.IsTransactable(P({kAdministratorLocation})));
    EXPECT_FALSE(kDocument.IsTransactable(P({kConfigurationFile})));
    EXPECT_FALSE(kDocument.IsTransactable(P({kDisplayColorAccessPin})));
    EXPECT_FALSE(kDocument.IsTransactable(P({kJobCopies})));

    EXPECT_TRUE(kDocument.IsStatusFeature(FeatureId(F(kAdministratorLocation))));
    // Being code-driven as well does not stop 281 from counting as status.
    EXPECT_TRUE(kDocument.IsStatus(FeatureId(F(kJobCopies))));
    EXPECT_FALSE(kDocument.IsStatusFeature(FeatureId(F(kMediaType))));
    // This form takes a whole path, and the status has to be found on the leaf although a
    // collection stands above it.
    EXPECT_TRUE(kDocument.IsStatusFeatureIdWithContext(P({kInstallableOptions, kAdministratorLocation})));
    EXPECT_FALSE(kDocument.IsStatusFeatureIdWithContext(P({kMediaType})));
    EXPECT_TRUE(kDocument.IsCodeDriven(FeatureId(F(kDisplayColorAccessPin))));
    EXPECT_FALSE(kDocument.IsCodeDriven(FeatureId(F(kMediaType))));
    EXPECT_TRUE(kDocument.IsStateOnlyFeature(P({kConfigurationFile})));
    EXPECT_FALSE(kDocument.IsStateOnlyFeature(P({kMediaType})));
    // This reads the policy column itself and not the final verdict. IsRequired on the same object
    // answers false for 876 too, because the test class overrides it.
    EXPECT_EQ(kDocument.GetRequiredPolicyEnum(FeatureId(F(kAdministratorLocation))), E_REQUIRED_ALWAYS);
    EXPECT_EQ(kDocument.GetRequiredPolicyEnum(FeatureId(F(kAdjustBwDarknessMode))), E_REQUIRED_MAYBE);

    // A capability id answers for itself: "page-ranges-range" is no CPSS
    // setting though its feature is.
    EXPECT_TRUE(kDocument.IsCpssSetting(FeatureId(F(60))));
    // The capability carries the same feature number 60 as the id checked just before, so a lookup
    // by feature number alone would wrongly give true here.
    EXPECT_FALSE(kDocument.IsCpssSetting(CapabilityId(F(60), CAPTYPE_INT_RANGE)));
    EXPECT_FALSE(kDocument.IsCpssSetting(FeatureId(F(kEffectiveCol))));

    // Being managed is a narrower question than being a context parent: 210 is both, while 199 is
    // a context parent without being managed. The job root counts as a context parent although it
    // has no feature of its own.
    EXPECT_TRUE(kDocument.IsManagedParent(P({kMediaCol})));
    EXPECT_FALSE(kDocument.IsManagedParent(P({kPageOverrides})));
    EXPECT_TRUE(kDocument.IsContextParent(P({kMediaCol})));
    EXPECT_TRUE(kDocument.IsContextParent(P({kPageOverrides})));
    EXPECT_TRUE(kDocument.IsContextParent(SettingIdentifier()));
    EXPECT_FALSE(kDocument.IsContextParent(P({kCoverFrontContext})));
    EXPECT_FALSE(kDocument.IsContextParent(P({kMediaType})));
    EXPECT_FALSE(kDocument.IsUnknownFeature(P({kMediaType})));
}

TEST(FeaturePolicies, CapabilitiesValidation)
{
    // Its validation depends on the context alone, since the same feature is asked at the top,
    // directly below 477 and deeper down.
    const int inEffectiveCol = NewFeature{.name = "tkdv-test-validated-in-effective-col",
                                          .validation = E_CAPABILITIES_FULLY_VALIDATED_IF_IN_EFFECTIVE_COL}
                                   .Create();
    const struct {
        SettingIdentifier setting;
        // The first column does not mean that nothing is validated: 151 expects true in all three.
        // It is false only for the status feature 876, for which neither support nor values are
        // validated.
        bool denied, support, values;
    } cases[] = {
        {P({kAdministratorLocation}), false, false, false},
        {P({kAdjustBwDarknessMode}), true, true, true},
        {P({kCustomColorContext}), true, false, true},
        {P({kChargeNumber}), true, true, false},
        {P({inEffectiveCol}), true, false, false},
        {P({kEffectiveCol, inEffectiveCol}), true, true, true},
        {P({kEffectiveCol, kMediaCol, inEffectiveCol}), true, true, true},
        {SettingIdentifier(P({kEffectiveCol}), F(inEffectiveCol), CAPTYPE_SUPPORTED_VALUES), true, true, true},
    };
    for (const auto& c : cases) {
        const std::string at = Where(c.setting);
        EXPECT_EQ(kDocument.IsAllValidationDenied(c.setting), c.denied) << at;
        // Support and values are separate answers: 724 has only its values validated, 346 only its
        // support. The run-time feature gets both only with 477 above it, and {477, 210, feature}
        // shows that 477 need not be the direct parent.
        EXPECT_EQ(kDocument.IsSupportForFeatureValidated(c.setting), c.support) << at;
        EXPECT_EQ(kDocument.AreValuesForFeatureValidated(c.setting), c.values) << at;
    }
}

TEST(FeaturePolicies, ContextBasedRestrictions)
{
    // P() cannot make this path, as it pushes features only and the outer element here also takes
    // an unsigned 0. The chained calls then put 610 and 611 below it, with 611 as the leaf.
    SettingIdentifier restrictionItem(F(kContextBasedRestrictions), 0u);
    restrictionItem.PushFeature(F(kContext)).PushFeature(F(kUserName));
    const struct {
        SettingIdentifier setting;
        // The two outer features reach differently far. Everything tried below 609 is covered, as
        // is a capability of 609, while 915 covers itself but not 175 below it. Feature 611 counts
        // even inside 210, but a capability of 611 does not.
        bool expected;
    } cases[] = {
        {P({kContextBasedRestrictions}), true},
        {restrictionItem, true},
        {P({kContextBasedRestrictions, kMediaType}), true},
        {SettingIdentifier(F(kContextBasedRestrictions), CAPTYPE_SUPPORTED_FEATURES), true},
        {P({kWebLinkUserRestrictions}), true},
        {P({kWebLinkUserRestrictions, kMediaType}), false},
        // The restrictions' own header features, wherever they stand.
        {P({kUserName}), true},
        {P({kContext}), true},
        {P({kMediaCol, kUserName}), true},
        {SettingIdentifier(F(kUserName), CAPTYPE_SUPPORTED_CHARS), false},
        {P({kCreatorNamePdl}), false},
        {P({kMediaType}), false},
        {SettingIdentifier(), false},
    };
    for (const auto& c : cases) {
        const std::string at = Where(c.setting);
        // Saving and loading have to agree on every row, so one expected column serves both rules.
        EXPECT_EQ(kDocument.IsSavedInCbrs(c.setting), c.expected) << at;
        EXPECT_EQ(kDocument.IsLoadedFromCbrs(c.setting), c.expected) << at;
    }
}

TEST(FeaturePolicies, TkifParticipation)
{
    const int exportOnly = NewFeature{.name = "tkdv-test-tkif-export", .tkif = E_TKIF_EXPORT_ONLY}.Create();
    const int printImport =
        NewFeature{.name = "tkdv-test-tkif-print-import", .tkif = E_TKIF_PRINT_AND_IMPORT_ONLY}.Create();
    const struct {
        int feature;
        // Three yes or no answers have eight combinations, and the eight rows hold each of them
        // once. None of the three can therefore be worked out from the other two.
        bool printed, exported, imported;
    } cases[] = {
        {kAdministratorLocation, false, false, false},  // 41
        {kCreatorNamePdl, true, false, false},          // 42
        {exportOnly, false, true, false},               // 43
        {kPageRotation, false, false, true},            // 44
        {kCreatorNameAttributes, true, true, false},    // 45
        {printImport, true, false, true},               // 46
        {kMediaKey, false, true, true},                 // 47
        {kAdjustBwDarknessMode, true, true, true},      // 48
    };
    for (const auto& c : cases) {
        const SettingIdentifier s = P({c.feature});
        // Printing is asked under this longer name because the test class overrides
        // IsPrintedTkifCapable with a fixed false, which would fail rows such as 628.
        EXPECT_EQ(kDocument.IsPrintedTkifCapable_ThisDoesNotConsiderCapabilities(s), c.printed) << c.feature;
        // Export and import go through the forwarding overrides of the test class and so reach the
        // rules of the base class.
        EXPECT_EQ(kDocument.IsExportTkifCapable(s), c.exported) << c.feature;
        EXPECT_EQ(kDocument.IsImportTkifCapable(s), c.imported) << c.feature;
    }
}

TEST(FeaturePolicies, TheModeIsFixedButCopied)
{
    EXPECT_EQ(kDevice.GetDataModelMode(), DM_MODE_DEVICE);
    Policies copy(kDevice);
    EXPECT_EQ(copy.GetDataModelMode(), DM_MODE_DEVICE);
    // Shows that the copy also decides by the copied mode: 913 below 210 is a document setting,
    // which is immutable for a device model but not for a document model.
    EXPECT_TRUE(copy.IsImmutable(P({kMediaCol, kHostAddressType})));
    copy = kDocument;
    EXPECT_EQ(copy.GetDataModelMode(), DM_MODE_DOCUMENT);
    // Assigning through this reference assigns the object to itself, and the mode has to survive
    // it.
    const Policies& self = copy;
    copy = self;
    EXPECT_EQ(copy.GetDataModelMode(), DM_MODE_DOCUMENT);
}

TEST(FeaturePolicies, AnUnknownFeatureFailsInTheDictionary)
{
    // The cast in F() lets 1999 through, so the failure comes only when something looks the number
    // up. The path is built inside the macro as well, so an exception thrown while building it
    // would also satisfy the check.
    EXPECT_THROW(kDocument.IsImmutable(P({1999})), ExceptionUnknownKeyRequest);
    EXPECT_THROW(kDocument.IsTransactable(P({1999})), ExceptionUnknownKeyRequest);
}

TEST(FeatureServices, DebugNamesOfTheFilterArguments)
{
    EXPECT_EQ(FeatureServices::GetDebugDisplayStringForParticipatingFeatures(FPE_ALL_FEATURES).ToUtf8(),
              "FPE_ALL_FEATURES");
    EXPECT_EQ(FeatureServices::GetDebugDisplayStringForParticipatingFeatures(FPE_TKIF_PRINT_FEATURES).ToUtf8(),
              "FPE_TKIF_PRINT_FEATURES");
    EXPECT_EQ(FeatureServices::GetDebugDisplayStringForParticipatingFeatures(FPE_DRIVER_VERSION_FEATURES).ToUtf8(),
              "FPE_DRIVER_VERSION_FEATURES");
    // A value without a name has to give a fixed text and not an exception, so that debug output
    // can be written for whatever number arrives.
    for (int unknown : {200, 230}) {
        EXPECT_EQ(FeatureServices::GetDebugDisplayStringForParticipatingFeatures(
                      static_cast<FeaturesParticipatingInFormatEnum>(unknown))
                      .ToUtf8(),
                  "UNKNOWN!");
    }
    EXPECT_EQ(FeatureServices::GetDebugDisplayStringForFilterMeaning(IOEFE_INCLUSIVE).ToUtf8(), "IOEFE_INCLUSIVE");
    EXPECT_EQ(FeatureServices::GetDebugDisplayStringForFilterMeaning(IOEFE_EXCLUSIVE).ToUtf8(), "IOEFE_EXCLUSIVE");
    // Each enum type is tried with an unnamed value of its own, here 401 and further down 302 and
    // 163, as the functions do their lookups separately.
    EXPECT_EQ(FeatureServices::GetDebugDisplayStringForFilterMeaning(static_cast<IncludeOrExcludeFeaturesEnum>(401))
                  .ToUtf8(),
              "UNKNOWN!");
    EXPECT_EQ(FeatureServices::GetDebugDisplayStringForContextFilter(IOECONTEXT_INCLUSIVE).ToUtf8(),
              "IOECONTEXT_INCLUSIVE");
    EXPECT_EQ(FeatureServices::GetDebugDisplayStringForContextFilter(IOECONTEXT_EXCLUSIVE).ToUtf8(),
              "IOECONTEXT_EXCLUSIVE");
    EXPECT_EQ(FeatureServices::GetDebugDisplayStringForContextFilter(static_cast<IncludeOrExcludeContextsEnum>(302))
                  .ToUtf8(),
              "UNKNOWN!");
    EXPECT_EQ(FeatureServices::GetDebugDisplayStringForCpssDefinedFlagEnum(E_NOT_CPSS_DEFINED).ToUtf8(),
              "E_NOT_CPSS_DEFINED");
    EXPECT_EQ(FeatureServices::GetDebugDisplayStringForCpssDefinedFlagEnum(static_cast<CpssDefinedFlagEnum>(163))
                  .ToUtf8(),
              "UNKNOWN!");
}

}  // namespace featurepolicies_test
