// The watermark feature at the start of a document: what it reads of the
// job's DEVMODE (the watermark id, the default source of entry 11, the
// booklet's sheet in the 16-bit paper fields) and the draw flags it works
// out from the job's layout, orientation, application and family, and the
// answer a refused macro gives. The escape's bytes and the rendered pages
// are the end-to-end watermarkjob.sh's.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/devmode/xoempdev.h"
#include "complugins/features/tests/watermarktesting.h"
#include "complugins/features/watermarkverticalfeature.h"
#include "datamodel/tables/valueenums.h"
#include "spooler/coredriverdevmode.h"
#include "tavik/testsupport.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/dimension.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "win/devmode.h"
#include "win/extescape.h"

namespace watermarkprinttime_test {

using namespace DataModelValues;

// A setting of the job: a feature and its value (0 for the watermark id,
// which the block holds by name).
struct JobSetting {
    std::int32_t feature;
    std::int32_t value;
};

// Holds the printer that the feature calls are given. Devmode builds a job's bytes and Flags runs
// the feature on them, so a test changes DEVMODE fields between the two calls.
class WatermarkPrintTimeTest : public tavik::test::StateRootTest {
protected:
    WatermarkPrintTimeTest() : m_printer(CXString("Watermark print-time printer"))
    {
        m_printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x200 | 0x800 | 0x2);
    }

    // A PostScript DEVMODE whose block holds watermark 4 and the settings,
    // with entry 2 the application when one is given.
    // more adds to the block's list.
    std::vector<std::uint8_t> Devmode(const std::vector<JobSetting>& settings, const char* application,
                                      const std::vector<std::uint8_t>* entry11 = nullptr,
                                      const std::function<void(AttributeBytesIndexedList&)>& more = nullptr)
    {
        // The vector owns the DEVMODE, and devmode works on its storage through the attached
        // pointer. The vector must therefore not be resized or replaced until WriteOemDevmode has
        // run.
        std::vector<std::uint8_t> bytes = MakeCoreDriverDefaultDevmode(u"Watermark print-time printer", 0x2, 0x800);
        XDevmode devmode;
        devmode.AttachDevmode(reinterpret_cast<DEVMODEW*>(bytes.data()));
        AttributeBytesIndexedList list;
        // The watermark is stored as a named value, the text "4", while the settings below are
        // stored as numbers. Flags expects the feature to turn that name back into the id 4.
        list.SetAttributeBytes(AttributeBytesFeatureId(155),
                               AttributeBytesOptionValue(std::make_unique<AttributeBytesNewValueId>(CXString("4")), true));
        for (const JobSetting& setting : settings) {
            list.SetAttributeBytes(AttributeBytesFeatureId(setting.feature),
                                   AttributeBytesOptionValue(std::make_unique<AttributeBytesValueId>(setting.value), true));
        }
        // An empty std::function tests false, so the default nullptr skips the call. It runs
        // before the list goes into the devmode, so that what it adds is stored with the rest.
        if (more) {
            more(list);
        }
        devmode.SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), list);
        // A null application leaves entry 2 unset, which is a different case from an application
        // whose name is not recognised.
        if (application != nullptr) {
            devmode.SetStringValue(XDevmode::kEntryApplicationName, CXString(application));
        }
        if (entry11 != nullptr) {
            // The length is stored as given, so a test can supply an entry that is too short.
            devmode.SetBytesValue(11, ByteBuffer(entry11->data(), entry11->size()));
        }
        devmode.WriteOemDevmode();
        return bytes;
    }

    // Both calls must go to the same feature object, read first, because the id it read is kept
    // there. bytes is not const: the calls can write into the DEVMODE, and some tests look at
    // those fields afterwards. The check of the id is an EXPECT because gtest's ASSERT macros
    // cannot be used in a function that returns a value.
    std::uint32_t Flags(std::vector<std::uint8_t>& bytes, std::int32_t orientation, std::int32_t effective)
    {
        WatermarkVerticalFeature feature;
        auto* dm = reinterpret_cast<DEVMODEW*>(bytes.data());
        feature.ReadJobWatermarkSettings(Handle(), dm, nullptr);
        EXPECT_EQ(feature.GetCurrentWatermarkId(), 4);
        return feature.GetJobDrawFlags(Handle(), nullptr, dm, nullptr, orientation, effective);
    }

    HANDLE Handle() const { return m_printer.GetPrinterHandle(false); }
    Printer m_printer;
};

constexpr std::int32_t kDrawMode = 156;
constexpr std::int32_t kFirstPage = 157;
constexpr std::int32_t kPageLayout = 215;

