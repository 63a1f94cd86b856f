/*
 * Counts the disables it raises on one notification manager and answers each with one enable on
 * destruction.
 */
#include "datamodel/datamodeldll/disablesettingsnotifications.h"

#include "datamodel/datamodeldll/datamodelfeatureservices.h"

DisableSettingsNotifications::DisableSettingsNotifications(SettingsNotificationManager& manager)
    : m_pManager(&manager)
{
    DataModelFeatureServices::DisableSettingsNotificationsOf(*m_pManager);
    ++m_outstandingDisables;
}

DisableSettingsNotifications::~DisableSettingsNotifications()
{
    // One disable from the constructor means one pass here and one enable.
    for (; m_outstandingDisables > 0; --m_outstandingDisables) {
        DataModelFeatureServices::EnableSettingsNotificationsOf(*m_pManager);
    }
}
