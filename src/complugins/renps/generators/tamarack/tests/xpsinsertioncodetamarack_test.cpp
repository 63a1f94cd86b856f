// The tamarack family's generator and what it sends: the job-type
// templates as tables (lengths, indentation, the passcode field under the
// device prelude), the colour access PIN cases, the job patch under
// Ghostscript with small driver scripts, the job identification with its
// escaped names, the job type by password length, finishing, trays, and the
// universal configuration's block and booklet rotation.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "complugins/renps/tests/jobsettingsfixture.h"
#include "complugins/renps/renpsresources.h"
#include "tavik/ghostscript.h"
#include "complugins/renps/generators/tamarack/xpsinsertioncodetamarack.h"
#include "complugins/renps/generators/tamarack/xpsinsertioncodetamaracktemplates.h"

namespace xpsinsertioncodetamarack_test {

using namespace renpstest;

// Most expectations read one of these two insertion points. Stapling, job type, colour and PIN
// items are looked for at the first. The tray, the page size and the universal configuration's
// block are looked for at the second.
constexpr std::int32_t kSetup = PSINJECT_BEGINSETUP;
constexpr std::int32_t kPageSetup = PdlInsertion::kIndexPageSetup;

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa". The template test relies on this when it counts single percent signs.
std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The "*Feature Option" of every feature comment of the text, in order.
std::vector<std::string> Features(const std::string& text)
{
    std::vector<std::string> out;
    const std::string mark = "%%BeginFeature: *";
    // Only this exact mark is found, so an item under %%BeginNonPPDFeature, such as the copies, is
    // not in the result. If the last comment has no line feed, find gives npos and substr takes
    // the rest of the text.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
        const std::size_t start = at + mark.size();
        out.push_back(text.substr(start, text.find('\n', start) - start));
    }
    return out;
}

// The device prelude's log of a stream, the prefix taken off.
std::vector<std::string> PreludeLog(const std::string& path)
{
    return tavik::test::DevicePreludeLog(TAVIK_DEVICE_PRELUDE, path);
}

// A log line must match as a whole. An expected text that is only the beginning of a logged line
// does not count, so the tests spell out every operand.
bool Logged(const std::vector<std::string>& log, const std::string& line)
{
    return std::find(log.begin(), log.end(), line) != log.end();
}

// The first page was printed, whatever the interpreter's default size.
bool FirstPagePrinted(const std::vector<std::string>& log)
{
    // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
    // The blank after the 1 keeps "page 10" from passing as the first page.
    return std::any_of(log.begin(), log.end(), [](const std::string& line) { return line.rfind("page 1 ", 0) == 0; });
}

std::string LogText(const std::vector<std::string>& log)
{
    std::string text;
    for (const std::string& line : log) {
        text += line + "\n";
    }
    return text;
}

// The job patch as the plug-in carries it.
std::string JobPatch()
{
    // The generator's output is compared with this text, and the Ghostscript runs put it in front
    // of their scripts, so both look at the same bytes.
    return RenPsFindPsProcResource(108);
}

// What a stream needs of the core driver's prolog for feature blocks.
constexpr const char* kFeatureProcs =
    "/featurebegin {countdictstack mark} bind def\n"
    "/featurecleanup {stopped {cleartomark countdictstack exch sub dup 0 gt {{end} repeat} "
    "{pop} ifelse (TVKLOG feature failed\\n) print} {cleartomark pop} ifelse} bind def\n";

// A test sets fields of m_code or entries of a settings list, lets MakeDevmode prepare m_settings
// and m_manager from that list, calls the generator or one of its steps, and closes the insertion
// list with FinishBuild before reading it. Tests that generate more than once put a new list in
// the building state into m_list each time. m_code and m_product are not renewed between the cases
// of a loop, so a field set for one case stays set for the next.
class TamarackJobTest : public PsPrinterTest {
protected:
    TamarackJobTest() : PsPrinterTest(u"Tavik Tamarack")
    {
        // Comes first, so that the two fields assigned below keep the values given here.
        PrepareInsertionCode(m_code, m_product, m_list);
        m_code.m_productUniqueId = CXString("TMR7");
        m_code.m_securePrintOnlyOverride = false;
    }

    // The job's DEVMODE: the paper (9 A4, 1 Letter, 8 A3), copies and
    // sides (1 simplex, 2 long edge).
    void MakeDevmode(const AttributeBytesIndexedList& list, std::int16_t paper = 9, std::int16_t copies = 1,
                     std::int16_t duplex = 1)
    {
        // Width and length are in tenths of a millimetre, as DEVMODE defines them. A4 is 2100 by
        // 2970, which makes 595 by 842 points, the page size the tests expect in the PostScript.
        // Any paper code other than 9 and 1 gets the A3 measures.
        MakeJobDevmode(list, [&](DEVMODEW& dm) {
            dm.dmCopies = copies;
            dm.dmPaperSize = paper;
            dm.dmPaperWidth = paper == 9 ? 2100 : paper == 1 ? 2159 : 2970;
            dm.dmPaperLength = paper == 9 ? 2970 : paper == 1 ? 2794 : 4200;
            dm.dmCollate = 1;
            dm.dmDuplex = duplex;
            // A DEVMODE member counts only when its flag is set in dmFields, so a member added
            // above needs its flag here. The flags are added to those already present, not put in
            // their place.
            dm.dmFields |= DM_COPIES | DM_PAPERSIZE | DM_COLLATE | DM_DUPLEX;
        });
    }

