// The device web service's get-printer-attributes answers: the colour
// capabilities and the auto-configuration answer, each downloaded by its
// source from a loopback server and imported while a device-like model is
// populated with both sources, as the model integrates them. The same bytes
// are also read back as each source's cache block and imported again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "datamodel/datamodeldll/datamodelmanager.h"
#include "deviceinterface/autoconfigtkds.h"
#include "deviceinterface/devicecapabilitiestkds.h"
#include "devicelikemodel.h"
#include "fuzzsupport.h"
#include "loopbackhttpserver.h"

namespace tkdsanswers_fuzz {

fuzzsupport::LoopbackHttpServer& Server()
{
    static fuzzsupport::LoopbackHttpServer server;
    return server;
}

template <class Source>
class AtServer : public Source {
public:
    AtServer() : Source("en-us")
    {
        this->m_productData.SetInfo("TKDS_SUPPORT", "1");
        this->m_strAddress = CXString::FromUtf8(Server().Host());
        this->m_strCacheKey = "fuzz";
    }
    ~AtServer() override { this->ShutDownThreads(); }

    void Download() { Source::Download(); }
};

// A source that downloaded nothing and restored the bytes as its cache
// block; the model's hand-over imports what the block holds.
template <class Source>
class FromCache : public AtServer<Source> {
public:
    explicit FromCache(ByteBuffer block) { this->m_bCacheUnpacked = this->UnpackCachedDataBytes(block); }
};

}  // namespace tkdsanswers_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tkdsanswers_fuzz;
    Server().SetBody(std::string(reinterpret_cast<const char*>(data), size));
    fuzzsupport::Refusing([&] {
        AtServer<AutoConfigTKDS> options;
        AtServer<DeviceCapabilitiesTKDS> colour;
        options.Download();
        colour.Download();
        devicelikemodel::DeviceLikeSource device;
        devicelikemodel::PopulateModel({&device, &options, &colour});
    });
    fuzzsupport::Refusing([&] {
        FromCache<AutoConfigTKDS> options(fuzzsupport::Buffer(data, size));
        FromCache<DeviceCapabilitiesTKDS> colour(fuzzsupport::Buffer(data, size));
        devicelikemodel::DeviceLikeSource device;
        devicelikemodel::PopulateModel({&device, &options, &colour});
    });
    return 0;
}
