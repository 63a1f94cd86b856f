// The built-in halftone arrays of PclHalftone: threshold matrices with
// values from 1 to 255, grouped in descriptors of one size and six arrays
// (for PCL 5 the arrays of the other halftone modes, of "ms-hi-brightness"
// and of "ms-hi-contrast", then the same three for PCL XL). A missing array
// is null. The bytes are the data files halftones/*.inc.
#pragma once

#include <cstdint>

struct PclHalftoneDescriptor {
    std::int32_t width;
    std::int32_t height;
    const std::uint8_t* arrays[6];

    // The array for the PDL (PCL 5, else PCL XL) and the halftone mode
    // (5241, 5242, any other); null when the descriptor has none.
    const std::uint8_t* Array(bool pcl5, std::int32_t halftoneMode) const;
};

namespace PclHalftoneDescriptors {

const PclHalftoneDescriptor& Tamarack();
// Groups 1 to 3 (rated speeds 30 to 38, 40 to 55, 65 to 90); the arrays at
// resolution "1200 x 1200 x 3" are 24 x 16 and for PCL XL only.
const PclHalftoneDescriptor& SpeedGroup(int group, bool resolution1200x3);
// Fax qualities: 8111 fine, 8112 super-fine, any other standard.
const PclHalftoneDescriptor& Fax(std::int32_t faxQuality);
const PclHalftoneDescriptor& Quilln();
// The default: 128 x 128 for PCL 5, 256 x 256 otherwise.
const PclHalftoneDescriptor& Default(bool pcl5);

}  // namespace PclHalftoneDescriptors
