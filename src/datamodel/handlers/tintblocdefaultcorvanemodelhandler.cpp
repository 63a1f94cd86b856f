/*
 * Registration filters by model name, so for other printers the handler keeps the observer
 * interfaces but hears of no change. For a matching model it listens to the module setting in the
 * default settings. The first such change makes ProcessNotification clear m_bRegistered, write the
 * model's values through SetDefaultCorvaneModule and unregister. The flag is set only after the
 * interfaces are stored and the product data is known to be non-null, and the later steps rely on
 * both.
 */
#include "datamodel/handlers/tintblocdefaultcorvanemodelhandler.h"

#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "toolbelt/productdata.h"

using namespace DataModelIds;

namespace {

constexpr auto kCorvaneOptionsCol = static_cast<tagFeatureEnum>(926);
constexpr auto kCorvaneModule = static_cast<tagFeatureEnum>(269);
constexpr auto kCorvaneInputTrays = static_cast<tagFeatureEnum>(262);
constexpr std::int32_t kCorvaneModuleX = 7883;
constexpr std::int32_t kCorvaneModuleXf = 7884;
constexpr std::int32_t kCorvaneModuleSeriesOfModelC = 10340;
constexpr std::int32_t kCorvaneHighCapacityTrays = 9423;

// Built once on first use and shared by registration, removal and the writes, so these cannot come
// to name different settings.
const SettingIdentifier& CorvaneModuleSetting()
{
    static const SettingIdentifier setting(kCorvaneOptionsCol, kCorvaneModule);
    return setting;
}

ValueId CorvaneValue(std::int32_t value)
{
    return ValueId(static_cast<tagValueEnum>(value));
}

}  // namespace

TintblocDefaultCorvaneModelHandler::TintblocDefaultCorvaneModelHandler(ProductData* productData)
    : m_pProductData(productData)
{
}

TintblocDefaultCorvaneModelHandler::~TintblocDefaultCorvaneModelHandler() = default;

void TintblocDefaultCorvaneModelHandler::RegisterForIntegrateSourceDataChanges(
    DataModelObserverInterfaces& observerInterfaces)
{
    // Kept because ProcessNotification needs the interfaces again to unregister.
    m_pObserverInterfaces = &observerInterfaces;
    if (m_pProductData == nullptr) {
        return;
    }
    const CXString model = m_pProductData->GetModelName();
    const CXString baseName(kFamilyBaseName);
    // "Tavik " takes six characters, so for "Tavik Corvane CX7500S" the 14 characters from
    // position 6 are "Corvane CX7500" and the name passes. Model C lacks the base name and is
    // compared whole. Other names of the family pass too, but SetDefaultCorvaneModule then writes
    // nothing for them.
    if (model.Mid(kFamilyBaseNamePosition, baseName.GetLength()) != baseName && model != CXString(kModelC)) {
        return;
    }
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_DEFAULT), CorvaneModuleSetting(),
                                        FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_FEATURE_DEFAULT);
    m_bRegistered = true;
}

void TintblocDefaultCorvaneModelHandler::ProcessNotification(const INotification& notification,
                                                             std::uint32_t /*deliveryNumber*/)
{
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    if (bundle == nullptr || GetSourceDataIntegrator() == nullptr) {
        return;
    }
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        // Acts once: its own writes, still on their way, are not answered.
        if (change == nullptr || change->GetSettingsInstanceId().GetSettingsEnum() != SETTINGS_DEFAULT ||
            !m_bRegistered) {
            continue;
        }
        const ListOfFeaturesRef defaults = GetSourceDataIntegrator()->GetDefaultSettings();
        if (change->GetSettingIdWithContext().GetLeafFeatureEnum() == kCorvaneModule) {
            // Cleared before the writes, so a notification they cause finds the flag down even if
            // it is delivered at once. Later entries of this bundle are skipped for the same
            // reason.
            m_bRegistered = false;
            SetDefaultCorvaneModule(defaults);
            // The arguments repeat those of RegisterObserver, so that exactly that registration is
            // removed; change both calls together.
            m_pObserverInterfaces->UnregisterObserver(*this, SettingsInstanceId(SETTINGS_DEFAULT),
                                                      CorvaneModuleSetting(),
                                                      FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                                      OBSERVER_PRIORITY_FEATURE_DEFAULT);
        }
    }
}

// Uses the product data without a null check, because registration, which must come first, returns
// early when it is null.
void TintblocDefaultCorvaneModelHandler::SetDefaultCorvaneModule(ListOfFeaturesRef defaults)
{
    const CXString model = m_pProductData->GetModelName();
    const SettingIdentifier trays(kCorvaneOptionsCol, kCorvaneInputTrays);
    // Whole names are compared, since model A's name is also the beginning of model B's and a
    // prefix test would match both. "Tavik Corvane CX7500SF" therefore skips this branch and gets
    // module 7884 and tray value 9423 below, while model A gets module 7883 and no tray value.
    if (model == CXString(kModelA)) {
        defaults.GetOptionFeatureFromContext(CorvaneModuleSetting()).SetValue(CorvaneValue(kCorvaneModuleX), true,
                                                                              false);
    }
    if (model == CXString(kModelB)) {
        defaults.GetOptionFeatureFromContext(CorvaneModuleSetting()).SetValue(CorvaneValue(kCorvaneModuleXf), true,
                                                                              false);
        defaults.GetOptionFeatureFromContext(trays).SetValue(CorvaneValue(kCorvaneHighCapacityTrays), true, false);
    }
    if (model == CXString(kModelC)) {
        defaults.GetOptionFeatureFromContext(CorvaneModuleSetting())
            .SetValue(CorvaneValue(kCorvaneModuleSeriesOfModelC), true, false);
        defaults.GetOptionFeatureFromContext(trays).SetValue(CorvaneValue(kCorvaneHighCapacityTrays), true, false);
    }
}
