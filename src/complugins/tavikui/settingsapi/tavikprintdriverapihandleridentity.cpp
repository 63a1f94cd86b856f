// The settings API's printer identity queries: between a device's object
// identifier, the model that serves it, its controller family, colour mode
// and printer languages, as the machine's product catalogue tells them;
// and the compatibility-pack update that extends that catalogue.
#include <array>
#include <filesystem>
#include <system_error>

#include "complugins/tavikui/settingsapi/tavikprintdriverapihandler.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "deviceinterface/dcpupdatehandler.h"
#include "spooler/printerhandle.h"
#include "toolbelt/exceptionboundary.h"
#include "toolbelt/productdata.h"
#include "win/hresult.h"

namespace {

constexpr const char* kApiIdentitySource = "tavikui/settingsapi/identity";

HRESULT ApiIdentityException(int line, const char* entry)
{
    ReportCurrentException(false, kApiIdentitySource, line, CXString("TavikPrintDriverApiHandler::") + CXString(entry));
    return TAVIK_SETTINGS_E_EXCEPTION;
}

// The printer languages an answer names, in this order.
struct ApiPdl {
    std::uint32_t bit;
    const char* keyword;
};
constexpr std::array<ApiPdl, 6> kApiPdls = {{
    {0x40, "pdl-pclxl"},
    {0x80, "pdl-pcl5"},
    {0x100, "pdl-raster"},
    {0x200, "pdl-ps"},
    {0x400, "pdl-xps"},
    {0x80000, "pdl-pdf"},
}};
constexpr std::uint32_t kApiKnownPdls = 0x807C0;

// An object identifier is dotted; a text without a dot is refused before
// the catalogue is asked.
bool ApiIsDotted(const WCHAR* text)
{
    return CXString(text).Find(u'.') >= 0;
}

// The keyword of a value of the data model; empty for unspecified.
CXString ApiValueKeyword(std::int32_t value)
{
    return ValueId(static_cast<DataModelIds::tagValueEnum>(value)).GetAsCpssString();
}

}  // namespace

HRESULT TavikPrintDriverApiHandler::GetIdentityProductData(ProductData*& product)
{
    product = nullptr;
    if (const HRESULT bound = GetFeatureServices(nullptr); FAILED(bound)) {
        return bound;
    }
    product = m_workflowObject->GetProductDataObj();
    if (product == nullptr || !product->IsInitialized()) {
        return TAVIK_SETTINGS_E_NO_DATA_MODEL;
    }
    return S_OK;
}

HRESULT TavikPrintDriverApiHandler::PinPdlAnswer(const CXString& key, std::uint32_t pdls, BYTE** answer, DWORD* count)
{
    if ((pdls & kApiKnownPdls) == 0) {
        return TAVIK_SETTINGS_E_BAD_IDENTITY;
    }
    std::vector<CXString> keywords;
    for (const ApiPdl& pdl : kApiPdls) {
        if ((pdls & pdl.bit) != 0) {
            keywords.emplace_back(pdl.keyword);
        }
    }
    PinAnswer(key + CXString(".pdls"), keywords, answer, count);
    return S_OK;
}

HRESULT TavikPrintDriverApiHandler::GetSysObjectIdsFromPrinterModel(const WCHAR* model, BYTE** answer, DWORD* count)
{
    try {
        if (model == nullptr || answer == nullptr || count == nullptr) {
            return E_POINTER;
        }
        *answer = nullptr;
        *count = 0;
        ProductData* product = nullptr;
        if (const HRESULT ready = GetIdentityProductData(product); FAILED(ready)) {
            return ready;
        }
        std::vector<CXString> ids;
        if (!product->GetSysObjectIdsFromModel(CXString(model), ids)) {
            return TAVIK_SETTINGS_E_UNKNOWN_PRODUCT;
        }
        PinAnswer(CXString(model) + CXString(".sysobjectids"), ids, answer, count);
        return S_OK;
    } catch (...) {
        return ApiIdentityException(__LINE__, "GetSysObjectIdsFromPrinterModel");
    }
}

