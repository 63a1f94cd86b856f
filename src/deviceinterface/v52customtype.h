// Reads the names of the custom paper types a Tamarack device reports and
// offers them as media types: "Custom Type 1" to "Custom Type 7" become the
// fixed values "custom1" to "custom7", any other name a media-type value of
// its own, made at run time with the name as its display text (its keyword
// is the name made fit for a value name).
#pragma once

#include <cstdint>
#include <list>

#include "deviceinterface/threadedbidi.h"

class V52CustomType : public ThreadedBidi {
public:
    static constexpr std::uint32_t kDownloadContextId = 31616;

    V52CustomType();
    ~V52CustomType() override;

    bool ProceedWithBidi() override;
    std::unique_ptr<ThreadHandle> RunDownloadThread() override;
    bool UpdateDataModelWithBidiInfo() override;
    bool UpdateDataModelWithCachedBidiInfo() override;
    // A 32-bit count, then each name as a persisted byte buffer.
    bool ProvideCacheDataBytes(ByteBuffer& bytes) override;
    bool UnpackCachedDataBytes(ByteBuffer& bytes) override;

protected:
    void Download();
    void ApplyCustomTypeNames(const std::list<CXString>& names);

    std::list<CXString> downloadedTypeNames;
    std::list<CXString> cachedTypeNames;
};
