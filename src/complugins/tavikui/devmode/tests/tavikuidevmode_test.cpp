// TavikUI::DevMode in the test program: the sizes and defaults, the merge
// with its in-memory cache on a clock the test moves, the counters that
// tell how each merge went, and the short road while a printer is still
// being installed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "complugins/tavikui/devmode/devmodeinmemorycache.h"
#include "complugins/tavikui/tavikui.h"
#include "complugins/devmode/xdevmode.h"
#include "spooler/printerhandle.h"
#include "tavik/devmodebuilder.h"
#include "tavik/testsupport.h"
#include "toolbelt/diagnosticcounters.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/occurrenceinterval.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "win/hresult.h"

namespace tavikuidevmode_test {

using tavik::test::DevmodeBuilder;

constexpr std::uint32_t kHit = 11;
constexpr std::uint32_t kMiss = 12;
constexpr std::uint32_t kSpooler = 7;
constexpr std::uint32_t kPlain = 8;
constexpr std::uint32_t kCapabilityQuery = 10;

class TavikUiDevmodeTest : public tavik::test::StateRootTest {
protected:
    TavikUiDevmodeTest()
    {
        // Each test its own printer, so that no bucket or interval stamp
        // of another test is met.
        const std::u16string name = u"Merge " + std::u16string(CXString(::testing::UnitTest::GetInstance()
                                                                            ->current_test_info()
                                                                            ->name())
                                                                    .c_str());
        OpenPrinterW(name.c_str(), &m_printer, nullptr);
        m_name = CXString(name.c_str());
        TavikUtilities::SetOccurrenceClock([this] { return m_now; });
        OperatingSystem::SetNameOfModule(CXString("writer.exe"));
        m_ui = new TavikUI;
    }
    ~TavikUiDevmodeTest() override
    {
        m_ui->Release();
        ClosePrinter(m_printer);
        TavikUtilities::SetOccurrenceClock({});
        DriverLoadedContext::SetSpoolerContext(false);
    }

    // A merge of the input into the output, as the core driver asks it.
    void MergeInto(std::vector<std::uint8_t>& input, std::vector<std::uint8_t>& output)
    {
        OEMDMPARAM param{};
        param.hPrinter = m_printer;
        param.pPublicDMIn = reinterpret_cast<DEVMODEW*>(input.data());
        param.pPublicDMOut = reinterpret_cast<DEVMODEW*>(output.data());
        param.pOEMDMIn = XDevmode::GetOemDevmodeFromDevmode(param.pPublicDMIn);
        param.pOEMDMOut = XDevmode::GetOemDevmodeFromDevmode(param.pPublicDMOut);
        EXPECT_EQ(m_ui->DevMode(OEMDM_MERGE, &param), S_OK);
    }
    // A merge of the input into a fresh output of the same layout.
    std::vector<std::uint8_t> Merge(std::vector<std::uint8_t> input)
    {
        std::vector<std::uint8_t> output = DevmodeBuilder().Fresh().Build();
        output.resize(input.size());
        MergeInto(input, output);
        return output;
    }
    static std::int64_t Count(std::uint32_t counter) { return TavikUtilities::GetProcmonDiagnosticCounter(counter); }

