// The job data gathered at the start of a document: the identification
// stamp's text and metrics measured on a printer DC, the cover-sheet and
// watermark descriptions as XML fragments, the compressed fax data file and
// the smart card's user and domain.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "complugins/features/clientjobdataverticalfeature.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "toolbelt/persistentattributes.h"
#include "complugins/tavikui/documentevents/documenteventjobdata.h"
#include "complugins/tavikui/tavikui.h"
#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "complugins/features/watermarkverticalfeature.h"
#include "complugins/devmode/xdevmode.h"
#include "datamodel/attributes/featureid.h"
#include "gdi/wingdi.h"
#include "spooler/printjobs.h"
#include "tavik/devmodebuilder.h"
#include "tavik/outsidetool.h"
#include "tavik/testsupport.h"
#include "tests/attributebytestesting.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/clientjobdatareaderwriter.h"
#include "toolbelt/dimension.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/user.h"
#include "toolbelt/utf8ini.h"
#include "win/smartcardidentity.h"

namespace documenteventjobdata_test {

using namespace attributebytestesting;

std::int32_t FeatureNumber(const char* keyword)
{
    return static_cast<std::int32_t>(FeatureId(CXString(keyword)).GetFeatureEnum());
}

std::int32_t Value(const char* feature, const char* value)
{
    return jobdata::ValueNumber(feature, value);
}

AttributeBytes Dimensional(const char* feature, double inches)
{
    return Entry(Feature(FeatureNumber(feature)),
                 std::make_unique<AttributeBytesDimensionValue>(Dimension(inches, DU_INCHES), true));
}

// A printer of the plug-in's driver in table mode, with a spooler job and
// the job's DEVMODE kept for the application's device context.
class JobDataTest : public tavik::test::StateRootTest {
protected:
    JobDataTest() : m_printer(CXString("Job Data Printer")) { m_ui = new TavikUI; }
    ~JobDataTest() override
    {
        m_ui->Release();
        VirtualizedPDevJobDataMgr(Dc(), Handle()).DeleteJobData();
        PrinterDcCreationFaults::Reset();
    }

    HANDLE Handle() { return m_printer.GetPrinterHandle(false); }
    HDC Dc() { return reinterpret_cast<HDC>(&m_dcAnchor); }
    void SetCapability(std::uint32_t bits)
    {
        m_printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x400 | bits);
    }
    DWORD StartJob(const std::u16string& name)
    {
        std::u16string document = name;
        std::u16string type = u"RAW";
        DOC_INFO_1W info{document.data(), nullptr, type.data()};
        return StartDocPrinterW(Handle(), 1, reinterpret_cast<const BYTE*>(&info));
    }
    // The job's DEVMODE with these settings, made the job's for the DC.
    std::vector<std::uint8_t> JobDevmode(std::vector<AttributeBytes> entries)
    {
        std::vector<std::uint8_t> bytes = tavik::test::DevmodeBuilder()
                                              .Public([](DEVMODEW& dm) {
                                                  dm.dmPrintQuality = 600;
                                                  dm.dmYResolution = 600;
                                              })
                                              .Build();
        XDevmode devmode(reinterpret_cast<DEVMODEW*>(bytes.data()));
        AttributeBytesIndexedList list;
        list.ImportFromRawList(Raw(std::move(entries)));
        devmode.SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), list);
        VirtualizedPDevJobDataMgr(Dc(), Handle())
            .SetBytesValue(VirtualizedPDevJobDataMgr::kItemJobDevmode, ByteBuffer(bytes.data(), bytes.size()));
        return bytes;
    }
    bool Parameter(DWORD jobId, std::uint32_t id, CXString& text)
    {
        return ClientJobDataReaderWriter(Handle(), jobId).GetStringFromParameterList(id, text);
    }

    Printer m_printer;
    TavikUI* m_ui = nullptr;
    WorkflowObjectWithReusableDataModel m_holder;
    int m_dcAnchor = 0;
};

// ---- The identification stamp ----

