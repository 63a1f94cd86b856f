// The settings API's keywords: the API keyword list and the alias map made
// at construction, the translation of the API's own ".helper" and ".alias"
// keywords (the helper families are tavikprintdriverapihandlerhelpers.cpp's),
// the value entries and the output-colour, accounting-system and
// secure-print helpers.
#include <array>
#include <cstring>
#include <optional>
#include <utility>

#include "complugins/featureservices/massset.h"
#include "complugins/tavikui/settingsapi/apientryboundary.h"
#include "complugins/tavikui/settingsapi/apioptionsettings.h"
#include "complugins/tavikui/settingsapi/tavikprintdriverapihandler.h"
#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/attributestringconverter.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/idefaultsettings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/secretfeatures.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/featureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturescapability.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optioncapability.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/optionwithstate.h"
#include "datamodel/featureref/rangecapability.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "win/hresult.h"
#include "workflow/workflowbase/workflowbase.h"

namespace {

constexpr const char* kApiKeywordSource = "tavikui/settingsapi/keywords";
// What the typed references are asked to do for an unsupported setting.
constexpr auto kApiAssertMode = static_cast<DataModelIds::UnsupportedFeatureAssertEnum>(4);
constexpr const char* kApiInstallableCollection = "installable-options-actual-col";
constexpr const char* kApiInstallablePrefix = "installable-options-actual-col/";

// The API keyword list, in the order the supported-features answer walks
// it; the installable-option aliases follow, in the alias map's order.
constexpr std::array<const char*, 27> kApiKeywords = {
    "tkdv-ms-copies", "sides", "tkdv-universal-driver-models", "tkdv-device-bidi-communication",
    "tkdv-device-bidi-ip-address", "user-name.alias", "job-name.alias", "stapling.helper", "output-color.helper",
    "accounting-account-id-type.helper", "accounting-system-selection.helper", "accounting-prompt-option.helper",
    "accounting-fdi-option-selection.helper", "accounting-user-id.helper", "accounting-user-id-passcode.helper",
    "accounting-account-id.helper", "accounting-billing-id.helper", "accounting-billing-id-passcode.helper",
    "override-secure-print-pin-and-set-job-type.helper", "n-up.helper", "fit-to-new-size.alias", "banner-page.helper",
    "printer-controller.alias", "image-compression.helper", "bw-sync.alias", "media-type.alias",
    "installable-options.alias"};

struct ApiAlias {
    const char* key;
    const char* member;
};
constexpr const char* kApiFdiHelper = "accounting-fdi-option-selection.helper";
constexpr std::array<ApiAlias, 32> kApiAliases = {{
    {"installable-ascii-job-ticket.alias", "installable-ascii-job-ticket-actual"},
    {"installable-authentication-module.alias", "installable-authentication-module-actual"},
    {"installable-booklet-module.alias", "installable-booklet-module-actual"},
    {"installable-coil-punch-unit.alias", "installable-coil-punch-unit-actual"},
    {"installable-duplex-unit.alias", "installable-duplex-unit-actual"},
    {"installable-enhanced-image-quality.alias", "installable-enhanced-image-quality-actual"},
    {"installable-envelope-tray.alias", "installable-envelope-tray-actual"},
    {"installable-finisher-dfa.alias", "installable-finisher-dfa-actual"},
    {"installable-output-delivery-unit.alias", "installable-output-delivery-unit-actual"},
    {"installable-hard-drive.alias", "installable-hard-drive-actual"},
    {"installable-heavy-duty-media-kit.alias", "installable-heavy-duty-media-kit-actual"},
    {"installable-high-capacity-feeder.alias", "installable-high-capacity-feeder-actual"},
    {"installable-hold-for-authentication.alias", "installable-hold-for-authentication-actual"},
    {"installable-hole-punch-unit.alias", "installable-hole-punch-unit-actual"},
    {"installable-input-paper-trays.alias", "installable-input-paper-trays-actual"},
    {"installable-inserter-unit.alias", "installable-inserter-unit-actual"},
    {kApiFdiHelper, "installable-job-accounting-fdi-option-actual"},
    {"installable-job-accounting-fdi-option.alias", "installable-job-accounting-fdi-option-actual"},
    {"installable-job-accounting-system.alias", "installable-job-accounting-system-actual"},
    {"installable-job-storage.alias", "installable-job-storage-actual"},
    {"installable-fax-out.alias", "installable-fax-out-actual"},
    {"installable-memory.alias", "installable-memory-actual"},
    {"installable-output-bin-side.alias", "installable-output-bin-side-actual"},
    {"installable-output-bin-center.alias", "installable-output-bin-center-actual"},
    {"installable-perfect-binder.alias", "installable-perfect-binder-actual"},
    {"installable-corvane-module.alias", "installable-corvane-module-actual"},
    {"installable-print-engine.alias", "installable-print-engine-actual"},
    {"installable-productivity-pack.alias", "installable-productivity-pack-actual"},
    {"installable-square-fold-trimmer.alias", "installable-square-fold-trimmer-actual"},
    {"installable-two-sided-trimmer.alias", "installable-two-sided-trimmer-actual"},
    {"installable-tri-fold.alias", "installable-tri-fold-actual"},
    {"installable-fax-email-notification.alias", "installable-fax-email-notification-actual"},
}};

// The settings no read may reach: accounting ids, their passcodes and the
// job passwords. The data model's secret features are refused as well.
constexpr std::array<const char*, 16> kApiUnreadable = {
    "tkdv-job-accounting-user-id", "tkdv-job-accounting-user-id-passcode", "tkdv-job-account-id",
    "tkdv-job-billing-id", "tkdv-job-billing-id-passcode", "job-password", "tkdv-job-password-override",
    "save-password", "tkdv-ui-display-color-access-pin", "job-accounting-user-passcode", "job-accounting-user-id",
    "job-billing-id", "job-billing-passcode", "job-account-id", "job-account-general-id", "job-account-group-id"};

struct ApiPath {
    const char* keyword;
    const char* path;
};
// Keywords that stand for one path in every keyword entry.
constexpr std::array<ApiPath, 9> kApiPaths = {{
    {"accounting-account-id-type.helper", "tkdv-job-account-type"},
    {"accounting-prompt-option.helper", "tkdv-dev-accounting-prompt-option"},
    {"installable-options.alias", "installable-options-actual-col"},
    {"user-name.alias", "tkdv-user-name-override"},
    {"job-name.alias", "tkdv-job-name-override"},
    {"printer-controller.alias", "tkdv-printer-controller-family"},
    {"secure-print-bypass.alias", "tkdv-nrvl-secure-print-bypass"},
    {"job-mode-override.alias", "tkdv-nrvl-job-mode-override"},
    {"image-compression.helper", "tkdv-image-compression"},
}};
// Keywords whose unspecified value reads as "none".
constexpr std::array<ApiPath, 2> kApiNonePaths = {{
    {"fit-to-new-size.alias", "tkdv-fit-to-new-size"},
    {"media-type.alias", "tkdv-effective-col/media-col/media-type"},
}};
// The accounting ids and passcodes: written and unspecified, never read.
constexpr std::array<ApiPath, 5> kApiWriteOnly = {{
    {"accounting-user-id.helper", "tkdv-job-accounting-user-id"},
    {"accounting-user-id-passcode.helper", "tkdv-job-accounting-user-id-passcode"},
    {"accounting-account-id.helper", "tkdv-job-account-id"},
    {"accounting-billing-id.helper", "tkdv-job-billing-id"},
    {"accounting-billing-id-passcode.helper", "tkdv-job-billing-id-passcode"},
}};

constexpr const char* kApiAccountingSelection = "installable-options-actual-col/tkdv-dev-job-accounting-system-selection";
constexpr const char* kApiAccountingSelectionFeature = "tkdv-dev-job-accounting-system-selection";

// An entry of the keywords' part behind the settings API's exception
// boundary.
template <typename Work>
HRESULT ApiKeywordEntry(int line, const char* entry, Work&& work)
{
    return ApiEntryBoundary(kApiKeywordSource, line, entry, TAVIK_SETTINGS_E_EXCEPTION, std::forward<Work>(work));
}

bool ApiIsDigits(const std::u16string& segment)
{
    if (segment.empty()) {
        return false;
    }
    for (const char16_t c : segment) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

// Whether a read must not go down the path: one of its features holds an
// id, a passcode or a password.
bool ApiIsUnreadablePath(const CXString& path)
{
    const std::u16string& text = path.Str();
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(u'/', start), text.size());
        const std::u16string segment = text.substr(start, end - start);
        if (!ApiIsDigits(segment) && !segment.empty()) {
            for (const char* name : kApiUnreadable) {
                if (CXString(segment) == CXString(name)) {
                    return true;
                }
            }
            if (FeatureId::DoesFeatureIdExist(CXString(segment)) &&
                SecretFeatures::IsSecretFeature(FeatureId(CXString(segment)).GetFeatureEnum())) {
                return true;
            }
        }
        start = end + 1;
    }
    return false;
}

