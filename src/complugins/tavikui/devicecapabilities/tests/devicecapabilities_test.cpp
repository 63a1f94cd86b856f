// The user-interface plug-in's device-capability rules: what a printer that
// has not finished installing answers, the plug-in's own numbers, the counts
// remembered from size queries, and the per-user in-memory cache with its
// idle interval on a test clock. The capabilities object is played by a
// function that records what it was handed: only the hand-over is checked
// here (the real object's answers are checked where it lives).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "complugins/tavikui/devicecapabilities/devicecapabilitesinmemorycache.h"
#include "complugins/tavikui/devicecapabilities/devicecapabilitiescachefront.h"
#include "complugins/tavikui/devicecapabilities/devicecapabilitiesimplcore.h"
#include "complugins/tavikui/devicecapabilities/devicecapabilityelements.h"
#include "spooler/printerhandle.h"
#include "tavik/testsupport.h"
#include "toolbelt/diagnosticcounters.h"
#include "toolbelt/occurrenceinterval.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/user.h"
#include "win/devicecapabilities.h"

namespace devicecapabilities_test {

// The value -1 as a DWORD. Tests pass it as the previous result, and also expect it back in the
// out result where the rules leave that result as it started.
constexpr DWORD kNoPrevious = 0xFFFFFFFFu;

// Each test gets its own printer and a clock moved by hand. The in-memory cache and the occurrence
// clock are shared by the whole process, so the constructor has to set both up and the destructor
// has to give the clock back.
class DeviceCapabilitiesRulesTest : public tavik::test::StateRootTest {
protected:
    DeviceCapabilitiesRulesTest() : m_printer(CXString("Capabilities Printer"))
    {
        // Entries left by an earlier test under the same printer name would otherwise count as
        // hits here.
        DeviceCapabilitesInMemoryCache::GetInstance().Clear();
        // The function holds this fixture's address, so it must not stay installed longer than the
        // fixture lives.
        TavikUtilities::SetOccurrenceClock([this] { return m_now; });
    }
    // An empty function replaces the one that reads m_now, which is about to go away.
    ~DeviceCapabilitiesRulesTest() override { TavikUtilities::SetOccurrenceClock({}); }

    // The rules are handed only a printer handle, so the state under test has to be stored in the
    // printer's own data before a call.
    void SetState(std::uint32_t state)
    {
        m_printer.SetPrinterDataDword(PrintDriver::kInstallationStateValue, state);
    }
    HANDLE Handle() const { return m_printer.GetPrinterHandle(false); }

    // The capabilities object: answers `count` elements of `element` bytes,
    // filled with the capability's low byte, and records the previous
    // result and the out result it was handed.
    DeviceCapabilitiesImplCore::Parts MakeParts(DWORD count, std::size_t element)
    {
        // Each call builds fresh parts, but they all point at this fixture's members. That is how
        // a count remembered in one Answer call is still there for the next, and how the setups
        // add up over a test.
        DeviceCapabilitiesImplCore::Parts parts;
        parts.answeredCounts = &m_answered;
        parts.setup = [this](std::uint16_t) {
            ++m_setups;
            return S_OK;
        };
        // The count and the element size are captured by value because this function runs after
        // MakeParts has returned.
        parts.answer = [this, count, element](std::uint16_t capability, void* output, DWORD previous, DWORD* result) {
            // Both values are recorded before anything is written, since the out result is
            // overwritten below.
            m_handedPrevious.push_back(previous);
            m_startingResult.push_back(*result);
            if (output != nullptr) {
                // The element size of the capability's table where it has one.
                const std::size_t size = DeviceCapabilityElementSize(capability).value_or(element);
                // The fill does not look at the previous result, so the caller's buffer must hold
                // count times size bytes: 5 bins of 2 bytes fill a 10-byte array exactly.
                std::memset(output, capability & 0xFF, count * size);
            }
            *result = count;
            return S_OK;
        };
        return parts;
    }

