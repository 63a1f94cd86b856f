// The data model's state: the name-space document and its byte, persistent
// and registry forms, single instances as lists, the read-only model built
// from state, and what never goes into stored state.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/datamodeldll/runtimeentryexceptions.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/tests/capabilitiestesting.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/attributes/bytesvalue.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/translators/attributebyteslisttranslator.h"
#include "tavik/expectthrow.h"
#include "tavik/testsupport.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesnamespaces.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/registrykey.h"

namespace datamodelmanagerstate_test {

using namespace capabilitiestesting;
using namespace DataModelIds;

// The setting ids here serve the secrets test, which stores a value under each of them and then
// looks for it in the exported state.
constexpr int kJobPassword = 638;        // bytes, a secret
constexpr int kLanFaxPasscode = 1018;    // string, a secret
constexpr int kUiLanFaxPasscode = 2407;  // string, a secret of the later features, which travel by name
constexpr std::int32_t kMachineSettings = 3;
constexpr tagValueEnum kOneSided = static_cast<tagValueEnum>(5420);
constexpr tagValueEnum kTwoSidedLong = static_cast<tagValueEnum>(5421);

// The filter that takes every setting.
constexpr FeaturesParticipatingInFormatEnum kAll = FPE_ALL_FEATURES;
constexpr IncludeOrExcludeContextsEnum kContexts = IOECONTEXT_INCLUSIVE;
constexpr IncludeOrExcludeFeaturesEnum kFeatures = IOEFE_INCLUSIVE;

// Starts from -1, a number no test here stores, so that a value that was not read cannot be taken
// for a right one.
std::int32_t Copies(const Settings& settings)
{
    std::int32_t value = -1;
    settings.GetIntegerValue(P({kCopiesFeature}), value);
    return value;
}

// The capability entries of the model, one line each.
std::string CapabilitiesText(DataModelManager& model)
{
    std::string text;
    // Kept in a variable so that the list outlives the loop over its entries.
    const AttributeBytesRawList list =
        model.ExportCapabilitiesState(FPE_ALL_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    for (const AttributeBytes& entry : list.GetEntries()) {
        // The line break goes between entries only, so a model with one capability compares equal
        // to a single line, and one with none gives an empty text.
        text += (text.empty() ? "" : "\n") + entry.GetDumpDisplayString().ToUtf8();
    }
    return text;
}

// The tests need several models at once, a source and one or more targets, so they make them here
// and own them instead of sharing one through the fixture.
std::unique_ptr<DataModelManager> MakeModel()
{
    return std::make_unique<DataModelManager>(DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false,
                                              false);
}

class StateTest : public tavik::test::StateRootTest {
protected:
    // Every instance of the model gets its own copies value; the
    // capabilities an integer range.
    void Fill(DataModelManager& model)
    {
        // The numbers differ from instance to instance, so an import that mixes up two layers
        // shows which value went where: 13 found in the printer layer would be the supplemental
        // one.
        model.GetCapabilitiesRef().AddIntegerRangeCapability(P({kCopiesFeature}), 1, 77);
        model.GetCurrentSettingsRef().SetIntegerValue(P({kCopiesFeature}), 2);
        DefaultSettings& defaults = model.GetDefaultSettingsRef();
        defaults.GetSettings(DEFAULT_SETTINGS_STANDARD).SetIntegerValue(P({kCopiesFeature}), 11);
        defaults.GetSettings(DEFAULT_SETTINGS_OVERRIDDEN).SetIntegerValue(P({kCopiesFeature}), 12);
        defaults.GetSettings(DEFAULT_SETTINGS_SUPPLEMENTAL).SetIntegerValue(P({kCopiesFeature}), 13);
        defaults.GetSettings(DEFAULT_SETTINGS_PRINTER).SetIntegerValue(P({kCopiesFeature}), 14);
        // A new model has the standard layer active, so the overridden one makes visible whether
        // the choice of layer travels with the state.
        defaults.SetActiveDefaults(DEFAULT_SETTINGS_OVERRIDDEN);
    }
    // The counterpart of Fill: a value changed there has to be changed here too. The checks do not
    // stop at the first failure, so one run shows every instance that is wrong.
    void ExpectFilled(DataModelManager& model)
    {
        EXPECT_EQ(CapabilitiesText(model), "Capability 43/24002 = Range 1..77");
        EXPECT_EQ(Copies(model.GetCurrentSettingsRef()), 2);
        DefaultSettings& defaults = model.GetDefaultSettingsRef();
        EXPECT_EQ(Copies(defaults.GetSettings(DEFAULT_SETTINGS_STANDARD)), 11);
        EXPECT_EQ(Copies(defaults.GetSettings(DEFAULT_SETTINGS_OVERRIDDEN)), 12);
        EXPECT_EQ(Copies(defaults.GetSettings(DEFAULT_SETTINGS_SUPPLEMENTAL)), 13);
        EXPECT_EQ(Copies(defaults.GetSettings(DEFAULT_SETTINGS_PRINTER)), 14);
        EXPECT_EQ(defaults.GetActiveDefaultsKind(), DEFAULT_SETTINGS_OVERRIDDEN);
    }
    // A model with another value in the capabilities, the current settings
    // and a default layer than Fill gives, so that any change shows.
    static std::unique_ptr<DataModelManager> MakeOtherModel(bool recordTransactions)
    {
        auto model = MakeModel();
        // Before the first write, so that the values below are themselves written with recording
        // switched on.
        if (recordTransactions) {
            model->RecordTransactions();
        }
        // Fill gives 1..77, 2 and 14 for these three. The active layer stays the standard one,
        // where Fill has the overridden one, so a change to that choice shows as well.
        model->GetCapabilitiesRef().AddIntegerRangeCapability(P({kCopiesFeature}), 3, 4);
        model->GetCurrentSettingsRef().SetIntegerValue(P({kCopiesFeature}), 5);
        model->GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_PRINTER).SetIntegerValue(P({kCopiesFeature}), 6);
        return model;
    }
    // Besides being import data, this serves as a fingerprint: two calls on an unchanged model
    // have to give the same bytes, and the tests on failed imports compare such results from
    // before and after. Secret settings are left out of it, so a change to one of those would not
    // show.
    static ByteBuffer State(DataModelManager& model)
    {
        ByteBuffer state;
        model.ExportDataModelState(state, kAll, kContexts, kFeatures);
        return state;
    }
};

TEST_F(StateTest, TheDocumentHoldsEveryInstanceInItsOrder)
{
    auto model = MakeModel();
    Fill(*model);
    AttributeBytesNameSpaces document;
    // A name space left over in the document. It is missing from the ids expected below, so the
    // export has to clear the document before it fills it.
    document.SetNameSpaceAttributes(AttributeBytesNameSpacesId(99), AttributeBytesRawList());
    model->ExportDataModelNameSpaces(document, kAll, kContexts, kFeatures);

    std::vector<std::int32_t> ids;
    for (const AttributeBytesNameSpacesId& id : document.GetNameSpaceIds()) {
        ids.push_back(id.GetNameSpaceId());
    }
    // The order of the export and not a sorted one: 23004 comes before 23002, which holds the
    // current settings. The default layers 1 to 4 follow, and 0, which names the active layer,
    // comes last.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{23004, 23002, 1, 2, 3, 4, 0}));
    const AttributeBytesRawList& active = document.GetNameSpaceAttributes(AttributeBytesNameSpacesId(0));
    ASSERT_EQ(active.GetNumberOfAttributeBytes(), 1u);
    const AttributeBytes& entry = active.GetEntries()[0];
    // Has to come before the static_cast below, which is valid only if the value really is an
    // integer; ASSERT leaves the test otherwise.
    ASSERT_EQ(entry.GetAttributeBytesValue().GetAttributeBytesValueType(), AttributeBytesValue::ABVT_INTEGER);
    // The active layer is stored as its number. Fill made the overridden layer active, and that is
    // 2.
    EXPECT_EQ(static_cast<const AttributeBytesIntegerValue&>(entry.GetAttributeBytesValue()).GetValue(), 2);
    EXPECT_TRUE(entry.GetAttributeBytesValue().IsSpecified());
}

TEST_F(StateTest, AFreshModelGetsEveryInstanceAndTheActiveLayerBack)
{
    auto source = MakeModel();
    Fill(*source);
    // Filled and exported once; the source is not changed after this, so both forms below start
    // from the same content.
    const ByteBuffer state = State(*source);

    // Each form of the state: bytes, persistent attributes, name spaces.
    {
        // A new target for each form, so that what one import brought in cannot hide a gap in the
        // other.
        auto target = MakeModel();
        target->ImportDataModelState(state, E_INTERNAL_DATA_CURRENT_VERSION, E_ACTION_REPLACE, kAll, kContexts,
                                     kFeatures);
        ExpectFilled(*target);
    }
    {
        const PersistentAttributes persistent = source->ExportDataModelPersistentAttributes(kAll, kContexts, kFeatures);
        // Built from the written form of the first object, so the round trip passes through the
        // serialized attributes and not just through the object in memory.
        const PersistentAttributes read(persistent.GetPersistentAttributesState(), false, nullptr);
        auto target = MakeModel();
        target->ImportDataModelPersistentAttributes(read, E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_REPLACE, kAll,
                                                    kContexts, kFeatures);
        ExpectFilled(*target);
    }
}

TEST_F(StateTest, MissingOrOddNameSpacesLeaveTheirPartAlone)
{
    auto source = MakeModel();
    Fill(*source);
    AttributeBytesNameSpaces full;
    // A complete document from which single name spaces are taken, so that the part used below has
    // the form a real export gives it.
    source->ExportDataModelNameSpaces(full, kAll, kContexts, kFeatures);

    // Only the current settings, an unknown name space, and a text where
    // the active layer should be.
    AttributeBytesNameSpaces partial;
    // The one name space with proper content; its copies value of 2 is what should arrive.
    partial.SetNameSpaceAttributes(AttributeBytesNameSpacesId(23002),
                                   full.GetNameSpaceAttributes(AttributeBytesNameSpacesId(23002)));
    // An id that belongs to no instance of the model. It has to be passed over without stopping
    // the import.
    partial.SetNameSpaceAttributes(AttributeBytesNameSpacesId(4711), AttributeBytesRawList());
    AttributeBytesRawList odd;
    // As an integer, 2 would choose the overridden layer. As a text it has the wrong type and must
    // not be converted.
    odd.AddAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(0),
                                         std::make_unique<AttributeBytesStringValue>(CXString("2"), true)));
    partial.SetNameSpaceAttributes(AttributeBytesNameSpacesId(0), odd);

    auto target = MakeModel();
    // The partial document has nothing for the standard layer, so 40 has to survive even though
    // the action is to replace.
    target->GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_STANDARD).SetIntegerValue(P({kCopiesFeature}), 40);
    target->ImportDataModelNameSpaces(partial, E_INTERNAL_DATA_CURRENT_VERSION, E_ACTION_REPLACE, kAll, kContexts,
                                      kFeatures);
    EXPECT_EQ(Copies(target->GetCurrentSettingsRef()), 2);
    EXPECT_EQ(Copies(target->GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_STANDARD)), 40);
    // Still the layer a new model starts with, so the text "2" had no effect.
    EXPECT_EQ(target->GetDefaultSettingsRef().GetActiveDefaultsKind(), DEFAULT_SETTINGS_STANDARD);
}

