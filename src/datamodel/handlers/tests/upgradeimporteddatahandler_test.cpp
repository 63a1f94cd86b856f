// The upgrade handler carries imported values of replaced features over to
// the features that replace them, in the current and the default settings
// of a device-like model; an imported ticket that uses replaced features
// comes out upgraded, and importing the upgraded ticket again changes
// nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/driverversionattributes.h"
#include "datamodel/datamodeldll/setofsettingids.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/datamodeldll/translatorupgradeservices.h"
#include "datamodel/tables/valueenums.h"
#include "datamodel/translators/attributebyteslisttranslator.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "devicelikemodel.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/bytebuffer.h"

namespace upgradeimporteddatahandler_test {

using namespace DataModelIds;
using namespace DataModelValues;

// Writes values of replaced features into a model, announces them as imported and checks what the
// replacing features then hold. In the Upgrade fixture the values are written directly to the
// settings, and Imported then passes their ids to the upgrade services and triggers the observers;
// a setting whose id is not passed does not count as imported. Where the origin of the data
// matters, ImportedFrom must run before Imported. The last test takes the full path instead: it
// exports a ticket from one model, imports it into another, and imports that model's own export
// once more.
constexpr tagFeatureEnum F(int feature)
{
    return static_cast<tagFeatureEnum>(feature);
}
ValueId V(std::int32_t value)
{
    return ValueId(static_cast<tagValueEnum>(value));
}

const tagFeatureEnum kMsColorMode = F(9);
const tagFeatureEnum kPersonalSavedAndPrint = F(37);
const tagFeatureEnum kBannerSheet = F(47);
const tagFeatureEnum kFeedOrientation = F(48);
const tagFeatureEnum kDraftMode = F(54);
const tagFeatureEnum kSaveDisposition = F(63);
const tagFeatureEnum kColorEffectsType = F(115);
const tagFeatureEnum kTrapping = F(117);
const tagFeatureEnum kColorOutputCorrection = F(143);
const tagFeatureEnum kTonerSaver = F(150);
const tagFeatureEnum kMediaSizeOption = F(168);
const tagFeatureEnum kInputTray = F(193);
const tagFeatureEnum kJobSaveDisposition = F(202);
const tagFeatureEnum kFitForceToPage = F(219);
const tagFeatureEnum kEffectiveCol = F(477);
const tagFeatureEnum kColorAdjustmentSet = F(673);
const tagFeatureEnum kColorTrapping = F(691);
const tagFeatureEnum kEnhancementLevel = F(692);
const tagFeatureEnum kBlackEnhancementDeprecated = F(697);
const tagFeatureEnum kBlackEnhancementLevel = F(699);
const tagFeatureEnum kJobSheets = F(706);
const tagFeatureEnum kHonorOutputSize = F(751);
const tagFeatureEnum kInputTrayDeprecated = F(803);
const tagFeatureEnum kFinishingBindingEdge = F(840);
const tagFeatureEnum kEdgeEnhancementDeprecated = F(857);
// The black and edge enhancement levels keep their feature ids when they move; only the collection
// around them changes, from 697 to 951 and from 857 to 952.
const tagFeatureEnum kBlackEnhancementCol = F(951);
const tagFeatureEnum kEdgeEnhancementCol = F(952);
const tagFeatureEnum kFitToNewSize = F(980);
const tagFeatureEnum kCoverFront = F(197);
// The version block of imported data.
const tagFeatureEnum kControllerFamily = F(285);
const tagFeatureEnum kVersionHigh = F(594);
const tagFeatureEnum kVersionLow = F(595);

// Every option of the job root, and the fit-to-size feature.
std::unique_ptr<DataModelManager> DeviceModel()
{
    // Static, so that the one source outlives every model populated from it; the callback captures
    // nothing and can serve them all.
    static devicelikemodel::DeviceLikeSource device([](SourceDataIntegratorInterfaces& integrator) {
        integrator.GetCapabilitiesIntegrator().AddListOfFeaturesSupportedCapability(
            SettingIdentifier(), {FeatureId(F(980))}, true);
    });
    return devicelikemodel::PopulateModel({&device});
}

// Get stores -1 as the value of an absent setting. A setting that is present but unspecified keeps
// its value and has specified false.
struct Read {
    std::int32_t value;
    bool specified;
};

// A device-like model; imports are simulated the way the import engine ends
// them: the imported settings are handed to the upgrade services, which
// notify the upgrade observers.
class Upgrade : public ::testing::Test {
protected:
    // Fetched anew on each call because tests replace the model in their loops, which would leave
    // a stored reference dangling.
    Settings& Current() { return model->GetCurrentSettingsRef(); }

