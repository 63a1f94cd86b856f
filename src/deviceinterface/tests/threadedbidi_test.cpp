// The device query engine against a real snmpd on a loopback port: downloads
// on threads, the hand-over to the owner's thread, the per-printer cache,
// refreshes, and devices that answer late, never or with garbage.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "bidisourcetesting.h"
#include "datamodel/notifications/eventnotification.h"
#include "locationsourcetesting.h"
#include "snmpdpeer.h"
#include "toolbelt/diagnosticcounters.h"
#include "udpdevicepeer.h"

namespace threadedbidi_test {

using namespace bidisourcetesting;
using locationsourcetesting::kCacheName;
using locationsourcetesting::kCacheTag;
using locationsourcetesting::kNumberObject;
using locationsourcetesting::LocationSource;
using tavik::peers::SnmpdPeer;
using tavik::peers::UdpDevicePeer;

ThreadedBidi::_TerminationMode Mode(int mode) { return ThreadedBidi::_TerminationMode(mode); }

ByteBuffer LocationBlock(const char* location, std::int32_t number)
{
    ByteBuffer block;
    ByteBuffer(CXString(location)).persistToByteStream(block);
    ByteBuffer::createFromIntValue(number).persistToByteStream(block);
    return block;
}

// An agent whose settable number starts at the given value.
std::unique_ptr<SnmpdPeer> AgentWithNumber(std::int32_t number)
{
    return std::make_unique<SnmpdPeer>(
        std::vector<std::string>{std::string("override -rw .") + kNumberObject + " integer " + std::to_string(number)});
}

// The cache key of a device at 127.0.0.1:<port>.
CXString CacheKeyOf(const std::string& address)
{
    return CXString::FromUtf8("127.0.0.1_" + address.substr(address.find(':') + 1));
}

void SetNumber(const SnmpdPeer& agent, std::int32_t number)
{
    CSNMPTransaction transaction(nullptr);
    transaction.initialize("public", "private");
    SimpleOID record(kNumberObject);
    record.m_iType = SimpleOID::kInteger;
    record.m_iValue = number;
    ASSERT_NE(transaction.ExecuteSetOneOID(CXString::FromUtf8(agent.Address()), &record), 0);
}

// A message clock the test moves on by hand, for the source's refresh
// thread as for the owner: each move makes the waits on it look again.
class HandClock {
public:
    HandClock() { SetMessageClock([this] { return m_now.load(); }); }
    ~HandClock() { SetMessageClock(nullptr); }
    HandClock(const HandClock&) = delete;
    HandClock& operator=(const HandClock&) = delete;

    std::uint64_t Now() const { return m_now.load(); }
    void Move(std::uint64_t milliseconds)
    {
        m_now += milliseconds;
        MessageClockMoved();
    }

private:
    std::atomic<std::uint64_t> m_now{1000000};
};

// Moves the clock on by the span in steps (a quarter second unless given),
// pumping the owner's messages for a while after each: the clock at which
// each new download was seen (never before it started).
std::vector<std::uint64_t> StepClock(HandClock& clock, const LocationSource& source, std::uint64_t span,
                                     std::uint64_t step = 250)
{
    std::vector<std::uint64_t> seen;
    int downloads = source.downloads.load();
    for (std::uint64_t moved = 0; moved < span; moved += step) {
        clock.Move(step);
        PumpUntil([&] { return source.downloads.load() != downloads; }, 20ms);
        for (; downloads < source.downloads.load(); ++downloads) {
            seen.push_back(clock.Now());
        }
    }
    return seen;
}

class EngineTest : public ::testing::Test {
protected:
    EngineTest() { SetSnmpTimings(300, 0); }

    void Attach(LocationSource& source)
    {
        source.UpdateDataModel(&model->GetFeatureServices(), &model->GetFeatureServices(),
                               &model->GetCapabilitiesRef());
    }
    // Starts the source on its refresh thread and waits for its first hand-over.
    void StartAndApplyOnce(LocationSource& source, const SnmpdPeer& agent)
    {
        source.Initialize(Mode(5), CXString::FromUtf8(agent.Address()), &printer.Product(), false);
        Attach(source);
        ASSERT_TRUE(PumpUntil([&] { return !source.applications.empty(); }));
    }