TEST_F(StateTest, DamagedStateIsRefusedAndChangesNothing)
{
    auto source = MakeModel();
    Fill(*source);
    const ByteBuffer state = State(*source);

    std::vector<ByteBuffer> damaged;
    // Cut in the middle, then short by a single byte: the reader has to notice an early end
    // wherever it comes.
    damaged.emplace_back(state.GetData(), state.GetSize() / 2);  // truncated
    damaged.emplace_back(state.GetData(), state.GetSize() - 1);
    ByteBuffer flipped = state;
    // Turning over all eight bits gives a different value whatever the byte was.
    flipped[0] ^= 0xFF;  // the magic
    damaged.push_back(flipped);
    ByteBuffer longer = state;
    const std::uint8_t extra = 0;
    // One byte too many. The state itself is complete here, so only a check for bytes left over at
    // the end can refuse it.
    longer.Append(&extra, 1);
    damaged.push_back(longer);

    for (const ByteBuffer& bytes : damaged) {
        auto target = MakeModel();
        // The state holds 2 for the copies, so a 9 found after the failure means that not even the
        // first instances were taken over.
        target->GetCurrentSettingsRef().SetIntegerValue(P({kCopiesFeature}), 9);
        EXPECT_THROW(target->ImportDataModelState(bytes, E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_REPLACE, kAll,
                                                  kContexts, kFeatures),
                     ExceptionCorruptData);
        EXPECT_EQ(Copies(target->GetCurrentSettingsRef()), 9);
        EXPECT_EQ(target->GetDefaultSettingsRef().GetActiveDefaultsKind(), DEFAULT_SETTINGS_STANDARD);
        // The same bytes must also be refused when a model is built from them, so that no
        // half-filled model is handed out.
        EXPECT_THROW(DataModelManager::CreateReadOnlyDataModelFromStateData(
                         bytes, DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr,
                         E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, kAll, kContexts, kFeatures),
                     ExceptionCorruptData);
    }
}

