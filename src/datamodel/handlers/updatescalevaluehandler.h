// Keeps the scaling percentage "tkdv-scaling-fit-to" of automatic scaling
// ("tkdv-fit-force-to-page" "auto-scale") in step with the two paper sizes:
// the one the application lays the document out on and the one printed on.
#pragma once

#include <cstdint>

#include "datamodel/datamodeldll/setofsettingids.h"
#include "datamodel/handlers/standarddatasource.h"

class ApplicationFeatureServicesBase;

class UpdateScaleValueHandler : public StandardDataSource {
public:
    // The application's services are not owned and may be null; without
    // their page sizes the scale is left as it is.
    explicit UpdateScaleValueHandler(ApplicationFeatureServicesBase* applicationServices);
    ~UpdateScaleValueHandler() override;

    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    ApplicationFeatureServicesBase* GetApplicationFeatureServicesBase() const { return m_pApplicationServices; }
    void SetApplicationFeatureServicesBase(ApplicationFeatureServicesBase* services) { m_pApplicationServices = services; }

private:
    void UpdateScaleForChanges(const SetOfSettingIds& changed);
    void UpdateScaleValue();
    std::int32_t ComputeFitScale();

    ApplicationFeatureServicesBase* m_pApplicationServices;
};