    // Passes on ids only, so the values must already be in the settings of the given instance.
    void Imported(const std::vector<SettingIdentifier>& settings, SettingsEnum instance = SETTINGS_CURRENT)
    {
        SetOfSettingIds set;
        for (const SettingIdentifier& setting : settings) {
            set.InsertSetting(setting);
        }
        TranslatorUpgradeServices& upgrade = model->GetTranslatorUpgradeServicesRef();
        upgrade.AddUpgradeNotification(SettingsInstanceId(instance), set);
        // The notification has to be added first; this call is what sets the observers to work on
        // it.
        upgrade.NotifyUpgradeObservers();
    }
    // The imported data says it comes from this controller family and version.
    void ImportedFrom(std::int32_t family, std::uint32_t high)
    {
        // The version block is written into a separate model, so the family and version settings
        // do not turn up in the settings under test.
        DataModelManager scratch(DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false, false);
        Settings& block = scratch.GetCurrentSettingsRef();
        block.SetOptionValue(SettingIdentifier(kControllerFamily), V(family));
        // The high word values used here fit a signed integer: 5092 shifted left by 16 is
        // 333709312.
        block.SetIntegerValue(SettingIdentifier(kVersionHigh), static_cast<std::int32_t>(high));
        block.SetIntegerValue(SettingIdentifier(kVersionLow), 0);
        // Assigned through the returned reference, so the attributes stay with the upgrade
        // services after the scratch model is gone. They are stored for the attribute bytes kind
        // of data.
        model->GetTranslatorUpgradeServicesRef().GetImportedDriverVersionAttributes(
            DriverVersionAttributes::KODD_ATTRIBUTE_BYTES) =
            DriverVersionAttributes(block, DriverVersionAttributes::KODD_ATTRIBUTE_BYTES);
    }
    // Without a settings argument the current settings are read.
    Read Get(const SettingIdentifier& setting, Settings* settings = nullptr)
    {
        ValueId value;
        const SettingValueStateEnum state = (settings ? *settings : Current()).GetOptionValue(setting, value);
        return {state == SETTING_ABSENT ? -1 : value.GetValueEnum(), state == SETTING_SPECIFIED};
    }

