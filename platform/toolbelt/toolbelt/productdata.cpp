#include "toolbelt/productdata.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "toolbelt/printer.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/trace.h"
#include "win/lasterror.h"
#include "win/statedatabase.h"

CXString ProductData::GetInfo(const CXString& key) const
{
    const auto found = m_info.find(key);
    return found != m_info.end() ? found->second : CXString();
}

void ProductData::SetInfo(const CXString& key, const CXString& text)
{
    m_info[key] = text;
}

CXString ProductData::GetInfo(std::int32_t item) const
{
    return GetInfo(CXString::FromUtf8(std::to_string(item)));
}

void ProductData::SetInfo(std::int32_t item, const CXString& text)
{
    SetInfo(CXString::FromUtf8(std::to_string(item)), text);
}

std::int32_t ProductData::GetControllerFamily(bool) const
{
    return m_controllerFamily;
}

ProductData::PrintTkptAttributesEnum ProductData::GetPrintTkptAttributesType(const CXString& text)
{
    CXString trimmed = text;
    trimmed.Trim();
    const std::string digits = trimmed.ToUtf8();
    if (digits.size() == 1 && digits[0] >= '1' && digits[0] <= '6') {
        return static_cast<PrintTkptAttributesEnum>(digits[0] - '0');
    }
    return PRINT_TKPT_ATTRIBUTES_NONE;
}

namespace {

// The kind a catalogue's file value is named by: a decimal number of at most
// six digits, nothing else.
bool ProductFileKind(const CXString& name, std::int32_t& kind)
{
    const std::string digits = name.ToUtf8();
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    kind = std::stoi(digits);
    return true;
}

}  // namespace

bool ProductData::Initialize(HANDLE printer, const CXString& deviceObjectIdentifier, std::int32_t modelType,
                             const CXString& /*text*/)
{
    m_printer = printer;
    CXString productId;
    if (modelType == 7 || modelType == 2) {
        if (deviceObjectIdentifier.IsEmpty()) {
            return false;
        }
        // The printer's own model for the device comes first.
        if (printer != nullptr) {
            productId = Printer(printer).GetPrinterDataString(kPrinterDevicesKey, deviceObjectIdentifier);
            productId.Trim();
        }
        if (productId.IsEmpty()) {
            const RegistryKey devices(3, CXString(kCatalogKey) + "\\" + kCatalogDevicesKey, KEY_READ);
            productId = devices.GetStringValue(deviceObjectIdentifier, CXString());
        }
    } else if (modelType == 4) {
        const RegistryKey catalog(3, kCatalogKey, KEY_READ);
        productId = catalog.GetStringValue(kInstalledProductValue, CXString());
    } else if (modelType == 1 || modelType == 6) {
        if (deviceObjectIdentifier.IsEmpty()) {
            return false;
        }
        const RegistryKey models(3, CXString(kCatalogKey) + "\\" + kCatalogModelsKey, KEY_READ);
        productId = models.GetStringValue(deviceObjectIdentifier, CXString());
    }
    productId.Trim();
    if (productId.IsEmpty()) {
        return false;
    }
    const bool chosenByName = modelType == 1 || modelType == 6;
    if (chosenByName) {
        // A model of another product than the one held: that product's facts
        // replace the ones held (a key name given before any product stays).
        const CXString held = GetPrinterProductUniqueId();
        if (!held.IsEmpty() && held != productId) {
            SetInfo(kProductKeyNameItem, CXString());
        }
        SetPrinterProductUniqueId(productId);
        SetModelName(deviceObjectIdentifier);
        m_bValidated = true;
    } else if (GetPrinterProductUniqueId().IsEmpty()) {
        SetPrinterProductUniqueId(productId);
    }
    // An id is one key name of the catalogue; one that is not names no facts.
    const RegistryKey product =
        productId.Find(u'\\') >= 0
            ? RegistryKey()
            : RegistryKey(3, CXString(kCatalogKey) + "\\" + kCatalogProductsKey + "\\" + productId, KEY_READ);
    if (GetInfo(kProductKeyNameItem).IsEmpty()) {
        const CXString keyName = product.GetStringValue(kProductKeyNameValue, CXString());
        SetInfo(kProductKeyNameItem, keyName.IsEmpty() ? productId : keyName);
    }
    if (product.GetLongValue(kDriverCollationValue, 0) != 0) {
        m_bDriverCollationSupported = true;
    }
    m_nSupportedPdls = static_cast<std::uint32_t>(product.GetLongValue(kSupportedPdlsValue, 0));
    if (product.DoesValueExist(kDeviceFontsValue)) {
        m_bDeviceFonts = product.GetLongValue(kDeviceFontsValue, 1) != 0;
    }
    if (product.DoesValueExist(kColorCapableValue)) {
        m_bColorCapable = product.GetLongValue(kColorCapableValue, 0) != 0;
    }
    m_bCloudPrinting = product.GetLongValue(kCloudPrintingValue, 0) != 0;
    // The product's family, model and information entries.
    if (product.DoesValueExist(kControllerFamilyValue)) {
        m_controllerFamily = product.GetLongValue(kControllerFamilyValue, m_controllerFamily);
    }
    if (product.DoesValueExist(kRatedSpeedValue)) {
        m_iRatedSpeed = product.GetLongValue(kRatedSpeedValue, m_iRatedSpeed);
    }
    if (product.DoesValueExist(kCompanyNameValue)) {
        m_companyName = product.GetLongValue(kCompanyNameValue, m_companyName);
    }
    if (GetModelName().IsEmpty()) {
        SetModelName(product.GetStringValue(kModelNameValue, CXString()));
    }
    if (productId.Find(u'\\') < 0) {
        const CXString facts = CXString(kCatalogKey) + "\\" + kCatalogProductsKey + "\\" + productId + "\\";
        const RegistryKey information(3, facts + kInformationKey, KEY_READ);
        for (const CXString& name : information.EnumValueNames()) {
            if (GetInfo(name).IsEmpty()) {
                SetInfo(name, information.GetStringValue(name, CXString()));
            }
        }
        const RegistryKey files(3, facts + kFilesKey, KEY_READ);
        for (const CXString& name : files.EnumValueNames()) {
            std::int32_t kind = 0;
            CXString path = files.GetStringValue(name, CXString());
            if (ProductFileKind(name, kind) && m_files.count(kind) == 0 && !path.Trim().IsEmpty()) {
                SetPath(kind, path);
            }
        }
    }
    m_bInitialized = true;
    return true;
}

