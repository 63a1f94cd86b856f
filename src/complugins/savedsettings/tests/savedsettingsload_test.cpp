// Loading named settings on live models: the seeding of the built-in
// settings, their first load, copies and job types kept or chosen, stored
// bytes that are no settings, and what a stored setting never holds.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "complugins/devmode/xdevmode.h"
#include "complugins/savedsettings/tests/savedsettingstesting.h"
#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/datamodeldll/secretfeatures.h"
#include "datamodel/featureref/bytesfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/translators/attributebyteslisttranslator.h"
#include "tavik/devmodebuilder.h"
#include "tavik/expectthrow.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/persistentattributes.h"

namespace savedsettingsload_test {

using namespace savedsettingstesting;

// Adds nothing to its base. Managers made one after another in a test work on the same user store,
// so what one leaves behind is what the next one finds.
class SavedSettingsLoad : public SavedSettingsTest {};

// Asks the model for its option names anew on each call, so the answer reflects the list at that
// moment. The match is exact, including case.
bool Lists(SavedSettingsModel& m, const std::string& name)
{
    const std::vector<std::string> names = m.OptionNames(ssf::kSavedSettings);
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Looks for the text as a fragment of a line, so a caller need not know what else the line says.
// An empty capture gives false.
bool TraceHas(const tavik::test::TraceCapture& trace, const std::string& text)
{
    return std::any_of(trace.lines.begin(), trace.lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// ---- Seeding ----

TEST_F(SavedSettingsLoad, SeedingRunsOncePerUserStoreAlsoAfterSeededValuesWereDeleted)
{
    const std::vector<std::string> builtIns = {"Booklet",      "Draft Watermark", "Eco Print",        "Fax",
                                               "Normal Print", "Photo Proof",     "Two-Sided 2-Up", "Two-Sided Stapled"};
    {
        // The inner block ends the first manager and model before a value is deleted, so the
        // second pair has only the store to go by.
        SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
        SavedSettingsModel m(manager);
        for (const std::string& name : builtIns) {
            EXPECT_TRUE(Lists(m, name)) << name;
            // The buffer starts with content on purpose: a size of zero afterwards proves that the
            // read replaced it. Seeding stores empty values, and a setting gets its real bytes
            // only when it is first loaded.
            ByteBuffer bytes{CXString("x")};
            EXPECT_TRUE(UserStore().GetBytesValue(CXString::FromUtf8(name), bytes));
            EXPECT_EQ(bytes.GetSize(), 0u) << name;
        }
    }
    // One of the eight names is removed, and a second manager with the same seeding flag must not
    // bring it back. That Booklet is still listed shows that Eco Print is not missing merely
    // because the list is empty.
    UserStore().DeleteValue(CXString("Eco Print"));
    SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
    SavedSettingsModel m(manager);
    EXPECT_FALSE(Lists(m, "Eco Print"));
    EXPECT_FALSE(UserStore().DoesValueExist(CXString("Eco Print")));
    EXPECT_TRUE(Lists(m, "Booklet"));
}

TEST_F(SavedSettingsLoad, SeedingKeepsWhatTheUserHoldsUnderABuiltInName)
{
    const std::uint8_t mine[] = {7, 7, 7};
    // The user's value has to be in place before the manager and model exist, because their
    // creation seeds the store. Eco Print is checked at the end to show that seeding did run and
    // passed over just the name already taken.
    UserStore().SetBytesValue(CXString("Booklet"), ByteBuffer(mine, sizeof(mine)));
    SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
    SavedSettingsModel m(manager);
    ByteBuffer kept;
    ASSERT_TRUE(UserStore().GetBytesValue(CXString("Booklet"), kept));
    EXPECT_EQ(kept, ByteBuffer(mine, sizeof(mine)));
    EXPECT_TRUE(UserStore().DoesValueExist(CXString("Eco Print")));
}

TEST_F(SavedSettingsLoad, WithoutTheConstructionFlagNothingIsSeeded)
{
    SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, false);
    SavedSettingsModel m(manager);
    // Comparing the whole vector also catches an unexpected extra name. The one entry that remains
    // is offered by the model without any seeding.
    EXPECT_EQ(m.OptionNames(ssf::kSavedSettings), std::vector<std::string>{"drv-saved-settings-default-settings"});
    EXPECT_TRUE(UserStore().EnumSubKeyNames().empty());
}

// ---- The first load of a built-in setting ----

TEST_F(SavedSettingsLoad, TheFirstLoadOfABuiltInAppliesItsContentOnTheStandardDefaultsAndStoresIt)
{
    // Each case names the features the setting must bring with it. What is not in its content,
    // such as the print quality, has to come from the standard defaults.
    const struct {
        const char* name;
        std::vector<std::pair<tagFeatureEnum, std::int32_t>> content;
        // Only the draft watermark's setting loads its stored bytes at once.
        int importsAtOnce;
    } cases[] = {
        {"Two-Sided 2-Up", {{ssf::kSides, VAL_TWO_SIDED_LONG_EDGE}, {ssf::kPageLayout, VAL_2_UP}}, 0},
        {"Eco Print", {{ssf::kSides, VAL_TWO_SIDED_LONG_EDGE}}, 0},
        {"Draft Watermark", {{ssf::kSavedWatermarkSetting, VAL_DRAFT_ON}}, 1},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A product of its own for each: every case starts unseeded.
        ResetCallerSwitches();
        const std::string product = "Builtin" + std::to_string(++number);
        // The product name is part of the key under which named settings are stored, so it must be
        // replaced before the manager is created. The cases run as Builtin1, Builtin2 and
        // Builtin3, and the same name is used below to open the store directly.
        RegistryKey(3, CXString(ProductData::kCatalogKey) + "\\" + ProductData::kCatalogProductsKey + "\\" + kProductId,
                    KEY_ALL_ACCESS, true)
            .SetStringValue(ProductData::kProductKeyNameValue, CXString::FromUtf8(product));
        SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
        SavedSettingsModel m(manager);
        // The user's defaults are active and differ from the standard ones.
        m.Set(ssf::kPrintQuality, VAL_FAST_DRAFT);
        m.Set(ssf::kSides, VAL_TWO_SIDED_SHORT_EDGE);
        manager.PromoteCurrentSettingsToDefaults();
        IDefaultSettings& defaults = m.Model().GetAdvancedDefaultSettingsInterface();
        // Without overridden defaults in force, the checks after the load could not tell the two
        // kinds of defaults apart, so the case stops here.
        ASSERT_EQ(defaults.GetActiveDefaultsKind(), DEFAULT_SETTINGS_OVERRIDDEN);
        NotificationCounter imports;
        m.Listen(imports, EVENT_POST_IMPORT_SAVED_SETTINGS_PRE_NOTIFICATION);

        m.Set(ssf::kSavedSettings, SavedSettingsModel::Named(ssf::kSavedSettings, c.name));
        m.Load(ssf::kSavedSettings, c.name);

        for (const auto& [feature, value] : c.content) {
            EXPECT_EQ(m.Get(feature), value) << feature;
        }
        // The expected quality is read from the standard defaults, not written out as a constant.
        // The next check rules out that the standard value happens to be fast draft too, which
        // would make this comparison meaningless.
        EXPECT_EQ(m.Get(ssf::kPrintQuality), defaults.GetDefaultSettingsFeatures(DEFAULT_SETTINGS_STANDARD)
                                                  .GetOptionFeature(FeatureId(ssf::kPrintQuality))
                                                  .GetValue()
                                                  .GetValueEnum());
        EXPECT_NE(m.Get(ssf::kPrintQuality), VAL_FAST_DRAFT);
        // Using the standard defaults as the base of a load must not leave them active: the user's
        // overridden defaults stay in force.
        EXPECT_EQ(defaults.GetActiveDefaultsKind(), DEFAULT_SETTINGS_OVERRIDDEN);
        EXPECT_EQ(imports.CountOf(EVENT_POST_IMPORT_SAVED_SETTINGS_PRE_NOTIFICATION), c.importsAtOnce);
        // Stored now: a fresh model loads the same.
        RegistryKey store(SavedSettingsMgr::kCurrentUserRoot,
                          CXString(SavedSettingsMgr::kNamedSettingsKey) + CXString::FromUtf8(product), KEY_READ);
        ByteBuffer stored;
        ASSERT_TRUE(store.GetBytesValue(CXString(c.name), stored));
        // Seeding left this value at zero bytes, so any size above zero shows that the first load
        // wrote the content back.
        EXPECT_NE(stored.GetSize(), 0u);
        // The second manager seeds as well, yet the stored bytes must survive that. This time the
        // setting is loaded without being selected first.
        SavedSettingsMgr again(CXString(kApplication), Handle(), 3, true);
        SavedSettingsModel n(again);
        n.Load(ssf::kSavedSettings, c.name);
        for (const auto& [feature, value] : c.content) {
            EXPECT_EQ(n.Get(feature), value) << feature;
        }
    }
}

// ---- Copies and job types ----

void DeclareCopies(SourceDataIntegratorInterfaces& integrator)
{
    // The copy count needs support, a range and a default before the model can work with it. The
    // counts 3, 5 and 7 used in the test lie within 1 to 999 and differ from the default of 1, so
    // a result points to its source.
    Support(integrator, {ssf::kMsCopies});
    integrator.GetCapabilitiesIntegrator().AddIntegerRangeCapability(SettingIdentifier(ssf::kMsCopies), 1, 999);
    integrator.GetDefaultSettings().GetIntegerFeature(FeatureId(ssf::kMsCopies)).SetValue(1);
}

TEST_F(SavedSettingsLoad, UseApplicationCopiesKeepsTheApplicationsCopyCount)
{
    std::vector<std::uint8_t> devmodeBytes = tavik::test::DevmodeBuilder()
                                                 .Public([](DEVMODEW& d) {
                                                     d.dmCopies = 5;
                                                     // A DEVMODE member counts only when its bit in
                                                     // dmFields is set; without DM_COPIES the 5 would not
                                                     // be a valid copy count.
                                                     d.dmFields |= DM_COPIES;
                                                 })
                                                 .Build();
    XDevmode devmode(reinterpret_cast<DEVMODEW*>(devmodeBytes.data()));
    // The setting is saved with 3 copies, the model then moves to 7, and the DEVMODE asks for 5.
    // With the application's copies the load must end at 7, or at 5 when a DEVMODE is set, since
    // that takes precedence over the model. With the override it must return to the saved 3.
    const struct {
        const char* name;
        std::int32_t copiesSelection;
        bool withDevmode;
        std::int32_t copiesAfterLoad;
    } cases[] = {
        {"the application's copies, from the model", VAL_USE_APPLICATION_COPIES, false, 7},
        {"the application's copies, from the DEVMODE", VAL_USE_APPLICATION_COPIES, true, 5},
        {"the setting's own copies", VAL_OVERRIDE_APPLICATION_COPIES, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
        SavedSettingsModel m(manager, DeclareCopies);
        m.Set(ssf::kCopiesSelection, c.copiesSelection);
        m.SetInteger(ssf::kMsCopies, 3);
        // Saves the current settings under the name, including the copies selection, so both
        // values must be set before this. The change to 7 must come after it, or the saved count
        // and the live count would be the same.
        m.RaiseWithName(EVENT_DRIVER_UI_ADD, ssf::kSavedSettings, "Copies");
        m.SetInteger(ssf::kMsCopies, 7);
        // Passing null in the other cases leaves the model as the only source of the application's
        // count.
        manager.SetCurrentDevmode(c.withDevmode ? &devmode : nullptr);
        m.Load(ssf::kSavedSettings, "Copies");
        EXPECT_EQ(m.GetInteger(ssf::kMsCopies), c.copiesAfterLoad);
    }
}

// When a setting stored with job type none is loaded, the device's options are tried in their
// order and the first one whose enabling feature is on is taken. With secure before normal,
// enabling only normal gives normal, while enabling both gives secure. If nothing is enabled, none
// stays.
TEST_F(SavedSettingsLoad, ALoadedJobTypeNoneGetsTheFirstEnabledTypeOfTheChain)
{
    const tagFeatureEnum normal = ssf::F(782), secure = ssf::F(783), savedPrint = ssf::F(792);
    const struct {
        const char* name;
        std::vector<int> options;  // after "none"
        std::vector<tagFeatureEnum> enabled;
        std::int32_t chosen;
    } cases[] = {
        {"the first option enabled", {VAL_NORMAL_PRINT, VAL_SECURE_PRINT}, {normal}, VAL_NORMAL_PRINT},
        {"a later option when the chain after the first has none",
         {VAL_SECURE_PRINT, VAL_NORMAL_PRINT},
         {normal},
         VAL_NORMAL_PRINT},
        {"the first option's own type when enabled", {VAL_SECURE_PRINT, VAL_NORMAL_PRINT}, {normal, secure},
         VAL_SECURE_PRINT},
        {"personal saved print is enabled by the saved-print switch", {VAL_PERSONAL_SAVED_PRINT}, {savedPrint},
         VAL_PERSONAL_SAVED_PRINT},
        {"nothing enabled", {VAL_NORMAL_PRINT, VAL_SECURE_PRINT}, {}, VAL_TKDV_JOB_TYPE_NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
        SavedSettingsModel m(manager, [&](SourceDataIntegratorInterfaces& integrator) {
            // The three enabling features are supported in each case and differ only in their
            // value, so a job type is passed over because its switch is off, not because the
            // feature is absent.
            Support(integrator, {normal, secure, savedPrint});
            for (const tagFeatureEnum enabler : {normal, secure, savedPrint}) {
                const bool on = std::find(c.enabled.begin(), c.enabled.end(), enabler) != c.enabled.end();
                integrator.GetDefaultSettings().GetBooleanFeature(FeatureId(enabler)).SetValue(on);
            }
        });
        // The device's job types, in its order (the model's own job-type
        // rules would offer others while it is populated).
        std::vector<ValueId> options{V(VAL_TKDV_JOB_TYPE_NONE)};
        for (const int value : c.options) {
            options.push_back(V(value));
        }
        m.Model().GetCapabilitiesRef().AddOptionsCapability(SettingIdentifier(ssf::kJobType), options, false);
        m.Set(ssf::kJobType, VAL_TKDV_JOB_TYPE_NONE);
        // Confirms that the model accepted none before the setting is saved; otherwise the stored
        // setting would hold another job type and the case would test nothing.
        ASSERT_EQ(m.Get(ssf::kJobType), VAL_TKDV_JOB_TYPE_NONE);
        m.RaiseWithName(EVENT_DRIVER_UI_ADD, ssf::kSavedSettings, "No Job Type");
        // Moves the live job type away from none after saving. In the case with nothing enabled,
        // ending at none therefore shows that the load changed the model.
        m.Set(ssf::kJobType, c.options.front());
        m.Load(ssf::kSavedSettings, "No Job Type");
        EXPECT_EQ(m.Get(ssf::kJobType), c.chosen);
    }
}

// ---- Bytes that are no settings ----

TEST_F(SavedSettingsLoad, StoredBytesThatDoNotParseAreRefusedAndTheModelKeepsItsSettings)
{
    SavedSettingsMgr writer(CXString(kApplication), Handle(), 3, true);
    ByteBuffer whole;
    {
        SavedSettingsModel m(writer);
        m.Set(ssf::kSides, VAL_TWO_SIDED_LONG_EDGE);
        // The bytes come from a real export, so the shortened buffer begins like a genuine setting
        // and simply breaks off halfway.
        writer.ExportSettingsToBuffer(FPE_SAVED_SETTINGS_DOCUMENT_FEATURES, whole);
    }
    ByteBuffer cut(whole.GetData(), whole.GetSize() / 2);
    const char foreign[] = "PK\x03\x04 not a settings buffer at all";
    const struct {
        const char* name;
        ByteBuffer bytes;
    } cases[] = {
        {"cut short", cut},
        {"foreign bytes", ByteBuffer(foreign, sizeof(foreign) - 1)},
        // Exactly the text an absent setting once read as.
        {"the text Not Found", ByteBuffer(CXString("Not Found"))},
    };
    for (const auto& c : cases) {
        // The values are written before the loading manager and model are created, each under its
        // case name, which then serves as the name of the setting to load.
        UserStore().SetBytesValue(CXString(c.name), c.bytes);
    }
    SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
    SavedSettingsModel m(manager);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both values are set again in each round because the end of the previous round switches
        // to one-sided. The exported buffer held the long edge, so a load that applied part of the
        // shortened bytes could show up as a change from the short edge.
        m.Set(ssf::kSides, VAL_TWO_SIDED_SHORT_EDGE);
        m.Set(ssf::kPageLayout, VAL_2_UP);
        tavik::test::TraceCapture trace;
        m.Load(ssf::kSavedSettings, c.name);
        EXPECT_TRUE(TraceHas(trace, "are not a settings buffer; nothing was loaded"));
        EXPECT_EQ(m.Get(ssf::kSides), VAL_TWO_SIDED_SHORT_EDGE);
        EXPECT_EQ(m.Get(ssf::kPageLayout), VAL_2_UP);
        // A refused setting is left in the store as it was: it is neither deleted nor overwritten
        // with the current settings.
        ByteBuffer kept;
        EXPECT_TRUE(UserStore().GetBytesValue(CXString(c.name), kept));
        EXPECT_EQ(kept, c.bytes);
        // No mass set was left open: a change reaches its observers at once.
        NotificationCounter changes;
        m.ListenToChanges(changes, ssf::kSides);
        // One-sided differs from the short edge checked above, so this is a real change. If a mass
        // set were still open, the notification would be held back and the count would be 0.
        m.Set(ssf::kSides, VAL_SIDES_ONE_SIDED);
        EXPECT_EQ(changes.Count(), 1);
    }
    // A setting that is not there at all is no refusal.
    tavik::test::TraceCapture trace;
    m.Load(ssf::kSavedSettings, "Never Saved");
    EXPECT_FALSE(TraceHas(trace, "not a settings buffer"));
}

// Throws when a loaded setting is announced: a standard exception, which
// the model's delivery passes on to whoever raised the event.
class ThrowingObserver : public IObserver {
public:
    // Throws on whatever notification arrives without looking at it, so it must be registered for
    // the one event that is meant to fail.
    void ProcessNotification(const INotification&, std::uint32_t) override
    {
        throw std::runtime_error("an observer failed");
    }
};

TEST_F(SavedSettingsLoad, AnExceptionPassingThroughALoadLeavesNoMassSetOpen)
{
    SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
    SavedSettingsModel m(manager);
    m.Set(ssf::kSides, VAL_TWO_SIDED_LONG_EDGE);
    m.RaiseWithName(EVENT_DRIVER_UI_ADD, ssf::kSavedSettings, "Mine");
    ThrowingObserver thrower;
    // Registered after the setting has been saved, so that the exception can arise only from the
    // load that follows.
    m.Model().RegisterObserver(thrower, EventId(EVENT_POST_IMPORT_SAVED_SETTINGS_PRE_NOTIFICATION),
                               OBSERVER_PRIORITY_EVENT_DEFAULT);
    EXPECT_THROW(m.Load(ssf::kSavedSettings, "Mine"), std::runtime_error);
    // Removed with the same event and priority as it was registered with. The observer is declared
    // after the model and so destroyed before it, which must not leave the model with a reference
    // to a dead object.
    m.Model().UnregisterObserver(thrower, EventId(EVENT_POST_IMPORT_SAVED_SETTINGS_PRE_NOTIFICATION),
                                 OBSERVER_PRIORITY_EVENT_DEFAULT);
    NotificationCounter changes;
    m.ListenToChanges(changes, ssf::kSides);
    // The saved and the live value are both the long edge, so the short edge is a change however
    // far the failed load got.
    m.Set(ssf::kSides, VAL_TWO_SIDED_SHORT_EDGE);
    EXPECT_EQ(changes.Count(), 1);
}

// ---- What a stored setting never holds ----

// The feature ids of the list, at any depth.
void CollectFeatures(const AttributeBytesRawList& list, std::vector<std::int32_t>& out)
{
    // The type of the id and the type of the value are tested separately, and each test guards its
    // cast. A feature whose value is a list is therefore recorded first and then searched: feature
    // A holding a list with feature B yields A, B. Results are appended to out, and duplicates are
    // kept.
    for (const AttributeBytes& entry : list.GetEntries()) {
        const AttributeBytesId& id = entry.GetAttributeBytesId();
        if (id.GetAttributeBytesIdType() == AttributeBytesId::ABIT_FEATURE) {
            out.push_back(static_cast<const AttributeBytesFeatureId&>(id).GetFeatureId());
        }
        if (entry.GetAttributeBytesValue().GetAttributeBytesValueType() == AttributeBytesValue::ABVT_LIST) {
            CollectFeatures(static_cast<const AttributeBytesListValue&>(entry.GetAttributeBytesValue()).GetValue(),
                            out);
        }
    }
}

TEST_F(SavedSettingsLoad, StoredSettingsHoldNoPasscodePasswordOrPin)
{
    std::vector<tagFeatureEnum> secrets;
    // Tries the ids from 1 to 2999 and keeps those that are secret and also exist, since a
    // FeatureId is made from each of them later. The assertion below stops the test from passing
    // with nothing to check.
    for (int feature = 1; feature < 3000; ++feature) {
        if (SecretFeatures::IsSecretFeature(feature) && FeatureId::DoesFeatureIdExist(static_cast<tagFeatureEnum>(feature))) {
            secrets.push_back(static_cast<tagFeatureEnum>(feature));
        }
    }
    ASSERT_FALSE(secrets.empty());
    SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
    SavedSettingsModel m(manager, [&](SourceDataIntegratorInterfaces& integrator) {
        // Declares the secret features as supported, so that their absence from the export cannot
        // be explained by the model not having them.
        std::vector<FeatureId> list(secrets.begin(), secrets.end());
        integrator.GetCapabilitiesIntegrator().AddListOfFeaturesSupportedCapability(SettingIdentifier(), list, true);
    });
    for (const tagFeatureEnum secret : secrets) {
        // Only string and byte features can take the passcode text. Secrets of another syntax keep
        // their value but are still looked for by id in the exported list.
        const AttributeValue::AttributeValueEnum syntax = FeatureId(secret).GetUniqueSyntax();
        if (syntax == AttributeValue::AVTE_STRING) {
            m.Model().GetStringFeature(SettingIdentifier(secret)).SetValue(CXString("4711"));
        } else if (syntax == AttributeValue::AVTE_BYTES) {
            m.Model().GetBytesFeature(SettingIdentifier(secret)).SetValue(ByteBuffer(CXString("4711")));
        }
    }
    // The values were set directly on the features, so observers are notified once for the whole
    // batch before the export.
    m.Model().NotifyObservers();
    // The rule holds for the user's saved defaults as well as for named settings, so both kinds of
    // export are examined.
    for (const FeaturesParticipatingInFormatEnum participation :
         {FPE_SAVED_SETTINGS_DOCUMENT_FEATURES, FPE_DEFAULT_SETTINGS_DOCUMENT_FEATURES}) {
        SCOPED_TRACE(participation);
        ByteBuffer buffer;
        manager.ExportSettingsToBuffer(participation, buffer);
        AttributeBytesRawList list;
        ASSERT_TRUE(PersistentAttributes(buffer, false, nullptr)
                        .GetAttributeBytesListForNameSpace(PersistentAttributes::GetDataModelDocPropNameSpaceId(), list));
        std::vector<std::int32_t> features;
        CollectFeatures(list, features);
        // An empty list would let the loop below pass without looking at a single feature.
        EXPECT_FALSE(features.empty());
        for (const std::int32_t feature : features) {
            EXPECT_FALSE(SecretFeatures::IsSecretFeature(feature)) << feature;
        }
        // The passcode text appears nowhere in the bytes.
        const std::string bytes(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize());
        // The search is for 4711 as two-byte characters, low byte first. The length of 8 is given
        // because the text contains zero bytes, and the literal is split because "\0" followed
        // directly by a digit would be read as one octal escape. Searching the raw bytes also
        // finds a passcode stored under an id that is not marked secret.
        EXPECT_EQ(bytes.find(std::string("4\0" "7\0" "1\0" "1\0", 8)), std::string::npos);
    }
}

}  // namespace savedsettingsload_test