    HANDLE m_printer = nullptr;
    CXString m_name;
    std::uint64_t m_now = 1000000;
    TavikUI* m_ui = nullptr;
};

TEST_F(TavikUiDevmodeTest, SizeAndDefaultsDescribeTheBlockAndTheLocalesPaper)
{
    OEMDMPARAM param{};
    param.hPrinter = m_printer;
    ASSERT_EQ(m_ui->DevMode(OEMDM_SIZE, &param), S_OK);
    EXPECT_EQ(param.cbBufSize, 5956u);

    std::vector<std::uint8_t> devmode = DevmodeBuilder().Entry(1, {1, 2, 3}).Build();
    auto* dm = reinterpret_cast<DEVMODEW*>(devmode.data());
    dm->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
    dm->dmPaperSize = 9;
    param.pPublicDMIn = dm;
    param.pOEMDMOut = XDevmode::GetOemDevmodeFromDevmode(dm);
    ASSERT_EQ(m_ui->DevMode(OEMDM_DEFAULT, &param), S_OK);
    // This machine's locale is a letter-size one.
    EXPECT_EQ(dm->dmPaperSize, 1);
    EXPECT_EQ(dm->dmPaperLength, 2794);
    EXPECT_EQ(dm->dmPaperWidth, 2159);
    EXPECT_EQ(std::u16string(dm->dmFormName), u"Letter");
    EXPECT_EQ(dm->dmFields & (DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_FORMNAME), DM_PAPERSIZE);
    EXPECT_EQ(dm->dmICMMethod, 4u);
    const auto* block = static_cast<const tagOEMDEV*>(param.pOEMDMOut);
    EXPECT_EQ(block->dwSize, 5956u);
    EXPECT_EQ(block->dwSignature, 0x54564E31u);
    EXPECT_EQ(block->dwPayloadSize, 5900u);
    EXPECT_EQ(block->wEntryCount, 0);

    // No printer, or the invalid handle: nothing is done.
    for (HANDLE printer : {static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE}) {
        OEMDMPARAM none{};
        none.hPrinter = printer;
        EXPECT_EQ(m_ui->DevMode(OEMDM_SIZE, &none), S_OK);
        EXPECT_EQ(none.cbBufSize, 0u);
    }
    EXPECT_EQ(m_ui->DevMode(OEMDM_SIZE, nullptr), S_OK);
}

TEST_F(TavikUiDevmodeTest, ASecondMergeWithinThreeSecondsIsAHitWithTheFirstsBytes)
{
    const std::vector<std::uint8_t> input = DevmodeBuilder().StringEntry(2, u"writer.exe").Build();
    // The first merge after a quiet time starts the interval: it empties
    // the bucket and keeps its result under the result's own hash.
    Merge(input);
    const std::int64_t hits = Count(kHit);
    const std::int64_t misses = Count(kMiss);
    const std::int64_t plain = Count(kPlain);

    m_now += 1000;
    const std::vector<std::uint8_t> first = Merge(input);
    EXPECT_EQ(Count(kMiss), misses + 1);
    EXPECT_EQ(Count(kHit), hits);
    EXPECT_GE(DevmodeInMemoryCache::GetInstance().GetEntryCount(m_name), 2u);

    m_now += 2000;
    const std::vector<std::uint8_t> second = Merge(input);
    EXPECT_EQ(Count(kHit), hits + 1);
    EXPECT_EQ(Count(kMiss), misses + 1);
    EXPECT_EQ(Count(kPlain), plain + 2);
    EXPECT_EQ(second, first);
    // Merging the result again hits as well.
    m_now += 1000;
    EXPECT_EQ(Merge(second), first);
    EXPECT_EQ(Count(kHit), hits + 2);

    // Three seconds without a merge: the printer's bucket is emptied and
    // the merge runs afresh.
    m_now += 3500;
    Merge(input);
    EXPECT_EQ(Count(kHit), hits + 2);
    EXPECT_EQ(Count(kMiss), misses + 2);
    EXPECT_EQ(DevmodeInMemoryCache::GetInstance().GetEntryCount(m_name), 2u);
}

TEST_F(TavikUiDevmodeTest, ACachedResultOfAnotherApplicationIsNotUsed)
{
    const std::vector<std::uint8_t> input = DevmodeBuilder().StringEntry(2, u"writer.exe").Build();
    Merge(input);
    m_now += 1000;
    Merge(input);
    const std::int64_t hits = Count(kHit);
    OperatingSystem::SetNameOfModule(CXString("painter.exe"));
    m_now += 1000;
    Merge(input);
    EXPECT_EQ(Count(kHit), hits);
}

TEST_F(TavikUiDevmodeTest, MergesThatNeverLookIntoTheCache)
{
    struct Case {
        const char* what;
        bool spooler;
        DWORD mediaType;
        std::uint32_t kind;
    };
    const Case cases[] = {
        {"spooler", true, 0, kSpooler},
        {"capability query", false, 0xBAADF00Du, kCapabilityQuery},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DriverLoadedContext::SetSpoolerContext(c.spooler);
        const std::vector<std::uint8_t> input =
            DevmodeBuilder().Public([&](DEVMODEW& dm) { dm.dmMediaType = c.mediaType; }).Build();
        const std::int64_t kind = Count(c.kind);
        const std::int64_t misses = Count(kMiss);
        const std::int64_t hits = Count(kHit);
        Merge(input);
        m_now += 100;
        Merge(input);
        EXPECT_EQ(Count(c.kind), kind + 2);
        EXPECT_EQ(Count(kMiss), misses + 2);
        EXPECT_EQ(Count(kHit), hits);
        EXPECT_EQ(DevmodeInMemoryCache::GetInstance().GetEntryCount(m_name), 0u);
        DriverLoadedContext::SetSpoolerContext(false);
    }
}

TEST_F(TavikUiDevmodeTest, WhileThePrinterIsBeingInstalledOnlyTheListedFieldsChange)
{
    Printer(m_printer).SetPrinterDataDword(CXString("XInstallationState"), 2);
    std::vector<std::uint8_t> input = DevmodeBuilder()
                                          .StringEntry(7, u"kept")
                                          .Public([](DEVMODEW& dm) {
                                              dm.dmFields &= ~DM_PAPERSIZE;
                                              dm.dmPaperSize = 9;
                                              dm.dmDisplayFrequency = 4321;
                                              for (WCHAR& ch : dm.dmFormName) {
                                                  ch = u'x';
                                              }
                                          })
                                          .Build();
    const std::int64_t misses = Count(kMiss);
    const std::int64_t plain = Count(kPlain);
    std::vector<std::uint8_t> output = DevmodeBuilder().Fresh().Build();
    const std::vector<std::uint8_t> before = output;
    MergeInto(input, output);

    const auto* out = reinterpret_cast<const DEVMODEW*>(output.data());
    const auto* in = reinterpret_cast<const DEVMODEW*>(input.data());
    EXPECT_EQ(out->dmPaperSize, 9);
    EXPECT_EQ(out->dmDisplayFrequency, 4321u);
    EXPECT_EQ(in->dmFormName[CCHFORMNAME - 1], 0);
    // The block is the input's; nothing else of the public part moved.
    EXPECT_EQ(std::memcmp(XDevmode::GetOemDevmodeFromDevmode(reinterpret_cast<DEVMODEW*>(output.data())),
                          XDevmode::GetOemDevmodeFromDevmode(reinterpret_cast<DEVMODEW*>(input.data())), 5956),
              0);
    DEVMODEW expected{};
    std::memcpy(&expected, before.data(), sizeof expected);
    expected.dmPaperSize = 9;
    expected.dmDisplayFrequency = 4321;
    EXPECT_EQ(std::memcmp(out, &expected, sizeof expected), 0);
    EXPECT_EQ(Count(kMiss), misses);
    EXPECT_EQ(Count(kPlain), plain);
}

TEST_F(TavikUiDevmodeTest, TheHashReadsOnlyWhatTheDevmodeAndItsBufferHold)
{
    std::vector<std::uint8_t> devmode = DevmodeBuilder().StringEntry(2, u"writer.exe").Build();
    auto* dm = reinterpret_cast<DEVMODEW*>(devmode.data());
    const std::uint32_t hash = DevmodeInMemoryCache::GetDevmodeCacheHash(dm, devmode.size());
    EXPECT_NE(hash, 0u);
    // A change past the first 112 bytes of the block changes the CRC seed
    // only through the CRC; a size claim beyond the buffer gives no hash.
    EXPECT_EQ(DevmodeInMemoryCache::GetDevmodeCacheHash(dm, devmode.size() - 1), 0u);
    std::vector<std::uint8_t> small = DevmodeBuilder().NoBlock().Build();
    EXPECT_EQ(DevmodeInMemoryCache::GetDevmodeCacheHash(reinterpret_cast<DEVMODEW*>(small.data())), 0u);
    dm->dmSize = 0;
    EXPECT_EQ(DevmodeInMemoryCache::GetDevmodeCacheHash(dm), 0u);
}

TEST_F(TavikUiDevmodeTest, TheCallingApplicationReplacesOnlyAShellHostsStamp)
{
    struct Case {
        const char* what;
        std::u16string stamp;  // empty: no entry 2
        bool stamped;
        const char* name;
    };
    const Case cases[] = {
        {"no stamp", u"", true, "writer.exe"},
        {"the printers folder", u"Explorer.EXE", true, "writer.exe"},
        {"the print dialog host", u"printui.exe", true, "writer.exe"},
        {"another application", u"painter.exe", false, "painter.exe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DevmodeBuilder builder;
        if (!c.stamp.empty()) {
            builder.StringEntry(2, c.stamp);
        }
        std::vector<std::uint8_t> devmode = builder.Build();
        XDevmode reader(reinterpret_cast<DEVMODEW*>(devmode.data()));
        CXString name;
        EXPECT_EQ(m_ui->StampCallingApplication(reader, name), c.stamped);
        EXPECT_EQ(name, CXString(c.name));
        CXString entry;
        EXPECT_EQ(reader.GetStringValue(XDevmode::kEntryApplicationName, entry), c.stamped || !c.stamp.empty());
        EXPECT_EQ(reader.HasAttribute(XDevmode::kEntryApplicationVersion), c.stamped);
    }
}

TEST_F(TavikUiDevmodeTest, TheMergedSettingsTakeTheApplicationsColour)
{
    // Merges with the system's workflow plug-in for a colour product, and
    // on a printer without one (no feature manager: nothing reconciled).
    HANDLE bare = nullptr;
    OpenPrinterW(u"Merge Without Workflow", &bare, nullptr);
    const Printer printer(m_printer);
    printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x200 | 0x800 | 0x2);
    printer.SetPrinterDataDword(CXString("XWorkflowDLL"), 3);
    RegistryKey(3, ProductData::kCatalogKey, KEY_ALL_ACCESS, true)
        .SetStringValue(ProductData::kInstalledProductValue, "COL1");
    RegistryKey(3, CXString(ProductData::kCatalogKey) + "\\" + ProductData::kCatalogProductsKey + "\\COL1",
                KEY_ALL_ACCESS, true)
        .SetLongValue(ProductData::kColorCapableValue, 1);

    constexpr std::int32_t kColor = 5970;
    constexpr std::int32_t kMono = 5971;
    constexpr std::int32_t kAbsent = 0;
    const struct {
        const char* what;
        bool withWorkflow;
        short dmColor;
        std::int32_t effects;
        std::int32_t merged;
    } cases[] = {
        {"the application prints in grey", true, 1, kColor, kMono},
        {"the application prints in colour", true, 2, kMono, kColor},
        {"the settings agree", true, 2, kColor, kColor},
        {"settings without a colour take grey", true, 1, kAbsent, kMono},
        {"no workflow plug-in", false, 1, kColor, kColor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> input = DevmodeBuilder()
                                              .StringEntry(2, u"writer.exe")
                                              .Public([&c](DEVMODEW& dm) { dm.dmColor = c.dmColor; })
                                              .Build();
        {
            XDevmode writer(reinterpret_cast<DEVMODEW*>(input.data()));
            AttributeBytesIndexedList list;
            if (c.effects != kAbsent) {
                list.SetAttributeBytes(AttributeBytesFeatureId(115),
                                       AttributeBytesOptionValue(std::make_unique<AttributeBytesValueId>(c.effects),
                                                                 true));
            }
            writer.SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), list);
        }
        // The core driver hands over the public part already merged.
        std::vector<std::uint8_t> output =
            DevmodeBuilder().Fresh().Public([&c](DEVMODEW& dm) { dm.dmColor = c.dmColor; }).Build();
        output.resize(input.size());
        OEMDMPARAM param{};
        param.hPrinter = c.withWorkflow ? m_printer : bare;
        param.pPublicDMIn = reinterpret_cast<DEVMODEW*>(input.data());
        param.pPublicDMOut = reinterpret_cast<DEVMODEW*>(output.data());
        param.pOEMDMIn = XDevmode::GetOemDevmodeFromDevmode(param.pPublicDMIn);
        param.pOEMDMOut = XDevmode::GetOemDevmodeFromDevmode(param.pPublicDMOut);
        ASSERT_EQ(m_ui->DevMode(OEMDM_MERGE, &param), S_OK);

        auto* merged = reinterpret_cast<DEVMODEW*>(output.data());
        EXPECT_EQ(merged->dmColor, c.dmColor) << "the application's colour stands";
        XDevmode reader(merged);
        EXPECT_FALSE(reader.IsOemDevmodeDamaged());
        bool found = false;
        const std::int32_t effects =
            reader.GetAttributeBytesIndexedListRef().GetOptionValue(AttributeBytesFeatureId(115), &found);
        EXPECT_EQ(found ? effects : kAbsent, c.merged);
        m_now += 5000;
    }
    ClosePrinter(bare);
}

}  // namespace tavikuidevmode_test
