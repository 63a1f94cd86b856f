// The device's answer to the context-based restrictions request, as the
// restrictions source downloads and accepts it from a loopback server and
// hands it to the data model while a device-like model is populated.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/datamodeldll/datamodelmanager.h"
#include "deviceinterface/contextbasedrestrictions.h"
#include "devicelikemodel.h"
#include "fuzzsupport.h"
#include "loopbackhttpserver.h"

namespace cbranswer_fuzz {

fuzzsupport::LoopbackHttpServer& Server()
{
    static fuzzsupport::LoopbackHttpServer server;
    return server;
}

class RestrictionsAtServer : public ContextBasedRestrictions {
public:
    RestrictionsAtServer() { m_strAddress = CXString::FromUtf8(Server().Host()); }
    ~RestrictionsAtServer() override { ShutDownThreads(); }

    void Download() { DownloadAttempt(); }
};

}  // namespace cbranswer_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    cbranswer_fuzz::Server().SetBody(std::string(reinterpret_cast<const char*>(data), size));
    fuzzsupport::Refusing([] {
        cbranswer_fuzz::RestrictionsAtServer restrictions;
        restrictions.Download();
        devicelikemodel::DeviceLikeSource device(
            [&restrictions](SourceDataIntegratorInterfaces& integrator) { restrictions.ImportRestrictions(integrator); });
        devicelikemodel::PopulateModel({&device});
    });
    return 0;
}
