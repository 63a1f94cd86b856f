// How the filter print ticket reads a job's watermark: descriptors taken
// from the job's client job data, completed from the tickets' attribute
// bytes and measured with the pinned faces (checked against Ghostscript's
// widths of the same fonts), the print identification line, the user's
// watermark file and the records' ownership of their strings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <regex>
#include <string>

#include "datamodel/tables/valueenums.h"
#include "filterpipeline/filterutilities/filterfeatureids.h"
#include "filterpipeline/filterutilities/xpsfilterprintticket.h"
#include "filterticketsettings.h"
#include "spooler/printerhandle.h"
#include "tavik/clientjobdatalist.h"
#include "tavik/outsidetool.h"
#include "tavik/testsupport.h"
#include "toolbelt/globalcaches.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/setthreadtokenwrapper.h"
#include "toolbelt/tavikcomexception.h"
#include "toolbelt/user.h"
#include "toolbelt/utf8ini.h"
#include "win/comexception.h"
#include "win/lasterror.h"
#include "win/unicodetext.h"

namespace watermarkreader_test {

using namespace filterticketsettings;
namespace PS = PrintSchema;
namespace V = DataModelValues;
namespace F = FilterFeatureIds;
using PS::PageOrientation::Landscape;
using PS::PageOrientation::Portrait;
using PS::PageOrientation::ReverseLandscape;
using PS::PageOrientation::ReversePortrait;
using PS::Watermark::WatermarkData;

// No token is opened for this number. It merely has to be non-null and different from
// INVALID_HANDLE_VALUE, which the failure tests pass as the token that cannot act for the user.
// The descriptor 37 test also looks for the same value in the record.
const HANDLE kUserToken = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(0x5150));

// The reader with its protected helpers in reach.
class Reader : public XpsFilterPrintTicket {
public:
    using XpsFilterPrintTicketWatermarkImpl::GetDateTime;
    using XpsFilterPrintTicketWatermarkImpl::GetWatermarkINIPath;
    using XpsFilterPrintTicketWatermarkImpl::GetWmIniInt;
    using XpsFilterPrintTicketWatermarkImpl::GetWmIniString;
    using XpsFilterPrintTicketWatermarkImpl::ParseStringValue;
    using XpsFilterPrintTicketWatermarkImpl::WmIniSectionName;
};

// A portrait Letter page as the watermark's design.
Settings LetterDesign()
{
    // The design size is nested three collections deep: effective collection, media collection,
    // media size. At 25400 micrometres to the inch and 96 pixels to the inch, 215900 becomes 816
    // and 279400 becomes 1056, the page numbers used throughout these tests.
    return Settings().Collection(
        F::kEffectiveCol,
        Settings().Collection(F::kMediaCol, Settings().Collection(F::kMediaSize, Settings()
                                                                                     .Micrometres(F::kXDimension, 215900)
                                                                                     .Micrometres(F::kYDimension, 279400))));
}

// Puts a version tag ahead of the given tags. Many tests below pass their tags without it and are
// read just the same, so the version is no precondition of parsing.
std::string Descriptor(const std::string& tags)
{
    return "<Version>1</Version>" + tags;
}

// The width Ghostscript gives the text in the font at that size (points of
// a 1-unit scale, so the same number as the GDI's pixels of a 48-pixel em).
double GhostscriptWidth(const std::string& font, const std::string& text, int size)
{
    // A width cannot be negative, so -1 cannot be mistaken for a measured one.
    if (!tavik::test::RequireTool("gs")) {
        return -1;
    }
    // The text lands in a PostScript string inside a single-quoted argument, so it must hold no
    // single quote, backslash or unbalanced parenthesis. stringwidth leaves x and y on the stack;
    // pop drops y, and == prints x, which becomes the output.
    const tavik::test::ToolResult result =
        tavik::test::RunTool("gs -q -dNODISPLAY -dSAFER -dBATCH -c '/" + font + " findfont " + std::to_string(size) +
                             " scalefont setfont (" + text + ") stringwidth pop == quit'");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // The expectation above does not stop the function. If the output does not begin with a
    // number, std::stod throws and the test ends there.
    return std::stod(result.output);
}

// Fixture around one reader that lives as long as the test. Use hands it new tickets and Parse
// runs one descriptor through it. The reader's watermark record outlives both calls, so values set
// by one descriptor are still there for the next; several tests build on that, which makes the
// order of their calls matter.
class WatermarkReaderTest : public tavik::test::StateRootTest {
protected:
    // The caches are global to the process, so they are emptied on both sides of a test: before
    // it, so that nothing left by an earlier one is read, and after it, so that nothing stays for
    // the next.
    WatermarkReaderTest() { GlobalCaches::Clear(); }
    ~WatermarkReaderTest() override { GlobalCaches::Clear(); }

    // Gives the reader a job ticket that has settings but no keyword features. The Initialize call
    // is what counts as a change of the tickets; without it a descriptor 37 already read would be
    // kept. It does not reset the watermark record.
    void Use(const Settings& settings, HANDLE token = kUserToken, const CXString& printer = CXString("Office"))
    {
        m_job = Ticket("", settings);
        m_reader.Initialize(kPTJobScope, nullptr, m_job, nullptr, nullptr, nullptr, printer, token);
    }
    // Parses a descriptor that is expected to succeed. The result is a reference, not a copy, and
    // the reader goes on changing its record, so the tests check it before they parse again.
    const WatermarkData& Parse(const std::string& descriptor,
                               PS::PageOrientation::EOrientationOption orientation = Portrait)
    {
        const CXString text = CXString::FromUtf8(descriptor);
        // Both outputs start at the failing value, so a call that leaves them unwritten does not
        // pass the checks below.
        bool found = false;
        HRESULT hr = E_FAIL;
        const WatermarkData& record = m_reader.ParseWatermarkData(&text, orientation, &found, &hr);
        EXPECT_EQ(hr, S_OK) << descriptor;
        EXPECT_TRUE(found) << descriptor;
        // Reading acts for the user on this thread. The impersonation has to be over when the call
        // returns, or later work on the thread would run under the job's token.
        EXPECT_FALSE(SetThreadTokenWrapper::IsThisThreadImpersonating());
        return record;
    }

