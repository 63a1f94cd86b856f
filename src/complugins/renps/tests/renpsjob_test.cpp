// The rendering plug-in in jobs of the core PostScript driver: the
// journaling decision of EnablePDEV, the private escapes an application
// reaches through ExtEscape on its printer DC, the page sizes of injected
// feature code, the job's hand-over at ResetPDEV, the job data left
// after the document's end, and what each page carries besides its own
// content: the job identification stamp, a watermark macro and a fax
// cover sheet sent by escape.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "complugins/renps/tests/jobsettingsfixture.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/pdlencryption/pdlencryption.h"
#include "complugins/renps/booklet/tavikpsbookletverticalfeature.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/devmode/xoempdev.h"
#include "devcapsdevicemodel.h"
#include "devicelikemodel.h"
#include "fixtureproducts.h"
#include "gdi/wingdi.h"
#include "pscore/pscoredevice.h"
#include "pscore/pscoredriver.h"
#include "renderingutilities/watermark/pdlmacro.h"
#include "spooler/clientjobdata.h"
#include "spooler/printerhandle.h"
#include "spooler/printjobs.h"
#include "tavik/ghostscript.h"
#include "tavik/outsidetool.h"
#include "tavik/testsupport.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/dimension.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/printjob.h"
#include "toolbelt/randomsource.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/telemetryutil.h"
#include "toolbelt/trace.h"
#include "win/extescape.h"
#include "win/hresult.h"
#include "win/unicodetext.h"

namespace renpsjob_test {

using namespace renpstest;

constexpr const char16_t* kPrinterName = u"Tavik PostScript Colour";

// The settings a job's DEVMODE carries in its document properties.
struct JobSettings {
    std::int16_t copies = 1;
    std::int32_t pageLayout = 0;     // option; 0: absent
    std::int32_t watermark = -1;     // integer; -1: absent
    std::int32_t jobType = 0;        // option
    int booklet = -1;                // boolean; -1: absent
    std::int32_t passThrough = 0;    // option
    const char* application = nullptr;
    bool a4InEffectiveCol = false;
    bool anySetting = true;          // a list with at least one entry
    std::int32_t smart2Up = 0;       // option
    const char* userName = nullptr;  // private entry 4
    std::int32_t sheetCollate = 5001;  // option, set with any setting
    bool printTkif = false;          // tkdv-print-tkif
    std::int32_t scalingFitTo = -1;  // tkdv-scaling-fit-to; -1: absent
};

// Further options of a job's settings: feature, value.
using JobOptions = std::vector<std::pair<std::int32_t, std::int32_t>>;

// tkdv-effective-col / media-col / media-size of A4.
void SetA4(AttributeBytesIndexedList& list)
{
    AttributeBytesIndexedList size;
    size.SetAttributeBytes(AttributeBytesFeatureId(172), AttributeBytesDimensionValue(Dimension(210000, DU_MICROMETRES), true));
    size.SetAttributeBytes(AttributeBytesFeatureId(173), AttributeBytesDimensionValue(Dimension(297000, DU_MICROMETRES), true));
    AttributeBytesIndexedList media;
    media.SetAttributeBytes(AttributeBytesFeatureId(164), Collection(size));
    AttributeBytesIndexedList effective;
    effective.SetAttributeBytes(AttributeBytesFeatureId(210), Collection(media));
    list.SetAttributeBytes(AttributeBytesFeatureId(477), Collection(effective));
}

class RenPsJobTest : public tavik::test::StateRootTest {
protected:
    RenPsJobTest()
    {
        OpenPrinterW(kPrinterName, &m_printer, nullptr);
        Printer(m_printer).SetPrinterDataDword("XWorkflowDLL", 3);
        std::string error;
        m_driver = PsCoreDriver::Load(PsCoreDriver::PluginBesideCore(), error);
        EXPECT_NE(m_driver, nullptr) << error;
        m_dc = CreateDCW(nullptr, kPrinterName, nullptr, nullptr);
    }
    ~RenPsJobTest() override
    {
        m_device.reset();
        DeleteDC(m_dc);
        m_driver.reset();
        TavikTrace::SetSink(TavikTrace::Sink());
        ClosePrinter(m_printer);
    }

    // The plug-in's DEVMODE of the printer (its default, merged) with the
    // settings written into its document properties.
    std::vector<std::uint8_t> Devmode(const JobSettings& settings, const JobOptions& options = {})
    {
        std::string error;
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(m_driver->MakeDeviceDevmode(m_printer, {}, bytes, error)) << error;
        auto* dm = reinterpret_cast<DEVMODEW*>(bytes.data());
        dm->dmCopies = settings.copies;
        XDevmode devmode(dm);
        AttributeBytesIndexedList list;
        if (settings.anySetting) {
            SetOption(list, 45, settings.sheetCollate);
        }
        if (settings.pageLayout != 0) {
            SetOption(list, 215, settings.pageLayout);
        }
        if (settings.watermark >= 0) {
            list.SetAttributeBytes(AttributeBytesFeatureId(155), AttributeBytesIntegerValue(settings.watermark, true));
        }
        if (settings.jobType != 0) {
            SetOption(list, 36, settings.jobType);
        }
        if (settings.booklet >= 0) {
            list.SetAttributeBytes(AttributeBytesFeatureId(216), AttributeBytesBooleanValue(settings.booklet != 0, true));
        }
        if (settings.passThrough != 0) {
            SetOption(list, 50, settings.passThrough);
        }
        if (settings.smart2Up != 0) {
            SetOption(list, 799, settings.smart2Up);
        }
        if (settings.printTkif) {
            list.SetAttributeBytes(AttributeBytesFeatureId(286), AttributeBytesBooleanValue(true, true));
        }
        if (settings.a4InEffectiveCol) {
            SetA4(list);
        }
        if (settings.scalingFitTo >= 0) {
            list.SetAttributeBytes(AttributeBytesFeatureId(160), AttributeBytesIntegerValue(settings.scalingFitTo, true));
        }
        for (const auto& [feature, value] : options) {
            SetOption(list, feature, value);
        }
        devmode.SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), list);
        if (settings.application != nullptr) {
            devmode.SetBytesValue(XDevmode::kEntryApplicationName, ByteBuffer(CXString(settings.application)));
        }
        if (settings.userName != nullptr) {
            devmode.SetBytesValue(4, ByteBuffer(CXString(settings.userName)));
        }
        devmode.WriteOemDevmode();
        return bytes;
    }

    PsCoreDevice& Device(const JobSettings& settings = JobSettings(), const JobOptions& options = {})
    {
        std::string error;
        m_device = m_driver->CreateDevice(m_printer, Devmode(settings, options), m_dc, error);
        EXPECT_NE(m_device, nullptr) << error;
        return *m_device;
    }

    int Escape(ULONG escape, const std::vector<std::uint8_t>& input, std::vector<std::uint8_t>* output = nullptr)
    {
        return ExtEscape(m_dc, static_cast<int>(escape), static_cast<int>(input.size()),
                         reinterpret_cast<LPCSTR>(input.data()), output != nullptr ? static_cast<int>(output->size()) : 0,
                         output != nullptr ? reinterpret_cast<LPSTR>(output->data()) : nullptr);
    }

    static std::vector<std::uint8_t> Dword(std::uint32_t value)
    {
        std::vector<std::uint8_t> bytes(4);
        std::memcpy(bytes.data(), &value, 4);
        return bytes;
    }

    // The set-item record: id, length, bytes.
    static std::vector<std::uint8_t> Record(std::uint32_t id, std::uint32_t length, std::vector<std::uint8_t> bytes)
    {
        std::vector<std::uint8_t> record = Dword(id);
        const std::vector<std::uint8_t> size = Dword(length);
        record.insert(record.end(), size.begin(), size.end());
        record.insert(record.end(), bytes.begin(), bytes.end());
        return record;
    }

    // The item's size by escape; -1 when it is absent.
    long ItemSize(std::uint32_t id)
    {
        std::vector<std::uint8_t> out(4, 0xEE);
        if (Escape(XOemPdev::kEscapeGetJobDataSize, Dword(id), &out) != 1) {
            return -1;
        }
        std::uint32_t size = 0;
        std::memcpy(&size, out.data(), 4);
        return static_cast<long>(size);
    }

    // The installed model of the machine's product catalogue, which the
    // workflow's product data read, with one value of the catalogue's.
    static void InstallProduct(const char* productId, const char* valueName, std::int32_t value)
    {
        RegistryKey(3, ProductData::kCatalogKey, KEY_ALL_ACCESS, true)
            .SetStringValue(ProductData::kInstalledProductValue, CXString(productId));
        RegistryKey(3, CXString(ProductData::kCatalogKey) + "\\" + ProductData::kCatalogProductsKey + "\\" + productId,
                    KEY_ALL_ACCESS, true)
            .SetLongValue(valueName, value);
    }

    // The fixture product TAVIK_PRODUCT names becomes the catalogue's
    // installed model, and a driver of its own reads it.
    bool UseFixtureProduct()
    {
        std::string error;
        const fixtureproducts::FixtureProduct* fixture = fixtureproducts::FixtureProductFromEnvironment(error);
        if (fixture == nullptr) {
            ADD_FAILURE() << error;
            return false;
        }
        fixtureproducts::CatalogueFixtureProduct(*fixture);
        m_driver.reset();
        m_driver = PsCoreDriver::Load(PsCoreDriver::PluginBesideCore(), error);
        EXPECT_NE(m_driver, nullptr) << error;
        return m_driver != nullptr;
    }

    std::string JobStream(DWORD jobId) { return tavik::test::ReadWholeFile(GetPrintJobFilePath(m_printer, jobId)); }

    HANDLE m_printer = nullptr;
    std::unique_ptr<PsCoreDriver> m_driver;
    HDC m_dc = nullptr;
    std::unique_ptr<PsCoreDevice> m_device;
};

TEST_F(RenPsJobTest, EnablePdevDecidesWhetherTheCoreMayJournalTheJob)
{
    ASSERT_NE(m_driver, nullptr);
    const struct {
        const char* what;
        JobSettings settings;
        bool dontJournal;
    } cases[] = {
        {"no settings", {1, 0, -1, 0, -1, 0, nullptr, false, false}, false},
        {"one copy, 2-up", {1, 7241, -1, 0, -1, 0, nullptr, false, true}, false},
        {"two copies, 1-up", {2, 7240, -1, 0, -1, 0, nullptr, false, true}, false},
        {"two copies, 2-up", {2, 7241, -1, 0, -1, 0, "report.exe", false, true}, true},
        {"two copies, 2-up, excel.exe", {2, 7241, 0, 0, -1, 0, "excel.exe", false, true}, false},
        {"two copies, 2-up, EXCEL.EXE", {2, 7241, 0, 0, -1, 0, "EXCEL.EXE", false, true}, true},
        {"two copies, 2-up, excel.exe, a watermark", {2, 7241, 3, 0, -1, 0, "excel.exe", false, true}, true},
        {"a watermark", {1, 0, 2, 0, -1, 0, nullptr, false, true}, true},
        {"watermark 0", {1, 0, 0, 0, -1, 0, nullptr, false, true}, false},
        {"a fax job", {1, 0, -1, 7894, -1, 0, nullptr, false, true}, true},
        {"two copies of a booklet", {2, 7240, -1, 0, 1, 0, nullptr, false, true}, true},
        {"two copies, 1-up, booklet off", {2, 7240, -1, 0, 0, 0, nullptr, false, true}, false},
        {"two copies, no layout", {2, 0, -1, 0, -1, 0, nullptr, false, true}, true},
        {"Acrobat", {1, 0, -1, 0, -1, 0, "AcroRd32.exe", false, true}, true},
    };
    for (const auto& c : cases) {
        PsCoreDevice& device = Device(c.settings);
        EXPECT_EQ(!device.IsJournaling(), c.dontJournal) << c.what;
        // The plug-in's own escape tells the same.
        EXPECT_EQ(Escape(0xF4357632, {}), c.dontJournal ? 1 : 0) << c.what;
        m_device.reset();
    }
}

TEST_F(RenPsJobTest, QueryEscSupportHidesThePostScriptEscapesOnlyWhileTheFlagIsSet)
{
    ASSERT_NE(m_driver, nullptr);
    const ULONG escapes[] = {PASSTHROUGH, POSTSCRIPT_PASSTHROUGH, POSTSCRIPT_INJECTION, GETTECHNOLOGY, POSTSCRIPT_DATA};
    for (const std::int32_t passThrough : {8120, 0}) {
        JobSettings settings;
        settings.passThrough = passThrough;
        Device(settings);
        for (const ULONG escape : escapes) {
            EXPECT_EQ(Escape(QUERYESCSUPPORT, Dword(escape)), passThrough == 8120 ? 0 : 1) << escape << " " << passThrough;
        }
        // QUERYESCSUPPORT itself is never hidden.
        EXPECT_EQ(Escape(QUERYESCSUPPORT, Dword(QUERYESCSUPPORT)), 1);
        m_device.reset();
    }
}

