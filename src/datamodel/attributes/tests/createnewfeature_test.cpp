// Run-time features. Each test runs in a process of its own, so the counters
// start fresh in each and no feature made here reaches another test.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "datamodel/attributes/featuredictionary.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "datamodel/datamodeldll/featureidlist.h"
#include "tavik/childprocess.h"
#include "tavik/expectthrow.h"

namespace createnewfeature_test {

using namespace DataModelIds;

// Source name expected when CreateNewFeature refuses a request; the numbers 902 and 918 then tell
// a taken name from a taken enumerator.
constexpr const char* kFeatureIdSource = "datamodel/attributes/featureid";

// Holds the arguments the tests vary, with defaults for the rest. Designated initializers must
// follow the order of declaration, so reordering the fields breaks callers. The name and display
// name are borrowed pointers and must stay valid until Create returns.
struct NewFeature {
    const char* name;
    ParentTypeEnum parentType = E_NOT_A_PARENT;
    // FEATURE_ENUM_ANY means that a number is drawn; another value requests exactly that number
    // and fails if it is taken.
    int feature = FEATURE_ENUM_ANY;
    FeatureIdList sharing = FeatureIdList();
    AttributeValue::AttributeValueEnum syntax = AttributeValue::AVTE_OPTION;
    // With ECPSS_NO_SYNTAX the CPSS syntax is derived from the field above.
    CpssSyntax::CpssSyntaxEnum cpss = CpssSyntax::ECPSS_NO_SYNTAX;
    // When null, the keyword doubles as the display string.
    const CXString* displayName = nullptr;
};

// Several fixed arguments, such as E_REQUIRED_MAYBE, E_IMMUTABLE_NEVER and E_TKIF_PRINT_ONLY,
// differ from what a context feature is expected to have. That lets the context test tell values
// set for the context from values copied from its parent.
FeatureId Create(const NewFeature& f)
{
    return FeatureId::CreateNewFeature(
        f.name, f.syntax, DM_MODE_DEVICE, E_CAPSOURCE_OTHER, E_NOT_CPSS_DEFINED, E_REQUIRED_MAYBE, E_IMMUTABLE_NEVER,
        E_NOT_STATUS, E_TKIF_PRINT_ONLY, E_NOT_CODE_DRIVEN, E_DEVMODE_SAVE_AND_LOAD, E_SAVED_SETTINGS_SAVE_AND_LOAD,
        E_DEFAULT_SETTINGS_SAVE_AND_LOAD, E_DRIVER_DEFAULTS_FULL_PARTICIPATION, E_STOCK_LIST_NO_PARTICIPATION,
        E_CAPABILITIES_FULLY_VALIDATED, E_NOT_STATE_ONLY, f.parentType, E_DOES_NOT_HAVE_XXX_DEFAULT, f.sharing,
        CpssSyntax(f.cpss), static_cast<tagFeatureEnum>(f.feature), f.displayName);
}

// Reads the entry from the calling thread's dictionary, for properties the tests check on the
// entry itself. Call it on the thread where the feature was created.
const FeatureDictionaryEntry& EntryOf(const FeatureId& feature)
{
    return CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker()
        .GetFeatureDictionary()
        ->GetEnumIndex()
        ->GetEntryRef(feature.GetFeatureEnum());
}

// Keeps the list's order and any duplicates, so comparing the result with a vector checks position
// and count as well as membership.
std::vector<int> Enumerators(const FeatureIdList& list)
{
    std::vector<int> numbers;
    for (std::uint32_t i = 0; i < list.GetNumberOfFeatures(); ++i) {
        numbers.push_back(list.GetFeature(i).GetFeatureEnum());
    }
    return numbers;
}

TEST(CreateNewFeature, AnUnknownKeywordBecomesARunTimeFeatureWithTheNextNumber)
{
    // The literal numbers below hold just for counters that nothing has drawn from yet.
    TAVIK_TEST_IN_FRESH_PROCESS();
    // Fresh process: the first two draws and where the public counter stands.
    EXPECT_FALSE(FeatureId::DoesFeatureIdExist(CXString("tkdv-brand-new")));
    const FeatureId first = Create({"tkdv-brand-new"});
    const FeatureId second = Create({"tkdv-brand-newer"});
    // Both features are numbered right after 2454, the largest table number. The two draws also
    // move the public counter, from 1156 to 1158, although the numbers handed out come from the
    // private range.
    EXPECT_EQ(first.GetFeatureEnum(), 2455);
    EXPECT_EQ(second.GetFeatureEnum(), 2456);
    EXPECT_EQ(FeatureId::PeekNextAvailableFeatureEnum(), 1158);
    EXPECT_EQ(FeatureId::PeekNextAvailablePrivateFeatureEnum(), 2457);

    // The keyword now finds it, with its entry as created.
    const FeatureId found(CXString("tkdv-brand-new"));
    EXPECT_EQ(found.GetFeatureEnum(), 2455);
    EXPECT_TRUE(found.IsDynamicallyGeneratedAttributeId());
    EXPECT_EQ(found.GetSyntax(), AttributeValue::AVTE_OPTION);
    // No display name was given, so the keyword is shown.
    EXPECT_EQ(found.GetDisplayString().ToUtf8(), "tkdv-brand-new");
    EXPECT_TRUE(FeatureId::DoesFeatureIdExist(static_cast<tagFeatureEnum>(2456)));
    EXPECT_EQ(found.GetFeaturesWithSameValues().GetNumberOfFeatures(), 0u);

    // A display name of its own, and an explicit enumerator that is free.
    const CXString shown("Shown Name");
    // 1500 is free and gets used as it is. Nothing is drawn for it, which is why the private
    // counter still stands at 2457 at the end.
    const FeatureId named = Create({.name = "explicitly-numbered", .feature = 1500, .displayName = &shown});
    EXPECT_EQ(named.GetFeatureEnum(), 1500);
    EXPECT_EQ(named.GetDisplayString().ToUtf8(), "Shown Name");
    EXPECT_EQ(named.GetUniqueName().ToUtf8(), "explicitly-numbered");
    EXPECT_EQ(FeatureId::PeekNextAvailablePrivateFeatureEnum(), 2457);
}

TEST(CreateNewFeature, AKnownNameOrEnumeratorIsRefusedWithoutDrawingANumber)
{
    TAVIK_TEST_IN_FRESH_PROCESS();
    // Both counters are recorded because a normal creation can move both; a refused one may move
    // neither.
    const int publicBefore = FeatureId::PeekNextAvailableFeatureEnum();
    const int privateBefore = FeatureId::PeekNextAvailablePrivateFeatureEnum();
    tavik::test::ExpectTavikThrow<ExceptionDuplicateDictionaryIndexEntry>(
        [] { Create({"adjust-contrast"}); }, kFeatureIdSource, 902, "FeatureId::CreateNewFeature");
    // A default name is a name too.
    tavik::test::ExpectTavikThrow<ExceptionDuplicateDictionaryIndexEntry>(
        [] { Create({"adjust-contrast-default"}); }, kFeatureIdSource, 902, "FeatureId::CreateNewFeature");
    // The name is checked first, then the enumerator.
    tavik::test::ExpectTavikThrow<ExceptionDuplicateDictionaryIndexEntry>(
        [] { Create({.name = "adjust-contrast", .feature = 121}); }, kFeatureIdSource, 902,
        "FeatureId::CreateNewFeature");
    // The name is new, so the request passes the name check and is refused for its enumerator,
    // hence the different number, 918.
    tavik::test::ExpectTavikThrow<ExceptionDuplicateDictionaryIndexEntry>(
        [] { Create({.name = "not-yet-known", .feature = 121}); }, kFeatureIdSource, 918,
        "FeatureId::CreateNewFeature");
    // A refusal must not leave the name behind, or a later attempt with a free number would fail
    // as a duplicate.
    EXPECT_FALSE(FeatureId::DoesFeatureIdExist(CXString("not-yet-known")));

    // Sharing with an unknown feature fails before a number is drawn.
    EXPECT_THROW(Create({.name = "shares-with-nothing", .sharing = FeatureIdList(static_cast<tagFeatureEnum>(5000))}),
                 ExceptionUnknownKeyRequest);
    EXPECT_FALSE(FeatureId::DoesFeatureIdExist(CXString("shares-with-nothing")));

    // None of the refused requests above may have used up a number.
    EXPECT_EQ(FeatureId::PeekNextAvailableFeatureEnum(), publicBefore);
    EXPECT_EQ(FeatureId::PeekNextAvailablePrivateFeatureEnum(), privateBefore);
}

// Creating a feature with a managed or unmanaged context parent type also creates a second
// feature, named after it with "-context" added, unless that name exists already.
TEST(CreateNewFeature, AContextParentGetsItsContextFeatureOnce)
{
    TAVIK_TEST_IN_FRESH_PROCESS();
    // The parent draws first and its context second, so they get next and next + 1.
    const int next = FeatureId::PeekNextAvailablePrivateFeatureEnum();
    const FeatureId parent = Create({.name = "k-feature", .parentType = E_MANAGED_CONTEXT_PARENT});
    EXPECT_EQ(parent.GetFeatureEnum(), next);
    const FeatureId context(CXString("k-feature-context"));
    EXPECT_EQ(context.GetFeatureEnum(), next + 1);
    EXPECT_EQ(context.GetParentTypeEnum(), E_CPSS_XXX_CONTEXT_PARENT);
    EXPECT_EQ(context.GetSyntax(), AttributeValue::AVTE_LISTOFATTRIBUTES);
    EXPECT_EQ(context.GetCpssSyntax(), CpssSyntax(CpssSyntax::ECPSS_COLLECTION));
    // The parent was created as not CPSS-defined, so this flag is not inherited; the "tkdv-" case
    // further down shows that the name decides it.
    EXPECT_EQ(context.GetCpssDefinedFlagEnum(), E_IS_CPSS_DEFINED);
    EXPECT_EQ(context.GetRequiredPolicyEnum(), E_REQUIRED_NEVER);
    EXPECT_EQ(context.GetXxxDefaultFlagEnum(), E_DOES_NOT_HAVE_XXX_DEFAULT);
    const FeatureDictionaryEntry& entry = EntryOf(context);
    EXPECT_EQ(entry.GetMode(), DM_MODE_DEVICE);  // as the parent's
    EXPECT_EQ(entry.GetCapabilitySource(), E_CAPSOURCE_OTHER);
    // The parent has E_IMMUTABLE_NEVER, so this value is set for the context and not copied.
    EXPECT_EQ(entry.GetImmutablePolicy(), E_IMMUTABLE_MAYBE);
    EXPECT_EQ(entry.GetStatusFlag(), E_NOT_STATUS);
    EXPECT_EQ(entry.GetTkifParticipation(), E_TKIF_NO_PARTICIPATION);
    EXPECT_EQ(entry.GetCodeDrivenFlag(), E_NOT_CODE_DRIVEN);
    EXPECT_EQ(entry.GetDevmodeParticipation(), E_DEVMODE_NO_PARTICIPATION);
    EXPECT_EQ(entry.GetSavedSettingsParticipation(), E_SAVED_SETTINGS_NO_PARTICIPATION);
    EXPECT_EQ(entry.GetDefaultSettingsParticipation(), E_DEFAULT_SETTINGS_NO_PARTICIPATION);  // parent 2000 or above
    EXPECT_EQ(entry.GetDriverDefaultsParticipation(), E_DRIVER_DEFAULTS_NO_PARTICIPATION);
    EXPECT_EQ(entry.GetStockListParticipate(), E_STOCK_LIST_NO_PARTICIPATION);
    EXPECT_EQ(entry.GetCapabilitiesValidationPolicy(), E_CAPABILITIES_ONLY_CHILDREN_VALIDATED);
    EXPECT_EQ(entry.GetStateOnlyFlag(), E_NOT_STATE_ONLY);
    EXPECT_EQ(entry.GetFeaturesSharingValues().GetNumberOfFeatures(), 0u);
    // The link works from the context back to the parent and, below, from the parent to the
    // context. The pointer is checked before it is dereferenced.
    const std::unique_ptr<FeatureId> back = context.TryToGetParentFeatureCorrespondingToThisContextFeature();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetFeatureEnum(), parent.GetFeatureEnum());
    ASSERT_TRUE(parent.TryToGetCorrespondingContextFeature());
    EXPECT_EQ(parent.TryToGetCorrespondingContextFeature()->GetFeatureEnum(), next + 1);

