// A device source for the engine's tests: it reads the device's location and
// one number of the maker's subtree over SNMP, keeps them as its answer and
// cache block, and records every application with the thread it ran on.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "deviceinterface/threadedbidi.h"
#include "netkit/csnmptransaction.h"
#include "toolbelt/exceptions.h"
#include "win/threadhandle.h"

namespace locationsourcetesting {

// A refresh runs Download on a thread of its own, which stores both SNMP answers in m_location and
// m_number under m_dataLock. The two update methods later copy these same fields into an
// Application entry, and the cache methods write them to and restore them from a byte block. Tests
// watch and delay the worker through the atomics; the plain flags allowEmptyPort and proceed have
// no lock, so change them only while no other thread may read them.
const char* const kLocationObject = "1.3.6.1.2.1.1.6.0";
const char* const kNumberObject = "1.3.6.1.4.1.57319.1.3.0";
const char* const kCacheName = "XTestLocation";
constexpr std::uint32_t kCacheTag = 7;

struct Application {
    CXString location;
    std::int32_t number;
    DWORD thread;
    bool fromCache;
};

class LocationSource : public ThreadedBidi {
public:
    explicit LocationSource(std::int32_t dataModelMode = 1, std::int32_t maximumCacheAge = 600)
        : ThreadedBidi(DataModelIds::EVENT_UPDATE_DATA_MODEL_WITH_STATUS, _DataModelMode(dataModelMode), kCacheName,
                       kCacheTag, maximumCacheAge)
    {
    }
    // The threads must end here and not in the base destructor: Download uses members of this
    // class, and those are destroyed before the base destructor runs.
    ~LocationSource() override { ShutDownThreads(); }

    std::unique_ptr<ThreadHandle> RunDownloadThread() override
    {
        // The refresh thread of a busy machine: scheduled late, it starts the
        // download some time after it was asked to.
        if (const int late = lateStartMilliseconds.load(); late > 0) {
            // The delay holds up the calling thread, before the worker exists. With 200, Download
            // begins about 200 ms late or more; zero or a negative number skips the wait.
            Sleep(static_cast<DWORD>(late));
        }
        return std::make_unique<ThreadHandle>([this] { Download(); });
    }
    bool UpdateDataModelWithBidiInfo() override
    {
        OwnedCriticalResource lock(m_dataLock);
        // Nothing is recorded before the first answered download. The flag is not reset
        // afterwards, so a later unanswered request leaves the older values to be applied again.
        if (!m_bDownloaded) {
            return false;
        }
        applications.push_back(Application{m_location, m_number, GetCurrentThreadId(), false});
        return true;
    }
    bool UpdateDataModelWithCachedBidiInfo() override
    {
        OwnedCriticalResource lock(m_dataLock);
        // There is no test of m_bDownloaded here, because values restored by UnpackCachedDataBytes
        // do not set it.
        applications.push_back(Application{m_location, m_number, GetCurrentThreadId(), true});
        return true;
    }
    bool ProvideCacheDataBytes(ByteBuffer& bytes) override
    {
        OwnedCriticalResource lock(m_dataLock);
        // Location first, number second: UnpackCachedDataBytes reads with one cursor in the same
        // order, so change both together.
        ByteBuffer(m_location).persistToByteStream(bytes);
        ByteBuffer::createFromIntValue(m_number).persistToByteStream(bytes);
        return true;
    }
    bool UnpackCachedDataBytes(ByteBuffer& bytes) override
    {
        try {
            std::size_t cursor = 0;
            ByteBuffer location;
            ByteBuffer number;
            location.initializeFromByteStream(bytes, cursor);
            number.initializeFromByteStream(bytes, cursor);
            // The number is converted before either field is assigned, so a block found corrupt
            // leaves both fields as they were.
            const std::int32_t value = number.getAsIntValue();
            OwnedCriticalResource lock(m_dataLock);
            m_location = location.getAsStringValue();
            m_number = value;
            return true;
        } catch (const ExceptionCorruptData&) {
            return false;
        }
    }
    bool AllowEmptyPortCaseToExecute() override { return allowEmptyPort; }
    bool ProceedWithBidi() override { return proceed; }

    // What the tests look at and steer.
    using ThreadedBidi::ShutDownThreads;
    const CXString& Address() const { return m_strAddress; }
    const CXString& CacheKey() const { return m_strCacheKey; }
    bool NeedsFresh() const { return m_bNeedsFresh; }
    ManualResetEvent& StopEvent() { return m_stopEvent; }

    std::atomic<int> downloads{0};
    std::atomic<int> finishedDownloads{0};
    std::atomic<bool> inRequest{false};
    std::atomic<DWORD> downloadThread{0};
    std::atomic<int> lateStartMilliseconds{0};
    std::vector<Application> applications;  // the owner's thread only
    bool allowEmptyPort = false;
    bool proceed = true;

private:
    void Download()
    {
        m_threadTokenManager.SetThreadToken();
        ++downloads;
        downloadThread = GetCurrentThreadId();
        CSNMPTransaction transaction(&m_stopEvent);
        CSimpleOIDList objects(1);
        objects.AddOID(kLocationObject);
        objects.AddOID(kNumberObject);
        // The flag brackets the SNMP call alone, so a test can tell a worker waiting for the
        // device from one that has not yet asked or is already storing.
        inRequest = true;
        const bool answered = transaction.ExecuteMultOID(m_strAddress, &objects) != 0;
        inRequest = false;
        {
            OwnedCriticalResource lock(m_dataLock);
            if (answered) {
                m_location = objects[0]->m_strValue;
                m_number = objects[1]->m_iValue;
                m_bDownloaded = true;
                m_bSuccess = true;
            }
        }
        // Counted after the lock is released, for answered and unanswered requests alike: once a
        // test sees the count rise, the fields hold the outcome of that download.
        ++finishedDownloads;
    }

    CXString m_location;
    std::int32_t m_number = 0;
    bool m_bDownloaded = false;
};

}  // namespace locationsourcetesting
