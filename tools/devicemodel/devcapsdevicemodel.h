// The device-like printer whose DeviceCapabilities answers tavik-host
// devcaps, the tests and the benchmarks build: it offers media sizes, trays,
// media types and resolutions in the media collections a device reports,
// besides the job root's options of the device-like model.
#pragma once

#include <memory>
#include <vector>

#include "toolbelt/datasource.h"

class ApplicationFeatureServicesBase;

class DataModelManager;

namespace devcapsdevicemodel {

// The media sizes, trays, media types and resolutions of the printer.
class DevcapsDeviceSource : public DataSource {
public:
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void UpdateCurrentSettings(FeatureServices&) override {}
};

// A populated model over the device and the further sources (the answers'
// builder), with the plug-in's application services (not owned; they must
// outlive the model).
struct DevcapsModel {
    DevcapsModel(const std::vector<DataSource*>& furtherSources, ApplicationFeatureServicesBase& services);
    ~DevcapsModel();

    DevcapsDeviceSource device;
    std::unique_ptr<DataModelManager> model;
};

}  // namespace devcapsdevicemodel
