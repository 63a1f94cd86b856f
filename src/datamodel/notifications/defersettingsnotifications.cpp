#include "datamodel/notifications/defersettingsnotifications.h"

#include "datamodel/notifications/settingsnotificationmanager.h"

DeferSettingsNotifications::DeferSettingsNotifications(SettingsNotificationManager& manager) : m_pManager(&manager)
{
    m_pManager->BeginDeferredNotifications();
    ++m_outstandingDeferrals;
}

DeferSettingsNotifications::~DeferSettingsNotifications()
{
    // Closing a deferral may deliver to observers; what they throw must not
    // leave a destructor, and the remaining deferrals must still close.
    for (; m_outstandingDeferrals > 0; --m_outstandingDeferrals) {
        try {
            m_pManager->EndDeferredNotifications();
        } catch (...) {
        }
    }
}