// The metrics block as python3's struct module reads it: its length, then
// its 32-bit values.
std::string MetricsLayout(const CXString& base64)
{
    return tavik::test::Python3Output(
        "import base64, struct, sys\n"
        "b = base64.b64decode(''.join(open(sys.argv[1]).read().split()), validate=True)\n"
        "print(len(b), *struct.unpack('<%di' % (len(b) // 4), b))\n",
        base64.ToUtf8());
}

std::vector<long> Numbers(const std::string& line)
{
    std::vector<long> numbers;
    std::istringstream in(line);
    for (long n = 0; in >> n;) {
        numbers.push_back(n);
    }
    return numbers;
}

TEST_F(JobDataTest, TheStampIsTheUserTheTimeAndTheDocumentWithItsMetrics)
{
    // A character the face lacks is measured as the face's missing glyph.
    const std::u16string document = u"Q3 <budget> & plan \u4E00.xlsx";
    struct Case {
        const char* name;
        std::uint32_t capability;
        const char* resolution;
        std::int32_t horizontal;
        std::int32_t vertical;
        bool widths;
    };
    const Case cases[] = {
        {"five values, 1200 by 600", 0, "1200 x 600 x 3", 1200, 600, false},
        {"five values, 400 by 200", 0x200, "400 x 200 x 3", 400, 200, false},
        {"a resolution the table does not list", 0, "600 x 1200 x 3", 600, 600, false},
        {"with the character widths", 0x40, "2400 x 2400 x 3", 2400, 2400, true},
    };
    const std::u16string user = User::GetCurrentUserName().Str();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetCapability(c.capability);
        JobDevmode({OptionEntry(FeatureNumber("tkdv-job-identification"),
                                Value("tkdv-job-identification", "print-id-all-pages")),
                    OptionEntry(FeatureNumber("tkdv-ms-resolution"), Value("tkdv-ms-resolution", c.resolution))});
        const DWORD jobId = StartJob(document);
        ASSERT_NE(jobId, 0u);
        m_ui->AddJobIdentificationData(Handle(), Dc(), m_holder, jobId);

        CXString text;
        ASSERT_TRUE(Parameter(jobId, jobdata::kParameterIdentificationText, text));
        // The date, two blanks and the time without its seconds.
        const std::regex form("(.*), [0-9]{1,2}/[0-9]{1,2}/[0-9]{4}  [0-9]{1,2}:[0-9]{2}( [AP]M)?, (.*)");
        std::smatch parts;
        const std::string line = text.ToUtf8();
        ASSERT_TRUE(std::regex_match(line, parts, form)) << line;
        EXPECT_EQ(parts[1].str(), CXString(user.c_str()).ToUtf8());
        EXPECT_EQ(parts[3].str(), CXString(document.c_str()).ToUtf8());
        // The same text is the per-job data item for the rendering side.
        CXString item;
        EXPECT_TRUE(VirtualizedPDevJobDataMgr(Dc(), Handle()).GetStringValue(42, item));
        EXPECT_EQ(item, text);

        CXString metrics;
        ASSERT_TRUE(Parameter(jobId, jobdata::kParameterIdentificationMetrics, metrics));
        const std::vector<long> layout = Numbers(MetricsLayout(metrics));
        ASSERT_GE(layout.size(), 6u);
        const std::size_t count = c.widths ? 5 + text.Str().size() : 5;
        EXPECT_EQ(layout[0], static_cast<long>(count * 8));
        ASSERT_EQ(layout.size(), 1 + count * 2);
        // 9 points at the DC's 600 dpi: a text about 75 pixels high.
        EXPECT_GT(layout[1], 300) << "width";
        EXPECT_GT(layout[2], 60) << "height";
        EXPECT_LT(layout[2], 110) << "height";
        EXPECT_GT(layout[3], 0) << "descent";
        EXPECT_LT(layout[3], layout[2]);
        EXPECT_EQ(layout[4], c.horizontal);
        EXPECT_EQ(layout[5], c.vertical);
        long widths = 0;
        for (std::size_t i = 6; i < 1 + count; ++i) {
            EXPECT_GT(layout[i], 0) << "width of character " << i - 6;
            widths += layout[i];
        }
        if (c.widths) {
            // Each advance is rounded on its own.
            EXPECT_NEAR(widths, layout[1], static_cast<double>(text.Str().size()));
        }
        for (std::size_t i = 1 + count; i < layout.size(); ++i) {
            EXPECT_EQ(layout[i], 0) << "the block's rest is zero";
        }
        EndDocPrinter(Handle());
    }
}

