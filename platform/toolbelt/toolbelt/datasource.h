// A supplier of data to a data model. The data model takes every source it
// is given through its population phases, in this order of operations; a
// source overrides what it takes part in and inherits bodies that do
// nothing for the rest. Only the integration and the update of the current
// settings are every source's own.
#pragma once

#include <vector>

// The data model's interfaces, handed in by the data model during population.
class DataModelObserverInterfaces;
class SourceDataIntegratorInterfaces;
class FeatureServices;
class AttributeBytesNameSpacesId;
class AttributeBytesRawList;

class DataSource {
public:
    DataSource() = default;
    DataSource(const DataSource&) = default;
    DataSource& operator=(const DataSource&) = default;

    // Virtual operations, in this order.
    virtual ~DataSource();
    // Appends further sources for the data model to take through population.
    virtual void ProvideAdditionalDataSourceObjects(std::vector<DataSource*>& sources);
    virtual void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces);
    virtual void SaveSourceDataIntegratorInterfacesReferenceForUpgradeHandling(
        SourceDataIntegratorInterfaces& integrator);
    virtual void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) = 0;
    virtual void UnregisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces);
    virtual void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces);
    virtual void SaveFeatureServicesReferenceForUpgradeHandling(FeatureServices& services);
    virtual void UpdateCurrentSettings(FeatureServices& services) = 0;
    virtual void UnregisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces);
    // Fills the list for the name space; false when the source exports nothing.
    virtual bool ExportSettings(AttributeBytesNameSpacesId& nameSpace, AttributeBytesRawList& list);
    virtual void Dump() const;
};
