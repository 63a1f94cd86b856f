// Checks the predefined sizes against an independent media table: libcups'
// PWG media list, which knows many of the table's IPP value names and
// PostScript page-size names. Only names libcups knows are checked.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "datamodel/attributes/pagesizetablerow.h"

namespace pagesizecups_test {

// Hundredths of a millimetre, libcups' unit.
constexpr int kToleranceHundredths = 50;

// IPP's "folio" is 210 x 330 mm; this row is the Windows paper id 14 folio of
// 8.5 x 13 in (its PostScript name, which libcups knows, is checked instead).
const std::set<std::string> kValueNamesMeaningAnotherSize = {"folio"};

struct Sides {
    int shortSide;
    int longSide;
};

Sides Ordered(int a, int b) { return a <= b ? Sides{a, b} : Sides{b, a}; }

// libcups also makes up a size from a name that merely starts with numbers
// ("6x9OpenCatalogEnvelope" as 6 x 9 in); it knows a name only when it gives
// that very name back.
const pwg_media_t* KnownByValueName(const char* name)
{
    const pwg_media_t* media = pwgMediaForLegacy(name);
    return media != nullptr && media->legacy != nullptr && std::strcmp(media->legacy, name) == 0 ? media : nullptr;
}

const pwg_media_t* KnownByPostScriptName(const char* name)
{
    if (*name == '\0') {
        return nullptr;
    }
    const pwg_media_t* media = pwgMediaForPPD(name);
    return media != nullptr && media->ppd != nullptr && std::strcmp(media->ppd, name) == 0 ? media : nullptr;
}

void ExpectSameSize(const PageSizeTableRow& row, const pwg_media_t& media, const char* how)
{
    const Sides ours = Ordered((row.width + 5) / 10, (row.length + 5) / 10);
    const Sides theirs = Ordered(media.width, media.length);
    EXPECT_LE(std::abs(ours.shortSide - theirs.shortSide), kToleranceHundredths)
        << row.valueName << " by " << how << " (" << media.pwg << ")";
    EXPECT_LE(std::abs(ours.longSide - theirs.longSide), kToleranceHundredths)
        << row.valueName << " by " << how << " (" << media.pwg << ")";
}

TEST(PageSizeTableAgainstCups, SizesAgreeWithinHalfAMillimetre)
{
    const PageSizeTable table = GetPageSizeTable();
    int checked = 0;
    std::set<std::string> rowsChecked;
    for (std::size_t i = 0; i < table.count; ++i) {
        const PageSizeTableRow& row = table.rows[i];
        if (kValueNamesMeaningAnotherSize.count(row.valueName) == 0) {
            if (const pwg_media_t* media = KnownByValueName(row.valueName)) {
                ExpectSameSize(row, *media, "value name");
                ++checked;
                rowsChecked.insert(row.valueName);
            }
        }
        if (const pwg_media_t* media = KnownByPostScriptName(row.adobeName)) {
            ExpectSameSize(row, *media, (std::string("PostScript name ") + row.adobeName).c_str());
            ++checked;
            rowsChecked.insert(row.valueName);
        }
    }
    // A libcups that knew none of the names would check nothing.
    EXPECT_GE(checked, 60);
    EXPECT_GE(rowsChecked.size(), 45u);
    for (const char* name : {"na-letter", "iso-a4", "folio", "jis-b5", "na-number-10-envelope", "iso-b3"}) {
        EXPECT_EQ(rowsChecked.count(name), 1u) << name;
    }
}

}  // namespace pagesizecups_test
