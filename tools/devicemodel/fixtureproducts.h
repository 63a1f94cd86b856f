// The fixture products tavik-host prints on: one per controller family and
// the job-ticket product. TAVIK_PRODUCT names one ("halcyon", "tamarack",
// "quilln", "basalt", "basalt-cbr" (a basalt product whose devices impose
// context-based restrictions), "obelisk", "ludgate", "tamarack-secure" (a tamarack
// product holding secure jobs for passcodes of 4 digits), "universal" (the
// tamarack family's universal driver configuration), "halcyon-jobattr" (a halcyon
// product among the job-attribute models), "halcyon-secure" (a halcyon
// product holding secure jobs for passcodes of 4 to 8 digits), "halcyon-fax"
// (a halcyon product sending the jobs of the fax job type as LAN faxes),
// "quilln-finisher" (a quilln product with an office finisher, whose
// device the catalogue knows), "obelisk-options" (an obelisk product with
// installed options, taking its ticket), "tamarack-finisher" (a tamarack
// product whose finisher staples, with constraints on stapling) or "tkpt");
// unset or empty, the halcyon product of tavik-host device. A family's name ("tkdv-quilln" and
// the like) names its product too. A product takes part by being the
// installed model of the machine's product catalogue, which the workflow's
// product data read: its family, model name and information entries, and
// the capabilities document of what its devices offer (a product file of
// kind 10, written into the driver folder). The job's print-time validation
// keeps only what the device offers, so a setting a test gives reaches the
// job's generator only when the product offers its feature and value.
//
// Adding a product: one entry in the table of AllFixtureProducts
// (fixtureproducts.cpp): its name, a product id of its own, model name,
// family, "TKPT_SUPPORT", family name and colour capability, and last what
// its devices offer (offeredfeatures.h), e.g.
//   {"tkdv-example", "EXM1", "Example 1100", ControllerFamilies::kHalcyon, nullptr, nullptr, "Color",
//    {Keywords("print-quality-level", {"standard", "enhanced"}), IntegerRange("copies", 1, 999)}},
// A list that several products share goes into a function of its own beside
// the table. Only features whose capabilities come from the device can be
// offered (the driver's own, such as "tkdv-color-configuration", are not
// read from the document); FixtureProductsTest (devicemodel_tests) reads
// every offered feature and value back from a job's data model, so a
// misspelt or driver-only one fails it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "offeredfeatures.h"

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
    // What the product's devices offer; nothing: no capabilities document.
    std::vector<OfferedFeature> offers = {};
    // Product information "LANFAX": not empty for a product that sends
    // faxes over the LAN.
    const char* lanFax = nullptr;
    // A device the catalogue's "Devices" names the product for (its
    // sysObjectID); nullptr: none.
    const char* deviceObjectIdentifier = nullptr;
    // The catalogue's "ColorCapable" of the product: 0 or 1; -1 leaves it out.
    std::int32_t colorCapable = -1;
    // Product information 18, the order of its devices' supplies
    // ("MonoSingleBlack"); nullptr: the order of tavik-host device's model.
    const char* suppliesLayout = nullptr;
    // Product information "CBR_SUPPORT": the level of context-based
    // restrictions its devices impose ("1.0"), for which the job monitor
    // has its restrictions page; nullptr: none.
    const char* cbrSupport = nullptr;
    // The product's constraint file (an inter-attribute relationships
    // document, "<product id>.constraints.xml" in the driver folder);
    // nullptr: none.
    const char* constraints = nullptr;
};

// Every fixture product, the default first.
const std::vector<FixtureProduct>& AllFixtureProducts();

// The product of that name; nullptr for a name of none.
const FixtureProduct* FindFixtureProduct(const std::string& name);

// The product TAVIK_PRODUCT names, the default when it is unset or empty;
// nullptr, with a one-line reason in error, for a name of none.
const FixtureProduct* FixtureProductFromEnvironment(std::string& error);

// Makes the product the catalogue's installed model, with its family,
// model name, information entries and capabilities document, and lists its
// model by name.
void CatalogueFixtureProduct(const FixtureProduct& product);

}  // namespace fixtureproducts
