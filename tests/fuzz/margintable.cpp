// A product's margin table as the product file holds it: any bytes as the
// INI-style file, each driver kind's section read, and the printable area and
// margins of every paper it names asked for as the generators ask. Nothing
// crashes, and every record kept is ten numbers of micrometres from 0 to 5 m.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "complugins/renps/settings/printablearea.h"
#include "fuzzsupport.h"
#include "toolbelt/productdata.h"

namespace {

// PCL 5, PCL 6 and PostScript drivers.
const std::uint64_t kDriverKinds[] = {0x80, 0x40, 0x200};

DEVMODEW Paper(const MarginTableRecord& record, std::int16_t orientation)
{
    DEVMODEW devmode{};
    devmode.dmSize = sizeof devmode;
    devmode.dmPaperWidth = static_cast<std::int16_t>(record[0] / 100);
    devmode.dmPaperLength = static_cast<std::int16_t>(record[1] / 100);
    devmode.dmOrientation = orientation;
    devmode.dmPrintQuality = 600;
    devmode.dmYResolution = 600;
    return devmode;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CXString path = fuzzsupport::InputAsFile("margins.ini", data, size);
    ProductData product;
    product.SetPath(kMarginTableFileKind, path);
    for (const std::uint64_t kind : kDriverKinds) {
        fuzzsupport::Refusing([&] {
            for (const MarginTableRecord& record : ReadMarginTable(MarginTableSection(kind), path)) {
                for (const std::int32_t micrometres : record) {
                    if (micrometres < 0 || micrometres > 5000000) {
                        __builtin_trap();
                    }
                }
                for (const std::int16_t orientation : {1, 2}) {
                    PrintableArea area;
                    area.width = 4960;
                    area.height = 7016;
                    bool found = false;
                    GetPrintableArea(product, kind, Paper(record, orientation), area, found);
                }
                std::array<std::int32_t, 4> margins{};
                GetPaperMargins(product, kind, record[0], record[1], margins);
                GetPaperMarginsInMicrometres(product, kind, record[0], record[1], margins);
            }
        });
    }
    return 0;
}
