// The mapping queries of ProductData over the machine's product catalogue.
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"

namespace {

constexpr std::int32_t kCatalogueRoot = 3;
constexpr std::int32_t kUnspecified = 5001;

CXString CatalogueKey(const char* subKey)
{
    return CXString(ProductData::kCatalogKey) + "\\" + subKey;
}

// The product id a "Devices" or "Models" value names; empty when none, or
// when the text could not name one key of the catalogue.
CXString CatalogueProductOf(const char* table, const CXString& name)
{
    if (name.IsEmpty()) {
        return CXString();
    }
    CXString productId = RegistryKey(kCatalogueRoot, CatalogueKey(table), KEY_READ).GetStringValue(name, CXString());
    productId.Trim();
    return productId.Find(u'\\') >= 0 ? CXString() : productId;
}

// What the catalogue says of the product: not open for an empty id.
RegistryKey CatalogueProduct(const CXString& productId)
{
    if (productId.IsEmpty()) {
        return RegistryKey();
    }
    return RegistryKey(kCatalogueRoot, CatalogueKey(ProductData::kCatalogProductsKey) + "\\" + productId, KEY_READ);
}

std::int32_t ControllerOf(const CXString& productId)
{
    const RegistryKey product = CatalogueProduct(productId);
    return product.DoesValueExist(ProductData::kControllerFamilyValue)
               ? product.GetLongValue(ProductData::kControllerFamilyValue, kUnspecified)
               : kUnspecified;
}

std::int32_t ColorModeOf(const CXString& productId)
{
    const RegistryKey product = CatalogueProduct(productId);
    if (!product.DoesValueExist(ProductData::kColorCapableValue)) {
        return kUnspecified;
    }
    return product.GetLongValue(ProductData::kColorCapableValue, 0) != 0 ? ProductData::kColorModeColor
                                                                          : ProductData::kColorModeMono;
}

std::uint32_t PdlsOf(const CXString& productId)
{
    return static_cast<std::uint32_t>(CatalogueProduct(productId).GetLongValue(ProductData::kSupportedPdlsValue, 0));
}

}  // namespace

CXString ProductData::GetModelFromSysObjectId(const CXString& deviceObjectIdentifier) const
{
    return CatalogueProduct(CatalogueProductOf(kCatalogDevicesKey, deviceObjectIdentifier))
        .GetStringValue(kModelNameValue, CXString());
}

bool ProductData::GetSysObjectIdsFromModel(const CXString& model, std::vector<CXString>& ids) const
{
    ids.clear();
    const CXString productId = CatalogueProductOf(kCatalogModelsKey, model);
    if (productId.IsEmpty()) {
        return false;
    }
    const RegistryKey devices(kCatalogueRoot, CatalogueKey(kCatalogDevicesKey), KEY_READ);
    for (const CXString& id : devices.EnumValueNames()) {
        if (CatalogueProductOf(kCatalogDevicesKey, id) == productId) {
            ids.push_back(id);
        }
    }
    return true;
}

std::int32_t ProductData::GetPrinterControllerFromSysObjectId(const CXString& deviceObjectIdentifier) const
{
    return ControllerOf(CatalogueProductOf(kCatalogDevicesKey, deviceObjectIdentifier));
}

std::int32_t ProductData::GetPrinterControllerFromModel(const CXString& model) const
{
    return ControllerOf(CatalogueProductOf(kCatalogModelsKey, model));
}

std::int32_t ProductData::GetPrinterColorModeSupportedFromSysObjectId(const CXString& deviceObjectIdentifier) const
{
    return ColorModeOf(CatalogueProductOf(kCatalogDevicesKey, deviceObjectIdentifier));
}

std::int32_t ProductData::GetPrinterColorModeSupportedFromModel(const CXString& model) const
{
    return ColorModeOf(CatalogueProductOf(kCatalogModelsKey, model));
}

bool ProductData::GetSupportedModelsFromController(std::int32_t family, std::vector<CXString>& models) const
{
    models.clear();
    const RegistryKey names(kCatalogueRoot, CatalogueKey(kCatalogModelsKey), KEY_READ);
    for (const CXString& name : names.EnumValueNames()) {
        const CXString productId = CatalogueProductOf(kCatalogModelsKey, name);
        if (!productId.IsEmpty() && ControllerOf(productId) == family) {
            models.push_back(name);
        }
    }
    return !models.empty();
}

std::uint32_t ProductData::GetPrinterPDLsSupportedFromSysObjectId(const CXString& deviceObjectIdentifier) const
{
    return PdlsOf(CatalogueProductOf(kCatalogDevicesKey, deviceObjectIdentifier));
}

std::uint32_t ProductData::GetPrinterPDLsSupportedFromModel(const CXString& model) const
{
    return PdlsOf(CatalogueProductOf(kCatalogModelsKey, model));
}