    // Runs the family's whole generator, always with a simplex job. A test that needs only one
    // step, or another duplex value, calls MakeDevmode and the step itself.
    void Generate(const AttributeBytesIndexedList& list, std::int16_t paper = 9, std::int16_t copies = 1)
    {
        MakeDevmode(list, paper, copies);
        m_code.InsertTamarackCode(m_printer, m_pdev, *m_settings, *m_manager, m_list);
        m_list.FinishBuild();
    }

    void GenerateUniversal(const AttributeBytesIndexedList& list)
    {
        MakeDevmode(list);
        m_code.InsertTamarackUniversalCode(m_printer, m_pdev, *m_settings, *m_manager, m_list);
        m_list.FinishBuild();
    }

    std::string At(std::int32_t index) { return Written(m_list, index); }

    ProductData m_product;
    XPSInsertionCode m_code{nullptr};
    PdlInsertionList m_list;
    // Keeps what the generator stores in it for the length of a test. The booklet and collation
    // tests use a local object for each case, so that nothing of an earlier run can answer for
    // them.
    XOemPdevPs m_pdev;
};

// ---- The templates ----

TEST(TamarackTemplatesTest, HaveTheirLengthsAndIndentation)
{
    // The length counts every character, the final line feed included. The templates ending in 4
    // and 6 differ by two, which fits the two additional zeros of the longer passcode field. A
    // deliberate change to a template's text has to be matched here.
    const struct {
        const char* name;
        const CXString& text;
        int length;
        int tabs;
    } cases[] = {
        {"SecurePrintJobTypeTemplate4", SecurePrintJobTypeTemplate4, 1406, 17},
        {"SecurePrintJobTypeTemplate6", SecurePrintJobTypeTemplate6, 1408, 17},
        {"ProofPrintJobTypeTemplate", ProofPrintJobTypeTemplate, 967, 17},
        {"PersonalPrintJobTypeTemplate", PersonalPrintJobTypeTemplate, 547, 17},
        {"PersonalSavedPrintJobTypeTemplate4", PersonalSavedPrintJobTypeTemplate4, 1438, 18},
        {"PersonalSavedPrintJobTypeTemplate6", PersonalSavedPrintJobTypeTemplate6, 1440, 18},
        {"SavedPrintJobTypeTemplate", SavedPrintJobTypeTemplate, 374, 16},
        {"PrintWithJobTypeTemplate", PrintWithJobTypeTemplate, 599, 16},
        {"PrintWithJobTypeTemplateLegacy", PrintWithJobTypeTemplateLegacy, 828, 17},
        {"ColorAccessTemplate", ColorAccessTemplate, 140, 16},
        {"ForceInterpolateOffTemplate", ForceInterpolateOffTemplate, 215, 18},
        {"ForceInterpolateOnTemplate", ForceInterpolateOnTemplate, 212, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text.GetLength(), c.length);
        const std::string text = c.text.ToUtf8();
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        EXPECT_NE(text.front(), '\t');
        // The indentation of each line after the first: the given number of tabs and then three
        // blanks. The PIN test below rebuilds the same prefix with 16 tabs for
        // ColorAccessTemplate.
        const std::string indent = std::string(static_cast<std::size_t>(c.tabs), '\t') + "   ";
        // Steps from line feed to line feed. The loop ends at the final one, where at + 1 equals
        // the size, so it depends on the text ending in a line feed.
        for (std::size_t at = text.find('\n'); at + 1 < text.size(); at = text.find('\n', at + 1)) {
            EXPECT_EQ(text.compare(at + 1, indent.size(), indent), 0) << "line after offset " << at;
            EXPECT_NE(text[at + 1 + indent.size()], '\t');
        }
        // Only the passcode and PIN templates take a value.
        const bool takesValue = c.text.ToUtf8().find("%s") != std::string::npos;
        // No template may hold a second placeholder, because formatString is given a single value.
        EXPECT_EQ(Count(text, "%s"), takesValue ? 1u : 0u);
        // Every percent sign must belong to a %s, since any other would be read as a format
        // directive. A template therefore can't hold a PostScript comment; the %%BeginFeature
        // lines the other tests look for have to come from the generator.
        EXPECT_EQ(Count(text, "%"), Count(text, "%s"));
    }
}

