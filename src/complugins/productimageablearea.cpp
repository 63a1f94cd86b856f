/*
 * Looks a paper's margins up in the product's table and turns to the printer's stored settings
 * only when the table has no answer.
 */
#include "complugins/productimageablearea.h"

#include "toolbelt/attributebytesid.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/printer.h"

namespace {

constexpr std::int32_t kImageableMarginLeft = 422;
constexpr std::int32_t kImageableMarginRight = 423;
constexpr std::int32_t kImageableMarginTop = 424;
constexpr std::int32_t kImageableMarginBottom = 425;

}  // namespace

bool GetProductImageableAreaForPaper(const ProductData& product, HANDLE printer, std::int32_t paperId,
                                     std::int32_t /*width*/, std::int32_t /*height*/,
                                     ProductData::ImageableMargins& margins)
{
    // Clears what the caller's structure held, so that a side found in neither source reads 0.
    margins = ProductData::ImageableMargins();
    if (product.GetImageableArea(paperId, margins)) {
        return true;
    }
    const Printer opened(printer);
    const DeviceSettingsManager settings(opened);
    const AttributeBytesIndexedList& stored = settings.GetAttributeBytesIndexedListRef();
    bool any = false;
    // Changes a margin only for a usable value. A stored 0 counts as an answer, so the result can
    // be true with every margin 0; one stored side is enough, and the others then stay 0.
    const auto read = [&](std::int32_t feature, std::int32_t& margin) {
        bool found = false;
        const std::int32_t value = stored.GetIntegerValue(AttributeBytesFeatureId(feature), &found);
        // A stored margin is outside input: a negative one counts as none.
        if (found && value >= 0) {
            margin = value;
            any = true;
        }
    };
    read(kImageableMarginLeft, margins.left);
    read(kImageableMarginTop, margins.top);
    read(kImageableMarginRight, margins.right);
    read(kImageableMarginBottom, margins.bottom);
    return any;
}
