#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <optional>
#include <thread>

#include "datamodel/attributes/featuredictionary.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "datamodel/datamodeldll/featureidlist.h"
#include "datamodel/tables/featdictionary.h"
#include "tavik/expectthrow.h"

namespace featuredictionary_test {

using namespace DataModelIds;

constexpr const char* kUniqueIndex = "utilities/dictionary/dictionaryindexwithunique";

FeatureDictionary* ThreadsDictionary()
{
    return CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker().GetFeatureDictionary();
}

// Runs f on a thread of its own, which starts without a dictionary and
// frees its storage block when it ends.
template <class F>
void OnNewThread(F f)
{
    std::thread(f).join();
}

FeatureId CreatePlainFeature(const char* name)
{
    return FeatureId::CreateNewFeature(
        name, AttributeValue::AVTE_INTEGER, DM_MODE_DOCUMENT, E_CAPSOURCE_OTHER, E_NOT_CPSS_DEFINED, E_REQUIRED_NEVER,
        E_IMMUTABLE_NEVER, E_NOT_STATUS, E_TKIF_NO_PARTICIPATION, E_NOT_CODE_DRIVEN, E_DEVMODE_NO_PARTICIPATION,
        E_SAVED_SETTINGS_NO_PARTICIPATION, E_DEFAULT_SETTINGS_NO_PARTICIPATION, E_DRIVER_DEFAULTS_NO_PARTICIPATION,
        E_STOCK_LIST_NO_PARTICIPATION, E_CAPABILITIES_NOT_VALIDATED, E_NOT_STATE_ONLY, E_NOT_A_PARENT,
        E_DOES_NOT_HAVE_XXX_DEFAULT, FeatureIdList(), CpssSyntax(CpssSyntax::ECPSS_NO_SYNTAX), FEATURE_ENUM_ANY,
        nullptr);
}

// Two valid rows in builder part 1, then a row in part 9 that repeats the
// enumerator of the first: the build fails after several parts.
const FeatureTableRow kDuplicateRows[] = {
    {121, "adjust-contrast", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 401,
     nullptr, 0},
    {723, "adjust-custom-color-col", true, 12, 1, 110, 161, 22, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132,
     221, 432, nullptr, 0},
};
const std::int32_t kSharing[] = {121};
const FeatureTableRow kClashingRow[] = {
    {121, "another-name", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403,
     kSharing, std::size(kSharing)},
};

FeatureTablePart DuplicateKeySource(int part)
{
    if (part == 1) {
        return {kDuplicateRows, std::size(kDuplicateRows)};
    }
    if (part == 9) {
        return {kClashingRow, std::size(kClashingRow)};
    }
    return {nullptr, 0};
}

class RowSourceOverride {
public:
    explicit RowSourceOverride(FeatDictionary::RowSource source) : m_old(FeatDictionary::SetRowSourceForTesting(source))
    {
    }
    ~RowSourceOverride() { FeatDictionary::SetRowSourceForTesting(m_old); }

private:
    FeatDictionary::RowSource m_old;
};

TEST(FeatureDictionary, AFailedBuildLeavesNothingAndTheNextRequestBuildsAfresh)
{
    OnNewThread([] {
        {
            RowSourceOverride duplicates(&DuplicateKeySource);
            for (int attempt = 0; attempt < 2; ++attempt) {
                tavik::test::ExpectTavikThrow<ExceptionDuplicateDictionaryIndexEntry>(
                    [] { FeatureId(static_cast<tagFeatureEnum>(121)).GetUniqueName(); }, kUniqueIndex, 228,
                    "DictionaryIndexWithUnique::AddIndexEntry");
                EXPECT_EQ(ThreadsDictionary(), nullptr);
            }
        }
        // The real table now: a complete dictionary.
        EXPECT_EQ(FeatureId(static_cast<tagFeatureEnum>(121)).GetUniqueName().ToUtf8(), "adjust-contrast");
        ASSERT_NE(ThreadsDictionary(), nullptr);
        EXPECT_EQ(ThreadsDictionary()->GetEnumIndex()->GetKeyCount(), 1416u);
    });
    // Leaks of the failed builds would be reported by the leak checker at exit.
}

TEST(FeatureDictionary, EachThreadHasItsOwnDictionaryWithEqualEntries)
{
    FeatureId::DoesFeatureIdExist(static_cast<tagFeatureEnum>(193));
    FeatureDictionary* mainDictionary = ThreadsDictionary();
    const FeatureDictionaryEntry& mainEntry =
        mainDictionary->GetEnumIndex()->GetEntryRef(static_cast<tagFeatureEnum>(193));

    OnNewThread([&] {
        FeatureId::DoesFeatureIdExist(static_cast<tagFeatureEnum>(193));
        FeatureDictionary* dictionary = ThreadsDictionary();
        ASSERT_NE(dictionary, mainDictionary);
        EXPECT_NE(dictionary->GetSerialNumber(), mainDictionary->GetSerialNumber());
        const FeatureDictionaryEntry& entry = dictionary->GetEnumIndex()->GetEntryRef(static_cast<tagFeatureEnum>(193));
        EXPECT_NE(&entry, &mainEntry);
        EXPECT_TRUE(entry.GetNestedAttributeId().IsEqual(mainEntry.GetNestedAttributeId()));
        EXPECT_EQ(entry.GetUniqueName(), mainEntry.GetUniqueName());
        EXPECT_TRUE(entry.GetFeaturesSharingValues() == mainEntry.GetFeaturesSharingValues());
        EXPECT_EQ(entry.GetStockListParticipate(), mainEntry.GetStockListParticipate());
    });
}

TEST(FeatureDictionary, AnIdentifierResolvedOnAnotherThreadLooksItsEntryUpAgain)
{
    // Resolved on a thread that has ended: its dictionary is gone.
    std::optional<FeatureId> fromEndedThread;
    OnNewThread([&] {
        fromEndedThread = FeatureId(CXString("adjust-contrast"));
        EXPECT_EQ(fromEndedThread->GetUniqueName().ToUtf8(), "adjust-contrast");
    });
    // Another thread builds a dictionary, maybe at the same address.
    OnNewThread([&] {
        FeatureId copy = *fromEndedThread;
        EXPECT_EQ(copy.GetUniqueName().ToUtf8(), "adjust-contrast");
        EXPECT_EQ(&copy.GetUniqueName(),
                  &ThreadsDictionary()->GetEnumIndex()->GetEntryRef(copy.GetFeatureEnum()).GetUniqueName());
    });
    EXPECT_EQ(fromEndedThread->GetSyntax(), AttributeValue::AVTE_INTEGER);
    EXPECT_EQ(&fromEndedThread->GetUniqueName(),
              &ThreadsDictionary()->GetEnumIndex()->GetEntryRef(fromEndedThread->GetFeatureEnum()).GetUniqueName());

    // A run-time feature is known only where it was made: elsewhere its
    // identifier reports the unknown key instead of reading the other
    // thread's entry. It is made on a thread of its own, so that it leaves
    // with the test.
    OnNewThread([&] {
        const FeatureId runTime = CreatePlainFeature("made-on-one-thread");
        OnNewThread([&] {
            tavik::test::ExpectTavikThrow<ExceptionUnknownKeyRequest>(
                [&] { runTime.GetUniqueName(); }, kUniqueIndex, 131, "DictionaryIndexWithUnique::GetEntryRef");
            EXPECT_FALSE(FeatureId::DoesFeatureIdExist(CXString("made-on-one-thread")));
        });
        EXPECT_EQ(runTime.GetUniqueName().ToUtf8(), "made-on-one-thread");
    });
}

}  // namespace featuredictionary_test