// A small state with lists of values and a run-time value in it, so that
// item indexes and a name to be checked are among the bytes: every byte
// damaged in turn. An import that fails leaves every settings instance as it
// was, whether the current settings record transactions or not.
TEST_F(StateTest, AFailedImportOfDamagedStateLeavesEveryInstanceAsItWas)
{
    // A thread of its own keeps the run-time values the imports make out of
    // the other tests' dictionaries.
    std::thread([this] {
        // An exception that leaves a thread's function ends the whole program, so a throw in this
        // set-up would not be reported as a failed test.
        auto source = MakeModel();
        Fill(*source);
        CapabilitiesManager& capabilities = source->GetCapabilitiesRef();
        // A value without a number in the enumeration. It travels by its name, which puts text to
        // be checked into the state.
        const ValueId madeHere =
            capabilities.GetOrCreateValue(FeatureId(F(kSides)), CXString("tavik-side"), VALUE_ENUM_UNSPECIFIED, nullptr);
        // Mixes a known value with the one made above, so both ways of writing an option are among
        // the damaged bytes. The option is then chosen in the current settings, so it occurs in
        // two instances.
        capabilities.AddOptionsCapability(P({kSides}), {ValueId(kOneSided), madeHere}, false);
        source->GetCurrentSettingsRef().SetOptionValue(P({kSides}), madeHere);
        // Two ranges, 1 to 2 and 5 to 9, so that the list has more than one item and more than one
        // item index.
        source->GetCurrentSettingsRef().SetListOfIntegerRangesValue(P({kPages}), {{1, 2}, {5, 9}});
        const ByteBuffer state = State(*source);

        for (const bool recorded : {false, true}) {
            auto target = MakeOtherModel(recorded);
            // Taken once per setting of the recording flag. It stays good for later targets
            // because MakeOtherModel gives each of them the same content.
            const ByteBuffer before = State(*target);
            int failed = 0;
            for (std::size_t offset = 0; offset < state.GetSize(); ++offset) {
                // Two kinds of damage for each byte: all bits turned over, or only the highest. A
                // byte of 0x02 becomes 0xfd and then 0x82, so a length or an index is tried with
                // different wrong values.
                for (const std::uint8_t damage : {std::uint8_t{0xff}, std::uint8_t{0x80}}) {
                    // A new copy each time, so that exactly one byte is wrong in each round.
                    ByteBuffer bytes = state;
                    bytes[offset] ^= damage;
                    try {
                        // Not every damaged byte makes the state unreadable. Where one number
                        // merely became another, the import may succeed, and then there is nothing
                        // to compare.
                        target->ImportDataModelState(bytes, E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_REPLACE,
                                                     kAll, kContexts, kFeatures);
                    } catch (...) {
                        ++failed;
                        // The type of the exception does not matter here, only that the target
                        // still exports the same bytes. The offset and the damage in the message
                        // are enough to repeat a failing round.
                        EXPECT_TRUE(State(*target) == before) << "recorded " << recorded << ", offset " << offset
                                                              << ", damage " << static_cast<int>(damage);
                        // The target has just been compared with its old state, so it serves for
                        // the next round as well.
                        continue;
                    }
                    // The next round starts from the same model again.
                    target = MakeOtherModel(recorded);
                }
            }
            // Without a single failed import the comparison above would never have run, and the
            // test would pass without having checked anything.
            EXPECT_GT(failed, 0);
        }
    }).join();
}