    // Each test starts with its own model; tests that loop over cases assign a new one per case.
    std::unique_ptr<DataModelManager> model = DeviceModel();
};

// Source and target may be the same setting, in which case the value is upgraded in place.
struct SingleCase {
    const char* name;
    SettingIdentifier source;
    std::int32_t value;
    bool specified;
    SettingIdentifier target;
    // -1: the target is left as it was.
    std::int32_t expected;
};

TEST_F(Upgrade, SingleValueStepsCarryTheValueAndItsSpecifiedState)
{
    const SettingIdentifier blackLevel(kBlackEnhancementDeprecated, kBlackEnhancementLevel);
    const SettingIdentifier edgeLevel(kEdgeEnhancementDeprecated, kEnhancementLevel);
    // The binding edge and feed orientation rows name one setting as source and target. Short edge
    // first is not replaced, so its row expects the value just written, whereas -1 compares the
    // target with its state before the import.
    const std::vector<SingleCase> cases = {
        {"banner enabled", SettingIdentifier(kBannerSheet), VAL_TKDV_BANNER_SHEET_ENABLED, true,
         SettingIdentifier(kJobSheets), VAL_JOB_START_SHEET},
        {"banner enabled, unspecified", SettingIdentifier(kBannerSheet), VAL_TKDV_BANNER_SHEET_ENABLED, false,
         SettingIdentifier(kJobSheets), VAL_JOB_START_SHEET},
        {"banner disabled", SettingIdentifier(kBannerSheet), VAL_TKDV_BANNER_SHEET_DISABLED, true,
         SettingIdentifier(kJobSheets), VAL_JOB_SHEETS_NONE},
        {"draft enabled", SettingIdentifier(kDraftMode), VAL_TKDV_DRAFT_MODE_ENABLED, true,
         SettingIdentifier(kTonerSaver), VAL_TONER_SAVER_STANDARD},
        {"draft disabled", SettingIdentifier(kDraftMode), VAL_TKDV_DRAFT_MODE_DISABLED, true,
         SettingIdentifier(kTonerSaver), VAL_TONER_SAVER_NONE},
        {"trapping enabled", SettingIdentifier(kColorTrapping), VAL_TKDV_COLOR_TRAPPING_ENABLED, true,
         SettingIdentifier(kTrapping), VAL_TRAPPING_ALL},
        {"trapping disabled names no row", SettingIdentifier(kColorTrapping), VAL_TKDV_COLOR_TRAPPING_DISABLED, true,
         SettingIdentifier(kTrapping), -1},
        {"binding edge", SettingIdentifier(kFinishingBindingEdge), VAL_BIND_ON_SHORT_EDGE_DEPRECATED, true,
         SettingIdentifier(kFinishingBindingEdge), VAL_BIND_ON_SHORT_EDGE},
        {"feed normal edge", SettingIdentifier(kFeedOrientation), VAL_NORMAL_EDGE_FIRST, true,
         SettingIdentifier(kFeedOrientation), VAL_LONG_EDGE_FIRST},
        {"feed short edge names no row", SettingIdentifier(kFeedOrientation), VAL_SHORT_EDGE_FIRST, true,
         SettingIdentifier(kFeedOrientation), VAL_SHORT_EDGE_FIRST},
        {"black enhancement", blackLevel, VAL_BLACK_ENHANCEMENT_LEVEL_STANDARD, true,
         SettingIdentifier(kBlackEnhancementCol, 0u, kBlackEnhancementLevel), VAL_BLACK_ENHANCEMENT_LEVEL_STANDARD},
        {"edge enhancement, unspecified", edgeLevel, VAL_LIGHT, false,
         SettingIdentifier(kEdgeEnhancementCol, 0u, kEnhancementLevel), VAL_LIGHT},
        {"personal saved job", SettingIdentifier(kPersonalSavedAndPrint), VAL_PERSONAL_SAVED_JOB, true,
         SettingIdentifier(kJobSaveDisposition, F(203), 0u, F(635)), VAL_SAVE_CONTEXT_PRIVATE},
        {"saved and print", SettingIdentifier(kPersonalSavedAndPrint), VAL_SAVED_AND_PRINT, true,
         SettingIdentifier(kJobSaveDisposition, kSaveDisposition), VAL_PRINT_SAVE},
        // Neither target is supported on this device.
        {"saved job", SettingIdentifier(kPersonalSavedAndPrint), VAL_SAVED_JOB, true,
         SettingIdentifier(kJobSaveDisposition, kSaveDisposition), -1},
    };
    for (const SingleCase& c : cases) {
        SCOPED_TRACE(c.name);
        model = DeviceModel();
        // Read before the source is written, so that it shows the untouched target.
        const Read before = Get(c.target);
        Current().SetOptionValue(c.source, V(c.value), c.specified);
        Imported({c.source});
        const Read after = Get(c.target);
        if (c.expected < 0) {
            EXPECT_EQ(after.value, before.value);
            EXPECT_EQ(after.specified, before.specified);
        } else {
            EXPECT_EQ(after.value, c.expected);
            // The flag follows the source: an unspecified banner sheet still gives a job start
            // sheet, but an unspecified one.
            EXPECT_EQ(after.specified, c.specified);
        }
    }
}

TEST_F(Upgrade, TheDeprecatedTrayMovesIntoTheMediaCollectionAtItsDepth)
{
    const ValueId tray = V(VAL_INPUT_TRAY_4);
    const SettingIdentifier top(kInputTrayDeprecated);
    // The media collection is inserted directly above the tray and whatever precedes it is kept:
    // the root tray ends in the root's media collection, the cover's tray in the cover's.
    const SettingIdentifier nested(kCoverFront, kInputTrayDeprecated);
    // Both trays have the same value, so their different specified flags are what tells the two
    // moves apart below.
    Current().SetOptionValue(top, tray, true);
    Current().SetOptionValue(nested, tray, false);
    Imported({top, nested});
    const Read moved = Get(SettingIdentifier(FEATURE_ENUM_MEDIA_COL, kInputTray));
    EXPECT_EQ(moved.value, tray.GetValueEnum());
    EXPECT_TRUE(moved.specified);
    const Read movedNested = Get(SettingIdentifier(kCoverFront, FEATURE_ENUM_MEDIA_COL, kInputTray));
    EXPECT_EQ(movedNested.value, tray.GetValueEnum());
    EXPECT_FALSE(movedNested.specified);
}

// The family and version describe where the data comes from; the effects and mode are the imported
// colour values. The last flag adds the adjustment set to the imported ids.
struct ColorCase {
    const char* name;
    std::int32_t family;
    std::uint32_t versionHigh;
    std::int32_t effects;
    std::int32_t mode;
    bool alsoAdjustmentSet;
    // -1: nothing written.
    std::int32_t expected;
};

TEST_F(Upgrade, ColourOfOlderDataIsCarriedOverToTheAdjustmentSet)
{
    // The version number is in the upper 16 bits. Data of 5091 is carried over and data of 5092 is
    // not, so the limit lies between these two.
    const std::uint32_t old = (5091u << 16);
    const std::uint32_t current = (5092u << 16);
    // Effects and mode have to agree, or the mode has to be unspecified: colour effects with a
    // grayscale mode write nothing. Each of the last three rows takes the colour row and changes
    // one condition, which is enough to stop the upgrade.
    const std::vector<ColorCase> cases = {
        {"grayscale", VAL_TKDV_TAMARACK, old, VAL_COLOR_EFFECTS_TYPE_MONOCHROME_GRAYSCALE, VAL_UNSPECIFIED, false,
         VAL_TKDV_COLOR_OUTPUT_CORRECTION_MONOCHROME_GRAYSCALE},
        {"colour", VAL_TKDV_TAMARACK, old, VAL_COLOR, VAL_COLOR, false, VAL_TKDV_COLOR_OUTPUT_CORRECTION_AUTOMATIC},
        {"mixed", VAL_TKDV_TAMARACK, old, VAL_COLOR, VAL_COLOR_EFFECTS_TYPE_MONOCHROME_GRAYSCALE, false, -1},
        {"controller family quilln", VAL_TKDV_QUILLN, old, VAL_COLOR, VAL_COLOR, false, -1},
        {"current version", VAL_TKDV_TAMARACK, current, VAL_COLOR, VAL_COLOR, false, -1},
        {"set imported too", VAL_TKDV_TAMARACK, old, VAL_COLOR, VAL_COLOR, true, -1},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.name);
        model = DeviceModel();
        Current().SetOptionValue(SettingIdentifier(kColorEffectsType), V(c.effects));
        // An unspecified mode is also written with its flag cleared, so that it does not look like
        // a user's choice.
        Current().SetOptionValue(SettingIdentifier(kMsColorMode), V(c.mode), c.mode != VAL_UNSPECIFIED);
        // Starts out unspecified, so the flag alone shows later whether the upgrade wrote it.
        Current().SetOptionValue(SettingIdentifier(kColorOutputCorrection), V(VAL_UNSPECIFIED), false);
        const Read before = Get(SettingIdentifier(kColorAdjustmentSet));
        // Must precede Imported, because the observers run inside that call and need the version
        // by then.
        ImportedFrom(c.family, c.versionHigh);
        std::vector<SettingIdentifier> imported{SettingIdentifier(kColorEffectsType), SettingIdentifier(kMsColorMode)};
        if (c.alsoAdjustmentSet) {
            // Only the id is added and no value is written: that the adjustment set was imported
            // at all is enough to leave it alone.
            imported.emplace_back(kColorAdjustmentSet);
        }
        Imported(imported);
        const Read set = Get(SettingIdentifier(kColorAdjustmentSet));
        const Read correction = Get(SettingIdentifier(kColorOutputCorrection));
        if (c.expected < 0) {
            // The adjustment set is compared with its earlier value, as it was not given a known
            // starting state.
            EXPECT_EQ(set.value, before.value);
            EXPECT_FALSE(correction.specified);
        } else {
            EXPECT_EQ(set.value, c.expected);
            EXPECT_TRUE(set.specified);
            // The upgrade writes the same value to both features and marks both as specified.
            EXPECT_EQ(correction.value, c.expected);
            EXPECT_TRUE(correction.specified);
        }
    }
}

