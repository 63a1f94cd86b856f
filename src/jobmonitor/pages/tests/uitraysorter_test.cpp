// viewkit's tray order and tray names for the pages.
#include <gtest/gtest.h>

#include <algorithm>

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "devicelikemodel.h"
#include "jobmonitor/pages/uidatadrivenstringgenerator.h"
#include "jobmonitor/pages/uitraysorter.h"
#include "toolbelt/productdata.h"
#include "toolbelt/productstringloader.h"

namespace uitraysorter_test {

TEST(UITraySorter, NumberedTraysComeFirstByNumberThenTheBypassThenTheOthers)
{
    std::vector<CXString> trays{CXString("envelope-feeder"), CXString("tray-10"), CXString("bypass-tray"),
                                CXString("tray-2"),          CXString("tray-1"),  CXString("large-capacity"),
                                CXString("tray-x")};
    std::sort(trays.begin(), trays.end(), UITraySorter::ShowsBefore);
    std::vector<std::string> order;
    for (const CXString& tray : trays) {
        order.push_back(tray.ToUtf8());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"tray-1", "tray-2", "tray-10", "bypass-tray", "envelope-feeder",
                                               "large-capacity", "tray-x"}));
}

TEST(UITraySorter, AModelWithoutInputTraysGivesNone)
{
    devicelikemodel::DeviceLikeSource device;
    std::unique_ptr<DataModelManager> model = devicelikemodel::PopulateModel({&device});
    ASSERT_FALSE(model->GetFeatureServices().IsFeatureSupported(SettingIdentifier(FeatureId("input-trays-col")), true));
    UITraySorter sorter(model->GetFeatureServices());
    EXPECT_TRUE(sorter.getSortedTrayList(false).empty());
    EXPECT_TRUE(sorter.getSortedTrayList(true).empty());
}

TEST(UIDataDrivenStringGenerator, ATrayIsNamedByTheProductElseByTheDictionary)
{
    devicelikemodel::DeviceLikeSource device;
    std::unique_ptr<DataModelManager> model = devicelikemodel::PopulateModel({&device});
    ProductStringLoader strings;
    ProductData product;
    const ValueId tray1(FeatureId("tray-name"), CXString("tray-1"));
    const ValueId bypass(FeatureId("tray-name"), CXString("bypass-tray"));
    strings.SetStringForValue(tray1.GetValueEnum(), CXString("Main drawer"));
    const UIDataDrivenStringGenerator names(model->GetFeatureServices(), strings, product);
    EXPECT_EQ(names.GetInputTrayDisplayString(tray1, false), CXString("Main drawer"));
    EXPECT_EQ(names.GetInputTrayDisplayString(tray1, true), CXString("Main drawer"));
    EXPECT_TRUE(names.GetInputTrayDisplayString(bypass, true).IsEmpty());
    const CXString fallback = names.GetInputTrayDisplayString(bypass, false);
    EXPECT_FALSE(fallback.IsEmpty());
    EXPECT_TRUE(fallback == bypass.GetDisplayString() || fallback == CXString("bypass-tray")) << fallback.ToUtf8();
    EXPECT_TRUE(names.GetInputTrayDisplayString(ValueId(), false).IsEmpty());
}

}  // namespace uitraysorter_test