// A failure late in an import, a run-time name that is no keyword after
// everything else of its list, changes no settings instance: in a whole
// state, whose earlier instances were already imported, and in an instance
// imported alone.
TEST_F(StateTest, AnImportThatFailsLateChangesNoInstance)
{
    auto source = MakeModel();
    Fill(*source);
    AttributeBytesNameSpaces document;
    source->ExportDataModelNameSpaces(document, kAll, kContexts, kFeatures);
    // Returns a changed copy of one name space's list; the document itself stays intact for the
    // other cases. The bad entry is added at the end, so the good entries before it are read
    // first. Its name has a space in it, which is what makes it no keyword.
    const auto endingBadly = [&document](std::int32_t space) {
        AttributeBytesRawList list = document.GetNameSpaceAttributes(AttributeBytesNameSpacesId(space));
        list.AddAttributeBytes(
            AttributeBytes(std::make_unique<AttributeBytesFeatureId>(kSides),
                           std::make_unique<AttributeBytesOptionValue>(
                               std::make_unique<AttributeBytesNewValueId>(CXString("two words")), true)));
        return list;
    };

    // Each case holds its own way of importing, so that one loop can put whole states and single
    // instances through the same checks.
    struct Case {
        const char* name;
        std::function<void(DataModelManager&)> import;
    };
    const Case cases[] = {
        {"the whole state, failing in its last instance",
         [&](DataModelManager& model) {
             // Only this copy gets the bad list, as the later cases read the document again.
             AttributeBytesNameSpaces damaged = document;
             // The printer layer is the last of the default layers in the document, so the
             // capabilities, the current settings and three layers come before the failure and
             // have to be taken back.
             damaged.SetNameSpaceAttributes(AttributeBytesNameSpacesId(DEFAULT_SETTINGS_PRINTER),
                                            endingBadly(DEFAULT_SETTINGS_PRINTER));
             model.ImportDataModelNameSpaces(damaged, E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_REPLACE, kAll,
                                             kContexts, kFeatures);
         }},
        {"the current settings",
         [&](DataModelManager& model) {
             // The same bad list without any other instance around it: here the entries of the one
             // list have to be taken back.
             model.ImportCurrentSettingsState(endingBadly(SETTINGS_CURRENT), E_EXTERNAL_DATA_MAY_BE_OLD_VERSION,
                                              E_ACTION_REPLACE, kAll, kContexts, kFeatures);
         }},
        {"a default layer",
         [&](DataModelManager& model) {
             model.ImportDefaultsState(endingBadly(DEFAULT_SETTINGS_PRINTER), E_EXTERNAL_DATA_MAY_BE_OLD_VERSION,
                                       E_ACTION_REPLACE, DEFAULT_SETTINGS_PRINTER, kAll, kContexts, kFeatures);
         }},
    };
    for (const Case& c : cases) {
        // Once with transactions recorded and once without, since undoing a failed import must not
        // depend on the recording being switched on.
        for (const bool recorded : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (recorded ? ", transactions recorded" : ""));
            auto target = MakeOtherModel(recorded);
            const ByteBuffer before = State(*target);
            // The exact type matters: it shows that the import got as far as the name and did not
            // fail earlier for some other reason.
            EXPECT_THROW(c.import(*target), ExceptionInvalidRunTimeName);
            // The whole state is compared and not just the instance that was imported, so a side
            // effect on another instance would show too.
            EXPECT_TRUE(State(*target) == before);
        }
    }
}

