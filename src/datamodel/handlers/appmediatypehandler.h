// Keeps the bookkeeping beside the job's effective media type: who set it
// ("tkdv-media-type-state") and what it was before the driver changed it
// ("tkdv-prev_media-type", whose capabilities follow the effective media
// type's). When the driver has moved the media type away from "envelope"
// while the effective page size is not an envelope, "envelope" is put back
// as the user's choice.
#pragma once

#include <cstdint>

#include "datamodel/handlers/standarddatasource.h"

class ApplicationFeatureServicesBase;
class FeatureChangeNotification;

class AppMediaTypeHandler : public StandardDataSource {
public:
    // The application's services are not owned and may be null; without
    // them the envelope rule does nothing.
    explicit AppMediaTypeHandler(ApplicationFeatureServicesBase* applicationServices);
    ~AppMediaTypeHandler() override;

    ApplicationFeatureServicesBase* GetApplicationFeatureServicesBase() const { return m_pApplicationServices; }

    // Support changes of the effective media type.
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    // Adds the two job features with their values and defaults.
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    // Value changes of the effective media type.
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

private:
    void RestoreEnvelopeSetByDriver();

    ApplicationFeatureServicesBase* m_pApplicationServices;
};