TEST_F(JobDataTest, AStampThatCannotBeMeasuredLeavesNothing)
{
    struct Case {
        const char* name;
        const char* mode;
        int failingDcs;
        bool job;
    };
    const Case cases[] = {
        {"a printer DC that cannot be made", "print-id-all-pages", 1, true},
        {"no stamp asked for", "print-id-banner-sheet", 0, true},
        {"no spooler job", "print-id-first-page", 0, false},
    };
    SetCapability(0x40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t mode = Value("tkdv-job-identification", c.mode);
        ASSERT_NE(mode, -1);
        JobDevmode({OptionEntry(FeatureNumber("tkdv-job-identification"), mode)});
        const DWORD jobId = StartJob(u"Report.docx");
        ASSERT_NE(jobId, 0u);
        PrinterDcCreationFaults::FailAfter(0, c.failingDcs);
        m_ui->AddJobIdentificationData(Handle(), Dc(), m_holder, c.job ? jobId : jobId + 1000);
        PrinterDcCreationFaults::Reset();
        CXString text;
        EXPECT_FALSE(Parameter(jobId, jobdata::kParameterIdentificationText, text));
        EXPECT_FALSE(Parameter(jobId, jobdata::kParameterIdentificationMetrics, text));
        EXPECT_FALSE(VirtualizedPDevJobDataMgr(Dc(), Handle()).GetStringValue(42, text));
        EndDocPrinter(Handle());
    }
}

TEST(JobIdentificationMetrics, EightBytesAValueZeroAfterTheValues)
{
    const ByteBuffer block = jobdata::MakeIdentificationMetrics({1, -2, 0x01020304, 600, 300});
    ASSERT_EQ(block.GetSize(), 40u);
    const std::vector<std::uint8_t> head(block.GetData(), block.GetData() + 12);
    EXPECT_EQ(head, (std::vector<std::uint8_t>{1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1}));
    for (std::size_t i = 20; i < 40; ++i) {
        EXPECT_EQ(block.GetData()[i], 0) << i;
    }
}

// ---- The cover sheet and the watermarks ----

std::string Wrapped(const CXString& fragments)
{
    return "<Fragments>" + fragments.ToUtf8() + "</Fragments>";
}

