// Identifies the device at the printer's address once, when the device
// interface is made: its model name and its identifying object identifier.
// It serves its owner directly (data-model mode 0): the detection runs to
// its end inside Initialize, and nothing is ever cached.
#pragma once

#include "deviceinterface/threadedbidi.h"

class BasicDeviceDetection : public ThreadedBidi {
public:
    static constexpr std::uint32_t kDetectionContextId = 31621;

    BasicDeviceDetection();
    ~BasicDeviceDetection() override;

    // The owner's read community; used for the identification only.
    void SetReadCommunity(const CXString& community) { m_strReadCommunity = community; }

    // Read by the owner after Initialize returned.
    bool IsDetected() const { return m_bDetected; }
    const CXString& GetModelName() const { return m_strModelName; }
    const CXString& GetDeviceObjectIdentifier() const { return m_strDeviceObjectIdentifier; }

    std::unique_ptr<ThreadHandle> RunDownloadThread() override;
    bool UpdateDataModelWithBidiInfo() override { return false; }
    bool UpdateDataModelWithCachedBidiInfo() override { return false; }
    bool ProvideCacheDataBytes(ByteBuffer&) override { return false; }
    bool UnpackCachedDataBytes(ByteBuffer&) override { return false; }

protected:
    void Detect();

private:
    CXString m_strModelName;
    CXString m_strDeviceObjectIdentifier;
    bool m_bDetected = false;
    CXString m_strReadCommunity;
};