    Reader m_reader;
    // Kept as a member because the descriptor 37 test initializes the reader a second time with
    // the same ticket.
    CComPtr<IXMLDOMDocument2> m_job;
};

// ---- Descriptor 37 ----

struct FaceCase {
    // May be empty, and then the record's own face has to show. The Ghostscript name is the font
    // whose widths must agree with those measured for the face.
    const char* faceTag;
    const char16_t* face;
    const char* ghostscriptFont;
};

// Takes a descriptor the whole way: written to the printer's job data, fetched through the reader,
// parsed, then measured and centred. The case without a face tag relies on the Arial a new record
// starts with, so it comes before the case that sets another face.
TEST_F(WatermarkReaderTest, ADescriptor37IsCentredOnThePageWithThePinnedFace)
{
    Use(LetterDesign());
    const FaceCase cases[] = {
        {"", u"Arial", "LiberationSans"},
        {"<FontFace>Helvetica</FontFace>", u"Helvetica", "NimbusSans-Regular"},
    };
    for (const FaceCase& c : cases) {
        // The descriptor as the job's client job data holds it.
        HANDLE printer = nullptr;
        ASSERT_TRUE(OpenPrinterW(u"Office", &printer, nullptr));
        // Job 5 gets one parameter. In "S37=" the letter gives the type, here a string, and the
        // number is the parameter asked for below.
        tavik::test::PutClientJobData(
            printer, 5,
            Utf8ToUtf16("S37=" + Descriptor("<IniDataType>37</IniDataType><Type>0</Type><Portrait>1</Portrait>"
                                            "<FontHeight>36</FontHeight><FontEsc>450</FontEsc>" +
                                            std::string(c.faceTag) + "<TvkWmText>Confidential</TvkWmText>")));
        // The reader was given the printer's name, not this handle, so the handle can be closed
        // before the data is fetched.
        ClosePrinter(printer);
        CXString descriptor;
        ASSERT_TRUE(m_reader.GetClientJobDataAsString(5, 37, &descriptor));
        // A descriptor 37 is read once per change of the tickets. Without this call the second
        // case would be answered with the record of the first, and its face would not match.
        m_reader.Initialize(kPTJobScope, nullptr, m_job, nullptr, nullptr, nullptr, CXString("Office"), kUserToken);

        const WatermarkData& record = Parse(descriptor.ToUtf8());
        EXPECT_EQ(record.type, 0);
        EXPECT_EQ(record.text.pointSize, 36);
        // 36 points at 96 pixels to the inch are 36 * 96 / 72 = 48 pixels. The minus sign is GDI's
        // way of asking for the em height instead of the cell height.
        EXPECT_EQ(record.text.font.lfHeight, -48);
        EXPECT_EQ(record.text.font.lfEscapement, 450);
        EXPECT_EQ(record.text.font.lfOrientation, 450);
        // The escapement counts tenths of a degree and the angle whole degrees the other way
        // round: 450 / -10 = -45.
        EXPECT_EQ(record.angle, -45);
        EXPECT_EQ(std::u16string(record.text.font.lfFaceName), c.face);
        EXPECT_EQ(std::u16string(record.text.text), u"Confidential");
        EXPECT_EQ(record.userToken, kUserToken);
        // The GDI measures with unhinted advances, as Ghostscript does.
        const double width = GhostscriptWidth(c.ghostscriptFont, "Confidential", 48);
        EXPECT_NEAR(record.textWidth, width, 0.5) << c.ghostscriptFont;
        // The text is centred across the 816 pixel page with its measured width; a width of 300,
        // for instance, would start at (816 - 300) / 2 = 258.
        EXPECT_EQ(record.textX, (816.0f - record.textWidth) / 2) << c.ghostscriptFont;
        EXPECT_GT(record.textHeight, 48.0f);
        // The bottom of a centred text box lies at (1056 + height) / 2 and the middle of the page
        // at 528. The text's y must fall between the two; with a height of 54 that is between 528
        // and 555.
        EXPECT_LT(record.textY, (record.textHeight + 1056.0f) / 2);
        EXPECT_GT(record.textY, 1056.0f / 2);
        EXPECT_EQ(record.offsetX, 0.0);
        EXPECT_EQ(record.text.color, CXString("#000000"));
    }
}

// The second descriptor differs in its text alone, yet the first answer stands until Use
// initializes the reader again. A caller that changes a descriptor 37 without new tickets
// therefore sees no effect.
TEST_F(WatermarkReaderTest, ADescriptor37IsKeptUntilTheTicketsChange)
{
    Use(LetterDesign());
    const std::string first = Descriptor("<IniDataType>37</IniDataType><Type>0</Type><TvkWmText>One</TvkWmText>");
    const std::string second = Descriptor("<IniDataType>37</IniDataType><Type>0</Type><TvkWmText>Two</TvkWmText>");
    EXPECT_EQ(std::u16string(Parse(first).text.text), u"One");
    EXPECT_EQ(std::u16string(Parse(second).text.text), u"One");
    Use(LetterDesign());
    EXPECT_EQ(std::u16string(Parse(second).text.text), u"Two");
}

// ---- Descriptor 38 and the draw mode ----

struct DrawModeCase {
    // settingsMode is the mode in the job's settings, before is the mode the record holds when the
    // case starts, and drawMode is the mode expected afterwards. The last two count 0 for
    // background, 1 for blended and 2 for foreground.
    const char* descriptor;
    std::int32_t settingsMode;
    std::int32_t before;
    std::int32_t drawMode;
};