TEST_F(WatermarkPrintTimeTest, TheDrawFlagsFollowTheJobsSettings)
{
    struct Case {
        const char* what;
        std::vector<JobSetting> settings;
        const char* application;
        std::int32_t orientation;
        std::int32_t effective;
        // The bits of has must all be set and those of lacks must all be clear. A bit in neither
        // mask is not checked, such as 0x20000 in the 4-up case.
        std::uint32_t has;
        std::uint32_t lacks;
    };
    // The layouts share 0x40 and add a bit of their own: 0x1000000 for 2-up, 0x400000 for 4-up,
    // 0x100000 for 16-up. The bits 0x800, 0x1000 and 0x2000 follow the first orientation, not the
    // effective one: 2-up from portrait expects 0x800 although its effective orientation is
    // landscape. The application is matched without regard to case, as "iexplore.exe" and
    // "IExplore.EXE" both expect 0x20000 and "notepad.exe" must not have it.
    const std::vector<Case> cases = {
        {"blended, portrait", {{kDrawMode, VAL_BLENDED}}, nullptr, VAL_MS_PORTRAIT, VAL_MS_PORTRAIT,
         0x2 | 0x4 | 0x800, 0x10 | 0x20 | 0x40 | 0x1000},
        {"background", {{kDrawMode, VAL_BACKGROUND}}, nullptr, VAL_MS_PORTRAIT, VAL_MS_PORTRAIT, 0x10, 0x2},
        {"foreground, first page only", {{kDrawMode, VAL_FOREGROUND}, {kFirstPage, VAL_WM_FIRST_PAGE_ONLY_ON}},
         nullptr, VAL_MS_PORTRAIT, VAL_MS_PORTRAIT, 0x20, 0x2 | 0x10},
        {"2-up from Internet Explorer", {{kPageLayout, VAL_2_UP}}, "iexplore.exe", VAL_MS_PORTRAIT, VAL_MS_LANDSCAPE,
         0x40 | 0x1000000 | 0x20000 | 0x800, 0x400000 | 0x1000},
        {"2-up from another application", {{kPageLayout, VAL_2_UP}}, "notepad.exe", VAL_MS_PORTRAIT,
         VAL_MS_LANDSCAPE, 0x40 | 0x1000000, 0x20000},
        {"2-up landscape", {{kPageLayout, VAL_2_UP}}, "IExplore.EXE", VAL_MS_LANDSCAPE, VAL_MS_PORTRAIT,
         0x40 | 0x1000000 | 0x20000 | 0x1000 | 0x40000, 0x800},
        {"4-up landscape", {{kPageLayout, 7242}}, "FIREFOX.EXE", VAL_MS_LANDSCAPE, VAL_MS_LANDSCAPE,
         0x40 | 0x400000 | 0x1000 | 0x40000, 0x1000000},
        {"16-up", {{kPageLayout, VAL_16_UP}}, nullptr, VAL_MS_ROTATED_LANDSCAPE, VAL_MS_ROTATED_LANDSCAPE,
         0x40 | 0x100000 | 0x2000, 0x1000},
    };
    for (const Case& c : cases) {
        // Built anew for each case, since the feature may change the DEVMODE it reads.
        std::vector<std::uint8_t> bytes = Devmode(c.settings, c.application);
        const std::uint32_t flags = Flags(bytes, c.orientation, c.effective);
        // Comparing with the whole mask demands all its bits; a test for non-zero would pass with
        // one of them.
        EXPECT_EQ(flags & c.has, c.has) << c.what << std::hex << " flags 0x" << flags;
        EXPECT_EQ(flags & c.lacks, 0u) << c.what << std::hex << " flags 0x" << flags;
    }
}

TEST_F(WatermarkPrintTimeTest, EntryElevenGivesTheDefaultSourceOnlyWhenItHoldsSixteenBits)
{
    // The low byte comes first: 7 + 1 * 256 = 263, which is 0x107.
    const std::vector<std::uint8_t> two = {7, 1};
    std::vector<std::uint8_t> bytes = Devmode({}, nullptr, &two);
    // 15 differs from both entries' values, so the result shows whether the field was overwritten
    // or left alone. Flags is called here for that effect and its result is ignored.
    reinterpret_cast<DEVMODEW*>(bytes.data())->dmDefaultSource = 15;
    Flags(bytes, VAL_MS_PORTRAIT, VAL_MS_PORTRAIT);
    EXPECT_EQ(reinterpret_cast<DEVMODEW*>(bytes.data())->dmDefaultSource, 0x107);

    // One byte cannot fill the 16-bit field, so the entry is passed over and 15 stays, rather than
    // becoming 7.
    const std::vector<std::uint8_t> one = {7};
    bytes = Devmode({}, nullptr, &one);
    reinterpret_cast<DEVMODEW*>(bytes.data())->dmDefaultSource = 15;
    Flags(bytes, VAL_MS_PORTRAIT, VAL_MS_PORTRAIT);
    EXPECT_EQ(reinterpret_cast<DEVMODEW*>(bytes.data())->dmDefaultSource, 15);
}

