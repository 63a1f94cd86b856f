// The command line: its split at the quotes, the two forms the plug-in
// writes, separate arguments, tab and job mode, and the instance's names.
#include <gtest/gtest.h>

#include "jobmonitor/shell/trackercommandline.h"

namespace trackercommandline_test {

// Runs tables of inputs through Split and FromArguments, which fill the five fields, and through
// the methods that interpret those fields. The later tables set the fields directly, so a failure
// there points to the interpretation and not to the splitting.
TEST(TrackerCommandLine, FieldsAreSplitAtTheQuotes)
{
    // The owner is the text between the address's closing quote and the last quote, with its
    // blanks kept, hence " 4242" in the second case. An unquoted second field loses its leading
    // blank, a missing closing quote ends the field at the end of the line, and a line without
    // quotes is the printer's name as a whole: "Office /a" asks for no tab.
    const struct {
        const char* line;
        const char* printer;
        const char* second;
        const char* third;
        const char* address;
        const char* owner;
    } cases[] = {
        // The plug-in's form with a client job id.
        {"\"Office\" \"J-17\" \"Report.pdf\" \"10.0.0.7\"4242\"", "Office", "J-17", "Report.pdf", "10.0.0.7", "4242"},
        // Without one: an empty pair of quotes where it would be.
        {"\"Office\" \"Report.pdf\" \"\" \"10.0.0.7\" 4242\"", "Office", "Report.pdf", "", "10.0.0.7", " 4242"},
        {"\"Office\" /a", "Office", "/a", "", "", ""},
        {"\"Office\"   \"/c\"", "Office", "/c", "", "", ""},
        {"\"Office\"", "Office", "", "", "", ""},
        {"Office", "Office", "", "", "", ""},
        {"Office /a", "Office /a", "", "", "", ""},
        {"\"Office\" \"open to the end", "Office", "open to the end", "", "", ""},
        {"\"Office\" \"a\" \"open", "Office", "a", "open", "", ""},
        {"\"\\\\server\\Office\" /s", "\\\\server\\Office", "/s", "", "", ""},
        {"", "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        const TrackerCommandLine fields = TrackerCommandLine::Split(CXString(c.line));
        EXPECT_EQ(fields.printer.ToUtf8(), c.printer) << c.line;
        EXPECT_EQ(fields.second.ToUtf8(), c.second) << c.line;
        EXPECT_EQ(fields.third.ToUtf8(), c.third) << c.line;
        EXPECT_EQ(fields.address.ToUtf8(), c.address) << c.line;
        EXPECT_EQ(fields.owner.ToUtf8(), c.owner) << c.line;
    }
}

TEST(TrackerCommandLine, ArgumentsAreTheFieldsUnlessOneHoldsAQuote)
{
    // Arguments without quotes are taken by position.
    const TrackerCommandLine separate = TrackerCommandLine::FromArguments({"Office", "/a"});
    EXPECT_EQ(separate.printer.ToUtf8(), "Office");
    EXPECT_EQ(separate.second.ToUtf8(), "/a");
    // A quote inside a separate field is part of its text.
    const TrackerCommandLine plugin =
        TrackerCommandLine::FromArguments({"Office", "J-17", "Re\"port.pdf", "10.0.0.7", "4242"});
    // Five arguments stay five fields although the third holds a quote; splitting there would move
    // the address and the owner.
    EXPECT_EQ(plugin.DocumentName().ToUtf8(), "Re\"port.pdf");
    EXPECT_EQ(plugin.ClientJobId().ToUtf8(), "J-17");
    EXPECT_EQ(plugin.address.ToUtf8(), "10.0.0.7");
    EXPECT_EQ(plugin.owner.ToUtf8(), "4242");
    // A whole command line passed as one argument goes through the split at the quotes.
    const TrackerCommandLine quoted = TrackerCommandLine::FromArguments({"\"Nosuch\" /s"});
    EXPECT_EQ(quoted.printer.ToUtf8(), "Nosuch");
    EXPECT_EQ(quoted.second.ToUtf8(), "/s");
    EXPECT_TRUE(TrackerCommandLine::FromArguments({}).IsBlank());
    // Blanks alone count as no command line at all.
    EXPECT_TRUE(TrackerCommandLine::FromArguments({"  "}).IsBlank());
}

TEST(TrackerCommandLine, ASlashEarlyInTheSecondFieldAsksForATab)
{
    // The slash counts within the first three characters: "ab/" asks for a tab, "abc/" does not.
    // Only the lower-case letters s, t, a, c and r choose keys 1 to 5; "/x" and "/A" fall back to
    // 1. With the third field empty, the second is the document and there is no job id. This holds
    // in tab mode too, where the document reads "/s", so callers must ask IsTabMode first.
    const struct {
        const char* second;
        const char* third;
        bool tab;
        int key;
        const char* document;
        const char* job;
    } cases[] = {
        {"/s", "", true, 1, "/s", ""},  {"/t", "", true, 2, "/t", ""}, {"/a", "", true, 3, "/a", ""},
        {"/c", "", true, 4, "/c", ""},  {"/r", "", true, 5, "/r", ""}, {"/x", "", true, 1, "/x", ""},
        {"/A", "", true, 1, "/A", ""},  {"ab/", "", true, 1, "ab/", ""}, {"abc/", "", false, 1, "abc/", ""},
        {"", "", false, 1, "", ""},     {"Report.pdf", "", false, 1, "Report.pdf", ""},
        {"J-17", "Report.pdf", false, 1, "Report.pdf", "J-17"},
    };
    for (const auto& c : cases) {
        TrackerCommandLine fields;
        fields.printer = CXString("Office");
        fields.second = CXString(c.second);
        fields.third = CXString(c.third);
        EXPECT_EQ(fields.IsTabMode(), c.tab) << c.second;
        EXPECT_EQ(fields.TabKey(), c.key) << c.second;
        EXPECT_EQ(fields.DocumentName().ToUtf8(), c.document) << c.second;
        EXPECT_EQ(fields.ClientJobId().ToUtf8(), c.job) << c.second;
    }
}

TEST(TrackerCommandLine, TheClassNamesOneInstancePerPrinterAndAddress)
{
    // The class name drops everything up to the last backslash, in the printer and in the address
    // separately. "\\server\Office" and "Office" therefore share one class and so one instance,
    // while the current printer string keeps the full text of both.
    const struct {
        const char* printer;
        const char* address;
        const char* className;
        const char* current;
        // The installed printer the name names.
        const char* installed;
    } cases[] = {
        {"Office", "", "Tavik Print WatchOffice", "Office", "Office"},
        {"Office", "10.0.0.7", "Tavik Print WatchOffice-10.0.0.7", "Office-10.0.0.7", "Office"},
        {"\\\\server\\Office", "", "Tavik Print WatchOffice", "\\\\server\\Office", "Office"},
        {"Office", "host\\10.0.0.8", "Tavik Print WatchOffice-10.0.0.8", "Office-host\\10.0.0.8", "Office"},
    };
    for (const auto& c : cases) {
        TrackerCommandLine fields;
        fields.printer = CXString(c.printer);
        fields.address = CXString(c.address);
        EXPECT_EQ(fields.ClassName(CXString("Tavik Print Watch")).ToUtf8(), c.className);
        EXPECT_EQ(fields.CurrentPrinterString().ToUtf8(), c.current);
        EXPECT_EQ(fields.InstalledPrinterName().ToUtf8(), c.installed);
    }
}

}  // namespace trackercommandline_test