// Descriptor 38 brings its mode along and overrides the setting, as in the first case, where the
// setting says foreground and the result is 0. Descriptor 37 ignores its own tag: with 7171 in the
// tag and background in the settings the result is 0, not 2. The last case has neither a data type
// nor a specified setting and stays at 1.
TEST_F(WatermarkReaderTest, ADescriptor38CarriesItsDrawModeAndIsReadAtEveryCall)
{
    const DrawModeCase cases[] = {
        {"<IniDataType>38</IniDataType><DrawMode>7170</DrawMode>", V::VAL_FOREGROUND, 2, 0},
        {"<IniDataType>38</IniDataType><DrawMode>7172</DrawMode>", V::VAL_BACKGROUND, 2, 1},
        {"<IniDataType>38</IniDataType><DrawMode>7171</DrawMode>", V::VAL_BACKGROUND, 0, 2},
        // Without a draw mode, or with another value, the record keeps its own.
        {"<IniDataType>38</IniDataType>", V::VAL_BACKGROUND, 1, 1},
        {"<IniDataType>38</IniDataType><DrawMode>12</DrawMode>", V::VAL_BACKGROUND, 1, 1},
        // Descriptor 37 takes the job's setting.
        {"<IniDataType>37</IniDataType><DrawMode>7171</DrawMode>", V::VAL_BACKGROUND, 2, 0},
        {"<IniDataType>37</IniDataType>", V::VAL_BLENDED, 2, 1},
        {"", V::VAL_UNSPECIFIED, 1, 1},
    };
    for (const DrawModeCase& c : cases) {
        // The new tickets in each round also make sure that a descriptor 37 is really read and not
        // answered from the round before.
        Use(Settings().Option(F::kWatermarkDrawMode, c.settingsMode));
        // A descriptor 38 of the mode the case starts from.
        const int start[] = {V::VAL_BACKGROUND, V::VAL_BLENDED, V::VAL_FOREGROUND};
        // Sets the starting mode through a descriptor 38, using before as the index into start. It
        // is an assertion because a case with the wrong starting mode would say nothing about
        // whether the mode is kept.
        ASSERT_EQ(Parse("<IniDataType>38</IniDataType><DrawMode>" + std::to_string(start[c.before]) + "</DrawMode>")
                      .drawMode,
                  c.before);
        const WatermarkData& record = Parse(Descriptor(c.descriptor));
        // The starting mode differs from the expected one wherever the case is meant to change it,
        // and equals it where it is meant to be kept.
        EXPECT_EQ(record.drawMode, c.drawMode) << c.descriptor;
        // Without a Type nothing beyond the draw mode is read.
        EXPECT_EQ(record.type, 4) << c.descriptor;
        EXPECT_EQ(std::u16string(record.text.text), u"") << c.descriptor;
    }
    // Read again at every call, also without a change of the tickets.
    Use(Settings());
    // There is no Use between these two calls, so the change from 0 to 2 shows that descriptor 38,
    // unlike 37, is not kept between calls.
    EXPECT_EQ(Parse("<IniDataType>38</IniDataType><DrawMode>7170</DrawMode>").drawMode, 0);
    EXPECT_EQ(Parse("<IniDataType>38</IniDataType><DrawMode>7171</DrawMode>").drawMode, 2);
}

// The flag is sticky: new tickets without the option leave it true. A reader that has seen a
// first-page-only job goes on reporting it, so a test that needs false has to start with a fresh
// reader.
TEST_F(WatermarkReaderTest, TheFirstPageFlagIsOnlyEverSetByTheSettings)
{
    Use(Settings().Option(F::kWatermarkFirstPage, V::VAL_WM_FIRST_PAGE_ONLY_ON));
    EXPECT_TRUE(Parse("<IniDataType>38</IniDataType>").firstPageOnly);
    Use(Settings());
    EXPECT_TRUE(Parse("<IniDataType>38</IniDataType>").firstPageOnly);
}

// ---- The descriptor's values ----