AttributeValue::AttributeValueEnum ApiLeafSyntax(const SettingIdentifier& setting)
{
    return FeatureId(setting.GetLeafFeatureEnum()).GetUniqueSyntax();
}

// Unspecifies the setting, which then stands at its standard default (the
// driver's, as RestoreDefaults restores it). The data model alone would
// keep the last value under the cleared flag, and a session of the user's
// or the printer's defaults makes the settings it started from its active
// defaults, which an unspecified setting is written to the DEVMODE as; so
// the standard default goes into the setting and, where the session's own
// defaults are active, into those as well. It reads as that default,
// unspecified, for the rest of the session and Apply writes it.
template <typename Ref, typename Value>
void ApiTakeStandardDefault(Ref current, std::optional<Ref> standard, std::optional<Ref> active, Value value)
{
    if (!standard || !standard->GetValue(value, kApiAssertMode)) {
        current.GetDefaultValue(value, kApiAssertMode);
    }
    current.SetValue(value);
    if (active) {
        active->SetValue(value);
    }
}

void ApiUnspecify(FeatureServices& services, IDefaultSettings* defaults, const SettingIdentifier& setting)
{
    std::optional<ListOfFeaturesRef> standard;
    std::optional<ListOfFeaturesRef> active;
    if (defaults != nullptr) {
        standard.emplace(defaults->GetDefaultSettingsFeatures(DataModelIds::DEFAULT_SETTINGS_STANDARD));
        if (defaults->GetActiveDefaultsKind() != DataModelIds::DEFAULT_SETTINGS_STANDARD) {
            active.emplace(defaults->GetDefaultSettingsFeatures(defaults->GetActiveDefaultsKind()));
        }
    }
    // The typed reference of the setting in one layer, if there is one.
    const auto in = [&setting](const std::optional<ListOfFeaturesRef>& layer, auto get) {
        using Ref = decltype((*layer.*get)(setting));
        return layer ? std::optional<Ref>((*layer.*get)(setting)) : std::optional<Ref>();
    };
    MassSet massSet(services);
    switch (ApiLeafSyntax(setting)) {
    case AttributeValue::AVTE_INTEGER:
        ApiTakeStandardDefault(services.GetIntegerFeature(setting),
                               in(standard, &ListOfFeaturesRef::GetIntegerFeatureFromContext),
                               in(active, &ListOfFeaturesRef::GetIntegerFeatureFromContext), std::int32_t{0});
        break;
    case AttributeValue::AVTE_BOOLEAN:
        ApiTakeStandardDefault(services.GetBooleanFeature(setting),
                               in(standard, &ListOfFeaturesRef::GetBooleanFeatureFromContext),
                               in(active, &ListOfFeaturesRef::GetBooleanFeatureFromContext), false);
        break;
    case AttributeValue::AVTE_STRING:
        ApiTakeStandardDefault(services.GetStringFeature(setting),
                               in(standard, &ListOfFeaturesRef::GetStringFeatureFromContext),
                               in(active, &ListOfFeaturesRef::GetStringFeatureFromContext), CXString());
        break;
    case AttributeValue::AVTE_OPTION: {
        OptionFeatureRef option = services.GetOptionFeature(setting);
        ValueId value;
        if (!standard || !standard->GetOptionFeatureFromContext(setting).GetValue(value, kApiAssertMode)) {
            option.GetDefaultValue(value, kApiAssertMode);
        }
        const std::unique_ptr<const OptionCapability> capability = option.GetOptionCapabilities();
        // A default the printer does not offer is not written: the flag
        // alone is cleared.
        if (value.GetValueEnum() != DataModelIds::VALUE_ENUM_UNSPECIFIED && capability != nullptr &&
            capability->ValueIsSupported(value)) {
            option.SetValue(value, true, false);
            if (active) {
                active->GetOptionFeatureFromContext(setting).SetValue(value, true, false);
            }
        }
        break;
    }
    default:
        break;
    }
    services.GetFeature(setting)->SetIsSpecified(false, false);
    massSet.End();
}

}  // namespace