    TestPrinter printer;
    std::unique_ptr<DataModelManager> model = MakeDataModel();
};

TEST(DeviceAddress, IPv6LiteralsAreExpandedAndBracketedOthersKeptAsTheyAre)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"fe80::1", "[fe80:0:0:0:0:0:0:1]"},
        {"::1", "[0:0:0:0:0:0:0:1]"},
        {"fe80::", "[fe80:0:0:0:0:0:0:0]"},
        {"::", "[0:0:0:0:0:0:0:0]"},
        {"2001:db8::7", "[2001:db8:0:0:0:0:0:7]"},
        {"1:2:3:4:5:6::8", "[1:2:3:4:5:6:0:8]"},
        {"2001:db8:0:0:0:0:0:7", "[2001:db8:0:0:0:0:0:7]"},
        {"fe80::1%eth0", "[fe80:0:0:0:0:0:0:1%eth0]"},
        // Already in square brackets: one pair, and a port after it stays.
        {"[fe80::1]", "[fe80:0:0:0:0:0:0:1]"},
        {"[::1]", "[0:0:0:0:0:0:0:1]"},
        {"[::1]:161", "[0:0:0:0:0:0:0:1]:161"},
        {"[fe80::]:16161", "[fe80:0:0:0:0:0:0:0]:16161"},
        {"[2001:db8:0:0:0:0:0:7]:161", "[2001:db8:0:0:0:0:0:7]:161"},
        {"[fe80::1%eth0.5]:161", "[fe80:0:0:0:0:0:0:1%eth0.5]:161"},
        // An IPv4 tail stands for two groups; a full stop: no brackets.
        {"::ffff:10.0.0.7", "0:0:0:0:0:ffff:10.0.0.7"},
        {"::10.0.0.7", "0:0:0:0:0:0:10.0.0.7"},
        {"[::ffff:10.0.0.7]:161", "[0:0:0:0:0:ffff:10.0.0.7]:161"},
        {"10.0.0.7", "10.0.0.7"},
        {"127.0.0.1:16161", "127.0.0.1:16161"},
        {"printer.example", "printer.example"},
        // One colon is a host name and its port, not an IPv6 literal.
        {"localhost:16161", "localhost:16161"},
        {"printer", "printer"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ThreadedBidi::NormalizeDeviceAddress(c.in).ToUtf8(), c.out) << c.in;
    }
}

TEST_F(EngineTest, ADownloadIsCachedAndHandedOverOnTheOwnersThread)
{
    const auto agent = AgentWithNumber(5);
    const std::int64_t handOvers = TavikUtilities::GetProcmonDiagnosticCounter(ThreadedBidi::kDiagnosticCounter);
    LocationSource source;
    EXPECT_EQ(GetMessageWindowName(source.GetMessageWindowHandle()), u"bidiMOW");
    source.Initialize(Mode(5), CXString::FromUtf8(agent->Address()), &printer.Product(), false);
    EXPECT_EQ(source.CacheKey(), CacheKeyOf(agent->Address()));
    Attach(source);

    ASSERT_TRUE(PumpUntil([&] { return !source.applications.empty(); }));
    const auto& applied = source.applications.front();
    EXPECT_FALSE(applied.fromCache);
    EXPECT_EQ(applied.location, CXString(SnmpdPeer::kLocation));
    EXPECT_EQ(applied.number, 5);
    EXPECT_EQ(applied.thread, GetCurrentThreadId());
    EXPECT_NE(source.downloadThread.load(), GetCurrentThreadId());
    EXPECT_TRUE(source.GetBidiSuccessStatus());
    EXPECT_GE(TavikUtilities::GetProcmonDiagnosticCounter(ThreadedBidi::kDiagnosticCounter), handOvers + 1000);

    // The refresh thread caches the answer once the owner has applied it.
    ASSERT_TRUE(PumpUntil([&] { return printer.CachedBlock(source.CacheKey(), kCacheTag, kCacheName).GetSize() > 0; }));
    EXPECT_EQ(printer.CachedBlock(source.CacheKey(), kCacheTag, kCacheName), LocationBlock(SnmpdPeer::kLocation, 5));
}

