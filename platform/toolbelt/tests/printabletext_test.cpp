// Outside text as the commands print it: control characters escaped (line
// ends by name, the others by their hex code), a backslash doubled so that
// no escape can be forged by the text itself, and the bidirectional
// controls, which would reorder what a terminal shows, escaped by their
// code point; everything else as it was, UTF-8 beyond ASCII among it.
#include <gtest/gtest.h>

#include <string>

#include "toolbelt/printabletext.h"

namespace printabletext_test {

TEST(PrintableText, EscapesWhatWouldChangeTheTerminalOrForgeALine)
{
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Report.pdf", "Report.pdf"},
        {"Bericht \xc3\x9c" "ber K\xc3\xb6ln", "Bericht \xc3\x9c" "ber K\xc3\xb6ln"},
        {"a\nb\rc\td", "a\\nb\\rc\\td"},
        {"\x1b[2J", "\\x1b[2J"},
        {"\x7f", "\\x7f"},
        {"\xc2\x9b" "31m", "\\x9b31m"},  // C1 CSI
        // A backslash is doubled: the text "a\nb" with a real backslash is
        // no line end, and reads back as itself.
        {"C:\\Temp\\new", "C:\\\\Temp\\\\new"},
        {"\\x1b", "\\\\x1b"},
        // The bidirectional embeddings, overrides and isolates.
        {"\xe2\x80\xae" "fdp.exe", "\\u202efdp.exe"},      // U+202E RIGHT-TO-LEFT OVERRIDE
        {"\xe2\x80\xaa" "x\xe2\x80\xac", "\\u202ax\\u202c"},  // U+202A, U+202C
        {"\xe2\x81\xa6" "x\xe2\x81\xa9", "\\u2066x\\u2069"},  // U+2066, U+2069
        {"\xe2\x81\xa7\xe2\x81\xa8", "\\u2067\\u2068"},
        // Their neighbours are kept.
        {"\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa", "\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrintableText(std::string(c.text)), c.shown) << c.text;
        EXPECT_EQ(PrintableText(CXString::FromUtf8(c.text)), c.shown) << c.text;
    }
}

// A line's last guard over a message whose outside parts were made printable
// already: their escapes stay as they are, a raw control or a bidirectional
// control still goes out escaped.
TEST(PrintableText, TheLastGuardLeavesEscapesAsTheyAre)
{
    const std::string quoted = PrintableText(std::string("a\\b\x1b"));
    EXPECT_EQ(quoted, "a\\\\b\\x1b");
    EXPECT_EQ(TerminalSafeText("unknown keyword \"" + quoted + "\""), "unknown keyword \"a\\\\b\\x1b\"");
    EXPECT_EQ(TerminalSafeText("raw\x1b[2J\n\xe2\x80\xae"), "raw\\x1b[2J\\n\\u202e");
}

}  // namespace printabletext_test
