/*
 * Keeps only the addresses of the interfaces handed over during population, without owning them,
 * so they must outlive every use that a derived source makes of them through the getters.
 */
#include "datamodel/handlers/standarddatasource.h"

#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"

StandardDataSource::~StandardDataSource() = default;

void StandardDataSource::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    m_pSourceDataIntegrator = &integrator;
    m_pCapabilitiesIntegrator = &integrator.GetCapabilitiesIntegrator();
}

void StandardDataSource::UpdateCurrentSettings(FeatureServices& services)
{
    m_pFeatureServices = &services;
}

void StandardDataSource::ProcessNotification(const INotification& /*notification*/, std::uint32_t /*deliveryNumber*/)
{
}
