// What the LAN fax feature does when what it observes changes: the job
// type's capabilities, the job type, the preferences it stores at once, the
// cover-sheet watermark and media size, the help path and imported colour
// settings. Events go to ProcessEvent (lanfaxverticalfeatureuievents.cpp).
#include <cstdint>

#include "complugins/features/lanfax/lanfaxfeatureids.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optioncapability.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/tables/valueenums.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/user.h"

using namespace DataModelIds;
using namespace DataModelValues;
namespace lfx = LanFaxFeatureIds;

namespace {

constexpr auto kLanFaxChangeNoAssert = static_cast<UnsupportedFeatureAssertEnum>(4);

// The kinds of stored preferences.
constexpr std::int32_t kLanFaxOptionPreference = 2;
constexpr std::int32_t kLanFaxStringPreference = 5;
constexpr std::int32_t kLanFaxBooleanPreference = 6;

// A preference stored as soon as it changes: its kind and its parent (the
// job's root, or the fax collection).
struct LanFaxPreference {
    tagFeatureEnum leaf;
    std::int32_t kind;
    bool inFaxCollection;
};

constexpr LanFaxPreference kLanFaxPreferences[] = {
    {lfx::kFirstTime, kLanFaxBooleanPreference, true},
    {lfx::kAddDuplicatePrompt, kLanFaxBooleanPreference, false},
    {lfx::kRemoveRecipientPrompt, kLanFaxBooleanPreference, false},
    {lfx::kPersistRecipients, kLanFaxBooleanPreference, false},
    {lfx::kPersistNotes, kLanFaxBooleanPreference, false},
    {lfx::kPersistEmail, kLanFaxBooleanPreference, false},
    {lfx::kPersonalPhonebook, kLanFaxStringPreference, false},
    {lfx::kSharedPhonebook, kLanFaxStringPreference, false},
    {lfx::kDefaultPhonebookOptions, kLanFaxOptionPreference, false},
};

bool LanFaxDiffersFromDefault(const OptionFeatureRef& feature)
{
    return feature.GetValue() != feature.GetDefaultValue();
}

void LanFaxRestoreDefault(OptionFeatureRef feature)
{
    feature.SetValue(feature.GetDefaultValue(), true, false);
}

}  // namespace

void LanFaxVerticalFeature::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    if (const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification)) {
        for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
            if (const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext())) {
                ProcessFeatureChange(*change);
            }
        }
        return;
    }
    if (const auto* event = dynamic_cast<const EventNotification*>(&notification)) {
        ProcessEvent(*event);
    }
}

void LanFaxVerticalFeature::ProcessFeatureChange(const FeatureChangeNotification& change)
{
    const SettingsEnum instance = change.GetSettingsInstanceId().GetSettingsEnum();
    const FeatureChangeEnum kind = change.GetFeatureChangeId().GetFeatureChangeEnum();
    const tagFeatureEnum leaf = change.GetSettingIdWithContext().GetLeafFeatureEnum();

    if (instance == SETTINGS_CAPABILITIES) {
        if (leaf != lfx::kJobType || m_pSourceDataIntegrator == nullptr) {
            return;
        }
        std::vector<ValueId> jobTypes;
        Capabilities().GetSupportedValues(SettingIdentifier(lfx::kJobType), jobTypes);
        m_bLanFaxSupported = false;
        for (const ValueId& jobType : jobTypes) {
            m_bLanFaxSupported = m_bLanFaxSupported || jobType.GetValueEnum() == VAL_TKDV_JOB_TYPE_FAX;
        }
        if (m_bLanFaxSupported) {
            AddModelConstraints();
        }
        return;
    }
    if (instance != SETTINGS_CURRENT || m_pFeatureServices == nullptr) {
        return;
    }
    if (kind == FEAT_CHANGE_FEATURE_IMPORTED) {
        const ListOfFeaturesRef current = m_pFeatureServices->GetFeatures();
        if (LanFaxDiffersFromDefault(current.GetOptionFeature(FeatureId(lfx::kColorAdjustmentSet)))) {
            m_bColorAdjustmentImported = true;
        }
        if (LanFaxDiffersFromDefault(current.GetOptionFeature(FeatureId(lfx::kColorOutputCorrection)))) {
            m_bColorCorrectionImported = true;
        }
        return;
    }
    if (kind != FEAT_CHANGE_VALUE_CHANGED) {
        return;
    }
    for (const LanFaxPreference& preference : kLanFaxPreferences) {
        if (preference.leaf == leaf) {
            StoreFaxPreference(leaf, preference.kind,
                               preference.inFaxCollection ? SettingIdentifier(lfx::kFaxOutCol) : SettingIdentifier());
            return;
        }
    }
    switch (static_cast<int>(leaf)) {
    case lfx::kJobType:
        ProcessJobTypeChange();
        break;
    case lfx::kCoverSheetWatermark:
        ProcessCoversheetWatermarkChange();
        break;
    case lfx::kCoverSheetMediaSize:
        SetCoversheetMediaSize(m_pFeatureServices->GetFeatures());
        break;
    case lfx::kHelpPath:
        m_pFeatureServices->GetFeatures().GetStringFeature(FeatureId(lfx::kHelpPath)).GetValue(m_strHelpPath,
                                                                                          kLanFaxChangeNoAssert);
        break;
    default:
        break;
    }
}

