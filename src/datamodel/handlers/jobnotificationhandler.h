// Rule handler of the job monitor's notification choices. When the product
// supports job notification it offers the choices (completed jobs, other
// jobs, alert tone, link to online help), loads the user's stored choices
// from the per-user store "PrinterDriver" under "Printwatch" (the key the job
// monitor reads), and stores each later change there while job notification
// is on.
#pragma once

#include <cstdint>

#include "datamodel/handlers/standarddatasource.h"

class JobNotificationHandler : public StandardDataSource {
public:
    JobNotificationHandler();
    ~JobNotificationHandler() override;

    // Whether job notification is on, as last read from the current settings.
    bool GetNotificationOn() const { return m_bNotificationOn; }

    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void UpdateCurrentSettings(FeatureServices& services) override;
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

private:
    bool IsJobNotificationSupported() const;
    void LoadStoredChoices();
    void ReadNotificationOn();

    bool m_bNotificationOn = false;
};