// Makes a list the value of a feature. Nested calls give the tree of collections that BookletSheet
// needs.
AttributeBytes CollectionEntry(int feature, const AttributeBytesRawList& members)
{
    return AttributeBytes(std::make_unique<AttributeBytesFeatureId>(feature),
                          std::make_unique<AttributeBytesListValue>(1, members));
}

AttributeBytes DimensionEntry(int feature, double millimetres)
{
    // Dimension is given micrometres, so 279.4 mm goes in as 279400.
    return AttributeBytes(std::make_unique<AttributeBytesFeatureId>(feature),
                          std::make_unique<AttributeBytesDimensionValue>(Dimension(millimetres * 1000, DU_MICROMETRES),
                                                                          true));
}

// A booklet job whose effective media (477 / media-col / media-size) has
// the sides.
std::function<void(AttributeBytesIndexedList&)> BookletSheet(double width, double length)
{
    // The sides are captured by value because the function runs later, inside Devmode, when
    // BookletSheet has already returned.
    return [width, length](AttributeBytesIndexedList& list) {
        list.SetAttributeBytes(AttributeBytesFeatureId(216),
                               AttributeBytesBooleanValue(true, true));
        // Built from the innermost list outwards: the width 172 and length 173 go into 164, that
        // into 210, and that into 477.
        AttributeBytesRawList size;
        size.AddAttributeBytes(DimensionEntry(172, width));
        size.AddAttributeBytes(DimensionEntry(173, length));
        AttributeBytesRawList media;
        media.AddAttributeBytes(CollectionEntry(164, size));
        AttributeBytesRawList effective;
        effective.AddAttributeBytes(CollectionEntry(210, media));
        list.SetAttributeBytes(CollectionEntry(477, effective));
    };
}

TEST_F(WatermarkPrintTimeTest, ABookletsSheetGoesIntoThePaperFieldsWhenTheyCanHoldIt)
{
    // The DEVMODE counts paper sides in tenths of a millimetre, so 279.4 by 431.8 mm must come out
    // as 2794 by 4318.
    std::vector<std::uint8_t> bytes = Devmode({}, nullptr, nullptr, BookletSheet(279.4, 431.8));
    auto* dm = reinterpret_cast<DEVMODEW*>(bytes.data());
    // The job starts with a standard paper and a form name, so that the test can see both being
    // given up for the custom sides.
    dm->dmPaperSize = 1;
    dm->dmFields |= DM_PAPERSIZE | DM_FORMNAME;
    const std::uint32_t flags = Flags(bytes, VAL_MS_PORTRAIT, VAL_MS_PORTRAIT);
    EXPECT_EQ(flags & 0x80u, 0x80u) << std::hex << flags;
    // 256 is DMPAPER_USER, the paper size that stands for a custom sheet. The two field bits
    // checked below must go, or the DEVMODE would still name a standard paper or form beside the
    // new sides.
    EXPECT_EQ(dm->dmPaperSize, 256);
    EXPECT_EQ(dm->dmPaperWidth, 2794);
    EXPECT_EQ(dm->dmPaperLength, 4318);
    EXPECT_EQ(dm->dmFields & (DM_PAPERSIZE | DM_FORMNAME), 0u);
    EXPECT_EQ(dm->dmFields & (DM_PAPERWIDTH | DM_PAPERLENGTH), static_cast<DWORD>(DM_PAPERWIDTH | DM_PAPERLENGTH));

    // A sheet four metres wide does not fit the 16-bit fields: they stay.
    bytes = Devmode({}, nullptr, nullptr, BookletSheet(4000, 431.8));
    // The assignment replaced the vector's storage, so the earlier pointer no longer points at
    // this job and has to be taken again.
    dm = reinterpret_cast<DEVMODEW*>(bytes.data());
    dm->dmPaperSize = 1;
    // 4000 mm would be 40000 tenths, above the 32767 a short can hold. The length alone would fit
    // as 4318, yet it must stay 0 too: the sides are written together or not at all.
    dm->dmPaperWidth = 0;
    dm->dmPaperLength = 0;
    dm->dmFields |= DM_PAPERSIZE;
    // The flag does not depend on the fit; it is raised for this sheet as well.
    EXPECT_EQ(Flags(bytes, VAL_MS_PORTRAIT, VAL_MS_PORTRAIT) & 0x80u, 0x80u);
    EXPECT_EQ(dm->dmPaperSize, 1);
    EXPECT_EQ(dm->dmPaperWidth, 0);
    EXPECT_EQ(dm->dmPaperLength, 0);
    EXPECT_NE(dm->dmFields & DM_PAPERSIZE, 0u);
}

