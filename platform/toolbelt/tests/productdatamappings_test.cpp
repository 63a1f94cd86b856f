// ProductData's mapping queries over a small catalogue of two products of
// one family and one of another, a device of no product and a model whose
// product says nothing.
#include <gtest/gtest.h>

#include "tavik/testsupport.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"

namespace productdatamappings_test {

constexpr std::int32_t kQuilln = 8432;
constexpr std::int32_t kLudgate = 11159;

class CatalogueMappings : public tavik::test::StateRootTest {
protected:
    CatalogueMappings()
    {
        const CXString catalogue(ProductData::kCatalogKey);
        RegistryKey devices(3, catalogue + "\\" + ProductData::kCatalogDevicesKey, KEY_ALL_ACCESS, true);
        devices.SetStringValue("1.3.6.1.4.1.57319.3.76", "QLN7F");
        devices.SetStringValue("1.3.6.1.4.1.57319.3.77", "QLN77");
        devices.SetStringValue("1.3.6.1.4.1.57319.3.78", "QLN77");
        devices.SetStringValue("1.3.6.1.4.1.57319.9.1", "GONE");
        RegistryKey models(3, catalogue + "\\" + ProductData::kCatalogModelsKey, KEY_ALL_ACCESS, true);
        models.SetStringValue("Quilln 7600 Finisher", "QLN7F");
        models.SetStringValue("Quilln 7700", "QLN77");
        models.SetStringValue("Ludgate 4500", "LDG4");
        models.SetStringValue("Bare 1", "BARE");
        Product("QLN7F", "Quilln 7600 Finisher", kQuilln, 0, 0x200);
        Product("QLN77", "Quilln 7700", kQuilln, 1, 0x80241);
        Product("LDG4", "Ludgate 4500", kLudgate, 7, 0x40);
        RegistryKey(3, catalogue + "\\" + ProductData::kCatalogProductsKey + "\\BARE", KEY_ALL_ACCESS, true)
            .SetStringValue(ProductData::kModelNameValue, "Bare 1");
    }

    static void Product(const char* id, const char* model, std::int32_t family, std::int32_t colour,
                        std::int32_t pdls)
    {
        RegistryKey facts(3, CXString(ProductData::kCatalogKey) + "\\" + ProductData::kCatalogProductsKey + "\\" + id,
                          KEY_ALL_ACCESS, true);
        facts.SetStringValue(ProductData::kModelNameValue, model);
        facts.SetLongValue(ProductData::kControllerFamilyValue, family);
        facts.SetLongValue(ProductData::kColorCapableValue, colour);
        facts.SetLongValue(ProductData::kSupportedPdlsValue, pdls);
    }

    ProductData m_product;
};

TEST_F(CatalogueMappings, ADeviceAnswersItsProductsModelFamilyColourAndLanguages)
{
    struct Row {
        const char* device;
        const char* model;
        std::int32_t family;
        std::int32_t colour;
        std::uint32_t pdls;
    };
    const Row rows[] = {
        {"1.3.6.1.4.1.57319.3.76", "Quilln 7600 Finisher", kQuilln, ProductData::kColorModeMono, 0x200},
        {"1.3.6.1.4.1.57319.3.78", "Quilln 7700", kQuilln, ProductData::kColorModeColor, 0x80241},
        // A device whose product the catalogue does not describe, and no device.
        {"1.3.6.1.4.1.57319.9.1", "", 5001, 5001, 0},
        {"1.2.3.4", "", 5001, 5001, 0},
        {"", "", 5001, 5001, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(m_product.GetModelFromSysObjectId(row.device), CXString(row.model)) << row.device;
        EXPECT_EQ(m_product.GetPrinterControllerFromSysObjectId(row.device), row.family) << row.device;
        EXPECT_EQ(m_product.GetPrinterColorModeSupportedFromSysObjectId(row.device), row.colour) << row.device;
        EXPECT_EQ(m_product.GetPrinterPDLsSupportedFromSysObjectId(row.device), row.pdls) << row.device;
    }
}

TEST_F(CatalogueMappings, AModelAnswersItsDevicesFamilyColourAndLanguages)
{
    std::vector<CXString> ids{"left over"};
    ASSERT_TRUE(m_product.GetSysObjectIdsFromModel("Quilln 7700", ids));
    EXPECT_EQ(ids, (std::vector<CXString>{"1.3.6.1.4.1.57319.3.77", "1.3.6.1.4.1.57319.3.78"}));
    ASSERT_TRUE(m_product.GetSysObjectIdsFromModel("Ludgate 4500", ids));
    EXPECT_TRUE(ids.empty());
    EXPECT_FALSE(m_product.GetSysObjectIdsFromModel("Quilln 9999", ids));
    EXPECT_FALSE(m_product.GetSysObjectIdsFromModel("", ids));

    EXPECT_EQ(m_product.GetPrinterControllerFromModel("Ludgate 4500"), kLudgate);
    EXPECT_EQ(m_product.GetPrinterColorModeSupportedFromModel("Ludgate 4500"), ProductData::kColorModeColor);
    EXPECT_EQ(m_product.GetPrinterPDLsSupportedFromModel("Ludgate 4500"), 0x40u);
    // A product that gives neither family, colour nor languages.
    EXPECT_EQ(m_product.GetPrinterControllerFromModel("Bare 1"), 5001);
    EXPECT_EQ(m_product.GetPrinterColorModeSupportedFromModel("Bare 1"), 5001);
    EXPECT_EQ(m_product.GetPrinterPDLsSupportedFromModel("Bare 1"), 0u);
    EXPECT_EQ(m_product.GetPrinterColorModeSupportedFromModel("Quilln 9999"), 5001);
}

TEST_F(CatalogueMappings, AFamilysModelsAreItsProductsModelNamesInCatalogueOrder)
{
    std::vector<CXString> models{"left over"};
    ASSERT_TRUE(m_product.GetSupportedModelsFromController(kQuilln, models));
    EXPECT_EQ(models, (std::vector<CXString>{"Quilln 7600 Finisher", "Quilln 7700"}));
    ASSERT_TRUE(m_product.GetSupportedModelsFromController(kLudgate, models));
    EXPECT_EQ(models, (std::vector<CXString>{"Ludgate 4500"}));
    EXPECT_FALSE(m_product.GetSupportedModelsFromController(8431, models));
    EXPECT_TRUE(models.empty());
}

}  // namespace productdatamappings_test