TEST_F(Upgrade, ColourDataWithoutAVersionIsLeftAsImported)
{
    Current().SetOptionValue(SettingIdentifier(kColorEffectsType), V(VAL_COLOR));
    const Read before = Get(SettingIdentifier(kColorAdjustmentSet));
    // ImportedFrom is not called in this test, so no family or version has been set for the data,
    // and the colour effects are not carried over.
    Imported({SettingIdentifier(kColorEffectsType)});
    EXPECT_EQ(Get(SettingIdentifier(kColorAdjustmentSet)).value, before.value);
}

TEST_F(Upgrade, ScalingRunsOnlyWhenTheImportLeftTheNewSizeOut)
{
    const SettingIdentifier force(kFitForceToPage);
    const SettingIdentifier honor(kHonorOutputSize);
    const SettingIdentifier newSize(kFitToNewSize);
    // If the model did not support the new size, naming it in the import would not be a meaningful
    // difference between the two runs below.
    ASSERT_TRUE(model->IsFeatureSupported(newSize, true));
    Current().SetOptionValue(force, V(VAL_AUTO_SCALE));
    Current().SetOptionValue(honor, V(VAL_HONOR_LAST_OUTPUT_SIZE_FALSE));
    // The new size is named as imported, so the old pair must be left untouched; the second import
    // relies on finding the same two values.
    Imported({force, honor, newSize});
    EXPECT_EQ(Get(force).value, VAL_AUTO_SCALE);
    // Auto-scaling without honouring the last size becomes no scaling.
    Imported({force, honor});
    EXPECT_EQ(Get(force).value, VAL_NO_SCALE);
    // The replacement is not marked as specified, although the value it replaces was written to
    // the job directly; the new size is not specified either.
    EXPECT_FALSE(Get(force).specified);
    EXPECT_FALSE(Get(newSize).specified);
}

