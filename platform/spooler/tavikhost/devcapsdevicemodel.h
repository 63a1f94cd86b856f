// The device-like printer whose DeviceCapabilities answers tavik-host
// devcaps, the tests and the benchmarks build: it offers media sizes, trays,
// media types and resolutions in the media collections a device reports,
// besides the job root's options of the device-like model.
#pragma once

#include <memory>
#include <vector>

#include "dictionaryapplicationfeatureservices.h"
#include "toolbelt/datasource.h"

class DataModelManager;

namespace devcapsdevicemodel {

// The media sizes, trays, media types and resolutions of the printer.
class DevcapsDeviceSource : public DataSource {
public:
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void UpdateCurrentSettings(FeatureServices&) override {}
};

// A populated model over the device, application services over the
// page-size dictionary and the further sources (the answers' builder).
struct DevcapsModel {
    explicit DevcapsModel(const std::vector<DataSource*>& furtherSources);
    ~DevcapsModel();

    DictionaryApplicationFeatureServices services;
    DevcapsDeviceSource device;
    std::unique_ptr<DataModelManager> model;
};

}  // namespace devcapsdevicemodel