TEST_F(RenPsJobTest, TheJobDataEscapesStoreAndAnswerItemsWithinTheSizesGiven)
{
    ASSERT_NE(m_driver, nullptr);
    Device();
    // 11 bytes: too short for a record.
    EXPECT_LT(Escape(XOemPdev::kEscapeSetJobData, std::vector<std::uint8_t>(11, 0)), 0);
    // 12 bytes, length 4: stored, 1 in a 4-byte output.
    std::vector<std::uint8_t> answer(4, 0);
    EXPECT_EQ(Escape(XOemPdev::kEscapeSetJobData, Record(40, 4, {1, 2, 3, 4}), &answer), 1);
    EXPECT_EQ(answer, Dword(1));
    EXPECT_EQ(ItemSize(40), 4);
    // A length beyond the input, also one that wraps in 32 bits, stores nothing.
    EXPECT_LT(Escape(XOemPdev::kEscapeSetJobData, Record(41, 5, {1, 2, 3, 4})), 0);
    EXPECT_LT(Escape(XOemPdev::kEscapeSetJobData, Record(42, 0xFFFFFFFC, {1, 2, 3, 4})), 0);
    EXPECT_EQ(ItemSize(41), -1);
    EXPECT_EQ(ItemSize(42), -1);
    // A 6-byte item into 4 bytes fails zeroed; into 8 bytes it is copied.
    ASSERT_EQ(Escape(XOemPdev::kEscapeSetJobData, Record(43, 6, {9, 8, 7, 6, 5, 4})), 1);
    std::vector<std::uint8_t> four(4, 0xEE);
    EXPECT_LT(Escape(XOemPdev::kEscapeGetJobData, Dword(43), &four), 0);
    EXPECT_EQ(four, std::vector<std::uint8_t>(4, 0));
    std::vector<std::uint8_t> eight(8, 0xEE);
    EXPECT_EQ(Escape(XOemPdev::kEscapeGetJobData, Dword(43), &eight), 1);
    EXPECT_EQ(eight, (std::vector<std::uint8_t>{9, 8, 7, 6, 5, 4, 0, 0}));
    // Absent items: the size query leaves its output, the get zeroes it.
    std::vector<std::uint8_t> untouched(4, 0xEE);
    EXPECT_LT(Escape(XOemPdev::kEscapeGetJobDataSize, Dword(99), &untouched), 0);
    EXPECT_EQ(untouched, std::vector<std::uint8_t>(4, 0xEE));
    EXPECT_LT(Escape(XOemPdev::kEscapeGetJobData, Dword(99), &untouched), 0);
    EXPECT_EQ(untouched, std::vector<std::uint8_t>(4, 0));
    // Pages with content: item 48; a short input is not read.
    EXPECT_EQ(Escape(0xF43574AD, Dword(7), &answer), 1);
    EXPECT_EQ(ItemSize(48), 4);
    EXPECT_LT(Escape(0xF43574AD, {1, 2}), 0);
    // The device's own private escapes.
    std::vector<std::uint8_t> one(1, 0);
    EXPECT_EQ(Escape(0xA5840559, {}, &one), 1);
    EXPECT_EQ(one[0], 2);
    EXPECT_NE(Escape(0xA5840559, {}), 1);
    EXPECT_EQ(Escape(0xF4357631, {}), 2);
}

TEST_F(RenPsJobTest, TheMediaSizeQueryGivesLengthAndWidthInTenthsOfAMillimetre)
{
    ASSERT_NE(m_driver, nullptr);
    JobSettings settings;
    settings.a4InEffectiveCol = true;
    Device(settings);
    EXPECT_EQ(Escape(0xF435756E, Dword(477)), (2970 << 16) | 2100);
    EXPECT_LT(Escape(0xF435756E, Dword(479)), 0);
    // The application's collection holds no media.
    EXPECT_LT(Escape(0xF435756E, Dword(478)), 0);
    m_device.reset();
    Device();
    EXPECT_LT(Escape(0xF435756E, Dword(477)), 0);
}

// The printable-area query: the page size in pixels, less the fixed
// margins of a PCL 5 driver kind; a PostScript driver's stays as it is.
TEST_F(RenPsJobTest, ThePrintableAreaQueryAnswersThePrintableSizeOfThePage)
{
    ASSERT_NE(m_driver, nullptr);
    std::vector<std::uint8_t> page = Dword(5100);
    const std::vector<std::uint8_t> height = Dword(6600);
    page.insert(page.end(), height.begin(), height.end());
    for (const std::uint32_t capability : {0x200u | 0x800u | 0x2u, 0x80u | 0x200u | 0x800u | 0x2u}) {
        SCOPED_TRACE(capability);
        Printer(m_printer).SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, capability);
        const std::vector<std::uint8_t> devmode = Devmode(JobSettings());
        const auto* dm = reinterpret_cast<const DEVMODEW*>(devmode.data());
        ASSERT_GT(dm->dmPrintQuality, 0);
        ASSERT_GT(dm->dmYResolution, 0);
        std::string error;
        m_device = m_driver->CreateDevice(m_printer, devmode, m_dc, error);
        ASSERT_NE(m_device, nullptr) << error;
        const int x = (capability & 0x80) != 0 ? static_cast<int>(0.25 * dm->dmPrintQuality + 0.499999) : 0;
        const int y = (capability & 0x80) != 0 ? static_cast<int>(0.25 * dm->dmYResolution + 0.499999) : 0;
        EXPECT_EQ(Escape(0xF4357571, page), ((6600 - 2 * y) << 16) | (5100 - 2 * x));
        EXPECT_LT(Escape(0xF4357571, Dword(5100)), 0);
        m_device.reset();
    }
}

TEST_F(RenPsJobTest, TheDecodedSettingsAreKeptAsItem22UntilItemOneChanges)
{
    ASSERT_NE(m_driver, nullptr);
    Device();
    // Storing item 1 left item 22 empty.
    EXPECT_EQ(ItemSize(22), 0);
    // A query decodes the settings once and keeps them.
    EXPECT_LT(Escape(0xF435756E, Dword(477)), 0);
    EXPECT_GT(ItemSize(22), 0);
    // The kept settings are those the next query reads: here ones with A4.
    AttributeBytesIndexedList withA4;
    SetA4(withA4);
    AttributeBytesRawList raw;
    raw.ImportFromIndexedList(withA4);
    const ByteBuffer state = raw.GetAttributeBytesRawListState();
    std::vector<std::uint8_t> bytes(state.GetData(), state.GetData() + state.GetSize());
    ASSERT_EQ(Escape(XOemPdev::kEscapeSetJobData, Record(22, static_cast<std::uint32_t>(bytes.size()), bytes)), 1);
    EXPECT_EQ(Escape(0xF435756E, Dword(477)), (2970 << 16) | 2100);
    // A new item 1 empties item 22: the block is decoded again.
    std::vector<std::uint8_t> devmode(static_cast<std::size_t>(ItemSize(1)));
    ASSERT_EQ(Escape(XOemPdev::kEscapeGetJobData, Dword(1), &devmode), 1);
    ASSERT_EQ(Escape(XOemPdev::kEscapeSetJobData, Record(1, static_cast<std::uint32_t>(devmode.size()), devmode)), 1);
    EXPECT_EQ(ItemSize(22), 0);
    EXPECT_LT(Escape(0xF435756E, Dword(477)), 0);
    EXPECT_GT(ItemSize(22), 0);
    // Bytes that are no list's state are no settings: decoded again.
    ASSERT_EQ(Escape(XOemPdev::kEscapeSetJobData, Record(22, 4, {1, 2, 3, 4})), 1);
    EXPECT_LT(Escape(0xF435756E, Dword(477)), 0);
}

TEST_F(RenPsJobTest, ACustomPageSizeInjectedAtPageSetupIsRecordedAndAtTheStreamsEndIsNot)
{
    ASSERT_NE(m_driver, nullptr);
    std::vector<std::string> trace;
    TavikTrace::SetSink([&trace](const std::string& line) {
        if (line.rfind("RenPS: page", 0) == 0) {
            trace.push_back(line);
        }
    });
    const auto inject = [this](WORD point, WORD page, const std::string& code) {
        std::vector<std::uint8_t> record(8 + code.size());
        const PSINJECTDATA header{static_cast<DWORD>(code.size()), point, page};
        std::memcpy(record.data(), &header, sizeof header);
        std::memcpy(record.data() + 8, code.data(), code.size());
        return Escape(POSTSCRIPT_INJECTION, record);
    };
    Device();
    const std::string code = "%%BeginFeature: *CustomPageSize True\n612 792 0 0 0\n%%EndFeature\n";
    EXPECT_EQ(inject(20, 1, code), 1);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(inject(101, 1, code), 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"RenPS: page 1 takes the page size 612.00 by 792.00 points"}));
    // Sizes that are no page, or numbers missing, are not taken.
    trace.clear();
    EXPECT_EQ(inject(101, 2, "*CustomPageSize True -5 792"), 1);
    EXPECT_EQ(inject(101, 2, "*CustomPageSize True nan 792"), 1);
    EXPECT_EQ(inject(101, 2, "*CustomPageSize True 612"), 1);
    EXPECT_EQ(inject(102, 2, "*CustomPageSize True 1e300 792"), 1);
    EXPECT_TRUE(trace.empty()) << trace.front();
    // A page size by name.
    EXPECT_EQ(inject(16, 0, "%%BeginFeature: *PageSize A4\n"), 1);
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0].rfind("RenPS: page 0 takes the page size 595", 0), 0u) << trace[0];
}

TEST_F(RenPsJobTest, ResetPdevMidJobKeepsTheJobsItemsAndRebuildsTheInsertionList)
{
    ASSERT_NE(m_driver, nullptr);
    std::vector<std::string> trace;
    TavikTrace::SetSink([&trace](const std::string& line) {
        if (line.rfind("RenPS: ResetPDEV", 0) == 0) {
            trace.push_back(line);
        }
    });
    PsCoreDevice& device = Device();
    ASSERT_NE(device.StartDoc(u"reset"), 0u);
    ASSERT_TRUE(device.StartPage());
    ASSERT_EQ(Escape(XOemPdev::kEscapeSetJobData, Record(9, 4, {1, 0, 0, 0})), 1);
    ASSERT_TRUE(device.EndPage());
    JobSettings next;
    next.copies = 3;
    std::string error;
    ASSERT_TRUE(device.ResetDC(Devmode(next), error)) << error;
    EXPECT_EQ(ItemSize(9), 4);
    EXPECT_EQ(ItemSize(16), 4);
    EXPECT_EQ(trace.size(), 1u);
    // Item 1 is the new DEVMODE.
    std::vector<std::uint8_t> devmode(static_cast<std::size_t>(ItemSize(1)));
    ASSERT_EQ(Escape(XOemPdev::kEscapeGetJobData, Dword(1), &devmode), 1);
    EXPECT_EQ(reinterpret_cast<const DEVMODEW*>(devmode.data())->dmCopies, 3);
    ASSERT_TRUE(device.StartPage());
    ASSERT_TRUE(device.EndPage());
    EXPECT_TRUE(device.EndDoc());
}

TEST_F(RenPsJobTest, TheEndOfJobByteIsWrittenOnceAndTheDocumentsEndLeavesOnlyItemOne)
{
    ASSERT_NE(m_driver, nullptr);
    for (const bool alreadyWritten : {false, true}) {
        PsCoreDevice& device = Device();
        const DWORD job = device.StartDoc(u"end of job");
        ASSERT_NE(job, 0u);
        // Spooled to a temporary file first: the document's end writes 0x04.
        ASSERT_EQ(Escape(XOemPdev::kEscapeSetJobData, Record(5, 4, {1, 0, 0, 0})), 1);
        if (alreadyWritten) {
            ASSERT_EQ(Escape(XOemPdev::kEscapeSetJobData, Record(9, 4, {1, 0, 0, 0})), 1);
        }
        ASSERT_TRUE(device.StartPage());
        device.TextOut(100, 100, u"end", 12, 0);
        ASSERT_TRUE(device.EndPage());
        ASSERT_TRUE(device.EndDoc());
        // The spool writer leaves the end-of-job byte out of the spooled
        // job, which reaches the spooler whole and once.
        const std::string stream = JobStream(job);
        EXPECT_EQ(std::count(stream.begin(), stream.end(), '\x04'), 0);
        EXPECT_EQ(stream.find("%!PS-Adobe-3.0"), 0u);
        const std::size_t end = stream.find("%%EOF");
        ASSERT_NE(end, std::string::npos);
        EXPECT_EQ(stream.find("%%EOF", end + 1), std::string::npos);
        // Only item 1 is left for the next document.
        EXPECT_GT(ItemSize(1), 220);
        for (const std::uint32_t id : {5u, 7u, 9u, 16u, 17u, 48u}) {
            EXPECT_EQ(ItemSize(id), -1) << id;
        }
        m_device.reset();
    }
}