TEST_F(Upgrade, DefaultSettingsAreUpgradedToo)
{
    Settings& defaults = model->GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_ACTIVE);
    defaults.SetOptionValue(SettingIdentifier(kDraftMode), V(VAL_TKDV_DRAFT_MODE_ENABLED));
    // The instance has to be named, since Imported announces the current settings by default,
    // while the draft mode was written to the active default settings.
    Imported({SettingIdentifier(kDraftMode)}, SETTINGS_DEFAULT);
    // The settings are fetched again after the import, so the check does not depend on the earlier
    // reference.
    EXPECT_EQ(Get(SettingIdentifier(kTonerSaver), &model->GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_ACTIVE)).value,
              VAL_TONER_SAVER_STANDARD);
}

// The entries with the members of every collection in the order of their
// ids; lists of values keep their own order. The settings tree visits a
// collection's members in its hash map's order, which depends on the order in
// which they were added: an import that builds a collection afresh from the
// list need not give back the order the list had.
AttributeBytesRawList InIdOrder(const AttributeBytesRawList& list, bool collection = true)
{
    std::vector<AttributeBytes> entries;
    for (const AttributeBytes& entry : list.GetEntries()) {
        // Entries that are not lists have nothing to reorder and are copied as they are.
        const auto* members = dynamic_cast<const AttributeBytesListValue*>(&entry.GetAttributeBytesValue());
        if (members == nullptr) {
            entries.push_back(entry);
            continue;
        }
        // A list of kind 1 is sorted by the inner call; a list of another kind keeps its order,
        // but collections nested inside it are still sorted, since each level decides anew.
        const std::uint8_t kind = members->GetKindOfList();
        auto ordered = std::make_unique<AttributeBytesListValue>(kind, InIdOrder(members->GetValue(), kind == 1));
        // The new list is built from its kind and members only, so the flag must be copied, or a
        // difference in it would be lost from the comparison.
        ordered->SetIsSpecified(members->IsSpecified());
        entries.emplace_back(entry.GetAttributeBytesId().Clone(), std::move(ordered));
    }
    if (collection) {
        // The type of the id comes first because ids of different types could share the same
        // display text.
        const auto key = [](const AttributeBytes& entry) {
            const AttributeBytesId& id = entry.GetAttributeBytesId();
            return std::make_pair(static_cast<std::int32_t>(id.GetAttributeBytesIdType()),
                                  id.GetDumpDisplayString().ToUtf8());
        };
        // Stable, so that entries with equal ids keep their relative order and a change among them
        // still shows.
        std::stable_sort(entries.begin(), entries.end(),
                         [&key](const AttributeBytes& a, const AttributeBytes& b) { return key(a) < key(b); });
    }
    AttributeBytesRawList result;
    for (AttributeBytes& entry : entries) {
        // Moves the entries out of the local vector, which is not used afterwards.
        result.AddAttributeBytes(std::move(entry));
    }
    return result;
}

