// Makes the size option and the media type required in a context's mirror
// ("tkdv-effective-col" / "media-col") wherever they are required in the
// context's "media-col", and gives a required size option a supplemental
// default page size: the locale's letter or A4, or ledger or A3 for a wrap
// cover.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class ApplicationFeatureServicesBase;
class SettingIdentifier;

class EffectiveColRequiredFeatureCapabilitiesHandler : public StandardDataSource {
public:
    // The application's services are not owned and may be null; without
    // them no default page size is written, as its dimensions come from the
    // device's page sizes.
    explicit EffectiveColRequiredFeatureCapabilitiesHandler(ApplicationFeatureServicesBase* applicationServices);
    ~EffectiveColRequiredFeatureCapabilitiesHandler() override;

    ApplicationFeatureServicesBase* GetApplicationFeatureServicesBase() const { return m_pApplicationServices; }

    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void ProcessNotification(const INotification& notification, std::uint32_t priority) override;

private:
    void RequireSizeOption(ICapabilitiesIntegrator& caps, const SettingIdentifier& sizeOption);
    void WriteDefaultPageSize(const SettingIdentifier& sizeOption, const SettingIdentifier& context);

    ApplicationFeatureServicesBase* m_pApplicationServices;
};