TEST(JobDataCoverSheet, TheFragmentsCutAndEscapeTheTextsAndPassXmllint)
{
    jobdata::CoverSheetFacts facts;
    facts.paperWidth = 816;
    facts.paperLength = 1056;
    facts.senderInfo = 8370;
    facts.name = CXString(u"Tom <Tiller> & Sons, Ltd. Forty chars!!!");
    facts.email = CXString(u"tom&jerry@example.com");
    // A control character XML cannot hold becomes the replacement character.
    facts.organization = CXString(u"Org\u0001");
    facts.faxNumber = CXString(u"+1 555 0100");
    facts.voiceNumber = CXString(u"+1 555 0101");
    facts.recipientInfo = 8362;
    facts.customRecipient = true;
    facts.customText = CXString(u"Attn: \"R&D\"");
    const CXString xml = jobdata::CoverSheetXml(facts);
    EXPECT_EQ(tavik::test::XmllintComplaints(Wrapped(xml)), "");
    EXPECT_EQ(xml.ToUtf8(),
              "<PaperSizeX>816</PaperSizeX><PaperSizeY>1056</PaperSizeY><SenderInfo>8370</SenderInfo>"
              "<Name>Tom &lt;Tiller&gt; &amp; Sons, Ltd. Forty</Name><Email>tom&amp;jerry@example.com</Email>"
              "<Organization>Org\xEF\xBF\xBD</Organization><FaxNumber>+1 555 0100</FaxNumber>"
              "<VoiceNumber>+1 555 0101</VoiceNumber><RecipientInfo>8362</RecipientInfo>"
              "<CustomRecipientText>Attn: \"R&amp;D\"</CustomRecipientText>");

    // Each field at its length: one character more is cut.
    struct Cut {
        const char* name;
        CXString jobdata::CoverSheetFacts::*field;
        std::size_t most;
        const char* element;
    };
    const Cut cuts[] = {
        {"name", &jobdata::CoverSheetFacts::name, 31, "Name"},
        {"fax number", &jobdata::CoverSheetFacts::faxNumber, 46, "FaxNumber"},
        {"organisation", &jobdata::CoverSheetFacts::organization, 59, "Organization"},
        {"voice number", &jobdata::CoverSheetFacts::voiceNumber, 46, "VoiceNumber"},
        {"e-mail", &jobdata::CoverSheetFacts::email, 59, "Email"},
        {"custom text", &jobdata::CoverSheetFacts::customText, 31, "CustomRecipientText"},
    };
    for (const Cut& cut : cuts) {
        jobdata::CoverSheetFacts one = facts;
        one.*cut.field = CXString(std::u16string(cut.most + 1, u'x').c_str());
        const std::string text = jobdata::CoverSheetXml(one).ToUtf8();
        const std::string element = std::string("<") + cut.element + ">" + std::string(cut.most, 'x') + "</";
        EXPECT_NE(text.find(element), std::string::npos) << cut.name << ": " << text;
    }

    // Hidden sender information: no sender fields; no custom text without
    // the custom recipient information.
    facts.senderHidden = true;
    facts.customRecipient = false;
    EXPECT_EQ(jobdata::CoverSheetXml(facts).ToUtf8(),
              "<PaperSizeX>816</PaperSizeX><PaperSizeY>1056</PaperSizeY><SenderInfo>8370</SenderInfo>"
              "<RecipientInfo>8362</RecipientInfo>");
}

class JobDataWatermarkTest : public JobDataTest {
protected:
    void Section(const CXString& path, int id, const std::vector<std::pair<const char16_t*, const char16_t*>>& keys)
    {
        std::filesystem::create_directories(std::filesystem::path(path.ToUtf8()).parent_path());
        const UTF8Ini ini(path);
        const std::u16string section = CXString::FromUtf8(std::to_string(id)).Str();
        for (const auto& [key, value] : keys) {
            ini.CustomWritePrivateProfileString(section.c_str(), key, value);
        }
    }
    // A text watermark of density 0 in the user's file.
    CXString TextWatermark(int id)
    {
        WatermarkVerticalFeature* watermark = m_holder.MakeWatermarkVerticalFeature();
        const CXString path = watermark->GetWatermarkIniPath();
        Section(path, id,
                {{u"Watermark Type", u"0"}, {u"Density", u"0"}, {u"XOffset", u"-5"}, {u"YOffset", u"7"},
                 {u"Version", u"4"}, {u"Text", u"Draft <internal> & confidential"}, {u"Red", u"200"},
                 {u"Blue", u"10"}, {u"Green", u"20"}, {u"FontHeight", u"72"}, {u"FontEscapement", u"450"},
                 {u"FontWeight", u"700"}, {u"FontItalic", u"1"}, {u"FontUnderline", u"0"}, {u"FontStrikeOut", u"0"},
                 {u"FontCharSet", u"0"}, {u"Portrait", u"1"}, {u"FontFaceName", u"Arial"}});
        return path;
    }
};

