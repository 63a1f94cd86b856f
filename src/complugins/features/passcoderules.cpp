#include "complugins/features/passcoderules.h"

#include <memory>

#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/bytesfeatureref.h"
#include "datamodel/featureref/stringcapability.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "deviceinterface/productidlists.h"
#include "workflow/workflowbase/workflowbase.h"

using namespace DataModelIds;

namespace {

constexpr auto kRulesJobPassword = static_cast<tagFeatureEnum>(638);
constexpr auto kRulesUiJobPasscode = static_cast<tagFeatureEnum>(2055);
constexpr auto kRulesSavePassword = static_cast<tagFeatureEnum>(640);
constexpr auto kRulesUiSavePasscode = static_cast<tagFeatureEnum>(2318);
constexpr auto kRulesJobSaveDisposition = static_cast<tagFeatureEnum>(202);
constexpr auto kRulesSaveInfo = static_cast<tagFeatureEnum>(203);
constexpr auto kRulesProductUid = static_cast<tagFeatureEnum>(543);
constexpr auto kRulesDeviceSecurePrint = static_cast<tagFeatureEnum>(978);
const auto kRulesNoAssert = static_cast<UnsupportedFeatureAssertEnum>(4);

// The data-model information ids of the workflow object.
constexpr std::int32_t kNuggetJobMinimum = 2;
constexpr std::int32_t kNuggetJobMaximum = 3;
constexpr std::int32_t kNuggetJobCharacters = 4;
constexpr std::int32_t kNuggetSavedMinimum = 5;
constexpr std::int32_t kNuggetSavedMaximum = 6;
constexpr std::int32_t kNuggetSavedCharacters = 7;

constexpr std::int32_t kSixCharacters = 6;
constexpr std::int32_t kMaximumForOtherFeatures = 12;
constexpr std::int32_t kMaximumJobUnsupported = 12;
constexpr std::int32_t kMaximumSavedUnsupported = 20;

SettingIdentifier RulesJobSetting()
{
    return SettingIdentifier(kRulesJobPassword);
}

SettingIdentifier RulesSavedJobSetting()
{
    return SettingIdentifier(kRulesJobSaveDisposition, kRulesSaveInfo, 0u, kRulesSavePassword);
}

}  // namespace

PasscodeRules::PasscodeRules(FeatureServices* featureServices, WorkflowBase* workflow, HANDLE printer)
    : m_pFeatureServices(featureServices), m_pWorkflow(workflow), m_hPrinter(printer)
{
}

PasscodeRules::Kind PasscodeRules::KindOf(tagFeatureEnum feature)
{
    if (feature == kRulesJobPassword || feature == kRulesUiJobPasscode) {
        return Kind::Job;
    }
    if (feature == kRulesSavePassword || feature == kRulesUiSavePasscode) {
        return Kind::SavedJob;
    }
    return Kind::None;
}

bool PasscodeRules::IsSettingSupported(Kind kind) const
{
    // Rules without a data model know of no supported setting.
    return m_pFeatureServices != nullptr &&
           m_pFeatureServices->IsFeatureSupported(kind == Kind::Job ? RulesJobSetting() : RulesSavedJobSetting(),
                                                  true);
}

bool PasscodeRules::IsSixCharacterModel() const
{
    CXString productUid;
    m_pFeatureServices->GetStringFeature(SettingIdentifier(kRulesProductUid)).GetValue(productUid, kRulesNoAssert);
    if (!ProductIdLists::Contains(ProductIdLists::kSixCharacterPasscode, productUid) ||
        !m_pFeatureServices->IsFeatureSupported(SettingIdentifier(kRulesDeviceSecurePrint), true)) {
        return false;
    }
    bool on = false;
    return m_pFeatureServices->GetBooleanFeature(SettingIdentifier(kRulesDeviceSecurePrint)).GetValue(on, kRulesNoAssert) &&
           on;
}

std::int32_t PasscodeRules::GetLength(tagFeatureEnum feature, bool& applies, bool maximum) const
{
    const Kind kind = KindOf(feature);
    if (kind == Kind::None) {
        return maximum ? kMaximumForOtherFeatures : 0;
    }
    if (m_pFeatureServices == nullptr && m_pWorkflow != nullptr) {
        const std::int32_t id = kind == Kind::Job ? (maximum ? kNuggetJobMaximum : kNuggetJobMinimum)
                                                  : (maximum ? kNuggetSavedMaximum : kNuggetSavedMinimum);
        return m_pWorkflow->GetDataModelInfoNuggetInteger(m_hPrinter, id, &applies);
    }
    if (!IsSettingSupported(kind)) {
        applies = false;
        if (!maximum) {
            return 0;
        }
        return kind == Kind::Job ? kMaximumJobUnsupported : kMaximumSavedUnsupported;
    }
    applies = true;
    if (IsSixCharacterModel()) {
        return kSixCharacters;
    }
    const SettingIdentifier setting = kind == Kind::Job ? RulesJobSetting() : RulesSavedJobSetting();
    const std::unique_ptr<const StringCapability> capability =
        m_pFeatureServices->GetBytesFeature(setting).GetStringCapabilities();
    return maximum ? capability->GetMaxCharacters() : capability->GetMinCharacters();
}

std::int32_t PasscodeRules::GetMinimumLength(tagFeatureEnum feature, bool& applies) const
{
    return GetLength(feature, applies, false);
}

std::int32_t PasscodeRules::GetMaximumLength(tagFeatureEnum feature, bool& applies) const
{
    return GetLength(feature, applies, true);
}

CXString PasscodeRules::GetAllowedCharacters(tagFeatureEnum feature, bool& applies) const
{
    const Kind kind = KindOf(feature);
    if (kind == Kind::None) {
        return CXString();
    }
    if (m_pFeatureServices == nullptr && m_pWorkflow != nullptr) {
        return m_pWorkflow->GetDataModelInfoNuggetString(
            m_hPrinter, kind == Kind::Job ? kNuggetJobCharacters : kNuggetSavedCharacters, &applies);
    }
    if (!IsSettingSupported(kind)) {
        applies = false;
        return "0123456789";
    }
    applies = true;
    const SettingIdentifier setting = kind == Kind::Job ? RulesJobSetting() : RulesSavedJobSetting();
    return m_pFeatureServices->GetBytesFeature(setting).GetStringCapabilities()->GetSupportedCharacters();
}

bool PasscodeRules::IsValidPasscode(tagFeatureEnum feature, const CXString& passcode) const
{
    bool applies = false;
    const std::int32_t minimum = GetMinimumLength(feature, applies);
    if (applies && passcode.GetLength() < minimum) {
        return false;
    }
    applies = false;
    const std::int32_t maximum = GetMaximumLength(feature, applies);
    if (applies && passcode.GetLength() > maximum) {
        return false;
    }
    applies = false;
    const CXString allowed = GetAllowedCharacters(feature, applies);
    if (applies) {
        for (int i = 0; i < passcode.GetLength(); ++i) {
            if (allowed.Find(passcode[i]) < 0) {
                return false;
            }
        }
    }
    return true;
}
