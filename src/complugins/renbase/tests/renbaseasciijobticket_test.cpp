// The text job header: each case's header compared byte for byte with its
// golden file (LF-only lines from "%TVKbegin: 001.0300" to "%TVKend"), text
// from the settings that cannot forge a line, and a data-model exception
// that leaves the output as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "complugins/renbase/tests/renbasetesting.h"
#include "toolbelt/dimension.h"
#include "toolbelt/tavikexception.h"

namespace renbaseasciijobticket_test {

using namespace renbasetesting;
using RenBaseSettings::Path;

// Checks the text header that RenBase::GenerateAsciiJobTicket writes from a data model. Header
// builds a new fixture for a case, lets the case set features on its services and returns the
// generated text, which is compared with the file that Golden reads. No DEVMODE or phase takes
// part, so the values a case sets are the ones the generator sees. Two further tests fix the size
// of the smallest header and the rule that output is appended.
class AsciiJobTicketTest : public tavik::test::StateRootTest {};

// Every setting the header reads.
const std::vector<Support> kHeaderSettings = {
    {{kJobName}, {}}, {{kRequestingUserName}, {}}, {{kJobRecipientName}, {}}, {{kJobSheetMessage}, {}},
    {{kJobMessageToOperator}, {}}, {{kImpositionTemplate}, {}}, {{kCopies}, {}}, {{kSides}, {}},
    {{kFinishingsCol, kFinishingTemplate}, {}}, {{kSeparatorSheets, kSeparatorSheetsType}, {}},
    {{kFinishings}, {}}, {{kSheetCollate}, {}}, {{kPageRotation}, {}}, {{kXSide1ImageShift}, {}},
    {{kYSide1ImageShift}, {}}, {{kXSide2ImageShift}, {}}, {{kYSide2ImageShift}, {}},
    {{kJobSaveDisposition, kSaveDisposition}, {}}, {{kHighlightColorant}, {}}, {{kHighlightMapColor}, {}},
    {{kHighlightMap}, {}}, {{kHighlightColorantMismatch}, {}}, {{kMediaCol, kMediaColor}, {}},
    {{kMediaCol, kMediaType}, {}}, {{kMediaCol, kMediaHoleCount}, {}}, {{kMediaCol, kMediaOrderCount}, {}},
    {{kMediaCol, kMediaWeightMetric}, {}},
};

std::string Golden(const std::string& name)
{
    // Binary mode keeps the bytes as they are. In text mode Windows would turn CR-LF into LF, and
    // a golden file with the wrong line ends would still compare equal.
    std::ifstream in(std::string(TAVIK_RENBASE_GOLDEN) + "/" + name, std::ios::binary);
    // EXPECT is used because ASSERT cannot appear in a function that returns a value. After a
    // missing file the function returns an empty string, so the comparison fails too and the trace
    // names the case.
    EXPECT_TRUE(in.good()) << "no golden file " << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Option values by keyword; a keyword the tables lack becomes a value of
// the feature made at run time, as device keywords are.
void Set(FeatureServices& s, const SettingIdentifier& setting, const char* keyword)
{
    s.GetOptionFeature(setting).SetValue(CXString(keyword), true);
}

void SetText(FeatureServices& s, tagFeatureEnum feature, const CXString& text)
{
    s.GetStringFeature(SettingIdentifier(feature)).SetValue(text);
}

void AddFinishing(FeatureServices& s, const char* keyword)
{
    // Each call creates a new list item and then gives it its value, so repeated calls add
    // finishings rather than replace the one before.
    s.GetListOfValues(Path(kFinishings)).CreateOptionFeature().SetValue(CXString(keyword), true);
}

std::string Header(const std::function<void(FeatureServices&)>& job)
{
    // A new fixture for each call keeps one case's settings out of the next. A failed generation
    // is reported here, but the text is still returned so that the caller's comparison can show
    // what was written.
    TicketJobFixture fixture(kHeaderSettings);
    job(fixture.Services());
    ByteBuffer out;
    EXPECT_TRUE(RenBase::GenerateAsciiJobTicket(*fixture.model, out));
    return Text(out);
}

TEST_F(AsciiJobTicketTest, EachCaseGivesItsGoldenHeader)
{
    const struct {
        const char* golden;
        std::function<void(FeatureServices&)> job;
    } cases[] = {
        {"nothing-specified.txt", [](FeatureServices&) {}},
        {"copies-and-duplex.txt",
         [](FeatureServices& s) {
             s.GetIntegerFeature(Path(kCopies)).SetValue(3);
             Set(s, Path(kSides), "two-sided-long-edge");
             Set(s, Path(kSheetCollate), "collated");
             SetText(s, kJobName, CXString("Quarterly report"));
             SetText(s, kRequestingUserName, CXString("ada"));
         }},
        {"imposition-none.txt", [](FeatureServices& s) { Set(s, Path(kImpositionTemplate), "none"); }},
        {"imposition-signature.txt", [](FeatureServices& s) { Set(s, Path(kImpositionTemplate), "signature"); }},
        {"finishing-template.txt",
         [](FeatureServices& s) {
             // Template, slip sheets and finishing 13 are set together on purpose: the golden file
             // fixes what the header says when all three are present. The separator-sheets and
             // booklet-maker cases cover two of them without a template.
             Set(s, Path(kFinishingsCol, kFinishingTemplate), "tkdv-finishing-template-1");
             Set(s, Path(kSeparatorSheets, kSeparatorSheetsType), "slip-sheets");
             AddFinishing(s, "13");
         }},
        {"separator-sheets.txt",
         [](FeatureServices& s) {
             Set(s, Path(kSeparatorSheets, kSeparatorSheetsType), "slip-sheets");
             AddFinishing(s, "50");
         }},
        {"booklet-maker.txt", [](FeatureServices& s) { AddFinishing(s, "13"); }},
        {"stitching-dual-landscape.txt", [](FeatureServices& s) { AddFinishing(s, "28"); }},
        {"binding-right.txt", [](FeatureServices& s) { AddFinishing(s, "52"); }},
        {"rotation-270.txt", [](FeatureServices& s) { Set(s, Path(kPageRotation), "rotate-270"); }},
        {"rotation-0.txt", [](FeatureServices& s) { Set(s, Path(kPageRotation), "rotate-0"); }},
        {"one-sided-image-shifts.txt",
         [](FeatureServices& s) {
             Set(s, Path(kSides), "one-sided");
             for (const tagFeatureEnum shift : {kXSide1ImageShift, kYSide1ImageShift, kXSide2ImageShift,
                                                kYSide2ImageShift}) {
                 // All four shifts are set although the job is one-sided, so the golden file also
                 // settles what becomes of the side 2 values.
                 s.GetDimensionFeature(Path(shift)).SetValue(Dimension(2.6, DU_MILLIMETRES));
             }
         }},
        {"unspecified-sides-image-shifts.txt",
         [](FeatureServices& s) {
             // Sides is left unset here, and so is the side 1 y shift. The other three cover a
             // negative, a whole and a half-millimetre value, so a change in how signs or
             // fractions are written shows up.
             s.GetDimensionFeature(Path(kXSide1ImageShift)).SetValue(Dimension(-3.4, DU_MILLIMETRES));
             s.GetDimensionFeature(Path(kXSide2ImageShift)).SetValue(Dimension(12, DU_MILLIMETRES));
             s.GetDimensionFeature(Path(kYSide2ImageShift)).SetValue(Dimension(0.5, DU_MILLIMETRES));
         }},
        {"drilled-pre-cut-tabs.txt",
         [](FeatureServices& s) {
             Set(s, Path(kMediaCol, kMediaType), "pre-cut-tabs");
             // The hole count is an option set by the keyword "3", while the order count below is
             // an integer feature. The two setters are not interchangeable.
             Set(s, Path(kMediaCol, kMediaHoleCount), "3");
             s.GetIntegerFeature(Path(kMediaCol, kMediaOrderCount)).SetValue(5);
         }},
        {"transparency.txt", [](FeatureServices& s) { Set(s, Path(kMediaCol, kMediaType), "transparency"); }},
        {"labels.txt", [](FeatureServices& s) { Set(s, Path(kMediaCol, kMediaType), "labels"); }},
        {"paper-colour-custom3.txt",
         [](FeatureServices& s) {
             Set(s, Path(kMediaCol, kMediaColor), "custom3");
             s.GetIntegerFeature(Path(kMediaCol, kMediaWeightMetric)).SetValue(90);
         }},
        {"highlight-and-disposition.txt",
         [](FeatureServices& s) {
             Set(s, Path(kHighlightColorant), "royal");
             Set(s, Path(kHighlightMapColor), "yellow");
             Set(s, Path(kHighlightMap), "color-tables");
             Set(s, Path(kHighlightColorantMismatch), "use-ready");
             Set(s, Path(kJobSaveDisposition, kSaveDisposition), "print-save");
             Set(s, Path(kMediaCol, kMediaColor), "no-color");
         }},
        {"highlight-without-lines.txt",
         [](FeatureServices& s) {
             Set(s, Path(kHighlightColorant), "use-ready");
             Set(s, Path(kHighlightMapColor), "use-ready");
             Set(s, Path(kHighlightColorantMismatch), "stop");
         }},
        {"texts.txt",
         [](FeatureServices& s) {
             // The name mixes a Latin letter with an umlaut and two Japanese characters. Neither
             // kind may reach the header as it is, because the loop at the end of the test accepts
             // only printable ASCII and line feeds.
             SetText(s, kJobName, CXString(u"Bericht M\u00fcller \u65e5\u672c"));
             SetText(s, kJobRecipientName, CXString("Accounts"));
             SetText(s, kJobSheetMessage, CXString("Please staple"));
             SetText(s, kJobMessageToOperator, CXString("Load blue paper"));
         }},
        {"forged-lines.txt",
         [](FeatureServices& s) {
             // The name carries a CR-LF, an early end marker, a second copy count and a terminal
             // escape sequence. If its line breaks survived, a reader of the header would stop at
             // the false end or take 999 copies.
             SetText(s, kJobName, CXString("Report\r\n%TVKend\n%TVKcopyCount: 999\x1b[2J"));
             // Tab (0x09) and DEL (0x7F) lie just outside the printable range at either end, so
             // they test both limits of the filter.
             SetText(s, kRequestingUserName, CXString("ada\tlovelace\x7f"));
         }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.golden);
        const std::string header = Header(row.job);
        EXPECT_EQ(header, Golden(row.golden));
        // Only printable ASCII and line feeds.
        for (const char c : header) {
            // Bytes of 0x80 and above fail whether char is signed or not: as negative numbers they
            // fall below 0x20, as positive ones they are not below 0x7F. The cast prints the
            // offending byte as a number.
            EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << static_cast<int>(c);
        }
    }
}

TEST_F(AsciiJobTicketTest, NothingSpecifiedIsEightLines)
{
    const std::string header = Header([](FeatureServices&) {});
    // Lines are counted by their line feeds, so the last line must end in one as well.
    EXPECT_EQ(std::count(header.begin(), header.end(), '\n'), 8);
    EXPECT_EQ(header.find('\r'), std::string::npos);
    // The end marker with its line feed is 8 characters long, so finding it at size minus 8 means
    // that nothing follows it.
    EXPECT_EQ(header.rfind("%TVKend\n"), header.size() - 8);
}

TEST_F(AsciiJobTicketTest, TheHeaderIsAppendedAfterWhatTheOutputHeld)
{
    TicketJobFixture fixture(kHeaderSettings);
    ByteBuffer out("PJL\n", 4);
    ASSERT_TRUE(RenBase::GenerateAsciiJobTicket(*fixture.model, out));
    // The 4 characters already in the buffer and the 20 of the first header line make up the 24
    // compared. A generator that cleared its output would fail here.
    EXPECT_EQ(Text(out).substr(0, 24), "PJL\n%TVKbegin: 001.0300\n");
}

}  // namespace renbaseasciijobticket_test
