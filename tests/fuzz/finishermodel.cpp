// A model's finisher capabilities file as the finisher database reads it
// through the product data; a file it cannot take gives way to the built-in
// document, and either way the units it describes answer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "deviceinterface/finisherdatabase.h"
#include "fuzzsupport.h"
#include "toolbelt/productdata.h"

namespace finishermodel_fuzz {

DataModelIds::tagValueEnum Unit(const char* feature, const char* name)
{
    return ValueId(FeatureId(CXString(feature)), name).GetValueEnum();
}

}  // namespace finishermodel_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace finishermodel_fuzz;
    ProductData product;
    product.SetPath(FinisherDatabase::kFinisherFileKind, fuzzsupport::InputAsFile("finisher.xml", data, size));
    fuzzsupport::Refusing([&] {
        FinisherDatabase database;
        database.initialize(product);
        std::vector<DataModelIds::tagValueEnum> stapling;
        if (FinisherDBEntry* bfm = database.getFinisher(Unit("installable-output-delivery-unit-actual", "bfm"))) {
            bfm->getSupportedStaplingValues(stapling);
        }
        if (FinisherDBPunchEntry* punch =
                database.getPuncher(Unit("installable-hole-punch-unit-actual", "punch-2-and-3-hole"))) {
            punch->doesSupportPunchOn();
        }
    });
    return 0;
}
