// A data model for a printer whose port is a device address, fed by the
// device's sources: its status (connection, alerts, supplies, trays), its
// job list and its installed options. The thread that makes the session
// owns the model and the sources' windows; Wait pumps its messages until
// the device's data arrived. While the session lives, the LAN-fax passcode
// probe is installed for the printer's product.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "toolbelt/cxstring.h"

class DataModelManager;

class DeviceSession {
public:
    // The address is "host" or "host:port"; the printer gets it as its port.
    DeviceSession(const CXString& printerName, const CXString& address, bool withJobs);
    // Stops every source's threads before the model and the sources go.
    ~DeviceSession();
    DeviceSession(const DeviceSession&) = delete;
    DeviceSession& operator=(const DeviceSession&) = delete;

    DataModelManager& Model();
    // Pumps the thread's messages until the first status (and, with jobs,
    // the first job list) was written into the model, at most the limit;
    // false when the time ran out.
    bool WaitForDeviceData(std::chrono::milliseconds limit);
    // The device's cancel of the job at that position of the job list; 0
    // when it was cancelled.
    std::int32_t DeleteActivePrintJob(std::int32_t jobId);

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
};