TEST_F(RenPsJobTest, TheFirstPageTakesTheSpoolerJobsClientJobData)
{
    ASSERT_NE(m_driver, nullptr);
    PsCoreDevice& device = Device();
    const DWORD job = device.StartDoc(u"client data");
    ASSERT_NE(job, 0u);
    const std::u16string list = u"L61=5;S62=Draft%3B internal;X63=1;";
    std::vector<std::uint8_t> bytes(list.size() * 2);
    std::memcpy(bytes.data(), list.data(), bytes.size());
    ASSERT_TRUE(SetClientJobData(m_printer, job, bytes));
    EXPECT_EQ(ItemSize(61), -1);
    ASSERT_TRUE(device.StartPage());
    std::vector<std::uint8_t> out(4);
    ASSERT_EQ(Escape(XOemPdev::kEscapeGetJobData, Dword(61), &out), 1);
    EXPECT_EQ(out, Dword(5));
    EXPECT_EQ(ItemSize(62), static_cast<long>(sizeof(u"Draft; internal")));
    EXPECT_EQ(ItemSize(63), -1);
    ASSERT_TRUE(device.EndPage());
    ASSERT_TRUE(device.EndDoc());
}

TEST_F(RenPsJobTest, EachPageTellsWhetherItIsSmartTwoUp)
{
    ASSERT_NE(m_driver, nullptr);
    const struct {
        std::int32_t layout;
        std::int32_t smart;
        std::uint32_t item;
    } cases[] = {{7241, 9795, 1}, {7241, 0, 0}, {7242, 9795, 0}, {0, 9795, 0}};
    for (const auto& c : cases) {
        JobSettings settings;
        settings.pageLayout = c.layout;
        settings.smart2Up = c.smart;
        PsCoreDevice& device = Device(settings);
        ASSERT_NE(device.StartDoc(u"smart"), 0u);
        ASSERT_TRUE(device.StartPage());
        std::vector<std::uint8_t> out(4);
        ASSERT_EQ(Escape(XOemPdev::kEscapeGetJobData, Dword(32), &out), 1);
        EXPECT_EQ(out, Dword(c.item)) << c.layout << " " << c.smart;
        ASSERT_TRUE(device.EndPage());
        ASSERT_TRUE(device.EndDoc());
        m_device.reset();
    }
}

TEST_F(RenPsJobTest, TheHooksKeepTheJobsNameIdAndPagesAndGhostscriptReadsTheStream)
{
    ASSERT_NE(m_driver, nullptr);
    PsCoreDevice& device = Device();
    const DWORD job = device.StartDoc(u"hooks");
    ASSERT_NE(job, 0u);
    EXPECT_EQ(ItemSize(16), 4);
    EXPECT_EQ(ItemSize(7), static_cast<long>(sizeof(u"hooks")));
    for (int page = 1; page <= 2; ++page) {
        ASSERT_TRUE(device.StartPage());
        if (page == 2) {
            device.TextOut(100, 100, u"second", 12, 0);
        }
        ASSERT_TRUE(device.EndPage());
        std::vector<std::uint8_t> out(4);
        ASSERT_EQ(Escape(XOemPdev::kEscapeGetJobData, Dword(17), &out), 1);
        EXPECT_EQ(out, Dword(static_cast<std::uint32_t>(page)));
        // Pages up to the last one drawn on: none after the blank first
        // page, both once the second has text.
        ASSERT_EQ(Escape(XOemPdev::kEscapeGetJobData, Dword(48), &out), 1);
        EXPECT_EQ(out, Dword(page == 1 ? 0u : 2u)) << page;
    }
    ASSERT_TRUE(device.EndDoc());
    tavik::test::TemporaryFolder folder("renpsjob");
    const std::string path = folder.Path() + "/job.prn";
    {
        std::ofstream file(path, std::ios::binary);
        file << JobStream(job);
    }
    EXPECT_EQ(tavik::test::GhostscriptPageCount(path), 2);
    EXPECT_NE(tavik::test::GhostscriptPageTexts(path).find("second"), std::string::npos);
}

// The job's usage record goes to the telemetry sink at the document's end,
// only while the device setting shares diagnostic data: the PostScript
// driver, the job's pages and copies and the calling application, as
// python's json reads the record.
TEST_F(RenPsJobTest, TheDocumentsEndSendsTheUsageRecordOnlyWhenSharingIsOn)
{
    ASSERT_NE(m_driver, nullptr);
    const struct {
        std::int32_t share;  // 0: no device setting
        bool sent;
    } cases[] = {{0, false}, {11288, false}, {11287, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.share);
        std::filesystem::remove(TelemetryUtil::GetSinkPath());
        AttributeBytesRawList deviceSettings;
        if (c.share != 0) {
            deviceSettings.AddAttributeBytes(AttributeBytes(
                std::make_unique<AttributeBytesFeatureId>(1154),
                std::make_unique<AttributeBytesOptionValue>(std::make_unique<AttributeBytesValueId>(c.share), true)));
        }
        Printer(m_printer).SetPrinterDataBytes(CXString(DeviceSettingsManager::kDeviceSettingsValue),
                                               deviceSettings.GetAttributeBytesRawListState());
        JobSettings settings;
        settings.copies = 3;
        settings.application = "report.exe";
        PsCoreDevice& device = Device(settings);
        ASSERT_NE(device.StartDoc(u"usage"), 0u);
        for (int page = 0; page < 2; ++page) {
            ASSERT_TRUE(device.StartPage());
            device.TextOut(100, 100, u"usage", 12, 0);
            ASSERT_TRUE(device.EndPage());
        }
        ASSERT_TRUE(device.EndDoc());
        m_device.reset();
        ASSERT_EQ(std::filesystem::exists(TelemetryUtil::GetSinkPath()), c.sent);
        if (!c.sent) {
            continue;
        }
        const std::string record = tavik::test::Python3Output(
            "import json, sys\n"
            "lines = open(sys.argv[1]).read().splitlines()\n"
            "assert len(lines) == 1, lines\n"
            "record = json.loads(lines[0])\n"
            "assert record['event'] == 'Print', record\n"
            "p, m = record['properties'], record['measurements']\n"
            "print(p['DriverPDL'], p['PrintPath'], p['CallingApplication'], p['DriverInstall'], "
            "m['NumberPages'], m['NumberCopies'])\n",
            tavik::test::ReadWholeFile(TelemetryUtil::GetSinkPath()));
        EXPECT_EQ(record, "PS GDI report.exe Local 2 3\n");
    }
}

// The document's start names the job: the document's name, or where the
// device hides job names the user's name and a per-user index, which the
// spooler's job then shows in place of the document's name.
TEST_F(RenPsJobTest, TheDocumentsStartHidesTheJobNameWhereTheDeviceAsks)
{
    ASSERT_NE(m_driver, nullptr);
    const struct {
        int hide;  // -1: no device setting
        const char16_t* shown;
    } cases[] = {{-1, u"Budget.xlsx"}, {0, u"Budget.xlsx"}, {1, u"alice001"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hide);
        AttributeBytesRawList deviceSettings;
        if (c.hide >= 0) {
            deviceSettings.AddAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(822),
                                                            std::make_unique<AttributeBytesBooleanValue>(c.hide != 0, true)));
        }
        Printer(m_printer).SetPrinterDataBytes(CXString(DeviceSettingsManager::kDeviceSettingsValue),
                                               deviceSettings.GetAttributeBytesRawListState());
        JobSettings settings;
        settings.userName = "alice";
        PsCoreDevice& device = Device(settings);
        const DWORD job = device.StartDoc(u"Budget.xlsx");
        ASSERT_NE(job, 0u);
        const std::u16string shown(c.shown);
        EXPECT_EQ(ItemSize(7), static_cast<long>((shown.size() + 1) * sizeof(char16_t)));
        const PrintJobInfo info = PrintJob::GetJobInfo(m_printer, job, 1);
        ASSERT_NE(info.GetJobInfo1(), nullptr);
        EXPECT_EQ(std::u16string(info.GetJobInfo1()->pDocument), shown);
        ASSERT_TRUE(device.EndDoc());
        m_device.reset();
    }
}

// Driver collation for a model that supports it: by the device's hard
// drive and the job's sheet-collate; where the driver collates, the core
// may not journal the job.
TEST_F(RenPsJobTest, TheDevicesHardDriveDecidesWhetherTheDriverCollates)
{
    ASSERT_NE(m_driver, nullptr);
    InstallProduct("TSTC", ProductData::kDriverCollationValue, 1);
    const struct {
        std::int32_t hardDrive;  // 0: no device setting
        std::int32_t sheetCollate;
        bool driverCollates;
    } cases[] = {{0, 5001, true}, {7858, 5001, true}, {7857, 5001, false}, {0, 6510, false}, {7858, 6510, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hardDrive) + " " + std::to_string(c.sheetCollate));
        AttributeBytesRawList options;
        if (c.hardDrive != 0) {
            options.AddAttributeBytes(AttributeBytes(
                std::make_unique<AttributeBytesFeatureId>(270),
                std::make_unique<AttributeBytesOptionValue>(std::make_unique<AttributeBytesValueId>(c.hardDrive), true)));
        }
        AttributeBytesRawList deviceSettings;
        deviceSettings.AddAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(926),
                                                        std::make_unique<AttributeBytesListValue>(0, options)));
        Printer(m_printer).SetPrinterDataBytes(CXString(DeviceSettingsManager::kDeviceSettingsValue),
                                               deviceSettings.GetAttributeBytesRawListState());
        JobSettings settings;
        settings.sheetCollate = c.sheetCollate;
        PsCoreDevice& device = Device(settings);
        EXPECT_EQ(!device.IsJournaling(), c.driverCollates);
        m_device.reset();
    }
}

// A model whose devices have no fonts of their own: the core is offered
// none; by default it keeps its own.
TEST_F(RenPsJobTest, AModelKeepsTheCoresDeviceFontsUnlessItHasNone)
{
    ASSERT_NE(m_driver, nullptr);
    EXPECT_EQ(Device().DevInfo().cFonts, 1u);
}

TEST_F(RenPsJobTest, AModelWithoutDeviceFontsOffersTheCoreNone)
{
    ASSERT_NE(m_driver, nullptr);
    InstallProduct("TSTF", ProductData::kDeviceFontsValue, 0);
    PsCoreDevice& device = Device();
    EXPECT_EQ(device.DevInfo().cFonts, 0u);
    ASSERT_NE(device.StartDoc(u"no device fonts"), 0u);
    ASSERT_TRUE(device.StartPage());
    ASSERT_TRUE(device.EndPage());
    ASSERT_TRUE(device.EndDoc());
}

// The job stream of a secure-print job through the plug-in's WritePrinter,
// as the core driver hands it on: clear up to the language switch and from
// the universal exit on, one encrypted stream between them that openssl
// opens under the job's pass phrase (given to the job as its ticket gives
// it); 1-byte, 9-byte and 64 KiB writes give the same bytes.
TEST_F(RenPsJobTest, WritePrinterEncryptsTheJobBetweenTheSwitchAndTheExit)
{
    ASSERT_NE(m_driver, nullptr);
    ASSERT_TRUE(tavik::test::RequireTool("openssl"));
    const char passPhrase[] = "{0F8A1C2E-3B4D-4E5F-8A6B-7C8D9E0F1A2B}";
    const std::string uel = "\x1b%-12345X";
    std::string postScript = "%!PS-Adobe-3.0\n/Helvetica findfont 20 scalefont setfont\n";
    for (int page = 1; page <= 3; ++page) {
        postScript += "72 700 moveto (Page " + std::to_string(page) + ") show showpage\n";
    }
    const std::string head = uel + "@PJL JOB NAME = \"secure\"\r\n@PJL ENTER LANGUAGE = POSTSCRIPT\r\n";
    const std::string tail = uel + "@PJL EOJ\n" + uel;
    const std::string stream = head + postScript + tail;
    std::string first;
    for (const std::size_t piece : {std::size_t{1}, std::size_t{9}, std::size_t{65536}}) {
        SCOPED_TRACE(piece);
        PsCoreDevice& device = Device();
        DEVOBJ& devobj = device.Devobj();
        // The module's device object: its job's encryption as the ticket
        // generation leaves it.
        auto* pdev = static_cast<XOemPdev*>(devobj.pdevOEM);
        PDLEncryption& encryption = pdev->GetPasscodeEncryption();
        encryption.SetEncryptionEnabled(true);
        encryption.SetPassPhrase(CXString(passPhrase));
        const RandomSource::ScopedSeed seed(78);
        CXString document("secure");
        DOC_INFO_1W info{};
        info.pDocName = const_cast<LPWSTR>(document.c_str());
        const DWORD job = StartDocPrinterW(devobj.hPrinter, 1, reinterpret_cast<const BYTE*>(&info));
        ASSERT_NE(job, 0u);
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            const std::size_t size = std::min(piece, stream.size() - at);
            if (at + size == stream.size()) {
                pdev->SetLong(9, 1);  // the final write
            }
            DWORD written = 0;
            ASSERT_EQ(m_driver->Plugin().WritePrinter(&devobj, const_cast<char*>(stream.data() + at),
                                                      static_cast<DWORD>(size), &written),
                      S_OK);
            EXPECT_EQ(written, size);
        }
        EndDocPrinter(devobj.hPrinter);
        const std::string bytes = JobStream(job);
        ASSERT_GT(bytes.size(), head.size() + tail.size());
        EXPECT_EQ(bytes.substr(0, head.size()), head);
        EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
        const std::string section = bytes.substr(head.size(), bytes.size() - head.size() - tail.size());
        EXPECT_EQ(section.substr(0, 8), "Salted__");
        if (first.empty()) {
            first = bytes;
            std::ofstream(m_root + "/section.bin", std::ios::binary) << section;
            ASSERT_EQ(tavik::test::RunTool("openssl enc -d -aes-256-cbc -pbkdf2 -md sha256 -iter 100000 -pass pass:'" +
                                           std::string(passPhrase) + "' -in " + m_root + "/section.bin -out " +
                                           m_root + "/clear.ps")
                          .exitCode,
                      0);
            EXPECT_EQ(tavik::test::ReadWholeFile(m_root + "/clear.ps"), postScript);
            EXPECT_EQ(tavik::test::GhostscriptPageCount(m_root + "/clear.ps"), 3);
        }
        EXPECT_EQ(bytes, first);
        pdev->clear();
        m_device.reset();
    }
}

