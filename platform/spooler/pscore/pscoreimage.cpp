/*
 * Turns a rectangle of a bitmap surface into the block of a PostScript job that draws it.
 * ReadSurface clips the rectangle and reduces its pixels to 1-bit, 8-bit gray or RGB samples;
 * Block or BinaryBlock then writes a parameter line, the doNimage call and the samples, with the
 * encoding chosen by their raw size. Parameters and data have to agree: the kind number names the
 * encoding used, and the length counts the data as it follows, line breaks and end marks included.
 * Nothing is kept between calls.
 */
#include "pscoreimage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t kPsImageLineLength = 72;

// Breaks a long run of printable bytes into lines.
void AppendWrapped(std::string& out, const std::string& text)
{
    // The break goes between lines only, so 144 characters give two lines and one CR LF, and the
    // end mark the caller adds stays on the last line.
    for (std::size_t at = 0; at < text.size(); at += kPsImageLineLength) {
        out.append(text, at, kPsImageLineLength);
        if (at + kPsImageLineLength < text.size()) {
            out += "\r\n";
        }
    }
}

std::string PsImageNumber(double value)
{
    return PsCoreImage::FormatNumber(value, 2);
}

std::string PsImageColour(ULONG colour, int shift)
{
    // A component becomes 0 to 1 with two decimals at most: 0x80 is 128 / 255 = 0.50196, written
    // "0.5".
    return PsImageNumber(((colour >> shift) & 0xFF) / 255.0);
}

// The colour table entry of an index; false without a table or outside it.
bool PsImageTableColour(const XLATEOBJ* xlate, ULONG index, ULONG& colour)
{
    // On false the colour keeps the caller's value; ReadSurface relies on this for its defaults.
    if (xlate == nullptr || xlate->pulXlate == nullptr || index >= xlate->cEntries) {
        return false;
    }
    // The top byte is dropped so that entries compare equal to plain 0 and 0xFFFFFF.
    colour = xlate->pulXlate[index] & 0xFFFFFF;
    return true;
}

void PushRgb(std::vector<std::uint8_t>& bytes, ULONG colour)
{
    bytes.push_back(static_cast<std::uint8_t>(colour & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((colour >> 8) & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((colour >> 16) & 0xFF));
}

}  // namespace

bool PsCoreImage::ReadSurface(const SURFOBJ& source, const RECTL& area, const XLATEOBJ* xlate,
                              PsCoreImageSamples& samples)
{
    // Only the samples are clipped. Block writes the placement as it is given, so a caller whose
    // area reaches past the surface has to place the clipped part itself.
    const LONG left = std::max<LONG>(area.left, 0);
    const LONG top = std::max<LONG>(area.top, 0);
    const LONG right = std::min<LONG>(area.right, source.sizlBitmap.cx);
    const LONG bottom = std::min<LONG>(area.bottom, source.sizlBitmap.cy);
    if (source.pvScan0 == nullptr || left >= right || top >= bottom) {
        return false;
    }
    const ULONG format = source.iBitmapFormat;
    if (format != BMF_1BPP && format != BMF_8BPP && format != BMF_24BPP && format != BMF_32BPP) {
        return false;
    }
    // Without a table, bit 0 is black and bit 1 white; a table of one entry leaves bit 1 white.
    ULONG zero = 0;
    ULONG one = 0xFFFFFF;
    const bool hasTable = PsImageTableColour(xlate, 0, zero);
    PsImageTableColour(xlate, 1, one);
    // A table of 0xFFFFFF and 0 stays at 1 bit and is marked inverted, while 0 and 0x0000FF (red)
    // needs RGB samples. Two equal entries also go to RGB, since one inversion flag cannot
    // describe them.
    const bool blackAndWhite = format == BMF_1BPP && (!hasTable || ((zero == 0 || zero == 0xFFFFFF) &&
                                                                     (one == 0 || one == 0xFFFFFF) && zero != one));
    // The rows below are appended, so samples left from an earlier call must go first. The
    // failures above return before this and leave the caller's samples alone.
    samples = PsCoreImageSamples();
    samples.width = right - left;
    samples.height = bottom - top;
    samples.bitsPerPixel = blackAndWhite ? 1 : (format == BMF_8BPP && !hasTable ? 8 : 24);
    samples.inverted = blackAndWhite && hasTable && zero == 0xFFFFFF;
    const auto* scan0 = static_cast<const std::uint8_t*>(source.pvScan0);
    for (LONG y = top; y < bottom; ++y) {
        // lDelta is signed: a bottom-up bitmap has a negative one, and pvScan0 is its top row
        // either way. Widening before the multiplication keeps large offsets from overflowing 32
        // bits on 64-bit builds.
        const std::uint8_t* row = scan0 + static_cast<std::ptrdiff_t>(y) * source.lDelta;
        if (samples.bitsPerPixel == 1) {
            std::uint8_t packed = 0;
            int bits = 0;
            for (LONG x = left; x < right; ++x) {
                // The leftmost pixel is the highest bit. Bits are repacked one by one because the
                // area may start inside a byte: columns 3 to 12 give one full byte and two bits
                // over.
                const int bit = (row[x / 8] >> (7 - x % 8)) & 1;
                packed = static_cast<std::uint8_t>((packed << 1) | bit);
                if (++bits == 8) {
                    samples.bytes.push_back(packed);
                    packed = 0;
                    bits = 0;
                }
            }
            if (bits != 0) {
                // The last bits move to the top of their byte, two of them by 6, and zeros fill
                // the rest; the next row then starts on a new byte.
                samples.bytes.push_back(static_cast<std::uint8_t>(packed << (8 - bits)));
            }
            continue;
        }
        for (LONG x = left; x < right; ++x) {
            ULONG colour = 0;
            switch (format) {
            case BMF_1BPP: {
                const ULONG index = (row[x / 8] >> (7 - x % 8)) & 1;
                // An index outside the table leaves the colour at 0, black.
                PsImageTableColour(xlate, index, colour);
                break;
            }
            case BMF_8BPP:
                if (samples.bitsPerPixel == 8) {
                    samples.bytes.push_back(row[x]);
                    // Continues the pixel loop, not the switch, so the gray byte is not followed
                    // by an RGB triple.
                    continue;
                }
                PsImageTableColour(xlate, row[x], colour);
                break;
            // The bytes 10 20 30 (hex) become 0x102030, red lowest, which PushRgb writes as 30 20
            // 10: red, green, blue.
            case BMF_24BPP:
                // Blue, green, red, as bitmaps keep them.
                colour = row[3 * x + 2] | (row[3 * x + 1] << 8) | (static_cast<ULONG>(row[3 * x]) << 16);
                break;
            // The format check above leaves only 32 bits per pixel here; the fourth byte is
            // ignored.
            default:
                colour = row[4 * x + 2] | (row[4 * x + 1] << 8) | (static_cast<ULONG>(row[4 * x]) << 16);
                break;
            }
            PushRgb(samples.bytes, colour);
        }
    }
    return true;
}

std::string PsCoreImage::EncodeHex(const std::vector<std::uint8_t>& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 0xF];
    }
    std::string out;
    AppendWrapped(out, hex);
    return out + ">";
}