TEST_F(WatermarkReaderTest, TypesColoursFacesAndTimeStamps)
{
    // The stamp pattern further down expects a plain AM or PM time, so zone and clock style are
    // fixed here instead of being taken from the machine.
    tavik::test::ScopedEnvironment zone("TZ", "UTC");
    tavik::test::ScopedEnvironment clock("TAVIK_CLOCK", "12");
    Use(LetterDesign());
    // A Type of -1 is text.
    EXPECT_EQ(Parse("<IniDataType>38</IniDataType><Type>-1</Type><TvkWmText>x</TvkWmText>").type, 0);
    // The colour value holds red in its low byte; each component is one byte.
    EXPECT_EQ(Parse("<IniDataType>38</IniDataType><Type>0</Type><Red>255</Red><Green>0</Green><Blue>128</Blue>")
                  .text.color,
              CXString("#FF0080"));
    // 300 is 0x12C, whose low byte is 0x2C, and the low byte of -1 is 0xFF. The absent green
    // counts as 0, which gives #2C00FF.
    EXPECT_EQ(Parse("<IniDataType>38</IniDataType><Type>0</Type><Red>300</Red><Blue>-1</Blue>").text.color,
              CXString("#2C00FF"));
    // Absent colour components do not keep the colour of the call before: after #2C00FF this one
    // is black again. A blank face further down, by contrast, leaves the face alone.
    EXPECT_EQ(Parse("<IniDataType>38</IniDataType><Type>0</Type>").text.color, CXString("#000000"));
    // A face longer than the font's field keeps its first 31 characters; a blank one changes nothing.
    const std::string face(40, 'F');
    const WatermarkData& faced = Parse("<IniDataType>38</IniDataType><Type>0</Type><FontFace>" + face + "</FontFace>");
    // lfFaceName has room for 32 characters including the terminator, so 31 of the 40 letters
    // remain.
    EXPECT_EQ(std::u16string(faced.text.font.lfFaceName), std::u16string(31, u'F'));
    EXPECT_EQ(std::u16string(Parse("<IniDataType>38</IniDataType><Type>0</Type><FontFace>  </FontFace>")
                                 .text.font.lfFaceName),
              std::u16string(31, u'F'));
    // Font fields of the descriptor, the byte-sized ones by their low byte.
    const WatermarkData& font = Parse(
        "<IniDataType>38</IniDataType><Type>0</Type><FontWeight>700</FontWeight><FontItalic>257</FontItalic>"
        "<FontUnderline>1</FontUnderline><FontStrikeOut>0</FontStrikeOut><FontCharSet>238</FontCharSet>"
        "<Density>60</Density><FontEsc>-900</FontEsc>");
    EXPECT_EQ(font.text.font.lfWeight, 700);
    // 257 is 0x101 and its low byte is 1, so the field holds 1.
    EXPECT_EQ(font.text.font.lfItalic, 1);
    EXPECT_EQ(font.text.font.lfUnderline, 1);
    EXPECT_EQ(font.text.font.lfCharSet, 238);
    EXPECT_EQ(font.density, 60);
    // A negative escapement turns into a positive angle: -900 / -10 = 90.
    EXPECT_EQ(font.angle, 90);
    // A time stamp of a format outside 1 to 7 is the date and the time.
    const WatermarkData& stamp = Parse("<IniDataType>38</IniDataType><Type>1</Type><TvkWmText>9</TvkWmText>");
    // For type 1 the text tag carries the number of the stamp format instead of words to print,
    // and the record's text becomes the formatted stamp.
    EXPECT_EQ(stamp.type, 1);
    EXPECT_TRUE(std::regex_match(Utf16ToUtf8(static_cast<BSTR>(stamp.text.text)),
                                 std::regex(R"(\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{2}:\d{2} (AM|PM))")))
        << Utf16ToUtf8(static_cast<BSTR>(stamp.text.text));
    // Text that is no number reads as 0; a huge font height stays within the font's range.
    const WatermarkData& odd =
        Parse("<IniDataType>38</IniDataType><Type>0</Type><FontHeight>99999999999</FontHeight><Density>x</Density>");
    EXPECT_EQ(odd.density, 0);
    // 99999999999 does not fit 32 bits and ends at the largest value, 2147483647, instead of
    // wrapping round to some other height.
    EXPECT_EQ(odd.text.pointSize, INT32_MAX);
}

// The page size is in pixels and orientation is the page's own, while portrait is the descriptor's
// tag that says how the watermark was designed. The two offsets are the expected results, also in
// pixels.
struct OffsetCase {
    const char* what;
    double pageWidth;
    double pageHeight;
    PS::PageOrientation::EOrientationOption orientation;
    const char* portrait;
    double offsetX;
    double offsetY;
};

// Descriptor offsets are hundredths of an inch with y counted the other way, so 100 and 100 become
// 96 and -96 pixels. For a text watermark they are then scaled by how far the page's proportions
// differ from the design's. The two reverse orientations leave the record's offsets as they were.
TEST_F(WatermarkReaderTest, OffsetsFollowThePageAgainstTheDesign)
{
    // A Letter page has the ratio 816 / 1056 = 0.773 upright and 1.294 lying down. Their quotient
    // is about 0.597, so an offset of 96 shrinks to about 57.3. For the A4 case the quotient is
    // 0.707 / 0.773, about 0.915, and 96 becomes about 87.8.
    const double turned = (816.0 / 1056.0) / (1056.0 / 816.0);
    const OffsetCase cases[] = {
        {"the design's page", 816, 1056, Portrait, "1", 96, -96},
        {"a landscape page of a portrait design", 1056, 816, Landscape, "1", 96 * turned, -96 * turned},
        {"a portrait page of a landscape design", 816, 1056, Portrait, "0", 96, -96},
        {"an A4 page", 793.7, 1122.5, Portrait, "1", 96 * (793.7 / 1122.5) / (816.0 / 1056.0),
         -96 * (793.7 / 1122.5) / (816.0 / 1056.0)},
        {"reverse portrait keeps the offsets", 816, 1056, ReversePortrait, "1", 6.72, 7.68},
        {"reverse landscape keeps the offsets", 1056, 816, ReverseLandscape, "0", 6.72, 7.68},
    };
    for (const OffsetCase& c : cases) {
        Use(LetterDesign());
        // The starting offsets are set on the design's own page. The image descriptor below turns
        // 7 into 6.72 and -8 into 7.68, values no other case produces, so the reverse cases can
        // tell kept offsets from newly computed ones.
        m_reader.SetPageSize(816, 1056, {});
        // Offsets to start from: an image descriptor 38 sets them plainly.
        Parse("<IniDataType>38</IniDataType><Type>2</Type><XOffset>7</XOffset><YOffset>-8</YOffset>");
        // Must follow the image descriptor and come before the text one, because the scaling
        // compares the design with the page size set at that moment.
        m_reader.SetPageSize(c.pageWidth, c.pageHeight, {});
        const WatermarkData& record = Parse("<IniDataType>38</IniDataType><Type>0</Type><Portrait>" +
                                                std::string(c.portrait) + "</Portrait><XOffset>100</XOffset>"
                                                "<YOffset>100</YOffset>",
                                            c.orientation);
        EXPECT_NEAR(record.offsetX, c.offsetX, 1e-9) << c.what;
        EXPECT_NEAR(record.offsetY, c.offsetY, 1e-9) << c.what;
    }
    // Without the design's size the offsets stay as designed.
    Use(Settings());
    // The page lies on its side, which would scale the offset if a design size were known. Here 50
    // gives the plain 48.
    m_reader.SetPageSize(1056, 816, {});
    const WatermarkData& record =
        Parse("<IniDataType>38</IniDataType><Type>0</Type><XOffset>50</XOffset>", Landscape);
    EXPECT_EQ(record.offsetX, 48);
}