HRESULT TavikPrintDriverApiHandler::AnswerIdentityText(
    const WCHAR* key, bool keyIsSysObjectId, const WCHAR** out, HRESULT missing,
    const std::function<std::optional<CXString>(ProductData&, const CXString&)>& lookup)
{
    if (key == nullptr || out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    ProductData* product = nullptr;
    if (const HRESULT ready = GetIdentityProductData(product); FAILED(ready)) {
        return ready;
    }
    if (keyIsSysObjectId && !ApiIsDotted(key)) {
        return TAVIK_SETTINGS_E_BAD_IDENTITY;
    }
    const std::optional<CXString> answer = lookup(*product, CXString(key));
    if (!answer) {
        return missing;
    }
    *out = InternString(*answer);
    return S_OK;
}

namespace {

// The keyword of a catalogue value, or nothing when the catalogue leaves it
// unspecified.
std::optional<CXString> ApiSpecifiedKeyword(std::int32_t value)
{
    if (value == DataModelIds::VALUE_ENUM_UNSPECIFIED) {
        return std::nullopt;
    }
    return ApiValueKeyword(value);
}

}  // namespace

HRESULT TavikPrintDriverApiHandler::GetPrinterModelFromSysObjectId(const WCHAR* sysObjectId, const WCHAR** model)
{
    try {
        return AnswerIdentityText(sysObjectId, true, model, TAVIK_SETTINGS_E_UNKNOWN_PRODUCT,
                                  [](ProductData& product, const CXString& id) -> std::optional<CXString> {
                                      CXString name = product.GetModelFromSysObjectId(id);
                                      if (name.IsEmpty()) {
                                          return std::nullopt;
                                      }
                                      return name;
                                  });
    } catch (...) {
        return ApiIdentityException(__LINE__, "GetPrinterModelFromSysObjectId");
    }
}

HRESULT TavikPrintDriverApiHandler::GetPrinterControllerFromSysObjectId(const WCHAR* sysObjectId,
                                                                        const WCHAR** controller)
{
    try {
        return AnswerIdentityText(sysObjectId, true, controller, TAVIK_SETTINGS_E_NO_CONTROLLER,
                                  [](ProductData& product, const CXString& id) {
                                      return ApiSpecifiedKeyword(product.GetPrinterControllerFromSysObjectId(id));
                                  });
    } catch (...) {
        return ApiIdentityException(__LINE__, "GetPrinterControllerFromSysObjectId");
    }
}

HRESULT TavikPrintDriverApiHandler::GetPrinterControllerFromModel(const WCHAR* model, const WCHAR** controller)
{
    try {
        return AnswerIdentityText(model, false, controller, TAVIK_SETTINGS_E_NO_CONTROLLER,
                                  [](ProductData& product, const CXString& name) {
                                      return ApiSpecifiedKeyword(product.GetPrinterControllerFromModel(name));
                                  });
    } catch (...) {
        return ApiIdentityException(__LINE__, "GetPrinterControllerFromModel");
    }
}

HRESULT TavikPrintDriverApiHandler::GetPrinterColorModeSupportedFromSysObjectId(const WCHAR* sysObjectId,
                                                                                const WCHAR** colorMode)
{
    try {
        return AnswerIdentityText(sysObjectId, true, colorMode, TAVIK_SETTINGS_E_UNKNOWN_PRODUCT,
                                  [](ProductData& product, const CXString& id) {
                                      return ApiSpecifiedKeyword(
                                          product.GetPrinterColorModeSupportedFromSysObjectId(id));
                                  });
    } catch (...) {
        return ApiIdentityException(__LINE__, "GetPrinterColorModeSupportedFromSysObjectId");
    }
}

HRESULT TavikPrintDriverApiHandler::GetPrinterColorModeSupportedFromModel(const WCHAR* model, const WCHAR** colorMode)
{
    try {
        return AnswerIdentityText(model, false, colorMode, TAVIK_SETTINGS_E_UNKNOWN_PRODUCT,
                                  [](ProductData& product, const CXString& name) {
                                      return ApiSpecifiedKeyword(product.GetPrinterColorModeSupportedFromModel(name));
                                  });
    } catch (...) {
        return ApiIdentityException(__LINE__, "GetPrinterColorModeSupportedFromModel");
    }
}

HRESULT TavikPrintDriverApiHandler::GetSupportedModelsFromController(const WCHAR* controller, BYTE** answer,
                                                                     DWORD* count)
{
    try {
        if (controller == nullptr || answer == nullptr || count == nullptr) {
            return E_POINTER;
        }
        *answer = nullptr;
        *count = 0;
        ProductData* product = nullptr;
        if (const HRESULT ready = GetIdentityProductData(product); FAILED(ready)) {
            return ready;
        }
        // A text that is no controller family asks the catalogue nothing:
        // its answer is the empty list.
        const CXString keyword(controller);
        const FeatureId families(CXString("tkdv-printer-controller-family"));
        std::vector<CXString> models;
        if (ValueId::DoesValueIdExist(families, keyword) &&
            !product->GetSupportedModelsFromController(ValueId(families, keyword).GetValueEnum(), models)) {
            return TAVIK_SETTINGS_E_NO_CONTROLLER;
        }
        PinAnswer(keyword + CXString(".models"), models, answer, count);
        return S_OK;
    } catch (...) {
        return ApiIdentityException(__LINE__, "GetSupportedModelsFromController");
    }
}

HRESULT TavikPrintDriverApiHandler::GetSupportedPDLsFromSysObjectId(const WCHAR* sysObjectId, BYTE** answer,
                                                                    DWORD* count)
{
    try {
        if (sysObjectId == nullptr || answer == nullptr || count == nullptr) {
            return E_POINTER;
        }
        *answer = nullptr;
        *count = 0;
        ProductData* product = nullptr;
        if (const HRESULT ready = GetIdentityProductData(product); FAILED(ready)) {
            return ready;
        }
        const CXString id(sysObjectId);
        return PinPdlAnswer(id, product->GetPrinterPDLsSupportedFromSysObjectId(id), answer, count);
    } catch (...) {
        return ApiIdentityException(__LINE__, "GetSupportedPDLsFromSysObjectId");
    }
}

HRESULT TavikPrintDriverApiHandler::GetSupportedPDLsFromModel(const WCHAR* model, BYTE** answer, DWORD* count)
{
    try {
        if (model == nullptr || answer == nullptr || count == nullptr) {
            return E_POINTER;
        }
        *answer = nullptr;
        *count = 0;
        ProductData* product = nullptr;
        if (const HRESULT ready = GetIdentityProductData(product); FAILED(ready)) {
            return ready;
        }
        const CXString name(model);
        return PinPdlAnswer(name, product->GetPrinterPDLsSupportedFromModel(name), answer, count);
    } catch (...) {
        return ApiIdentityException(__LINE__, "GetSupportedPDLsFromModel");
    }
}

// ---- The compatibility-pack update ----

HRESULT TavikPrintDriverApiHandler::UpdateDCPs(const WCHAR* repositoryFolder)
{
    try {
        return UpdateDCPsBody(repositoryFolder);
    } catch (...) {
        return ApiIdentityException(__LINE__, "UpdateDCPs");
    }
}

HRESULT TavikPrintDriverApiHandler::UpdateDCPsBody(const WCHAR* repositoryFolder)
{
    if (repositoryFolder == nullptr) {
        return E_POINTER;
    }
    if (m_sessionKind != kPrinterProperties) {
        return TAVIK_SETTINGS_E_NOT_PROPERTIES_SESSION;
    }
    // Packs are installed for the whole machine: only a read-write session
    // through a handle that may administer the printer installs them, and
    // nothing is fetched before that is known.
    if (m_bReadOnly) {
        return TAVIK_SETTINGS_E_READ_ONLY;
    }
    if ((GetPrinterHandleAccess(m_hPrinter) & PRINTER_ACCESS_ADMINISTER) == 0) {
        return E_ACCESSDENIED;
    }
    // A folder given is searched as the repository: it must be absolute and
    // name a folder once its links are resolved. None takes the
    // compatibility-pack settings.
    CXString folder;
    if (repositoryFolder[0] != 0) {
        namespace fs = std::filesystem;
        const fs::path given(CXString(repositoryFolder).ToUtf8());
        std::error_code error;
        if (!given.is_absolute()) {
            return E_FAIL;
        }
        const fs::path resolved = fs::canonical(given, error);
        if (error || !fs::is_directory(resolved, error)) {
            return E_FAIL;
        }
        folder = CXString::FromUtf8(resolved.string());
    }
    ProductData* product = nullptr;
    if (const HRESULT ready = GetIdentityProductData(product); FAILED(ready)) {
        return ready;
    }
    {
        DCPUpdateHandler updater(CXString(), *product, folder.IsEmpty() ? nullptr : folder.c_str());
        if (!updater.CheckForAndInstallDCPUpdates(true, nullptr)) {
            return E_FAIL;
        }
    }
    product->UpdateRegistryMappings(CXString(), true);
    product->UpdateCachedMapData(true);
    // The product data are read again for the model the session stands on.
    const WCHAR* model = nullptr;
    BOOL specified = FALSE;
    GetStringOrKeywordValue(u"tkdv-universal-driver-models", &model, &specified);
    product->Initialize(m_hPrinter, CXString(model != nullptr ? model : u""), 6, CXString());
    // The session's model offers the models the packs brought.
    m_workflowObject->RefreshInstalledDriverModels(m_workflowObject->GetFeatureServices(), 0);
    return S_OK;
}
