/*
 * Gives the optional population hooks bodies that leave their arguments untouched, which is why
 * the interface types can stay forward-declared here.
 */
#include "toolbelt/datasource.h"

// Defined out of line so that the class has one home for its vtable under the usual Linux and
// macOS ABI.
DataSource::~DataSource() = default;

void DataSource::ProvideAdditionalDataSourceObjects(std::vector<DataSource*>& /*sources*/) {}

void DataSource::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& /*observerInterfaces*/) {}

void DataSource::SaveSourceDataIntegratorInterfacesReferenceForUpgradeHandling(
    SourceDataIntegratorInterfaces& /*integrator*/)
{
}

void DataSource::UnregisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& /*observerInterfaces*/) {}

void DataSource::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& /*observerInterfaces*/) {}

void DataSource::SaveFeatureServicesReferenceForUpgradeHandling(FeatureServices& /*services*/) {}

void DataSource::UnregisterForCurrentSettingsChanges(DataModelObserverInterfaces& /*observerInterfaces*/) {}

// The list is not cleared, so callers must go by the result.
bool DataSource::ExportSettings(AttributeBytesNameSpacesId& /*nameSpace*/, AttributeBytesRawList& /*list*/)
{
    return false;
}

void DataSource::Dump() const {}
