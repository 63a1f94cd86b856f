// The settings API's answers: the string pool and the answer buffers every
// list and text handed out lives in, the supported-value queries of slots
// 22 to 24 and 35, and the installable options.
#include <cstring>

#include "complugins/features/finishingverticalfeature.h"
#include "complugins/tavikui/settingsapi/tavikprintdriverapihandler.h"
#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/attributestringconverter.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/bytesfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/optioncapability.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/optionwithstate.h"
#include "datamodel/featureref/rangecapability.h"
#include "datamodel/featureref/stringcapability.h"
#include "toolbelt/exceptionboundary.h"
#include "win/hresult.h"

namespace {

constexpr const char* kApiAnswerSource = "tavikui/settingsapi/answers";
constexpr const char* kApiAnswerInstallablePrefix = "installable-options-actual-col/";
constexpr const char* kApiSecurePrintHelper = "override-secure-print-pin-and-set-job-type.helper";

HRESULT ApiAnswerException(int line, const char* entry)
{
    ReportCurrentException(false, kApiAnswerSource, line, CXString("TavikPrintDriverApiHandler::") + CXString(entry));
    return TAVIK_SETTINGS_E_EXCEPTION;
}

bool ApiAnswerConvert(const CXString& path, SettingIdentifier& setting)
{
    setting = SettingIdentifier();
    return AttributeStringConverter().CreateFeatureIdWithContextFromAttributeString(path, setting);
}

}  // namespace

const WCHAR* TavikPrintDriverApiHandler::InternString(const CXString& text)
{
    auto pooled = std::make_shared<const CXString>(text);
    return (*m_stringPool.insert(std::move(pooled)).first)->c_str();
}

void TavikPrintDriverApiHandler::PinAnswer(const CXString& key, const std::vector<CXString>& texts, BYTE** answer,
                                           DWORD* count)
{
    // 8-byte text pointers, the last one null.
    auto buffer = std::make_shared<ByteBuffer>((texts.size() + 1) * sizeof(std::uint64_t));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto address = reinterpret_cast<std::uint64_t>(InternString(texts[i]));
        std::memcpy(buffer->GetData() + i * sizeof address, &address, sizeof address);
    }
    m_answerMap.erase(key);
    m_answerMap.emplace(key, buffer);
    *count = static_cast<DWORD>(texts.size());
    *answer = buffer->GetData();
}

bool TavikPrintDriverApiHandler::GetInstallableOptionName(const CXString& keyword, CXString& name)
{
    const CXString prefix(kApiAnswerInstallablePrefix);
    if (keyword.Find(prefix) != 0) {
        return false;
    }
    name = keyword.Mid(keyword.ReverseFind(u'/') + 1);
    return !name.IsEmpty();
}

HRESULT TavikPrintDriverApiHandler::GetSupportedInstallableOptionValues(const CXString& memberKeyword,
                                                                        std::vector<CXString>& values)
{
    values.clear();
    FeatureServices* services = nullptr;
    if (const HRESULT bound = GetFeatureServices(&services); FAILED(bound)) {
        return bound;
    }
    SettingIdentifier member;
    if (!ApiAnswerConvert(memberKeyword, member)) {
        return TAVIK_SETTINGS_E_UNKNOWN_KEYWORD;
    }
    SettingIdentifier setting;
    ApiAnswerConvert(CXString(kApiAnswerInstallablePrefix) + FeatureId(member.GetLeafFeatureEnum()).GetAsCpssString(),
                     setting);
    if (!services->IsFeatureSupported(setting, true)) {
        return TAVIK_SETTINGS_E_NOT_SUPPORTED;
    }
    if (FeatureId(setting.GetLeafFeatureEnum()).GetUniqueSyntax() != AttributeValue::AVTE_OPTION) {
        return TAVIK_SETTINGS_E_WRONG_TYPE;
    }
    if (const std::unique_ptr<const OptionCapability> capability =
            services->GetOptionFeature(setting).GetOptionCapabilities()) {
        for (int i = 0; i < capability->GetNumberOfValues(); ++i) {
            values.push_back(capability->GetOptionWithState(static_cast<unsigned>(i)).GetOptionDisplayString());
        }
    }
    return S_OK;
}