TEST_F(WatermarkPrintTimeTest, NoWatermarkIsSentForAJobTheDriverDidNotMark)
{
    // The job does choose a watermark and a draw mode, so the S_OK below cannot be put down to a
    // job with nothing to draw.
    std::vector<std::uint8_t> bytes = Devmode({{kDrawMode, VAL_BLENDED}}, nullptr);
    auto* dm = reinterpret_cast<DEVMODEW*>(bytes.data());
    // A copy of the whole buffer, to show that a skipped job leaves every byte of its DEVMODE as
    // it was.
    const std::vector<std::uint8_t> before = bytes;
    WatermarkVerticalFeature feature;
    // A DC without the watermark marker, and none at all.
    EXPECT_EQ(feature.PrepareJobWatermark(Handle(), reinterpret_cast<HDC>(0x51), dm, nullptr), S_OK);
    EXPECT_EQ(feature.PrepareJobWatermark(Handle(), nullptr, dm, nullptr), S_OK);
    EXPECT_EQ(bytes, before);
}

// The rendering side of a job's DC: it keeps the job's items, and answers
// the watermark macro's escape with the given answer.
class WatermarkDevice : public IPrinterDcDevice {
public:
    explicit WatermarkDevice(int answer) : m_answer(answer) {}
    int DrvEscape(ULONG escape, ULONG inputSize, const void* input, ULONG outputSize, void* output) override
    {
        // The macro is counted and answered here, without reaching m_items. Other escapes pass
        // through, so that the marker set on the DC can be kept and read back.
        if (escape == 0xF4357504) {
            ++macros;
            return m_answer;
        }
        return m_items.DrvEscape(escape, inputSize, input, outputSize, output);
    }
    int macros = 0;

private:
    int m_answer;
    XOemPdev m_items;
};

TEST_F(WatermarkPrintTimeTest, AMacroTheRenderingSideRefusesFailsTheWatermark)
{
    // The user's file with a fourth watermark, the one the job chooses.
    {
        watermarktesting::WatermarkModel seeding;
    }
    // Devmode writes the id 4 into the job, so the test stops here if the new watermark gets
    // another id.
    ASSERT_EQ(watermarktesting::AddTextWatermark(CXString("Job mark")), 4);
    watermarktesting::WorkflowPrinters printers;
    HANDLE printer = printers.Make("Watermark job printer", 0x200 | 0x800 | 0x2);
    // By the convention of escapes a positive answer is success, 0 means not supported and a
    // negative one is an error. 0 is the boundary case and must fail like -1.
    for (const int answer : {1, 0, -1}) {
        std::vector<std::uint8_t> bytes = Devmode({{kDrawMode, VAL_BLENDED}}, nullptr);
        WatermarkDevice device(answer);
        // The address of a local serves as a DC value that no other live object shares.
        int anchor = 0;
        HDC dc = reinterpret_cast<HDC>(&anchor);
        // The device is registered before the marker is set, because the marker is stored by way
        // of this DC.
        RegisterPrinterDcDevice(dc, &device);
        // The driver marked the job's DC.
        VirtualizedPDevJobDataMgr(dc, printer).SetLongValue(12, WatermarkVerticalFeature::kJobMarker);
        WatermarkVerticalFeature feature;
        const HRESULT result =
            feature.PrepareJobWatermark(printer, dc, reinterpret_cast<DEVMODEW*>(bytes.data()), nullptr);
        // Taken out before device leaves scope, or the registration would keep a pointer to a dead
        // object.
        RegisterPrinterDcDevice(dc, nullptr);
        // One macro for every answer: a refusal is not followed by a second try.
        EXPECT_EQ(device.macros, 1) << answer;
        EXPECT_EQ(result, answer > 0 ? S_OK : E_FAIL) << answer;
    }
}

}  // namespace watermarkprinttime_test
