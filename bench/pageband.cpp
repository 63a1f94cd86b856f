/*
 * Draws the band on the first call and keeps it in a function static, so later calls return the
 * same bytes without drawing again.
 */
#include "pageband.h"

#include <cstring>
#include <random>

namespace encoderbench {

const std::vector<BYTE>& Band()
{
    static const std::vector<BYTE> band = [] {
        std::vector<BYTE> bytes(kBandBytes, 0xFF);
        // The fixed seed gives the same grain in every run.
        std::mt19937 random(600);
        for (int y = 0; y < kBandRows; ++y) {
            BYTE* row = bytes.data() + y * kRowBytes;
            for (int x = 0; x < kPageWidth / 2; ++x) {
                // Text: strokes a few pixels wide on some rows.
                const bool ink = (y % 16) < 10 && ((x / 3) % 7 == 0 || (x / 5 + y) % 11 == 0);
                if (ink) {
                    std::memset(row + x * 3, 0x10, 3);
                }
            }
            for (int x = kPageWidth / 2; x < kPageWidth; ++x) {
                const int grain = static_cast<int>(random() % 9) - 4;
                // With grain from -4 to 4, red stays within 116 to 183, green within 86 to 220 and
                // blue within 117 to 164, so no cast to BYTE wraps.
                row[x * 3 + 0] = static_cast<BYTE>(60 + x * 120 / kPageWidth + grain);
                row[x * 3 + 1] = static_cast<BYTE>(90 + y * 2 + grain);
                row[x * 3 + 2] = static_cast<BYTE>(200 - x * 80 / kPageWidth + grain);
            }
        }
        return bytes;
    }();
    return band;
}

}  // namespace encoderbench
