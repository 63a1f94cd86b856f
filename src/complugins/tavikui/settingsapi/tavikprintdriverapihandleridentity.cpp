// The settings API's printer identity queries: between a device's object
// identifier, the model that serves it, its controller family, colour mode
// and printer languages, as the machine's product catalogue tells them;
// and the compatibility-pack update that extends that catalogue.
#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

#include "complugins/tavikui/settingsapi/apientryboundary.h"
#include "complugins/tavikui/settingsapi/tavikprintdriverapihandler.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "deviceinterface/dcpupdatehandler.h"
#include "spooler/printerhandle.h"
#include "toolbelt/productdata.h"
#include "win/hresult.h"

namespace {

constexpr const char* kApiIdentitySource = "tavikui/settingsapi/identity";

// An entry of the identity queries behind the settings API's exception
// boundary.
template <typename Work>
HRESULT ApiIdentityEntry(int line, const char* entry, Work&& work)
{
    return ApiEntryBoundary(kApiIdentitySource, line, entry, TAVIK_SETTINGS_E_EXCEPTION, std::forward<Work>(work));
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

HRESULT TavikPrintDriverApiHandler::AnswerIdentityList(
    int line, const char* entry, const WCHAR* key, const char* suffix, BYTE** answer, DWORD* count,
    const std::function<HRESULT(ProductData&, const CXString&, std::vector<CXString>&)>& lookup)
{
    const auto make = [&](const CXString& text, std::vector<CXString>& list) -> HRESULT {
        ProductData* product = nullptr;
        if (const HRESULT ready = GetIdentityProductData(product); FAILED(ready)) {
            return ready;
        }
        return lookup(*product, text, list);
    };
    return AnswerList(kApiIdentitySource, line, entry, key, suffix, answer, count, make);
}

HRESULT TavikPrintDriverApiHandler::AnswerIdentityText(
    int line, const char* entry, const WCHAR* key, bool keyIsSysObjectId, const WCHAR** out, HRESULT missing,
    const std::function<std::optional<CXString>(ProductData&, const CXString&)>& lookup)
{
    return ApiIdentityEntry(line, entry, [&]() -> HRESULT {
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
        const std::optional<CXString> text = lookup(*product, CXString(key));
        if (!text) {
            return missing;
        }
        *out = InternString(*text);
        return S_OK;
    });
}

namespace {

// The lookup of a catalogue value by key, as the value's keyword; nothing
// when the catalogue leaves the value unspecified.
auto ApiKeywordLookup(std::int32_t (ProductData::*value)(const CXString&) const)
{
    return [value](ProductData& product, const CXString& key) -> std::optional<CXString> {
        const std::int32_t found = (product.*value)(key);
        if (found == DataModelIds::VALUE_ENUM_UNSPECIFIED) {
            return std::nullopt;
        }
        return ApiValueKeyword(found);
    };
}

// The lookup of the printer languages of a key, by their keywords:
// 0x80580012 when the catalogue names none this API knows.
auto ApiPdlLookup(std::uint32_t (ProductData::*languages)(const CXString&) const)
{
    return [languages](ProductData& product, const CXString& key, std::vector<CXString>& keywords) -> HRESULT {
        const std::uint32_t pdls = (product.*languages)(key);
        if ((pdls & kApiKnownPdls) == 0) {
            return TAVIK_SETTINGS_E_BAD_IDENTITY;
        }
        for (const ApiPdl& pdl : kApiPdls) {
            if ((pdls & pdl.bit) != 0) {
                keywords.emplace_back(pdl.keyword);
            }
        }
        return S_OK;
    };
}

}  // namespace

HRESULT TavikPrintDriverApiHandler::GetSysObjectIdsFromPrinterModel(const WCHAR* model, BYTE** answer, DWORD* count)
{
    const auto lookup = [](ProductData& product, const CXString& name, std::vector<CXString>& ids) {
        return product.GetSysObjectIdsFromModel(name, ids) ? S_OK : TAVIK_SETTINGS_E_UNKNOWN_PRODUCT;
    };
    return AnswerIdentityList(__LINE__, "GetSysObjectIdsFromPrinterModel", model, ".sysobjectids", answer, count,
                              lookup);
}

HRESULT TavikPrintDriverApiHandler::GetPrinterModelFromSysObjectId(const WCHAR* sysObjectId, const WCHAR** model)
{
    const auto lookup = [](ProductData& product, const CXString& id) -> std::optional<CXString> {
        CXString name = product.GetModelFromSysObjectId(id);
        if (name.IsEmpty()) {
            return std::nullopt;
        }
        return name;
    };
    return AnswerIdentityText(__LINE__, "GetPrinterModelFromSysObjectId", sysObjectId, true, model,
                              TAVIK_SETTINGS_E_UNKNOWN_PRODUCT, lookup);
}

HRESULT TavikPrintDriverApiHandler::GetPrinterControllerFromSysObjectId(const WCHAR* sysObjectId,
                                                                        const WCHAR** controller)
{
    return AnswerIdentityText(__LINE__, "GetPrinterControllerFromSysObjectId", sysObjectId, true, controller,
                              TAVIK_SETTINGS_E_NO_CONTROLLER,
                              ApiKeywordLookup(&ProductData::GetPrinterControllerFromSysObjectId));
}

HRESULT TavikPrintDriverApiHandler::GetPrinterControllerFromModel(const WCHAR* model, const WCHAR** controller)
{
    return AnswerIdentityText(__LINE__, "GetPrinterControllerFromModel", model, false, controller,
                              TAVIK_SETTINGS_E_NO_CONTROLLER, ApiKeywordLookup(&ProductData::GetPrinterControllerFromModel));
}

HRESULT TavikPrintDriverApiHandler::GetPrinterColorModeSupportedFromSysObjectId(const WCHAR* sysObjectId,
                                                                                const WCHAR** colorMode)
{
    return AnswerIdentityText(__LINE__, "GetPrinterColorModeSupportedFromSysObjectId", sysObjectId, true, colorMode,
                              TAVIK_SETTINGS_E_UNKNOWN_PRODUCT,
                              ApiKeywordLookup(&ProductData::GetPrinterColorModeSupportedFromSysObjectId));
}

HRESULT TavikPrintDriverApiHandler::GetPrinterColorModeSupportedFromModel(const WCHAR* model, const WCHAR** colorMode)
{
    return AnswerIdentityText(__LINE__, "GetPrinterColorModeSupportedFromModel", model, false, colorMode,
                              TAVIK_SETTINGS_E_UNKNOWN_PRODUCT,
                              ApiKeywordLookup(&ProductData::GetPrinterColorModeSupportedFromModel));
}

HRESULT TavikPrintDriverApiHandler::GetSupportedModelsFromController(const WCHAR* controller, BYTE** answer,
                                                                     DWORD* count)
{
    // A text that is no controller family asks the catalogue nothing: its
    // answer is the empty list.
    const auto lookup = [](ProductData& product, const CXString& keyword, std::vector<CXString>& models) {
        const FeatureId families(CXString("tkdv-printer-controller-family"));
        if (ValueId::DoesValueIdExist(families, keyword) &&
            !product.GetSupportedModelsFromController(ValueId(families, keyword).GetValueEnum(), models)) {
            return TAVIK_SETTINGS_E_NO_CONTROLLER;
        }
        return S_OK;
    };
    return AnswerIdentityList(__LINE__, "GetSupportedModelsFromController", controller, ".models", answer, count,
                              lookup);
}

HRESULT TavikPrintDriverApiHandler::GetSupportedPDLsFromSysObjectId(const WCHAR* sysObjectId, BYTE** answer,
                                                                    DWORD* count)
{
    return AnswerIdentityList(__LINE__, "GetSupportedPDLsFromSysObjectId", sysObjectId, ".pdls", answer, count,
                              ApiPdlLookup(&ProductData::GetPrinterPDLsSupportedFromSysObjectId));
}

HRESULT TavikPrintDriverApiHandler::GetSupportedPDLsFromModel(const WCHAR* model, BYTE** answer, DWORD* count)
{
    return AnswerIdentityList(__LINE__, "GetSupportedPDLsFromModel", model, ".pdls", answer, count,
                              ApiPdlLookup(&ProductData::GetPrinterPDLsSupportedFromModel));
}

// ---- The compatibility-pack update ----

HRESULT TavikPrintDriverApiHandler::UpdateDCPs(const WCHAR* repositoryFolder)
{
    return ApiIdentityEntry(__LINE__, "UpdateDCPs", [&] { return UpdateDCPsBody(repositoryFolder); });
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
