// TavikUI's document events on an installed printer: the routes and their
// filters, the installation wait on the test's clock, the DEVMODE made at
// device-context creation and reset, and the markers of the end of a
// document. The core user-interface driver serves the printer's DEVMODE
// questions with the built plug-in, as it does for an application.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "complugins/tavikui/documentevents/documentevent.h"
#include "complugins/tavikui/tavikui.h"
#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "complugins/devmode/xdevmode.h"
#include "spooler/documentproperties.h"
#include "complugins/tavikui/tests/tavikuitesting.h"
#include "toolbelt/printdriver.h"
#include "uicore/uicoredriver.h"
#include "win/docevent.h"
#include "win/hresult.h"

namespace documentevent_test {

// The folder falls back to the current directory when the variable is unset, because building a
// std::string from a null pointer is undefined.
std::string BuiltPanels()
{
    const char* folder = std::getenv("TAVIK_TEST_BINARY_DIR");
    return std::string(folder != nullptr ? folder : ".") + "/libpanelsC.so";
}

// The test's clock: every sleep is counted, and the printer's installation
// finishes after a given number of them.
struct InstallationClock {
    // These are static because the sleep hook takes a plain function, which has no object to carry
    // state. They outlive a test, so the fixture's constructor resets them.
    static inline int sleeps = 0;
    // Sleeps are counted upward from 1, so -1 is never reached and the installation then never
    // finishes.
    static inline int finishAfter = -1;
    static inline Printer* printer = nullptr;
    static void Sleep(DWORD milliseconds)
    {
        EXPECT_EQ(milliseconds, 1000u);
        ++sleeps;
        // The count is compared for equality, so the state is written once, during the chosen
        // sleep. With finishAfter 3, the code under test finds the new state after its third
        // sleep.
        if (sleeps == finishAfter && printer != nullptr) {
            printer->SetPrinterDataDword(PrintDriver::kInstallationStateValue, 32);
        }
    }
};

// A filter with room for `room` events.
struct Filter {
    // The buffer is zeroed, so a count that the handler leaves alone reads back as 0; the filter
    // test relies on this to tell "not written". For 12 events, 48 bytes are added to the
    // structure's own size.
    explicit Filter(UINT room) : bytes(sizeof(DOCEVENT_FILTER) + room * sizeof(DWORD), 0)
    {
        Get()->cbSize = static_cast<UINT>(bytes.size());
        Get()->cElementsAllocated = room;
    }
    DOCEVENT_FILTER* Get() { return reinterpret_cast<DOCEVENT_FILTER*>(bytes.data()); }
    // Copies the events out of the buffer. A returned count of 0 gives an empty vector, which is
    // what the cases with too little room expect.
    std::vector<DWORD> Returned()
    {
        return std::vector<DWORD>(Get()->aDocEventCall, Get()->aDocEventCall + Get()->cElementsReturned);
    }
    std::vector<std::uint8_t> bytes;
};

class DocumentEventTest : public tavikuitesting::InstalledPrinterTest {
protected:
    // A constructor can't use the ASSERT macros, since they return from the function. A failed
    // load is therefore recorded with EXPECT, and the null check keeps the rest from using a
    // missing driver.
    DocumentEventTest()
    {
        std::string error;
        m_driver = UiCoreDriver::Load(BuiltPanels(), error);
        EXPECT_NE(m_driver, nullptr) << error;
        if (m_driver != nullptr) {
            // The name must match the one that PrinterDevmode and CreateDc pass.
            m_driver->Serve(u"Event Printer");
            EXPECT_EQ(m_driver->PrinterEvent(u"Event Printer", 3), S_OK);
        }
        // The events come from an application.
        DriverLoadedContext::SetSpoolerContext(false);
        m_ui = new TavikUI;
        // The hook is shared by the whole process, so the destructor must put the real Sleep back
        // or later tests would go on counting here.
        DocumentEventSleep() = &InstallationClock::Sleep;
        InstallationClock::sleeps = 0;
        InstallationClock::finishAfter = -1;
        InstallationClock::printer = &m_printer;
    }
    ~DocumentEventTest() override
    {
        // The object is reference counted, so it is released rather than deleted.
        m_ui->Release();
        DocumentEventSleep() = &Sleep;
        InstallationClock::printer = nullptr;
        // Some events are sent with INVALID_HANDLE_VALUE in place of a device context. Job data
        // under that key is dropped here so that none reaches the next test; it needs the
        // printer's handle, and the base class's printer is still alive at this point.
        VirtualizedPDevJobDataMgr(static_cast<HDC>(INVALID_HANDLE_VALUE), Handle()).DeleteJobData();
        m_driver.reset();
    }

