/*
 * Asks the device once whether LAN-fax jobs need a passcode and writes the answer into the default
 * settings. Registration sets up a single observer, and only for a product on the list. The first
 * matching change in a notification bundle then leads through ProcessNotification to
 * SetLanFaxPassCodeState, which contacts the device and writes the value, after which the observer
 * is withdrawn. m_bRegistered ties these steps together: it is true only between registration and
 * the first answer.
 */
#include "datamodel/handlers/lanfaxpasscodehandler.h"

#include "datamodel/attributes/featureid.h"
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
#include "deviceinterface/productidlists.h"
#include "netkit/xferrygate.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"

using namespace DataModelIds;

namespace {

constexpr auto kFaxPasscodeFeature = static_cast<tagFeatureEnum>(1048);
constexpr std::int32_t kFaxPasscodeEnable = 11022;
constexpr std::int32_t kFaxPasscodeDisable = 11023;

}  // namespace

LanFaxPasscodeHandler::LanFaxPasscodeHandler(ProductData* productData) : m_pProductData(productData) {}

LanFaxPasscodeHandler::~LanFaxPasscodeHandler() = default;

bool LanFaxPasscodeHandler::IsProductOnList(const CXString& productUniqueId)
{
    return ProductIdLists::Contains(ProductIdLists::kLanFaxPasscode, productUniqueId);
}

void LanFaxPasscodeHandler::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    // Stored before the product check, because ProcessNotification needs it later to withdraw the
    // observer. For an unlisted product m_bRegistered stays false, so the pointer is never used.
    m_pObserverInterfaces = &observerInterfaces;
    // The null test must come first, as the right side reads through the pointer. It also means
    // that m_bRegistered implies product data, on which SetLanFaxPassCodeState relies without a
    // test of its own.
    if (m_pProductData == nullptr || !IsProductOnList(m_pProductData->GetPrinterProductUniqueId())) {
        return;
    }
    // Registered and withdrawn at the same staged priority: an immediate
    // registration would be served outside any bundle.
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_DEFAULT),
                                        SettingIdentifier(kFaxPasscodeFeature),
                                        FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_FEATURE_DEFAULT);
    m_bRegistered = true;
}

void LanFaxPasscodeHandler::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    // Only bundles are handled; a change delivered on its own ends here.
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    if (bundle == nullptr) {
        return;
    }
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        // GetNext is the only step forward in this loop, so it has to run once in each pass,
        // before any continue.
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        // Once answered, the device is not asked again, also not for the
        // handler's own write that may still be on its way.
        if (change == nullptr || change->GetSettingsInstanceId().GetSettingsEnum() != SETTINGS_DEFAULT ||
            !m_bRegistered || GetSourceDataIntegrator() == nullptr) {
            // A change that comes before the integrator exists is passed over with the flag still
            // set, so a later one can still trigger the query.
            continue;
        }
        const SettingIdentifier setting = change->GetSettingIdWithContext();
        const ListOfFeaturesRef defaults = GetSourceDataIntegrator()->GetDefaultSettings();
        if (setting.GetLeafFeatureEnum() == kFaxPasscodeFeature) {
            // Cleared before the device is asked, so a second change of this feature in the same
            // bundle fails the test above and causes no second query.
            m_bRegistered = false;
            SetLanFaxPassCodeState(defaults);
            m_pObserverInterfaces->UnregisterObserver(*this, SettingsInstanceId(SETTINGS_DEFAULT),
                                                      SettingIdentifier(kFaxPasscodeFeature),
                                                      FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                                      OBSERVER_PRIORITY_FEATURE_DEFAULT);
        }
    }
}

void LanFaxPasscodeHandler::SetLanFaxPassCodeState(ListOfFeaturesRef defaults)
{
    CXString address;
    const Printer printer(m_pProductData->GetPrinterName());
    printer.GetCurrentPrinterIPOrHost(address, nullptr);
    bool required = false;
    {
        // The block ends the life of the device object before the setting is written.
        XFerrygate device(address, true);
        // The passcode question is put only to a device that is ready. One that is not ready
        // leaves required false, so 11023 is written below; a ready one that wants a passcode
        // gives 11022.
        required = device.IsReady() && device.IsPasswordRequired();
    }
    defaults.GetOptionFeature(FeatureId(kFaxPasscodeFeature))
        .SetValue(ValueId(static_cast<tagValueEnum>(required ? kFaxPasscodeEnable : kFaxPasscodeDisable)), true,
                  false);
}