HRESULT TavikPrintDriverApiHandler::IsInstallableOptionSupported(const CXString& memberKeyword, BOOL* supported)
{
    if (supported == nullptr) {
        return E_POINTER;
    }
    *supported = FALSE;
    FeatureServices* services = nullptr;
    if (const HRESULT bound = GetFeatureServices(&services); FAILED(bound)) {
        return bound;
    }
    SettingIdentifier member;
    if (!ApiAnswerConvert(memberKeyword, member)) {
        return TAVIK_SETTINGS_E_UNKNOWN_KEYWORD;
    }
    SettingIdentifier setting;
    ApiAnswerConvert(CXString(kApiAnswerInstallablePrefix) + FeatureId(member.GetLeafFeatureEnum()).GetAsCpssString(),
                     setting);
    *supported = services->IsFeatureSupported(setting, true) ? TRUE : FALSE;
    return S_OK;
}

bool TavikPrintDriverApiHandler::IsSecurePrintOverrideAvailable()
{
    FeatureServices* services = nullptr;
    SettingIdentifier jobType;
    if (FAILED(GetFeatureServices(&services)) || !ApiAnswerConvert(CXString("tkdv-job-type"), jobType) ||
        !services->IsFeatureSupported(jobType, true)) {
        return false;
    }
    const FeatureId feature(jobType.GetLeafFeatureEnum());
    if (!ValueId::DoesValueIdExist(feature, CXString("secure-print"))) {
        return false;
    }
    const std::unique_ptr<const OptionCapability> capability = services->GetOptionFeature(jobType).GetOptionCapabilities();
    return capability != nullptr && capability->ValueIsSupported(ValueId(feature, CXString("secure-print")));
}

HRESULT TavikPrintDriverApiHandler::ResolveKeyword(const WCHAR* keyword, FeatureServices*& services,
                                                   SettingIdentifier& setting, std::int32_t& syntax)
{
    if (const HRESULT bound = GetFeatureServices(&services); FAILED(bound)) {
        return bound;
    }
    CXString name(keyword);
    if (name == CXString(kApiSecurePrintHelper)) {
        SettingIdentifier overrideSetting;
        if (!ApiAnswerConvert(CXString("tkdv-job-password-override"), overrideSetting) ||
            !services->IsFeatureSupported(overrideSetting, true) || !IsSecurePrintOverrideAvailable()) {
            return TAVIK_SETTINGS_E_NOT_SUPPORTED;
        }
        name = CXString("job-password");
    }
    if (AttributeStringConverter().IsHelperAttribute(name)) {
        return TAVIK_SETTINGS_E_WRONG_TYPE;
    }
    if (!ApiAnswerConvert(name, setting)) {
        return TAVIK_SETTINGS_E_UNKNOWN_KEYWORD;
    }
    if (!services->IsFeatureSupported(setting, true)) {
        return TAVIK_SETTINGS_E_NOT_SUPPORTED;
    }
    syntax = FeatureId(setting.GetLeafFeatureEnum()).GetUniqueSyntax();
    return S_OK;
}

