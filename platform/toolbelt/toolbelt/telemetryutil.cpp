#include "toolbelt/telemetryutil.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "spooler/printerhandle.h"
#include "toolbelt/jsontext.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/trace.h"
#include "win/statedatabase.h"

namespace {

// The driver's own key, used when the caller gives none.
const char* const kTelemetryDefaultKey = "tavik-driver";

}  // namespace

void TelemetryUtil::SetInstrumentationKey(HANDLE printer, const CXString& key)
{
    TelemetryUtil& instance = *GetTelemetryUtilInstance();
    const std::lock_guard<std::mutex> lock(instance.m_lock);
    instance.m_strPrinterName = CXString(GetPrinterNameFromHandle(printer));
    instance.m_strKey = key.IsEmpty() ? CXString(kTelemetryDefaultKey) : key;
}

TelemetryUtil* TelemetryUtil::GetTelemetryUtilInstance()
{
    static TelemetryUtil instance;
    return &instance;
}

std::string TelemetryUtil::GetSinkPath()
{
    return StateDatabase::StateFolder() + "/" + kSinkFileName;
}

bool TelemetryUtil::TrackRunEvent(const std::map<CXString, CXString>& properties, bool /*flush*/)
{
    return TrackEvent("Run", properties);
}

bool TelemetryUtil::TrackPrintEvent(const std::map<CXString, CXString>& properties,
                                    const std::map<CXString, double>& measurements)
{
    return TrackEvent("Print", properties, &measurements);
}

std::int32_t TelemetryUtil::GetTcpProtocol(const CXString& portName)
{
    if (portName.IsEmpty() || portName.Find(u'\\') >= 0) {
        return 0;
    }
    try {
        const RegistryKey port(3, CXString(kTcpPortsKey) + CXString("\\") + portName, KEY_READ);
        return port.IsOpen() ? port.GetLongValue(CXString(kTcpProtocolValue), 0) : 0;
    } catch (const TavikException&) {
        return 0;
    }
}

CXString TelemetryUtil::GetProductModelName(const CXString& modelName, bool universalDriver)
{
    static const std::map<CXString, CXString> kFamilyNames = {
        {CXString("tkdv-upd-family_m"), CXString("Basic Printing Mode")},
        {CXString("tkdv-upd-family_e"), CXString("Tavik LoomHall - Color")},
        {CXString("tkdv-upd-family_e_mono"), CXString("Tavik LoomHall - Black and White")},
        {CXString("tkdv-upd-family_d"), CXString("Tavik SkyRidge Device")},
    };
    if (!universalDriver) {
        return modelName;
    }
    const auto found = kFamilyNames.find(modelName);
    return found != kFamilyNames.end() ? found->second : modelName;
}

bool TelemetryUtil::TrackEvent(const char* event, const std::map<CXString, CXString>& properties,
                               const std::map<CXString, double>* measurements)
{
    std::string line = "{\"event\":" + JsonString(CXString(event));
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        line += ",\"key\":" + JsonString(m_strKey.IsEmpty() ? CXString(kTelemetryDefaultKey) : m_strKey);
        line += ",\"printer\":" + JsonString(m_strPrinterName);
    }
    line += ",\"properties\":{";
    bool first = true;
    for (const auto& [key, value] : properties) {
        line += (first ? "" : ",") + JsonString(key) + ":" + JsonString(value);
        first = false;
    }
    line += "}";
    if (measurements != nullptr) {
        line += ",\"measurements\":{";
        first = true;
        for (const auto& [key, value] : *measurements) {
            char number[32];
            std::snprintf(number, sizeof number, "%.15g", std::isfinite(value) ? value : 0.0);
            line += (first ? "" : ",") + JsonString(key) + ":" + number;
            first = false;
        }
        line += "}";
    }
    line += "}\n";

    std::string path;
    try {
        path = GetSinkPath();
    } catch (...) {
        TavikTrace::Write(CXString("TelemetryUtil: no state folder, the event is dropped"));
        return false;
    }
    // One write of the whole line: lines of several processes never mix.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        TavikTrace::Write(CXString("TelemetryUtil: the sink file cannot be opened, the event is dropped"));
        return false;
    }
    const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
    if (written != static_cast<ssize_t>(line.size())) {
        TavikTrace::Write(CXString("TelemetryUtil: the event could not be written whole"));
        return false;
    }
    return true;
}