IDefaultSettings* TavikPrintDriverApiHandler::GetDefaultSettings()
{
    WorkflowBase* workflow = m_workflowObject->IsLoaded() ? m_workflowObject->GetWorkflowPtr() : nullptr;
    if (workflow == nullptr || workflow->m_pSourceDataIntegrator == nullptr) {
        return nullptr;
    }
    return &workflow->m_pSourceDataIntegrator->GetAdvancedDefaultSettingsInterface();
}

void TavikPrintDriverApiHandler::FillKeywordListAndAliasMap()
{
    for (const char* keyword : kApiKeywords) {
        m_keywordList.emplace_back(keyword);
    }
    for (const ApiAlias& alias : kApiAliases) {
        m_aliasMap.emplace(CXString(alias.key), CXString(alias.member));
        if (std::strcmp(alias.key, kApiFdiHelper) != 0) {
            m_keywordList.emplace_back(alias.key);
        }
    }
}

const CXString* TavikPrintDriverApiHandler::FindInstallableOptionAlias(const CXString& keyword) const
{
    const auto found = m_aliasMap.find(keyword);
    return found != m_aliasMap.end() ? &found->second : nullptr;
}

TavikPrintDriverApiHandler::Translation TavikPrintDriverApiHandler::TranslateKeyword(
    const CXString& keyword, KeywordEntry entry, const WCHAR* value, const WCHAR** readValue, BOOL* specified,
    std::vector<CXString>* values, BOOL* supported)
{
    Translation t;
    const auto answer = [&t](HRESULT result) {
        t.handled = true;
        t.result = result;
        return t;
    };
    // A family's read gives its keyword, pooled here.
    const auto read = [&](HRESULT (TavikPrintDriverApiHandler::*member)(CXString&, bool&)) {
        CXString text;
        bool isSpecified = false;
        const HRESULT result = (this->*member)(text, isSpecified);
        if (SUCCEEDED(result)) {
            *readValue = InternString(text);
            *specified = isSpecified ? TRUE : FALSE;
        }
        return answer(result);
    };
    if (keyword == CXString("stapling.helper") || keyword == CXString("n-up.helper") ||
        keyword == CXString("banner-page.helper")) {
        const bool stapling = keyword == CXString("stapling.helper");
        const bool banner = keyword == CXString("banner-page.helper");
        switch (entry) {
        case KeywordEntry::kGet:
            return read(stapling ? &TavikPrintDriverApiHandler::GetStaplingHelper
                                 : banner ? &TavikPrintDriverApiHandler::GetBannerPageHelper
                                          : &TavikPrintDriverApiHandler::GetNUpHelper);
        case KeywordEntry::kSet:
            return answer(stapling ? SetStaplingHelper(CXString(value))
                                   : banner ? SetBannerPageHelper(CXString(value)) : SetNUpHelper(CXString(value)));
        case KeywordEntry::kUnspecify:
            return answer(banner ? UnspecifyBannerPageHelper() : E_FAIL);
        case KeywordEntry::kIsSupported:
            return answer(stapling ? IsStaplingHelperSupported(supported)
                                   : banner ? IsBannerPageSupportedHelper(supported) : IsNUpHelperSupported(supported));
        case KeywordEntry::kSupportedValues:
            return answer(stapling ? GetSupportedStaplingHelperValues(*values)
                                   : banner ? GetBannerPageSupportedValuesHelper(*values)
                                            : GetSupportedNUpHelperValues(*values));
        }
    }
    if (keyword == CXString("output-color.helper")) {
        switch (entry) {
        case KeywordEntry::kGet:
            return answer(ReadOutputColor(readValue, specified));
        case KeywordEntry::kSet:
            return answer(SetOutputColorHelper(CXString(value)));
        case KeywordEntry::kUnspecify:
            return answer(E_FAIL);
        case KeywordEntry::kIsSupported:
            return answer(IsOutputColorHelperSupported(supported));
        case KeywordEntry::kSupportedValues:
            return answer(GetSuportedOutputColorHelperValues(*values));
        }
    }
    if (keyword == CXString("accounting-system-selection.helper")) {
        switch (entry) {
        case KeywordEntry::kGet:
            return answer(GetAccountingSystemSelectionHelper(readValue, specified));
        case KeywordEntry::kSet:
            return answer(SetAccountingSystemSelectionHelper(CXString(value)));
        case KeywordEntry::kUnspecify:
            return answer(UnspecifyAccountingSystemSelection());
        case KeywordEntry::kIsSupported:
            return answer(IsInstallableOptionSupported(CXString(kApiAccountingSelectionFeature), supported));
        case KeywordEntry::kSupportedValues:
            return answer(GetSupportedAccountingSystemSelectionValues(*values));
        }
    }
    if (keyword == CXString("override-secure-print-pin-and-set-job-type.helper")) {
        switch (entry) {
        case KeywordEntry::kSet:
            return answer(SetSecurePrintOverride(CXString(value)));
        case KeywordEntry::kUnspecify:
            return answer(UnspecifySecurePrintOverrideHelper());
        case KeywordEntry::kIsSupported:
            if (!IsSecurePrintOverrideAvailable()) {
                return answer(TAVIK_SETTINGS_E_NOT_SUPPORTED);
            }
            t.path = CXString("tkdv-job-password-override");
            return t;
        default:
            return answer(TAVIK_SETTINGS_E_NOT_READABLE);
        }
    }
    for (const ApiPath& row : kApiWriteOnly) {
        if (keyword == CXString(row.keyword)) {
            if (entry == KeywordEntry::kGet || entry == KeywordEntry::kSupportedValues) {
                return answer(TAVIK_SETTINGS_E_NOT_READABLE);
            }
            t.path = CXString(row.path);
            return t;
        }
    }
    for (const ApiPath& row : kApiPaths) {
        if (keyword == CXString(row.keyword)) {
            t.path = CXString(row.path);
            return t;
        }
    }
    for (const ApiPath& row : kApiNonePaths) {
        if (keyword == CXString(row.keyword)) {
            t.path = CXString(row.path);
            t.noneRule = true;
            return t;
        }
    }
    if (keyword == CXString("bw-sync.alias")) {
        t.path = CXString(m_sessionKind == kPrinterProperties ? "tkdv-dev-sync-app-and-driver-black-and-white"
                                                               : "tkdv-sync-app-and-driver-black-and-white");
        return t;
    }
    if (const CXString* member = FindInstallableOptionAlias(keyword)) {
        if (entry == KeywordEntry::kIsSupported) {
            return answer(IsInstallableOptionSupported(*member, supported));
        }
        if (entry == KeywordEntry::kSupportedValues) {
            return answer(GetSupportedInstallableOptionValues(*member, *values));
        }
        // The FDI helper reads and writes the selection, not the option.
        t.path = CXString(kApiInstallablePrefix) +
                 (keyword == CXString(kApiFdiHelper) ? CXString("tkdv-dev-job-accounting-fdi-option-selection")
                                                     : *member);
        return t;
    }
    return answer(TAVIK_SETTINGS_E_UNKNOWN_KEYWORD);
}