// An image descriptor fills the image file, scale, density and offsets. No page size is set and
// there is no design size in the tickets, so the offsets come out unscaled: 100 gives 96 and 50
// gives -48.
TEST_F(WatermarkReaderTest, ImageDescriptorsTakeFileScaleAndOffsets)
{
    Use(Settings());
    const WatermarkData& record =
        Parse("<IniDataType>38</IniDataType><Type>2</Type><ImageFile>/srv/logo.png</ImageFile><Scale>0</Scale>"
              "<Density>40</Density><XOffset>100</XOffset><YOffset>50</YOffset>");
    EXPECT_EQ(record.type, 2);
    EXPECT_EQ(std::u16string(record.image.imageFile), u"/srv/logo.png");
    // A scale of 0 is taken as 1, the natural size.
    EXPECT_EQ(record.imageScale, 1.0f);
    EXPECT_EQ(record.density, 40);
    EXPECT_EQ(record.offsetX, 96);
    EXPECT_EQ(record.offsetY, -48);
    // Any other scale is tenths of a millimetre taken as inches.
    EXPECT_FLOAT_EQ(Parse("<IniDataType>38</IniDataType><Type>2</Type><Scale>254</Scale>").imageScale, 1.0f);
    // 508 tenths of a millimetre are 50.8 mm, or two inches, hence 2.
    EXPECT_FLOAT_EQ(Parse("<IniDataType>38</IniDataType><Type>2</Type><Scale>508</Scale>").imageScale, 2.0f);
    // Read again without a scale, the record keeps the one it has.
    EXPECT_FLOAT_EQ(Parse("<IniDataType>38</IniDataType><Type>2</Type>").imageScale, 2.0f);
    // A file name of blanks counts as none, so the path from the first descriptor is still in the
    // record.
    EXPECT_EQ(std::u16string(Parse("<IniDataType>38</IniDataType><Type>2</Type><ImageFile> </ImageFile>")
                                 .image.imageFile),
              u"/srv/logo.png");
}

struct TagCase {
    const char* source;
    const char* value;
};

// The value runs from the first opening tag to the first closing tag. An opening tag in between is
// ordinary text, as in "x<A>y". If either tag is absent, or the closing one comes first, the
// result is empty, so a caller cannot tell an absent tag from an empty one.
TEST_F(WatermarkReaderTest, TagValuesAreTheTextBetweenTheFirstTags)
{
    const TagCase cases[] = {
        {"<A>x</A>", "x"},
        {"<A>x</A><A>y</A>", "x"},
        {"<A>x<A>y</A>", "x<A>y"},
        {"</A>x<A>", ""},
        {"<A></A>", ""},
        {"<A>x", ""},
        {"x</A>", ""},
        {"<B>x</B>", ""},
    };
    // The tags are passed complete with their brackets; the parser searches for them as they are
    // given.
    const CXString opening("<A>");
    const CXString closing("</A>");
    for (const TagCase& c : cases) {
        const CXString source(c.source);
        EXPECT_EQ(Reader::ParseStringValue(&source, &opening, &closing), CXString(c.value)) << c.source;
    }
    const CXString source("<A>x</A>");
    // A null source or opening tag gives an empty string, just like a tag that is not found.
    EXPECT_EQ(Reader::ParseStringValue(nullptr, &opening, &closing), CXString());
    EXPECT_EQ(Reader::ParseStringValue(&source, nullptr, &closing), CXString());
}

// ---- Failures ----