    HANDLE Handle() { return m_printer.GetPrinterHandle(false); }
    // Replaces the whole value, so bits that must hold together go in one call, as in 0x200 | 0x4.
    void SetCapability(std::uint32_t bits) { m_printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, bits); }

    // The output size is 8 whenever there is an output, which is one 64-bit pointer. A filter is
    // larger than that and states its real size in cbSize.
    HRESULT Event(HDC dc, INT event, void* input, void* output, INT& result, ULONG inputSize = 0)
    {
        return m_ui->DocumentEvent(Handle(), dc, event, inputSize, input, output != nullptr ? 8 : 0, output, &result);
    }

    // The printer's own DEVMODE through the core driver and the plug-in.
    std::vector<std::uint8_t> PrinterDevmode()
    {
        std::u16string name = u"Event Printer";
        // Without an output buffer and with mode 0, the call only returns the size needed.
        const LONG size = DocumentPropertiesW(nullptr, Handle(), name.data(), nullptr, nullptr, 0);
        // The public DEVMODEW is 220 bytes, so a larger size shows that private driver data
        // follows it.
        EXPECT_GT(size, 220);
        // A failed size query is negative. It becomes 0 here, since casting it straight to size_t
        // would ask for a huge buffer.
        std::vector<std::uint8_t> devmode(static_cast<std::size_t>(size > 0 ? size : 0));
        EXPECT_EQ(DocumentPropertiesW(nullptr, Handle(), name.data(), reinterpret_cast<DEVMODEW*>(devmode.data()),
                                      nullptr, DM_OUT_BUFFER),
                  IDOK);
        return devmode;
    }

    // Event 1 with the application's DEVMODE: the plug-in's DEVMODE, which
    // the test gives back at event 2.
    DEVMODEW* CreateDc(DEVMODEW* application, bool informationContext)
    {
        std::u16string driver = u"Tavik Colour PS";
        std::u16string device = u"Event Printer";
        DOCEVENT_CREATEDCPRE input{driver.data(), device.data(), application, informationContext ? 1 : 0};
        // Starts as a non-null dummy, so a handler that writes null can be told from one that
        // writes nothing. It must not be dereferenced.
        DEVMODEW* made = reinterpret_cast<DEVMODEW*>(1);
        INT result = 0;
        // The device context is null because this event comes before one exists.
        EXPECT_EQ(Event(nullptr, DOCUMENTEVENT_CREATEDCPRE, &input, &made, result, sizeof input), S_OK);
        EXPECT_EQ(result, DOCUMENTEVENT_SUCCESS);
        return made;
    }
    // The event takes the address of the DEVMODE pointer, hence the size of a pointer. Treat the
    // DEVMODE as gone afterwards and copy whatever is still needed first.
    void GiveBack(HDC dc, DEVMODEW* devmode)
    {
        INT result = 0;
        EXPECT_EQ(Event(dc, DOCUMENTEVENT_CREATEDCPOST, &devmode, nullptr, result, sizeof devmode), S_OK);
        EXPECT_EQ(result, DOCUMENTEVENT_SUCCESS);
    }

    std::unique_ptr<UiCoreDriver> m_driver;
    TavikUI* m_ui = nullptr;
    // Only its address matters: it gives a handle that is neither null nor INVALID_HANDLE_VALUE
    // and stays the same for the whole test.
    int m_dcAnchor = 0;
    HDC Dc() { return reinterpret_cast<HDC>(&m_dcAnchor); }
};