// ---- The value entries ----

HRESULT TavikPrintDriverApiHandler::GetStringOrKeywordValue(const WCHAR* keyword, const WCHAR** value, BOOL* specified)
{
    return ApiKeywordEntry(__LINE__, "GetStringOrKeywordValue",
                           [&] { return GetStringOrKeywordValueBody(keyword, value, specified); });
}

HRESULT TavikPrintDriverApiHandler::GetStringOrKeywordValueBody(const WCHAR* keyword, const WCHAR** value,
                                                                BOOL* specified)
{
    if (keyword == nullptr || value == nullptr || specified == nullptr) {
        return E_POINTER;
    }
    *value = nullptr;
    *specified = FALSE;
    const CXString given(keyword);
    CXString path = given;
    bool noneRule = false;
    if (AttributeStringConverter().IsHelperAttribute(given)) {
        const Translation t = TranslateKeyword(given, KeywordEntry::kGet, nullptr, value, specified, nullptr, nullptr);
        if (t.handled) {
            return t.result;
        }
        path = t.path;
        noneRule = t.noneRule;
    }
    SettingIdentifier setting;
    if (!ApiConvert(path, setting)) {
        return TAVIK_SETTINGS_E_UNKNOWN_KEYWORD;
    }
    if (ApiIsUnreadablePath(path)) {
        return TAVIK_SETTINGS_E_NOT_READABLE;
    }
    FeatureServices* services = nullptr;
    if (const HRESULT bound = GetFeatureServices(&services); FAILED(bound)) {
        return bound;
    }
    if (!services->IsFeatureSupported(setting, true)) {
        return TAVIK_SETTINGS_E_NOT_SUPPORTED;
    }
    CXString text;
    bool isSpecified = false;
    switch (ApiLeafSyntax(setting)) {
    case AttributeValue::AVTE_OPTION: {
        ValueId current;
        isSpecified = services->GetOptionFeature(setting).GetValue(current, kApiAssertMode);
        text = current.GetAsCpssString();
        if (noneRule && !isSpecified) {
            text = CXString("none");
            isSpecified = true;
        }
        break;
    }
    case AttributeValue::AVTE_STRING:
        isSpecified = services->GetStringFeature(setting).GetValue(text, kApiAssertMode);
        break;
    default:
        return TAVIK_SETTINGS_E_WRONG_TYPE;
    }
    *value = InternString(text);
    *specified = isSpecified ? TRUE : FALSE;
    return S_OK;
}

HRESULT TavikPrintDriverApiHandler::SetStringOrKeywordValue(const WCHAR* keyword, const WCHAR* value)
{
    return ApiKeywordEntry(__LINE__, "SetStringOrKeywordValue",
                           [&] { return SetStringOrKeywordValueBody(keyword, value); });
}