TEST_F(JobDataWatermarkTest, EachWatermarkTypeGivesItsFragments)
{
    const CXString path = TextWatermark(3);
    Section(path, 4,
            {{u"Watermark Type", u"1"}, {u"Density", u"101"}, {u"TimeStampFormat", u"2"}, {u"FontFaceName", u"A&B"}});
    Section(path, 5, {{u"Watermark Type", u"2"}, {u"Density", u"100"}, {u"Scale", u"80"}, {u"BmpFile", u"/a<b>.bmp"}});
    Section(path, 6, {{u"Watermark Type", u"-1"}, {u"Density", u"1"}});
    Section(path, 7, {{u"Watermark Type", u"9"}, {u"Density", u"-3"}});
    struct Case {
        int id;
        bool drawMode;
        const char* expected;
    };
    const Case cases[] = {
        {3, false,
         "<IniDataType>37</IniDataType><Type>0</Type><Density>25</Density><XOffset>-5</XOffset><YOffset>7</YOffset>"
         "<Version>4</Version><TvkWmText>Draft &lt;internal&gt; &amp; confidential</TvkWmText><Red>200</Red>"
         "<Blue>10</Blue><Green>20</Green><FontHeight>72</FontHeight><FontEsc>450</FontEsc>"
         "<FontWeight>700</FontWeight><FontItalic>1</FontItalic><FontUnderline>0</FontUnderline>"
         "<FontStrikeOut>0</FontStrikeOut><FontCharSet>0</FontCharSet><Portrait>1</Portrait>"
         "<FontFace>Arial</FontFace>"},
        {4, true,
         "<IniDataType>38</IniDataType><DrawMode>7172</DrawMode><Type>1</Type><Density>25</Density>"
         "<XOffset>0</XOffset><YOffset>0</YOffset><Version>0</Version><TvkWmText>2</TvkWmText><Red>0</Red>"
         "<Blue>0</Blue><Green>0</Green><FontHeight>0</FontHeight><FontEsc>0</FontEsc><FontWeight>0</FontWeight>"
         "<FontItalic>0</FontItalic><FontUnderline>0</FontUnderline><FontStrikeOut>0</FontStrikeOut>"
         "<FontCharSet>0</FontCharSet><Portrait>0</Portrait><FontFace>A&amp;B</FontFace>"},
        {5, false,
         "<IniDataType>37</IniDataType><Type>2</Type><Density>100</Density><XOffset>0</XOffset><YOffset>0</YOffset>"
         "<Version>0</Version><Scale>80</Scale><ImageFile>/a&lt;b&gt;.bmp</ImageFile>"},
        {6, false,
         "<IniDataType>37</IniDataType><Type>0</Type><Density>1</Density><XOffset>0</XOffset><YOffset>0</YOffset>"
         "<Version>0</Version>"},
        {7, false,
         "<IniDataType>37</IniDataType><Type>9</Type><Density>25</Density><XOffset>0</XOffset><YOffset>0</YOffset>"
         "<Version>0</Version>"},
    };
    for (const Case& c : cases) {
        jobdata::WatermarkPass pass;
        pass.iniDataType = c.drawMode ? 38 : 37;
        pass.withDrawMode = c.drawMode;
        pass.drawMode = 7172;
        pass.id = c.id;
        pass.iniPath = path;
        const CXString xml = jobdata::WatermarkXml(pass);
        const std::string text = xml.ToUtf8();
        if (c.id == 6) {
            // A watermark without its text keys: only the common ones.
            EXPECT_EQ(text.substr(0, std::string(c.expected).size()), c.expected) << c.id;
        } else {
            EXPECT_EQ(text, c.expected) << c.id;
        }
        EXPECT_EQ(tavik::test::XmllintComplaints(Wrapped(xml)), "") << c.id;
    }
}

