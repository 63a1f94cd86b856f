// The device interface's registrations with the data model, its part of the
// current settings and its reactions to setting changes.
#include "deviceinterface/deviceinterface.h"

void DeviceInterface::ProvideAdditionalDataSourceObjects(std::vector<DataSource*>& /*sources*/) {}

void DeviceInterface::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    m_pObserverInterfaces = &observerInterfaces;
}

void DeviceInterface::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& /*observerInterfaces*/) {}

void DeviceInterface::UpdateCurrentSettings(FeatureServices& services)
{
    m_pFeatureServices = &services;
}

void DeviceInterface::UnregisterForCurrentSettingsChanges(DataModelObserverInterfaces& /*observerInterfaces*/) {}

void DeviceInterface::ProcessInstallableOptionsUpgradeInParticularSettings(ListOfFeaturesRef& /*settings*/,
                                                                        DataModelIds::tagFeatureEnum /*feature*/)
{
}

bool DeviceInterface::IsColorDevice(SourceDataIntegratorInterfaces& /*integrator*/)
{
    return false;
}

void DeviceInterface::InitializeDriverColorFeatures() {}
