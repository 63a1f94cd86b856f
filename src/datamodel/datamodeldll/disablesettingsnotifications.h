// Switches the setting-change notifications of one settings tree off while
// it lives: destroying it lowers the tree's disable count once for every
// disable it raised.
#pragma once

#include <cstdint>

class SettingsNotificationManager;

class DisableSettingsNotifications {
public:
    // Raises the manager's disable count once; the manager must outlive
    // this object.
    explicit DisableSettingsNotifications(SettingsNotificationManager& manager);
    ~DisableSettingsNotifications();

    DisableSettingsNotifications(const DisableSettingsNotifications&) = delete;
    DisableSettingsNotifications& operator=(const DisableSettingsNotifications&) = delete;

private:
    SettingsNotificationManager* m_pManager;
    std::uint32_t m_outstandingDisables = 0;
};