HRESULT TavikPrintDriverApiHandler::SetStringOrKeywordValueBody(const WCHAR* keyword, const WCHAR* value)
{
    if (m_bReadOnly) {
        return TAVIK_SETTINGS_E_READ_ONLY;
    }
    if (keyword == nullptr || value == nullptr) {
        return E_POINTER;
    }
    const CXString given(keyword);
    CXString path = given;
    CXString text(value);
    bool unspecify = false;
    if (AttributeStringConverter().IsHelperAttribute(given)) {
        const Translation t = TranslateKeyword(given, KeywordEntry::kSet, value, nullptr, nullptr, nullptr, nullptr);
        if (t.handled) {
            return t.result;
        }
        path = t.path;
        // "none" stands for the unspecified value, which is what an
        // unspecified setting reads as.
        unspecify = t.noneRule && text == CXString("none");
    }
    FeatureServices* services = nullptr;
    if (const HRESULT bound = GetFeatureServices(&services); FAILED(bound)) {
        return bound;
    }
    SettingIdentifier setting;
    if (!ApiConvert(path, setting)) {
        return TAVIK_SETTINGS_E_UNKNOWN_KEYWORD;
    }
    if (unspecify) {
        if (!services->IsFeatureSupported(setting, true)) {
            return TAVIK_SETTINGS_E_NOT_SUPPORTED;
        }
        ApiUnspecify(*services, GetDefaultSettings(), setting);
        return S_OK;
    }
    switch (ApiLeafSyntax(setting)) {
    case AttributeValue::AVTE_OPTION: {
        const FeatureId feature(setting.GetLeafFeatureEnum());
        OptionFeatureRef option = services->GetOptionFeature(setting);
        const std::unique_ptr<const OptionCapability> capability = option.GetOptionCapabilities();
        ValueId chosen;
        if (ValueId::DoesValueIdExist(feature, text)) {
            chosen = ValueId(feature, text);
        } else if (capability != nullptr && capability->SupportsUserDefinedValues()) {
            chosen = ValueId::CreateNewValue(feature, text, DataModelIds::VALUE_ENUM_UNSPECIFIED);
        } else {
            return TAVIK_SETTINGS_E_UNKNOWN_VALUE;
        }
        if (capability == nullptr || !capability->ValueIsSupported(chosen)) {
            return TAVIK_SETTINGS_E_VALUE_NOT_SUPPORTED;
        }
        option.SetValue(chosen, true, false);
        return S_OK;
    }
    case AttributeValue::AVTE_STRING:
        services->GetStringFeature(setting).SetValue(text);
        return S_OK;
    default:
        return TAVIK_SETTINGS_E_WRONG_TYPE;
    }
}

template <typename Work>
HRESULT TavikPrintDriverApiHandler::WithSupportedSetting(const WCHAR* keyword, Work&& work)
{
    FeatureServices* services = nullptr;
    if (const HRESULT bound = GetFeatureServices(&services); FAILED(bound)) {
        return bound;
    }
    SettingIdentifier setting;
    if (!ApiConvert(CXString(keyword), setting)) {
        return TAVIK_SETTINGS_E_UNKNOWN_KEYWORD;
    }
    if (!services->IsFeatureSupported(setting, true)) {
        return TAVIK_SETTINGS_E_NOT_SUPPORTED;
    }
    return work(*services, setting);
}

template <typename Value, typename Read>
HRESULT TavikPrintDriverApiHandler::ReadTypedValue(int line, const char* entry, const WCHAR* keyword, Value* value,
                                                   BOOL* specified, Read&& read)
{
    return ApiKeywordEntry(line, entry, [&]() -> HRESULT {
        if (keyword == nullptr || value == nullptr || specified == nullptr) {
            return E_FAIL;
        }
        *value = Value{};
        *specified = FALSE;
        return WithSupportedSetting(keyword, read);
    });
}

template <typename Write>
HRESULT TavikPrintDriverApiHandler::WriteTypedValue(int line, const char* entry, const WCHAR* keyword, Write&& write)
{
    return ApiKeywordEntry(line, entry, [&]() -> HRESULT {
        if (m_bReadOnly) {
            return TAVIK_SETTINGS_E_READ_ONLY;
        }
        if (keyword == nullptr) {
            return E_FAIL;
        }
        return WithSupportedSetting(keyword, write);
    });
}

HRESULT TavikPrintDriverApiHandler::GetIntValue(const WCHAR* keyword, LONG* value, BOOL* specified)
{
    const auto read = [&](FeatureServices& services, const SettingIdentifier& setting) -> HRESULT {
        if (ApiLeafSyntax(setting) != AttributeValue::AVTE_INTEGER) {
            return TAVIK_SETTINGS_E_WRONG_TYPE;
        }
        std::int32_t number = 0;
        *specified = services.GetIntegerFeature(setting).GetValue(number, kApiAssertMode) ? TRUE : FALSE;
        *value = number;
        return S_OK;
    };
    return ReadTypedValue(__LINE__, "GetIntValue", keyword, value, specified, read);
}

HRESULT TavikPrintDriverApiHandler::SetIntValue(const WCHAR* keyword, LONG value)
{
    const auto write = [&](FeatureServices& services, const SettingIdentifier& setting) -> HRESULT {
        if (ApiLeafSyntax(setting) != AttributeValue::AVTE_INTEGER) {
            return TAVIK_SETTINGS_E_WRONG_TYPE;
        }
        IntegerFeatureRef integer = services.GetIntegerFeature(setting);
        std::int32_t low = INT32_MIN;
        std::int32_t high = INT32_MAX;
        if (const std::unique_ptr<const RangeCapability> range = integer.GetRangeCapabilities()) {
            range->GetRangeValues(low, high);
        }
        if (value < low || value > high) {
            return TAVIK_SETTINGS_E_OUT_OF_RANGE;
        }
        integer.SetValue(value);
        return S_OK;
    };
    return WriteTypedValue(__LINE__, "SetIntValue", keyword, write);
}

HRESULT TavikPrintDriverApiHandler::GetBooleanValue(const WCHAR* keyword, BOOL* value, BOOL* specified)
{
    const auto read = [&](FeatureServices& services, const SettingIdentifier& setting) -> HRESULT {
        bool flag = false;
        *specified = services.GetBooleanFeature(setting).GetValue(flag, kApiAssertMode) ? TRUE : FALSE;
        *value = flag ? TRUE : FALSE;
        return S_OK;
    };
    return ReadTypedValue(__LINE__, "GetBooleanValue", keyword, value, specified, read);
}

