// Holds the setting-change notifications of one settings tree back while it
// lives. Destroying it closes every deferral it opened, after which the held
// reports go out.
#pragma once

#include <cstdint>

class SettingsNotificationManager;

class DeferSettingsNotifications {
public:
    // Opens one deferral on the manager, which must outlive this object.
    explicit DeferSettingsNotifications(SettingsNotificationManager& manager);
    ~DeferSettingsNotifications();

    DeferSettingsNotifications(const DeferSettingsNotifications&) = delete;
    DeferSettingsNotifications& operator=(const DeferSettingsNotifications&) = delete;

private:
    SettingsNotificationManager* m_pManager;
    std::uint32_t m_outstandingDeferrals = 0;
};
