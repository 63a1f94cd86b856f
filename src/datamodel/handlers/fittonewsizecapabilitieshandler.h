// Offers "tkdv-fit-to-new-size" (the page size the whole document is scaled
// to) on products with page layout, booklets and page-layout outlines. Its
// supported values follow the media size's; the chosen new size and the
// effective media size are kept equal; eight constraints tie the anchor
// point, the scaling and the honouring of the output size to it.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class FitToNewSizeCapabilitiesHandler : public StandardDataSource {
public:
    FitToNewSizeCapabilitiesHandler();
    ~FitToNewSizeCapabilitiesHandler() override;

    bool IsEnabled() const { return m_bEnabled; }

    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void ProcessNotification(const INotification& notification, std::uint32_t priority) override;

private:
    void AddConstraints(SourceDataIntegratorInterfaces& integrator);

    bool m_bEnabled = false;
};