TEST_F(WatermarkReaderTest, ANullDescriptorOrAThreadNotActingForTheUserFails)
{
    Use(Settings());
    // Set to the opposite of what is expected, to show that the failing call writes both outputs.
    bool found = true;
    HRESULT hr = S_OK;
    m_reader.ParseWatermarkData(nullptr, Portrait, &found, &hr);
    EXPECT_EQ(hr, E_POINTER);
    EXPECT_FALSE(found);
    // With neither output pointer there is nowhere to report the failure, so it is thrown,
    // carrying the same code.
    try {
        m_reader.ParseWatermarkData(nullptr, Portrait, nullptr, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const TavikComException& e) {
        EXPECT_EQ(e.GetHresult(), E_POINTER);
    }

    // The job's token is no token: nothing is read, and the failure says why.
    Use(Settings(), INVALID_HANDLE_VALUE);
    const CXString descriptor("<IniDataType>38</IniDataType><Type>0</Type><TvkWmText>x</TvkWmText>");
    // The thread's last error decides which code is reported. When it is 0 the reader falls back
    // to ERROR_NO_TOKEN, so a failure to act for the user cannot come back as success.
    SetLastError(ERROR_SUCCESS);
    const WatermarkData& record = m_reader.ParseWatermarkData(&descriptor, Portrait, &found, &hr);
    EXPECT_EQ(hr, HRESULT_FROM_WIN32(ERROR_NO_TOKEN));
    EXPECT_FALSE(found);
    // The record still has its initial type and text, so the descriptor was not read at all, not
    // even in part.
    EXPECT_EQ(record.type, 4);
    EXPECT_EQ(std::u16string(record.text.text), u"");
    // With an error already set on the thread, that error is reported in place of the fallback.
    SetLastError(ERROR_ACCESS_DENIED);
    m_reader.ParseWatermarkData(&descriptor, Portrait, &found, &hr);
    EXPECT_EQ(hr, E_ACCESSDENIED);
    EXPECT_THROW(m_reader.ParseWatermarkData(&descriptor, Portrait, nullptr, nullptr), TavikComException);

    // A printer that does not open is no failure: the record keeps what it had.
    Use(Settings(), kUserToken, CXString());
    // Parse itself expects S_OK and found, so the sole sign that nothing was read is the type,
    // still at its initial 4.
    EXPECT_EQ(Parse("<IniDataType>38</IniDataType><Type>0</Type><TvkWmText>x</TvkWmText>").type, 4);
}

// ---- The print identification line ----

struct AnnotationCase {
    // along says whether the line starts at the page's origin or is placed for sideways reading.
    // In these cases it is true for portrait without a turn and for landscape with one.
    const char* what;
    PS::PageOrientation::EOrientationOption orientation;
    bool turn;
    bool upsideDown;
    std::int32_t escapement;
    bool along;
};

// Upside down sets the escapement to 1800 in either orientation but does not change the placement:
// the landscape case is still placed sideways. Without it the escapement is 0 when the line runs
// along and 900 when it does not.
TEST_F(WatermarkReaderTest, TheAnnotationRecordForLandscapeTurnedAndUpsideDown)
{
    const AnnotationCase cases[] = {
        {"portrait", Portrait, false, false, 0, true},
        {"landscape", Landscape, false, false, 900, false},
        {"landscape turned", Landscape, true, false, 0, true},
        {"portrait turned", Portrait, true, false, 900, false},
        {"landscape upside down", Landscape, false, true, 1800, false},
        {"portrait upside down", Portrait, false, true, 1800, true},
    };
    PS::PageImageableSize::PageImageableData imageable;
    // In micrometres. 4233 / 25400 is 0.1667 inch and is expected rounded to hundredths, 0.17, or
    // 16.32 pixels; 6350 is exactly 0.25 inch, or 24 pixels.
    imageable.originWidth = 4233;
    imageable.originHeight = 6350;
    const double originX = 0.17 * 96;
    const double originY = 0.25 * 96;
    const CXString text("Printed by ann on host-7");
    // An empty buffer is accepted; the next test shows that a null one is a failure.
    const ByteBuffer metrics;
    for (const AnnotationCase& c : cases) {
        Use(Settings().Option(F::kJobIdentification, V::VAL_PRINT_ID_FIRST_PAGE));
        // Set again for each case, after the tickets, because the turned portrait case leaves the
        // record with width and height exchanged.
        m_reader.SetPageSize(816, 1056, imageable);
        bool found = false;
        HRESULT hr = E_FAIL;
        const bool upsideDown = c.upsideDown;
        const WatermarkData& record =
            m_reader.ParseAnnotationWatermarkData(&text, &metrics, &found, &hr, c.orientation, &upsideDown, c.turn);
        EXPECT_EQ(hr, S_OK);
        EXPECT_TRUE(found);
        EXPECT_EQ(record.type, 0) << c.what;
        // Here the flag comes from the job identification setting, not from the watermark's own
        // first page option.
        EXPECT_TRUE(record.firstPageOnly) << c.what;
        EXPECT_EQ(std::u16string(record.text.text), text.Str()) << c.what;
        EXPECT_EQ(record.density, 100) << c.what;
        EXPECT_EQ(record.text.pointSize, 9) << c.what;
        // 9 points are 9 * 96 / 72 = 12 pixels, which is also the size Ghostscript measures with
        // below.
        EXPECT_EQ(record.text.font.lfHeight, -12) << c.what;
        EXPECT_EQ(record.text.font.lfEscapement, c.escapement) << c.what;
        EXPECT_EQ(record.text.font.lfOrientation, c.escapement) << c.what;
        EXPECT_EQ(record.angle, c.escapement / -10) << c.what;
        EXPECT_EQ(std::u16string(record.text.font.lfFaceName), u"Helvetica") << c.what;
        EXPECT_NEAR(record.textWidth, GhostscriptWidth("NimbusSans-Regular", "Printed by ann on host-7", 12), 0.5)
            << c.what;
        // A page turned to landscape is exchanged.
        const bool exchanged = c.turn && !c.along;
        EXPECT_EQ(record.pageWidth, exchanged ? 1056 : 816) << c.what;
        EXPECT_EQ(record.pageHeight, exchanged ? 816 : 1056) << c.what;
        // Both sides are in inches, and the height is one millimetre short of the page. For 816 by
        // 1056 that gives 8.5 and about 10.96; exchanged it gives 11 and about 8.46.
        const double w = record.pageWidth / 96.0;
        const double h = record.pageHeight / 96.0 - 1 / 25.4;
        const int height = static_cast<int>(record.textHeight);
        if (c.along) {
            EXPECT_FLOAT_EQ(record.textX, originX) << c.what;
            // The halving is an integer division: a height of 13 gives 6 * 1.5 = 9 pixels below
            // the origin.
            EXPECT_FLOAT_EQ(record.textY, originY + (height / 2) * 1.5) << c.what;
            EXPECT_EQ(record.offsetX, 0.0) << c.what;
        } else {
            // Half the difference of the two sides is added to the origin: 16.32 + (10.9606 - 8.5)
            // / 2 * 96 is about 134.4.
            EXPECT_FLOAT_EQ(record.textX, originX + (std::max(w, h) - std::min(w, h)) / 2 * 96) << c.what;
            // Rounds the height down to an even number, so 13 counts as 12.
            EXPECT_FLOAT_EQ(record.textY, originY + height - height % 2) << c.what;
            // Unlike textX, this rounds each side to hundredths of an inch before subtracting, and
            // it keeps the sign. Upright it is (10.96 - 8.5) / 2 * 96 = 118.08; with the sides
            // exchanged it is (8.46 - 11) / 2 * 96 = -121.92.
            EXPECT_NEAR(record.offsetX, (std::round(h * 100) / 100 - std::round(w * 100) / 100) / 2 * 96, 1e-9)
                << c.what;
        }
    }
}

// Covers the placement when margins are none and the page outlines are on, then the failures. The
// calls share one reader, and the last check depends on the text "id" left by the earlier ones.
TEST_F(WatermarkReaderTest, TheAnnotationsMarginsAndOutlinesAndItsFailures)
{
    Use(Settings()
            .Option(F::kMargins, V::VAL_TKDV_MARGINS_NONE)
            .Option(F::kPageLayoutOutlines, V::VAL_TKDV_PAGE_LAYOUT_OUTLINES_ON));
    const CXString text("id");
    const ByteBuffer metrics;
    HRESULT hr = E_FAIL;
    const WatermarkData& along = m_reader.ParseAnnotationWatermarkData(&text, &metrics, nullptr, &hr, Portrait,
                                                                       nullptr, false);
    const int height = static_cast<int>(along.textHeight);
    // No page size is set, so the origin is 0. With these settings the line sits a full even
    // height down, 12 pixels for a height of 13, where the test above expects 9.
    EXPECT_FLOAT_EQ(along.textY, height - height % 2);
    EXPECT_FALSE(along.firstPageOnly);
    const WatermarkData& turned =
        m_reader.ParseAnnotationWatermarkData(&text, &metrics, nullptr, &hr, Landscape, nullptr, false);
    // Here the height loses two millimetres, not one: 11 - 2 / 25.4 rounds to 10.92, and (10.92 -
    // 8.5) / 2 * 96 is 116.16.
    EXPECT_NEAR(turned.offsetX, (std::round((1056 / 96.0 - 2 / 25.4) * 100) / 100 - 8.5) / 2 * 96, 1e-9);

    // Null text or buffer; a thread that does not act for the user fills nothing.
    bool found = true;
    m_reader.ParseAnnotationWatermarkData(nullptr, &metrics, &found, &hr, Portrait, nullptr, false);
    EXPECT_EQ(hr, E_POINTER);
    EXPECT_FALSE(found);
    EXPECT_THROW(m_reader.ParseAnnotationWatermarkData(&text, nullptr, nullptr, nullptr, Portrait, nullptr, false),
                 TavikComException);
    Use(Settings(), INVALID_HANDLE_VALUE);
    const CXString other("other");
    const WatermarkData& untouched =
        m_reader.ParseAnnotationWatermarkData(&other, &metrics, &found, &hr, Landscape, nullptr, false);
    // Unlike ParseWatermarkData, this call reports S_OK when the thread cannot act for the user.
    // The unchanged text is what shows that nothing was filled in.
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(std::u16string(untouched.text.text), u"id");
}

// ---- The user's watermark file and the time stamp ----

TEST_F(WatermarkReaderTest, WatermarkFileKeysAsNumbersAndTexts)
{
    Use(Settings());
    // As long as the file does not exist the path is empty, a number reads as -1 and a text as an
    // empty string. These checks have to come before the file is written below.
    EXPECT_EQ(m_reader.GetWatermarkINIPath(), CXString());
    EXPECT_EQ(m_reader.GetWmIniInt(3, CXString("FontHeight"), false), -1);
    EXPECT_EQ(m_reader.GetWmIniString(3, CXString("Text"), false), CXString());

    const CXString folder = User(CXString("PrinterDriver")).GetUserApplicationDirectory() + CXString("/Tavik");
    ASSERT_TRUE(OperatingSystem::CreateDirectoryW(folder));
    const UTF8Ini ini(folder + CXString("/TvkWmV5.ini"));
    // The number is read up to the first character that is not a digit, so "12abc" gives 12.
    ASSERT_TRUE(ini.CustomWritePrivateProfileString(u"3", u"FontHeight", u"12abc"));
    ASSERT_TRUE(ini.CustomWritePrivateProfileString(u"3", u"Text", u"Entw\u00fcrf"));
    ASSERT_TRUE(ini.CustomWritePrivateProfileString(u"3", u"Name", u"x"));
    // Longer than the reader returns; the last check expects the first 511 characters and no
    // failure.
    ASSERT_TRUE(ini.CustomWritePrivateProfileString(u"3", u"Long", std::u16string(600, u'l').c_str()));
    EXPECT_EQ(m_reader.GetWatermarkINIPath(), folder + CXString("/TvkWmV5.ini"));
    EXPECT_EQ(Reader::WmIniSectionName(3), CXString("3"));
    EXPECT_EQ(m_reader.GetWmIniInt(3, CXString("FontHeight"), false), 12);
    // A key that is present but holds no number gives 0, whereas an absent key or section gives
    // -1, so the two can be told apart.
    EXPECT_EQ(m_reader.GetWmIniInt(3, CXString("Name"), false), 0);
    EXPECT_EQ(m_reader.GetWmIniInt(3, CXString("Missing"), false), -1);
    EXPECT_EQ(m_reader.GetWmIniInt(4, CXString("FontHeight"), false), -1);
    EXPECT_EQ(m_reader.GetWmIniString(3, CXString("Text"), false), CXString(u"Entw\u00fcrf"));
    EXPECT_EQ(m_reader.GetWmIniString(3, CXString("Missing"), false), CXString());
    EXPECT_EQ(m_reader.GetWmIniString(3, CXString("Long"), false), CXString(std::u16string(511, u'l')));
}

// The patterns check the form of each stamp and not the moment, so the test does not depend on
// when it runs. regex_match needs the whole stamp to fit, so a stray weekday or zone fails. The
// value 12 belongs to no format and falls back to date and time.
TEST_F(WatermarkReaderTest, TimeStampsOfEachFormat)
{
    tavik::test::ScopedEnvironment zone("TZ", "UTC");
    tavik::test::ScopedEnvironment clock("TAVIK_CLOCK", "12");
    const std::string date = R"(\d{1,2}/\d{1,2}/\d{4})";
    const std::string time = R"(\d{1,2}:\d{2}:\d{2} (AM|PM))";
    const std::string day = "(Sun|Mon|Tue|Wed|Thu|Fri|Sat)";
    const std::pair<Reader::ETimeStampFormat, std::string> cases[] = {
        {Reader::TimeStampDateTime, date + " " + time},
        {Reader::TimeStampDate, date},
        {Reader::TimeStampTime, time},
        {Reader::TimeStampDayDateTime, day + " " + date + " " + time},
        {Reader::TimeStampDayDate, day + " " + date},
        {Reader::TimeStampDateTimeZone, date + " " + time + " UTC"},
        {Reader::TimeStampTimeZone, time + " UTC"},
        {Reader::TimeStampDayDateTimeZone, day + " " + date + " " + time + " UTC"},
        {static_cast<Reader::ETimeStampFormat>(12), date + " " + time},
    };
    for (const auto& [format, pattern] : cases) {
        const std::string stamp = m_reader.GetDateTime(format, nullptr).ToUtf8();
        EXPECT_TRUE(std::regex_match(stamp, std::regex(pattern))) << format << ": " << stamp;
    }
}

// ---- Client job data ----

TEST_F(WatermarkReaderTest, ClientJobDataParametersAsTextOrBytes)
{
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(u"Office", &printer, nullptr));
    // Three parameters separated by semicolons: two strings, the second of them holding base64,
    // and an L value, which both getters must refuse because it is of another type.
    tavik::test::PutClientJobData(printer, 9, u"S42=Printed by ann;S43=AQAAAAIAAAA=;L44=3");
    ClosePrinter(printer);

    Use(Settings());
    CXString text;
    EXPECT_TRUE(m_reader.GetClientJobDataAsString(9, 42, &text));
    EXPECT_EQ(text, CXString("Printed by ann"));
    ByteBuffer bytes;
    EXPECT_TRUE(m_reader.GetClientJobDataAsByteBuffer(9, 43, &bytes));
    // The length is given because the expected bytes contain zeros, at which a plain string
    // literal would end.
    EXPECT_EQ(bytes, ByteBuffer("\x01\0\0\0\x02\0\0\0", 8));
    EXPECT_FALSE(SetThreadTokenWrapper::IsThisThreadImpersonating());
    // Absent, of another type, another job, a null out.
    EXPECT_FALSE(m_reader.GetClientJobDataAsString(9, 44, &text));
    EXPECT_FALSE(m_reader.GetClientJobDataAsString(8, 42, &text));
    EXPECT_FALSE(m_reader.GetClientJobDataAsString(9, 42, nullptr));
    EXPECT_FALSE(m_reader.GetClientJobDataAsByteBuffer(9, 44, &bytes));
    EXPECT_FALSE(m_reader.GetClientJobDataAsByteBuffer(9, 43, nullptr));

    // Bytes are read only for the user; a printer that does not open gives nothing.
    Use(Settings(), INVALID_HANDLE_VALUE);
    // The two getters differ here: bytes need a thread that can act for the user, while the string
    // for the same job is still read with the invalid token.
    EXPECT_FALSE(m_reader.GetClientJobDataAsByteBuffer(9, 43, &bytes));
    EXPECT_TRUE(m_reader.GetClientJobDataAsString(9, 42, &text));
    Use(Settings(), kUserToken, CXString());
    EXPECT_FALSE(m_reader.GetClientJobDataAsString(9, 42, &text));
    EXPECT_FALSE(m_reader.GetClientJobDataAsByteBuffer(9, 43, &bytes));
}