    Printer m_printer;
    // Test time in milliseconds; adding 2500 moves the clock on by two and a half seconds.
    std::uint64_t m_now = 1000000;
    // The counts that size queries gave, by capability. It starts empty, so a capability that was
    // not asked for its size has no entry.
    std::map<WORD, std::uint32_t> m_answered;
    // One entry per call that reached the capabilities object, in step with m_startingResult:
    // index 1 in both is the second such call.
    std::vector<DWORD> m_handedPrevious;
    std::vector<DWORD> m_startingResult;
    int m_setups = 0;
};

// The out result starts at 0 and the previous result is -1, so a -1 in the result column shows
// that the rules put the previous result there and nothing replaced it. A 7 comes from the
// recording object, while 374, 64 and 2 come from the rules themselves.
TEST_F(DeviceCapabilitiesRulesTest, APrinterThatIsNotReadyGivesRoomToSizeQueriesOnly)
{
    struct Case {
        std::uint32_t state;
        std::uint16_t capability;
        bool withBuffer;
        HRESULT code;
        DWORD result;
    };
    // In this table, states 16 and 32 let the capabilities object answer. In the lower states a
    // size query for a list gets a fixed room, and the same query with a buffer is refused:
    // DC_PAPERS in state 4 gives 374 without a buffer and E_NOTIMPL with one.
    const Case cases[] = {
        {4, DC_PAPERS, false, S_OK, 374},
        {4, DC_PAPERS, true, E_NOTIMPL, kNoPrevious},
        {2, DC_PAPERSIZE, false, S_OK, 374},
        {2, DC_PAPERNAMES, false, S_OK, 374},
        {8, DC_BINS, false, S_OK, 64},
        {8, DC_BINNAMES, false, S_OK, 64},
        {8, DC_MEDIAREADY, false, S_OK, 64},
        {8, DC_MEDIATYPENAMES, false, S_OK, 64},
        {8, DC_MEDIATYPES, false, S_OK, 64},
        {8, DC_DUPLEX, false, E_NOTIMPL, kNoPrevious},
        {15, DC_ENUMRESOLUTIONS, false, E_NOTIMPL, kNoPrevious},
        // The plug-in's version and an unknown number of its range.
        {0, DCX_PRIVATEVERSION, false, S_OK, 2},
        {32, DCX_PRIVATEVERSION, true, S_OK, 2},
        {2, 0xF123, false, E_NOTIMPL, kNoPrevious},
        {32, 0xF123, false, S_OK, kNoPrevious},
        // Installed: the capabilities object answers.
        {16, DC_PAPERS, true, S_OK, 7},
        {32, DC_DUPLEX, false, S_OK, 7},
        // A standard number that is not cached: answered, the result unchanged.
        {32, 8, false, S_OK, kNoPrevious},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " capability " << c.capability);
        SetState(c.state);
        // Large enough for the biggest fill of the table, 7 papers of 2 bytes, and new for each
        // case.
        std::array<std::uint8_t, 4096> buffer{};
        DWORD result = 0;
        // A null output makes the call a size query.
        const HRESULT code = DeviceCapabilitiesImplCore::Answer(Handle(), c.capability,
                                                                c.withBuffer ? buffer.data() : nullptr, nullptr,
                                                                kNoPrevious, &result, MakeParts(7, 2));
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(DeviceCapabilitiesRulesTest, FieldsCollateAndTheVersionAreAnsweredEvenWithABadHandle)
{
    // Opening and then closing gives a handle value that was once real but no longer names a
    // printer, so no installation state can be read through it.
    HANDLE closed = nullptr;
    ASSERT_TRUE(OpenPrinterW(u"Closed Printer", &closed, nullptr));
    ASSERT_TRUE(ClosePrinter(closed));
    DWORD result = 0;
    EXPECT_EQ(DeviceCapabilitiesImplCore::Answer(closed, DC_FIELDS, nullptr, nullptr, 0, &result, MakeParts(1, 0)),
              S_OK);
    // DC_FIELDS went through the setup even though the handle is bad.
    EXPECT_EQ(m_setups, 1);
    EXPECT_EQ(DeviceCapabilitiesImplCore::Answer(closed, DC_COLLATE, nullptr, nullptr, 0, &result, MakeParts(1, 0)),
              S_OK);
    EXPECT_EQ(DeviceCapabilitiesImplCore::Answer(closed, DCX_PRIVATEVERSION, nullptr, nullptr, 0, &result,
                                                 MakeParts(1, 0)),
              S_OK);
    EXPECT_EQ(result, 2u);
    // The contrast to the three numbers above: copies are refused when the handle is bad, although
    // the recording object would have answered 1.
    EXPECT_EQ(DeviceCapabilitiesImplCore::Answer(closed, DC_COPIES, nullptr, nullptr, 0, &result, MakeParts(1, 0)),
              E_NOTIMPL);
}

TEST_F(DeviceCapabilitiesRulesTest, ASizeQueryCountIsHandedOnToALaterCallWithoutAPreviousResult)
{
    SetState(32);
    // The size query comes first because its answer is what the later call without a previous
    // result depends on.
    DWORD result = kNoPrevious;
    ASSERT_EQ(DeviceCapabilitiesImplCore::Answer(Handle(), DC_BINS, nullptr, nullptr, kNoPrevious, &result,
                                                 MakeParts(5, 2)),
              S_OK);
    EXPECT_EQ(result, 5u);
    EXPECT_EQ(m_answered.at(DC_BINS), 5u);

    // Exactly 5 bins of 2 bytes, the amount the recording object writes.
    std::array<std::uint8_t, 10> bins{};
    ASSERT_EQ(DeviceCapabilitiesImplCore::Answer(Handle(), DC_BINS, bins.data(), nullptr, kNoPrevious, &result,
                                                 MakeParts(5, 2)),
              S_OK);
    ASSERT_EQ(m_handedPrevious.size(), 2u);
    EXPECT_EQ(m_handedPrevious[1], 5u) << "the remembered count goes to the capabilities object";
    EXPECT_EQ(m_startingResult[1], kNoPrevious) << "the out result still starts as the caller's";

    // A capability never asked for its size hands -1 on; a caller's own
    // previous result is handed on unchanged.
    ASSERT_EQ(DeviceCapabilitiesImplCore::Answer(Handle(), DC_PAPERS, bins.data(), nullptr, kNoPrevious, &result,
                                                 MakeParts(5, 2)),
              S_OK);
    // The 5 remembered for DC_BINS is not used for DC_PAPERS: counts are kept per capability.
    EXPECT_EQ(m_handedPrevious[2], kNoPrevious);
    // The caller's 3 wins over the remembered 5, so a caller with less room than the size query
    // reported is not given a larger count.
    ASSERT_EQ(DeviceCapabilitiesImplCore::Answer(Handle(), DC_BINS, bins.data(), nullptr, 3, &result,
                                                 MakeParts(3, 2)),
              S_OK);
    EXPECT_EQ(m_handedPrevious[3], 3u);
}

TEST_F(DeviceCapabilitiesRulesTest, ThePluginsOwnNumbersAnswerAsTheirTableSays)
{
    // State 4 is not an installed printer, so this also shows that the folder is answered before
    // installation has finished.
    SetState(4);
    // The low-integrity folder: its length with the terminator, then the path.
    DWORD result = 0;
    ASSERT_EQ(DeviceCapabilitiesImplCore::Answer(Handle(), DCX_LOWINTEGRITYFOLDER, nullptr, nullptr, 0, &result,
                                                 MakeParts(0, 0)),
              S_OK);
    const CXString folder = DeviceCapabilitiesImplCore::GetBaseLowIntegrityFolderPathCreatedAtInstall();
    EXPECT_EQ(result, static_cast<DWORD>(folder.GetLength()) + 1);
    // Four characters more than needed, all '#', so that a write past the terminator would show.
    std::vector<char16_t> path(result + 4, u'#');
    // With -1 as the previous result the caller names no capacity, and the whole path is written.
    ASSERT_EQ(DeviceCapabilitiesImplCore::Answer(Handle(), DCX_LOWINTEGRITYFOLDER, path.data(), nullptr, kNoPrevious,
                                                 &result, MakeParts(0, 0)),
              S_OK);
    EXPECT_EQ(CXString(path.data()), folder);
    // The terminator sits at index result - 1, so this is the first character behind it.
    EXPECT_EQ(path[result], u'#');
    // A capacity the caller names that is too small is not overrun.
    std::fill(path.begin(), path.end(), u'#');
    // Room for 3 characters is too little for the path. The call fails as a whole and does not
    // write a shortened path, which the untouched first character shows.
    EXPECT_EQ(DeviceCapabilitiesImplCore::Answer(Handle(), DCX_LOWINTEGRITYFOLDER, path.data(), nullptr, 3, &result,
                                                 MakeParts(0, 0)),
              E_FAIL);
    EXPECT_EQ(path[0], u'#');

    // The setup number returns the setup's answer and is not remembered.
    SetState(32);
    EXPECT_EQ(DeviceCapabilitiesImplCore::Answer(Handle(), DCX_SETUPFORCOLLECTION, nullptr, nullptr, 0, &result,
                                                 MakeParts(0, 0)),
              S_OK);
    // The count runs from the start of the test, so a value of 1 also shows that the folder
    // queries above did not run the setup.
    EXPECT_EQ(m_setups, 1);
    EXPECT_EQ(m_answered.count(DCX_SETUPFORCOLLECTION), 0u);

    // The margins: 16 for a size query; the four margins of the paper.
    EXPECT_EQ(DeviceCapabilitiesImplCore::Answer(Handle(), DCX_IMAGEABLEMARGINS, nullptr, nullptr, 0, &result,
                                                 MakeParts(0, 0)),
              S_OK);
    // Four margins of 4 bytes each. The size query needs neither a DEVMODE nor the margins
    // function, which is not set until the next step.
    EXPECT_EQ(result, 16u);
    DeviceCapabilitiesImplCore::Parts parts = MakeParts(0, 0);
    // Echoes the paper size into the first two margins, so that 2100 and 2970 in the result prove
    // that the caller's DEVMODE was the one used.
    parts.margins = [](const DEVMODEW& devmode, std::int32_t margins[4]) {
        margins[0] = devmode.dmPaperWidth;
        margins[1] = devmode.dmPaperLength;
        margins[2] = 3;
        margins[3] = 4;
        return true;
    };
    DEVMODEW devmode{};
    devmode.dmSize = sizeof devmode;
    devmode.dmPaperWidth = 2100;
    devmode.dmPaperLength = 2970;
    std::int32_t margins[4] = {};
    ASSERT_EQ(DeviceCapabilitiesImplCore::Answer(Handle(), DCX_IMAGEABLEMARGINS, margins, &devmode, 0, &result,
                                                 parts),
              S_OK);
    EXPECT_EQ(margins[0], 2100);
    EXPECT_EQ(margins[1], 2970);
    EXPECT_EQ(margins[3], 4);
    // Without a DEVMODE there is no paper: the core driver answers.
    EXPECT_EQ(DeviceCapabilitiesImplCore::Answer(Handle(), DCX_IMAGEABLEMARGINS, margins, nullptr, 0, &result, parts),
              E_NOTIMPL);
}

TEST_F(DeviceCapabilitiesRulesTest, TheDevmodeNamesEndInATerminator)
{
    SetState(32);
    DEVMODEW devmode{};
    devmode.dmSize = sizeof devmode;
    // Both names are filled to the last character, leaving no terminator, which is the input this
    // rule is for.
    std::fill(std::begin(devmode.dmDeviceName), std::end(devmode.dmDeviceName), u'x');
    std::fill(std::begin(devmode.dmFormName), std::end(devmode.dmFormName), u'y');
    DWORD result = 0;
    // The return code is not looked at: what counts is the change made in place to the caller's
    // DEVMODE.
    DeviceCapabilitiesImplCore::Answer(Handle(), DC_DUPLEX, nullptr, &devmode, 0, &result, MakeParts(1, 0));
    EXPECT_EQ(devmode.dmDeviceName[CCHDEVICENAME - 1], 0);
    EXPECT_EQ(devmode.dmFormName[CCHFORMNAME - 1], 0);
    // The device name loses its last character and keeps the one before it.
    EXPECT_EQ(devmode.dmDeviceName[CCHDEVICENAME - 2], u'x');
}

// Puts the cache in front of the rules. m_uncachedCalls counts how often a query got past the
// cache, which is how these tests tell a hit from a miss.
class DeviceCapabilitiesCacheTest : public DeviceCapabilitiesRulesTest {
protected:
    // The uncached path: the rules above over the recording object.
    DeviceCapabilitiesCacheFront::Uncached Uncached(DWORD count, std::size_t element)
    {
        // The capability is read when the function runs, not when it is made, while the count and
        // element size are fixed here.
        return [this, count, element](void* output, DWORD previous, DWORD* result) {
            ++m_uncachedCalls;
            return DeviceCapabilitiesImplCore::Answer(Handle(), m_capability, output, nullptr, previous, result,
                                                      MakeParts(count, element));
        };
    }
    // With a buffer, the previous result is the number of elements the caller has room for. The
    // 128 is a fallback: a capability with a size in the element table is filled with that size.
    HRESULT Ask(void* output, DWORD previous, DWORD* result, DWORD count = 3)
    {
        return DeviceCapabilitiesCacheFront::Answer(Handle(), m_printer.GetPrinterName(), m_capability, output,
                                                    previous, result, Uncached(count, 128));
    }

    std::uint16_t m_capability = DC_PAPERNAMES;
    int m_uncachedCalls = 0;
};

TEST_F(DeviceCapabilitiesCacheTest, TwoQueriesWithinTheIdleIntervalMeetTheCache)
{
    SetState(32);
    // The counters belong to the process and keep their values between tests, so differences are
    // compared and not totals.
    const std::int64_t hits = TavikUtilities::GetProcmonDiagnosticCounter(DeviceCapabilitiesCacheFront::kHitCounter);
    DWORD result = 0;
    ASSERT_EQ(Ask(nullptr, kNoPrevious, &result), S_OK);
    EXPECT_EQ(result, 3u);
    // One call gets the count and a second, with a buffer, gets the bytes that go into the cache.
    EXPECT_EQ(m_uncachedCalls, 2) << "the size query fetches the names too";

    m_now += 2500;
    // Three names of 128 bytes take 384 bytes; the 16 behind them keep 0xEE unless the copy runs
    // too far.
    std::vector<std::uint8_t> names(3 * 128 + 16, 0xEE);
    ASSERT_EQ(Ask(names.data(), 3, &result), S_OK);
    EXPECT_EQ(m_uncachedCalls, 2);
    EXPECT_EQ(result, 3u);
    EXPECT_EQ(names[0], DC_PAPERNAMES);
    EXPECT_EQ(names[3 * 128 - 1], DC_PAPERNAMES);
    EXPECT_EQ(names[3 * 128], 0xEE);
    EXPECT_EQ(TavikUtilities::GetProcmonDiagnosticCounter(DeviceCapabilitiesCacheFront::kHitCounter), hits + 1);

    // Idle for more than 3 seconds: the bucket is dropped and asked anew.
    const std::int64_t expired =
        TavikUtilities::GetProcmonDiagnosticCounter(DeviceCapabilitiesCacheFront::kExpiredCounter);
    m_now += 3001;
    ASSERT_EQ(Ask(names.data(), 3, &result), S_OK);
    // One more call and not two, because this query brought its own buffer and had no need of a
    // separate count.
    EXPECT_EQ(m_uncachedCalls, 3);
    EXPECT_EQ(TavikUtilities::GetProcmonDiagnosticCounter(DeviceCapabilitiesCacheFront::kExpiredCounter),
              expired + 1);
}

TEST_F(DeviceCapabilitiesCacheTest, ASteadyStreamOfQueriesDoesNotKeepAnswersPastTheInterval)
{
    SetState(32);
    DWORD result = 0;
    std::vector<std::uint8_t> names(3 * 128, 0);
    ASSERT_EQ(Ask(nullptr, kNoPrevious, &result), S_OK);
    EXPECT_EQ(m_uncachedCalls, 2);
    // Asked every second: answers from the cache until 3 seconds have
    // passed since the answers were dropped, then afresh.
    for (int second = 1; second <= 3; ++second) {
        // The queries fall 1000, 2000 and 3000 ms after the first one. The last still hits, so
        // exactly 3 seconds is within the interval.
        m_now += 1000;
        ASSERT_EQ(Ask(names.data(), 3, &result), S_OK);
        EXPECT_EQ(m_uncachedCalls, 2) << "second " << second;
    }
    // Now 3500 ms after the start, although the last query was only 500 ms ago: using an entry
    // does not prolong its life.
    m_now += 500;
    ASSERT_EQ(Ask(names.data(), 3, &result), S_OK);
    EXPECT_EQ(m_uncachedCalls, 3);
    // The interval starts again from that emptying.
    m_now += 2900;
    // This is 6400 ms after the start but 2900 ms after the emptying. Steps of 3 seconds counted
    // from the start would have emptied the cache again at 6000 ms.
    ASSERT_EQ(Ask(names.data(), 3, &result), S_OK);
    EXPECT_EQ(m_uncachedCalls, 3);
}

TEST_F(DeviceCapabilitiesCacheTest, ACachedListIsCopiedOnlyAsFarAsTheCallersCapacity)
{
    SetState(32);
    DWORD result = 0;
    ASSERT_EQ(Ask(nullptr, kNoPrevious, &result, 4), S_OK);
    std::vector<std::uint8_t> names(4 * 128, 0xEE);
    // Four names are cached and the caller has room for two, so 256 of the 512 bytes are copied
    // and the result says 2, not 4.
    ASSERT_EQ(Ask(names.data(), 2, &result), S_OK);
    EXPECT_EQ(m_uncachedCalls, 2) << "a hit";
    EXPECT_EQ(result, 2u);
    EXPECT_EQ(names[2 * 128 - 1], DC_PAPERNAMES);
    EXPECT_EQ(names[2 * 128], 0xEE) << "nothing past the two names the caller has room for";
}

TEST_F(DeviceCapabilitiesCacheTest, OnlyAnInstalledPrintersSuccessfulCacheableAnswersAreKept)
{
    struct Case {
        std::uint32_t state;
        std::uint16_t capability;
        // Calls past the cache over two size queries. A 2 can mean one call per query, when
        // nothing is kept, or both calls in the first query, when a list's count and bytes are
        // fetched together.
        int callsForTwoQueries;
    };
    const Case cases[] = {
        {4, DC_PAPERNAMES, 2},     // not installed: never cached
        {32, 0xF123, 2},           // the plug-in's range: never cached
        {32, DCX_PRIVATEVERSION, 2},
        {32, DC_DUPLEX, 1},        // a single value: cached without bytes
        {32, DC_PAPERS, 2},        // size query and its fetch, then a hit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " capability " << c.capability);
        // The cases share one printer, so an answer kept by one case must not serve the next.
        DeviceCapabilitesInMemoryCache::GetInstance().Clear();
        SetState(c.state);
        m_capability = c.capability;
        m_uncachedCalls = 0;
        DWORD result = 0;
        Ask(nullptr, kNoPrevious, &result);
        Ask(nullptr, kNoPrevious, &result);
        EXPECT_EQ(m_uncachedCalls, c.callsForTwoQueries);
    }
    // A failed answer is passed back and never kept.
    SetState(32);
    DeviceCapabilitesInMemoryCache::GetInstance().Clear();
    m_capability = DC_BINS;
    int failures = 0;
    // Stands in for the whole uncached path and has its own counter, so m_uncachedCalls does not
    // move here.
    const auto failing = [&failures](void*, DWORD, DWORD*) {
        ++failures;
        return E_FAIL;
    };
    DWORD result = 0;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(DeviceCapabilitiesCacheFront::Answer(Handle(), m_printer.GetPrinterName(), DC_BINS, nullptr,
                                                       kNoPrevious, &result, failing),
                  E_FAIL);
    }
    // One call per query: a failed size query is not followed by a fetch of the bytes, and the
    // second query asks again.
    EXPECT_EQ(failures, 2);
}

TEST(DeviceCapabilitiesCacheKey, TheIntervalKeyIsFileNameCompatible)
{
    // Backslashes, the colon and the slash each become an underscore, while spaces and letters
    // stay. The user name and a fixed ending follow, so each printer and user pair has its own
    // interval.
    EXPECT_EQ(DeviceCapabilitiesCacheFront::CheckIntervalKey(CXString("\\\\server\\Office: A/B"), CXString("ann"))
                  .ToUtf8(),
              "__server_Office_ A_B_ann_DCCheckInterval");
}

TEST(DeviceCapabilityElements, TheElementSizesDecideWhatIsCached)
{
    // A size of 0 marks a single value that is cached without bytes. No value at all marks a
    // number that is not cached, which differs from 0.
    const std::vector<std::pair<std::uint16_t, std::optional<std::uint32_t>>> cases = {
        {DC_FIELDS, 0},         {DC_COPIES, 0},        {DC_COLORDEVICE, 0},     {DC_PAPERS, 2},
        {DC_BINS, 2},           {DC_PAPERSIZE, 8},     {DC_ENUMRESOLUTIONS, 8}, {DC_BINNAMES, 48},
        {DC_PAPERNAMES, 128},   {DC_MEDIAREADY, 128},  {DC_MEDIATYPES, 4},      {DC_MEDIATYPENAMES, 128},
        {8, std::nullopt},      {33, std::nullopt},    {0xFFF9, std::nullopt},
    };
    for (const auto& [capability, size] : cases) {
        EXPECT_EQ(DeviceCapabilityElementSize(capability), size) << capability;
    }
}

}  // namespace devicecapabilities_test
