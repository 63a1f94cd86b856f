// A recorded job of the core driver with the rendering plug-in beside it,
// shared by the benchmarks of the job stream: the state folder, the
// printer, the plug-in under the core driver, a device, and a 100-page job
// recorded from it with its PJL frame, written to files for the outside
// tools that go beside ours.
#pragma once

#include <memory>
#include <string>

#include "pscore/pscoredevice.h"
#include "pscore/pscoredriver.h"
#include "toolbelt/printer.h"

namespace spoolbench {

// The job's pass phrase when its stream is encrypted.
extern const char kPassPhrase[];

class RecordedJob {
public:
    RecordedJob();
    ~RecordedJob();
    RecordedJob(const RecordedJob&) = delete;
    RecordedJob& operator=(const RecordedJob&) = delete;

    // False when the plug-in or its device could not be loaded.
    bool Loaded() const { return device != nullptr; }
    // The PostScript of a job of that many pages of text, as the device
    // writes it (empty when it is not loaded).
    std::string RecordPostScript(int pages);
    // One job through the plug-in's WritePrinter in 8 KiB pieces; false
    // when a write failed.
    bool WriteThroughPlugin(bool encrypted);
    // The printer and the core driver of the job, for benchmarks that make
    // devices of their own (null when not loaded).
    HANDLE PrinterHandle() const { return printer; }
    PsCoreDriver* CoreDriver() const { return driver.get(); }

    std::string root;
    // The 100-page job with its PJL frame, and its PostScript alone.
    std::string path;
    std::string postScriptPath;
    std::string bytes;

private:
    HANDLE printer = nullptr;
    std::unique_ptr<PsCoreDriver> driver;
    std::unique_ptr<PsCoreDevice> device;
};

// The one recorded job of the program, made at the first call.
RecordedJob& Recorded();

// The booklet maker imposing a DSC file of that many pages on Letter
// sheets; false when it did not impose them all.
bool ImposeBooklet(const std::string& inputPath, const std::string& outputPath, int pages);

}  // namespace spoolbench