// ---- The records ----

TEST_F(WatermarkReaderTest, RecordsCopyTheirStringsAndMovesTakeThemOver)
{
    WatermarkData record;
    // Type 4 is what a record holds before a descriptor gives it a type. The tests above recognize
    // an unread descriptor by it.
    EXPECT_EQ(record.type, 4);
    EXPECT_EQ(record.drawMode, 2);
    EXPECT_EQ(record.density, 25);
    EXPECT_EQ(record.pageWidth, 816.0);
    EXPECT_EQ(record.text.pointSize, 72);
    EXPECT_EQ(record.text.font.lfWeight, 400);
    EXPECT_EQ(record.text.font.lfOutPrecision, 7);
    EXPECT_EQ(record.text.font.lfQuality, 5);
    EXPECT_EQ(std::u16string(record.text.font.lfFaceName), u"Arial");
    // The initial text is an allocated empty string and not a null pointer, so it can be read
    // without a null check.
    ASSERT_NE(static_cast<BSTR>(record.text.text), nullptr);
    EXPECT_EQ(SysStringLen(record.text.text), 0u);
    EXPECT_EQ(record.image.reservedC, 96.0f);
    record.text.text = CComBSTR(u"Draft");
    record.image.imageFile = CComBSTR(u"/srv/a.png");

    WatermarkData copy = record;
    // Two different pointers mean that each record frees a string of its own; a shared one would
    // be freed twice.
    EXPECT_NE(static_cast<BSTR>(copy.text.text), static_cast<BSTR>(record.text.text));
    EXPECT_EQ(std::u16string(copy.text.text), u"Draft");
    EXPECT_EQ(std::u16string(copy.image.imageFile), u"/srv/a.png");
    // Remembers the address and not the characters, so the moves below can be seen to hand over
    // the same allocation instead of copying it.
    const BSTR held = record.text.text;
    WatermarkData moved = std::move(record);
    EXPECT_EQ(static_cast<BSTR>(moved.text.text), held);
    // The source must let go of the string, or both records would free it.
    EXPECT_EQ(static_cast<BSTR>(record.text.text), nullptr);  // NOLINT: the moved-from record is looked at on purpose
    EXPECT_EQ(static_cast<BSTR>(record.image.imageFile), nullptr);
    copy = moved;
    EXPECT_EQ(std::u16string(copy.text.text), u"Draft");
    copy = std::move(moved);
    EXPECT_EQ(static_cast<BSTR>(copy.text.text), held);

    // A copy whose string cannot be allocated throws; the target keeps its own string.
    WatermarkData target;
    // Makes the very next string allocation fail. The target is built before this line because its
    // own empty text has to be allocated as well.
    BstrAllocationFaults::FailAfter(0);
    try {
        target = copy;
        ADD_FAILURE() << "no exception";
    } catch (const ATL::CAtlException& e) {
        EXPECT_EQ(static_cast<HRESULT>(e), E_OUTOFMEMORY);
    }
    // Has to run before strings are created again, in this test or a later one, since the fault
    // would otherwise stay armed.
    BstrAllocationFaults::Reset();
    EXPECT_EQ(std::u16string(target.text.text), u"");
}

}  // namespace watermarkreader_test
