// A compatibility pack's description of its product ("ProductCatalog.xml"
// in the pack's folder) as the product data take installed packs in: the
// input is the description of the one pack installed, on a catalogue that
// already names another product's model and device. A description that
// does not read whole adds nothing; one that does adds its product without
// taking what the other product owns. The catalogue is made afresh for
// every input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzzsupport.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"

namespace {

constexpr std::int32_t kMachine = 3;
constexpr const char* kOtherProduct = "QLN7F";
constexpr const char* kOtherModel = "Quilln 7600 Finisher";
constexpr const char* kOtherDevice = "1.3.6.1.4.1.57319.3.76";
constexpr const char* kPack = "QLN77";

CXString CatalogueKey(const char* below)
{
    return CXString(ProductData::kCatalogKey) + "\\" + below;
}

void MakeCatalogue()
{
    RegistryKey(kMachine, CXString("Software\\Tavik"), KEY_ALL_ACCESS, true).DeleteKeyAndSubkeys(CXString("ProductCatalog"));
    RegistryKey(kMachine, CatalogueKey(ProductData::kCatalogDevicesKey), KEY_ALL_ACCESS, true)
        .SetStringValue(kOtherDevice, kOtherProduct);
    RegistryKey(kMachine, CatalogueKey(ProductData::kCatalogModelsKey), KEY_ALL_ACCESS, true)
        .SetStringValue(kOtherModel, kOtherProduct);
    RegistryKey(kMachine, CatalogueKey(ProductData::kCatalogProductsKey) + "\\" + kOtherProduct, KEY_ALL_ACCESS, true)
        .SetStringValue(ProductData::kModelNameValue, kOtherModel);
}

void InstallPack(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path folder =
        std::filesystem::path(ProductData::GetPublicDCPFolderPath(true).ToUtf8()) / kPack;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "DCPVersion.txt") << "1.0.0.0\n";
    std::ofstream(folder / "ProductCatalog.xml", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

CXString Owner(const char* table, const char* name)
{
    return RegistryKey(kMachine, CatalogueKey(table), KEY_READ).GetStringValue(name, CXString());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MakeCatalogue();
    InstallPack(data, size);
    const ProductData product;
    fuzzsupport::Refusing([&] { product.UpdateRegistryMappings(CXString(), true); });
    // What the other product owned stays its own.
    if (Owner(ProductData::kCatalogModelsKey, kOtherModel) != CXString(kOtherProduct) ||
        Owner(ProductData::kCatalogDevicesKey, kOtherDevice) != CXString(kOtherProduct)) {
        std::abort();
    }
    return 0;
}