std::vector<std::uint8_t> PsCoreImage::EncodeRunLength(const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::uint8_t> out;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t run = 1;
        while (at + run < bytes.size() && run < 128 && bytes[at + run] == bytes[at]) {
            ++run;
        }
        if (run >= 2) {
            // Repeats of 2 to 128 bytes have the length bytes 255 down to 129, and literals of 1
            // to 128 bytes have 0 to 127. So 5 5 5 7 8 becomes 254 5, 1 7 8 and the end mark 128,
            // which neither form can produce as a length.
            out.push_back(static_cast<std::uint8_t>(257 - run));
            out.push_back(bytes[at]);
            at += run;
            continue;
        }
        // A literal run up to the next repeat.
        std::size_t literal = 1;
        // Looks one byte ahead, so that the literal stops before a pair and the next round can
        // write that pair as a repeat. The first byte needs no test: it is known to differ from
        // its successor.
        while (at + literal < bytes.size() && literal < 128 &&
               !(at + literal + 1 < bytes.size() && bytes[at + literal] == bytes[at + literal + 1])) {
            ++literal;
        }
        out.push_back(static_cast<std::uint8_t>(literal - 1));
        out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                   bytes.begin() + static_cast<std::ptrdiff_t>(at + literal));
        at += literal;
    }
    out.push_back(128);
    return out;
}

std::string PsCoreImage::EncodeAscii85(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    text.reserve(bytes.size() * 5 / 4 + 5);
    for (std::size_t at = 0; at < bytes.size(); at += 4) {
        const std::size_t count = std::min<std::size_t>(4, bytes.size() - at);
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            // A short last group is filled up with zero bytes on the right.
            group = (group << 8) | (i < count ? bytes[at + i] : 0);
        }
        // The short form stands for four real zero bytes; a short last group of zeros has to be
        // written out, or its length would be lost.
        if (group == 0 && count == 4) {
            text += 'z';
            continue;
        }
        char digits[5];
        for (int i = 4; i >= 0; --i) {
            digits[i] = static_cast<char>('!' + group % 85);
            group /= 85;
        }
        // A group of count bytes needs count + 1 digits. A single last byte 0x80 is the group
        // 0x80000000, whose first two digits are 41 and 11, written "J,".
        text.append(digits, count + 1);
    }
    std::string out;
    AppendWrapped(out, text);
    return out + "~>";
}

