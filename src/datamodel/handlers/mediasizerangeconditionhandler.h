// Rule handler of the value sets of media-size range conditions.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class ApplicationFeatureServicesBase;

class MediaSizeRangeConditionHandler : public StandardDataSource {
public:
    // The application's services are not owned and may be null.
    explicit MediaSizeRangeConditionHandler(ApplicationFeatureServicesBase* applicationServices);
    ~MediaSizeRangeConditionHandler() override;

    ApplicationFeatureServicesBase* GetApplicationFeatureServicesBase() const { return m_pApplicationServices; }

private:
    ApplicationFeatureServicesBase* m_pApplicationServices;
};
