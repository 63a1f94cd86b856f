// Follows the default unit of custom sizes ("media-col" /
// "tkdv-media-size-units"): when it changes, the custom width, length and
// unit are reset to the default custom size of that unit, in the default
// settings and in the current settings.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class ApplicationFeatureServicesBase;
class ValueId;

class CustomSizeDimensionsDefaultHandler : public StandardDataSource {
public:
    // The application's services are not owned and may be null; without
    // them the unit changes nothing.
    explicit CustomSizeDimensionsDefaultHandler(ApplicationFeatureServicesBase* applicationServices);
    ~CustomSizeDimensionsDefaultHandler() override;

    ApplicationFeatureServicesBase* GetApplicationFeatureServicesBase() const { return m_pApplicationServices; }

    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void ProcessNotification(const INotification& notification, std::uint32_t priority) override;

    // Rebuilds the dictionary's custom-size entry for the unit and writes its
    // size and the unit into the defaults (when an integrator is given) and
    // the job-level current settings (when feature services are given).
    static void ApplyDefaultCustomSizeUnits(ApplicationFeatureServicesBase& applicationServices,
                                            SourceDataIntegratorInterfaces* integrator, FeatureServices* services,
                                            const ValueId& units);

private:
    ApplicationFeatureServicesBase* m_pApplicationServices;
};