// The rotation escape answers the settings readers' decision for the page
// to come, without counting that page.
TEST_F(RenPsJobTest, TheRotationEscapeAnswersWhetherTheNextPageIsTurned)
{
    ASSERT_NE(m_driver, nullptr);
    constexpr ULONG kRotatePageEscape = 0xF4357633;
    // A colour PostScript driver, whose settings the readers take.
    Printer(m_printer).SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x200 | 0x800 | 0x2);
    const JobOptions everyPage = {{950, 10240}, {947, 6521}, {948, 10237}};
    JobOptions fax = everyPage;
    fax.emplace_back(36, 7894);
    JobOptions off = everyPage;
    off.front().second = 10241;
    const struct {
        const char* what;
        JobOptions options;
        int answer;
    } cases[] = {
        {"no rotation settings", {}, 0},
        {"subsequent rotation of every page", everyPage, 1},
        {"subsequent rotation of a fax job", fax, 0},
        {"subsequent rotation off", off, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PsCoreDevice& device = Device(JobSettings(), c.options);
        ASSERT_NE(device.StartDoc(u"rotation"), 0u);
        EXPECT_EQ(Escape(kRotatePageEscape, {}), c.answer);
        EXPECT_EQ(Escape(kRotatePageEscape, {}), c.answer);
        // The page the escape looked ahead to is still the first.
        ASSERT_TRUE(device.StartPage());
        std::vector<std::uint8_t> page(4, 0);
        ASSERT_EQ(Escape(XOemPdev::kEscapeGetJobData, Dword(17), &page), 1);
        EXPECT_EQ(page, Dword(1));
        ASSERT_TRUE(device.EndPage());
        EXPECT_TRUE(device.EndDoc());
        m_device.reset();
    }
}

// A job-data string item by escape; empty when absent.
std::string JobDataString(HDC dc, std::uint32_t id)
{
    std::vector<std::uint8_t> size(4, 0);
    const std::vector<std::uint8_t> key = {static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8), 0, 0};
    if (ExtEscape(dc, static_cast<int>(XOemPdev::kEscapeGetJobDataSize), 4, reinterpret_cast<LPCSTR>(key.data()), 4,
                  reinterpret_cast<LPSTR>(size.data())) != 1) {
        return std::string();
    }
    std::uint32_t bytes = 0;
    std::memcpy(&bytes, size.data(), 4);
    std::vector<std::uint8_t> text(bytes + 2, 0);
    if (ExtEscape(dc, static_cast<int>(XOemPdev::kEscapeGetJobData), 4, reinterpret_cast<LPCSTR>(key.data()),
                  static_cast<int>(text.size()), reinterpret_cast<LPSTR>(text.data())) != 1) {
        return std::string();
    }
    std::u16string wide(bytes / 2, u'\0');
    std::memcpy(wide.data(), text.data(), wide.size() * 2);
    while (!wide.empty() && wide.back() == u'\0') {
        wide.pop_back();
    }
    return Utf16ToUtf8(wide);
}

// A relaying (type 2) workflow: the rendering plug-in's copy in a folder
// of its own loads the tests' workflow plug-in beside it. Its first page
// spools the job to a new owner-only file in the user's temporary spool
// folder, unless the printer prints into a file or to "NUL"; the workflow's
// PDEV hook is called and its failure ignored.
TEST_F(RenPsJobTest, ARelayingWorkflowsFirstPageMakesTheTemporarySpoolFile)
{
    ASSERT_NE(m_driver, nullptr);
    m_driver.reset();
    const std::string beside = PsCoreDriver::PluginBesideCore();
    const std::string relayCopy = beside.substr(0, beside.rfind('/')) + "/renpsrelay/libpsrenderH.so";
    std::string error;
    m_driver = PsCoreDriver::Load(relayCopy, error);
    ASSERT_NE(m_driver, nullptr) << error;
    Printer(m_printer).SetPrinterDataDword("XWorkflowDLL", 2);
    const std::string filePort = m_root + "/port.prn";
    std::ofstream(filePort) << "";
    const std::string spoolFolder = m_root + "/Temp/Tavik/TempSpoolDir/";
    const struct {
        const char* what;
        std::string port;  // "-": none
        bool spooled;
    } cases[] = {
        {"no port", "-", true},
        {"a blank port", "  ", true},
        {"a network port", "IP_192.0.2.7", true},
        {"a roaming port", "Tavik Roamline Port 2", true},
        {"NUL", "NUL", false},
        {"nul", "nul", false},
        {"a file port", filePort, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PsCoreDevice& device = Device();
        ASSERT_NE(device.StartDoc(u"relay"), 0u);
        if (c.port != "-") {
            std::u16string wide = Utf8ToUtf16(c.port);
            wide.push_back(u'\0');
            std::vector<std::uint8_t> bytes(wide.size() * 2);
            std::memcpy(bytes.data(), wide.data(), bytes.size());
            ASSERT_EQ(Escape(XOemPdev::kEscapeSetJobData, Record(101, static_cast<std::uint32_t>(bytes.size()), bytes)),
                      1);
        }
        ASSERT_TRUE(device.StartPage());
        EXPECT_EQ(ItemSize(5), c.spooled ? 4 : -1);
        const std::string path = JobDataString(m_dc, 6);
        if (c.spooled) {
            EXPECT_EQ(path.rfind(spoolFolder, 0), 0u) << path;
            EXPECT_EQ(path.substr(path.size() - 4), ".prn") << path;
            struct stat status {};
            ASSERT_EQ(::lstat(path.c_str(), &status), 0) << path;
            EXPECT_TRUE(S_ISREG(status.st_mode));
            EXPECT_EQ(status.st_mode & 0777, 0600u);
            EXPECT_EQ(status.st_uid, ::geteuid());
        } else {
            EXPECT_TRUE(path.empty()) << path;
        }
        ASSERT_TRUE(device.EndPage());
        EXPECT_TRUE(device.EndDoc());
        m_device.reset();
    }
    // Each PDEV went through the workflow's hook.
    const std::string log = tavik::test::ReadWholeFile(m_root + "/fakeworkflow.log");
    EXPECT_NE(log.find("enable-pdev Tavik PostScript Colour with a PDEV"), std::string::npos) << log;

    // A link in place of the spool folder, or of the folder above it, is
    // never followed and nothing is made through it: with no safe spool
    // folder the job is not spooled to a file and goes to the spooler whole.
    const char* const links[] = {"/Temp/Tavik/TempSpoolDir", "/Temp/Tavik"};
    for (const char* link : links) {
        SCOPED_TRACE(link);
        const std::string elsewhere = m_root + "/elsewhere";
        std::filesystem::remove_all(m_root + "/Temp/Tavik");
        std::filesystem::remove_all(elsewhere);
        std::filesystem::create_directories(elsewhere);
        std::filesystem::create_directories(m_root + "/Temp/Tavik");
        std::filesystem::remove_all(m_root + link);
        std::filesystem::create_directory_symlink(elsewhere, m_root + link);
        PsCoreDevice& device = Device();
        const DWORD job = device.StartDoc(u"relay through a link");
        ASSERT_NE(job, 0u);
        ASSERT_TRUE(device.StartPage());
        EXPECT_EQ(ItemSize(5), -1);
        EXPECT_TRUE(JobDataString(m_dc, 6).empty());
        EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
        ASSERT_TRUE(device.EndPage());
        EXPECT_TRUE(device.EndDoc());
        m_device.reset();
        EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
        EXPECT_NE(JobStream(job).find("%!PS-Adobe-3.0"), std::string::npos);
    }
}

// A product the driver collates for: on the first page, collated copies
// with no sheet collation of the device make the driver print the copies
// itself (the job is spooled for it and its pages sent once per copy).
TEST_F(RenPsJobTest, TheFirstPageDecidesWhetherTheDriverPrintsTheCollatedCopies)
{
    ASSERT_NE(m_driver, nullptr);
    InstallProduct("TSTC", ProductData::kDriverCollationValue, 1);
    Printer(m_printer).SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x200 | 0x800 | 0x2);
    const struct {
        std::int16_t copies;
        std::int16_t collate;
        std::int32_t sheetCollate;
        bool driverCopies;
    } cases[] = {{2, 1, 5001, true}, {1, 1, 5001, false}, {2, 0, 5001, false}, {3, 1, 6510, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.copies) + " " + std::to_string(c.collate) + " " + std::to_string(c.sheetCollate));
        JobSettings settings;
        settings.copies = c.copies;
        settings.sheetCollate = c.sheetCollate;
        std::vector<std::uint8_t> devmode = Devmode(settings);
        auto* dm = reinterpret_cast<DEVMODEW*>(devmode.data());
        dm->dmCollate = c.collate;
        dm->dmFields |= DM_COLLATE;
        std::string error;
        m_device = m_driver->CreateDevice(m_printer, devmode, m_dc, error);
        ASSERT_NE(m_device, nullptr) << error;
        const DWORD job = m_device->StartDoc(u"collated copies");
        ASSERT_NE(job, 0u);
        ASSERT_TRUE(m_device->StartPage());
        EXPECT_EQ(ItemSize(5), c.driverCopies ? 4 : -1);
        ASSERT_TRUE(m_device->EndPage());
        ASSERT_TRUE(m_device->EndDoc());
        // The spooled job arrives once, without the end byte, its page
        // section repeated per copy when the driver prints the copies; the
        // others arrive unspooled with their one page.
        const std::string stream = JobStream(job);
        EXPECT_EQ(stream.find('\x04'), std::string::npos);
        std::size_t pages = 0;
        for (std::size_t at = stream.find("%%Page:"); at != std::string::npos; at = stream.find("%%Page:", at + 1)) {
            ++pages;
        }
        EXPECT_EQ(pages, c.driverCopies ? static_cast<std::size_t>(c.copies) : 1u);
        EXPECT_EQ(stream.find("%%Trailer"), stream.rfind("%%Trailer"));
        const std::string file = m_root + "/collated.prn";
        std::ofstream(file, std::ios::binary) << stream;
        EXPECT_EQ(tavik::test::GhostscriptPageCount(file), static_cast<int>(pages));
        m_device.reset();
    }
}

