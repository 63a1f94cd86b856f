// Rule handler of the job monitor's notification choices.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class JobNotificationHandler : public StandardDataSource {
public:
    JobNotificationHandler();
    ~JobNotificationHandler() override;
};