HRESULT TavikPrintDriverApiHandler::GetSupportedIntValues(const WCHAR* keyword, LONG* minimum, LONG* maximum)
{
    try {
        if (keyword == nullptr || minimum == nullptr || maximum == nullptr) {
            return E_FAIL;
        }
        FeatureServices* services = nullptr;
        SettingIdentifier setting;
        std::int32_t syntax = 0;
        if (const HRESULT resolved = ResolveKeyword(keyword, services, setting, syntax); FAILED(resolved)) {
            return resolved;
        }
        std::int32_t low = INT32_MIN;
        std::int32_t high = INT32_MAX;
        if (syntax == AttributeValue::AVTE_BYTES) {
            const std::unique_ptr<const StringCapability> capability =
                services->GetBytesFeature(setting).GetStringCapabilities();
            if (capability == nullptr) {
                return TAVIK_SETTINGS_E_WRONG_TYPE;
            }
            low = capability->GetMinCharacters();
            high = capability->GetMaxCharacters();
        } else if (syntax == AttributeValue::AVTE_INTEGER) {
            if (const std::unique_ptr<const RangeCapability> range =
                    services->GetIntegerFeature(setting).GetRangeCapabilities()) {
                range->GetRangeValues(low, high);
            }
        } else {
            return TAVIK_SETTINGS_E_WRONG_TYPE;
        }
        *minimum = low;
        *maximum = high;
        return S_OK;
    } catch (...) {
        return ApiAnswerException(__LINE__, "GetSupportedIntValues");
    }
}

HRESULT TavikPrintDriverApiHandler::GetSupportedCharacters(const WCHAR* keyword, const WCHAR** characters)
{
    try {
        if (keyword == nullptr || characters == nullptr) {
            return E_FAIL;
        }
        FeatureServices* services = nullptr;
        SettingIdentifier setting;
        std::int32_t syntax = 0;
        if (const HRESULT resolved = ResolveKeyword(keyword, services, setting, syntax); FAILED(resolved)) {
            return resolved;
        }
        // Text settings carry no character capability of their own: only
        // the byte settings (passcodes, PINs) answer.
        if (syntax != AttributeValue::AVTE_BYTES) {
            return TAVIK_SETTINGS_E_WRONG_TYPE;
        }
        const std::unique_ptr<const StringCapability> capability =
            services->GetBytesFeature(setting).GetStringCapabilities();
        if (capability == nullptr) {
            return TAVIK_SETTINGS_E_WRONG_TYPE;
        }
        *characters = InternString(capability->GetSupportedCharacters());
        return S_OK;
    } catch (...) {
        return ApiAnswerException(__LINE__, "GetSupportedCharacters");
    }
}

HRESULT TavikPrintDriverApiHandler::GetSupportedFeatures(const WCHAR* key, BYTE** answer, DWORD* count)
{
    if (key == nullptr || answer == nullptr || count == nullptr) {
        return E_POINTER;
    }
    *answer = nullptr;
    *count = 0;
    try {
        std::vector<CXString> supported;
        for (const CXString& keyword : m_keywordList) {
            BOOL isSupported = FALSE;
            if (SUCCEEDED(IsFeatureSupported(keyword.c_str(), &isSupported)) && isSupported != FALSE) {
                supported.push_back(keyword);
            }
        }
        PinAnswer(CXString(key), supported, answer, count);
        return S_OK;
    } catch (...) {
        return ApiAnswerException(__LINE__, "GetSupportedFeatures");
    }
}

HRESULT TavikPrintDriverApiHandler::GetSupportedStaplingFinishers(const WCHAR* key, BYTE** answer, DWORD* count)
{
    if (key == nullptr || answer == nullptr || count == nullptr) {
        return E_POINTER;
    }
    *answer = nullptr;
    *count = 0;
    try {
        const CXString unit("installable-output-delivery-unit-actual");
        std::vector<CXString> listed;
        // Without a session the listing fails and the answer is empty.
        GetSupportedInstallableOptionValues(unit, listed);
        std::vector<CXString> stapling;
        if (!listed.empty()) {
            FinishingVerticalFeature* finishing = m_workflowObject->GetFinishingVerticalFeature();
            const FeatureId feature(unit);
            for (const CXString& value : listed) {
                if (ValueId::DoesValueIdExist(feature, value) &&
                    finishing->IsFinishingValueSupported(ValueId(feature, value).GetValueEnum())) {
                    stapling.push_back(value);
                }
            }
        }
        PinAnswer(CXString(key) + CXString(".stapling_finishers"), stapling, answer, count);
        return S_OK;
    } catch (...) {
        return ApiAnswerException(__LINE__, "GetSupportedStaplingFinishers");
    }
}