// The product TAVIK_PRODUCT names is the catalogue's installed model, which
// the job's product data take: family, id and model name.
TEST_F(RenPsJobTest, TheJobsProductIsTheFixtureProductTavikProductNames)
{
    ASSERT_NE(m_driver, nullptr);
    const struct {
        const char* named;  // nullptr: unset
        const char* productId;
        std::int32_t family;
    } cases[] = {
        {nullptr, "HLC5", 8431}, {"", "HLC5", 8431},     {"halcyon", "HLC5", 8431}, {"tamarack", "TMR7", 8430},
        {"quilln", "QLN6", 8432}, {"basalt", "BSL8", 8433}, {"obelisk", "OBL9", 8434}, {"ludgate", "LDG4", 11159},
        {"tkpt", "TKPT1", 8431},
    };
    std::vector<std::string> trace;
    TavikTrace::SetSink([&trace](const std::string& line) {
        if (line.rfind("RenPS: the job's product", 0) == 0) {
            trace.push_back(line);
        }
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named != nullptr ? c.named : "(unset)");
        tavik::test::ScopedEnvironment product("TAVIK_PRODUCT", c.named);
        std::string error;
        const fixtureproducts::FixtureProduct* fixture = fixtureproducts::FixtureProductFromEnvironment(error);
        ASSERT_NE(fixture, nullptr) << error;
        fixtureproducts::CatalogueFixtureProduct(*fixture);
        // A driver of its own, as each job of tavik-host print loads one:
        // the workflow reads its product once.
        m_driver.reset();
        m_driver = PsCoreDriver::Load(PsCoreDriver::PluginBesideCore(), error);
        ASSERT_NE(m_driver, nullptr) << error;
        trace.clear();
        PsCoreDevice& device = Device();
        ASSERT_EQ(trace.size(), 1u);
        // The catalogue serves each fixture product under the driver's
        // family model too, and the workflow loads it under that model.
        EXPECT_EQ(trace[0], std::string("RenPS: the job's product is ") + c.productId +
                                " (tkdv-upd-family_m), controller family " + std::to_string(c.family));
        ASSERT_NE(device.StartDoc(u"fixture product"), 0u);
        ASSERT_TRUE(device.StartPage());
        ASSERT_TRUE(device.EndPage());
        EXPECT_TRUE(device.EndDoc());
        m_device.reset();
    }
    tavik::test::ScopedEnvironment unknown("TAVIK_PRODUCT", "halcyon5");
    std::string error;
    EXPECT_EQ(fixtureproducts::FixtureProductFromEnvironment(error), nullptr);
    EXPECT_NE(error.find("\"halcyon5\" names no fixture product (halcyon, tamarack"), std::string::npos) << error;
}

// Each job of one driver has the user-interface plug-in validate its
// settings once, at the start of its stream, and lets the validated
// settings go once its ticket is written: one of each per job, in that
// order, however many pages the job has. A job whose validation fails (a
// printer without its driver's capability word and product) holds nothing
// and lets nothing go.
TEST_F(RenPsJobTest, EachJobIsValidatedOnceAndItsValidatedSettingsGoAfterItsTicket)
{
    ASSERT_NE(m_driver, nullptr);
    std::vector<std::string> trace;
    const auto runJob = [this, &trace](int pages) {
        trace.clear();
        PsCoreDevice& device = Device();
        ASSERT_NE(device.StartDoc(u"validated job"), 0u);
        for (int page = 0; page < pages; ++page) {
            ASSERT_TRUE(device.StartPage());
            ASSERT_TRUE(device.EndPage());
        }
        EXPECT_TRUE(device.EndDoc());
        m_device.reset();
    };
    TavikTrace::SetSink([&trace](const std::string& line) {
        if (line.rfind("RenPS: the user-interface plug-in validated", 0) == 0) {
            trace.push_back("validated");
        } else if (line.rfind("RenPS: the validated settings are let go", 0) == 0) {
            trace.push_back("let go");
        }
    });
    runJob(1);
    EXPECT_TRUE(trace.empty()) << trace.front();

    // The printer of tavik-host print: a colour PostScript driver of a
    // catalogued product.
    Printer(m_printer).SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x200 | 0x800 | 0x2);
    tavik::test::ScopedEnvironment product("TAVIK_PRODUCT", "halcyon");
    ASSERT_TRUE(UseFixtureProduct());
    for (const int pages : {1, 3}) {
        SCOPED_TRACE(pages);
        runJob(pages);
        EXPECT_EQ(trace, (std::vector<std::string>{"validated", "let go"}));
    }
}

// A job-ticket device: the user-interface plug-in validates the job at the
// start of the stream, and the ticket goes ahead of the job as "@PJL TKPT"
// lines whose XML xmllint reads, with the job's copies in it; stripped of
// them, the job is one Ghostscript reads.
TEST_F(RenPsJobTest, AJobTicketDeviceGetsItsTicketAsPjlLinesAtTheStartOfTheStream)
{
    ASSERT_NE(m_driver, nullptr);
    tavik::test::ScopedEnvironment product("TAVIK_PRODUCT", "tkpt");
    ASSERT_TRUE(UseFixtureProduct());
    // The rendering plug-in's copy in a folder of its own, with the workflow
    // plug-in but no user-interface plug-in beside it, so that it finds the
    // test double of that plug-in under its rendering-side name in the
    // printer's driver folder (the real one sits beside the built module).
    m_driver.reset();
    const std::string beside = PsCoreDriver::PluginBesideCore();
    std::string loadError;
    m_driver = PsCoreDriver::Load(beside.substr(0, beside.rfind('/')) + "/renpsown/libpsrenderH.so", loadError);
    ASSERT_NE(m_driver, nullptr) << loadError;
    const std::filesystem::path built =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "fakepanels" / "libpanelsC.so";
    const std::filesystem::path folder = PrintDriver::GetTavikDriverDataFilePathFromHandle(m_printer).ToUtf8();
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(built, folder / "libpanelsH.so", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(folder / "libpanelsH.so", std::filesystem::perms::owner_all);

    JobSettings settings;
    settings.printTkif = true;
    settings.copies = 2;
    PsCoreDevice& device = Device(settings);
    const DWORD jobId = device.StartDoc(u"Ticketed report");
    ASSERT_NE(jobId, 0u);
    ASSERT_TRUE(device.StartPage());
    ASSERT_TRUE(device.EndPage());
    ASSERT_TRUE(device.EndDoc());
    m_device.reset();
    const std::string stream = JobStream(jobId);
    const std::size_t adobe = stream.find("%!PS-Adobe-3.0");
    ASSERT_NE(adobe, std::string::npos);
    // The ticket's lines, their prefix stripped, are one XML document.
    std::string xml;
    std::size_t at = stream.find("@PJL TKPT ");
    ASSERT_NE(at, std::string::npos) << stream.substr(0, 400);
    EXPECT_LT(at, adobe);
    while (at < adobe && stream.compare(at, 10, "@PJL TKPT ") == 0) {
        const std::size_t end = stream.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        xml += stream.substr(at + 10, end - at - 10) + "\n";
        at = end + 2;
    }
    EXPECT_EQ(tavik::test::XmllintComplaints(xml), "") << xml;
    EXPECT_NE(xml.find("<copies syntax=\"integer\">2</copies>"), std::string::npos) << xml;
    // Ghostscript reads the job once the ticket is stripped.
    const std::string job = m_root + "/ticketed.prn";
    std::ofstream(job, std::ios::binary) << stream.substr(0, stream.find("@PJL TKPT ")) << stream.substr(at);
    EXPECT_EQ(tavik::test::GhostscriptPageCount(job), 1);
}

// A halcyon job: the job header frames the stream once; a page that the
// application gives a size of its own has the list built again on that page
// only, and a point the handler does not know is left to the core driver.
TEST_F(RenPsJobTest, TheHalcyonJobIsFramedOnceAndAPageOfItsOwnSizeRebuildsTheList)
{
    ASSERT_NE(m_driver, nullptr);
    tavik::test::ScopedEnvironment product("TAVIK_PRODUCT", "halcyon");
    ASSERT_TRUE(UseFixtureProduct());
    std::vector<std::string> trace;
    TavikTrace::SetSink([&trace](const std::string& line) {
        if (line.rfind("RenPS: the insertion list is built again", 0) == 0) {
            trace.push_back(line);
        }
    });
    PsCoreDevice& device = Device();
    const DWORD jobId = device.StartDoc(u"Framed");
    ASSERT_NE(jobId, 0u);
    for (WORD page = 1; page <= 4; ++page) {
        if (page == 3) {
            const std::string code = "%%BeginFeature: *CustomPageSize True\n612 1008 0 0 0\n%%EndFeature\n";
            std::vector<std::uint8_t> record(8 + code.size());
            const PSINJECTDATA header{static_cast<DWORD>(code.size()), 101, 3};
            std::memcpy(record.data(), &header, sizeof header);
            std::memcpy(record.data() + 8, code.data(), code.size());
            ASSERT_EQ(Escape(POSTSCRIPT_INJECTION, record), 1);
        }
        ASSERT_TRUE(device.StartPage());
        ASSERT_TRUE(device.EndPage());
    }
    DWORD result = 0;
    EXPECT_EQ(m_driver->Plugin().Command(&device.Devobj(), 22, nullptr, 0, &result), E_NOTIMPL);
    EXPECT_EQ(result, 50u);
    ASSERT_TRUE(device.EndDoc());
    m_device.reset();
    ASSERT_FALSE(trace.empty());
    for (const std::string& line : trace) {
        EXPECT_EQ(line, "RenPS: the insertion list is built again on page 3");
    }
    const std::string stream = JobStream(jobId);
    EXPECT_EQ(stream.rfind("\x1b%-12345X@PJL JOB NAME = \"Framed\"\n@PJL ENTER LANGUAGE = POSTSCRIPT\n%!PS\n%%TVKbegin\n", 0),
              0u)
        << stream.substr(0, 200);
    const auto count = [&stream](const std::string& text) {
        std::size_t found = 0;
        for (std::size_t at = stream.find(text); at != std::string::npos; at = stream.find(text, at + 1)) {
            ++found;
        }
        return found;
    };
    EXPECT_EQ(count("%%TVKbegin"), 1u);
    EXPECT_EQ(count("%%TVKend\n%!PS-Adobe-3.0"), 1u);
    EXPECT_EQ(count("@PJL EOJ"), 1u);
    const std::string end = "\x1b%-12345X@PJL EOJ\n\x1b%-12345X";
    ASSERT_GE(stream.size(), end.size());
    EXPECT_EQ(stream.substr(stream.size() - end.size()), end);
}

}  // namespace renpsjob_test

namespace renpsjob_test {

// ---- Image re-encoding ----

// A 24-bit bitmap surface of side x side pixels: a colour ramp, or one flat
// colour; or a 1-bit surface.
struct ImageSurface {
    std::vector<std::uint8_t> bits;
    SURFOBJ surface{};

