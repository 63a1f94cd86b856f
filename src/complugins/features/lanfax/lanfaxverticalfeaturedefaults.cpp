// The LAN fax defaults and the user's fax preferences.
#include "complugins/features/lanfax/lanfaxfeatureids.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "complugins/features/lanfax/phonebookfiletype.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/tables/valueenums.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/user.h"

using namespace DataModelIds;
using namespace DataModelValues;
namespace lfx = LanFaxFeatureIds;

namespace {

void LanFaxSetOption(const OptionFeatureRef& feature, std::int32_t value)
{
    OptionFeatureRef(feature).SetValue(ValueId(static_cast<tagValueEnum>(value)), true, false);
}

void LanFaxSetEmptyStrings(const ListOfFeaturesRef& list, std::initializer_list<tagFeatureEnum> features)
{
    for (const tagFeatureEnum feature : features) {
        list.GetStringFeature(FeatureId(feature)).SetValue(CXString());
    }
}

}  // namespace

void LanFaxVerticalFeature::SetLanFaxDefaults()
{
    const ListOfFeaturesRef defaults = m_pSourceDataIntegrator->GetDefaultSettings();
    const ListOfFeaturesRef fax = defaults.GetListOfFeatures(FeatureId(lfx::kFaxOutCol));
    const ListOfFeaturesRef cover = fax.GetListOfFeatures(FeatureId(lfx::kCoverSheetCol));
    const ListOfFeaturesRef directory = defaults.GetListOfFeatures(FeatureId(lfx::kLdapCol));

    defaults.GetStringFeature(FeatureId(lfx::kPasscode)).SetValue(CXString());
    defaults.GetListOfFeatures(FeatureId(lfx::kCoverSheetCol))
        .GetOptionFeature(FeatureId(lfx::kCoverSheetWatermark))
        .SetValue(GetNoneCoversheetWatermark(), true, false);
    defaults.GetBooleanFeature(FeatureId(lfx::kDisableFaxOutputQuality)).SetValue(false);
    LanFaxSetOption(fax.GetOptionFeature(FeatureId(lfx::kCoverSheet)), VAL_LANFAX_COVERSHEET_OFF);
    LanFaxSetOption(fax.GetOptionFeature(FeatureId(lfx::kRecipientInfo)), VAL_LANFAX_RECIPIENTINFO_SHOW);
    LanFaxSetOption(fax.GetOptionFeature(FeatureId(lfx::kSenderInfo)), VAL_LANFAX_SENDERINFO_SHOW);
    for (const auto& [feature, value] : {std::pair{lfx::kAddDuplicatePrompt, true}, std::pair{lfx::kRemoveRecipientPrompt, true},
                                         std::pair{lfx::kPersistRecipients, false}, std::pair{lfx::kPersistNotes, false},
                                         std::pair{lfx::kPersistEmail, false}}) {
        defaults.GetBooleanFeature(FeatureId(feature)).SetValue(value);
    }
    LanFaxSetOption(defaults.GetOptionFeature(FeatureId(lfx::kDefaultPhonebookOptions)),
                    VAL_TKDV_PRIV_UI_LANFAX_DEFAULT_PHONEBOOK_OPTIONS_TKDV_PRIV_UI_DEFAULT_PHONEBOOK_PERSONAL);
    LanFaxSetOption(defaults.GetOptionFeature(FeatureId(lfx::kPhonebookOptions)), VAL_TKDV_PRIV_UI_PHONEBOOK_PERSONAL);
    LanFaxSetOption(defaults.GetOptionFeature(FeatureId(lfx::kPhonebookToEdit)), VALUE_ENUM_UNSPECIFIED);

    const User user("PrinterDriver");
    CXString personal;
    if (!m_strPreferencesKey.IsEmpty()) {
        personal = user.GetUserDataStringFromRegistry(m_strPreferencesKey, m_strPersonalPhonebookName, CXString());
    }
    if (personal.IsEmpty()) {
        personal = GetDefaultPhoneBookPath();
    }
    defaults.GetStringFeature(FeatureId(lfx::kPersonalPhonebook)).SetValue(personal);
    defaults.GetStringFeature(FeatureId(lfx::kSharedPhonebook)).SetValue(CXString());

    // The recipient that the defaults of a new recipient come from.
    const std::unique_ptr<SettingIdentifier> recipient =
        defaults.GetAppropriateFeatureForDefaults(SettingIdentifier(lfx::kFaxOutCol, lfx::kRecipientsCol));
    if (recipient) {
        defaults.GetIntegerFeatureFromContext(SettingIdentifier(*recipient, lfx::kRecipientId)).SetValue(-1);
        for (const tagFeatureEnum text :
             {lfx::kRecipientName, lfx::kDestination, lfx::kRecipientOrganization, lfx::kRecipientVoicePhone, lfx::kRecipientEmail}) {
            defaults.GetStringFeatureFromContext(SettingIdentifier(*recipient, text)).SetValue(CXString());
        }
        LanFaxSetOption(defaults.GetOptionFeatureFromContext(SettingIdentifier(*recipient, lfx::kRecipientType)),
                        VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_PERSONAL_ENTRY);
    }

    LanFaxSetOption(cover.GetOptionFeature(FeatureId(lfx::kCoverSheetMediaSize)),
                    m_oOperatingSystem.IsMetricCountry() ? VAL_ISO_A4 : VAL_NA_LETTER);
    SetCoversheetMediaSize(defaults);
    LanFaxSetEmptyStrings(cover, {lfx::kCoverSheetName, lfx::kCoverSheetOrganization, lfx::kCoverSheetVoiceNumber,
                                  lfx::kCoverSheetFaxNumber, lfx::kCoverSheetEmail, lfx::kCoverSheetText, lfx::kCoverSheetNotes});
    cover.GetOptionFeature(FeatureId(lfx::kCoverSheetWatermark)).SetValue(GetNoneCoversheetWatermark(), true, false);
    LanFaxSetOption(cover.GetOptionFeature(FeatureId(lfx::kCoverSheetDrawMode)), VAL_BLENDED);
    LanFaxSetOption(cover.GetOptionFeature(FeatureId(lfx::kCoverSheetWatermarkType)), VAL_WM_TYPE_NONE);

    LanFaxSetEmptyStrings(directory, {lfx::kLdapPrimaryHost, lfx::kLdapBackupHost});
    directory.GetIntegerFeature(FeatureId(lfx::kLdapPrimaryPort)).SetValue(389);
    directory.GetIntegerFeature(FeatureId(lfx::kLdapBackupPort)).SetValue(389);
    LanFaxSetOption(directory.GetOptionFeature(FeatureId(lfx::kLdapServerType)), VAL_LDAP_SERVER_TYPE_OTHER);
    // The status is a member of the job, where it is supported.
    if (Capabilities().IsFeatureSupported(SettingIdentifier(lfx::kLdapStatus), true, true)) {
        LanFaxSetOption(defaults.GetOptionFeature(FeatureId(lfx::kLdapStatus)), VAL_TKDV_PRIV_UI_LANFAX_LDAP_STATUS_DISABLED);
    }
    LanFaxSetEmptyStrings(directory, {lfx::kLdapSearchRoot, lfx::kLdapLoginName, lfx::kLdapLookupName, lfx::kLdapEmailAddress,
                                      lfx::kLdapLookupPhone, lfx::kLdapHome, lfx::kLdapBusinessOffice, lfx::kLdapCity, lfx::kLdapState,
                                      lfx::kLdapZip, lfx::kLdapCountry, lfx::kLdapFaxNumber});
}