void LanFaxVerticalFeature::ProcessJobTypeChange()
{
    const OptionFeatureRef jobType = m_pFeatureServices->GetOptionFeature(SettingIdentifier(lfx::kJobType));
    const std::unique_ptr<const OptionCapability> capability = jobType.GetOptionCapabilities();
    const ValueId fax(static_cast<tagValueEnum>(VAL_TKDV_JOB_TYPE_FAX));
    if (!capability || !capability->ValueIsSupported(fax)) {
        return;
    }
    m_veJobType = jobType.GetValue().GetValueEnum();
    if (m_veJobType == VAL_TKDV_JOB_TYPE_FAX) {
        m_bFaxJobSelected = true;
        if (ReadFaxDataFile(true, false)) {
            m_pFeatureServices->GetListOfFeatures(SettingIdentifier(lfx::kFaxOutCol)).SetIsSpecified(true);
            ApplyFaxDataToCurrentSettings(*m_pFeatureServices);
        }
        UpdateLDAPSettings(VAL_TKDV_PRIV_UI_LANFAX_LDAP_STATUS_DISABLED);
        if (m_pFeatureServices->IsFeatureSupported(SettingIdentifier(lfx::kFaxOutCol, lfx::kJobPassword), true)) {
            LoadFaxPasscode();
        }
        if (m_bDocumentEventContext && !m_bTkptSupport && m_pSourceDataIntegrator != nullptr) {
            std::vector<Resolution> resolutions;
            Capabilities().GetResolutions(SettingIdentifier(lfx::kPrinterResolution), resolutions);
            m_pFeatureServices->GetBooleanFeature(SettingIdentifier(lfx::kDisableFaxOutputQuality))
                .SetValue(!resolutions.empty());
        }
    } else {
        if (m_bColorDevice && m_bFaxJobSelected) {
            const ListOfFeaturesRef current = m_pFeatureServices->GetFeatures();
            LanFaxRestoreDefault(current.GetOptionFeature(FeatureId(lfx::kMsColorMode)));
            if (m_pSourceDataIntegrator != nullptr) {
                if (Capabilities().IsFeatureSupported(SettingIdentifier(lfx::kColorOutputCorrection), true, true) &&
                    !m_bColorCorrectionImported) {
                    LanFaxRestoreDefault(current.GetOptionFeature(FeatureId(lfx::kColorOutputCorrection)));
                }
                if (Capabilities().IsFeatureSupported(SettingIdentifier(lfx::kColorAdjustmentSet), true, true) &&
                    !m_bColorAdjustmentImported) {
                    LanFaxRestoreDefault(current.GetOptionFeature(FeatureId(lfx::kColorAdjustmentSet)));
                }
            }
        }
        m_bFaxJobSelected = false;
    }
    m_bColorAdjustmentImported = false;
    m_bColorCorrectionImported = false;
}