TEST_F(EngineTest, TheRefreshThreadDownloadsAgainAfterEachInterval)
{
    const auto agent = AgentWithNumber(5);
    LocationSource source;
    source.SetRefreshRate(20);
    StartAndApplyOnce(source, *agent);
    SetNumber(*agent, 77);
    ASSERT_TRUE(PumpUntil([&] { return source.applications.back().number == 77; }));
    EXPECT_GE(source.downloads.load(), 2);
    for (const auto& applied : source.applications) {
        EXPECT_EQ(applied.thread, GetCurrentThreadId());
    }
    ASSERT_TRUE(PumpUntil([&] {
        return printer.CachedBlock(source.CacheKey(), kCacheTag, kCacheName) == LocationBlock(SnmpdPeer::kLocation, 77);
    }));
}

TEST_F(EngineTest, ANewStartRestoresTheCachedBlockAtOnce)
{
    const auto agent = AgentWithNumber(9);
    const CXString address = CXString::FromUtf8(agent->Address());
    {
        LocationSource first;
        first.Initialize(Mode(5), address, &printer.Product(), false);
        Attach(first);
        ASSERT_TRUE(PumpUntil([&] {
            PumpThreadMessages(0);
            return printer.CachedBlock(first.CacheKey(), kCacheTag, kCacheName).GetSize() > 0;
        }));
    }
    // The device is slow now: the cached block serves before any answer.
    agent->Pause();
    LocationSource second;
    second.Initialize(Mode(5), address, &printer.Product(), false);
    EXPECT_FALSE(second.NeedsFresh());
    Attach(second);
    ASSERT_EQ(second.applications.size(), 1u);
    EXPECT_TRUE(second.applications[0].fromCache);
    EXPECT_EQ(second.applications[0].location, CXString(SnmpdPeer::kLocation));
    EXPECT_EQ(second.applications[0].number, 9);
    EXPECT_EQ(second.finishedDownloads.load(), 0);
    agent->Resume();
    ASSERT_TRUE(PumpUntil([&] { return second.applications.size() == 2; }));
    EXPECT_FALSE(second.applications[1].fromCache);
}

TEST_F(EngineTest, ADeviceThatIsLateSilentOrGarbledNeverHoldsUpTheOwner)
{
    // Requests that could take 20 s each: everything below must end long before.
    SetSnmpTimings(20000, 0);
    SnmpdPeer late;
    late.Pause();
    UdpDevicePeer silent(UdpDevicePeer::Behaviour::kSilent);
    UdpDevicePeer garbled(UdpDevicePeer::Behaviour::kGarbage);
    for (const std::string& address : {late.Address(), silent.Address(), garbled.Address()}) {
        const auto started = Clock::now();
        auto source = std::make_unique<LocationSource>();
        source->Initialize(Mode(5), CXString::FromUtf8(address), &printer.Product(), false);
        Attach(*source);
        ASSERT_TRUE(PumpUntil([&] { return source->inRequest.load(); })) << address;
        // The owner is back while the request is still out.
        EXPECT_TRUE(source->inRequest.load()) << address;
        EXPECT_EQ(PumpThreadMessages(20), 0u) << address;
        EXPECT_TRUE(source->applications.empty()) << address;
        // Shutting down ends the request in flight at once.
        model->ProcessEvent(EventNotification(EventId(DataModelIds::EVENT_SHUT_DOWN_THREADS)));
        EXPECT_EQ(source->finishedDownloads.load(), 1) << address;
        source.reset();
        EXPECT_LT(Clock::now() - started, 10s) << address;
    }
    EXPECT_GE(garbled.Received(), 1);
    EXPECT_GE(silent.Received(), 1);
}

