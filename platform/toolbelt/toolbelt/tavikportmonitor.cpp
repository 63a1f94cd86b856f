#include "toolbelt/tavikportmonitor.h"

#include "spooler/printservices.h"
#include "toolbelt/trace.h"
#include "toolbelt/user.h"

bool TavikPortMonitor::MayRegister() const
{
    return m_bSpoolerContext || User(CXString("PrinterDriver")).IsThreadRunningAsAdmin();
}

bool TavikPortMonitor::IsInstalledAndCurrent()
{
    return CXString(GetMonitorModuleName(CXString(kMonitorName).Str())).CompareNoCase(CXString(kMonitorModule)) == 0;
}

bool TavikPortMonitor::InstallAndUpgrade() const
{
    if (IsInstalledAndCurrent()) {
        return true;
    }
    if (!MayRegister()) {
        return false;
    }
    std::u16string name = CXString(kMonitorName).Str();
    std::u16string module = CXString(kMonitorModule).Str();
    MONITOR_INFO_2W info{name.data(), nullptr, module.data()};
    if (AddMonitorW(nullptr, 2, reinterpret_cast<BYTE*>(&info)) == FALSE) {
        TavikTrace::Write("TavikPortMonitor: the print system did not register the port monitor");
        return false;
    }
    return true;
}
