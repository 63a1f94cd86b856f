// The driver family's port monitor: the print system's monitor that the
// driver's ports print through. Installing registers it with the print
// system (AddMonitorW) under kMonitorName, running from kMonitorModule;
// upgrading replaces a registration that names another module. Only the
// spooler, or an administrator, may register monitors: in any other
// context nothing is asked of the print system.
#pragma once

#include "toolbelt/cxstring.h"

class TavikPortMonitor {
public:
    static constexpr const char* kMonitorName = "Tavik Port Monitor";
    static constexpr const char* kMonitorModule = "TavikPortMonV5.dll";

    // For the spooler's context (true) or another process's.
    explicit TavikPortMonitor(bool spoolerContext) : m_bSpoolerContext(spoolerContext) {}

    // True when the monitor is registered with the module afterwards.
    bool InstallAndUpgrade() const;
    // Whether the monitor is registered with the module.
    static bool IsInstalledAndCurrent();

private:
    bool MayRegister() const;

    bool m_bSpoolerContext;
};
