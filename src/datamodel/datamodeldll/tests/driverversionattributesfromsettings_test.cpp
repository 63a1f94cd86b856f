#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "datamodel/attributes/booleanvalue.h"
#include "datamodel/attributes/datetimevalue.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/stringvalue.h"
#include "datamodel/datamodeldll/driverversionattributes.h"
#include "datamodel/datamodeldll/settings.h"
#include "settingstesting.h"

namespace driverversionattributesfromsettings_test {

using namespace settingstesting;

const UtcTime kCreated(2026, 12, 15, 7, 30, 0, 0);

// A tree holding most header features, some of them unspecified.
void FillHeader(ListValue& root)
{
    Member(root, 231, Option(V(6001)));                                        // driver PDL
    Member(root, 650, Option(V(6002)), false);                                 // renderer, unspecified
    Member(root, 624, std::make_unique<StringValue>("4.2"));                   // creator version
    Member(root, 543, std::make_unique<StringValue>("uid-7"), false);          // product uid, unspecified
    Member(root, 620, std::make_unique<StringValue>("Office"));                // printer name
    Member(root, 594, std::make_unique<IntegerValue>(0x00050002));             // driver version high
    Member(root, 595, std::make_unique<IntegerValue>(0x00030004));             // driver version low
    Member(root, 839, std::make_unique<IntegerValue>(12));                     // mailbox
    Member(root, 861, std::make_unique<IntegerValue>(40), false);              // job limit, unspecified
    Member(root, 862, std::make_unique<BooleanValue>(false));                  // my jobs
    Member(root, 836, std::make_unique<DateTimeValue>(kCreated));              // created
    ListOfAttributes& context = Collection(root, 610);
    Member(context, 611, std::make_unique<StringValue>("alice"));
    ListOfValues& applications = List(context, 612);
    Item(applications, Option(V(6010)));
    Item(applications, Option(V(6011)));
    ListOfValues& requested = List(root, 863);
    for (const char* name : {"all", "media", "sides"}) {
        Item(requested, std::make_unique<StringValue>(name));
    }
    ListOfValues& unsupported = List(root, 937);
    Item(unsupported, std::make_unique<StringValue>("sides"));
}

TEST(DriverVersionAttributes, ReadFromTheHeaderFeaturesOfASettingsTree)
{
    TestModel model;
    Settings settings{model.Context()};
    FillHeader(settings.GetRootList());

    const DriverVersionAttributes header(settings, DriverVersionAttributes::KODD_TKCAP);
    EXPECT_EQ(header.GetKindOfDriverData(), DriverVersionAttributes::KODD_TKCAP);

    // Specified settings fill their members; unspecified and absent ones leave them empty.
    EXPECT_EQ(header.GetDriverPdl(), V(6001));
    EXPECT_EQ(header.GetDriverRenderer(), ValueId());
    EXPECT_EQ(header.GetDriverInBox(), ValueId());
    EXPECT_EQ(header.GetCreatorVersionAttributes(), CXString("4.2"));
    EXPECT_EQ(header.GetPrinterProductUID(), CXString());
    EXPECT_EQ(header.GetPrinterName(), CXString("Office"));
    EXPECT_EQ(header.GetUserNameW(), CXString("alice"));
    EXPECT_EQ(header.GetCbrApplicationsAsStrings(), (std::vector<ValueId>{V(6010), V(6011)}));
    EXPECT_TRUE(header.GetCbrApplicationsAllButAsStrings().empty());

    bool present = false;
    EXPECT_EQ(header.GetSaveLocationMailboxNumber(present), 12);
    EXPECT_TRUE(present);
    header.GetJobLimitOpAttr(present);
    EXPECT_FALSE(present);
    EXPECT_FALSE(header.GetMyJobOpAttr(present));
    EXPECT_TRUE(present);
    EXPECT_EQ(header.GetDateTimeAtCreation(present), kCreated);
    EXPECT_TRUE(present);
    header.GetTimeZoneOffset(present);
    EXPECT_FALSE(present);
    EXPECT_EQ(header.GetDriverVersion(present), DriverVersion(0x00050002u, 0x00030004u));
    EXPECT_TRUE(present);

    // The requested names are resolved and pruned as for any header.
    ASSERT_EQ(header.GetRequestedAttributes().size(), 1u);
    EXPECT_EQ(header.GetRequestedAttributesAsStrings(), (std::vector<CXString>{"media", "sides"}));
    EXPECT_EQ(header.GetUnsupportedRequestedAttributesAsStrings(), (std::vector<CXString>{"sides"}));
}

TEST(DriverVersionAttributes, HalfADriverVersionIsNoVersion)
{
    TestModel model;
    Settings settings{model.Context()};
    Member(settings.GetRootList(), 594, std::make_unique<IntegerValue>(5));
    Member(settings.GetRootList(), 595, std::make_unique<IntegerValue>(6), false);

    bool present = true;
    DriverVersionAttributes(settings, DriverVersionAttributes::KODD_ANY).GetDriverVersion(present);
    EXPECT_FALSE(present);

    // An empty tree gives an empty header of the kind asked.
    Settings empty{model.Context()};
    const DriverVersionAttributes header(empty, DriverVersionAttributes::KODD_CBRS);
    EXPECT_EQ(header.GetKindOfDriverData(), DriverVersionAttributes::KODD_CBRS);
    EXPECT_EQ(header.GetMultiLineDisplayString({}, DriverVersionAttributes::KODD_CBRS),
              DriverVersionAttributes(DriverVersionAttributes::KODD_CBRS)
                  .GetMultiLineDisplayString({}, DriverVersionAttributes::KODD_CBRS));
}

}  // namespace driverversionattributesfromsettings_test
