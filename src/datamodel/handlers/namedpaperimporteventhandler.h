// Rule handler of the driver media settings of imported named papers.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class ApplicationFeatureServicesBase;

class NamedPaperImportEventHandler : public StandardDataSource {
public:
    // The application's services are not owned and may be null.
    explicit NamedPaperImportEventHandler(ApplicationFeatureServicesBase* applicationServices);
    ~NamedPaperImportEventHandler() override;

    ApplicationFeatureServicesBase* GetApplicationFeatureServicesBase() const { return m_pApplicationServices; }

private:
    ApplicationFeatureServicesBase* m_pApplicationServices;
};
