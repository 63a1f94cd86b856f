// The usage record of a printed job, as both print paths send it when the
// user shares diagnostic data: which driver and model, how the printer is
// installed and reached, the page and copy counts, the calling application
// and the language.
#pragma once

#include <cstdint>
#include <optional>

#include "win/windows.h"

class DeviceSettingsManager;
class ProductData;
class XDevmode;

namespace printusagerecord {

// Whether the device setting "tkdv-share-diagnostic-data" is "Enabled".
bool IsShared(const DeviceSettingsManager& deviceSettings);

// What the record holds of the job besides the printer's.
struct Job {
    // Without one, no model name.
    const ProductData* product = nullptr;
    // The driver-kind flags that name the PDL.
    std::uint64_t driverKinds = 0;
    // Without one, no page count.
    std::optional<double> pages;
    std::int16_t copies = 1;
};

// Fills the record and sends it through TelemetryUtil's print event (with
// the printer's instrumentation key set to the empty text). Failures of the
// parts it reads surface as their exceptions.
void Send(HANDLE printer, const Job& job, XDevmode& devmode, const DeviceSettingsManager& deviceSettings);

}  // namespace printusagerecord