TEST_F(DocumentEventTest, FiltersAnswerByTheRoomTheCallerGives)
{
    // Events 5 and 8 are listed twice and both entries take up room, so this list needs 13 places
    // although it names 11 different events.
    const std::vector<DWORD> gdi = {2, 3, 4, 5, 5, 6, 7, 8, 8, 9, 10, 12, 13};
    // The same list without events 6 and 7, which leaves 11 entries.
    const std::vector<DWORD> xps = {2, 3, 4, 5, 5, 8, 8, 9, 10, 12, 13};
    const std::vector<DWORD> noDc = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    struct Case {
        std::uint32_t capability;
        bool withDc;
        UINT room;
        INT result;           // as the caller left it: 77
        UINT needed;          // 0: not written
        std::vector<DWORD> returned;
    };
    // With a device context, one place too few leaves the result at 77 and reports only the count
    // needed. Without one, the answer is success even when 5 places are offered for 13 events, and
    // again nothing is returned. A list that fits exactly leaves the needed count unwritten.
    const Case cases[] = {
        {0x200, true, 12, 77, 13, {}},
        {0x200, true, 13, 1, 0, gdi},
        {0x200 | 0x4, true, 10, 77, 11, {}},
        {0x200 | 0x4, true, 11, 1, 0, xps},
        {0x200 | 0x8, false, 5, 1, 13, {}},
        {0x200 | 0x8, false, 13, 1, 0, noDc},
    };
    for (const Case& c : cases) {
        SetCapability(c.capability);
        Filter filter(c.room);
        INT result = 77;
        const HDC dc = c.withDc ? Dc() : static_cast<HDC>(INVALID_HANDLE_VALUE);
        EXPECT_EQ(Event(dc, DOCUMENTEVENT_QUERYFILTER, nullptr, filter.Get(), result), S_OK);
        // The capability is printed in decimal, so 0x204 shows up as 516 in a failure message.
        const std::string where = std::to_string(c.capability) + " room " + std::to_string(c.room);
        EXPECT_EQ(result, c.result) << where;
        EXPECT_EQ(filter.Get()->cElementsNeeded, c.needed) << where;
        EXPECT_EQ(filter.Returned(), c.returned) << where;
    }
    // No output: nothing is written.
    SetCapability(0x200);
    INT result = 77;
    EXPECT_EQ(m_ui->DocumentEvent(Handle(), Dc(), DOCUMENTEVENT_QUERYFILTER, 0, nullptr, 0, nullptr, &result), S_OK);
    EXPECT_EQ(result, 77);
}

TEST_F(DocumentEventTest, ABadHandleFailsAndARemovedDriverSupportsNothing)
{
    INT result = 0;
    EXPECT_EQ(m_ui->DocumentEvent(nullptr, Dc(), DOCUMENTEVENT_STARTPAGE, 0, nullptr, 0, nullptr, &result), E_FAIL);
    EXPECT_EQ(result, DOCUMENTEVENT_FAILURE);

    // In this state the event still returns S_OK and only the result says unsupported. Events
    // without a handler get success for ABORTDOC under 0x200 and 0x204, so there it is the state
    // that changes the answer, not the event.
    m_printer.SetPrinterDataDword(PrintDriver::kInstallationStateValue, 0x21);
    for (std::uint32_t capability : {0x200u, 0x204u, 0x208u}) {
        SetCapability(capability);
        const HDC dc = capability == 0x208u ? static_cast<HDC>(INVALID_HANDLE_VALUE) : Dc();
        result = 77;
        EXPECT_EQ(Event(dc, DOCUMENTEVENT_ABORTDOC, nullptr, nullptr, result), S_OK);
        EXPECT_EQ(result, DOCUMENTEVENT_UNSUPPORTED) << capability;
    }
    // Neither the null handle nor this installation state may start the wait.
    EXPECT_EQ(InstallationClock::sleeps, 0);
}