    // A parent whose context feature exists already gets no second one.
    const FeatureId ownContext = Create({.name = "tkdv-m-feature-context", .parentType = E_CPSS_XXX_CONTEXT_PARENT});
    const int privateBefore = FeatureId::PeekNextAvailablePrivateFeatureEnum();
    const FeatureId second = Create({.name = "tkdv-m-feature", .parentType = E_UNMANAGED_CONTEXT_PARENT});
    EXPECT_EQ(second.GetFeatureEnum(), privateBefore);
    // One number drawn, for the parent itself. A second context would have made it two.
    EXPECT_EQ(FeatureId::PeekNextAvailablePrivateFeatureEnum(), privateBefore + 1);
    EXPECT_EQ(FeatureId(CXString("tkdv-m-feature-context")).GetFeatureEnum(), ownContext.GetFeatureEnum());

    // A "tkdv-" context is not CPSS-defined.
    Create({.name = "tkdv-n-feature", .parentType = E_MANAGED_CONTEXT_PARENT});
    EXPECT_EQ(FeatureId(CXString("tkdv-n-feature-context")).GetCpssDefinedFlagEnum(), E_NOT_CPSS_DEFINED);

    // The context of a feature numbered below 2000 takes part in defaults and
    // draws through the public counter.
    const int publicBefore = FeatureId::PeekNextAvailableFeatureEnum();
    // The parent brings its own number and draws none, so the single step of the public counter
    // below belongs to the context.
    Create({.name = "low-feature", .parentType = E_MANAGED_CONTEXT_PARENT, .feature = 1600});
    EXPECT_EQ(FeatureId::PeekNextAvailableFeatureEnum(), publicBefore + 1);
    const FeatureId lowContext(CXString("low-feature-context"));
    // Drawing through the public counter does not mean a low number: the context is still numbered
    // above the table.
    EXPECT_GE(lowContext.GetFeatureEnum(), 2455);
    // Parent 1600 lies below 2000, so its context saves and loads default settings, unlike that of
    // "k-feature", whose parent is numbered 2455.
    EXPECT_EQ(EntryOf(lowContext).GetDefaultSettingsParticipation(), E_DEFAULT_SETTINGS_SAVE_AND_LOAD);
}

