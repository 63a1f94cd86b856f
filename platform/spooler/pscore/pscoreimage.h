// Images as the core PostScript driver writes them: the samples of a source
// surface, read row by row from the top, and the doNimage block that draws
// them (pscoreprolog.h gives its form). Small images are written as
// hexadecimal samples, larger ones run-length encoded and then in ASCII85.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win/winddi.h"

struct PsCoreImageSamples {
    LONG width = 0;
    LONG height = 0;
    // 1 and 8 gray, 24 RGB.
    int bitsPerPixel = 24;
    // Rows top first; a 1-bit row fills whole bytes.
    std::vector<std::uint8_t> bytes;
    // The samples are inverted (1-bit sources whose 0 is white).
    bool inverted = false;
};

// Where an image goes on the page (page units) and how it is painted.
struct PsCoreImagePlacement {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool smooth = false;
    // A 1-bit stencil painted in colour (0x00BBGGRR).
    bool mask = false;
    ULONG colour = 0;
};

namespace PsCoreImage {

// A number as the stream writes it: at most the decimals given, without
// trailing zeros ("12.50" -> "12.5", "-0" -> "0").
std::string FormatNumber(double value, int decimals);

// Raw sizes from this on are run-length encoded and written in ASCII85.
constexpr std::size_t kHexLimit = 256;

// The samples of the area of a bitmap surface (clipped to the surface):
// 1, 8, 24 and 32 bits per pixel. A colour table (xlate, 0x00BBGGRR
// entries) makes RGB samples, except a 1-bit table of black and white. False
// for other formats, a surface without bits and an empty area.
bool ReadSurface(const SURFOBJ& source, const RECTL& area, const XLATEOBJ* xlate, PsCoreImageSamples& samples);

// The image's block, from the ":" line to the ";" line, lines in CR LF.
// In the binary protocol (binary set), the BinaryBlock; hexOnly (a job of
// language level 1, which has neither binary tokens nor filters):
// hexadecimal samples whatever their size, in the ASCII protocol.
std::string Block(const PsCoreImageSamples& samples, const PsCoreImagePlacement& placement, bool binary = false,
                  bool hexOnly = false);

// The block in the binary protocol: its parameter line is binary tokens
// (0x92 0x4E for ":", 0x85 and a 32-bit little-endian integer for numbers,
// placement rounded to whole page units, 0x8D and a byte for booleans,
// the colour as an array of 0x8A big-endian floats) padded with spaces to
// kBinaryLineLength bytes with its CR LF; the samples follow as binary data
// (kind 0), or run-length encoded (kind 2) from kHexLimit bytes on.
constexpr std::size_t kBinaryLineLength = 78;
std::string BinaryBlock(const PsCoreImageSamples& samples, const PsCoreImagePlacement& placement);

// The encodings of the block.
std::string EncodeHex(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> EncodeRunLength(const std::vector<std::uint8_t>& bytes);
std::string EncodeAscii85(const std::vector<std::uint8_t>& bytes);

}  // namespace PsCoreImage
