// Completes the paper stocks of a list that was just imported (the
// printer's or the user's) with what the stock files do not carry but the
// rest of the system reads: the effective size option and media type, the
// weight option and the coating summary.
#pragma once

#include <cstdint>

#include "toolbelt/datasource.h"
#include "toolbelt/iobserver.h"

class ApplicationFeatureServicesBase;
class FeatureServices;
class ICapabilitiesIntegrator;
class SettingIdentifier;
class SourceDataIntegratorInterfaces;

class NamedPaperImportEventHandler : public IObserver, public DataSource {
public:
    // The application's services choose page sizes; they may be null.
    explicit NamedPaperImportEventHandler(ApplicationFeatureServicesBase* applicationServices);
    ~NamedPaperImportEventHandler() override;

    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& /*observerInterfaces*/) override {}
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void UpdateCurrentSettings(FeatureServices& services) override;

    // Completes the stocks of the list (the list setting, without an item).
    void ProcessPaperImport(const SettingIdentifier& list);

private:

    FeatureServices* m_pFeatureServices = nullptr;
    SourceDataIntegratorInterfaces* m_pIntegrator = nullptr;
    ICapabilitiesIntegrator* m_pCapabilitiesIntegrator = nullptr;
    ApplicationFeatureServicesBase* m_pApplicationServices;
};