TEST(CreateNewFeature, ANewFeatureJoinsTheValueSharingGroupOfItsFirstListedFeature)
{
    TAVIK_TEST_IN_FRESH_PROCESS();
    // On a thread of its own: the table entries it rewrites die with that
    // thread's dictionary.
    std::thread([] {
        // input-tray shares with ten features; the new one takes that list plus input-tray.
        const std::vector<int> inputTrayGroup = {162, 163, 177, 573, 191, 944, 803, 710, 2069, 2335};
        // Feature 193 is input-tray and comes first, so it selects the group. If 121 counted as
        // well, the list compared below would have further members.
        FeatureIdList given(static_cast<tagFeatureEnum>(193));
        given.AddFeature(static_cast<tagFeatureEnum>(121));  // only the first element counts
        const FeatureId tray = Create({.name = "tkdv-extra-tray", .sharing = given});

        // A feature's own list does not name the feature itself, so 193 has to be added: ten
        // partners plus input-tray make eleven.
        std::vector<int> expected = inputTrayGroup;
        expected.push_back(193);
        EXPECT_EQ(Enumerators(tray.GetFeaturesWithSameValues()), expected);

        // Every member of the group learns of the new feature, once.
        for (int member : expected) {
            const FeatureIdList& list = FeatureId::GetFeatureIdRef(static_cast<tagFeatureEnum>(member))
                                            .GetFeaturesWithSameValues();
            EXPECT_TRUE(list.IsFeatureInList(tray)) << member;
            // The new feature is appended at the end, leaving the earlier order of each member's
            // list as it was.
            EXPECT_EQ(Enumerators(list).back(), tray.GetFeatureEnum()) << member;
        }
        // Input-tray's list grows from ten to eleven entries by the new tray and still leaves out
        // 193. Comparing the whole list would also reveal a duplicate.
        std::vector<int> inputTrayNow = inputTrayGroup;
        inputTrayNow.push_back(tray.GetFeatureEnum());
        EXPECT_EQ(Enumerators(FeatureId(static_cast<tagFeatureEnum>(193)).GetFeaturesWithSameValues()), inputTrayNow);
        // The rewritten entries are still found under every key.
        EXPECT_EQ(FeatureId(CXString("input-tray")).GetFeatureEnum(), 193);
        EXPECT_EQ(FeatureId(CXString("input-tray-default")).GetFeatureEnum(), 193);
    }).join();
}

