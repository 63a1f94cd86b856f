// The LAN fax feature's members and its part in the population of a model.
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "toolbelt/attributebytesindexedlist.h"

#include <vector>

#include "complugins/features/lanfax/lanfaxfeatureids.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/tables/valueenums.h"
#include "deviceinterface/productidlists.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/productdata.h"
#include "toolbelt/user.h"

using namespace DataModelIds;
using namespace DataModelValues;
namespace lfx = LanFaxFeatureIds;

namespace {

// The product data's information entry that says whether the model is a
// colour one.
constexpr std::int32_t kLanFaxColorInfo = 14;

// The fax ids are plain tagFeatureEnum constants, while the capability calls take FeatureId lists.
// The vector's range constructor converts each one and keeps the order given.
std::vector<FeatureId> LanFaxFeatures(std::initializer_list<tagFeatureEnum> features)
{
    return std::vector<FeatureId>(features.begin(), features.end());
}

// The identifier is built on the first call, so it does not depend on the order in which static
// objects of different source files are initialised. Registering and unregistering the job type
// observer both use it, which keeps their arguments equal.
const SettingIdentifier& LanFaxJobTypeSetting()
{
    static const SettingIdentifier setting(lfx::kJobType);
    return setting;
}

}  // namespace

// Nothing is read from the product data here; the pointer is only stored, and
// RegisterForIntegrateSourceDataChanges takes the model's values from it later. Whether HKCU may
// be written is asked once and kept for the object's lifetime.
LanFaxVerticalFeature::LanFaxVerticalFeature(ProductData* productData)
    : m_strAddDupRecPromptName("AddDupRecPrompt"),
      m_strRemoveRecPromptName("RemoveRecPrompt"),
      m_strPersistRecipientsName("PersistRecipients"),
      m_strPersistCoversheetNotesName("PersistCoversheetNotes"),
      m_strPersistConfirmationEmailName("PersistConfirmationEmail"),
      m_strFirstTimeName("FirstTime"),
      m_strPersonalPhonebookName("XFaxPersonalPhonebook2"),
      m_strSharedPhonebookName("SharedPhonebook"),
      m_strDefaultPhonebookOptionsName("DefaultPhonebookOptions"),
      m_veControllerFamily(VALUE_ENUM_UNSPECIFIED),
      m_pProductData(productData),
      m_veNoneCoversheetWatermark(VALUE_ENUM_UNSPECIFIED),
      m_veOtherCoversheetWatermark(VALUE_ENUM_UNSPECIFIED),
      m_oFaxDataIni(CXString()),
      m_bCanWriteHkcu(OperatingSystem::IsOkToWriteToHkcu()),
      m_veJobType(VALUE_ENUM_UNSPECIFIED)
{
}

// Defaulted here rather than in the header because the class holds a unique_ptr to
// AttributeBytesIndexedList, which the header only forward-declares. Deleting it needs the
// complete type, included above. The product data is not owned and is not freed.
LanFaxVerticalFeature::~LanFaxVerticalFeature() = default;

bool LanFaxVerticalFeature::IsNoLdapModel(const CXString& productUniqueId)
{
    return ProductIdLists::Contains(ProductIdLists::kLanFaxNoLdap, productUniqueId);
}

bool LanFaxVerticalFeature::IsOficioModel(const CXString& productUniqueId)
{
    return ProductIdLists::Contains(ProductIdLists::kLanFaxOficio, productUniqueId);
}

// The member holds the value as a plain integer, so it is cast back to the enum first. Until a
// watermark value has been stored, the result is VALUE_ENUM_UNSPECIFIED.
ValueId LanFaxVerticalFeature::GetNoneCoversheetWatermark() const
{
    return ValueId(static_cast<tagValueEnum>(m_veNoneCoversheetWatermark));
}

ValueId LanFaxVerticalFeature::GetOtherCoversheetWatermark() const
{
    return ValueId(static_cast<tagValueEnum>(m_veOtherCoversheetWatermark));
}

// Dereferences the pointer that IntegrateSourceData stores and ClearDataModelPointers resets to
// null, so call it only between the two.
ICapabilitiesIntegrator& LanFaxVerticalFeature::Capabilities() const
{
    return m_pSourceDataIntegrator->GetCapabilitiesIntegrator();
}