void ProductData::CopyFromAnother(const ProductData& source, bool, bool)
{
    if (&source != this) {
        *this = source;
    }
}

bool ProductData::GetPath(std::int32_t kind, CXString& path) const
{
    const auto found = m_files.find(kind);
    if (found == m_files.end()) {
        return false;
    }
    path = found->second;
    return true;
}

void ProductData::SetPath(std::int32_t kind, const CXString& path)
{
    m_files[kind] = path;
}

bool ProductData::LoadFile(std::int32_t kind, ByteBuffer& buffer) const
{
    CXString path;
    if (!GetPath(kind, path)) {
        return false;
    }
    std::ifstream file(path.ToUtf8(), std::ios::binary | std::ios::ate);
    if (!file) {
        return false;
    }
    const std::streamoff size = file.tellg();
    if (size < 0 || static_cast<std::uint64_t>(size) > kMaxFileBytes) {
        return false;
    }
    std::vector<char> bytes(static_cast<std::size_t>(size));
    file.seekg(0);
    if (!file.read(bytes.data(), size)) {
        return false;
    }
    buffer = ByteBuffer(bytes.data(), bytes.size());
    return true;
}

std::vector<std::pair<CXString, CXString>> ProductData::EnumerateInstalledDriverModels(std::uint64_t pdlMask) const
{
    std::vector<std::pair<CXString, CXString>> models;
    const RegistryKey catalog(3, CXString(kCatalogKey) + "\\" + kCatalogModelsKey, KEY_READ);
    for (const CXString& name : catalog.EnumValueNames()) {
        const CXString productId = catalog.GetStringValue(name, CXString());
        if (productId.IsEmpty() || productId.Find(u'\\') >= 0) {
            continue;
        }
        const RegistryKey product(3, CXString(kCatalogKey) + "\\" + kCatalogProductsKey + "\\" + productId,
                                  KEY_READ);
        const auto pdls = static_cast<std::uint32_t>(product.GetLongValue(kSupportedPdlsValue, 0));
        if ((pdls & pdlMask) != 0) {
            models.emplace_back(name, name);
        }
    }
    return models;
}

bool ProductData::UpdateRegistryWithProductDataValues() const
{
    const CXString model = GetModelName();
    if (m_printer == nullptr || model.IsEmpty()) {
        return false;
    }
    const Printer printer(m_printer);
    const StateValue text = StateValue::String(model.Str());
    return printer.IsValidHandle() &&
           printer.SetPrinterDataExWrapper(CXString("PrinterDriverData"), kCurrentModelValue, REG_SZ,
                                           ByteBuffer(text.data.data(), text.data.size())) == ERROR_SUCCESS;
}

namespace {

std::u16string PdlCommandKey(const CXString& feature, const CXString& option, std::int32_t type)
{
    // Keywords hold no NUL: it separates the parts, so no two keys meet.
    std::u16string key = feature.Str();
    key.push_back(u'\0');
    key += option.Str();
    key.push_back(u'\0');
    key += CXString::FromUtf8(std::to_string(type)).Str();
    return key;
}

}  // namespace

bool ProductData::GetPDLCommand(const CXString& feature, const CXString& option, std::int32_t type,
                                ByteBuffer& command) const
{
    const auto found = m_pdlCommands.find(PdlCommandKey(feature, option, type));
    if (found == m_pdlCommands.end()) {
        command.Clear();
        return false;
    }
    command = found->second;
    return true;
}

void ProductData::SetPDLCommand(const CXString& feature, const CXString& option, std::int32_t type,
                                const ByteBuffer& command)
{
    m_pdlCommands[PdlCommandKey(feature, option, type)] = command;
}

ProductData::FinishingCapabilities ProductData::DetermineFinishingCapabilities(
    const std::vector<std::int32_t>& finishings) const
{
    FinishingCapabilities capabilities;
    capabilities.staplesTurnWithLandscapePages = m_bStaplesTurnWithLandscapePages && !finishings.empty();
    return capabilities;
}

std::int32_t ProductData::GarbageCollectOrphanedPerPrinterRegKeysAndFilesForCitrix()
{
    TavikTrace::Write(CXString("ProductData: a new terminal session; no per-session printer data to collect"));
    return 0;
}
