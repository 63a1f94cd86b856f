// Documents a device web service answers with, as the transfer hands them
// to the device sources: the status answer the web-service status source
// checks, keeps and reads its directory record from, and the job pages the
// job status source reads its active and completed jobs from. A loopback
// server answers every request with the input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "deviceinterface/devicestatustkds.h"
#include "deviceinterface/jobstatus.h"
#include "fuzzsupport.h"
#include "loopbackhttpserver.h"

namespace webservice_fuzz {

class StatusAtServer : public DeviceStatusTKDS {
public:
    StatusAtServer() : DeviceStatusTKDS(nullptr, 0, false)
    {
        m_strAddress = CXString::FromUtf8(fuzzsupport::TheLoopbackServer().Host());
    }
    ~StatusAtServer() override { ShutDownThreads(); }
};

class JobsAtServer : public JobStatus {
public:
    JobsAtServer() : JobStatus("public", "private")
    {
        m_strAddress = CXString::FromUtf8(fuzzsupport::TheLoopbackServer().Host());
    }
    ~JobsAtServer() override { ShutDownThreads(); }

    void ReadPages()
    {
        std::vector<_ActiveJob> active;
        std::vector<_CompletedJob> completed;
        GetTamarackJobStatus(active, completed);
    }
};

}  // namespace webservice_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::ServeInput(data, size);
    fuzzsupport::Refusing([] {
        webservice_fuzz::StatusAtServer status;
        status.Update();
        webservice_fuzz::JobsAtServer jobs;
        jobs.ReadPages();
    });
    return 0;
}