TEST(CreateNewFeature, TheCpssSyntaxFollowsTheSyntaxWhenNoneIsGiven)
{
    TAVIK_TEST_IN_FRESH_PROCESS();
    using AV = AttributeValue;
    using CS = CpssSyntax;
    // Each row gives the attribute syntax, the CPSS syntax passed in and the one expected back.
    // Options, page sizes, the unspecified syntax and the out-of-range value 99 end up as
    // keywords.
    const struct {
        AV::AttributeValueEnum syntax;
        CS::CpssSyntaxEnum given;
        CS::CpssSyntaxEnum expected;
    } cases[] = {
        {AV::AVTE_INTEGER, CS::ECPSS_NO_SYNTAX, CS::ECPSS_INTEGER},
        {AV::AVTE_BOOLEAN, CS::ECPSS_NO_SYNTAX, CS::ECPSS_BOOLEAN},
        {AV::AVTE_STRING, CS::ECPSS_NO_SYNTAX, CS::ECPSS_TEXT},
        {AV::AVTE_RANGEOFINTEGER, CS::ECPSS_NO_SYNTAX, CS::ECPSS_RANGE},
        {AV::AVTE_RESOLUTION, CS::ECPSS_NO_SYNTAX, CS::ECPSS_RESOLUTION},
        {AV::AVTE_BYTES, CS::ECPSS_NO_SYNTAX, CS::ECPSS_OCTETSTRING},
        {AV::AVTE_DATETIME, CS::ECPSS_NO_SYNTAX, CS::ECPSS_DATETIME},
        {AV::AVTE_DIMENSION, CS::ECPSS_NO_SYNTAX, CS::ECPSS_DIMENSION},
        {AV::AVTE_RANGEOFDIMENSION, CS::ECPSS_NO_SYNTAX, CS::ECPSS_RANGEOFDIMENSION},
        {AV::AVTE_LISTOFATTRIBUTES, CS::ECPSS_NO_SYNTAX, CS::ECPSS_COLLECTION},
        {AV::AVTE_LISTOFVALUES, CS::ECPSS_NO_SYNTAX, CS::ECPSS_1SETOF},
        {AV::AVTE_OPTION, CS::ECPSS_NO_SYNTAX, CS::ECPSS_KEYWORD},
        {AV::AVTE_PAGESIZE, CS::ECPSS_NO_SYNTAX, CS::ECPSS_KEYWORD},
        {AV::AVTE_UNSPECIFIED, CS::ECPSS_NO_SYNTAX, CS::ECPSS_KEYWORD},
        {static_cast<AV::AttributeValueEnum>(99), CS::ECPSS_NO_SYNTAX, CS::ECPSS_KEYWORD},
        {AV::AVTE_INTEGER, CS::ECPSS_ENUM, CS::ECPSS_ENUM},  // a given syntax stays
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case needs a name of its own, since a known name is refused. The string also has to
        // outlive the call, because the request holds just a pointer to its characters.
        const std::string name = "cpss-case-" + std::to_string(n++);
        const FeatureId f = Create({.name = name.c_str(), .syntax = c.syntax, .cpss = c.given});
        EXPECT_EQ(f.GetCpssSyntax().GetSyntaxEnum(), c.expected) << name;
    }
}

