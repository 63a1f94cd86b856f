// In which kind of process the driver's modules are loaded.
#pragma once

class DriverLoadedContext {
public:
    // True only in a process that marked itself as the spooler.
    static bool IsSpoolerContext();
    // The print-system stand-in marks its process.
    static void SetSpoolerContext(bool isSpooler);
};