// A fax job with a cover sheet and a watermark on the job and on the
// sheet: the three descriptions go out; the fax data file goes out
// compressed and is deleted when the user keeps nothing of it.
TEST_F(JobDataWatermarkTest, AFaxJobWritesItsCoverSheetItsWatermarksAndItsDataFile)
{
    TextWatermark(3);
    LanFaxVerticalFeature* lanFax = m_holder.MakeLanFaxVerticalFeature();
    const CXString coverPath = lanFax->GetFaxWatermarkIniPath();
    Section(coverPath, 2, {{u"Watermark Type", u"2"}, {u"Density", u"40"}, {u"Scale", u"50"}, {u"BmpFile", u"x.bmp"}});
    lanFax->GetFaxDataFilePath(m_printer.GetPrinterName());
    const std::string dataFile = lanFax->GetFaxDataFile().ToUtf8();
    std::filesystem::create_directories(std::filesystem::path(dataFile).parent_path());
    std::string content = "[General]\r\nVersion=5\r\nRecipients=1\r\n";
    content += std::string(3000, 'r');
    std::ofstream(dataFile, std::ios::binary) << content;

    const DWORD jobId = StartJob(u"Fax.pdf");
    ASSERT_NE(jobId, 0u);
    const AttributeBytesRawList cover = Raw({
        StringEntry(FeatureNumber("tkdv-lanfax-coversheet-name"), CXString(std::u16string(40, u'N').c_str())),
        StringEntry(FeatureNumber("tkdv-lanfax-coversheet-email"), CXString("a&b@example.com")),
        Dimensional("tkdv-lanfax-coversheet-media-size-x", 8.5),
        Dimensional("tkdv-lanfax-coversheet-media-size-y", 11.0),
        NewOptionEntry(FeatureNumber("tkdv-lanfax-coversheet-watermark"), CXString("2")),
    });
    const AttributeBytesRawList fax = Raw({
        OptionEntry(FeatureNumber("tkdv-lanfax-coversheet"), Value("tkdv-lanfax-coversheet", "lanfax-coversheet-on")),
        OptionEntry(FeatureNumber("tkdv-lanfax-senderinfo"), Value("tkdv-lanfax-senderinfo", "lanfax-senderinfo-show")),
        ListEntry(FeatureNumber("tkdv-lanfax-coversheet-col"), 0, cover),
    });
    std::vector<std::uint8_t> bytes = JobDevmode({
        OptionEntry(FeatureNumber("tkdv-job-type"), Value("tkdv-job-type", "fax")),
        IntegerEntry(FeatureNumber("tkdv-watermark"), 3),
        ListEntry(FeatureNumber("fax-out-col"), 0, fax),
    });
    XDevmode job(reinterpret_cast<DEVMODEW*>(bytes.data()));
    {
        ClientJobDataVerticalFeature writer(Handle(), jobId, Dc());
        m_ui->AddJobDataDocuments(writer, m_holder, job, m_printer.GetPrinterName());
        EXPECT_TRUE(writer.CommitAdditions());
    }

    CXString sheet;
    ASSERT_TRUE(Parameter(jobId, jobdata::kParameterCoverSheet, sheet));
    EXPECT_NE(sheet.ToUtf8().find("<PaperSizeX>816</PaperSizeX><PaperSizeY>1056</PaperSizeY>"), std::string::npos)
        << sheet.ToUtf8();
    EXPECT_NE(sheet.ToUtf8().find("<Name>" + std::string(31, 'N') + "</Name>"), std::string::npos) << sheet.ToUtf8();
    EXPECT_NE(sheet.ToUtf8().find("<SenderInfo>" + std::to_string(Value("tkdv-lanfax-senderinfo", "lanfax-senderinfo-show")) +
                                  "</SenderInfo>"),
              std::string::npos)
        << sheet.ToUtf8();
    EXPECT_NE(sheet.ToUtf8().find("<Email>a&amp;b@example.com</Email>"), std::string::npos) << sheet.ToUtf8();
    EXPECT_EQ(tavik::test::XmllintComplaints(Wrapped(sheet)), "");
    CXString jobWatermark;
    ASSERT_TRUE(Parameter(jobId, jobdata::kParameterJobWatermark, jobWatermark));
    EXPECT_EQ(jobWatermark.ToUtf8().rfind("<IniDataType>37</IniDataType><Type>0</Type><Density>25</Density>", 0), 0u);
    CXString coverWatermark;
    ASSERT_TRUE(Parameter(jobId, jobdata::kParameterCoverSheetWatermark, coverWatermark));
    const std::string blended = std::to_string(Value("tkdv-lanfax-coversheet-watermark-drawmode", "blended"));
    EXPECT_EQ(coverWatermark.ToUtf8(), "<IniDataType>38</IniDataType><DrawMode>" + blended +
                                           "</DrawMode><Type>2</Type><Density>40</Density><XOffset>0</XOffset>"
                                           "<YOffset>0</YOffset><Version>0</Version><Scale>50</Scale>"
                                           "<ImageFile>x.bmp</ImageFile>");

    // The data file: its size, then zlib's deflate of its bytes.
    CXString data;
    ASSERT_TRUE(Parameter(jobId, jobdata::kParameterFaxDataFile, data));
    const std::string unpacked = tavik::test::Python3Output(
        "import base64, struct, sys, zlib\n"
        "b = base64.b64decode(''.join(open(sys.argv[1]).read().split()), validate=True)\n"
        "size, = struct.unpack('<I', b[:4])\n"
        "body = zlib.decompress(b[4:])\n"
        "print(size, len(body), body.startswith(b'[General]\\r\\nVersion=5\\r\\n'))\n",
        data.ToUtf8());
    EXPECT_EQ(unpacked, std::to_string(content.size()) + " " + std::to_string(content.size()) + " True\n");
    EXPECT_FALSE(std::filesystem::exists(dataFile)) << "nothing of the file was to be kept";
}