TEST(CreateNewFeature, NumbersNeverRepeatOnceThePublicCounterReachesThePrivateRange)
{
    TAVIK_TEST_IN_FRESH_PROCESS();
    // 844 draws take a fresh public counter to 2000; further ones leave it there.
    const int next = FeatureId::PeekNextAvailablePrivateFeatureEnum();
    // A set drops duplicates, so a size of 900 after 900 insertions shows that no number came
    // twice.
    std::set<int> numbers;
    for (int i = 0; i < 900; ++i) {
        const std::string name = "many-" + std::to_string(i);
        numbers.insert(Create({name.c_str()}).GetFeatureEnum());
    }
    EXPECT_EQ(numbers.size(), 900u);
    // With 900 distinct numbers, a smallest of next and a largest of next + 899 leave no gap: the
    // numbers are consecutive.
    EXPECT_EQ(*numbers.begin(), next);
    EXPECT_EQ(*numbers.rbegin(), next + 899);
    // 1156 plus 844 draws is 2000; the other 56 of the 900 draws leave the counter there while the
    // numbering goes on.
    EXPECT_EQ(FeatureId::PeekNextAvailableFeatureEnum(), 2000);
    // The private table features were never met.
    EXPECT_EQ(FeatureId(static_cast<tagFeatureEnum>(2001)).GetFeatureEnum(), 2001);
    // The table numbers 2001 to 2454 lie just past the point where the public counter stops, so
    // handing one out would clash with an existing feature. ASSERT ends the loop at the first
    // clash.
    for (int tableFeature = 2001; tableFeature <= 2454; ++tableFeature) {
        ASSERT_FALSE(numbers.count(tableFeature));
    }
}

}  // namespace createnewfeature_test