// The job type the device receives from each passcode template: the
// passcode right-aligned in its zero-filled field, then the job name.
TEST_F(TamarackJobTest, PasscodeTemplatesGiveTheDeviceTheZeroFilledField)
{
    // In the four-digit field "123" becomes 0123 and "42" becomes 0042, and the job name follows
    // without a separator. An empty password marks a template without a placeholder. The number at
    // the end of each expectation is the job type passed to setjobtype.
    const struct {
        const CXString& text;
        const char* password;
        const char* expected;
    } cases[] = {
        {SecurePrintJobTypeTemplate4, "1234", "setjobtype (1234report) 3"},
        {SecurePrintJobTypeTemplate4, "123", "setjobtype (0123report) 3"},
        {SecurePrintJobTypeTemplate6, "123456", "setjobtype (123456report) 3"},
        {PersonalSavedPrintJobTypeTemplate4, "42", "setjobtype (0042report) 11"},
        {PersonalSavedPrintJobTypeTemplate6, "654321", "setjobtype (654321report) 11"},
        {PrintWithJobTypeTemplate, "", "setjobtype (report) 12"},
        {ProofPrintJobTypeTemplate, "", "setjobtype (report) 1"},
        {PersonalPrintJobTypeTemplate, "", "setjobtype (report) 6"},
        {SavedPrintJobTypeTemplate, "", "setjobtype (report) 2"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::string path = m_root + "/template" + std::to_string(n++) + ".ps";
        // The passcode goes into the template as hexadecimal digits, which the PostScript scanner
        // turns back into characters: 31323334 is 1234 again. Templates without a placeholder are
        // used as they are.
        const CXString code =
            *c.password != '\0' ? TavikUtilities::formatString(c.text, ToHexString(CXString(c.password))) : c.text;
        // The stream is a temporary object, so the file is written out and closed at the end of
        // this statement, before the interpreter opens it. The job patch stands before the
        // template because the templates use names it defines.
        std::ofstream(path, std::ios::binary)
            << "%!PS\n"
            << JobPatch() << "userdict /tavik$jobname <" << ToHexString(CXString("report")).ToUtf8() << "> put\n"
            << code.ToUtf8() << "(TVKLOG after\\n) print showpage\n";
        const std::vector<std::string> log = PreludeLog(path);
        EXPECT_TRUE(Logged(log, std::string("RRCustomProcs ") + c.expected));
        // The marker is printed after the template's code, so finding it shows that the stream
        // went on past the job type call.
        EXPECT_TRUE(Logged(log, "after"));
        EXPECT_TRUE(FirstPagePrinted(log));
    }
}

// ---- The job identification ----

TEST_F(TamarackJobTest, JobNameLosesTheWordProcessorPrefixAndNamesAreEscaped)
{
    // The name has the prefix to be removed as well as parentheses, which would unbalance or nest
    // a PostScript string if they went through unescaped.
    m_code.m_jobName = CXString("Microsoft Word - Report (final).docx");
    // A user name that would end its string and run as PostScript.
    m_code.m_userName = CXString(std::u16string(u"al) quit (\x01ice"));
    AttributeBytesIndexedList settings;
    Generate(settings);
    const std::string comments = At(PSINJECT_COMMENTS);
    // Each parenthesis has got a backslash and the control character 01 is gone, so "quit" remains
    // text inside the string and never becomes an operator.
    EXPECT_TRUE(Has(comments, "/USERNAME (al\\) quit \\(ice) def\n"));
    EXPECT_TRUE(Has(comments, "/FILENAME (Report \\(final\\).docx) def\n"));
    EXPECT_TRUE(Has(comments, "/JOBNAME  (Report \\(final\\).docx) def\n"));
    EXPECT_FALSE(Has(comments, "Microsoft Word"));
    // The device's job name is the prepared one, in hexadecimal.
    EXPECT_TRUE(Has(At(kSetup), "userdict /tavik$jobname <" +
                                    ToHexString(CXString("Report \\(final\\).docx")).ToUtf8() + "> put\n"));

    // Under the device the logged names are the user's own, one string each.
    const std::string path = m_root + "/logging.ps";
    // Only the comments' snippet is run, without the job patch. The logging code may therefore use
    // nothing but its own definitions and the procedures of the device prelude.
    std::ofstream(path, std::ios::binary) << "%!PS\n" << comments << "showpage\n";
    const std::vector<std::string> log = PreludeLog(path);
    // The scanner drops the backslashes when it reads the string, so the device logs the name with
    // plain parentheses.
    EXPECT_TRUE(Logged(log, "RRCustomProcs logusername (al) quit (ice)"));
    EXPECT_TRUE(Logged(log, "RRCustomProcs logjobname (Report (final).docx)"));
    EXPECT_TRUE(Logged(log, "RRCustomProcs logjobinfo"));
    EXPECT_TRUE(FirstPagePrinted(log));
}

TEST_F(TamarackJobTest, JobPatchIsThePluginsResourceUnlessTheProductHasOne)
{
    AttributeBytesIndexedList settings;
    Generate(settings);
    // With no command from the product, the resource is sent unchanged at the defaults, and
    // nothing of it may appear among the comments.
    EXPECT_EQ(At(PSINJECT_BEGINDEFAULTS), JobPatch());
    EXPECT_FALSE(Has(At(PSINJECT_COMMENTS), "JobPatchFile"));

    const std::string own = "% the product's own job patch\n";
    // The product's own patch replaces the resource and also changes its place: it is expected at
    // the comments, with the defaults left empty. Sending both would define the patch twice.
    m_product.SetPDLCommand(CXString("corvane-jobpatch-cmd"), CXString(), 3, ByteBuffer(own.data(), own.size()));
    // The first list is finished and still holds the resource, so the second run needs a new one
    // in the building state. Otherwise the check for empty defaults would look at old text.
    m_list = PdlInsertionList();
    m_list.SetState(PdlInsertionList::kStateBuilding);
    Generate(settings);
    EXPECT_EQ(At(PSINJECT_BEGINDEFAULTS), "");
    EXPECT_TRUE(Has(At(PSINJECT_COMMENTS), own));
}

TEST_F(TamarackJobTest, ApplicationNameStandsEscapedInTheProductsCommand)
{
    const std::string command = "/tavik$app (application-name-token) def\n";
    // The word application-name-token in the product's command is the placeholder that the
    // generator replaces; the rest of the command is passed on.
    m_product.SetPDLCommand(CXString("application_name-insertion-code"), CXString(), 3,
                            ByteBuffer(command.data(), command.size()));
    AttributeBytesIndexedList settings;
    MakeDevmode(settings);
    // Written straight into m_settings, so it has to come after MakeDevmode. The name loses its
    // directory and its extension, is put in lower case and then escaped: C:\Apps\My (Word).EXE
    // becomes my\(word\).
    m_settings->SetBytesValue(2, ByteBuffer(CXString("C:\\Apps\\My (Word).EXE")));
    m_code.AddTamarackJobIdentification(m_printer, m_pdev, *m_settings, *m_manager, m_list);
    m_list.FinishBuild();
    EXPECT_TRUE(Has(At(PSINJECT_COMMENTS), "/tavik$app (my\\(word\\)) def\n")) << At(PSINJECT_COMMENTS);
}

TEST_F(TamarackJobTest, ColorAccessPinIsFourDigits)
{
    // A short PIN is filled with zeros on the left, so 7 becomes 0007, and a long one is cut to
    // its first four digits, so 123456 becomes 1234. An empty PIN still sends 0000. A PIN with a
    // letter in it sends no item at all, just like a missing setting.
    const struct {
        const char* pin;  // nullptr: no PIN setting
        const char* sent; // nullptr: no item
    } cases[] = {
        {"7", "0007"}, {"123456", "1234"}, {"1234", "1234"}, {"", "0000"}, {"12a4", nullptr}, {nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pin != nullptr ? c.pin : "(none)");
        m_list = PdlInsertionList();
        m_list.SetState(PdlInsertionList::kStateBuilding);
        AttributeBytesIndexedList settings;
        // No setting and an empty setting are different cases with different results, so nullptr
        // must leave the list without an entry.
        if (c.pin != nullptr) {
            SetString(settings, TamarackIds::kColorAccess, c.pin);
        }
        Generate(settings);
        const std::string setup = At(kSetup);
        if (c.sent == nullptr) {
            EXPECT_FALSE(Has(setup, "validatecoloraccess"));
        } else {
            EXPECT_TRUE(Has(setup, "%%BeginFeature: *JobType color-access-pin\n"));
            EXPECT_TRUE(Has(setup, std::string("\n") + std::string(16, '\t') + "   " + c.sent +
                                       " /RRCustomProcs /ProcSet findresource /validatecoloraccess get exec\n"));
        }
    }
}

TEST_F(TamarackJobTest, JobTypeTemplateFollowsThePasswordLength)
{
    // Of these lengths only six digits select the six-digit field; five digits stay with the
    // four-digit one. In all three cases the password itself is handed over in full, as the check
    // of tavik$jobpassword shows.
    const struct {
        const char* password;
        bool sixDigitField;
    } cases[] = {{"123456", true}, {"12345", false}, {"1234", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        m_list = PdlInsertionList();
        m_list.SetState(PdlInsertionList::kStateBuilding);
        m_code.m_jobType = XpsIds::kSecurePrint;
        AttributeBytesIndexedList settings;
        SetString(settings, XpsIds::kJobPasswordOverride, c.password);
        Generate(settings);
        const std::string setup = At(kSetup);
        EXPECT_TRUE(Has(setup, "%%BeginFeature: *TVKJobType secure-print\n"));
        EXPECT_TRUE(Has(setup, "userdict /tavik$jobpassword <" + ToHexString(CXString(c.password)).ToUtf8() +
                                   "> put\n"));
        // The opening parenthesis is part of both searches. Without it the four zeros would also
        // be found inside the six, and the two expectations could not tell the templates apart.
        EXPECT_EQ(Has(setup, "(000000) putinterval"), c.sixDigitField);
        EXPECT_EQ(Has(setup, "(0000) putinterval"), !c.sixDigitField);
    }
}

TEST_F(TamarackJobTest, PrintWithWithoutSavedJobsSendsTheCopiesOnly)
{
    // ValueOf turns the option's name into the numeric value that m_jobType holds.
    m_code.m_jobType = ValueOf(XpsIds::kJobType, "print-with");
    AttributeBytesIndexedList settings;
    Generate(settings, 9, 3);
    const std::string setup = At(kSetup);
    // The count appears twice: in the feature comment, and again at the start of the code line as
    // the operand of what follows.
    EXPECT_TRUE(Has(setup, "%%BeginNonPPDFeature: *NumCopies 3\n3 /languagelevel where"));
    EXPECT_FALSE(Has(setup, "TVKJobType"));
    EXPECT_FALSE(Has(setup, "tavik$jobs"));
}

// ---- Finishing, trays and media ----

TEST_F(TamarackJobTest, FinishingKeepsTheLastValueOfEachKind)
{
    // The order of the values decides. With 20 before 110 the booklet remains and no stapling item
    // is sent, not even Stapling None. With 110 before 20 both the booklet and the front staple
    // are sent. The same value 20 gives the front position on Letter and A4 but the rear one on
    // A3, and an empty list still sends Stapling None.
    const struct {
        std::vector<const char*> finishings;
        std::int16_t paper;
        const char* stapling;  // nullptr: no stapling item
        bool booklet;
    } cases[] = {
        {{"20"}, 1, "Stapling Front", false},
        {{"20"}, 8, "Stapling Rear", false},
        {{"20", "110"}, 9, nullptr, true},
        {{"110", "20"}, 9, "Stapling Front", true},
        {{"28", "2000"}, 9, "Stapling Quad", false},
        {{}, 9, "Stapling None", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stapling != nullptr ? c.stapling : "no stapling");
        m_list = PdlInsertionList();
        m_list.SetState(PdlInsertionList::kStateBuilding);
        AttributeBytesIndexedList settings;
        SetOptionListByName(settings, XpsIds::kFinishings, c.finishings);
        Generate(settings, c.paper);
        const std::vector<std::string> features = Features(At(kSetup));
        const auto has = [&features](const std::string& f) {
            return std::find(features.begin(), features.end(), f) != features.end();
        };
        // Counts all stapling items, so a value that was replaced by a later one, or a None beside
        // a real position, fails the test even when the expected item is there.
        EXPECT_EQ(std::count_if(features.begin(), features.end(),
                                [](const std::string& f) { return f.rfind("Stapling ", 0) == 0; }),
                  c.stapling != nullptr ? 1 : 0);
        if (c.stapling != nullptr) {
            EXPECT_TRUE(has(c.stapling));
        }
        EXPECT_EQ(has("Booklet Fold Fold, Staple"), c.booklet);
        // None of these cases results in punching, and each has to say so with an explicit item
        // instead of leaving it out.
        EXPECT_TRUE(has("Punch None"));
    }
}

TEST_F(TamarackJobTest, TrayAndMediaTypeItemsAtThePageSetup)
{
    // MediaPosition counts from zero, so tray 3 is position 2, and naming a tray turns TraySwitch
    // off. The automatic choice clears the position with null and turns switching on. The bypass
    // tray sends no tray item.
    const struct {
        const char* tray;
        const char* option;  // nullptr: no tray item
        const char* code;
    } cases[] = {
        {"tray-3", "Media Tray Tray 3",
         " tavik$pagedevice /MediaPosition 2 put tavik$pagedevice /TraySwitch false put"},
        {"automatic", "Media Tray AutoSelect",
         " tavik$pagedevice /MediaPosition null put tavik$pagedevice /TraySwitch true put"},
        {"bypass-tray", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tray);
        m_list = PdlInsertionList();
        m_list.SetState(PdlInsertionList::kStateBuilding);
        AttributeBytesIndexedList settings;
        MakeDevmode(settings);
        // The tray is set directly in m_code, and only the media step is run, so the page setup
        // holds nothing from the generator's other steps.
        m_code.m_inputTray = ValueOf(XpsIds::kInputTray, c.tray);
        m_code.AddTamarackMedia(m_printer, m_pdev, *m_settings, *m_manager, m_list);
        m_list.FinishBuild();
        const std::string page = At(kPageSetup);
        EXPECT_EQ(Has(page, "Media Tray"), c.option != nullptr);
        if (c.option != nullptr) {
            EXPECT_TRUE(Has(page, std::string("%%BeginFeature: *") + c.option + "\n\t" + c.code + "\n"));
        }
        // The page size is sent for every tray, the bypass tray included. The copy operator merges
        // it into tavik$pagedevice and leaves that dictionary on the stack, so the tray entries
        // collected before and the size reach the device in one call.
        EXPECT_TRUE(Has(page, "\t<</PageSize [595 842]>> tavik$pagedevice copy tavik$setpagedevice\n"));
    }

    // With the property policy ignoring the media, the class is cleared.
    m_list = PdlInsertionList();
    m_list.SetState(PdlInsertionList::kStateBuilding);
    AttributeBytesIndexedList ignore;
    SetNamed(ignore, "media-mismatch-property-policy", "mismatch-ignore");
    MakeDevmode(ignore);
    // A real media type is chosen on purpose: the class must become null because of the policy,
    // not because no type was given. The item is expected at the setup, not at the page setup
    // where the trays are.
    m_code.m_mediaType = ValueOf(XpsIds::kMediaType, "envelope");
    m_code.AddTamarackMedia(m_printer, m_pdev, *m_settings, *m_manager, m_list);
    m_list.FinishBuild();
    EXPECT_TRUE(Has(At(kSetup), "*Media Type Policy: Ignore Type\n\ttavik$pagedevice /MediaClass null put"));
}

// ---- The job patch under Ghostscript ----

class TamarackJobPatchTest : public tavik::test::StateRootTest {
protected:
    // The output of the job patch and the driver script under plain
    // Ghostscript.
    std::string Run(const std::string& name, const std::string& script)
    {
        const std::string path = m_root + "/" + name + ".ps";
        // The patch runs first, so the script can use its definitions and also see whether it left
        // anything on the stack.
        std::ofstream(path, std::ios::binary) << "%!PS\n" << JobPatch() << script;
        const tavik::test::ToolResult result = tavik::test::Ghostscript("-sDEVICE=nullpage " + path);
        // Does not end the function when it fails, so the caller still gets the output to compare
        // and both failures are reported.
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return result.output;
    }
};

TEST_F(TamarackJobPatchTest, FrameEndsOnlyThePatchOnAnError)
{
    const std::string patch = JobPatch();
    ASSERT_FALSE(patch.empty());
    // The opening bracket sets a mark, and the brace makes the whole patch one procedure, run by
    // the stopped at its end. After an error, cleartomark removes whatever the patch left on the
    // stack along with the result of stopped, and the job goes on.
    EXPECT_EQ(patch.rfind("[{\r\n%%BeginFeature: *JobPatchFile 1\r\n\r\n% Default Definitions\r\n", 0), 0u);
    const std::string end = "%%EndFeature\r\n} stopped cleartomark\r\n\r\n";
    // The sizes are unsigned. A patch shorter than its expected end would make the subtraction
    // below wrap around, so the test has to stop here.
    ASSERT_GE(patch.size(), end.size());
    EXPECT_EQ(patch.compare(patch.size() - end.size(), end.size(), end), 0);
    // Every line ends in CR LF.
    EXPECT_EQ(Count(patch, "\n"), Count(patch, "\r\n"));
    // Together with the check before it, this leaves neither a line feed nor a carriage return
    // standing alone.
    EXPECT_EQ(Count(patch, "\r"), Count(patch, "\r\n"));
    // The names the snippets use are all defined.
    const std::string out = Run("names",
                                "[/tavik$pagedevice /tavik$setpagedevice /tavik$validate_jobname /tavik$env "
                                "/tavik$invokeColorSliders /tavik$media_mismatch_code /tavik$jog /tavik$jobs "
                                "/tavik$pm_job /tavik$old_install /tavik$flip] {userdict exch known =} forall\n");
    // One line of output for each of the eleven names in the array. A name added there raises this
    // number.
    EXPECT_EQ(Count(out, "true\n"), 11u) << out;
}

TEST_F(TamarackJobPatchTest, DriverScriptsSeeTheDefinitionsAtWork)
{
    // The sliders are divided by 30: Lightness 30 becomes 1.0 and -15 becomes -0.5. CyanRed also
    // changes its sign, so 30 becomes a CastCyan of -1.0. With the advanced setup off, four
    // entries are affected and TintImageRGB uses channel 0, the job's. In the other slider script
    // the flag stays as the patch leaves it, twelve entries are affected, and index 6 reaches
    // TintImageCMYK.
    const struct {
        // Also the name of the script's file, which becomes part of Ghostscript's command line,
        // hence a single plain word.
        const char* name;
        // In the envelope script tavik$env marks the dictionary, and the first tavik$setpagedevice
        // gives it the class Envelope. The second call puts null back and the third leaves it so:
        // the envelope holds for one call only. The final count shows that no operand stays on the
        // stack.
        const char* script;
        // The complete output, not a part of it, so an error message or any additional line fails
        // the case.
        const char* expected;
    } cases[] = {
        {"blanks", "userdict /tavik$jobname (   ) put tavik$validate_jobname tavik$jobname =\n", "unnamed\n"},
        {"leading", "userdict /tavik$jobname (  a b) put tavik$validate_jobname tavik$jobname =\n", "a b\n"},
        {"sliders",
         "tavik$Lightness 0 30 put tavik$CyanRed 0 30 put userdict /tavik$useAdvancedSetup false put\n"
         "tavik$invokeColorSliders\n"
         "tavik$ImageRGB /Lightness get = tavik$ImageRGB /CastCyan get = tavik$TintImageRGB /tavik$channel get =\n"
         "tavik$SlidersAffect length = tavik$Transform length =\n",
         "1.0\n-1.0\n0\n4\n12\n"},
        {"advanced",
         "tavik$Lightness 6 -15 put tavik$Intent 6 (Vivid) put\n"
         "tavik$invokeColorSliders\n"
         "tavik$TintImageCMYK /Lightness get = tavik$TintImageCMYK /Intent get = tavik$SlidersAffect length =\n",
         "-0.5\nVivid\n12\n"},
        {"envelope",
         "/d << /MediaClass null /PageSize [595 842] >> def\n"
         "tavik$env d tavik$setpagedevice d /MediaClass get =\n"
         "d tavik$setpagedevice d /MediaClass get ==\n"
         "d tavik$setpagedevice d /MediaClass get ==\n"
         "currentpagedevice /PageSize get == count =\n",
         "Envelope\nnull\nnull\n[595 842]\n0\n"},
        {"pagesize",
         "<</PageSize [595 842]>> tavik$pagedevice copy tavik$setpagedevice\n"
         "currentpagedevice /PageSize get == count =\n",
         "[595 842]\n0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.name, c.script), c.expected);
    }
}

// ---- The universal configuration ----

TEST_F(TamarackJobTest, UniversalBlockHoldsTheSixSettingsInTheDevicesOrder)
{
    // The direct call below names the universal method itself; the id matters for the second half
    // of the test, where the dispatcher has to choose.
    m_code.m_productUniqueId = CXString(JobAttributeModels::kUniversalDriverProductId);
    m_code.m_mediaType = ValueOf(XpsIds::kMediaType, "custom-media-type-7");
    m_code.m_inputTray = ValueOf(XpsIds::kInputTray, "tray-3");
    m_code.m_colorMode = 5970;  // colour
    AttributeBytesIndexedList settings;
    // Two copies, long edge: the value 2 in dmDuplex becomes Duplex true with Tumble false.
    MakeDevmode(settings, 9, 2, 2);
    m_code.InsertTamarackUniversalCode(m_printer, m_pdev, *m_settings, *m_manager, m_list);
    m_list.FinishBuild();
    const std::string block = At(kPageSetup);
    // Each setting stands in its own featurebegin and featurecleanup pair. As kFeatureProcs
    // defines them, the code runs under stopped, and after an error the operand and dictionary
    // stacks are restored, so a setting the device refuses doesn't keep the next ones from being
    // applied.
    const char* order[] = {
        "\t\t\t\t  \n\t\t\t\t  % *Basic PostScript Commands\n\t\t\t\t  ",
        "\n\tfeaturebegin{<< /Collate true >> setpagedevice}featurecleanup",
        "\n\tfeaturebegin{<< /PageSize [595 842] >> setpagedevice}featurecleanup",
        "\n\tfeaturebegin{<< /MediaClass (custom-media-type-7) >> setpagedevice}featurecleanup",
        "\n\tfeaturebegin{<< /MediaPosition 2 /TraySwitch false >> setpagedevice}featurecleanup",
        "\n\tfeaturebegin{<< /Duplex true /Tumble false >> setpagedevice}featurecleanup",
        "\n\tfeaturebegin{<< /ProcessColorModel /DeviceCMYK>> setpagedevice}featurecleanup\n\n",
    };
    std::size_t at = 0;
    for (const char* part : order) {
        const std::size_t found = block.find(part, at);
        EXPECT_NE(found, std::string::npos) << part;
        // The next search starts behind this hit, which is what checks the order. A part that is
        // not found leaves the position alone, so the remaining parts are still looked for and
        // reported one by one.
        at = found == std::string::npos ? at : found + 1;
    }
    // The universal configuration sends no job patch, so a name defined there would be unknown to
    // the interpreter. The device's own procedures must not be called either.
    EXPECT_FALSE(Has(block, "tavik$pagedevice"));
    EXPECT_FALSE(Has(block, "RRCustomProcs"));

    // Through the dispatcher, the universal product gets that block alone.
    PdlInsertionList viaDispatch;
    viaDispatch.SetState(PdlInsertionList::kStateBuilding);
    // The family leads the dispatcher to this generator, and the universal product id set above
    // makes it take the short block and leave the defaults empty.
    m_code.m_controllerFamily = XpsIds::kFamilyTamarack;
    m_code.GenerateInsertionCode(m_printer, m_pdev, *m_settings, *m_manager, viaDispatch);
    viaDispatch.FinishBuild();
    EXPECT_TRUE(Has(Written(viaDispatch, kPageSetup), "*Basic PostScript Commands"));
    EXPECT_EQ(Written(viaDispatch, PSINJECT_BEGINDEFAULTS), "");
}

TEST_F(TamarackJobTest, UniversalBlockWithNothingSpecified)
{
    m_code.m_mediaType = XpsIds::kUnspecified;
    m_code.m_inputTray = XpsIds::kUnspecified;
    m_code.m_colorMode = XpsIds::kUnspecified;
    AttributeBytesIndexedList settings;
    MakeDevmode(settings);
    m_code.InsertTamarackUniversalCode(m_printer, m_pdev, *m_settings, *m_manager, m_list);
    m_list.FinishBuild();
    const std::string block = At(kPageSetup);
    EXPECT_TRUE(Has(block, "% *Basic PostScript Commands"));
    EXPECT_TRUE(Has(block, "/PageSize [595 842]"));
    // An unspecified medium or tray is still written, as null and with tray switching on, so the
    // block states a value for it. The colour model below is different: when unspecified, its line
    // is left out.
    EXPECT_TRUE(Has(block, "<< /MediaClass null >>"));
    EXPECT_TRUE(Has(block, "<< /MediaPosition null /TraySwitch true >>"));
    EXPECT_FALSE(Has(block, "ProcessColorModel"));
}

TEST_F(TamarackJobTest, BookletStoresItsRotationAnswerAndIsNotRotated)
{
    for (const bool universal : {true, false}) {
        SCOPED_TRACE(universal ? "universal" : "tamarack");
        m_list = PdlInsertionList();
        m_list.SetState(PdlInsertionList::kStateBuilding);
        AttributeBytesIndexedList settings;
        SetBoolean(settings, TamarackIds::kBooklet, true);
        MakeDevmode(settings);
        // New for each configuration, so the item read below was stored by this run.
        XOemPdevPs pdev;
        if (universal) {
            m_code.InsertTamarackUniversalCode(m_printer, pdev, *m_settings, *m_manager, m_list);
        } else {
            m_code.InsertTamarackCode(m_printer, pdev, *m_settings, *m_manager, m_list);
        }
        m_list.FinishBuild();
        // Neither of the accepted answers, so an item that was never stored can't pass the check
        // below.
        std::int32_t stored = -1;
        EXPECT_TRUE(pdev.GetLong(TamarackIds::kBookletRotationItem, stored));
        EXPECT_TRUE(stored == 0 || stored == 1);
        const std::string rotation = Written(m_list, 101);
        // Either stored answer is accepted, but the stream has to say OFF in both configurations:
        // the booklet's rotation is recorded, not carried out here.
        EXPECT_TRUE(Has(rotation, "%%TvkRotate180 (OFF)"));
        EXPECT_FALSE(Has(rotation, "(ON)"));
    }
}

// ---- A whole job's snippets behind the device prelude ----

TEST_F(TamarackJobTest, SecureJobUnderTheDevicePreludeAndWithoutIt)
{
    // One password for each width of the passcode field. Both fill their field exactly, so no
    // zeros appear before them in the log.
    const struct {
        const char* password;
        const char* jobType;
    } cases[] = {
        {"4321", "RRCustomProcs setjobtype (4321report) 3"},
        {"654321", "RRCustomProcs setjobtype (654321report) 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        m_list = PdlInsertionList();
        m_list.SetState(PdlInsertionList::kStateBuilding);
        AttributeBytesIndexedList settings;
        SetNamed(settings, "tkdv-margins", "tkdv-margins-none");
        SetNamed(settings, "tkdv-image-smoothing", "Enabled");
        // Sent as 0012 and not as a string, so the interpreter reads a number and the log shows 12
        // without the zeros.
        SetString(settings, TamarackIds::kColorAccess, "12");
        SetOptionListByName(settings, XpsIds::kFinishings, {"20"});
        m_code.m_jobType = XpsIds::kSecurePrint;
        m_code.m_jobName = CXString("report");
        SetString(settings, XpsIds::kJobPasswordOverride, c.password);
        Generate(settings);
        const std::string path = m_root + "/secure" + c.password + ".ps";
        // The order is the one the snippets need: the feature procedures first, then the comments,
        // then the job patch at the defaults, and only after it the setup and page setup that use
        // its names.
        std::ofstream(path, std::ios::binary)
            << "%!PS\n"
            << kFeatureProcs << At(PSINJECT_COMMENTS) << At(PSINJECT_BEGINDEFAULTS) << At(kSetup) << At(kPageSetup)
            << "\n/Helvetica findfont 12 scalefont setfont 72 72 moveto (tamarack) show showpage\n";
        const std::vector<std::string> log = PreludeLog(path);
        // This line is printed by the featurecleanup of kFeatureProcs when a feature's code stops
        // with an error. The job itself would go on, so without this check a failed setting could
        // go unnoticed.
        EXPECT_FALSE(Logged(log, "feature failed")) << LogText(log);
        // Each line is looked up on its own, so the list doesn't test the order in which the
        // device received the calls.
        for (const char* line :
             {"RRCustomProcs logusername (alice)", "RRCustomProcs logjobname (report)",
              "RRCustomProcs edgetoedge true", "RRCustomProcs validatecoloraccess 12",
              "RRCustomProcs setforceinterpolate true", c.jobType, "RRCustomProcs setslipsheetsource 0",
              "setpagedevice Staple 3", "setpagedevice PageSize [595 842]", "page 1 595 842"}) {
            EXPECT_TRUE(Logged(log, line)) << line;
        }
        // Without the device's procedure set the held job prints nothing.
        EXPECT_EQ(tavik::test::GhostscriptPageCount(path), 0);
    }
}

TEST_F(TamarackJobTest, PrintQualityByDeviceAndTonerSaver)
{
    // On the colour device the quality selects the resolution and the values per component: 600 by
    // 600 with 16, or 1200 by 600 with 2. On the other device the enhanced quality is sent when
    // toner-saver is given as standard, and nothing is sent when that setting is absent.
    const struct {
        bool color;
        const char* toner;    // nullptr: absent
        const char* quality;
        const char* expected; // nullptr: no print-quality snippet
    } cases[] = {
        {true, nullptr, "photographic", "/HWResolution [600 600]\n\t userdict /tavik$ValuesPerColorComponent 16 put"},
        {true, nullptr, "standard", "/HWResolution [1200 600]\n\t userdict /tavik$ValuesPerColorComponent 2 put"},
        {false, "standard", "enhanced", "/HWResolution [600 600]\n\t /PostRenderingEnhance true"},
        {false, nullptr, "enhanced", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quality);
        m_list = PdlInsertionList();
        m_list.SetState(PdlInsertionList::kStateBuilding);
        AttributeBytesIndexedList settings;
        SetNamed(settings, "print-quality-level", c.quality);
        if (c.toner != nullptr) {
            SetNamed(settings, "toner-saver", c.toner);
        }
        MakeDevmode(settings);
        // Assigned in every case, because m_code is shared by the whole loop and would keep the
        // value of the case before.
        m_code.m_bColorDevice = c.color;
        m_code.AddTamarackJobType(m_pdev, *m_settings, *m_manager, m_list);
        m_list.FinishBuild();
        const std::string setup = At(kSetup);
        EXPECT_EQ(Has(setup, "HWResolution"), c.expected != nullptr);
        if (c.expected != nullptr) {
            EXPECT_TRUE(Has(setup, c.expected)) << setup;
        }
    }
}

TEST_F(TamarackJobTest, AdjustmentsAndIntentsGoToTheirChannels)
{
    m_code.m_bColorDevice = true;
    AttributeBytesIndexedList settings;
    SetInteger(settings, XpsIds::kAdjustLightness, 15);
    // The object type inside the collection selects the channel: spot images go to index 6, while
    // the job-level value set above goes to index 0. The numbers are sent as they are, 15 and -20;
    // scaling them is the work of the job patch, where 15 would become 0.5.
    AttributeBytesIndexedList spotImages;
    SetNamed(spotImages, "custom-spot-emulation", "yes");
    SetNamed(spotImages, "custom-object-type", "images");
    SetInteger(spotImages, XpsIds::kAdjustCyanRed, -20);
    SetCollection(settings, TamarackIds::kAdjustCustomColorCol, spotImages);
    // No RGB text intent: the images' intent keeps its position 2.
    SetNamed(settings, "undefined-source-rgb-images", "tkdv-custom-vcd-11");
    SetNamed(settings, "undefined-source-cmyk-text", "vivid-rgb");
    MakeDevmode(settings);
    m_code.AddTamarackColor(*m_settings, m_list);
    m_list.FinishBuild();
    const std::string setup = At(kSetup);
    EXPECT_TRUE(Has(setup, "*Job-Level - Lightness \n\ttavik$Lightness 0 15 put\n"));
    EXPECT_TRUE(Has(setup, "*Spot: Images - CyanRed \n\ttavik$CyanRed 6 -20 put\n"));
    // The channel of the missing text intent must stay unwritten. If the intents were numbered as
    // they are found, the images' intent would wrongly arrive here.
    EXPECT_FALSE(Has(setup, "tavik$Intent 1 "));
    EXPECT_TRUE(Has(setup, "*RGB Images Color Correction \n\ttavik$Intent 2 (UserDefined1) put\n"));
    EXPECT_TRUE(Has(setup, "*CMYK Text and Graphics Color Correction \n\ttavik$Intent 3 (Vivid) put\n"));
    EXPECT_TRUE(Has(setup, "userdict /tavik$useAdvancedSetup false put"));
}

TEST_F(TamarackJobTest, UniversalCollationFollowsTheDevice)
{
    for (const bool takenOver : {false, true}) {
        SCOPED_TRACE(takenOver ? "copies taken over" : "device collates");
        m_list = PdlInsertionList();
        m_list.SetState(PdlInsertionList::kStateBuilding);
        XOemPdevPs pdev;
        // The DEVMODE asks for collated copies in both cases. When the driver has taken over the
        // collation, the device must be told false, or the order of the sheets would be arranged
        // twice.
        pdev.m_bDriverCollation = takenOver;
        AttributeBytesIndexedList settings;
        MakeDevmode(settings, 9, 2);
        m_code.InsertTamarackUniversalCode(m_printer, pdev, *m_settings, *m_manager, m_list);
        m_list.FinishBuild();
        EXPECT_TRUE(Has(At(kPageSetup), takenOver ? "<< /Collate false >>" : "<< /Collate true >>"));
    }
}

}  // namespace xpsinsertioncodetamarack_test
