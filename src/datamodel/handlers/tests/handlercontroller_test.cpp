// The handler controller makes its 27 handlers once, in their fixed order,
// hands the same ones out on every request and owns them.
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "dictionaryapplicationfeatureservices.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/handlers/appmediatypehandler.h"
#include "datamodel/handlers/customsizeeventhandler.h"
#include "datamodel/handlers/effectivecapabilitieshandler.h"
#include "datamodel/handlers/handlercontroller.h"
#include "datamodel/handlers/mediasizerangeconditionhandler.h"
#include "datamodel/handlers/mediasizetypeconditionhandler.h"
#include "datamodel/handlers/tonersaverhandler.h"
#include "datamodel/handlers/traymediatypehandler.h"

namespace handlercontroller_test {

using NoApplicationServices = DictionaryApplicationFeatureServices;

// Handlers are made by the first request for data sources, not by the constructor, so the getters
// are read before and after that request. The positions checked later pin the order, and the raw
// pointers stay valid while the controller lives.
TEST(HandlerController, MakesItsHandlersOnceInTheirOrder)
{
    NoApplicationServices services;
    // The controller is handed the address of services, which is declared first and so is
    // destroyed after it.
    HandlerController controller(TestProductStrings(), &services);
    EXPECT_EQ(controller.GetMediaSizeRangeConditionHandler(), nullptr);
    EXPECT_EQ(controller.GetMediaSizeTypeConditionHandler(), nullptr);
    EXPECT_EQ(controller.GetTrayMediaTypeHandler(), nullptr);

    std::vector<DataSource*> sources;
    controller.ProvideAdditionalDataSourceObjects(sources);
    ASSERT_EQ(sources.size(), 27u);
    EXPECT_NE(dynamic_cast<EffectiveCapabilitiesHandler*>(sources[0]), nullptr);
    // Both sides are compared as DataSource pointers, so the check is for the same object,
    // whichever other bases a handler class may have.
    EXPECT_EQ(sources[12], static_cast<DataSource*>(controller.GetMediaSizeRangeConditionHandler()));
    EXPECT_EQ(sources[13], static_cast<DataSource*>(controller.GetMediaSizeTypeConditionHandler()));
    EXPECT_EQ(sources[14], static_cast<DataSource*>(controller.GetTrayMediaTypeHandler()));
    EXPECT_NE(dynamic_cast<AppMediaTypeHandler*>(sources[25]), nullptr);
    auto* toner = dynamic_cast<TonerSaverHandler*>(sources[26]);
    ASSERT_NE(toner, nullptr);
    EXPECT_EQ(toner->GetRememberedValue(), DataModelIds::VALUE_ENUM_UNSPECIFIED);
    EXPECT_EQ(controller.GetMediaSizeRangeConditionHandler()->GetApplicationFeatureServicesBase(), &services);
    EXPECT_EQ(&dynamic_cast<CustomSizeEventHandler*>(sources[22])->GetProductStringLoader(), &TestProductStrings());
    // typeid on a dereferenced DataSource gives the handler's dynamic class. Comparing each
    // handler with those before it makes 27 * 26 / 2 = 351 pairs, so a class made twice shows up
    // with both positions.
    for (std::size_t i = 0; i < sources.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(typeid(*sources[i]), typeid(*sources[j])) << i << " " << j;
        }
    }

    // A second request makes nothing new.
    std::vector<DataSource*> again = sources;
    // The vector passed in already holds 27 pointers and the controller appends to it without
    // clearing it, which gives 54. Entry 27 + i must then be the same object as entry i.
    controller.ProvideAdditionalDataSourceObjects(again);
    ASSERT_EQ(again.size(), 54u);
    for (std::size_t i = 0; i < 27; ++i) {
        EXPECT_EQ(again[27 + i], sources[i]);
    }
}

}  // namespace handlercontroller_test