TEST_F(JobDataWatermarkTest, AJobWithoutWatermarksOrFaxWritesNothing)
{
    const DWORD jobId = StartJob(u"Plain.txt");
    std::vector<std::uint8_t> bytes = JobDevmode({IntegerEntry(FeatureNumber("tkdv-watermark"), 0)});
    XDevmode job(reinterpret_cast<DEVMODEW*>(bytes.data()));
    ClientJobDataVerticalFeature writer(Handle(), jobId, Dc());
    m_ui->AddJobDataDocuments(writer, m_holder, job, m_printer.GetPrinterName());
    writer.CommitAdditions();
    for (const std::uint32_t id : {37u, 38u, 39u, 44u}) {
        CXString text;
        EXPECT_FALSE(Parameter(jobId, id, text)) << id;
    }
}

TEST_F(JobDataWatermarkTest, AFaxDataFileIsSentOnlyWhenItIsThereAndWithinItsLimit)
{
    LanFaxVerticalFeature* lanFax = m_holder.MakeLanFaxVerticalFeature();
    lanFax->GetFaxDataFilePath(m_printer.GetPrinterName());
    const std::string dataFile = lanFax->GetFaxDataFile().ToUtf8();
    std::filesystem::create_directories(std::filesystem::path(dataFile).parent_path());
    const DWORD jobId = StartJob(u"Fax.pdf");
    struct Case {
        const char* name;
        long size;  // -1: no file
        bool link;
        bool sent;
    };
    const Case cases[] = {
        {"no file", -1, false, false},
        {"at the limit", static_cast<long>(jobdata::kMaxFaxDataFileBytes), false, true},
        {"one byte beyond it", static_cast<long>(jobdata::kMaxFaxDataFileBytes) + 1, false, false},
        {"a link to a file", 100, true, false},
    };
    const std::string elsewhere = m_root + "/elsewhere.fax";
    for (const Case& c : cases) {
        std::filesystem::remove(dataFile);
        if (c.size >= 0) {
            const std::string target = c.link ? elsewhere : dataFile;
            std::ofstream(target, std::ios::binary) << std::string(static_cast<std::size_t>(c.size), 'f');
            if (c.link) {
                std::filesystem::create_symlink(elsewhere, dataFile);
            }
        }
        ClientJobDataVerticalFeature writer(Handle(), jobId, Dc());
        EXPECT_EQ(m_ui->AddLanFaxDataFile(writer, m_holder, m_printer.GetPrinterName()), c.sent) << c.name;
        CXString text;
        EXPECT_EQ(writer.GetStringFromParameterList(jobdata::kParameterFaxDataFile, text), c.sent) << c.name;
    }
}

