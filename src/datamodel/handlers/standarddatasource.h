// The shared shape of the data model's own data sources and rule handlers: a
// data source that is also an observer, and that remembers the data model's
// interfaces as population hands them over. Until a phase has supplied its
// interface the matching getter answers null, and a source that needs it
// does nothing.
#pragma once

#include <cstdint>

#include "toolbelt/datasource.h"
#include "toolbelt/iobserver.h"

class FeatureServices;
class ICapabilitiesIntegrator;
class INotification;
class SourceDataIntegratorInterfaces;

class StandardDataSource : public DataSource, public IObserver {
public:
    ~StandardDataSource() override;

    // Remembers the integrator and the capabilities it hands out; reads no data.
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    // Remembers the feature services.
    void UpdateCurrentSettings(FeatureServices& services) override;
    // Nothing is registered for yet, so nothing arrives that needs handling.
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    FeatureServices* GetFeatureServices() const { return m_pFeatureServices; }
    SourceDataIntegratorInterfaces* GetSourceDataIntegrator() const { return m_pSourceDataIntegrator; }
    ICapabilitiesIntegrator* GetCapabilitiesIntegrator() const { return m_pCapabilitiesIntegrator; }

protected:
    StandardDataSource() = default;
    StandardDataSource(const StandardDataSource&) = delete;
    StandardDataSource& operator=(const StandardDataSource&) = delete;

private:
    FeatureServices* m_pFeatureServices = nullptr;
    SourceDataIntegratorInterfaces* m_pSourceDataIntegrator = nullptr;
    ICapabilitiesIntegrator* m_pCapabilitiesIntegrator = nullptr;
};
