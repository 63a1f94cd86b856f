// The fixture products' capabilities documents: the catalogue names each,
// the product data read it back, and the device interface of a job's data
// model takes in exactly what the product offers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/settings.h"
#include "devicelikemodel.h"
#include "deviceinterface/devcapinterface.h"
#include "deviceinterface/deviceinterface.h"
#include "fixtureproducts.h"
#include "offeredfeatures.h"
#include "spooler/printerhandle.h"
#include "tavik/outsidetool.h"
#include "tavik/testsupport.h"
#include "toolbelt/productdata.h"

namespace fixtureproducts_test {

using namespace fixtureproducts;

class FixtureProductsTest : public tavik::test::StateRootTest {
protected:
    FixtureProductsTest() { OpenPrinterW(u"Tavik Fixture Printer", &m_printer, nullptr); }
    ~FixtureProductsTest() override { ClosePrinter(m_printer); }

    // The installed product's data, as the job's workflow reads them.
    ProductData Installed()
    {
        ProductData product;
        EXPECT_TRUE(product.Initialize(m_printer, CXString(), 4, CXString()));
        return product;
    }

    HANDLE m_printer = nullptr;
};

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// The model supports the offered feature (a member of the collection
// parent, when one is given) with just the offered values or range, and
// holds the value the device has set.
void ExpectSupported(DataModelManager& model, const SettingIdentifier& parent, const OfferedFeature& offer)
{
    SCOPED_TRACE(offer.feature);
    ASSERT_TRUE(FeatureId::DoesFeatureIdExist(CXString(offer.feature)));
    const FeatureId feature{CXString(offer.feature)};
    const SettingIdentifier setting = parent.IsFeatJob() ? SettingIdentifier(feature) : SettingIdentifier(parent, feature);
    CapabilitiesManager& capabilities = model.GetCapabilitiesRef();
    EXPECT_TRUE(capabilities.IsFeatureSupported(setting, false, false));
    if (offer.kind == OfferedFeature::kKeywords) {
        std::vector<ValueId> values;
        EXPECT_TRUE(capabilities.GetSupportedValues(setting, values));
        std::vector<std::string> supported;
        for (const ValueId& value : values) {
            // The paper sizes' own value for a document of several sizes,
            // which the model's media handler adds to whatever is offered.
            if (value.GetValueName() == CXString("Mixed_Sizes")) {
                continue;
            }
            supported.push_back(value.GetValueName().ToUtf8());
        }
        EXPECT_EQ(Sorted(supported), Sorted(std::vector<std::string>(offer.values.begin(), offer.values.end())));
        if (offer.initial != nullptr) {
            ValueId current;
            model.GetCurrentSettingsRef().GetOptionValue(setting, current);
            EXPECT_EQ(current.GetValueName().ToUtf8(), offer.initial);
        }
    } else if (offer.kind == OfferedFeature::kBoolean && offer.initial != nullptr) {
        // A fact of the device (a colour device's "color-supported") is
        // what the printer's defaults start from.
        bool value = std::string(offer.initial) != "true";
        const Settings& defaults = model.GetDefaultSettingsRef().GetSettings(DataModelIds::DEFAULT_SETTINGS_ACTIVE);
        defaults.GetBooleanValue(setting, value);
        EXPECT_EQ(value, std::string(offer.initial) == "true");
    } else if (offer.kind == OfferedFeature::kIntegerRange) {
        std::int32_t low = 0;
        std::int32_t high = 0;
        EXPECT_TRUE(capabilities.GetIntegerRange(setting, low, high));
        EXPECT_EQ(low, offer.low);
        EXPECT_EQ(high, offer.high);
    } else if (offer.kind == OfferedFeature::kPasscode) {
        // The passcode's length is its integer range.
        std::int32_t low = 0;
        std::int32_t high = 0;
        EXPECT_TRUE(capabilities.GetIntegerRange(setting, low, high));
        EXPECT_EQ(low, offer.low);
        EXPECT_EQ(high, offer.high);
        bool found = false;
        EXPECT_EQ(capabilities.GetSupportedCharacters(setting, &found).ToUtf8(), offer.values[0]);
        EXPECT_TRUE(found);
    } else if (offer.kind == OfferedFeature::kCollection) {
        for (const OfferedFeature& member : offer.members) {
            ExpectSupported(model, setting, member);
        }
    }
}

// Every product that offers features: its document is a product file the
// catalogue names, and a data model whose device interface reads the
// product supports each offered feature with just the offered values or
// range. A keyword the data model does not know would be lost here.
TEST_F(FixtureProductsTest, WhatEachProductOffersIsWhatItsJobsDataModelSupports)
{
    int products = 0;
    for (const FixtureProduct& product : AllFixtureProducts()) {
        if (product.offers.empty()) {
            continue;
        }
        ++products;
        SCOPED_TRACE(product.name);
        CatalogueFixtureProduct(product);
        ProductData data = Installed();
        CXString path;
        ASSERT_TRUE(data.GetPath(DevCapInterface::kCapabilitiesFileKind, path));
        ByteBuffer document;
        ASSERT_TRUE(data.LoadFile(DevCapInterface::kCapabilitiesFileKind, document));
        EXPECT_EQ(tavik::test::XmllintComplaints(
                      std::string(reinterpret_cast<const char*>(document.GetData()), document.GetSize())),
                  "");

        DeviceInterface device(CXString("Tavik Fixture Printer"), CXString(), m_printer,
                               DeviceInterface::BIDI_FLAG_NO_QUERIES, 2, &data, nullptr, "public", "private", false);
        const std::unique_ptr<DataModelManager> model = devicelikemodel::PopulateModel({&device});
        for (const OfferedFeature& offer : product.offers) {
            ExpectSupported(*model, SettingIdentifier(), offer);
        }
    }
    EXPECT_GE(products, 1);
}

// A product that offers nothing leaves no document in the catalogue, even
// after one that offered features had the same id.
TEST_F(FixtureProductsTest, AProductOfferingNothingHasNoCapabilitiesDocument)
{
    const FixtureProduct* obelisk = FindFixtureProduct("obelisk");
    ASSERT_NE(obelisk, nullptr);
    ASSERT_FALSE(obelisk->offers.empty());
    CatalogueFixtureProduct(*obelisk);
    CXString path;
    EXPECT_TRUE(Installed().GetPath(DevCapInterface::kCapabilitiesFileKind, path));
    FixtureProduct bare = *obelisk;
    bare.offers.clear();
    CatalogueFixtureProduct(bare);
    EXPECT_FALSE(Installed().GetPath(DevCapInterface::kCapabilitiesFileKind, path));
}

// The restrictions product carries "CBR_SUPPORT"; a product catalogued
// after it under the same id no longer does.
TEST_F(FixtureProductsTest, TheRestrictionsProductCarriesItsRestrictionsLevel)
{
    const FixtureProduct* cbr = FindFixtureProduct("basalt-cbr");
    ASSERT_NE(cbr, nullptr);
    CatalogueFixtureProduct(*cbr);
    EXPECT_EQ(Installed().GetInfo("CBR_SUPPORT"), CXString("1.0"));
    EXPECT_EQ(Installed().GetControllerFamily(false), FindFixtureProduct("basalt")->controllerFamily);
    FixtureProduct plain = *cbr;
    plain.cbrSupport = nullptr;
    CatalogueFixtureProduct(plain);
    EXPECT_TRUE(Installed().GetInfo("CBR_SUPPORT").IsEmpty());
}

// Only keywords reach the document: a text that would change its markup is
// left out, and what is left is well-formed.
TEST(CapabilitiesDocument, OnlyKeywordsReachTheDocument)
{
    const std::string document = CapabilitiesDocument({
        Keywords("sides", {"one-sided", "two-sided</value><x>", "two-sided-long-edge"}),
        Keywords("media\"type", {"stationery"}),
        IntegerRange("copies", 1, 9),
        Boolean("tkdv-print-tkif"),
        Boolean("color-supported", true),
    });
    EXPECT_EQ(tavik::test::XmllintComplaints(document), "") << document;
    EXPECT_EQ(document.find("<x>"), std::string::npos) << document;
    EXPECT_EQ(document.find("media\"type"), std::string::npos) << document;
    EXPECT_NE(document.find("<value syntax=\"keyword\">two-sided-long-edge</value>"), std::string::npos);
    EXPECT_NE(document.find("<value syntax=\"keyword\">tkdv-print-tkif</value>"), std::string::npos);
    EXPECT_NE(document.find("<upper-bound syntax=\"integer\">9</upper-bound>"), std::string::npos);
    EXPECT_NE(document.find("<color-supported syntax=\"boolean\">true</color-supported>"), std::string::npos);
}

}  // namespace fixtureproducts_test