// A stored ticket (attribute bytes, as the private DEVMODE block holds them)
// written by an older driver comes out upgraded; read again, it changes
// nothing.
TEST(UpgradeOfAnImportedTicket, ComesOutUpgradedAndASecondImportChangesNothing)
{
    const std::unique_ptr<DataModelManager> older = DeviceModel();
    Settings& old = older->GetCurrentSettingsRef();
    // Of the four values, the banner sheet and draft mode go to other features, while the binding
    // edge and feed orientation keep their feature and change value.
    old.SetOptionValue(SettingIdentifier(kBannerSheet), V(VAL_TKDV_BANNER_SHEET_ENABLED));
    old.SetOptionValue(SettingIdentifier(kDraftMode), V(VAL_TKDV_DRAFT_MODE_ENABLED));
    old.SetOptionValue(SettingIdentifier(kFinishingBindingEdge), V(VAL_BIND_AUTOMATIC_DEPRECATED));
    old.SetOptionValue(SettingIdentifier(kFeedOrientation), V(VAL_NORMAL_EDGE_FIRST));
    // Export and import ask for the translator with the same three arguments, so both cover the
    // same range of features.
    const auto exportDevmode = [](DataModelManager& model) {
        return model.GetAttributeBytesListTranslator(FPE_DEVMODE_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE)
            ->ExportSettings();
    };
    // Taken as a separate list, so the second model gets its values from the ticket alone.
    const AttributeBytesRawList ticket = exportDevmode(*older);

    const std::unique_ptr<DataModelManager> model = DeviceModel();
    // The data is announced as possibly coming from an old version, and the action is to replace.
    // The second import uses the same arguments, so it is open to being upgraded again.
    const auto import = [&model](const AttributeBytesList& list) {
        model->GetAttributeBytesListTranslator(FPE_DEVMODE_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE)
            ->ImportSettings(list, E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_REPLACE);
    };
    import(ticket);
    // The reference is taken once and read after both imports, as the model stays the same
    // throughout.
    const Settings& job = model->GetCurrentSettingsRef();
    const auto value = [&job](tagFeatureEnum feature) {
        ValueId read;
        job.GetOptionValue(SettingIdentifier(feature), read);
        return read.GetValueEnum();
    };
    // Unlike the fixture's tests, this one names no imported ids: the translator's import has to
    // lead to the upgrade by itself.
    EXPECT_EQ(value(kJobSheets), VAL_JOB_START_SHEET);
    EXPECT_EQ(value(kTonerSaver), VAL_TONER_SAVER_STANDARD);
    EXPECT_EQ(value(kFinishingBindingEdge), VAL_BIND_AUTOMATIC);
    EXPECT_EQ(value(kFeedOrientation), VAL_LONG_EDGE_FIRST);

    const AttributeBytesRawList upgraded = exportDevmode(*model);
    import(upgraded);
    const AttributeBytesRawList again = exportDevmode(*model);
    // Both lists are brought into id order first, because the second import may add the members in
    // another order. What remains is a comparison of ids, values and specified flags.
    EXPECT_EQ(InIdOrder(again).GetAttributeBytesRawListState(), InIdOrder(upgraded).GetAttributeBytesRawListState());
    // Feed orientation is upgraded within its own feature, so the second import reads the already
    // upgraded value as its source and has to leave it as long edge first.
    EXPECT_EQ(value(kFeedOrientation), VAL_LONG_EDGE_FIRST);
}

}  // namespace upgradeimporteddatahandler_test
