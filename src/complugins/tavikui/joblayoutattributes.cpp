/*
 * Translates a job's layout settings into the spooler's level-1 job attributes. Booklet is decided
 * first and overrides the page layout number.
 */
#include "complugins/tavikui/joblayoutattributes.h"

namespace {

constexpr std::int32_t kJobLayoutOneUp = 7240;
constexpr std::int32_t kJobLayoutOutlinesOn = 7610;
// The driver lays out the pages itself (PostScript).
constexpr std::uint64_t kJobLayoutDriverNup = 0x200;

DWORD PagesPerSide(std::int32_t pageLayout)
{
    switch (pageLayout) {
    case 7241:  // "2-up"
        return 2;
    case 7242:  // "4-up"
        return 4;
    case 7243:  // "6-up"
        return 6;
    case 7244:  // "9-up"
        return 9;
    case 7245:  // "16-up"
        return 16;
    default:
        return 1;
    }
}

}  // namespace

void FillJobAttributes(const JobLayoutSettings& layout, const DEVMODEW& devmode, ATTRIBUTE_INFO_1& info)
{
    if (layout.booklet) {
        info.dwJobNumberOfPagesPerSide = 2;
        info.dwDrvNumberOfPagesPerSide = 1;
        info.dwJobPageOrderFlags = BOOKLET_PRINT;
    } else {
        // For 4-up, the job has 4 pages per side. The driver also reports 4 if it lays out the
        // pages itself, otherwise 1.
        info.dwJobNumberOfPagesPerSide = PagesPerSide(layout.pageLayout);
        info.dwDrvNumberOfPagesPerSide =
            (layout.driverCapability & kJobLayoutDriverNup) != 0 ? info.dwJobNumberOfPagesPerSide : 1;
        info.dwJobPageOrderFlags = 0;
    }
    info.dwDrvPageOrderFlags = 0;
    if (!layout.booklet && layout.pageLayout == kJobLayoutOneUp) {
        // A single page per side never gets a border, even with outlines switched on.
        info.dwNupBorderFlags = NO_BORDER_PRINT;
    } else {
        info.dwNupBorderFlags = layout.outlines == kJobLayoutOutlinesOn ? BORDER_PRINT : NO_BORDER_PRINT;
    }
    // The collate value counts only if dmFields marks it as set. For 3 copies, a collated job
    // gives the driver 1 and an uncollated one 3.
    const bool collate = (devmode.dmFields & DM_COLLATE) != 0 && devmode.dmCollate == 1;
    info.dwDrvNumberOfCopies = collate ? 1 : info.dwJobNumberOfCopies;
}