void LanFaxVerticalFeature::ProcessCoversheetWatermarkChange()
{
    if (!m_pFeatureServices->GetListOfFeatures(SettingIdentifier(lfx::kFaxOutCol)).IsSpecified()) {
        return;
    }
    const ValueId watermark = GetCoversheetWatermark();
    bool valid = false;
    if (watermark.GetValueEnum() != VALUE_ENUM_UNSPECIFIED) {
        const std::int32_t number = GetCoversheetWatermarkNumber(watermark);
        valid = number == 0 || number == kOtherCoversheetWatermarkNumber || IsNamedCoversheetWatermark(number);
    }
    if (valid) {
        SetCoversheetWatermarkType(m_pFeatureServices->GetFeatures(), watermark);
    } else {
        // Back to no watermark without hearing of that change again: the
        // feature's own registration is lifted around its write.
        const SettingsInstanceId current(SETTINGS_CURRENT);
        const SettingIdentifier setting(lfx::kFaxOutCol, lfx::kCoverSheetCol, lfx::kCoverSheetWatermark);
        m_pFeatureServices->UnregisterObserver(*this, current, setting, OBSERVER_PRIORITY_FEATURE_SYNC);
        SetCoversheetWatermark(m_pFeatureServices->GetFeatures(), GetNoneCoversheetWatermark());
        m_pFeatureServices->RegisterObserver(*this, current, setting, OBSERVER_PRIORITY_FEATURE_SYNC);
        // The type follows: left alone it would name the gone watermark's.
        SetCoversheetWatermarkType(m_pFeatureServices->GetFeatures(), GetNoneCoversheetWatermark());
    }
    m_pFeatureServices->ProcessEvent(EventNotification(EventId(EVENT_LANFAX_COVERSHEET_WATERMARK_CHANGED)));
}

void LanFaxVerticalFeature::StoreFaxPreference(tagFeatureEnum leaf, std::int32_t kind, const SettingIdentifier& parent)
{
    if (!m_bCanWriteHkcu || m_pFeatureServices == nullptr || m_strPreferencesKey.IsEmpty()) {
        return;
    }
    CXString name;
    for (const auto& [preference, valueName] :
         {std::pair{lfx::kFirstTime, &m_strFirstTimeName}, std::pair{lfx::kAddDuplicatePrompt, &m_strAddDupRecPromptName},
          std::pair{lfx::kRemoveRecipientPrompt, &m_strRemoveRecPromptName},
          std::pair{lfx::kPersistRecipients, &m_strPersistRecipientsName},
          std::pair{lfx::kPersistNotes, &m_strPersistCoversheetNotesName},
          std::pair{lfx::kPersistEmail, &m_strPersistConfirmationEmailName},
          std::pair{lfx::kPersonalPhonebook, &m_strPersonalPhonebookName},
          std::pair{lfx::kSharedPhonebook, &m_strSharedPhonebookName},
          std::pair{lfx::kDefaultPhonebookOptions, &m_strDefaultPhonebookOptionsName}}) {
        if (preference == leaf) {
            name = *valueName;
        }
    }
    if (name.IsEmpty()) {
        return;
    }
    const SettingIdentifier setting(parent, leaf);
    try {
        User user("PrinterDriver");
        if (kind == kLanFaxBooleanPreference) {
            bool value = false;
            m_pFeatureServices->GetBooleanFeature(setting).GetValue(value, kLanFaxChangeNoAssert);
            user.StoreUserDataBooleanInRegistry(m_strPreferencesKey, name, value);
        } else if (kind == kLanFaxStringPreference) {
            CXString value;
            m_pFeatureServices->GetStringFeature(setting).GetValue(value, kLanFaxChangeNoAssert);
            user.StoreUserDataStringInRegistry(m_strPreferencesKey, name, value);
        } else if (kind == kLanFaxOptionPreference) {
            user.StoreUserDataStringInRegistry(m_strPreferencesKey, name,
                                               m_pFeatureServices->GetOptionFeature(setting).GetValue().GetValueName());
        }
    } catch (const TavikException&) {
        // A preference that cannot be stored is asked again next time.
    }
}