    ImageSurface(LONG side, ULONG format, bool flat)
    {
        const LONG stride = format == BMF_1BPP ? 4 * ((side + 31) / 32) : 4 * ((side * 3 + 3) / 4);
        bits.assign(static_cast<std::size_t>(stride * side), 0);
        for (LONG y = 0; y < side; ++y) {
            for (LONG x = 0; x < side; ++x) {
                if (format == BMF_1BPP) {
                    if ((x + y) % 3 == 0) {
                        bits[static_cast<std::size_t>(y * stride + x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
                    }
                    continue;
                }
                std::uint8_t* pixel = &bits[static_cast<std::size_t>(y * stride + x * 3)];
                pixel[0] = flat ? 128 : static_cast<std::uint8_t>(x * 255 / side);
                pixel[1] = flat ? 128 : static_cast<std::uint8_t>(y * 255 / side);
                pixel[2] = flat ? 128 : static_cast<std::uint8_t>(255 - x * 255 / side);
            }
        }
        surface.sizlBitmap = {side, side};
        surface.cjBits = static_cast<ULONG>(bits.size());
        surface.pvBits = bits.data();
        surface.pvScan0 = bits.data();
        surface.lDelta = stride;
        surface.iBitmapFormat = format;
        surface.iType = STYPE_BITMAP;
    }
};

std::size_t CountOf(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) {
        ++count;
    }
    return count;
}

constexpr std::int32_t kImageCompression = 1050;
constexpr const char* kImageResource = "%%BeginResource: file Pscript_Win_Dib_L2 5.0 0\r\n";

class RenPsImageTest : public RenPsJobTest {
protected:
    std::string Print(const JobSettings& settings, const JobOptions& options, std::vector<ImageSurface*> images,
                      const std::string& prologue = std::string())
    {
        PsCoreDevice& device = Device(settings, options);
        const DWORD job = device.StartDoc(u"images");
        EXPECT_NE(job, 0u);
        EXPECT_TRUE(device.StartPage());
        if (!prologue.empty()) {
            std::string record(2 + prologue.size(), '\0');
            record[0] = static_cast<char>(prologue.size() & 0xFF);
            record[1] = static_cast<char>(prologue.size() >> 8);
            std::memcpy(&record[2], prologue.data(), prologue.size());
            EXPECT_GT(ExtEscape(m_dc, POSTSCRIPT_PASSTHROUGH, static_cast<int>(record.size()), record.data(), 0, nullptr),
                      0);
        }
        LONG left = 72;
        for (ImageSurface* image : images) {
            const RECTL to{left, 144, left + 72, 216};
            const RECTL from{0, 0, image->surface.sizlBitmap.cx, image->surface.sizlBitmap.cy};
            EXPECT_TRUE(device.StretchBlt(image->surface, to, from));
            left += 96;
        }
        EXPECT_TRUE(device.EndPage());
        EXPECT_TRUE(device.EndDoc());
        m_device.reset();
        return JobStream(job);
    }
};

// Which images are re-encoded, by the job's settings and the images'
// kinds; the markers never reach the stream and every stream renders.
TEST_F(RenPsImageTest, ImagesAreReencodedOnlyWhereTheSettingsAndTheImageAllow)
{
    ImageSurface ramp(32, BMF_24BPP, false);
    ImageSurface flat(32, BMF_24BPP, true);
    ImageSurface stencil(32, BMF_1BPP, false);
    JobSettings acrobat;
    acrobat.application = "AcroRd32.exe";
    JobSettings acrobatHidden = acrobat;
    acrobatHidden.passThrough = 8120;
    const struct {
        const char* what;
        JobSettings settings;
        JobOptions options;
        std::vector<ImageSurface*> images;
        std::size_t jpegs;
        std::size_t kept;  // doNimage blocks left
    } cases[] = {
        {"no image compression setting", JobSettings(), {}, {&ramp}, 0, 1},
        {"image compression disabled", JobSettings(), {{kImageCompression, 11029}}, {&ramp}, 0, 1},
        {"good", JobSettings(), {{kImageCompression, 11031}}, {&ramp}, 1, 0},
        {"two images", JobSettings(), {{kImageCompression, 11033}}, {&ramp, &ramp}, 2, 0},
        {"a JPEG that is not smaller leaves the image as it was", JobSettings(), {{kImageCompression, 11031}},
         {&flat}, 0, 1},
        {"a 1-bit image gets no markers", JobSettings(), {{kImageCompression, 11031}}, {&stencil}, 0, 1},
        {"mixed", JobSettings(), {{kImageCompression, 11031}}, {&stencil, &ramp, &flat}, 1, 2},
        {"Acrobat with PostScript escapes shown", acrobat, {{kImageCompression, 11031}}, {&ramp}, 0, 1},
        {"Acrobat with PostScript escapes hidden", acrobatHidden, {{kImageCompression, 11031}}, {&ramp}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string stream = Print(c.settings, c.options, c.images);
        EXPECT_EQ(stream.find("%abcdefghijklmnopqrstuvwxys"), std::string::npos);
        EXPECT_EQ(stream.find("%0ZX9YWV8UTS7RQP6ONM6"), std::string::npos);
        EXPECT_EQ(CountOf(stream, "\nbeginjpeg "), c.jpegs);
        EXPECT_EQ(CountOf(stream, "\r\ndoNimage\r\n"), c.kept);
        // The resource of the core driver, and the re-encoder's once.
        EXPECT_EQ(CountOf(stream, kImageResource), c.jpegs != 0 ? 2u : 1u);
        EXPECT_EQ(CountOf(stream, "/beginjpeg{"), c.jpegs != 0 ? 1u : 0u);
        const std::string path = m_root + "/images.prn";
        std::ofstream(path, std::ios::binary) << stream;
        EXPECT_EQ(tavik::test::GhostscriptPageCount(path), 1);
    }
}

// A stream that already holds the procedure set with beginjpeg and endjpeg
// gets no second one; its images still become JPEG.
TEST_F(RenPsImageTest, AStreamThatDefinesBeginjpegGetsNoSecondResource)
{
    ImageSurface ramp(32, BMF_24BPP, false);
    const std::string first = Print(JobSettings(), {{kImageCompression, 11031}}, {&ramp});
    const std::size_t second = first.find(kImageResource, first.find(kImageResource) + 1);
    ASSERT_NE(second, std::string::npos);
    const std::size_t end = first.find("%%EndResource\r\n", second);
    ASSERT_NE(end, std::string::npos);
    const std::string resource = first.substr(second, end + 15 - second);
    EXPECT_EQ(CountOf(resource, "\r\n"), 45u);
    const std::string stream = Print(JobSettings(), {{kImageCompression, 11031}}, {&ramp, &ramp}, resource);
    EXPECT_EQ(CountOf(stream, kImageResource), 2u);
    EXPECT_EQ(CountOf(stream, "\nbeginjpeg "), 2u);
    const std::string path = m_root + "/defined.prn";
    std::ofstream(path, std::ios::binary) << stream;
    EXPECT_EQ(tavik::test::GhostscriptPageCount(path), 1);
}

// The re-encoder's procedure set carries the core driver's doNimage as the
// core writes it, so that either definition draws the core's images.
TEST_F(RenPsImageTest, TheProcedureSetHoldsTheCoreDriversDoNimage)
{
    ImageSurface ramp(32, BMF_24BPP, false);
    const std::string stream = Print(JobSettings(), {{kImageCompression, 11031}}, {&ramp});
    const std::size_t core = stream.find(kImageResource);
    const std::size_t ours = stream.find(kImageResource, core + 1);
    ASSERT_NE(ours, std::string::npos);
    const auto definition = [&stream](std::size_t from) {
        const std::size_t begin = stream.find("/doNimage {", from);
        const std::size_t end = stream.find("} loop} b\r\n", begin);
        return begin == std::string::npos || end == std::string::npos ? std::string()
                                                                        : stream.substr(begin, end - begin);
    };
    EXPECT_FALSE(definition(core).empty());
    EXPECT_EQ(definition(core), definition(ours));
}

// A booklet job spools first and goes out imposed, its booklet output file
// gone; when no booklet output file can be made (a temporary folder that
// others may write to), the job still goes out whole, unimposed.
TEST_F(RenPsJobTest, ABookletJobGoesOutImposedOrWholeUnimposed)
{
    ASSERT_NE(m_driver, nullptr);
    const std::string temporary = OperatingSystem::GetTempPathW().ToUtf8();
    ASSERT_FALSE(temporary.empty());
    const struct {
        const char* what;
        mode_t folderMode;
        bool imposed;
        bool reencoding;
    } cases[] = {
        {"imposed", 0700, true, false},
        {"no booklet output file", 0777, false, false},
        // Both filters in one job: the pages pass the re-encoder's page
        // buffer on their way into the spool file and are imposed.
        {"imposed, image re-encoding on", 0700, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JobSettings settings;
        settings.booklet = 1;
        JobOptions options = {{950, 10241}};
        if (c.reencoding) {
            options.push_back({1050, 11031});  // tkdv-image-compression-good
        }
        PsCoreDevice& device = Device(settings, options);
        const DWORD job = device.StartDoc(u"booklet");
        ASSERT_NE(job, 0u);
        for (int page = 1; page <= 3; ++page) {
            ASSERT_TRUE(device.StartPage());
            device.TextOut(100, 100, u"Sheet " + std::u16string(1, static_cast<char16_t>(u'0' + page)), 12, 0);
            ASSERT_TRUE(device.EndPage());
        }
        ::chmod(temporary.c_str(), c.folderMode);
        const bool ended = device.EndDoc();
        ::chmod(temporary.c_str(), 0700);
        ASSERT_TRUE(ended);
        const std::string stream = JobStream(job);
        EXPECT_EQ(stream.find("%%TVK Q7DBMIncluded") != std::string::npos, c.imposed);
        if (c.imposed) {
            // Imposed whole: the imposed document writes the trailer anew,
            // so none of the job's own lines came after the imposition.
            EXPECT_NE(stream.find("%%Trailer\n"), std::string::npos);
            EXPECT_EQ(stream.find("%%Trailer\r\n"), std::string::npos);
        }
        EXPECT_EQ(tavik::test::GhostscriptPageCount(GetPrintJobFilePath(m_printer, job)), c.imposed ? 2 : 3);
        for (const char* sheet : {"Sheet 1", "Sheet 2", "Sheet 3"}) {
            EXPECT_NE(stream.find(sheet), std::string::npos) << sheet;
        }
        for (const auto& entry : std::filesystem::directory_iterator(temporary)) {
            EXPECT_NE(entry.path().filename().string().rfind("tvb", 0), 0u) << entry.path();
        }
        m_device.reset();
    }
}

// Each page stores the booklet mode its DEVMODE's layout record gives: the
// plug-in's own booklet (1) where the driver leaves it to the plug-in, the
// core driver's kind (2) on a PostScript driver whose core option allows
// it; a booklet neither side may make is still made outside the spooler.
TEST_F(RenPsJobTest, TheLayoutRecordGivesEachPageItsBookletMode)
{
    ASSERT_NE(m_driver, nullptr);
    const struct {
        const char* what;
        int booklet;
        DWORD capability;
        bool spooler;
        std::uint32_t mode;
    } cases[] = {
        {"no booklet", 0, 0x200, false, 0},
        {"booklet absent", -1, 0x200, false, 0},
        {"a driver that leaves it to the plug-in", 1, 0, false, 1},
        {"a PostScript driver", 1, 0x200 | 0x800 | 0x2, false, 2},
        {"the core option refuses it", 1, 0x200 | 0x4000, false, 1},
        {"an XPS driver, outside the spooler", 1, 0x400, false, 1},
        {"an XPS driver, in the spooler", 1, 0x400, true, 0},
        {"an XPS driver whose core option refuses it, in the spooler", 1, 0x600 | 0x4000, true, 0},
        {"a PostScript driver, in the spooler", 1, 0x200 | 0x400, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Printer(m_printer).SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, c.capability);
        JobSettings settings;
        settings.booklet = c.booklet;
        PsCoreDevice& device = Device(settings);
        ASSERT_NE(device.StartDoc(u"booklet mode"), 0u);
        const bool wasSpooler = DriverLoadedContext::IsSpoolerContext();
        DriverLoadedContext::SetSpoolerContext(c.spooler);
        const bool started = device.StartPage();
        DriverLoadedContext::SetSpoolerContext(wasSpooler);
        ASSERT_TRUE(started);
        std::vector<std::uint8_t> out(4);
        ASSERT_EQ(Escape(XOemPdev::kEscapeGetJobData, Dword(8), &out), 1);
        EXPECT_EQ(out, Dword(c.mode));
        ASSERT_TRUE(device.EndPage());
        ASSERT_TRUE(device.EndDoc());
        m_device.reset();
    }
}

// A booklet of the core driver's kind is laid on the output paper the
// job's settings name (A4 here, on a Letter DEVMODE); without one, and for
// the plug-in's kind, on the document's paper.
TEST_F(RenPsJobTest, ABookletOnTheOutputPaperTakesItsSheetFromTheSettings)
{
    ASSERT_NE(m_driver, nullptr);
    const struct {
        const char* what;
        DWORD capability;
        bool a4InEffectiveCol;
        bool a4Sheet;
    } cases[] = {
        {"the core driver's kind, A4 in the settings", 0x200 | 0x800 | 0x2, true, true},
        {"the core driver's kind, no output paper", 0x200 | 0x800 | 0x2, false, false},
        {"the plug-in's kind, A4 in the settings", 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Printer(m_printer).SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, c.capability);
        JobSettings settings;
        settings.booklet = 1;
        settings.a4InEffectiveCol = c.a4InEffectiveCol;
        std::vector<std::uint8_t> devmode = Devmode(settings);
        const auto* dm = reinterpret_cast<const DEVMODEW*>(devmode.data());
        ASSERT_EQ(dm->dmPaperSize, 1);  // Letter
        std::string error;
        m_device = m_driver->CreateDevice(m_printer, devmode, m_dc, error);
        ASSERT_NE(m_device, nullptr) << error;
        const DWORD job = m_device->StartDoc(u"output paper");
        ASSERT_NE(job, 0u);
        for (int page = 1; page <= 2; ++page) {
            ASSERT_TRUE(m_device->StartPage());
            m_device->TextOut(100, 100, u"Leaf " + std::u16string(1, static_cast<char16_t>(u'0' + page)), 12, 0);
            ASSERT_TRUE(m_device->EndPage());
        }
        ASSERT_TRUE(m_device->EndDoc());
        const std::string stream = JobStream(job);
        ASSERT_NE(stream.find("%%TVK Q7DBMIncluded"), std::string::npos);
        // The initialisation line: copies, collation, duplex, then the sheet.
        const std::string sheet = c.a4Sheet ? " 595 842 " : " 612 792 ";
        const std::size_t init = stream.find("Q7DBMi\n");
        ASSERT_NE(init, std::string::npos);
        const std::size_t line = stream.rfind('\n', init - 1);
        EXPECT_NE(stream.substr(line, init - line).find(sheet), std::string::npos) << stream.substr(line, init - line);
        // Ghostscript lays both leaves on one sheet of that size.
        const std::string file = m_root + "/outputpaper.prn";
        std::ofstream(file, std::ios::binary) << stream;
        tavik::test::PpmPage rendered;
        ASSERT_TRUE(tavik::test::GhostscriptRenderPage(file, 1, rendered));
        EXPECT_EQ(rendered.width, c.a4Sheet ? 595 : 612);
        EXPECT_EQ(rendered.height, c.a4Sheet ? 842 : 792);
        const std::string texts = tavik::test::GhostscriptPageTexts(file);
        for (const char* leaf : {"Leaf 1", "Leaf 2"}) {
            EXPECT_NE(texts.find(leaf), std::string::npos) << leaf;
        }
        m_device.reset();
    }
}

}  // namespace renpsjob_test

namespace renpsjob_test {

// A workflow object that takes an injection point over answers for the
// whole call; the points it leaves go on through the plug-in, which knows
// no index 23 either.
TEST_F(RenPsJobTest, AWorkflowThatTakesAnInjectionPointAnswersForIt)
{
    ASSERT_NE(m_driver, nullptr);
    m_driver.reset();
    const std::string beside = PsCoreDriver::PluginBesideCore();
    std::string error;
    m_driver = PsCoreDriver::Load(beside.substr(0, beside.rfind('/')) + "/renpsrelay/libpsrenderH.so", error);
    ASSERT_NE(m_driver, nullptr) << error;
    Printer(m_printer).SetPrinterDataDword("XWorkflowDLL", 2);
    PsCoreDevice& device = Device();
    ASSERT_NE(device.StartDoc(u"hooks"), 0u);
    DWORD result = 77;
    EXPECT_EQ(m_driver->Plugin().Command(&device.Devobj(), 22, nullptr, 0, &result), S_OK);
    EXPECT_EQ(result, 0u);
    result = 77;
    EXPECT_EQ(m_driver->Plugin().Command(&device.Devobj(), 23, nullptr, 0, &result), E_NOTIMPL);
    EXPECT_EQ(result, 50u);
    const std::string log = tavik::test::ReadWholeFile(m_root + "/fakeworkflow.log");
    EXPECT_EQ(CountOf(log, "render-command 22"), 1u) << log;
    ASSERT_TRUE(device.EndDoc());
    m_device.reset();
}

// ---- Fit to page ----

// The bounds of a rendered page's non-white pixels: left, top, right and
// bottom at 72 dpi, top down; all -1 for a blank page.
struct InkBounds {
    int left = -1;
    int top = -1;
    int right = -1;
    int bottom = -1;
};

InkBounds InkOf(const tavik::test::PpmPage& page)
{
    InkBounds ink;
    for (int y = 0; y < page.height; ++y) {
        for (int x = 0; x < page.width; ++x) {
            if (page.Pixel(x, y) == 0xFFFFFFu) {
                continue;
            }
            ink.left = ink.left < 0 ? x : std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = ink.top < 0 ? y : ink.top;
            ink.bottom = y;
        }
    }
    return ink;
}

// A Letter job whose settings scale its pages to an output size: the
// procedures come once at the prolog, each page is set up by them, and in
// Ghostscript the page keeps its paper while its content is scaled from the
// top left corner of the output size (the anchor the job leaves unset). A
// page's content is one grey rectangle from one inch to seven inches across
// and to ten inches down.
TEST_F(RenPsJobTest, AJobScaledToAnOutputSizeHasItsContentScaledOntoThatSize)
{
    ASSERT_NE(m_driver, nullptr);
    // Only a PostScript driver scales its pages.
    Printer(m_printer).SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x200 | 0x2);
    constexpr std::int32_t kFitForceToPage = 219;
    constexpr std::int32_t kAutoScale = 7260;
    constexpr std::int32_t kManualScale = 7262;
    struct Case {
        const char* what;
        std::int32_t fit;  // 0: absent
        std::int32_t percent;
        bool a4Output;
        bool scaled;
        int width;
        int height;
        InkBounds ink;
    };
    const Case cases[] = {
        {"no scaling", 0, -1, false, false, 612, 792, {72, 72, 503, 719}},
        {"half size", kManualScale, 50, false, true, 612, 792, {36, 36, 251, 359}},
        // 595 / 612 is the smaller ratio; the top of the A4 size is 50
        // points above the top of the Letter page.
        {"fitted onto A4", kAutoScale, -1, true, true, 612, 792, {70, 20, 489, 649}},
        {"a manual 100 per cent", kManualScale, 100, false, false, 612, 792, {72, 72, 503, 719}},
    };
    ImageSurface grey(4, BMF_24BPP, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JobSettings settings;
        settings.a4InEffectiveCol = c.a4Output;
        settings.scalingFitTo = c.percent;
        JobOptions options;
        if (c.fit != 0) {
            options.push_back({kFitForceToPage, c.fit});
        }
        PsCoreDevice& device = Device(settings, options);
        const DWORD job = device.StartDoc(u"fit");
        ASSERT_NE(job, 0u);
        const LONG dpi = static_cast<LONG>(device.GdiInfo().ulLogPixelsX);
        for (int page = 1; page <= 2; ++page) {
            ASSERT_TRUE(device.StartPage());
            ASSERT_TRUE(device.StretchBlt(grey.surface, RECTL{dpi, dpi, 7 * dpi, 10 * dpi}, RECTL{0, 0, 4, 4}));
            ASSERT_TRUE(device.EndPage());
        }
        ASSERT_TRUE(device.EndDoc());
        const std::string stream = JobStream(job);
        EXPECT_EQ(CountOf(stream, "%%BeginResource: procset TvkNgFitToPage"), c.scaled ? 1u : 0u);
        EXPECT_EQ(CountOf(stream, "%%TVKFitToPageInit\r\n"), c.scaled ? 1u : 0u);
        EXPECT_EQ(CountOf(stream, "%%TVKFitToPage\r\n"), c.scaled ? 2u : 0u);
        const std::string path = GetPrintJobFilePath(m_printer, job);
        ASSERT_EQ(tavik::test::GhostscriptPageCount(path), 2);
        for (int page = 1; page <= 2; ++page) {
            tavik::test::PpmPage rendered;
            ASSERT_TRUE(tavik::test::GhostscriptRenderPage(path, page, rendered)) << page;
            EXPECT_EQ(rendered.width, c.width) << page;
            EXPECT_EQ(rendered.height, c.height) << page;
            const InkBounds ink = InkOf(rendered);
            EXPECT_NEAR(ink.left, c.ink.left, 2) << page;
            EXPECT_NEAR(ink.top, c.ink.top, 2) << page;
            EXPECT_NEAR(ink.right, c.ink.right, 2) << page;
            EXPECT_NEAR(ink.bottom, c.ink.bottom, 2) << page;
        }
        m_device.reset();
    }
}

}  // namespace renpsjob_test

namespace renpsjob_test {

// ---- The job identification stamp, the watermark macro and the fax cover sheet ----

// Each page's text as txtwrite finds it, one file per page.
std::vector<std::string> PageTexts(const std::string& job, const std::string& folder)
{
    const tavik::test::ToolResult result =
        tavik::test::Ghostscript("-sDEVICE=txtwrite -sOutputFile=" + folder + "/page%d.txt " + job);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    std::vector<std::string> pages;
    for (int page = 1; std::filesystem::exists(folder + "/page" + std::to_string(page) + ".txt"); ++page) {
        pages.push_back(tavik::test::ReadWholeFile(folder + "/page" + std::to_string(page) + ".txt"));
    }
    return pages;
}

std::vector<bool> PagesHolding(const std::vector<std::string>& pages, const std::string& text)
{
    std::vector<bool> holding;
    for (const std::string& page : pages) {
        holding.push_back(page.find(text) != std::string::npos);
    }
    return holding;
}

class RenPsPageMarksTest : public RenPsJobTest {
protected:
    // A job of three pages with "body N" on each; before its first page the
    // client job data and the escapes given are sent. The job's stream.
    std::string PrintThreePages(const JobOptions& options, const std::u16string& clientData,
                                const std::vector<std::pair<ULONG, std::vector<std::uint8_t>>>& escapes)
    {
        PsCoreDevice& device = Device(JobSettings(), options);
        const DWORD job = device.StartDoc(u"marks");
        EXPECT_NE(job, 0u);
        if (!clientData.empty()) {
            std::vector<std::uint8_t> bytes(clientData.size() * 2);
            std::memcpy(bytes.data(), clientData.data(), bytes.size());
            EXPECT_TRUE(SetClientJobData(m_printer, job, bytes));
        }
        for (const auto& [escape, input] : escapes) {
            std::vector<std::uint8_t> out(1, 0xEE);
            Escape(escape, input, &out);
        }
        for (int page = 1; page <= 3; ++page) {
            EXPECT_TRUE(device.StartPage());
            device.TextOut(100, 200, u"body" + std::u16string(1, static_cast<char16_t>(u'0' + page)), 12, 0);
            EXPECT_TRUE(device.EndPage());
        }
        EXPECT_TRUE(device.EndDoc());
        m_device.reset();
        return JobStream(job);
    }

