// The maker's usage telemetry as the driver sends it: each event is one JSON
// line appended to the sink file kSinkFileName in the state folder, which
// stands in for the telemetry service (nothing leaves the machine). A line:
//   {"event":"Run","key":"<instrumentation key>","printer":"<name>",
//    "properties":{"<key>":"<value>",...}}
// with the properties in key order; a print event adds
//    "measurements":{"<key>":<number>,...}
// before the closing brace. The sink file is made with mode 0600 and
// is never followed through a link; a failing write is not reported to the
// caller (the service never says whether an event arrived), only traced.
//
// One instance per process; SetInstrumentationKey chooses the printer (and
// key) the next events are sent for.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "toolbelt/cxstring.h"
#include "win/windows.h"

class TelemetryUtil {
public:
    static constexpr const char* kSinkFileName = "telemetry.jsonl";

    // The printer whose events follow and the service's key for them (an
    // empty key: the driver's own).
    static void SetInstrumentationKey(HANDLE printer, const CXString& key);
    static TelemetryUtil* GetTelemetryUtilInstance();

    // The run-context event with its properties; the flag asks for an
    // immediate send, which every event here is. True when the line was
    // written.
    bool TrackRunEvent(const std::map<CXString, CXString>& properties, bool flush);
    // The print event of one job, its texts and its numbers; true when the
    // line was written.
    bool TrackPrintEvent(const std::map<CXString, CXString>& properties, const std::map<CXString, double>& measurements);

    // The protocol of a standard TCP/IP port as its monitor keeps it (value
    // kTcpProtocolValue of the port's key under kTcpPortsKey of the machine
    // settings): 1 raw, 2 LPR; 0 when the port is not one of its ports.
    static std::int32_t GetTcpProtocol(const CXString& portName);
    static constexpr const char* kTcpPortsKey =
        "System\\CurrentControlSet\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports";
    static constexpr const char* kTcpProtocolValue = "Protocol";

    // The name a usage record gives the installed model: the universal
    // driver's model families by their display names, any other model as it is.
    static CXString GetProductModelName(const CXString& modelName, bool universalDriver);

    // The sink file's path.
    static std::string GetSinkPath();

private:
    TelemetryUtil() = default;
    bool TrackEvent(const char* event, const std::map<CXString, CXString>& properties,
                    const std::map<CXString, double>* measurements = nullptr);

    std::mutex m_lock;
    CXString m_strPrinterName;
    CXString m_strKey;
};