HRESULT TavikPrintDriverApiHandler::SetBooleanValue(const WCHAR* keyword, BOOL value)
{
    const auto write = [&](FeatureServices& services, const SettingIdentifier& setting) -> HRESULT {
        services.GetBooleanFeature(setting).SetValue(value != FALSE);
        return S_OK;
    };
    return WriteTypedValue(__LINE__, "SetBooleanValue", keyword, write);
}

HRESULT TavikPrintDriverApiHandler::UnspecifyAttribute(const WCHAR* keyword)
{
    return ApiKeywordEntry(__LINE__, "UnspecifyAttribute", [&] { return UnspecifyAttributeBody(keyword); });
}

HRESULT TavikPrintDriverApiHandler::UnspecifyAttributeBody(const WCHAR* keyword)
{
    if (m_bReadOnly) {
        return TAVIK_SETTINGS_E_READ_ONLY;
    }
    if (keyword == nullptr) {
        return E_FAIL;
    }
    FeatureServices* services = nullptr;
    if (const HRESULT bound = GetFeatureServices(&services); FAILED(bound)) {
        return bound;
    }
    const CXString given(keyword);
    CXString path = given;
    if (AttributeStringConverter().IsHelperAttribute(given)) {
        const Translation t =
            TranslateKeyword(given, KeywordEntry::kUnspecify, nullptr, nullptr, nullptr, nullptr, nullptr);
        if (t.handled) {
            return t.result;
        }
        path = t.path;
    }
    SettingIdentifier setting;
    if (!ApiConvert(path, setting)) {
        return TAVIK_SETTINGS_E_UNKNOWN_KEYWORD;
    }
    if (!services->IsFeatureSupported(setting, true)) {
        return TAVIK_SETTINGS_E_NOT_SUPPORTED;
    }
    ApiUnspecify(*services, GetDefaultSettings(), setting);
    return S_OK;
}

HRESULT TavikPrintDriverApiHandler::IsFeatureSupported(const WCHAR* keyword, BOOL* supported)
{
    try {
        return IsFeatureSupportedBody(keyword, supported);
    } catch (...) {
        if (supported != nullptr) {
            *supported = FALSE;
        }
        return ApiEntryException(kApiKeywordSource, __LINE__, "IsFeatureSupported", TAVIK_SETTINGS_E_EXCEPTION);
    }
}

HRESULT TavikPrintDriverApiHandler::IsFeatureSupportedBody(const WCHAR* keyword, BOOL* supported)
{
    if (supported == nullptr || keyword == nullptr) {
        return E_POINTER;
    }
    *supported = FALSE;
    const CXString given(keyword);
    CXString path = given;
    CXString name;
    if (AttributeStringConverter().IsHelperAttribute(given)) {
        const Translation t =
            TranslateKeyword(given, KeywordEntry::kIsSupported, nullptr, nullptr, nullptr, nullptr, supported);
        if (t.handled) {
            return t.result;
        }
        path = t.path;
    } else if (GetInstallableOptionName(given, name)) {
        return IsInstallableOptionSupported(given, supported);
    }
    return WithSupportedSetting(path.c_str(), [supported](FeatureServices&, const SettingIdentifier&) {
        *supported = TRUE;
        return S_OK;
    });
}

HRESULT TavikPrintDriverApiHandler::GetSupportedKeywordValues(const WCHAR* keyword, BYTE** answer, DWORD* count)
{
    return ApiKeywordEntry(__LINE__, "GetSupportedKeywordValues",
                           [&] { return GetSupportedKeywordValuesBody(keyword, answer, count); });
}

HRESULT TavikPrintDriverApiHandler::GetSupportedKeywordValuesBody(const WCHAR* keyword, BYTE** answer, DWORD* count)
{
    if (keyword == nullptr || answer == nullptr || count == nullptr) {
        return E_POINTER;
    }
    *answer = nullptr;
    *count = 0;
    const CXString given(keyword);
    CXString path = given;
    std::vector<CXString> values;
    CXString name;
    if (AttributeStringConverter().IsHelperAttribute(given)) {
        const Translation t =
            TranslateKeyword(given, KeywordEntry::kSupportedValues, nullptr, nullptr, nullptr, &values, nullptr);
        if (t.handled) {
            if (SUCCEEDED(t.result)) {
                PinAnswer(given, values, answer, count);
            }
            return t.result;
        }
        path = t.path;
        if (t.noneRule) {
            values.emplace_back("none");
        }
    } else if (GetInstallableOptionName(given, name)) {
        const HRESULT listed = GetSupportedInstallableOptionValues(name, values);
        if (SUCCEEDED(listed)) {
            PinAnswer(given, values, answer, count);
        }
        return listed;
    }
    SettingIdentifier setting;
    if (!ApiConvert(path, setting)) {
        return TAVIK_SETTINGS_E_UNKNOWN_KEYWORD;
    }
    FeatureServices* services = nullptr;
    if (const HRESULT bound = GetFeatureServices(&services); FAILED(bound)) {
        return bound;
    }
    if (!services->IsFeatureSupported(setting, true)) {
        return TAVIK_SETTINGS_E_NOT_SUPPORTED;
    }
    switch (ApiLeafSyntax(setting)) {
    case AttributeValue::AVTE_OPTION:
        if (const std::unique_ptr<const OptionCapability> capability =
                services->GetOptionFeature(setting).GetOptionCapabilities()) {
            for (int i = 0; i < capability->GetNumberOfValues(); ++i) {
                values.push_back(capability->GetOptionWithState(static_cast<unsigned>(i)).GetOptionDisplayString());
            }
        }
        break;
    case AttributeValue::AVTE_LISTOFATTRIBUTES: {
        const SettingIdentifier leaf(setting.GetLeafFeatureEnum());
        if (const std::unique_ptr<ListOfFeaturesCapability> members =
                services->GetListOfFeatures(leaf).GetListOfFeaturesCapabilities()) {
            for (unsigned i = 0; i < members->GetNumberOfFeatures(); ++i) {
                const CXString member = members->GetFeatureId(i).GetAsCpssString();
                if (member.Find(CXString("tkdv-")) != 0) {
                    values.push_back(member);
                }
            }
        }
        break;
    }
    default:
        return TAVIK_SETTINGS_E_WRONG_TYPE;
    }
    PinAnswer(path, values, answer, count);
    return S_OK;
}