TEST_F(StateTest, TheRegistryFormsStoreWhatTheyShould)
{
    RegistryKey key(kMachineSettings, CXString("Software\\Tavik\\State"), KEY_ALL_ACCESS, true);
    // Everything below goes through this key, so the test stops here if it could not be opened.
    ASSERT_TRUE(key.IsOpen());

    // A missing value changes nothing.
    auto target = MakeModel();
    // The 9 shows first that the missing value leaves the settings alone, and later that the
    // import of a real state replaces it with 2.
    target->GetCurrentSettingsRef().SetIntegerValue(P({kCopiesFeature}), 9);
    target->ImportDataModelState(key, CXString("XDataModelState"), E_ACTION_REPLACE, kAll, kContexts, kFeatures);
    EXPECT_EQ(Copies(target->GetCurrentSettingsRef()), 9);

    // The state is written even for an empty model, and read back.
    auto empty = MakeModel();
    empty->ExportDataModelState(key, CXString("Empty"), kAll, kContexts, kFeatures);
    EXPECT_TRUE(key.DoesValueExist(CXString("Empty")));
    auto source = MakeModel();
    Fill(*source);
    // Written under the name that was missing at the first import, so the same call now finds
    // something to read.
    source->ExportDataModelState(key, CXString("XDataModelState"), kAll, kContexts, kFeatures);
    target->ImportDataModelState(key, CXString("XDataModelState"), E_ACTION_REPLACE, kAll, kContexts, kFeatures);
    ExpectFilled(*target);

    // A single instance as a list of its own.
    std::unique_ptr<AttributeBytesListTranslator> current = source->CreateAttributeBytesListTranslator(
        SETTINGS_CURRENT, DEFAULT_SETTINGS_ACTIVE, kAll, kContexts, kFeatures);
    // What is written is decided by the translator, here the current settings of the source; the
    // call itself adds only the key and the name.
    source->ExportAttributeBytesRawListToRegistryKey(key, CXString("Current"), *current);
    EXPECT_TRUE(key.DoesValueExist(CXString("Current")));

    auto other = MakeModel();
    // Belongs to another model and to another instance than the one the list was written from.
    std::unique_ptr<AttributeBytesListTranslator> printer = other->CreateAttributeBytesListTranslator(
        SETTINGS_PRINTER_DEFAULT, DEFAULT_SETTINGS_ACTIVE, kAll, kContexts, kFeatures);
    other->ImportAttributeBytesRawListFromRegistryKey(key, CXString("Current"), *printer, E_ACTION_REPLACE);
    // The list does not say where it came from: the 2 from the current settings of one model lands
    // in the printer layer of the other, because that is where the translator points.
    EXPECT_EQ(Copies(other->GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_PRINTER)), 2);
    // A missing value imports an empty list.
    other->ImportAttributeBytesRawListFromRegistryKey(key, CXString("Missing"), *printer, E_ACTION_REPLACE);
    // The action is to replace, yet the empty list takes nothing away: the 2 from the import
    // before is still there.
    EXPECT_EQ(Copies(other->GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_PRINTER)), 2);

    // Damaged bytes in the registry are refused.
    const std::uint8_t junk[] = {1, 2, 3};
    // Three bytes that form neither a whole state nor a list. Unlike a missing value, a value that
    // is present but unreadable is an error in both kinds of import.
    key.SetBytesValue(CXString("Junk"), ByteBuffer(junk, sizeof junk));
    EXPECT_THROW(other->ImportDataModelState(key, CXString("Junk"), E_ACTION_REPLACE, kAll, kContexts, kFeatures),
                 ExceptionCorruptData);
    EXPECT_THROW(other->ImportAttributeBytesRawListFromRegistryKey(key, CXString("Junk"), *printer, E_ACTION_REPLACE),
                 ExceptionCorruptData);
}