    std::vector<std::string> Pages(const std::string& stream)
    {
        const std::string folder = m_root + "/pages" + std::to_string(++m_jobs);
        std::filesystem::create_directories(folder);
        const std::string job = folder + "/job.prn";
        std::ofstream(job, std::ios::binary) << stream;
        return PageTexts(job, folder);
    }

    int m_jobs = 0;
};

// The metrics of a text one inch wide and 0.2 inch high, Base64.
constexpr const char16_t* kStampMetrics = u"S43=0AIAAJAAAAAkAAAA0AIAANACAAA=;";

TEST_F(RenPsPageMarksTest, TheStampTextStandsOnExactlyTheSelectedPages)
{
    ASSERT_NE(m_driver, nullptr);
    const std::int32_t identification = 931;
    struct Case {
        const char* name;
        std::int32_t mode;
        std::u16string data;
        std::vector<bool> stamped;
    };
    const std::vector<Case> cases = {
        {"every sheet", 10186, u"S42=Job 7 alice;" + std::u16string(kStampMetrics), {true, true, true}},
        {"first page", 10185, u"S42=Job 7 alice;" + std::u16string(kStampMetrics), {true, false, false}},
        {"unbalanced parentheses", 10186, u"S42=Job 7 alice) (x\\;" + std::u16string(kStampMetrics),
         {true, true, true}},
        {"no metrics", 10186, u"S42=Job 7 alice;", {false, false, false}},
        {"a resolution of 0", 10186, u"S42=Job 7 alice;S43=0AIAAJAAAAAkAAAA0AIAAAAAAAA=;", {false, false, false}},
        {"banner sheet", 10184, u"S42=Job 7 alice;" + std::u16string(kStampMetrics), {false, false, false}},
    };
    for (const Case& c : cases) {
        const std::string stream = PrintThreePages({{identification, c.mode}}, c.data, {});
        const std::vector<std::string> pages = Pages(stream);
        ASSERT_EQ(pages.size(), 3u) << c.name;
        EXPECT_EQ(PagesHolding(pages, "Job 7 alice"), c.stamped) << c.name << "\n" << stream;
        EXPECT_EQ(PagesHolding(pages, "body"), std::vector<bool>(3, true)) << c.name;
    }
    // The text stands in its string escaped, and shows as it was given.
    const std::string stream =
        PrintThreePages({{identification, 10185}}, u"S42=Job 7 alice) (x\\;" + std::u16string(kStampMetrics), {});
    EXPECT_NE(stream.find("(Job 7 alice\\) \\(x\\\\)show"), std::string::npos);
    EXPECT_NE(Pages(stream)[0].find("Job 7 alice) (x\\"), std::string::npos);
}

// A watermark macro of the test's own: the prolog defines the drawing in
// userdict, the page part takes the odd/even word and draws, the end part
// is a comment.
std::vector<std::uint8_t> WatermarkRecord(std::uint32_t flags)
{
    const std::string prolog =
        "userdict /tvktestwm {gsave initgraphics /Helvetica findfont 24 scalefont setfont 72 400 moveto "
        "(WATERMARKTEXT) show grestore} put\n";
    const std::string page = "pop tvktestwm\n";
    const std::string end = "%%TvkTestWatermarkEnd\n";
    std::vector<std::uint8_t> record(32);
    const std::string parts = page + end + prolog;
    record.insert(record.end(), parts.begin(), parts.end());
    const std::uint32_t fields[8] = {static_cast<std::uint32_t>(record.size()),
                                     flags,
                                     32,
                                     static_cast<std::uint32_t>(page.size()),
                                     static_cast<std::uint32_t>(32 + page.size()),
                                     static_cast<std::uint32_t>(end.size()),
                                     static_cast<std::uint32_t>(32 + page.size() + end.size()),
                                     static_cast<std::uint32_t>(prolog.size())};
    std::memcpy(record.data(), fields, sizeof fields);
    return record;
}

TEST_F(RenPsPageMarksTest, AWatermarkMacroSentByEscapeShowsOnThePagesItsFlagsSelect)
{
    ASSERT_NE(m_driver, nullptr);
    struct Case {
        const char* name;
        std::uint32_t flags;
        std::vector<bool> marked;
    };
    const std::vector<Case> cases = {
        {"send-page pass, every page", 0, {true, true, true}},
        {"page-setup pass, every page", 0x10, {true, true, true}},
        {"first page only", 0x20, {true, false, false}},
        {"page-setup pass, first page only", 0x30, {true, false, false}},
    };
    for (const Case& c : cases) {
        const std::string stream = PrintThreePages({}, u"", {{0xF4357504, WatermarkRecord(c.flags)}});
        EXPECT_EQ(CountOf(stream, "userdict /tvktestwm"), 1u) << c.name;
        EXPECT_EQ(CountOf(stream, "%%TvkTestWatermarkEnd"), 1u) << c.name;
        EXPECT_LT(stream.find("userdict /tvktestwm"), stream.find("%%Page: 1 1")) << c.name;
        EXPECT_GT(stream.find("%%TvkTestWatermarkEnd"), stream.find("%%Page: 3 3")) << c.name;
        const std::vector<std::string> pages = Pages(stream);
        ASSERT_EQ(pages.size(), 3u) << c.name;
        EXPECT_EQ(PagesHolding(pages, "WATERMARKTEXT"), c.marked) << c.name;
    }
}

// The non-white pixels of each page (png16m at 72 dpi) in two parts of it:
// the middle, between a third and two thirds of its width and height,
// where a watermark drawn from the page's centre lies and the page's own
// text does not; and the top left corner (a sixth of the width, a twelfth
// of the height), where the page's own text stands. Decoded by python3
// (zlib and the five row filters).
struct PageMarks {
    long middle = 0;
    long corner = 0;
};

std::vector<PageMarks> MarksOfEachPage(const std::string& job, const std::string& folder)
{
    const tavik::test::ToolResult render =
        tavik::test::Ghostscript("-sDEVICE=png16m -r72 -sOutputFile=" + folder + "/page%d.png " + job);
    EXPECT_EQ(render.exitCode, 0) << render.output;
    const std::string script = folder + "/marks.py";
    std::ofstream(script) << R"PY(import struct, sys, zlib
for path in sys.argv[1:]:
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    at, idat = 8, b''
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            assert depth == 8 and colour == 2
        elif kind == b'IDAT':
            idat += body
        at += 12 + length
    raw, stride, prev, middle, corner = zlib.decompress(idat), width * 3, bytearray(width * 3), 0, 0
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - 3] if x >= 3 else 0
            b = prev[x]
            c = prev[x - 3] if x >= 3 else 0
            if f == 1: line[x] = (line[x] + a) & 255
            elif f == 2: line[x] = (line[x] + b) & 255
            elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        inked = lambda start, end: sum(1 for x in range(start, end) if line[3 * x:3 * x + 3] != b'\xff\xff\xff')
        if height // 3 <= y < 2 * height // 3:
            middle += inked(width // 3, 2 * width // 3)
        if y < height // 12:
            corner += inked(0, width // 6)
    print(middle, corner)
)PY";
    std::string pages;
    for (int page = 1; std::filesystem::exists(folder + "/page" + std::to_string(page) + ".png"); ++page) {
        pages += " " + folder + "/page" + std::to_string(page) + ".png";
    }
    std::vector<PageMarks> marks;
    if (pages.empty() || !tavik::test::RequireTool("python3")) {
        return marks;
    }
    const tavik::test::ToolResult counted = tavik::test::RunTool("python3 " + script + pages);
    EXPECT_EQ(counted.exitCode, 0) << counted.output;
    std::istringstream lines(counted.output);
    for (PageMarks page; lines >> page.middle >> page.corner;) {
        marks.push_back(page);
    }
    return marks;
}

// A text watermark of the watermark engine, made as the user-interface side
// makes it for the job's DEVMODE, and sent by escape before the first page:
// the engine draws the text as outlines, so the pages show it by their
// pixels, on exactly the pages the macro's flags select.
TEST_F(RenPsPageMarksTest, AnEngineWatermarkMacroMarksThePagesItsFlagsSelect)
{
    ASSERT_NE(m_driver, nullptr);
    const std::string iniPath = m_root + "/TvkWmV5.ini";
    std::ofstream(iniPath, std::ios::binary)
        << "[1]\nName=DRAFT\nText=DRAFT\nRed=0\nGreen=0\nBlue=0\nDensity=100\nPaperID=1\nPaperX_in10thMm=2159\n"
           "PaperY_in10thMm=2794\nPortrait=1\nVersion=4\nFontHeight=144\nFontEscapement=450\nFontFaceName=Arial\n";
    const CXString ini = CXString::FromUtf8(iniPath);
    const std::vector<std::uint8_t> devmode = Devmode(JobSettings());
    ProductData product;
    struct Case {
        const char* name;
        unsigned long flags;
        std::vector<bool> marked;
    };
    const std::vector<Case> cases = {
        {"send-page pass, every page", 0x904, {true, true, true}},
        {"page-setup pass, every page", 0x904 | 0x10, {true, true, true}},
        {"first page only", 0x904 | 0x20, {true, false, false}},
        {"page-setup pass, first page only", 0x904 | 0x30, {true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteBuffer dither;
        ByteBuffer transfer;
        PDLMACRO* macro = Gen5xGenerateWmPDL(nullptr, reinterpret_cast<const DEVMODEW*>(devmode.data()), kPrinterName,
                                             ini.c_str(), 1, 100, c.flags, 0x200, SIZE{0, 0}, dither, transfer, product,
                                             0);
        ASSERT_NE(macro, nullptr);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(macro);
        const std::vector<std::uint8_t> record(bytes, bytes + macro->dwSize);
        Gen5xGenerateWmPDLCleanup(macro);
        const std::string stream = PrintThreePages({}, u"", {{0xF4357504, record}});
        const std::string folder = m_root + "/engine" + std::to_string(++m_jobs);
        std::filesystem::create_directories(folder);
        const std::string job = folder + "/job.prn";
        std::ofstream(job, std::ios::binary) << stream;
        const std::vector<PageMarks> marks = MarksOfEachPage(job, folder);
        ASSERT_EQ(marks.size(), 3u);
        for (std::size_t page = 0; page < 3; ++page) {
            EXPECT_EQ(marks[page].middle > 200, c.marked[page]) << "page " << page + 1 << ": " << marks[page].middle;
            // The page's own text is not lost to the watermark's drawing.
            EXPECT_GT(marks[page].corner, 20) << "page " << page + 1;
        }
    }
}

TEST_F(RenPsPageMarksTest, AFaxCoverSheetSentByEscapeIsThePageBeforeTheJobsFirst)
{
    ASSERT_NE(m_driver, nullptr);
    const std::string cover =
        "%%TvkTestCoverSheet\n/Helvetica findfont 20 scalefont setfont 72 700 moveto (COVERSHEETPAGE) show showpage\n";
    const std::vector<std::uint8_t> bytes(cover.begin(), cover.end());
    const std::string stream = PrintThreePages({{36, 7894}}, u"", {{0xF43575CD, bytes}, {0xF43575CD, bytes}});
    EXPECT_EQ(CountOf(stream, "%%TvkTestCoverSheet"), 1u) << "the second cover sheet is refused";
    EXPECT_LT(stream.find("%%TvkTestCoverSheet"), stream.find("%%Page: 1 1"));
    const std::vector<std::string> pages = Pages(stream);
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_NE(pages[0].find("COVERSHEETPAGE"), std::string::npos);
    EXPECT_NE(pages[1].find("body1"), std::string::npos);
    EXPECT_NE(pages[3].find("body3"), std::string::npos);
}

TEST_F(RenPsPageMarksTest, AFaxJobsRecipientsBecomeItsFaxCommentsAtTheStartOfTheStream)
{
    ASSERT_NE(m_driver, nullptr);
    std::vector<std::uint8_t> recipients(4 + 102, 0);
    recipients[0] = 1;
    const std::u16string number = u"555\r\n%%X";
    std::memcpy(recipients.data() + 4, number.data(), number.size() * 2);
    recipients[4 + 94] = '7';
    std::vector<std::uint8_t> settings(88, 0);
    const std::uint32_t values[3] = {8221, 8111, 8105};
    std::memcpy(settings.data(), values, sizeof values);
    const std::string stream =
        PrintThreePages({{36, 7894}}, u"", {{0xF43575CC, recipients}, {0xF43575CF, settings}});
    const std::size_t header = stream.find("%!PS-Adobe-3.0");
    const std::size_t phone = stream.find("%%OID_ATT_FAX_DESTINATION_PHONE \"555%%X\";\n%%OID_ATT_FAX_MAILBOX 7;\n");
    ASSERT_NE(phone, std::string::npos) << stream.substr(0, 600);
    EXPECT_LT(phone, header);
    EXPECT_EQ(stream.find("%%OID_ATT_FAX_COVER_SHEET FALSE;\n"), stream.find("%%OID_ATT_FAX"));
    EXPECT_EQ(Pages(stream).size(), 3u);
}

// A job without any fax escape: no fax lines, no language switch, and the
// prolog's injection is no failure for want of a cover sheet.
TEST_F(RenPsPageMarksTest, AJobWithoutFaxEscapesHasNoFaxLinesAndItsPrologDoesNotFail)
{
    ASSERT_NE(m_driver, nullptr);
    PsCoreDevice& device = Device(JobSettings(), {{36, 7894}});
    const DWORD job = device.StartDoc(u"no fax");
    ASSERT_NE(job, 0u);
    ASSERT_TRUE(device.StartPage());
    DWORD result = 50;
    EXPECT_EQ(m_driver->Plugin().Command(&device.Devobj(), PSINJECT_BEGINPROLOG, nullptr, 0, &result), S_OK);
    EXPECT_EQ(result, 0u);
    ASSERT_TRUE(device.EndPage());
    ASSERT_TRUE(device.EndDoc());
    m_device.reset();
    const std::string stream = JobStream(job);
    EXPECT_EQ(stream.find("OID_ATT_FAX"), std::string::npos);
    EXPECT_EQ(stream.find("ENTER LANGUAGE=POSTSCRIPT"), std::string::npos);
}

// The booklet's custom-size flag: the output paper of the settings is
// looked up in the device's cached paper list (Letter, Legal, A3, A4, A5,
// B5, A6 and the #10 envelope on the device-like printer); a printer
// without a list counts every paper as one of its own.
TEST_F(RenPsJobTest, TheBookletsCustomSizeFlagIsTheOutputPapersAbsenceFromTheDevicesList)
{
    ASSERT_NE(m_driver, nullptr);
    Printer listed(CXString("Tavik Booklet Paper List"));
    listed.SetCurrentPrinterIPOrHost(CXString("192.0.2.47"));
    const HANDLE withList = listed.GetPrinterHandle(false);
    {
        MSDeviceCapabilities builder;
        builder.Initialize(withList, nullptr, false, 1, 0, 0);
        ApplicationFeatureServices services(nullptr, &devicelikemodel::NoProductStrings(), nullptr, withList, &builder);
        devcapsdevicemodel::DevcapsModel model({&builder}, services);
        builder.FinishInitialization();
    }
    const struct {
        const char* what;
        HANDLE printer;
        std::int32_t option;  // tkdv-media-size-option of the effective media
        double width;         // micrometres
        double length;
        std::int32_t customSize;
    } cases[] = {
        {"A4, in the list", withList, 6436, 210000, 297000, 0},
        {"ledger, not in the list", withList, 6431, 279400, 431800, 1},
        {"ledger, a printer without a list", m_printer, 6431, 279400, 431800, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JobSettings settings;
        settings.booklet = 1;
        std::vector<std::uint8_t> bytes = Devmode(settings);
        auto* dm = reinterpret_cast<DEVMODEW*>(bytes.data());
        AttributeBytesIndexedList size;
        size.SetAttributeBytes(AttributeBytesFeatureId(172), AttributeBytesDimensionValue(Dimension(c.width, DU_MICROMETRES), true));
        size.SetAttributeBytes(AttributeBytesFeatureId(173), AttributeBytesDimensionValue(Dimension(c.length, DU_MICROMETRES), true));
        AttributeBytesIndexedList media;
        media.SetAttributeBytes(AttributeBytesFeatureId(164), Collection(size));
        SetOption(media, 168, c.option);
        AttributeBytesIndexedList effective;
        effective.SetAttributeBytes(AttributeBytesFeatureId(210), Collection(media));
        AttributeBytesIndexedList list;
        list.SetAttributeBytes(AttributeBytesFeatureId(216), AttributeBytesBooleanValue(true, true));
        list.SetAttributeBytes(AttributeBytesFeatureId(477), Collection(effective));
        XDevmode devmode(dm);
        devmode.SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), list);
        devmode.WriteOemDevmode();
        XOemPdevPs pdev;
        DEVOBJ devobj{};
        devobj.dwSize = sizeof devobj;
        devobj.pdevOEM = &pdev;
        devobj.hPrinter = c.printer;
        devobj.pPublicDM = dm;
        BookletMakerParams params;
        TavikPsBookletVerticalFeature().FillBookletMakerParams(nullptr, &devobj, 1, 0, params);
        EXPECT_EQ(params.customSize, c.customSize);
    }
}

}  // namespace renpsjob_test