TEST_F(EngineTest, TerminationMode1ServesTheCacheAndNeverAsksTheDevice)
{
    UdpDevicePeer device(UdpDevicePeer::Behaviour::kSilent);
    const CXString address = CXString::FromUtf8(device.Address());
    LocationSource source;
    printer.StoreBlockAged(CacheKeyOf(device.Address()), kCacheTag, kCacheName,
                           LocationBlock("Hall", 3), 10);
    source.Initialize(Mode(1), address, &printer.Product(), false);
    Attach(source);
    source.UpdateImmediately();  // no refresh thread: nothing happens
    ASSERT_EQ(source.applications.size(), 1u);
    EXPECT_TRUE(source.applications[0].fromCache);
    EXPECT_EQ(source.applications[0].location, CXString("Hall"));
    PumpThreadMessages(20);
    EXPECT_EQ(source.downloads.load(), 0);
    EXPECT_EQ(device.Received(), 0);
}

TEST_F(EngineTest, DataModelMode0DownloadsInsideInitializeAndNeverPosts)
{
    const auto agent = AgentWithNumber(4);
    LocationSource source(0);
    source.Initialize(Mode(5), CXString::FromUtf8(agent->Address()), &printer.Product(), false);
    EXPECT_EQ(source.finishedDownloads.load(), 1);
    EXPECT_EQ(printer.CachedBlock(source.CacheKey(), kCacheTag, kCacheName), LocationBlock(SnmpdPeer::kLocation, 4));
    // Held after the synchronous download: a second initialisation does nothing.
    source.Initialize(Mode(5), CXString::FromUtf8(agent->Address()), &printer.Product(), false);
    EXPECT_EQ(source.downloads.load(), 1);
    Attach(source);
    ASSERT_EQ(source.applications.size(), 1u);
    EXPECT_FALSE(source.applications[0].fromCache);
    EXPECT_EQ(PumpThreadMessages(50), 0u);
}

TEST_F(EngineTest, WithDataModelMode0TheRefreshThreadCachesWithoutADataModel)
{
    const auto agent = AgentWithNumber(6);
    const CXString address = CXString::FromUtf8(agent->Address());
    const CXString key = CacheKeyOf(agent->Address());
    // A fresh cache: no download inside Initialize (termination mode 3 looks
    // at the cache's age), the refresh thread does it.
    printer.StoreBlockAged(key, kCacheTag, kCacheName, LocationBlock("Old", 1), 5);
    LocationSource source(0, -1);
    source.Initialize(Mode(3), address, &printer.Product(), false);
    EXPECT_FALSE(source.NeedsFresh());
    ASSERT_TRUE(PumpUntil(
        [&] { return printer.CachedBlock(key, kCacheTag, kCacheName) == LocationBlock(SnmpdPeer::kLocation, 6); }));
    EXPECT_EQ(PumpThreadMessages(20), 0u);
    EXPECT_TRUE(source.applications.empty());
}

TEST_F(EngineTest, UntilTheDataModelIsAttachedADownloadIsNotHandedOver)
{
    const auto agent = AgentWithNumber(8);
    LocationSource source;
    source.Initialize(Mode(5), CXString::FromUtf8(agent->Address()), &printer.Product(), false);
    ASSERT_TRUE(PumpUntil([&] { return source.finishedDownloads.load() == 1; }));
    EXPECT_EQ(PumpThreadMessages(50), 0u);
    EXPECT_TRUE(source.applications.empty());
    Attach(source);
    ASSERT_TRUE(PumpUntil([&] { return !source.applications.empty(); }));
    EXPECT_EQ(source.applications[0].number, 8);
}

TEST_F(EngineTest, UpdateImmediatelyDownloadsAndAppliesBeforeItReturns)
{
    // However late the refresh thread starts the download it was asked for
    // (as on a busy machine), the caller gets that download's answer, never
    // the previous one's.
    for (const int late : {0, 400}) {
        const auto agent = AgentWithNumber(1);
        LocationSource source;
        source.SetRefreshRate(60000);
        StartAndApplyOnce(source, *agent);
        SetNumber(*agent, 2);
        source.lateStartMilliseconds = late;
        source.UpdateImmediately();
        EXPECT_EQ(source.applications.back().number, 2) << late;
        EXPECT_FALSE(source.applications.back().fromCache) << late;
        EXPECT_EQ(source.downloads.load(), 2) << late;
    }
}

