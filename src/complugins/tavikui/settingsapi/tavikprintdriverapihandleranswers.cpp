// The settings API's answers: the string pool and the answer buffers every
// list and text handed out lives in, the supported-value queries of slots
// 22 to 24 and 35, and the installable options.
#include <cstring>
#include <utility>

#include "complugins/features/finishingverticalfeature.h"
#include "complugins/tavikui/settingsapi/apientryboundary.h"
#include "complugins/tavikui/settingsapi/apioptionsettings.h"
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
#include "win/hresult.h"

namespace {

constexpr const char* kApiAnswerSource = "tavikui/settingsapi/answers";
constexpr const char* kApiAnswerInstallablePrefix = "installable-options-actual-col/";
constexpr const char* kApiSecurePrintHelper = "override-secure-print-pin-and-set-job-type.helper";

// An entry of the answers' part behind the settings API's exception
// boundary.
template <typename Work>
HRESULT ApiAnswerEntry(int line, const char* entry, Work&& work)
{
    return ApiEntryBoundary(kApiAnswerSource, line, entry, TAVIK_SETTINGS_E_EXCEPTION, std::forward<Work>(work));
}

// The bound data model and the installable option of a member keyword
// ("installable-duplex-unit-actual"): the binding's failure, or 0x80580008
// for a keyword that names no setting.
HRESULT ApiFindInstallableOption(TavikPrintDriverApiHandler& handler, const CXString& memberKeyword,
                                 FeatureServices*& services, SettingIdentifier& setting)
{
    if (const HRESULT bound = handler.GetFeatureServices(&services); FAILED(bound)) {
        return bound;
    }
    SettingIdentifier member;
    if (!ApiConvert(memberKeyword, member)) {
        return TAVIK_SETTINGS_E_UNKNOWN_KEYWORD;
    }
    ApiConvert(CXString(kApiAnswerInstallablePrefix) + FeatureId(member.GetLeafFeatureEnum()).GetAsCpssString(), setting);
    return S_OK;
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
    SettingIdentifier setting;
    if (const HRESULT found = ApiFindInstallableOption(*this, memberKeyword, services, setting); FAILED(found)) {
        return found;
    }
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
    SettingIdentifier setting;
    if (const HRESULT found = ApiFindInstallableOption(*this, memberKeyword, services, setting); FAILED(found)) {
        return found;
    }
    *supported = services->IsFeatureSupported(setting, true) ? TRUE : FALSE;
    return S_OK;
}

bool TavikPrintDriverApiHandler::IsSecurePrintOverrideAvailable()
{
    FeatureServices* services = nullptr;
    SettingIdentifier jobType;
    if (FAILED(GetFeatureServices(&services)) || !ApiConvert(CXString("tkdv-job-type"), jobType) ||
        !services->IsFeatureSupported(jobType, true)) {
        return false;
    }
    return ApiOffers(*services, jobType, "secure-print");
}

template <typename Work>
HRESULT TavikPrintDriverApiHandler::WithResolvedKeyword(const WCHAR* keyword, Work&& work)
{
    FeatureServices* services = nullptr;
    if (const HRESULT bound = GetFeatureServices(&services); FAILED(bound)) {
        return bound;
    }
    CXString name(keyword);
    if (name == CXString(kApiSecurePrintHelper)) {
        SettingIdentifier overrideSetting;
        if (!ApiConvert(CXString("tkdv-job-password-override"), overrideSetting) ||
            !services->IsFeatureSupported(overrideSetting, true) || !IsSecurePrintOverrideAvailable()) {
            return TAVIK_SETTINGS_E_NOT_SUPPORTED;
        }
        name = CXString("job-password");
    }
    if (AttributeStringConverter().IsHelperAttribute(name)) {
        return TAVIK_SETTINGS_E_WRONG_TYPE;
    }
    SettingIdentifier setting;
    if (!ApiConvert(name, setting)) {
        return TAVIK_SETTINGS_E_UNKNOWN_KEYWORD;
    }
    if (!services->IsFeatureSupported(setting, true)) {
        return TAVIK_SETTINGS_E_NOT_SUPPORTED;
    }
    return work(*services, setting, FeatureId(setting.GetLeafFeatureEnum()).GetUniqueSyntax());
}

HRESULT TavikPrintDriverApiHandler::GetSupportedIntValues(const WCHAR* keyword, LONG* minimum, LONG* maximum)
{
    const auto answer = [&](FeatureServices& services, const SettingIdentifier& setting, std::int32_t syntax) -> HRESULT {
        std::int32_t low = INT32_MIN;
        std::int32_t high = INT32_MAX;
        if (syntax == AttributeValue::AVTE_BYTES) {
            const std::unique_ptr<const StringCapability> capability =
                services.GetBytesFeature(setting).GetStringCapabilities();
            if (capability == nullptr) {
                return TAVIK_SETTINGS_E_WRONG_TYPE;
            }
            low = capability->GetMinCharacters();
            high = capability->GetMaxCharacters();
        } else if (syntax == AttributeValue::AVTE_INTEGER) {
            if (const std::unique_ptr<const RangeCapability> range =
                    services.GetIntegerFeature(setting).GetRangeCapabilities()) {
                range->GetRangeValues(low, high);
            }
        } else {
            return TAVIK_SETTINGS_E_WRONG_TYPE;
        }
        *minimum = low;
        *maximum = high;
        return S_OK;
    };
    return ApiAnswerEntry(__LINE__, "GetSupportedIntValues", [&]() -> HRESULT {
        if (keyword == nullptr || minimum == nullptr || maximum == nullptr) {
            return E_FAIL;
        }
        return WithResolvedKeyword(keyword, answer);
    });
}

HRESULT TavikPrintDriverApiHandler::GetSupportedCharacters(const WCHAR* keyword, const WCHAR** characters)
{
    const auto answer = [&](FeatureServices& services, const SettingIdentifier& setting, std::int32_t syntax) -> HRESULT {
        // Text settings carry no character capability of their own: only
        // the byte settings (passcodes, PINs) answer.
        if (syntax != AttributeValue::AVTE_BYTES) {
            return TAVIK_SETTINGS_E_WRONG_TYPE;
        }
        const std::unique_ptr<const StringCapability> capability =
            services.GetBytesFeature(setting).GetStringCapabilities();
        if (capability == nullptr) {
            return TAVIK_SETTINGS_E_WRONG_TYPE;
        }
        *characters = InternString(capability->GetSupportedCharacters());
        return S_OK;
    };
    return ApiAnswerEntry(__LINE__, "GetSupportedCharacters", [&]() -> HRESULT {
        if (keyword == nullptr || characters == nullptr) {
            return E_FAIL;
        }
        return WithResolvedKeyword(keyword, answer);
    });
}

HRESULT TavikPrintDriverApiHandler::AnswerList(
    const char* source, int line, const char* entry, const WCHAR* key, const char* suffix, BYTE** answer,
    DWORD* count, const std::function<HRESULT(const CXString&, std::vector<CXString>&)>& make)
{
    return ApiEntryBoundary(source, line, entry, TAVIK_SETTINGS_E_EXCEPTION, [&]() -> HRESULT {
        if (key == nullptr || answer == nullptr || count == nullptr) {
            return E_POINTER;
        }
        *answer = nullptr;
        *count = 0;
        const CXString text(key);
        std::vector<CXString> list;
        if (const HRESULT made = make(text, list); FAILED(made)) {
            return made;
        }
        PinAnswer(text + CXString(suffix), list, answer, count);
        return S_OK;
    });
}

HRESULT TavikPrintDriverApiHandler::GetSupportedFeatures(const WCHAR* key, BYTE** answer, DWORD* count)
{
    const auto make = [this](const CXString&, std::vector<CXString>& supported) {
        for (const CXString& keyword : m_keywordList) {
            BOOL isSupported = FALSE;
            if (SUCCEEDED(IsFeatureSupported(keyword.c_str(), &isSupported)) && isSupported != FALSE) {
                supported.push_back(keyword);
            }
        }
        return S_OK;
    };
    return AnswerList(kApiAnswerSource, __LINE__, "GetSupportedFeatures", key, "", answer, count, make);
}

HRESULT TavikPrintDriverApiHandler::GetSupportedStaplingFinishers(const WCHAR* key, BYTE** answer, DWORD* count)
{
    const auto make = [this](const CXString&, std::vector<CXString>& stapling) {
        const CXString unit("installable-output-delivery-unit-actual");
        std::vector<CXString> listed;
        // Without a session the listing fails and the answer is empty.
        GetSupportedInstallableOptionValues(unit, listed);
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
        return S_OK;
    };
    return AnswerList(kApiAnswerSource, __LINE__, "GetSupportedStaplingFinishers", key, ".stapling_finishers", answer,
                      count, make);
}