CXString LanFaxVerticalFeature::GetFaxWatermarkIniPath()
{
    // Only a path that was found is kept. An empty member means not found yet, so the folder is
    // asked for again on each call until it is available.
    if (m_strFaxWatermarkIniPath.IsEmpty()) {
        try {
            const CXString folder = User("PrinterDriver").GetUserApplicationDirectory();
            if (!folder.IsEmpty()) {
                m_strFaxWatermarkIniPath = TavikUtilities::formatString("%s/Tavik/TvkFaxWmV5.ini", folder);
            }
        } catch (const ExceptionUserFailure&) {
            // Only this exception is absorbed, and the caller then gets an empty path; any other
            // exception type passes through to the caller.
            m_strFaxWatermarkIniPath.Empty();
        }
    }
    return m_strFaxWatermarkIniPath;
}

// ---- Population ----

void LanFaxVerticalFeature::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    // Without product data the block is skipped and these members keep what they held, for a new
    // object an unspecified family, an empty product id and no colour.
    if (m_pProductData != nullptr) {
        m_veControllerFamily = m_pProductData->GetControllerFamily(true);
        m_strProductUniqueId = m_pProductData->GetPrinterProductUniqueId();
        // The comparison is with the exact text "Color"; any other answer, an empty one included,
        // counts as not colour.
        m_bColorDevice = m_pProductData->GetInfo(kLanFaxColorInfo) == CXString("Color");
        m_bDeviceAddressBook = m_pProductData->SupportsDeviceAddressBook();
        // Support starts as false for the new model. While it stays so,
        // RegisterForCurrentSettingsChanges and UpdateCurrentSettings both return early.
        m_bLanFaxSupported = false;
        CXString level = m_pProductData->GetInfo(CXString("TKPT_SUPPORT"));
        // Trimming comes before the test, so an entry of blanks alone counts as no support.
        level.Trim();
        m_bTkptSupport = !level.IsEmpty();
        if (m_bTkptSupport) {
            // The level is set only when the entry has text, so m_bTkptSupport must be checked
            // before the level is used.
            m_oTkptSupportLevel = Number(level, false);
        }
    }
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES), LanFaxJobTypeSetting(),
                                        FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_FEATURE_DEFAULT);
}

void LanFaxVerticalFeature::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    // Kept beyond this call because Capabilities() reaches the integrator through it when
    // constraints are added later.
    m_pSourceDataIntegrator = &integrator;
    // A new model: its fax capabilities are still to be added.
    m_bFaxCapabilitiesAdded = false;
    ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
    caps.AddOptionsCapability(SettingIdentifier(lfx::kPhonebookToEdit),
                              {ValueId(static_cast<tagValueEnum>(VAL_TKDV_PRIV_UI_DEFAULT_PHONEBOOK_OTHER)),
                               ValueId(static_cast<tagValueEnum>(
                                   VAL_TKDV_PRIV_UI_LANFAX_PHONEBOOK_TO_EDIT_TKDV_PRIV_UI_DEFAULT_PHONEBOOK_PERSONAL)),
                               ValueId(static_cast<tagValueEnum>(
                                   VAL_TKDV_PRIV_UI_LANFAX_PHONEBOOK_TO_EDIT_TKDV_PRIV_UI_DEFAULT_PHONEBOOK_SHARED))},
                              false);
    std::vector<FeatureId> jobFeatures =
        LanFaxFeatures({lfx::kDefaultPhonebookOptions, lfx::kPersonalPhonebook, lfx::kSharedPhonebook, lfx::kLdapCol});
    // For a model on the no-directory list only the status feature is left out; the directory
    // collection itself is still declared.
    if (!IsNoLdapModel()) {
        jobFeatures.emplace_back(lfx::kLdapStatus);
    }
    jobFeatures.emplace_back(lfx::kPhonebookToEdit);
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), jobFeatures, true);

    const std::vector<FeatureId> directory = LanFaxFeatures({lfx::kLdapPrimaryHost, lfx::kLdapPrimaryPort, lfx::kLdapBackupHost,
                                                             lfx::kLdapBackupPort, lfx::kLdapSearchRoot, lfx::kLdapLoginName,
                                                             lfx::kLdapEmailAddress});
    // The same list is declared as supported and as required, so an id added to it becomes
    // mandatory within the directory collection too.
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(lfx::kLdapCol), directory, true);
    caps.AddListOfFeaturesRequiredCapability(SettingIdentifier(lfx::kLdapCol), directory, true);
    // Port numbers are 16-bit, hence 0 to 65535. The two-part identifier addresses the port inside
    // the directory collection.
    for (const tagFeatureEnum port : {lfx::kLdapPrimaryPort, lfx::kLdapBackupPort}) {
        caps.AddIntegerRangeCapability(SettingIdentifier(lfx::kLdapCol, port), 0, 65535);
    }
}

