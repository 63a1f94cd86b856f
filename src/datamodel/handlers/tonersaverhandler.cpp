/*
 * Keeps three print settings of the job in step with its toner saver, for drivers that support PCL
 * 5 custom halftoning. Registration is skipped without that support, so ProcessNotification is
 * normally reached only for a toner saver change in the current settings. It hands each matching
 * change to ApplyTonerSaver, which reads the saver's present value from the job instead of taking
 * it from the notification. The printer language is remembered in m_eRememberedValue across calls
 * and decides whether anything is written.
 */
#include "datamodel/handlers/tonersaverhandler.h"

#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/tables/valueenums.h"
#include "toolbelt/productdata.h"

using namespace DataModelIds;
using namespace DataModelValues;

namespace {

constexpr auto kTonerSaverFeature = static_cast<tagFeatureEnum>(150);
constexpr auto kTonerSaverDriverPdl = static_cast<tagFeatureEnum>(231);
constexpr auto kTonerSaverGraphicsMode = static_cast<tagFeatureEnum>(31);
constexpr auto kTonerSaverTrueTypeOption = static_cast<tagFeatureEnum>(32);
constexpr auto kTonerSaverPrintOpt = static_cast<tagFeatureEnum>(30);

ValueId TonerSaverValue(std::int32_t value)
{
    return ValueId(static_cast<tagValueEnum>(value));
}

}  // namespace

TonerSaverHandler::TonerSaverHandler(ProductData* productData) : m_pProductData(productData) {}

TonerSaverHandler::~TonerSaverHandler() = default;

// Missing product data counts as no support, so the callers need no null check of their own.
bool TonerSaverHandler::SupportsCustomHalftoning() const
{
    return m_pProductData != nullptr && m_pProductData->DoesDriverSupportPCL5CustomHalftoning();
}

void TonerSaverHandler::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    if (!SupportsCustomHalftoning()) {
        return;
    }
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                        SettingIdentifier(kTonerSaverFeature),
                                        FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                        OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC);
}

void TonerSaverHandler::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    if (bundle == nullptr || GetFeatureServices() == nullptr) {
        return;
    }
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        // Only the settings instance and the kind of change are tested; the registration already
        // narrows the feature to the toner saver. Several matching changes in one bundle repeat
        // the same work with the job's present value.
        if (change != nullptr && change->GetSettingsInstanceId().GetSettingsEnum() == SETTINGS_CURRENT &&
            change->GetFeatureChangeId().GetFeatureChangeEnum() == FEAT_CHANGE_VALUE_CHANGED) {
            ApplyTonerSaver();
        }
    }
}

void TonerSaverHandler::ApplyTonerSaver()
{
    const ListOfFeaturesRef job = GetFeatureServices()->GetFeatures();
    if (m_eRememberedValue == VALUE_ENUM_UNSPECIFIED) {
        // The language is read until it is first specified, then kept.
        ValueId language;
        // If no value can be read, the remembered one stays unspecified and the next toner saver
        // change tries again.
        if (job.GetOptionFeature(FeatureId(kTonerSaverDriverPdl)).GetValue(language, UnsupportedFeatureAssertEnum())) {
            m_eRememberedValue = language.GetValueEnum();
        }
    }
    // Once a language other than PCL 5 is remembered, later toner saver changes end here.
    if (m_eRememberedValue != VAL_PDL_PCL5 || !SupportsCustomHalftoning()) {
        return;
    }
    ValueId saver;
    // Only the standard value counts as saving; a toner saver that yields no value is treated as
    // off.
    const bool saving =
        job.GetOptionFeature(FeatureId(kTonerSaverFeature)).GetValue(saver, UnsupportedFeatureAssertEnum()) &&
        saver.GetValueEnum() == VAL_TONER_SAVER_STANDARD;
    // The three settings are written in both cases. Standard toner saving gives raster graphics,
    // no TrueType download option and print optimization off; anything else gives vector graphics,
    // TrueType and optimization on. Switching the saver off thus writes these fixed values and
    // does not bring back what the job held before.
    job.GetOptionFeature(FeatureId(kTonerSaverGraphicsMode))
        .SetValue(TonerSaverValue(saving ? VAL_MS_RASTER : VAL_MS_VECTOR), true, false);
    job.GetOptionFeature(FeatureId(kTonerSaverTrueTypeOption))
        .SetValue(TonerSaverValue(saving ? VAL_TKDV_MS_UNI_TRUE_TYPE_DL_OPTION_MS_NONE : VAL_MS_TRUE_TYPE), true,
                  false);
    job.GetOptionFeature(FeatureId(kTonerSaverPrintOpt))
        .SetValue(TonerSaverValue(saving ? VAL_TKDV_MS_UNI_PRINT_OPT_MS_OFF : VAL_TKDV_MS_UNI_PRINT_OPT_MS_ON), true,
                  false);
}
