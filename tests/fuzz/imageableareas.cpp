// A product's imageable-area file, which comes with the product's data: the
// input is the file. Its "PostScript" section is read into paper records,
// and the margins of a few papers are looked up in them; every record must
// be a paper of at most 5 m with margins that are not negative, and nothing
// may crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "complugins/featureservices/layoutfeaturemanager.h"
#include "fuzzsupport.h"
#include "toolbelt/productdata.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CXString path = fuzzsupport::InputAsFile("imageable.ppd", data, size);
    for (const LayoutFeatureManager::PaperSizeRecord& record : LayoutFeatureManager::ReadImageableAreaTable(path)) {
        for (const std::int32_t length :
             {record.width, record.length, record.left, record.top, record.right, record.bottom}) {
            if (length < 0 || length > 5000000) {
                std::abort();
            }
        }
    }
    ProductData product;
    product.SetPath(LayoutFeatureManager::kImageableAreaFileKind, path);
    const struct {
        std::int32_t paperId;
        std::int32_t width;
        std::int32_t length;
    } papers[] = {{1, 215900, 279400}, {34, 176000, 250000}, {13, 176000, 250000}, {9, 210000, 297000}};
    for (const auto& paper : papers) {
        CFormRecord form{};
        form.width = paper.width;
        form.length = paper.length;
        RECT margins{};
        LayoutFeatureManager::GetProductImageableAreaForPaper(product, nullptr, paper.paperId, form, margins);
    }
    return 0;
}
