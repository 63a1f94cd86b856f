// The job monitor's own data source of the device's trays: the status page
// shows the trays the device's status reports, so the tracker's model
// takes the trays' list (by name, as a capabilities document offers it)
// where the printer's product offers none. The device interface then
// enters the names of the trays the device reports, and writes their
// states, levels and media as it writes them for any model.
#pragma once

#include "toolbelt/datasource.h"

class TrackerTraySource : public DataSource {
public:
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void UpdateCurrentSettings(FeatureServices&) override {}
};
