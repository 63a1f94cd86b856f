// A data model for a printer whose port is a device address, with a
// DeviceInterface among its sources, as the job monitor makes one: the
// device is detected once, its status and job list refresh periodically and
// its installed options come from the automatic configuration. The thread
// that makes the session owns the model and the sources' windows;
// WaitForDeviceData pumps its messages. While the session lives, the LAN-fax
// passcode probe is installed for the printer's product.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "toolbelt/cxstring.h"

class DataModelManager;

class DeviceSession {
public:
    // The address is "host" or "host:port"; the printer gets it as its port.
    // The device is detected here (bounded by the SNMP time-outs).
    DeviceSession(const CXString& printerName, const CXString& address);
    // Stops every source's threads before the model and the device interface go.
    ~DeviceSession();
    DeviceSession(const DeviceSession&) = delete;
    DeviceSession& operator=(const DeviceSession&) = delete;

    // What the detection found: empty when no device answered.
    CXString GetModelName();
    CXString GetDeviceObjectIdentifier();
    // Whether the installed model serves the detected device; only then is
    // there a model.
    bool IsDeviceServed();

    DataModelManager& Model();
    // Pumps the thread's messages until the first status was written into
    // the model, at most the limit, then refreshes status and jobs at once
    // and applies the installed options; false when the time ran out.
    bool WaitForDeviceData(std::chrono::milliseconds limit);
    // The device interface's cancel of the job with that id of the job list;
    // 0 when it was cancelled.
    std::int32_t DeleteActivePrintJob(std::int32_t jobId);
    // Why the last cancel's request did not get through, in net-snmp's
    // words; empty when there is nothing to tell.
    std::string GetDeleteActivePrintJobError();

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
};
