// The shared parts of every attribute filter and the filter a caller fills.
#include <gtest/gtest.h>

#include <memory>

#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/listofattributes.h"
#include "datamodel/datamodeldll/tests/writestesting.h"

namespace attributefilter_test {

using namespace writestesting;

// One row of the table: the state of the value, the flag and scope of the filter, and in carried
// the answer expected from CarriesValue.
struct Carry {
    bool specified;
    bool allFeatures;
    std::int32_t scope;
    bool carried;
};

class CarriesValue : public ::testing::TestWithParam<Carry> {};

TEST_P(CarriesValue, LeavesOutUnspecifiedValuesOnlyForASelectiveSpecifiedOnlyFilter)
{
    const Carry& c = GetParam();
    TestFilter filter(DataModelIds::IOECONTEXT_INCLUSIVE, DataModelIds::IOEFE_INCLUSIVE, c.allFeatures);
    // The scope is written after construction, so CarriesValue has to read the member at the time
    // of the call.
    filter.m_valueScope = c.scope;
    IntegerValue value(3);
    value.SetIsSpecified(c.specified);
    EXPECT_EQ(filter.CarriesValue(value), c.carried);
}

// Only the second row is refused: unspecified value, selective filter, scope 1. Changing one of
// the three, as the other rows do, gets the value carried.
INSTANTIATE_TEST_SUITE_P(Filters, CarriesValue,
                         ::testing::Values(Carry{true, false, 1, true}, Carry{false, false, 1, false},
                                           Carry{false, true, 1, true}, Carry{false, false, 2, true},
                                           Carry{false, false, 3, true}));

TEST(AttributeFilter, ContextFeaturesAreExcludedOnlyWhenTheFilterExcludesContexts)
{
    const TestFilter excluding(DataModelIds::IOECONTEXT_EXCLUSIVE, DataModelIds::IOEFE_INCLUSIVE, true);
    const TestFilter including(DataModelIds::IOECONTEXT_INCLUSIVE, DataModelIds::IOEFE_INCLUSIVE, true);
    const SettingIdentifier context(kBookletMakingContext);
    EXPECT_TRUE(excluding.IsExcludedContext(context));
    EXPECT_FALSE(including.IsExcludedContext(context));
    // A feature that is no context, and the identifier built without a feature, get through even
    // the excluding filter.
    EXPECT_FALSE(excluding.IsExcludedContext(SettingIdentifier(kCopies)));
    EXPECT_FALSE(excluding.IsExcludedContext(SettingIdentifier()));
}

TEST(AttributeFilter, TheAllFeaturesFlagSkipsTheInclusionTest)
{
    TestFilter filter(DataModelIds::IOECONTEXT_INCLUSIVE, DataModelIds::IOEFE_INCLUSIVE, true, kCopies);
    // asked counts the runs of the filter's own inclusion test. kCopies passes with a count of 0
    // while the flag is set, although the same setting is refused once the flag is cleared; the
    // two later calls bring the count to 2.
    EXPECT_TRUE(filter.TakesPartInImport(SettingIdentifier(kCopies), false));
    EXPECT_EQ(filter.asked, 0);
    filter.m_allFeatures = false;
    EXPECT_FALSE(filter.TakesPartInImport(SettingIdentifier(kCopies), false));
    EXPECT_TRUE(filter.TakesPartInImport(SettingIdentifier(kContrast), false));
    EXPECT_EQ(filter.asked, 2);
}

}  // namespace attributefilter_test