// ---- The smart card ----

class FileCard : public SmartCardIdentity {
public:
    explicit FileCard(std::vector<std::uint8_t> der) : m_der(std::move(der)) {}
    bool GetKeyExchangeCertificate(std::vector<std::uint8_t>& der) override
    {
        der = m_der;
        return !m_der.empty();
    }

private:
    std::vector<std::uint8_t> m_der;
};

class SmartCardTest : public tavik::test::StateRootTest {
protected:
    ~SmartCardTest() override { SmartCardIdentity::Install(nullptr); }

    // A certificate made by openssl req, in DER.
    std::vector<std::uint8_t> Certificate(const std::string& subject, const std::string& extension)
    {
        const std::string folder = m_root + "/card";
        std::filesystem::create_directories(folder);
        const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -outform DER -keyout '" +
                                    folder + "/key.pem' -out '" + folder + "/card.der' -subj '" + subject + "'" +
                                    (extension.empty() ? "" : " -addext '" + extension + "'") + " 2>&1";
        const tavik::test::ToolResult made = tavik::test::RunTool(command);
        EXPECT_EQ(made.exitCode, 0) << made.output;
        std::ifstream in(folder + "/card.der", std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Read(CXString& user, CXString& domain)
    {
        TavikUI* ui = new TavikUI;
        user = CXString("left over");
        domain = CXString("left over");
        const bool found = ui->GetSmartCardIdentity(user, domain);
        ui->Release();
        return found;
    }
};

TEST_F(SmartCardTest, TheUserIsThePrincipalNameUpToItsAtSignTheDomainItsComponentsFromTheLast)
{
    if (!tavik::test::RequireTool("openssl")) {
        return;
    }
    const std::string upn = "subjectAltName=otherName:1.3.6.1.4.1.311.20.2.3;UTF8:jdoe@corp.example";
    struct Case {
        const char* name;
        std::string subject;
        std::string extension;
        bool found;
        const char* user;
        const char* domain;
    };
    const Case cases[] = {
        {"principal name and components", "/DC=example/DC=corp/DC=emea/CN=John Doe", upn, true, "jdoe",
         "emea.corp.example"},
        {"no components", "/CN=John Doe/O=Corp", upn, true, "jdoe", ""},
        {"another alternative name only", "/DC=example/DC=corp/CN=John Doe", "subjectAltName=DNS:host.example", false,
         "", "corp.example"},
        {"no alternative names", "/DC=example/CN=John Doe", "", false, "", "example"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmartCardIdentity::Install(std::make_shared<FileCard>(Certificate(c.subject, c.extension)));
        CXString user;
        CXString domain;
        EXPECT_EQ(Read(user, domain), c.found);
        EXPECT_EQ(user.ToUtf8(), c.user);
        EXPECT_EQ(domain.ToUtf8(), c.domain);
    }
}

TEST_F(SmartCardTest, NoCardOrNoCertificateGivesNoUser)
{
    struct Case {
        const char* name;
        std::shared_ptr<SmartCardIdentity> card;
    };
    const Case cases[] = {
        {"no card", nullptr},
        {"a card without a certificate", std::make_shared<FileCard>(std::vector<std::uint8_t>())},
        {"bytes that are no certificate", std::make_shared<FileCard>(std::vector<std::uint8_t>{0x30, 0x03, 1, 2, 3})},
    };
    for (const Case& c : cases) {
        SmartCardIdentity::Install(c.card);
        CXString user;
        CXString domain;
        EXPECT_FALSE(Read(user, domain)) << c.name;
        EXPECT_TRUE(user.IsEmpty()) << c.name;
        EXPECT_TRUE(domain.IsEmpty()) << c.name;
    }
}

}  // namespace documenteventjobdata_test