std::string PsCoreImage::Block(const PsCoreImageSamples& samples, const PsCoreImagePlacement& placement, bool binary,
                               bool hexOnly)
{
    // hexOnly wins over binary.
    if (binary && !hexOnly) {
        return BinaryBlock(samples, placement);
    }
    // The raw size decides, before any encoding. 255 bytes make 510 digits, 7 line breaks and the
    // end mark, 525 bytes of data; 256 equal bytes make two repeats and an end mark, 5 bytes, and
    // so 7 digits and "~>".
    const bool hex = hexOnly || samples.bytes.size() < kHexLimit;
    const std::string data = hex ? EncodeHex(samples.bytes) : EncodeAscii85(EncodeRunLength(samples.bytes));
    // A stencil needs 1-bit samples; for gray or RGB ones the request is dropped and the image is
    // painted with its own colours.
    const bool mask = placement.mask && samples.bitsPerPixel == 1;
    std::string block = ": " + std::to_string(samples.width) + " " + std::to_string(samples.height) + " " +
                        std::to_string(samples.bitsPerPixel) + (placement.smooth ? " true " : " false ") +
                        PsImageNumber(placement.width) + " " + PsImageNumber(placement.height) + " " +
                        PsImageNumber(placement.x) + " " + PsImageNumber(placement.y) +
                        (samples.inverted ? " true" : " false") + (mask ? " true " : " false ") + (hex ? "1 " : "3 ") +
                        PsImageColour(placement.colour, 0) + " " + PsImageColour(placement.colour, 8) + " " +
                        PsImageColour(placement.colour, 16) + " " + std::to_string(data.size()) + "\r\n";
    block += "doNimage\r\n";
    block += data;
    block += " Z\r\n;\r\n";
    return block;
}

std::string PsCoreImage::BinaryBlock(const PsCoreImageSamples& samples, const PsCoreImagePlacement& placement)
{
    const bool raw = samples.bytes.size() < kHexLimit;
    std::string data;
    if (raw) {
        data.assign(samples.bytes.begin(), samples.bytes.end());
    } else {
        const std::vector<std::uint8_t> packed = EncodeRunLength(samples.bytes);
        data.assign(packed.begin(), packed.end());
    }
    const bool mask = placement.mask && samples.bitsPerPixel == 1;
    // The executable system name 78 (gsave) stands for ":".
    std::string line = "\x92\x4E";
    // Lowest byte first, negatives in two's complement: -2 is FE FF FF FF.
    const auto integer = [&line](long value) {
        line += '\x85';
        for (int i = 0; i < 4; ++i) {
            line += static_cast<char>((static_cast<unsigned long>(value) >> (8 * i)) & 0xFF);
        }
    };
    const auto boolean = [&line](bool value) {
        line += '\x8D';
        line += static_cast<char>(value ? 1 : 0);
    };
    // Highest byte first, unlike the integers: 1.0 is 3F 80 00 00. The bits are copied into an
    // integer so that the order does not depend on the machine.
    const auto real = [&line](double value) {
        const float number = static_cast<float>(value);
        std::uint32_t bits = 0;
        std::memcpy(&bits, &number, sizeof bits);
        line += '\x8A';
        for (int i = 3; i >= 0; --i) {
            line += static_cast<char>((bits >> (8 * i)) & 0xFF);
        }
    };
    integer(samples.width);
    integer(samples.height);
    integer(samples.bitsPerPixel);
    boolean(placement.smooth);
    integer(std::lround(placement.width));
    integer(std::lround(placement.height));
    integer(std::lround(placement.x));
    integer(std::lround(placement.y));
    boolean(samples.inverted);
    boolean(mask);
    integer(raw ? 0 : 2);
    line += '[';
    real(((placement.colour >> 0) & 0xFF) / 255.0);
    real(((placement.colour >> 8) & 0xFF) / 255.0);
    real(((placement.colour >> 16) & 0xFF) / 255.0);
    line += ']';
    // This token brings the line to 70 bytes: the name 2, nine integers 45, three booleans 6,
    // three reals 15 and the brackets 2. Six spaces follow. A token added here must keep the line
    // within 76 bytes, as the unsigned padding count cannot go below zero.
    integer(static_cast<long>(data.size()));
    // One line of kBinaryLineLength bytes, padded with spaces.
    line.append(kBinaryLineLength - 2 - line.size(), ' ');
    line += "\r\n";
    return line + "doNimage\r\n" + data + " Z\r\n;\r\n";
}

std::string PsCoreImage::FormatNumber(double value, int decimals)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out = text;
    // Without a decimal point the zeros count: "100" must not become "1". With one, the point
    // itself stops the loop, so "100.00" ends as "100".
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0') {
            out.pop_back();
        }
        if (out.back() == '.') {
            out.pop_back();
        }
    }
    // A small negative such as -0.001 rounds to "-0.00" and arrives here as "-0".
    return out == "-0" ? "0" : out;
}
