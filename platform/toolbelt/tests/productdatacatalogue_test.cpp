// Installed compatibility packs that describe their products: a whole
// description joins the catalogue under the pack's id without taking a
// device or model another product has; one that does not read whole adds
// nothing, its pack's folder is still mapped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tavik/testsupport.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"

namespace productdatacatalogue_test {

namespace fs = std::filesystem;

// Sets up a catalogue in which the product QLN7F already owns one device and one model name. The
// packs written by the tests then have something they must not take over.
class PackCatalogue : public tavik::test::StateRootTest {
protected:
    PackCatalogue()
    {
        const CXString catalogue(ProductData::kCatalogKey);
        RegistryKey(3, catalogue + "\\" + ProductData::kCatalogDevicesKey, KEY_ALL_ACCESS, true)
            .SetStringValue("1.3.6.1.4.1.57319.3.76", "QLN7F");
        RegistryKey(3, catalogue + "\\" + ProductData::kCatalogModelsKey, KEY_ALL_ACCESS, true)
            .SetStringValue("Quilln 7600 Finisher", "QLN7F");
        RegistryKey(3, catalogue + "\\" + ProductData::kCatalogProductsKey + "\\QLN7F", KEY_ALL_ACCESS, true)
            .SetStringValue(ProductData::kModelNameValue, "Quilln 7600 Finisher");
    }

    // Writes a pack folder named after the id, with its version file and description. This only
    // puts files in place: the catalogue does not change until UpdateRegistryMappings reads them.
    // Both streams are temporaries, so the files are closed before the function returns.
    static void Pack(const std::string& id, const std::string& description)
    {
        const fs::path folder = fs::path(ProductData::GetPublicDCPFolderPath(true).ToUtf8()) / id;
        fs::create_directories(folder);
        std::ofstream(folder / "DCPVersion.txt") << "1.0.0.0\n";
        // Binary mode keeps the description byte for byte as the test gives it.
        std::ofstream(folder / "ProductCatalog.xml", std::ios::binary) << description;
    }

    // Returns the product id that a catalogue table holds for a device or model, or empty text if
    // nobody has it. It reads the registry directly, so the check does not go through the lookups
    // under test.
    static CXString Owner(const char* table, const char* name)
    {
        return RegistryKey(3, CXString(ProductData::kCatalogKey) + "\\" + table, KEY_READ)
            .GetStringValue(name, CXString());
    }

    // A product counts as present when its model name value exists, so an empty key left behind
    // would not be noticed here.
    static bool HasProduct(const char* id)
    {
        return RegistryKey(3, CXString(ProductData::kCatalogKey) + "\\" + ProductData::kCatalogProductsKey + "\\" + id,
                           KEY_READ)
            .DoesValueExist(ProductData::kModelNameValue);
    }

