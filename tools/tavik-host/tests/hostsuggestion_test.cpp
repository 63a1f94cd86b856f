// The name a refusal offers for a misspelt keyword or value: one edit off a
// short name, two off a long one, a word of one name at its start or end,
// letter case aside; never a name far off, never one of several that fit
// as well as a word, and nothing for a name that is offered as typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostsuggestion.h"

namespace hostsuggestion_test {

const std::vector<std::string> kKeywords = {"copies", "sides", "sheet-collate", "tkdv-booklet", "tkdv-page-layout",
                                            "tkdv-page-layout-outlines", "job-name"};
const std::vector<std::string> kPapers = {"iso-a4", "iso-a5", "na-letter", "na-legal", "iso-a4-extra"};
const std::vector<std::string> kNotices = {"tkdv-notification-on", "tkdv-notification-off"};

TEST(HostSuggestion, NamesTheOfferedNameThatIsClose)
{
    const struct {
        const char* typed;
        const std::vector<std::string>* offered;
        const char* expected;
    } cases[] = {
        {"sidez", &kKeywords, "sides"},                     // one changed
        {"sids", &kKeywords, "sides"},                      // one left out
        {"coppies", &kKeywords, "copies"},                  // one added
        {"sheet-colalte", &kKeywords, "sheet-collate"},     // neighbours swapped
        {"tkdv-bookelt", &kKeywords, "tkdv-booklet"},       // swapped
        {"tkdv-page-layot", &kKeywords, "tkdv-page-layout"},
        {"tkdv-pge-layut", &kKeywords, "tkdv-page-layout"},  // two off a long name
        {"SIDES", &kKeywords, "sides"},                     // letter case
        {"a4", &kPapers, "iso-a4"},                         // a word at the end
        {"letter", &kPapers, "na-letter"},
        {"on", &kNotices, "tkdv-notification-on"},
        {"off", &kNotices, "tkdv-notification-off"},
        // Far off, or too short to guess from.
        {"bogus", &kKeywords, ""},
        {"sx", &kKeywords, ""},
        {"x", &kPapers, ""},
        {"tkdv-pg-lyt", &kKeywords, ""},
        // "iso" starts several papers: none is the one meant.
        {"iso", &kPapers, ""},
        // Offered as typed: nothing to suggest.
        {"sides", &kKeywords, ""},
        {"", &kKeywords, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NearestOffered(c.typed, *c.offered), c.expected) << c.typed;
    }
}

TEST(HostSuggestion, TheCloserNameWinsThenTheLongerCommonStart)
{
    EXPECT_EQ(NearestOffered("tkdv-page-layout-outline", kKeywords), "tkdv-page-layout-outlines");
    EXPECT_EQ(NearestOffered("iso-a6", kPapers), "iso-a4");  // a5 and a4 one off alike: the first
    EXPECT_EQ(NearestOffered("na-lettr", kPapers), "na-letter");
    EXPECT_EQ(NearestOffered("ab-cd", {"xb-cd", "ab-cx"}), "ab-cx");
}

// A word of a name goes before a name a few edits off: "letter" is two off
// "ledger" (11 x 17 in) and the whole last word of "na-letter". Of the names
// the word ends or starts, the one with the fewest other words counts.
TEST(HostSuggestion, AWholeWordGoesBeforeTheNearestName)
{
    const std::vector<std::string> papers = {"na-letter", "ledger", "na-legal", "na-letter-cover", "iso-a4"};
    EXPECT_EQ(NearestOffered("letter", papers), "na-letter");
    EXPECT_EQ(NearestOffered("Letter", papers), "na-letter");
    EXPECT_EQ(NearestOffered("ledgr", papers), "ledger");
    const std::vector<std::string> orientations = {"ms-portrait", "ms-landscape", "ms-rotated-landscape"};
    EXPECT_EQ(NearestOffered("landscape", orientations), "ms-landscape");
    EXPECT_EQ(NearestOffered("rotated", orientations), "");  // a word in the middle only
    // Two names with the word and as few others: neither is the one meant.
    EXPECT_EQ(NearestOffered("edge", {"long-edge", "short-edge"}), "");
}

// A keyword that is a value of other keywords: those keywords with the value,
// in the order they are offered; nothing when no keyword has it.
TEST(HostSuggestion, AValueTypedAsAKeywordNamesItsKeyword)
{
    const std::vector<OfferedValues> offered = {
        {"tkdv-ms-orientation", {"ms-portrait", "ms-landscape", "ms-rotated-landscape"}},
        {"sides", {"one-sided", "two-sided-long-edge"}},
        {"document-reading-orientation", {"portrait", "landscape"}},
    };
    EXPECT_EQ(ValueOfOtherKeywords("landscape", offered),
              " (it is a value of \"tkdv-ms-orientation\": tkdv-ms-orientation=ms-landscape; also of "
              "document-reading-orientation=landscape)");
    EXPECT_EQ(ValueOfOtherKeywords("one-sided", offered), " (it is a value of \"sides\": sides=one-sided)");
    EXPECT_EQ(ValueOfOtherKeywords("bogus", offered), "");
    EXPECT_EQ(ValueOfOtherKeywords("x", offered), "");
    EXPECT_EQ(ValueOfOtherKeywords("land\x1bscape", {{"k\x1b", {"land\x1bscape"}}}),
              " (it is a value of \"k\\x1b\": k\\x1b=land\\x1bscape)");
}

TEST(HostSuggestion, ARefusalQuotesTheNamePrintably)
{
    EXPECT_EQ(DidYouMean("sidez", kKeywords), " (did you mean \"sides\"?)");
    EXPECT_EQ(DidYouMean("bogus", kKeywords), "");
    EXPECT_EQ(DidYouMean("sidez", {"side\x1b"}), " (did you mean \"side\\x1b\"?)");
}

}  // namespace hostsuggestion_test
