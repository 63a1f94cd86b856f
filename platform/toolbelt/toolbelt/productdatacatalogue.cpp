// How ProductData takes the installed compatibility packs in: the folder of
// every pack is recorded as one of the machine's product mappings, and a
// pack that describes its product ("<product id>/ProductCatalog.xml")
// extends the machine's product catalogue with it. The description is
// outside input: read within a size cap, parsed without a document type,
// entities or network, and taken whole or not at all.
//
//   <ProductCatalog model="Quilln 7700" family="tkdv-quilln" color="1" pdls="0x80241">
//     <SystemObjectId>1.3.6.1.4.1.57319.3.77</SystemObjectId>
//   </ProductCatalog>
#include <array>
#include <filesystem>
#include <system_error>
#include <vector>

#include "toolbelt/administratorxmlfile.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/trace.h"
#include "xml/microsoftxmlparser.h"
#include "xml/xmldomdocument.h"
#include "xml/xmldomnode.h"

namespace {

const char* const kDCPMappingsKey = "Software\\Tavik\\PrinterDriver\\V5.0\\DeviceCompatibilityPack\\ProductMappings";
constexpr std::int32_t kDCPMachineSoftwareRoot = 12;
constexpr std::int32_t kPackCatalogueRoot = 3;
constexpr std::size_t kPackCatalogueMaxBytes = 1u << 20;

// The controller families a pack may name: the values of
// "tkdv-printer-controller-family" by keyword.
struct PackFamily {
    const char* keyword;
    std::int32_t value;
};
constexpr std::array<PackFamily, 6> kPackFamilies = {{
    {"tkdv-tamarack", 8430},
    {"tkdv-halcyon", 8431},
    {"tkdv-quilln", 8432},
    {"tkdv-basalt", 8433},
    {"tkdv-obelisk", 8434},
    {"tkdv-ludgate", 11159},
}};

// What one pack says of its product, once all of it has been read.
struct PackProduct {
    CXString model;
    std::int32_t family = 0;
    std::int32_t color = 0;
    std::uint32_t pdls = 0;
    std::vector<CXString> deviceIds;
};

bool ParsePackPdls(const CXString& text, std::uint32_t& pdls)
{
    const std::string digits = text.ToUtf8();
    if (digits.size() < 3 || digits.size() > 10 || digits[0] != '0' || (digits[1] != 'x' && digits[1] != 'X') ||
        digits.find_first_not_of("0123456789abcdefABCDEF", 2) != std::string::npos) {
        return false;
    }
    pdls = static_cast<std::uint32_t>(std::stoul(digits.substr(2), nullptr, 16));
    return true;
}

// A dotted identifier of digits.
bool IsPackDeviceId(const CXString& id)
{
    const std::string text = id.ToUtf8();
    return !text.empty() && text.size() <= 256 && text.find('.') != std::string::npos &&
           text.find_first_not_of("0123456789.") == std::string::npos;
}

// The description in the pack's folder; false, with the reason, when the
// pack has none that reads whole.
bool ReadPackProduct(const CXString& path, PackProduct& product, const char*& reason)
{
    MicrosoftXmlParser parser("Don't Know", false);
    if (!AdministratorXmlFile::Parse(path, kPackCatalogueMaxBytes, parser, reason)) {
        return false;
    }
    const XmlDomNode root = parser.getDocument().GetDocumentElement();
    if (!root.IsValid() || root.GetNodeName() != CXString("ProductCatalog")) {
        reason = "its document is no ProductCatalog";
        return false;
    }
    product.model = root.GetAttribute("model");
    product.model.Trim();
    if (product.model.IsEmpty() || product.model.Find(u'\\') >= 0) {
        reason = "it names no model";
        return false;
    }
    const CXString family = root.GetAttribute("family");
    product.family = 0;
    for (const PackFamily& known : kPackFamilies) {
        if (family == CXString(known.keyword)) {
            product.family = known.value;
        }
    }
    if (product.family == 0) {
        reason = "it names no controller family";
        return false;
    }
    const CXString color = root.GetAttribute("color");
    if (color != CXString("0") && color != CXString("1")) {
        reason = "its colour is neither 0 nor 1";
        return false;
    }
    product.color = color == CXString("1") ? 1 : 0;
    if (!ParsePackPdls(root.GetAttribute("pdls"), product.pdls)) {
        reason = "its printer languages are no hexadecimal number";
        return false;
    }
    for (const XmlDomNode& child : root.GetChildNodes()) {
        if (!child.IsElement()) {
            continue;
        }
        CXString id = child.GetTextValue();
        id.Trim();
        if (child.GetNodeName() != CXString("SystemObjectId") || !IsPackDeviceId(id)) {
            reason = "it holds something other than dotted device identifiers";
            return false;
        }
        product.deviceIds.push_back(id);
    }
    return true;
}

// The product of the pack joins the catalogue under the pack's id; a model
// name or device the catalogue gives another product stays that product's.
void MergePackProduct(const CXString& productId, const PackProduct& product)
{
    const CXString catalogue(ProductData::kCatalogKey);
    RegistryKey facts(kPackCatalogueRoot, catalogue + "\\" + ProductData::kCatalogProductsKey + "\\" + productId,
                      KEY_ALL_ACCESS, true);
    facts.SetStringValue(ProductData::kModelNameValue, product.model);
    facts.SetLongValue(ProductData::kControllerFamilyValue, product.family);
    facts.SetLongValue(ProductData::kColorCapableValue, product.color);
    facts.SetLongValue(ProductData::kSupportedPdlsValue, static_cast<std::int32_t>(product.pdls));
    const auto claim = [&](const char* table, const CXString& name) {
        RegistryKey names(kPackCatalogueRoot, catalogue + "\\" + table, KEY_ALL_ACCESS, true);
        CXString owner = names.GetStringValue(name, CXString());
        owner.Trim();
        if (owner.IsEmpty()) {
            names.SetStringValue(name, productId);
        }
    };
    claim(ProductData::kCatalogModelsKey, product.model);
    for (const CXString& id : product.deviceIds) {
        claim(ProductData::kCatalogDevicesKey, id);
    }
}

void TakePackCatalogue(const CXString& productId, const std::filesystem::path& folder)
{
    std::error_code error;
    const std::filesystem::path file = folder / "ProductCatalog.xml";
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, error)) || productId.Find(u'\\') >= 0) {
        return;
    }
    PackProduct product;
    const char* reason = "";
    if (!ReadPackProduct(CXString::FromUtf8(file.string()), product, reason)) {
        TavikTrace::Write(TavikUtilities::formatString("ProductData: the product description of the pack %s was not taken: %s",
                                                       productId, CXString::FromUtf8(reason)));
        return;
    }
    MergePackProduct(productId, product);
}

}  // namespace

bool ProductData::UpdateRegistryMappings(const CXString& folder, bool) const
{
    const CXString root = folder.IsEmpty() ? GetPublicDCPFolderPath(true) : folder;
    RegistryKey mappings(kDCPMachineSoftwareRoot, kDCPMappingsKey, KEY_ALL_ACCESS, true);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root.ToUtf8(), error)) {
        const std::string name = entry.path().filename().string();
        if (!name.empty() && name[0] != '.' && entry.is_directory(error) &&
            !GetDCPContentVersionFromPath(CXString::FromUtf8(entry.path().string())).IsEmpty()) {
            mappings.SetStringValue(CXString::FromUtf8(name), CXString::FromUtf8(entry.path().string()));
            TakePackCatalogue(CXString::FromUtf8(name), entry.path());
        }
    }
    return !error;
}