    ProductData m_product;
};

// Claims two devices: 3.77 is free, while 3.76 belongs to QLN7F already. The blanks around the
// second id must be trimmed, or it would not be recognised as the one already taken.
constexpr const char* kQuilln7700 =
    "<ProductCatalog model=\"Quilln 7700\" family=\"tkdv-quilln\" color=\"1\" pdls=\"0x80241\">"
    "<SystemObjectId>1.3.6.1.4.1.57319.3.77</SystemObjectId>"
    "<SystemObjectId> 1.3.6.1.4.1.57319.3.76 </SystemObjectId></ProductCatalog>";

TEST_F(PackCatalogue, AWholeDescriptionJoinsTheCatalogueAndLeavesOtherProductsTheirs)
{
    Pack("QLN77", kQuilln7700);
    EXPECT_EQ(m_product.GetModelFromSysObjectId("1.3.6.1.4.1.57319.3.77"), CXString());
    ASSERT_TRUE(m_product.UpdateRegistryMappings(CXString(), true));
    EXPECT_EQ(m_product.GetModelFromSysObjectId("1.3.6.1.4.1.57319.3.77"), CXString("Quilln 7700"));
    // The pack is accepted although one of its devices is taken: that device stays with its owner
    // and only the free one is added.
    EXPECT_EQ(m_product.GetModelFromSysObjectId("1.3.6.1.4.1.57319.3.76"), CXString("Quilln 7600 Finisher"));
    EXPECT_EQ(m_product.GetPrinterColorModeSupportedFromModel("Quilln 7700"), ProductData::kColorModeColor);
    // The family is written in the description as a name and comes back as the number 8432.
    EXPECT_EQ(m_product.GetPrinterControllerFromModel("Quilln 7700"), 8432);
    EXPECT_EQ(m_product.GetPrinterPDLsSupportedFromModel("Quilln 7700"), 0x80241u);
    std::vector<CXString> ids;
    ASSERT_TRUE(m_product.GetSysObjectIdsFromModel("Quilln 7700", ids));
    // The list leaves out 3.76, so a model is credited only with the devices it really got and not
    // with all it claimed.
    EXPECT_EQ(ids, std::vector<CXString>{"1.3.6.1.4.1.57319.3.77"});
    // A second reading changes nothing.
    ASSERT_TRUE(m_product.UpdateRegistryMappings(CXString(), true));
    // Looks at the table itself after the second pass: the pack's product is in the catalogue by
    // now and still must not take the device.
    EXPECT_EQ(Owner(ProductData::kCatalogDevicesKey, "1.3.6.1.4.1.57319.3.76"), CXString("QLN7F"));
}

TEST_F(PackCatalogue, ADescriptionThatDoesNotReadWholeAddsNothing)
{
    // The first two rows are built from this description, which the test above shows to be
    // accepted, so only the cut or the added document type can be the cause of refusal.
    const std::string good = kQuilln7700;
    // Each row breaks one rule. CUT1 loses 20 characters, the closing tag of 17 and three of the
    // tag before it. PDL1 writes 0x200 as 512, without the hexadecimal prefix. OID1 has a good
    // device id followed by a bad one, and BIG1 is well formed but holds 1 << 20 = 1048576 blanks.
    const struct {
        const char* id;
        std::string description;
    } rows[] = {
        {"CUT1", good.substr(0, good.size() - 20)},
        {"DTD1", "<!DOCTYPE ProductCatalog [<!ENTITY m \"Quilln 1\">]>" + good},
        {"FAM1", "<ProductCatalog model=\"Quilln 1\" family=\"purple\" color=\"1\" pdls=\"0x200\"/>"},
        {"COL1", "<ProductCatalog model=\"Quilln 1\" family=\"tkdv-quilln\" color=\"yes\" pdls=\"0x200\"/>"},
        {"PDL1", "<ProductCatalog model=\"Quilln 1\" family=\"tkdv-quilln\" color=\"1\" pdls=\"512\"/>"},
        {"MOD1", "<ProductCatalog family=\"tkdv-quilln\" color=\"1\" pdls=\"0x200\"/>"},
        {"OID1", "<ProductCatalog model=\"Quilln 1\" family=\"tkdv-quilln\" color=\"1\" pdls=\"0x200\">"
                 "<SystemObjectId>1.3.6.1.4.1.57319.3.99</SystemObjectId><SystemObjectId>x</SystemObjectId>"
                 "</ProductCatalog>"},
        {"BIG1", "<ProductCatalog model=\"Quilln 1\" family=\"tkdv-quilln\" color=\"1\" pdls=\"0x200\">" +
                     std::string(1u << 20, ' ') + "</ProductCatalog>"},
    };
    for (const auto& row : rows) {
        Pack(row.id, row.description);
    }
    // The update succeeds even though no description can be used, so its result says nothing about
    // single packs.
    ASSERT_TRUE(m_product.UpdateRegistryMappings(CXString(), true));
    for (const auto& row : rows) {
        EXPECT_FALSE(HasProduct(row.id)) << row.id;
    }
    EXPECT_EQ(Owner(ProductData::kCatalogModelsKey, "Quilln 1"), CXString());
    // This device came first in OID1 and was valid in itself. Its absence shows that a description
    // is checked to the end before anything from it is written.
    EXPECT_EQ(Owner(ProductData::kCatalogDevicesKey, "1.3.6.1.4.1.57319.3.99"), CXString());
    // The packs are installed all the same: their folders are mapped.
    EXPECT_FALSE(RegistryKey(12, "Software\\Tavik\\PrinterDriver\\V5.0\\DeviceCompatibilityPack\\ProductMappings",
                             KEY_READ)
                     .GetStringValue("CUT1", CXString())
                     .IsEmpty());
}

}  // namespace productdatacatalogue_test