TEST_F(StateTest, SingleInstancesGoToTheirSettings)
{
    auto source = MakeModel();
    Fill(*source);
    struct Case {
        SettingsEnum instance;
        DefaultSettingsEnum kind;
        DefaultSettingsEnum layer;  // where the list lands in the target
    };
    // With SETTINGS_DEFAULT the kind chooses the layer; the other two instances name their layer
    // themselves. In the second row the source has the overridden layer active, but the new target
    // has the standard one, and the target decides.
    const Case cases[] = {
        {SETTINGS_DEFAULT, DEFAULT_SETTINGS_STANDARD, DEFAULT_SETTINGS_STANDARD},
        {SETTINGS_DEFAULT, DEFAULT_SETTINGS_ACTIVE, DEFAULT_SETTINGS_STANDARD},  // the active layer of the target
        {SETTINGS_SUPPLEMENTAL_DEFAULT, DEFAULT_SETTINGS_PRINTER, DEFAULT_SETTINGS_SUPPLEMENTAL},  // kind ignored
        {SETTINGS_PRINTER_DEFAULT, DEFAULT_SETTINGS_ACTIVE, DEFAULT_SETTINGS_PRINTER},
    };
    // One list for all rows. Its copies value of 2 is none of the values the default layers get
    // from Fill, so it can be recognized wherever it lands.
    const AttributeBytesRawList current = source->ExportCurrentSettingsState(kAll, kContexts, kFeatures);
    for (const Case& c : cases) {
        auto target = MakeModel();
        target->ImportAttributeBytesList(current, E_INTERNAL_DATA_CURRENT_VERSION, E_ACTION_REPLACE, c.instance,
                                         c.kind, kAll, kContexts, kFeatures);
        EXPECT_EQ(Copies(target->GetDefaultSettingsRef().GetSettings(c.layer)), 2) << c.instance << " " << c.kind;
    }
    // The defaults export names its layer.
    auto target = MakeModel();
    // The other direction: a list from a default layer goes into the current settings, and 13
    // shows that it was the supplemental layer.
    target->ImportCurrentSettingsState(source->ExportDefaultsState(DEFAULT_SETTINGS_SUPPLEMENTAL, kAll, kContexts,
                                                                   kFeatures),
                                       E_INTERNAL_DATA_CURRENT_VERSION, E_ACTION_REPLACE, kAll, kContexts, kFeatures);
    EXPECT_EQ(Copies(target->GetCurrentSettingsRef()), 13);
    // On export, the active kind is resolved in the source, where the overridden layer is active,
    // so it is 12 that arrives in the printer layer.
    target->ImportDefaultsState(source->ExportDefaultsState(DEFAULT_SETTINGS_ACTIVE, kAll, kContexts, kFeatures),
                                E_INTERNAL_DATA_CURRENT_VERSION, E_ACTION_REPLACE, DEFAULT_SETTINGS_PRINTER, kAll,
                                kContexts, kFeatures);
    EXPECT_EQ(Copies(target->GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_PRINTER)), 12);
    // The capabilities have calls of their own and need neither an instance nor a kind; the range
    // has to come back as Fill made it.
    target->ImportCapabilitiesState(source->ExportCapabilitiesState(kAll, kContexts, kFeatures), E_ACTION_REPLACE,
                                    kAll, kContexts, kFeatures);
    EXPECT_EQ(CapabilitiesText(*target), "Capability 43/24002 = Range 1..77");
}