TEST_F(EngineTest, UpdateImmediatelyWhileADownloadAwaitsItsHandOverGetsAFreshOne)
{
    const auto agent = AgentWithNumber(1);
    LocationSource source;
    source.SetRefreshRate(20);
    StartAndApplyOnce(source, *agent);
    // The owner pumps nothing: the next download's announcement waits for it.
    const auto until = Clock::now() + kPatience;
    while (source.finishedDownloads.load() < 2 && Clock::now() < until) {
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_GE(source.finishedDownloads.load(), 2);
    std::this_thread::sleep_for(50ms);
    SetNumber(*agent, 3);
    const std::size_t applied = source.applications.size();
    source.UpdateImmediately();
    ASSERT_EQ(source.applications.size(), applied + 1);
    EXPECT_EQ(source.applications.back().number, 3);
    EXPECT_GE(source.downloads.load(), 3);
}

TEST_F(EngineTest, TheCacheIsFreshForItsMaximumAge)
{
    const struct {
        std::int32_t maximumAge;
        std::int64_t secondsAgo;
        bool fresh;
    } cases[] = {{-1, 100000, true}, {600, 599, true}, {600, 600, false}, {600, -100, true}};
    for (const auto& c : cases) {
        UdpDevicePeer device(UdpDevicePeer::Behaviour::kSilent);
        const CXString key = CacheKeyOf(device.Address());
        printer.StoreBlockAged(key, kCacheTag, kCacheName, LocationBlock("Hall", 3), c.secondsAgo);
        // Termination mode 2 without waits starts a download only for a stale cache.
        LocationSource source(2, c.maximumAge);
        source.Initialize(Mode(2), CXString::FromUtf8(device.Address()), &printer.Product(), false);
        EXPECT_EQ(source.NeedsFresh(), !c.fresh) << c.maximumAge << " " << c.secondsAgo;
        if (!c.fresh) {
            EXPECT_TRUE(PumpUntil([&] { return device.Received() > 0; }));
        }
        source.ShutDownThreads();
        EXPECT_EQ(source.downloads.load(), c.fresh ? 0 : 1);
    }
}

TEST_F(EngineTest, ADamagedCacheBlockIsDropped)
{
    UdpDevicePeer device(UdpDevicePeer::Behaviour::kSilent);
    const CXString key = CacheKeyOf(device.Address());
    ByteBuffer damaged = LocationBlock("Hall", 3);
    damaged.SetSize(damaged.GetSize() - 1);
    printer.StoreBlockAged(key, kCacheTag, kCacheName, damaged, 1);
    LocationSource source;
    EXPECT_FALSE(source.RetrieveCachedBidiData());  // no address yet: no key
    source.Initialize(Mode(1), CXString::FromUtf8(device.Address()), &printer.Product(), false);
    EXPECT_TRUE(source.NeedsFresh());
    Attach(source);
    EXPECT_TRUE(source.applications.empty());
}

TEST_F(EngineTest, WithoutAnAddressOrPermissionNothingIsAsked)
{
    LocationSource refused;
    refused.proceed = false;
    refused.Initialize(Mode(5), "10.0.0.7", &printer.Product(), false);
    EXPECT_EQ(refused.CacheKey(), CXString());
    Attach(refused);
    EXPECT_TRUE(refused.applications.empty());

    LocationSource noAddress;
    noAddress.Initialize(Mode(5), "  ", &printer.Product(), false);
    EXPECT_EQ(noAddress.Address(), CXString());
    EXPECT_EQ(noAddress.CacheKey(), CXString());
    EXPECT_EQ(noAddress.downloads.load(), 0);

    printer.StoreBlockAged("NO_PORT", kCacheTag, kCacheName, LocationBlock("Anywhere", 1), 1);
    LocationSource portless;
    portless.allowEmptyPort = true;
    portless.Initialize(Mode(1), "", &printer.Product(), false);
    EXPECT_EQ(portless.CacheKey(), CXString("NO_PORT"));
    Attach(portless);
    ASSERT_EQ(portless.applications.size(), 1u);
    EXPECT_EQ(portless.applications[0].location, CXString("Anywhere"));
}

TEST_F(EngineTest, WithoutAnIntervalTheDeviceIsAskedAtTheStartAndThenOnlyOnRequest)
{
    HandClock clock;
    const auto agent = AgentWithNumber(5);
    LocationSource source;
    StartAndApplyOnce(source, *agent);
    // However long the program runs: no loop of requests.
    EXPECT_TRUE(StepClock(clock, source, 3600000, 600000).empty());
    EXPECT_EQ(source.downloads.load(), 1);
    // Asked for, the next download starts without the clock moving on.
    SetNumber(*agent, 6);
    source.RequestRefresh();
    ASSERT_TRUE(PumpUntil([&] { return source.applications.size() == 2; }));
    EXPECT_EQ(source.applications.back().number, 6);
    EXPECT_TRUE(StepClock(clock, source, 3600000, 600000).empty());
    EXPECT_EQ(source.downloads.load(), 2);
}

TEST_F(EngineTest, TheDeviceIsAskedOncePerIntervalOfTheMessageClockWhateverItAnswers)
{
    // Requests that end at once (an answer, or garbage) or after their
    // time-out (nothing): the wait between two is the interval all the same.
    SnmpdPeer answering;
    UdpDevicePeer silent(UdpDevicePeer::Behaviour::kSilent);
    UdpDevicePeer garbled(UdpDevicePeer::Behaviour::kGarbage);
    for (const std::string& address : {answering.Address(), silent.Address(), garbled.Address()}) {
        HandClock clock;
        LocationSource source;
        source.SetRefreshRate(5000);
        source.Initialize(Mode(5), CXString::FromUtf8(address), &printer.Product(), false);
        Attach(source);
        const std::uint64_t started = clock.Now();
        ASSERT_TRUE(PumpUntil([&] { return source.downloads.load() == 1; })) << address;
        const std::vector<std::uint64_t> seen = StepClock(clock, source, 10000);
        // Over 10 s of the clock: the first download and at most two more,
        // each at least an interval after the one before.
        EXPECT_LE(seen.size(), 2u) << address;
        std::uint64_t previous = started;
        for (const std::uint64_t at : seen) {
            EXPECT_GE(at, previous + 5000) << address;
            previous = at;
        }
        EXPECT_EQ(source.downloads.load(), 1 + static_cast<int>(seen.size())) << address;
        source.ShutDownThreads();
    }
}

TEST_F(EngineTest, AChangedIntervalWakesTheWaitUnderWay)
{
    HandClock clock;
    const auto agent = AgentWithNumber(5);
    LocationSource source;
    source.SetRefreshRate(600000);
    StartAndApplyOnce(source, *agent);
    const std::uint64_t first = clock.Now();
    // Shorter now: the wait that began with the long interval ends when the
    // short one is up, counted from its start.
    source.SetRefreshRate(5000);
    const std::vector<std::uint64_t> seen = StepClock(clock, source, 12000);
    ASSERT_FALSE(seen.empty());
    EXPECT_GE(seen.front(), first + 5000);
    EXPECT_LE(seen.size(), 2u);
}

TEST_F(EngineTest, ARequestedRefreshStartsAtOnceAndTheIntervalCountsAgainAfterIt)
{
    HandClock clock;
    const auto agent = AgentWithNumber(1);
    LocationSource source;
    source.SetRefreshRate(30000);
    StartAndApplyOnce(source, *agent);
    // The clock stands still: only the request can start this download.
    SetNumber(*agent, 2);
    source.RequestRefresh();
    ASSERT_TRUE(PumpUntil([&] { return source.applications.size() == 2; }));
    EXPECT_EQ(source.applications.back().number, 2);
    const std::uint64_t requested = clock.Now();
    // The next comes an interval after the requested one, and only one
    // within twice the interval.
    const std::vector<std::uint64_t> seen = StepClock(clock, source, 45000, 500);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_GE(seen.front(), requested + 30000);
}

}  // namespace threadedbidi_test
