// Values that attribute-byte lists hold by name, numbered in the calling
// thread's value dictionary.
#include <gtest/gtest.h>

#include <thread>

#include "datamodel/attributes/attributebytesvalueresolver.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesnewvalueresolver.h"

namespace attributebytesvalueresolver_test {

using namespace DataModelIds;

// An option feature takes its value from a set of named values, so it is the kind for which a new
// name can be given a number.
constexpr std::int32_t kCreatorNameAttributes = 623;  // option syntax
// An integer feature has no named values, so the resolver is expected to refuse a name for it.
constexpr std::int32_t kPrinterModelVersion = 544;    // integer syntax

std::int32_t Resolve(const AttributeBytesId& feature, const CXString& name)
{
    return AttributeBytesValueResolver::ResolveNewValueId(feature, name);
}

TEST(AttributeBytesValueResolver, IsInstalledWhileTheLibraryIsLoaded)
{
    // Compares function addresses: the hook must hold this very resolver without the test having
    // installed it.
    EXPECT_EQ(AttributeBytesNewValueResolverHook::GetAttributeBytesNewValueResolver(),
              &AttributeBytesValueResolver::ResolveNewValueId);
}

TEST(AttributeBytesValueResolver, FindsOrMakesTheFeaturesValueOfThatName)
{
    const AttributeBytesFeatureId feature(kCreatorNameAttributes);
    const std::int32_t made = Resolve(feature, "tavik-driver-from-elsewhere");
    // Values made at run time are numbered above the last table value, so they cannot collide with
    // a predefined one.
    EXPECT_GT(made, ValueId::kLastTableValue);
    // The way back: the number alone must lead to the name it was made from.
    EXPECT_EQ(ValueId(static_cast<tagValueEnum>(made)).GetValueName(), CXString("tavik-driver-from-elsewhere"));
    // Asking again finds the entry made above and does not number the name a second time.
    EXPECT_EQ(Resolve(feature, "tavik-driver-from-elsewhere"), made);

    // The same feature named by its unique name.
    const CXString name = FeatureId(static_cast<tagFeatureEnum>(kCreatorNameAttributes)).GetUniqueName();
    EXPECT_EQ(Resolve(AttributeBytesNewFeatureId(name), "tavik-driver-from-elsewhere"), made);
    // A table value written by name.
    EXPECT_EQ(Resolve(feature, "windows-pcl5e-driver"), 8826);
}

TEST(AttributeBytesValueResolver, GivesUnspecifiedWhenNoValueCanBeHad)
{
    // Each row has a single reason to fail. The last two ids do not name a feature at all, and
    // their name is otherwise usable.
    const struct {
        const char* what;
        std::unique_ptr<AttributeBytesId> feature;
        const char* name;
    } cases[] = {
        {"empty name", std::make_unique<AttributeBytesFeatureId>(kCreatorNameAttributes), ""},
        {"unknown feature number", std::make_unique<AttributeBytesFeatureId>(99999), "x"},
        {"unknown feature name", std::make_unique<AttributeBytesNewFeatureId>("tkdv-no-such-feature"), "x"},
        {"integer feature", std::make_unique<AttributeBytesFeatureId>(kPrinterModelVersion), "x"},
        {"list item", std::make_unique<AttributeBytesListOfValuesItemId>(0), "x"},
        {"value id", std::make_unique<AttributeBytesValueId>(8826), "x"},
    };
    // Read before the loop so that the check after it can show that no refused request used up a
    // number.
    const std::int32_t next = ValueId::PeekNextAvailableValueEnum();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Resolve(*c.feature, c.name), VALUE_ENUM_UNSPECIFIED);
    }
    EXPECT_EQ(ValueId::PeekNextAvailableValueEnum(), next);  // nothing was made
}

TEST(AttributeBytesValueResolver, EachThreadNumbersInItsOwnDictionary)
{
    AttributeBytesIndexedList list;
    // The list stores the name without a number; a number is looked up only when
    // GetOptionValueOrNewId is called, on whichever thread calls it.
    list.SetAttributeBytes(
        AttributeBytesFeatureId(kCreatorNameAttributes),
        AttributeBytesOptionValue(std::make_unique<AttributeBytesNewValueId>("made-on-two-threads"), true));
    CXString name;
    const std::int32_t here = list.GetOptionValueOrNewId(AttributeBytesFeatureId(kCreatorNameAttributes), name);
    std::int32_t there = 0;
    bool knownThere = false;
    // The join in the same statement makes the thread finish before its results are read, and
    // keeps the captured locals alive while it runs.
    std::thread([&] {
        CXString n;
        there = list.GetOptionValueOrNewId(AttributeBytesFeatureId(kCreatorNameAttributes), n);
        // Checked inside the thread because the name is looked up in the calling thread's own
        // dictionary.
        knownThere = ValueId(static_cast<tagValueEnum>(there)).GetValueName() == CXString("made-on-two-threads");
    }).join();
    EXPECT_EQ(name, CXString("made-on-two-threads"));
    EXPECT_GT(here, ValueId::kLastTableValue);
    EXPECT_TRUE(knownThere);
    // Both threads start from the same list and name, yet end with different numbers, so such a
    // number should not be passed between threads as if it were shared.
    EXPECT_NE(there, here);  // numbers are never handed out twice
}

}  // namespace attributebytesvalueresolver_test
