// Keeps the finished size of a perfect-bound book in its two forms: the
// trim width and height of "finishings-col"/"perfect-binding"/
// "perfect-bind-finished-size-col", which the job ticket carries, and the
// paper-size choice "tkdv-pb-trim-size-col"/"tkdv-pb-trim-size-custom" with
// its custom width, height and units, which the user interface offers.
// Once the device supports the finished size it adds the user-interface
// features to the capabilities; afterwards a change of either form is
// carried over to the other. A chosen trim control makes the user-interface
// form lead: changes of the ticket form are then not carried back.
#pragma once

#include <cstdint>

#include "datamodel/handlers/standarddatasource.h"

class ApplicationFeatureServicesBase;

class PerfectBindingHandler : public StandardDataSource {
public:
    // The application's services are not owned and may be null (then named
    // page sizes are neither measured nor matched).
    explicit PerfectBindingHandler(ApplicationFeatureServicesBase* applicationServices);
    ~PerfectBindingHandler() override;

    // Registers for the device's support of the finished size.
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    // Registers for the user-interface size, its custom width and height,
    // the trim control, the finished size and its trim width and height.
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;

    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    // Offers the user-interface features, with the media sizes plus
    // "pb-trim-custom", the trim ranges and their defaults.
    void AddPerfectTrimSizeUIFeatureSupport();
    // User interface to job ticket.
    void UpdateTrimSIzeCPSSFeatures();
    // Job ticket to user interface.
    void UpdateTrimSizeUIFeatures();

    ApplicationFeatureServicesBase* GetApplicationFeatureServices() const { return m_pApplicationServices; }

private:
    bool IsTrimControlChosen() const;

    ApplicationFeatureServicesBase* m_pApplicationServices;
};
