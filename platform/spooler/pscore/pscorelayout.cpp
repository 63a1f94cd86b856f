/*
 * Works out how logical pages lie on a sheet and writes the PostScript that sets this up.
 * FromDevmode settles the page's turn first, then the page size, the sheet's turn and the grid,
 * each derived from the one before. The remaining methods only read that result: sheet counts, the
 * viewing orientation, the grid's definition and the code that starts a page.
 */
#include "pscorelayout.h"

#include <utility>

#include "spooler/coredriverdevmode.h"
#include "win/devmode.h"

namespace {

// The core's layout word: 0 to 5 name these pages per sheet, 6 a booklet.
constexpr int kPsLayoutPagesPerSheet[] = {1, 2, 4, 6, 9, 16};
constexpr short kPsLayoutLandscape = 2;
constexpr short kPsLayoutLeastScale = 1;
constexpr short kPsLayoutMostScale = 1000;

std::uint16_t PsLayoutWord(const std::uint8_t* at)
{
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

// The grid of a number of cells on a sheet standing wider than tall.
std::pair<int, int> PsLayoutWideGrid(int cells)
{
    switch (cells) {
    case 2:
        return {2, 1};
    case 4:
        return {2, 2};
    case 6:
        return {3, 2};
    case 9:
        return {3, 3};
    case 16:
        return {4, 4};
    default:
        return {1, 1};
    }
}

}  // namespace

PsCoreLayout PsCoreLayout::FromDevmode(const std::vector<std::uint8_t>& devmode, long sheetWidth, long sheetHeight)
{
    PsCoreLayout layout;
    layout.sheetWidth = sheetWidth;
    layout.sheetHeight = sheetHeight;
    if (IsDevmodeWithinBytes(devmode.data(), devmode.size())) {
        const auto* dm = reinterpret_cast<const DEVMODEW*>(devmode.data());
        const std::uint8_t* part = devmode.data() + dm->dmSize;
        const bool withPart = dm->dmDriverExtra >= PsCoreDevmode::kSize;
        if (dm->dmOrientation == kPsLayoutLandscape) {
            // The flag is looked at only when the private part is there; without it a landscape
            // page turns by 90.
            const bool otherWay =
                withPart && (PsLayoutWord(part + PsCoreDevmode::kFlags) & PsCoreDevmode::kFlagRotatedLandscape) != 0;
            layout.pageTurn = otherWay ? 270 : 90;
        }
        // A scale outside 1 to 1000 percent is ignored, not clamped.
        if ((dm->dmFields & DM_SCALE) != 0 && dm->dmScale >= kPsLayoutLeastScale && dm->dmScale <= kPsLayoutMostScale) {
            layout.scalePercent = dm->dmScale;
        }
        if (withPart) {
            layout.mirror = (PsLayoutWord(part + PsCoreDevmode::kFlags) & PsCoreDevmode::kFlagMirror) != 0;
            const std::uint16_t word = PsLayoutWord(part + PsCoreDevmode::kLayout);
            // The booklet's 6 and unknown words lie past the table and leave pagesPerSheet at its
            // default.
            if (word < sizeof kPsLayoutPagesPerSheet / sizeof kPsLayoutPagesPerSheet[0]) {
                layout.pagesPerSheet = kPsLayoutPagesPerSheet[word];
            }
        }
    }
    // True for 90 and 270, where the page's width runs along the sheet's height.
    const bool turned = layout.pageTurn % 180 != 0;
    layout.pageWidth = turned ? sheetHeight : sheetWidth;
    layout.pageHeight = turned ? sheetWidth : sheetHeight;
    layout.sheetTurn = layout.pageTurn;
    // These are the counts whose grids are not square, 2 by 1 and 3 by 2; 4, 9 and 16 fit with the
    // sheet standing like its pages. Turns of 0, 90 and 270 become 270, 0 and 180.
    if (layout.pagesPerSheet == 2 || layout.pagesPerSheet == 6) {
        // The sheet stands the other way than the pages: a quarter
        // clockwise from the page's turn (a portrait page's sheet stands
        // turned clockwise, a landscape page's upright).
        layout.sheetTurn = (layout.pageTurn + 270) % 360;
    }
    auto [columns, rows] = PsLayoutWideGrid(layout.pagesPerSheet);
    const bool standsTurned = layout.sheetTurn % 180 != 0;
    const long standingWidth = standsTurned ? sheetHeight : sheetWidth;
    const long standingHeight = standsTurned ? sheetWidth : sheetHeight;
    // The grid is given for a wide sheet and swapped for a tall one. On a sheet of 2100 by 2970,
    // two portrait pages turn it by 270, so it stands 2970 wide with 2 columns and 1 row; two
    // landscape pages leave it upright with 1 column and 2 rows.
    if (standingWidth < standingHeight) {
        std::swap(columns, rows);
    }
    layout.columns = columns;
    layout.rows = rows;
    return layout;
}

std::uint32_t PsCoreLayout::Sheets(std::uint32_t pages) const
{
    const auto perSheet = static_cast<std::uint32_t>(pagesPerSheet);
    // Rounds up: 5 pages at 4 a sheet are (5 + 3) / 4 = 2 sheets, and no pages are 0. The table's
    // counts are at least 1, so the divisor is not zero.
    return (pages + perSheet - 1) / perSheet;
}

std::string PsCoreLayout::ViewingOrientation() const
{
    // The sheet's turn as a matrix (cos, sin, -sin, cos).
    switch (sheetTurn) {
    case 90:
        return "0 1 -1 0";
    case 180:
        return "-1 0 0 -1";
    case 270:
        return "0 -1 1 0";
    default:
        return "1 0 0 1";
    }
}

std::string PsCoreLayout::DefinitionCode() const
{
    // Two portrait pages on a sheet of 2100 by 2970 give "270 1 2100 2970 2 1 definenup"; a plain
    // layout adds nothing to the job.
    if (!IsNup()) {
        return std::string();
    }
    // The turn, the border's width, the page's size and the grid.
    return std::to_string(sheetTurn) + " 1 " + std::to_string(pageWidth) + " " + std::to_string(pageHeight) + " " +
           std::to_string(columns) + " " + std::to_string(rows) + " definenup\r\n";
}

std::string PsCoreLayout::PageStartCode(int resolution, bool inCell, bool negative) const
{
    // Integer arithmetic gives exactly two decimals: 85 is "0.85" and 150 is "1.50".
    std::string scale = std::to_string(scalePercent / 100) + "." + std::to_string(scalePercent % 100 / 10) +
                        std::to_string(scalePercent % 10);
    // The point stops the loop, so 1000 percent goes from "10.00" to "10." and then "10", not to
    // "1".
    while (scale.back() == '0') {
        scale.pop_back();
    }
    if (scale.back() == '.') {
        scale.pop_back();
    }
    std::string code = "/tvk$res " + std::to_string(resolution) + " d /tvk$pageturn " + std::to_string(pageTurn) +
                       " d /tvk$scale " + scale + " d /tvk$mirror " + (mirror ? "true" : "false") +
                       " d /tvk$negative " + (negative ? "true" : "false") + " d\r\n";
    if (inCell) {
        code += "tvk$nupsheet pgx_nup pgy_nup startnup\r\n";
    } else {
        // No line break here: tvk$startpage follows on the same line, and ends the code in both
        // cases.
        code += "tvk$mirrorsheet ";
    }
    return code + "tvk$startpage\r\n";
}