TEST_F(DocumentEventTest, APrinterBeingInstalledIsWaitedForOnTheClock)
{
    struct Case {
        int finishAfter;
        int sleeps;
    };
    // Finished after three seconds; never finished: 31 waits, then the event.
    for (const Case& c : {Case{3, 3}, Case{-1, 31}}) {
        // Set again in each round, because the first round ends with the clock having overwritten
        // it.
        m_printer.SetPrinterDataDword(PrintDriver::kInstallationStateValue, 2);
        InstallationClock::sleeps = 0;
        InstallationClock::finishAfter = c.finishAfter;
        INT result = 77;
        EXPECT_EQ(Event(Dc(), DOCUMENTEVENT_STARTPAGE, nullptr, nullptr, result), S_OK);
        EXPECT_EQ(InstallationClock::sleeps, c.sleeps);
        // Success is expected in both rounds: running out of waits delays the event but does not
        // fail it.
        EXPECT_EQ(result, DOCUMENTEVENT_SUCCESS);
    }
    // The XPS print path does not wait.
    SetCapability(0x208);
    m_printer.SetPrinterDataDword(PrintDriver::kInstallationStateValue, 2);
    InstallationClock::sleeps = 0;
    INT result = 77;
    EXPECT_EQ(Event(static_cast<HDC>(INVALID_HANDLE_VALUE), DOCUMENTEVENT_XPS_ADDFIXEDPAGEPOST, nullptr, nullptr,
                    result),
              S_OK);
    EXPECT_EQ(InstallationClock::sleeps, 0);
    EXPECT_EQ(result, DOCUMENTEVENT_SUCCESS);
}

TEST_F(DocumentEventTest, EventsWithoutAHandlerAnswerByRoute)
{
    struct Case {
        std::uint32_t capability;
        INT event;
        INT result;
    };
    // The routes differ on the page events: 0x200 accepts STARTPAGE and ENDPAGE, while 0x204 calls
    // them unsupported (0). Both accept ABORTDOC and DELETEDC, and both answer 0 for ESCAPE and
    // for the unknown event 99.
    const Case cases[] = {
        {0x200, DOCUMENTEVENT_STARTPAGE, 1}, {0x200, DOCUMENTEVENT_ENDPAGE, 1}, {0x200, DOCUMENTEVENT_ABORTDOC, 1},
        {0x200, DOCUMENTEVENT_DELETEDC, 1},  {0x200, DOCUMENTEVENT_ESCAPE, 0},  {0x200, 99, 0},
        {0x204, DOCUMENTEVENT_STARTPAGE, 0}, {0x204, DOCUMENTEVENT_ENDPAGE, 0}, {0x204, DOCUMENTEVENT_ABORTDOC, 1},
        {0x204, DOCUMENTEVENT_DELETEDC, 1},  {0x204, DOCUMENTEVENT_ESCAPE, 0},  {0x204, 99, 0},
    };
    for (const Case& c : cases) {
        SetCapability(c.capability);
        INT result = 77;
        EXPECT_EQ(Event(Dc(), c.event, nullptr, nullptr, result), S_OK);
        EXPECT_EQ(result, c.result) << c.capability << " event " << c.event;
    }
}

TEST_F(DocumentEventTest, CreateWithoutInputGivesNoDevmode)
{
    // The dummy must be overwritten with null, which proves that the output is written even when
    // there is no input.
    DEVMODEW* made = reinterpret_cast<DEVMODEW*>(1);
    INT result = 0;
    EXPECT_EQ(Event(nullptr, DOCUMENTEVENT_CREATEDCPRE, nullptr, &made, result), S_OK);
    EXPECT_EQ(result, DOCUMENTEVENT_SUCCESS);
    EXPECT_EQ(made, nullptr);
    EXPECT_FALSE(m_ui->GetWorkingHolder().IsLoaded());
}

TEST_F(DocumentEventTest, AnInformationContextsDevmodeIsMarked)
{
    std::vector<std::uint8_t> application = PrinterDevmode();
    // The marked round comes first and both share one application DEVMODE, so the second round
    // also shows that the mark isn't carried over.
    for (bool informationContext : {true, false}) {
        DEVMODEW* made = CreateDc(reinterpret_cast<DEVMODEW*>(application.data()), informationContext);
        ASSERT_NE(made, nullptr);
        EXPECT_GE(made->dmSize, 220);
        EXPECT_EQ(made->dmDisplayFrequency, informationContext ? kInformationContextMark : 0u);
        // The default source is kept in the private block.
        XDevmode block(made);
        // Starts at -1 so that a value left unread is not mistaken for a source of 0.
        std::int32_t source = -1;
        EXPECT_TRUE(block.GetLongValue(XDevmode::kEntryDefaultSource, source));
        EXPECT_EQ(source, made->dmDefaultSource);
        GiveBack(Dc(), made);
    }
}