// ---- Helpers ----

HRESULT TavikPrintDriverApiHandler::GetOptionValueIfSupported(FeatureServices& services,
                                                              const SettingIdentifier& setting, ValueId& value,
                                                              bool& specified)
{
    if (!services.IsFeatureSupported(setting, true)) {
        return TAVIK_SETTINGS_E_NOT_SUPPORTED;
    }
    specified = services.GetOptionFeature(setting).GetValue(value, kApiAssertMode);
    return S_OK;
}

HRESULT TavikPrintDriverApiHandler::SetOptionValueIfSupported(FeatureServices& services,
                                                              const SettingIdentifier& setting, const CXString& value)
{
    if (!services.IsFeatureSupported(setting, true)) {
        return TAVIK_SETTINGS_E_NOT_SUPPORTED;
    }
    const FeatureId feature(setting.GetLeafFeatureEnum());
    if (!ValueId::DoesValueIdExist(feature, value)) {
        return TAVIK_SETTINGS_E_VALUE_NOT_SUPPORTED;
    }
    const ValueId chosen(feature, value);
    OptionFeatureRef option = services.GetOptionFeature(setting);
    const std::unique_ptr<const OptionCapability> capability = option.GetOptionCapabilities();
    if (capability == nullptr || !capability->ValueIsSupported(chosen)) {
        return TAVIK_SETTINGS_E_VALUE_NOT_SUPPORTED;
    }
    option.SetValue(chosen, true, false);
    return S_OK;
}

namespace {

// The bound data model and the setting "output-color.helper" stands on:
// the binding's failure, or 0x80580009 where the model has no colour
// setting of the helper's.
HRESULT ApiFindOutputColor(TavikPrintDriverApiHandler& handler, FeatureServices*& services, SettingIdentifier& setting,
                           bool& effects)
{
    if (const HRESULT bound = handler.GetFeatureServices(&services); FAILED(bound)) {
        return bound;
    }
    return ApiOutputColorSetting(*services, setting, effects) ? S_OK : TAVIK_SETTINGS_E_NOT_SUPPORTED;
}

// The accounting-system selection, where the model supports it.
bool ApiAccountingSelection(FeatureServices& services, SettingIdentifier& setting)
{
    return ApiConvert(CXString(kApiAccountingSelection), setting) && services.IsFeatureSupported(setting, true);
}

// The settings of the secure-print override: the passcode that overrides
// the job's and the job type it goes with.
struct ApiSecurePrint {
    SettingIdentifier overrideSetting;
    SettingIdentifier jobType;
};

ApiSecurePrint ApiSecurePrintSettings()
{
    ApiSecurePrint settings;
    ApiConvert(CXString("tkdv-job-password-override"), settings.overrideSetting);
    ApiConvert(CXString("tkdv-job-type"), settings.jobType);
    return settings;
}

}  // namespace

HRESULT TavikPrintDriverApiHandler::ReadOutputColor(const WCHAR** value, BOOL* specified)
{
    FeatureServices* services = nullptr;
    SettingIdentifier setting;
    bool effects = false;
    if (const HRESULT found = ApiFindOutputColor(*this, services, setting, effects); FAILED(found)) {
        return found;
    }
    ValueId current;
    const bool isSpecified = services->GetOptionFeature(setting).GetValue(current, kApiAssertMode);
    const CXString name = current.GetAsCpssString();
    const char* answer = "custom-color-output";
    if (current.GetValueEnum() == DataModelIds::VALUE_ENUM_UNSPECIFIED || name == CXString("unspecified") ||
        (effects && name == CXString("color")) || (!effects && name == CXString("automatic"))) {
        answer = "automatic-color-output";
    } else if (name == CXString("monochrome-grayscale")) {
        answer = "force-mono-output";
    }
    *value = InternString(CXString(answer));
    *specified = isSpecified ? TRUE : FALSE;
    return S_OK;
}

HRESULT TavikPrintDriverApiHandler::SetOutputColorHelper(const CXString& value)
{
    FeatureServices* services = nullptr;
    SettingIdentifier setting;
    bool effects = false;
    if (const HRESULT found = ApiFindOutputColor(*this, services, setting, effects); FAILED(found)) {
        return found;
    }
    CXString chosen;
    if (value == CXString("force-mono-output")) {
        chosen = CXString("monochrome-grayscale");
    } else if (value == CXString("automatic-color-output")) {
        chosen = CXString(effects ? "color" : "automatic");
    } else if (value == CXString("custom-color-output")) {
        return TAVIK_SETTINGS_E_READ_ONLY_VALUE;
    } else {
        return TAVIK_SETTINGS_E_VALUE_NOT_SUPPORTED;
    }
    return SetOptionValueIfSupported(*services, setting, chosen);
}

