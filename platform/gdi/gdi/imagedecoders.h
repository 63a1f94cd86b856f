// The stand-in's own decoders behind DecodeImageBytes (gdi/imagefiles.h).
#pragma once

#include "gdi/imagefiles.h"

namespace gdi {

// Whether an image of that size and depth is within the limits.
bool ImageSizeAllowed(int width, int height, int bitsPerPixel);
// Palette PNGs as 8-bit indexed images, grey ones as 8-bit indexed with a
// grey palette, colour ones as 24-bit, any with transparency as 32-bit ARGB;
// 16-bit samples are cut to 8.
bool DecodePng(const BYTE* data, std::size_t size, ImageFile& image);
// Grey JPEGs as 8-bit indexed with a grey palette, colour ones as 24-bit;
// CMYK ones are no image.
bool DecodeJpeg(const BYTE* data, std::size_t size, ImageFile& image);

}  // namespace gdi
