// The device status source's cache block: what a later process reads back
// from the cache must be refused or taken whole, and what was taken must
// write back as a block.
#include <cstddef>
#include <cstdint>

#include "deviceinterface/devicestatus.h"
#include "fuzzsupport.h"

namespace devicecache_fuzz {

// A status source that never downloads: only its cache block matters.
class CachedStatus : public DeviceStatus {
public:
    CachedStatus() : DeviceStatus(0) {}
    ~CachedStatus() override { ShutDownThreads(); }
    bool Update() override { return false; }
    bool GetLDAPServerData() override { return false; }
};

}  // namespace devicecache_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    devicecache_fuzz::CachedStatus status;
    ByteBuffer block = fuzzsupport::Buffer(data, size);
    fuzzsupport::Refusing([&] {
        if (status.UnpackCachedDataBytes(block)) {
            ByteBuffer again;
            status.ProvideCacheDataBytes(again);
        }
    });
    return 0;
}