HRESULT TavikPrintDriverApiHandler::GetAccountingSystemSelectionHelper(const WCHAR** value, BOOL* specified)
{
    FeatureServices* services = nullptr;
    SettingIdentifier setting;
    if (FAILED(GetFeatureServices(&services)) || !ApiAccountingSelection(*services, setting)) {
        return TAVIK_SETTINGS_E_NOT_SUPPORTED;
    }
    ValueId current;
    const bool isSpecified = services->GetOptionFeature(setting).GetValue(current, kApiAssertMode);
    const CXString name = current.GetAsCpssString();
    *value = InternString(ApiIsAccountingSystem(name) ? name : CXString("none"));
    *specified = isSpecified ? TRUE : FALSE;
    return S_OK;
}

HRESULT TavikPrintDriverApiHandler::SetAccountingSystemSelectionHelper(const CXString& value)
{
    FeatureServices* services = nullptr;
    if (const HRESULT bound = GetFeatureServices(&services); FAILED(bound)) {
        return bound;
    }
    SettingIdentifier setting;
    if (!ApiAccountingSelection(*services, setting)) {
        return value == CXString("none") ? S_OK : TAVIK_SETTINGS_E_NOT_SUPPORTED;
    }
    MassSet massSet(*services);
    HRESULT result = TAVIK_SETTINGS_E_VALUE_NOT_SUPPORTED;
    // The generic choices take the first system the printer offers.
    const auto firstOffered = [&](std::initializer_list<const char*> systems) -> const char* {
        for (const char* system : systems) {
            if (ApiOffers(*services, setting, system)) {
                return system;
            }
        }
        return nullptr;
    };
    const char* chosen = nullptr;
    if (value == CXString("none") || ApiIsAccountingSystem(value)) {
        result = SetOptionValueIfSupported(*services, setting, value);
    } else if (value == CXString("generic-userid.helper")) {
        chosen = ApiOffers(*services, setting, "internal-tallimar") ? "internal-tallimar"
                 : ApiOffers(*services, setting, "accounting-basalt-user-only")
                     ? "accounting-basalt-user-and-account"
                     : nullptr;
    } else if (value == CXString("generic-accountid.helper")) {
        chosen = ApiOffers(*services, setting, "accounting-basalt-account-only") ? "accounting-basalt-user-and-account"
                                                                                 : nullptr;
    } else if (value == CXString("generic-userid-and-accountid.helper")) {
        chosen = firstOffered({"network-billing", "network", "accounting-basalt-user-and-account"});
    } else if (value == CXString("generic-billing.helper")) {
        chosen = firstOffered({"billing", "accounting-basalt-billing-only"});
    } else if (value == CXString("generic-sendall.helper")) {
        chosen = firstOffered({"local-billing-secure", "standard", "accounting-basalt-all"});
    }
    if (chosen != nullptr) {
        services->GetOptionFeature(setting).SetValue(
            ValueId(FeatureId(setting.GetLeafFeatureEnum()), CXString(chosen)), true, false);
        result = S_OK;
    }
    if (SUCCEEDED(result)) {
        SetStringOrKeywordValue(u"accounting-prompt-option.helper", u"never");
        SetStringOrKeywordValue(u"accounting-account-id-type.helper", u"default-group-account");
        SetStringOrKeywordValue(u"accounting-fdi-option-selection.helper", u"not-installed");
        for (const ApiPath& row : kApiWriteOnly) {
            UnspecifyAttribute(CXString(row.keyword).c_str());
        }
    }
    massSet.End();
    return result;
}

HRESULT TavikPrintDriverApiHandler::UnspecifyAccountingSystemSelection()
{
    FeatureServices* services = nullptr;
    if (const HRESULT bound = GetFeatureServices(&services); FAILED(bound)) {
        return bound;
    }
    SettingIdentifier setting;
    if (!ApiAccountingSelection(*services, setting)) {
        return TAVIK_SETTINGS_E_NOT_SUPPORTED;
    }
    services->GetFeature(SettingIdentifier(FeatureId(CXString(kApiAccountingSelectionFeature))))
        ->SetIsSpecified(false, false);
    return S_OK;
}

HRESULT TavikPrintDriverApiHandler::SetSecurePrintOverride(const CXString& passcode)
{
    FeatureServices* services = nullptr;
    if (const HRESULT bound = GetFeatureServices(&services); FAILED(bound)) {
        return bound;
    }
    const ApiSecurePrint secure = ApiSecurePrintSettings();
    MassSet massSet(*services);
    HRESULT result = TAVIK_SETTINGS_E_NOT_SUPPORTED;
    if (services->IsFeatureSupported(secure.overrideSetting, true) &&
        services->IsFeatureSupported(secure.jobType, true)) {
        result = SetOptionValueIfSupported(*services, secure.jobType, CXString("secure-print"));
        if (SUCCEEDED(result)) {
            services->GetStringFeature(secure.overrideSetting).SetValue(passcode);
        }
    }
    massSet.End();
    return result;
}

HRESULT TavikPrintDriverApiHandler::UnspecifySecurePrintOverrideHelper()
{
    FeatureServices* services = nullptr;
    if (const HRESULT bound = GetFeatureServices(&services); FAILED(bound)) {
        return bound;
    }
    const ApiSecurePrint secure = ApiSecurePrintSettings();
    SettingIdentifier password;
    ApiConvert(CXString("job-password"), password);
    MassSet massSet(*services);
    HRESULT result = TAVIK_SETTINGS_E_NOT_SUPPORTED;
    if (services->IsFeatureSupported(secure.jobType, true) && services->IsFeatureSupported(password, true)) {
        ValueId current;
        OptionFeatureRef type = services->GetOptionFeature(secure.jobType);
        if (type.GetValue(current, kApiAssertMode) && current.GetAsCpssString() == CXString("secure-print")) {
            services->GetFeature(password)->SetIsSpecified(false, false);
            SetOptionValueIfSupported(*services, secure.jobType, CXString("normal-print"));
        }
    }
    if (services->IsFeatureSupported(secure.overrideSetting, true)) {
        services->GetFeature(secure.overrideSetting)->SetIsSpecified(false, false);
        result = S_OK;
    }
    massSet.End();
    return result;
}