TEST_F(DocumentEventTest, ATwoHundredDotDevmodeGetsTheModelsResolution)
{
    std::vector<std::uint8_t> application = PrinterDevmode();
    auto* dm = reinterpret_cast<DEVMODEW*>(application.data());
    dm->dmPrintQuality = 200;
    dm->dmYResolution = 200;
    DEVMODEW* made = CreateDc(dm, false);
    ASSERT_NE(made, nullptr);
    // The model's own resolution is not spelled out here; the checks only require that 200 is
    // replaced and that the print quality is positive.
    EXPECT_NE(made->dmPrintQuality, 200);
    EXPECT_NE(made->dmYResolution, 200);
    EXPECT_GT(made->dmPrintQuality, 0);
    GiveBack(Dc(), made);

    // A reset with the same DEVMODE is corrected alike, and gives no mark.
    dm->dmDisplayFrequency = 0;
    DEVMODEW* reset = nullptr;
    INT result = 0;
    // The reset event takes a pointer to the DEVMODE pointer, unlike creation, which takes a
    // structure holding it.
    DEVMODEW* input = dm;
    EXPECT_EQ(Event(Dc(), DOCUMENTEVENT_RESETDCPRE, &input, &reset, result, sizeof input), S_OK);
    ASSERT_NE(reset, nullptr);
    EXPECT_NE(reset->dmPrintQuality, 200);
    EXPECT_EQ(reset->dmDisplayFrequency, 0u);
    // The reset's DEVMODE is given back by address too, through the reset's own closing event.
    EXPECT_EQ(Event(Dc(), DOCUMENTEVENT_RESETDCPOST, &reset, nullptr, result, sizeof reset), S_OK);
    EXPECT_EQ(result, DOCUMENTEVENT_SUCCESS);
}

TEST_F(DocumentEventTest, TheXpsRouteKeepsTheDevmodeOfTheDeviceContext)
{
    // All three bits are set for this test; the other tests never set 0x400.
    SetCapability(0x200 | 0x4 | 0x400);
    std::vector<std::uint8_t> application = PrinterDevmode();
    DEVMODEW* made = CreateDc(reinterpret_cast<DEVMODEW*>(application.data()), false);
    ASSERT_NE(made, nullptr);
    // Copied before GiveBack, while the pointer may still be read. The private block follows the
    // public part, so the full length is dmSize plus dmDriverExtra.
    const std::vector<std::uint8_t> expected(reinterpret_cast<std::uint8_t*>(made),
                                             reinterpret_cast<std::uint8_t*>(made) + made->dmSize +
                                                 made->dmDriverExtra);
    GiveBack(Dc(), made);
    // Opened with the same device context and printer handle as the events, which is how the test
    // reaches the data they stored.
    VirtualizedPDevJobDataMgr jobData(Dc(), Handle());
    ByteBuffer stored;
    // Item 1 must hold the whole DEVMODE byte for byte, private block included.
    jobData.GetBytesValue(1, stored);
    EXPECT_EQ(std::vector<std::uint8_t>(stored.GetData(), stored.GetData() + stored.GetSize()), expected);

    // The end of the document marks the watermark's item; deleting the
    // device context drops the job's data.
    INT result = 0;
    EXPECT_EQ(Event(Dc(), DOCUMENTEVENT_ENDDOCPRE, nullptr, nullptr, result), S_OK);
    EXPECT_EQ(result, DOCUMENTEVENT_SUCCESS);
    std::int32_t marker = 0;
    jobData.GetLongValue(kItemWatermarkMarker, marker);
    EXPECT_EQ(marker, kEndMarker);
    EXPECT_EQ(Event(Dc(), DOCUMENTEVENT_DELETEDC, nullptr, nullptr, result), S_OK);
    EXPECT_EQ(result, DOCUMENTEVENT_SUCCESS);
    // False means there was nothing left to delete, so the DELETEDC event has already dropped the
    // data. The fixture's destructor would not do it, as it clears only the INVALID_HANDLE_VALUE
    // key.
    EXPECT_FALSE(jobData.DeleteJobData());
}

}  // namespace documentevent_test