TEST_F(StateTest, UnknownInstancesAndLayersAreRefused)
{
    auto model = MakeModel();
    // The default layers are numbered 1 to 4 in the document, so 5 lies just above them, and -1
    // below tests a negative number.
    EXPECT_THROW(model->ExportDefaultsState(DefaultSettingsEnum(5), kAll, kContexts, kFeatures),
                 ExceptionIndexOutOfBounds);
    EXPECT_THROW(model->ExportDefaultsState(DefaultSettingsEnum(-1), kAll, kContexts, kFeatures),
                 ExceptionIndexOutOfBounds);
    // Instances that are neither the current settings nor a default layer, and a number that
    // stands for none of them. Export and import both have to refuse them instead of falling back
    // to some other settings.
    for (SettingsEnum instance : {SETTINGS_CBRS, SETTINGS_TEMP, SETTINGS_ANY, SettingsEnum(0)}) {
        EXPECT_THROW(model->ExportAttributeBytesRawList(instance, DEFAULT_SETTINGS_ACTIVE, kAll, kContexts, kFeatures),
                     ExceptionIndexOutOfBounds)
            << instance;
        // The list is empty, so the refusal has to come from the instance and not from anything in
        // the list.
        EXPECT_THROW(model->ImportAttributeBytesList(AttributeBytesRawList(), E_INTERNAL_DATA_CURRENT_VERSION,
                                                     E_ACTION_REPLACE, instance, DEFAULT_SETTINGS_ACTIVE, kAll,
                                                     kContexts, kFeatures),
                     ExceptionIndexOutOfBounds);
    }
}

TEST_F(StateTest, SecretsNeverReachTheStoredState)
{
    auto source = MakeModel();
    Fill(*source);
    // Given as character codes, so that the bytes can be looked for in the state as the text
    // "1234".
    const std::uint8_t secret[] = {'1', '2', '3', '4'};
    source->GetCurrentSettingsRef().SetAttributeValue(
        std::make_unique<BytesValue>(ByteBuffer(secret, sizeof secret)), P({kJobPassword}));
    source->GetCurrentSettingsRef().SetStringValue(P({kLanFaxPasscode}), CXString("9876"));
    // A secret in a default layer as well, since the state has to leave secrets out of every
    // instance and not just out of the current settings.
    source->GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_OVERRIDDEN).SetStringValue(P({kLanFaxPasscode}),
                                                                                            CXString("5555"));
    // This one travels by name and not by number, so the lookups by feature id below do not cover
    // it; the search through the raw bytes does.
    source->GetCurrentSettingsRef().SetStringValue(P({kUiLanFaxPasscode}), CXString("7007"));
    // The secrets are there to be exported, but the translator's trace
    // does not show them.
    {
        tavik::test::TraceCapture trace;
        std::unique_ptr<AttributeBytesListTranslator> translator =
            source->GetAttributeBytesListTranslator(kAll, kContexts, kFeatures);
        const AttributeBytesRawList exported = translator->ExportSettings();
        // The copies and the three secrets of the current settings. The count shows that the
        // translator does export secrets, so their absence from the state further down is the
        // doing of the state export.
        ASSERT_EQ(exported.GetNumberOfAttributeBytes(), 4u);
        // Reads the same list back, so that the trace of the import is captured along with that of
        // the export.
        translator->ImportSettings(exported, E_INTERNAL_DATA_CURRENT_VERSION, E_ACTION_REPLACE);
        // Guards against an empty trace: the checks for missing secrets would pass if nothing were
        // written at all, so an ordinary value has to be seen in it.
        bool copiesShown = false;
        for (const std::string& line : trace.lines) {
            EXPECT_EQ(line.find("9876"), std::string::npos) << line;
            EXPECT_EQ(line.find("7007"), std::string::npos) << line;
            copiesShown = copiesShown || line.find("Feature 43 = Integer 2") != std::string::npos;
        }
        EXPECT_TRUE(copiesShown);
    }

    AttributeBytesNameSpaces document;
    source->ExportDataModelNameSpaces(document, kAll, kContexts, kFeatures);
    for (const AttributeBytesNameSpacesId& id : document.GetNameSpaceIds()) {
        AttributeBytesIndexedList list;
        // The raw list is turned into an indexed one so that an entry can be looked up by its
        // feature id; a null pointer then means that the feature is not there.
        list.ImportFromRawList(document.GetNameSpaceAttributes(id));
        EXPECT_EQ(list.GetAttributeBytesPtr(AttributeBytesFeatureId(kJobPassword)), nullptr) << id.GetNameSpaceId();
        EXPECT_EQ(list.GetAttributeBytesPtr(AttributeBytesFeatureId(kLanFaxPasscode)), nullptr) << id.GetNameSpaceId();
    }
    const ByteBuffer state = State(*source);
    // Built with the size, since the state may contain zero bytes, which would otherwise end the
    // text early.
    const std::string bytes(reinterpret_cast<const char*>(state.GetData()), state.GetSize());
    EXPECT_EQ(bytes.find("1234"), std::string::npos);
    for (const char* text : {"9876", "7007"}) {
        // The same digits as the bytes the string class gives for them. Text may be stored in that
        // form, where a search for the plain characters would miss it, so both forms are looked
        // for.
        const ByteBuffer wide{CXString(text)};
        EXPECT_EQ(bytes.find(text), std::string::npos) << text;
        EXPECT_EQ(bytes.find(std::string(reinterpret_cast<const char*>(wide.GetData()), wide.GetSize())),
                  std::string::npos)
            << text;
    }

    // What else the state holds still comes back.
    auto target = MakeModel();
    // Leaving the secrets out must not damage the rest: the remaining settings still have to read
    // back in full.
    target->ImportDataModelState(state, E_INTERNAL_DATA_CURRENT_VERSION, E_ACTION_REPLACE, kAll, kContexts, kFeatures);
    ExpectFilled(*target);
}

