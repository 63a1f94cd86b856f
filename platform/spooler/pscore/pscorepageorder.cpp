/*
 * Builds the back to front order as a list of steps, walking the sheet sides, or pairs of sides,
 * from the last to the first while the pages within a side stay ascending.
 */
#include "pscorepageorder.h"

namespace {

// The pages of one sheet side, then the step that ends a side they leave
// short (several pages a sheet only).
void PsOrderAppendSide(std::vector<PsCorePageOrderStep>& steps, std::uint32_t side, std::uint32_t perSide,
                       std::uint32_t pages)
{
    const std::uint32_t first = side * perSide;
    const std::uint32_t end = first + perSide < pages ? first + perSide : pages;
    for (std::uint32_t page = first; page < end; ++page) {
        steps.push_back({PsCorePageOrderStep::KIND_PAGE, page});
    }
    if (perSide > 1 && end - first < perSide) {
        steps.push_back({PsCorePageOrderStep::KIND_END_SHEET, 0});
    }
}

}  // namespace

// Five pages, 2 a side, two-sided, make 3 sides on 2 sheets: page 4, end of sheet, blank side,
// then pages 0, 1, 2 and 3.
std::vector<PsCorePageOrderStep> PsCoreBackToFrontOrder(std::uint32_t pages, int pagesPerSheet, bool twoSided)
{
    const std::uint32_t perSide = pagesPerSheet > 1 ? static_cast<std::uint32_t>(pagesPerSheet) : 1;
    const std::uint32_t sides = (pages + perSide - 1) / perSide;
    std::vector<PsCorePageOrderStep> steps;
    if (!twoSided) {
        // Testing before the decrement lets the unsigned counter reach side 0 without wrapping,
        // and no pages give no steps.
        for (std::uint32_t side = sides; side-- > 0;) {
            PsOrderAppendSide(steps, side, perSide, pages);
        }
        return steps;
    }
    for (std::uint32_t sheet = (sides + 1) / 2; sheet-- > 0;) {
        PsOrderAppendSide(steps, 2 * sheet, perSide, pages);
        if (2 * sheet + 1 < sides) {
            PsOrderAppendSide(steps, 2 * sheet + 1, perSide, pages);
        } else {
            steps.push_back({PsCorePageOrderStep::KIND_BLANK_SIDE, 0});
        }
    }
    return steps;
}