void LanFaxVerticalFeature::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    // This stands before the support check so that the capability watch also ends for models
    // without fax. The arguments repeat those of the registration.
    observerInterfaces.UnregisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES), LanFaxJobTypeSetting(),
                                          FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                          OBSERVER_PRIORITY_FEATURE_DEFAULT);
    if (!m_bLanFaxSupported) {
        return;
    }
    const SettingsInstanceId current(SETTINGS_CURRENT);
    // Nested settings are named by their path from the outermost collection inwards, as in fax-out
    // collection, cover-sheet collection, watermark.
    for (const SettingIdentifier& setting :
         {LanFaxJobTypeSetting(), SettingIdentifier(lfx::kHelpPath),
          SettingIdentifier(lfx::kFaxOutCol, lfx::kCoverSheetCol, lfx::kCoverSheetWatermark),
          SettingIdentifier(lfx::kFaxOutCol, lfx::kCoverSheetCol, lfx::kCoverSheetMediaSize), SettingIdentifier(lfx::kPersonalPhonebook),
          SettingIdentifier(lfx::kSharedPhonebook), SettingIdentifier(lfx::kDefaultPhonebookOptions),
          SettingIdentifier(lfx::kAddDuplicatePrompt), SettingIdentifier(lfx::kRemoveRecipientPrompt),
          SettingIdentifier(lfx::kPersistRecipients), SettingIdentifier(lfx::kPersistNotes), SettingIdentifier(lfx::kPersistEmail),
          SettingIdentifier(lfx::kFaxOutCol, lfx::kFirstTime)}) {
        observerInterfaces.RegisterObserver(*this, current, setting, OBSERVER_PRIORITY_FEATURE_SYNC);
    }
    for (const tagFeatureEnum upgraded : {lfx::kColorAdjustmentSet, lfx::kColorOutputCorrection}) {
        observerInterfaces.RegisterUpgradeObserver(*this, current, SettingIdentifier(upgraded),
                                                   OBSERVER_PRIORITY_FEATURE_SYNC);
    }
}

void LanFaxVerticalFeature::UpdateCurrentSettings(FeatureServices& services)
{
    // Stored before the support check, so HoldsDataModelPointers() reports true after this call
    // even for a model without fax.
    m_pFeatureServices = &services;
    if (!m_bLanFaxSupported) {
        return;
    }
    // Preferences and directory status are set before the event registrations below, so on the
    // first call none of these events can arrive ahead of them.
    LoadFaxPreferences(services);
    UpdateLDAPSettings(VAL_TKDV_PRIV_UI_LANFAX_LDAP_STATUS_DISABLED);
    for (const EventEnum event :
         {EVENT_DRIVER_UI_FAX_OK, EVENT_DRIVER_UI_REQUEST_DRAW_COVERSHEET_WATERMARK, EVENT_DRIVER_UI_ADD,
          EVENT_DRIVER_UI_MODIFY, EVENT_DRIVER_UI_WM_REMOVE, EVENT_DRIVER_UI_MAIN_OK, EVENT_DRIVER_UI_MAIN_CANCEL,
          EVENT_DRIVER_UI_RUN_AS_DIALOG_OK, EVENT_DRIVER_UI_RUN_AS_DIALOG_CANCEL, EVENT_DRIVER_UI_TAB_ACTIVATED,
          EVENT_ENABLE_LANFAX_LDAP_COLLECTION, EVENT_DISABLE_LANFAX_LDAP_COLLECTION,
          EVENT_UPDATE_LANFAX_WATERMARK_LIST_NEW, EVENT_UPDATE_LANFAX_WATERMARK_LIST_UPDATE}) {
        services.RegisterObserver(*this, EventId(event), OBSERVER_PRIORITY_EVENT_DEFAULT);
    }
    // The passcode event is followed only when the fax-out collection supports a job password on
    // this model.
    if (services.IsFeatureSupported(SettingIdentifier(lfx::kFaxOutCol, lfx::kJobPassword), true)) {
        services.RegisterObserver(*this, EventId(EVENT_UI_FAX_PASSCODE_UPDATED), OBSERVER_PRIORITY_EVENT_DEFAULT);
    }
}
