#include "deviceinterface/stocklibrarydownload.h"

#include <cstdint>

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/dllmain.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/modulepath.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/spawnedprocess.h"
#include "toolbelt/trace.h"
#include "toolbelt/user.h"
#include "win/fileapi.h"

namespace {

const char* const kStockLibraryDeviceAddress = "tkdv-device-bidi-ip-address";
const auto kStockLibraryNoAssert = static_cast<DataModelIds::UnsupportedFeatureAssertEnum>(4);

// The client's class path: the working folder and its five archives.
const char* const kStockLibraryClassPath = ".:r6IdoZuv.jar:q6IppASk.jar:q6IppOps.jar:q6IppDat.jar:q6IppUtl.jar";
const char* const kStockLibraryMainClass = "com.tavik.IppUtil.Client";

// File systems that keep modification times in whole (or even two) seconds
// may date a file just written slightly before the start of the run.
constexpr std::int64_t kStockLibraryTimeSlackSeconds = 2;

void TraceStockLibrary(const CXString& what)
{
    TavikTrace::Write(TavikUtilities::formatString("StockLibraryDownload: %s", what));
}

std::int64_t StockLibraryNowInSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

StockLibraryDownload::StockLibraryDownload(FeatureServices& featureServices, const JavaRuntime& javaRuntime,
                                           std::chrono::milliseconds clientTimeLimit)
    : m_pFeatureServices(&featureServices), m_javaRuntime(javaRuntime), m_clientTimeLimit(clientTimeLimit)
{
}

bool StockLibraryDownload::GetStockLibraryDataFromDevice(const CXString& path)
{
    ::DeleteFileW(path.c_str());

    const CXString deviceAddress = ReadDeviceAddress();
    if (deviceAddress.IsEmpty()) {
        return false;
    }
    const CXString javaProgram = m_javaRuntime.GetJavaProgram();
    if (javaProgram.IsEmpty()) {
        m_pFeatureServices->ProcessEvent(EventNotification(EventId(DataModelIds::EVENT_JAVA_VIRTUAL_MACHINE_NOT_INSTALLED)));
        return false;
    }
    const CXString outputFile = TavikUtilities::formatString(
        "%s/%s", User("PrinterDriver").GetUserApplicationDirectory(), kStockLibraryFileName);
    // What is there now is from an earlier run and must never pass for this one's.
    if (!OperatingSystem::DeleteFileW(outputFile)) {
        TraceStockLibrary(TavikUtilities::formatString("the old %s cannot be removed", outputFile));
        return false;
    }
    const std::int64_t startSeconds = StockLibraryNowInSeconds();
    if (!RunClient(javaProgram, deviceAddress, outputFile)) {
        OperatingSystem::DeleteFileW(outputFile);
        return false;
    }
    if (!IsFreshLibrary(outputFile, startSeconds)) {
        OperatingSystem::DeleteFileW(outputFile);
        return false;
    }
    return ::MoveFileExW(outputFile.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
}

CXString StockLibraryDownload::ReadDeviceAddress() const
{
    // A value the setting only has by default names no device.
    CXString address;
    const StringFeatureRef setting =
        m_pFeatureServices->GetStringFeature(SettingIdentifier(FeatureId(CXString(kStockLibraryDeviceAddress))));
    if (!setting.GetValue(address, kStockLibraryNoAssert)) {
        return CXString();
    }
    return address;
}

std::vector<CXString> StockLibraryDownload::ClientArguments(const CXString& deviceAddress, const CXString& outputFile)
{
    return {"-cp", kStockLibraryClassPath, kStockLibraryMainClass, "999", "http://" + deviceAddress, "-l", "0", "-o",
            "2", outputFile};
}

bool StockLibraryDownload::RunClient(const CXString& javaProgram, const CXString& deviceAddress,
                                     const CXString& outputFile) const
{
    const CXString moduleFolder = TavikUtilities::getModulePath(GetKeystoneModuleHandle());
    SpawnedProcess client;
    if (moduleFolder.IsEmpty() || !client.Start(javaProgram, ClientArguments(deviceAddress, outputFile), moduleFolder)) {
        TraceStockLibrary(TavikUtilities::formatString("%s cannot be started in %s", javaProgram, moduleFolder));
        return false;
    }
    if (!client.WaitForExit(m_clientTimeLimit)) {
        client.Kill();
        TraceStockLibrary(TavikUtilities::formatString("the client ran longer than %d ms and was ended",
                                                       static_cast<std::int64_t>(m_clientTimeLimit.count())));
        return false;
    }
    if (client.GetExitCode() != 0) {
        TraceStockLibrary(TavikUtilities::formatString("the client ended with status %d", client.GetExitCode().value_or(-1)));
    }
    return true;
}

bool StockLibraryDownload::IsFreshLibrary(const CXString& outputFile, std::int64_t startSeconds)
{
    _wfinddata64i32_t found{};
    const std::intptr_t search = ::_wfindfirst64i32(outputFile.c_str(), &found);
    if (search == -1) {
        TraceStockLibrary("the client wrote no stock library");
        return false;
    }
    ::_findclose(search);
    if ((found.attrib & _A_SUBDIR) != 0 || found.size == 0) {
        TraceStockLibrary("the client's stock library is empty");
        return false;
    }
    if (found.time_write < startSeconds - kStockLibraryTimeSlackSeconds) {
        TraceStockLibrary("the client's stock library is older than this run");
        return false;
    }
    return true;
}