void LanFaxVerticalFeature::LoadFaxPreferences(FeatureServices& services)
{
    const ListOfFeaturesRef current = services.GetFeatures();
    const ListOfFeaturesRef fax = current.GetListOfFeatures(FeatureId(lfx::kFaxOutCol));
    // Without the printer there is no key of its own: every preference
    // reads as what it is when none is stored.
    const CXString& key = m_strPreferencesKey;
    const User user("PrinterDriver");
    const auto text = [&](const CXString& name) {
        return key.IsEmpty() ? CXString() : user.GetUserDataStringFromRegistry(key, name, CXString());
    };
    const auto flag = [&](const CXString& name, bool absent) {
        return key.IsEmpty() ? absent : user.GetUserDataBooleanFromRegistry(key, name, absent);
    };

    current.GetStringFeature(FeatureId(lfx::kSharedPhonebook)).SetValue(text(m_strSharedPhonebookName));
    const CXString book = text(m_strDefaultPhonebookOptionsName);
    if (!book.IsEmpty()) {
        const ValueId value = Capabilities().GetValueIdForStringValue(FeatureId(lfx::kDefaultPhonebookOptions), book);
        if (value.GetValueEnum() != VALUE_ENUM_UNSPECIFIED) {
            current.GetOptionFeature(FeatureId(lfx::kDefaultPhonebookOptions)).SetValue(value, true, false);
        }
    }
    current.GetBooleanFeature(FeatureId(lfx::kAddDuplicatePrompt)).SetValue(flag(m_strAddDupRecPromptName, true));
    current.GetBooleanFeature(FeatureId(lfx::kRemoveRecipientPrompt)).SetValue(flag(m_strRemoveRecPromptName, true));
    current.GetBooleanFeature(FeatureId(lfx::kPersistRecipients)).SetValue(flag(m_strPersistRecipientsName, false));
    current.GetBooleanFeature(FeatureId(lfx::kPersistNotes)).SetValue(flag(m_strPersistCoversheetNotesName, false));
    current.GetBooleanFeature(FeatureId(lfx::kPersistEmail)).SetValue(flag(m_strPersistConfirmationEmailName, false));
    fax.GetBooleanFeature(FeatureId(lfx::kFirstTime)).SetValue(flag(m_strFirstTimeName, true));
}
