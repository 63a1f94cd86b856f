// The device-like printer whose DeviceCapabilities answers tavik-host
// devcaps, the tests and the benchmarks build: it offers media sizes, trays,
// media types and resolutions in the media collections a device reports,
// and 1 to kDevcapsMaxCopies copies, besides the job root's options of the
// device-like model.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "spooler/devicecapabilities.h"
#include "toolbelt/datasource.h"

class ApplicationFeatureServicesBase;

class DataModelManager;

namespace devcapsdevicemodel {

// The most copies the printer takes: its model's copies range ends there,
// so its DC_COPIES answer and the print capabilities of the printers seeded
// from it name the limit that the other printers' models (tavik-host
// devmode's, ticket's and the fixture products') give copies=. It is the
// core driver's own, which the driver's copies of a device that reports
// none take.
constexpr std::int32_t kDevcapsMaxCopies = kCoreDriverMaxCopies;

// The media sizes, trays, media types, resolutions and copies of the printer.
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
