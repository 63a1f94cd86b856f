/*
 * Holds the fixed table of fixture products, picks one by name or from TAVIK_PRODUCT, and writes a
 * chosen one into the registry catalogue. The pointers and references handed out lead into that
 * one table, which stays unchanged for the rest of the run. Picking and cataloguing are separate
 * steps: FixtureProductFromEnvironment does not install what it finds.
 */
#include "fixtureproducts.h"

#include <cstdlib>

#include "deviceinterface/controllerfamilies.h"
#include "deviceproduct.h"
#include "ticketproduct.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"

namespace fixtureproducts {

const std::vector<FixtureProduct>& AllFixtureProducts()
{
    // Position matters, as the first entry is the default. Entries that stop early take nullptr
    // for the family name and the colour from the struct.
    static const std::vector<FixtureProduct> products{
        {"halcyon", deviceproduct::kProductId, deviceproduct::kModelName, ControllerFamilies::kHalcyon, nullptr},
        {"tamarack", "TMR7", "Tamarack 7100", ControllerFamilies::kTamarack, nullptr},
        {"quilln", "QLN6", "Quilln 6400", ControllerFamilies::kQuilln, nullptr},
        {"basalt", "BSL8", "Basalt 8200", ControllerFamilies::kBasalt, nullptr, "tkdv-basalt"},
        {"obelisk", "OBL9", "Obelisk 9300", ControllerFamilies::kObelisk, nullptr, "tkdv-obelisk", "Color"},
        {"ludgate", "LDG4", "Ludgate 4500", ControllerFamilies::kLudgate, nullptr, "tkdv-ludgate", "Color"},
        // The job-ticket product of tavik-host ticket, taking "@PJL TKPT " lines.
        {"tkpt", ticketproduct::kProductId, ticketproduct::kPrinterName, ControllerFamilies::kHalcyon, "1"},
    };
    return products;
}

const FixtureProduct* FindFixtureProduct(const std::string& name)
{
    for (const FixtureProduct& product : AllFixtureProducts()) {
        // familyName is tested first because comparing a std::string with a null pointer is
        // undefined.
        if (name == product.name || (product.familyName != nullptr && name == product.familyName)) {
            return &product;
        }
    }
    return nullptr;
}

const FixtureProduct* FixtureProductFromEnvironment(std::string& error)
{
    const char* named = std::getenv("TAVIK_PRODUCT");
    if (named == nullptr || *named == '\0') {
        return &AllFixtureProducts().front();
    }
    const FixtureProduct* product = FindFixtureProduct(named);
    if (product == nullptr) {
        error = "TAVIK_PRODUCT \"" + std::string(named) + "\" names no fixture product (";
        for (const FixtureProduct& known : AllFixtureProducts()) {
            // A comma goes before each name but the first, which is recognised by its address.
            error += std::string(&known == &AllFixtureProducts().front() ? "" : ", ") + known.name;
        }
        error += ")";
    }
    return product;
}

void CatalogueFixtureProduct(const FixtureProduct& product)
{
    const CXString catalogue(ProductData::kCatalogKey);
    // The installed product is a single value, so another product replaces it, while the models
    // are listed under their names and add up.
    RegistryKey(3, catalogue, KEY_ALL_ACCESS, true).SetStringValue(ProductData::kInstalledProductValue, product.productId);
    RegistryKey(3, catalogue + "\\" + ProductData::kCatalogModelsKey, KEY_ALL_ACCESS, true)
        .SetStringValue(product.modelName, product.productId);
    const CXString products = catalogue + "\\" + ProductData::kCatalogProductsKey + "\\" + product.productId;
    RegistryKey facts(3, products, KEY_ALL_ACCESS, true);
    facts.SetLongValue(ProductData::kControllerFamilyValue, product.controllerFamily);
    facts.SetStringValue(ProductData::kModelNameValue, product.modelName);
    RegistryKey information(3, products + "\\" + ProductData::kInformationKey, KEY_ALL_ACCESS, true);
    if (product.colorCapability != nullptr) {
        information.SetStringValue("14", product.colorCapability);
    } else {
        // Deleting keeps a value left by a product catalogued earlier from being read as this
        // one's, as when "halcyon" follows "obelisk" with its "Color".
        information.DeleteValue("14");
    }
    if (product.tkptSupport != nullptr) {
        information.SetStringValue("TKPT_SUPPORT", product.tkptSupport);
    } else {
        information.DeleteValue("TKPT_SUPPORT");
    }
}

}  // namespace fixtureproducts
