// Rule handler of the value sets of page-size-type conditions.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class ApplicationFeatureServicesBase;

class MediaSizeTypeConditionHandler : public StandardDataSource {
public:
    // The application's services are not owned and may be null.
    explicit MediaSizeTypeConditionHandler(ApplicationFeatureServicesBase* applicationServices);
    ~MediaSizeTypeConditionHandler() override;

    ApplicationFeatureServicesBase* GetApplicationFeatureServicesBase() const { return m_pApplicationServices; }

private:
    ApplicationFeatureServicesBase* m_pApplicationServices;
};