TEST_F(StateTest, AModelFromStateIsReadOnly)
{
    auto source = MakeModel();
    Fill(*source);
    std::unique_ptr<DataModelManager> model = DataModelManager::CreateReadOnlyDataModelFromStateData(
        State(*source), DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr,
        E_INTERNAL_DATA_CURRENT_VERSION, kAll, kContexts, kFeatures);
    ExpectFilled(*model);
    // Nobody called the population here; a model built from state has to count as populated
    // already.
    EXPECT_TRUE(model->GetCapabilitiesRef().IsPopulated());
    EXPECT_TRUE(model->GetCapabilitiesRef().IsReadOnly(P({kCopiesFeature}), false));

    // A reference to the model's own settings, so the writes below meet the protection; the copy
    // made at the end does not.
    Settings& current = model->GetCurrentSettingsRef();
    EXPECT_THROW(current.SetIntegerValue(P({kCopiesFeature}), 3), ExceptionApplicationFailure);
    // Changing only the state of a setting counts as a write too, even though its value stays the
    // same.
    EXPECT_THROW(current.SetSettingState(P({kCopiesFeature}), false), ExceptionApplicationFailure);
    EXPECT_THROW(model->GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_OVERRIDDEN).SetIntegerValue(
                     P({kCopiesFeature}), 3),
                 ExceptionApplicationFailure);
    // The write through a feature object must be stopped like the direct one, or the protection
    // could be passed by on that path.
    EXPECT_THROW(model->GetIntegerFeature(P({kCopiesFeature})).SetValue(3), ExceptionApplicationFailure);
    // The state is the very one the model was built from, so the refusal has to do with the model
    // and not with the data.
    EXPECT_THROW(model->ImportDataModelState(State(*source), E_INTERNAL_DATA_CURRENT_VERSION, E_ACTION_REPLACE, kAll,
                                             kContexts, kFeatures),
                 ExceptionApplicationFailure);
    // The refused writes must have left nothing behind, not even partly.
    ExpectFilled(*model);
    // A copy of its settings is an ordinary tree.
    Settings copy(current);
    // The protection does not travel with the copy, so a caller who needs changed settings can
    // work on one while the model stays as it is.
    copy.SetIntegerValue(P({kCopiesFeature}), 3);
    EXPECT_EQ(Copies(copy), 3);
}

}  // namespace datamodelmanagerstate_test
