// A model's finisher capabilities file as the finisher database reads it
// through the product data; a file it cannot take gives way to the built-in
// document, and either way the units it describes answer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "deviceinterface/finisherdatabase.h"
#include "fuzzsupport.h"
#include "toolbelt/productdata.h"

namespace finishermodel_fuzz {

const std::string& ModelFilePath()
{
    static const std::string path = std::string(std::getenv("TAVIK_ROOT")) + "/finisher.xml";
    return path;
}

DataModelIds::tagValueEnum Unit(const char* feature, const char* name)
{
    return ValueId(FeatureId(CXString(feature)), name).GetValueEnum();
}

}  // namespace finishermodel_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace finishermodel_fuzz;
    {
        std::ofstream file(ModelFilePath(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ProductData product;
    product.SetPath(FinisherDatabase::kFinisherFileKind, CXString::FromUtf8(ModelFilePath()));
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
