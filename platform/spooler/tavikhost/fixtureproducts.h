// The fixture products tavik-host prints on: one per controller family and
// the job-ticket product. TAVIK_PRODUCT names one ("halcyon", "tamarack",
// "quilln", "basalt", "obelisk", "ludgate" or "tkpt"); unset or empty, the
// halcyon product of tavik-host device. A product takes part by being the
// installed model of the machine's product catalogue, which the workflow's
// product data read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fixtureproducts {

struct FixtureProduct {
    const char* name;       // what TAVIK_PRODUCT says
    const char* productId;
    const char* modelName;
    std::int32_t controllerFamily;  // a value of "tkdv-printer-controller-family"
    // "TKPT_SUPPORT": "1" for a product that takes its ticket as "@PJL
    // TKPT " lines, nullptr for one that takes none.
    const char* tkptSupport;
    // The family's data-model name, which TAVIK_PRODUCT may give as well.
    const char* familyName = nullptr;
    // Product information 14: "Color" for a colour device.
    const char* colorCapability = nullptr;
};

// Every fixture product, the default first.
const std::vector<FixtureProduct>& AllFixtureProducts();

// The product of that name; nullptr for a name of none.
const FixtureProduct* FindFixtureProduct(const std::string& name);

// The product TAVIK_PRODUCT names, the default when it is unset or empty;
// nullptr, with a one-line reason in error, for a name of none.
const FixtureProduct* FixtureProductFromEnvironment(std::string& error);

// Makes the product the catalogue's installed model, with its family,
// model name and information entries, and lists its model by name.
void CatalogueFixtureProduct(const FixtureProduct& product);

}  // namespace fixtureproducts
