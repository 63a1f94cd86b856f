// The image toolbox: device-independent bitmap rows turned into the byte
// streams printer languages take (RGB or grey pixels, 1-bit halftones,
// PostScript run-length, PCL delta-row, LZW and JPEG data, ASCII85 and
// hexadecimal text) and such data decoded again.
//
// DIB rows follow the BITMAPINFOHEADER layout: 24-bit pixels stored blue,
// green, red; 32-bit blue, green, red, alpha; 16-bit as little-endian 5-5-5
// words (blue in bits 0-4); 1, 2, 4 and 8-bit pixels as palette indices
// packed from the most significant bit; rows padded to 4 bytes.
//
// The data members are public and their order is part of the interface: the
// PostScript rendering plug-in sets colorFlag itself before each image.
#pragma once

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include "cjpeg.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "win/bitmaptypes.h"
#include "win/windows.h"

class CWmUtil {
public:
    // The defaults: no palette, grey output of one channel, JPEG quality 95,
    // smoothing 0, no optimised coding, the float DCT, no temp file.
    CWmUtil();
    explicit CWmUtil(int trueGraySwitch);
    CWmUtil(int colorSwitch, int trueGraySwitch);
    // Quality is clamped to 0..100, smoothing to 1..100.
    CWmUtil(int colorSwitch, int trueGraySwitch, int quality, int smoothing);
    // Destroys a compressor left running, then truncates, closes and deletes
    // the temp file.
    ~CWmUtil();
    // A copy takes the settings, the palette and the decoders' state, and a
    // closed temp file and an idle compressor of its own. Assignment leaves
    // the target's temp file and compressor as they are.
    CWmUtil(const CWmUtil& other);
    CWmUtil& operator=(const CWmUtil& other);

    // Restores the defaults. A running compressor is destroyed; the temp file
    // stays this object's, to be reused or deleted with it.
    void init();

    void SetTrueGray(int value) { trueGray = value; }
    void SetColorFlag(int value) { colorFlag = value; }
    void SetJpegOptimization(int value) { jpegOptimization = static_cast<UINT>(value); }
    void SetJpegQuality(int value);      // clamped to 0..100
    void SetJpegSmoothing(int value);    // up to 0 stores 1, above 100 stores 100
    void SetJpegDCTMethod(int value);    // clamped to 0 (islow), 1 (ifast), 2 (float)

    // ---- Pixels ----
    // Each returns the bytes written: per pixel red, green, blue when
    // colorFlag is set, else one grey byte (the luminance (5 R + 9 G + 2 B) >> 4
    // with trueGray, else one channel as each encoder says). The row encoders
    // first store their colour switch into colorFlag and write nothing for a
    // null source or a zero length. The output holds 3 (or 1) bytes for
    // every pixel converted.

    // length / 4 pixels B, G, R, A, composited over white; grey channel: red.
    int Encode32Bpp(const BYTE* source, UINT length, BYTE* output, int colorSwitch);
    // length / 3 pixels B, G, R; grey channel: the first stored byte (blue).
    int Encode24Bpp(const BYTE* source, UINT length, BYTE* output, int colorSwitch);
    // 5-5-5 words, each channel widened to 8 bits; grey channel: red.
    int Encode16Bpp(const BYTE* source, UINT pixels, BYTE* output, int colorSwitch);
    // Palette indices through EncodePalettizedPixel; keeps the palette.
    int Encode8Bpp(const BYTE* source, UINT pixels, BYTE* output, const LOGPALETTE* palette, int colorSwitch);
    // 1, 2 or 4-bit palette indices, most significant first; keeps the
    // palette. Any other depth takes one source byte a pixel and encodes
    // palette entry 0.
    int EncodeImage(const BYTE* source, UINT pixels, BYTE* output, int bitsPerPixel, const LOGPALETTE* palette,
                    int colorSwitch);
    // 0x00RRGGBB; grey channel: the low byte (blue).
    int EncodePixelBGR(ULONG value, BYTE* output);
    // A COLORREF 0x00BBGGRR; grey channel: the low byte (red).
    int EncodePixelRGB(ULONG value, BYTE* output);
    // Red, green, blue; grey channel: red.
    int EncodePixel(BYTE red, BYTE green, BYTE blue, BYTE* output);
    // The palette's entry, or (index, index, index) without a palette; an
    // index past the palette's entries is black. Grey channel: red.
    int EncodePalettizedPixel(int index, BYTE* output);

    // Pixel n of a DIB row. Depths 3, 5, 6 and 7 read as black.
    void GetNthPixel(const BYTE* row, int n, int bitsPerPixel, const RGBQUAD* colors, BYTE* red, BYTE* green,
                     BYTE* blue);
    // Pixel (x, y) of a whole DIB; 0 without reading when it lies outside.
    int GetMNthPixel(const BYTE* bits, int x, int y, int width, int height, int bitsPerPixel, const RGBQUAD* colors,
                     BYTE* red, BYTE* green, BYTE* blue);
    // trunc(0.30 R) + trunc(0.59 G) + trunc(0.11 B).
    BYTE GetPixelColor(BYTE red, BYTE green, BYTE blue);
    // ceil(pixels * bits / 8), without row alignment.
    int GetNumBytes(int pixels, int bitsPerPixel);
    // Clears bit n of a 1-bit row (bit 0 is the top bit of byte 0).
    void SetNthPixel(BYTE* row, int n);
    void GetMNthMatrixVal(const BYTE* matrix, int column, int row, int unused, int width, BYTE* value);

    // ---- Images ----
    // A 1-bit halftone (1 = mark) of a whole DIB through the threshold
    // matrix (matrixRows x matrixColumns bytes, row by row) and the 256-byte
    // transfer table (null: identity). Output row y starts at
    // output + y * outputStride and gets ceil(width / 8) bytes.
    void HalfToneImage(const BYTE* bits, const RGBQUAD* colors, int bitsPerPixel, int width, int height,
                       int matrixRows, int matrixColumns, const BYTE* matrix, const BYTE* transfer, BYTE* output,
                       int outputStride);
    // PostScript RunLengthEncode data, without the end-of-data byte. The
    // output length, or -length when the capacity would be passed.
    int PostscriptRLE(BYTE* output, const BYTE* input, int length, ULONG capacity);
    // PCL compression method 3 of one row against the seed row. The output
    // length (0 for a row equal to its seed), or -length when the capacity
    // would be passed; length + length / 8 + 1 bytes always suffice.
    LONG DeltaRowEncoder(BYTE* output, const BYTE* row, const BYTE* seed, LONG length, ULONG capacity, int unused);
    // Applies method-3 data to the row, which holds the seed row. True when
    // all data was used, false when it ran past the row end with data left.
    bool DecodeDeltaRow(const BYTE* data, int dataLength, BYTE* row, int rowLength);
    bool DecodeDeltaRow(const ByteBuffer& data, ByteBuffer& row, int rowLength);
    // PCL XL delta-row data of a block of rows (each a 16-bit little-endian
    // byte count and method-3 data against the previous row), continuing
    // from the last row of the previous call. True when data and output
    // were both used up exactly.
    void InitializeDecodeDeltaRowXL();
    bool DecodeDeltaRowXL(const BYTE* data, int dataLength, BYTE* output, int outputLength, int rowWidth);
    bool DecodeDeltaRowXL(const ByteBuffer& data, ByteBuffer& output, int outputLength, int rowWidth);
    bool DecodeDeltaRowXL(const BYTE* data, int dataLength, ByteBuffer& output, int outputLength, int rowWidth);
    // RunLengthDecode data up to its end-of-data byte (128), the end of the
    // input or, with a maximum other than 0, once the output holds that
    // many bytes. A literal block cut short by the input's end empties the
    // output. consumed (optional) gets the input bytes used. True when the
    // output is not empty.
    bool RunLengthDecode(const BYTE* data, UINT length, UINT maximum, ByteBuffer& output, ULONG* consumed);
    bool RunLengthDecode(const BYTE* data, UINT length, ByteBuffer& output, ULONG* consumed);
    bool RunLengthDecode(const ByteBuffer& input, ByteBuffer& output, ULONG* consumed);
    // One scanline a call, lines 1 to height in order; a row holds
    // width x 3 bytes (colorFlag set) or width bytes. 0 for every line but
    // the last. On the last: when the JPEG is smaller than the rows, output
    // gets a new buffer (new[]; any buffer it held is released with
    // delete[], so it holds null or one of ours) with the JPEG, outputLength
    // its size and the result is that size. Otherwise, and on any failure,
    // -1 with the compressor destroyed and the temp file reset.
    LONG JPEGEncoder(BYTE*& output, const BYTE* row, ULONG* outputLength, int width, int height, int line);
    // LZW data for the PostScript LZWDecode filter. The length, or -1 when
    // the encoder ran out of memory.
    int PostscriptLZW(const BYTE* input, ULONG length, ByteBuffer& output);
    // The same into a caller's buffer: -1 when it is too small; when the
    // encoder fails, nothing is copied and the result is what it produced.
    int PostscriptLZW(BYTE* output, const BYTE* input, ULONG length, ULONG capacity);

    // ---- ASCII85, hexadecimal and search ----
    // One ASCII85 group for count (1 to 4) bytes held big-endian in value:
    // "z" for four zero bytes, else the first count + 1 base-85 digits.
    void DoHex85(ByteBuffer& output, ULONG value, int count);
    void DoHex85(HANDLE file, ULONG value, int count);
    // The tag character, the ASCII85 text and "~>", without line breaks.
    void ASCII85Encode(HANDLE file, const BYTE* data, int length, BYTE tag);
    // The ASCII85 text, then "~>\r\n" (endMarker) or "\r\n".
    void ASCII85Encode(ByteBuffer& output, const BYTE* data, int length, bool endMarker);
    // The ASCII85 text in lines of at most 20 groups, the first line holding
    // the remainder, every full group line ended by "\r\n"; then the last
    // partial group and "~>".
    void ASCII85EncodeBlock(ByteBuffer& output, const BYTE* data, int length);
    // Appends the decoded bytes of ASCII85 text given without its "~>" end
    // marker; white space is skipped. Malformed text empties the output and
    // gives false; true when the output then holds at least one byte.
    bool ASCII85Decode(const BYTE* data, int length, ByteBuffer& output);
    bool ASCII85Decode(const CXString& text, ByteBuffer& output);
    // decodeValue's bytes, big-endian, into decodeGroup: all four or the first count.
    void DecodeBlock();
    void DecodeBlock(int count);
    // Up to byteCount bytes of hexadecimal text (other characters are
    // skipped) into output. The position just after the last digit used, or
    // 0 (output empty) when the input ends inside the bytes asked for.
    UINT ReadHexString(const BYTE* data, UINT length, UINT byteCount, ByteBuffer& output);
    bool ConvertSingleHexCharToValue(char character, BYTE& value);
    // The index of the first byte of the first occurrence at or after start,
    // or (backwards) of the last occurrence whose last byte lies at or
    // before start; -1 for none or bad arguments.
    int FindSubBuffer(const BYTE* data, int length, const BYTE* pattern, int patternLength, int start,
                      bool backwards);
    int FindSubBuffer(const ByteBuffer& data, const ByteBuffer& pattern, int start, bool backwards);
    // The same, where a 0x00 byte of the pattern matches any byte.
    int FindSubBufferWithWildCard(const BYTE* data, int length, const BYTE* pattern, int patternLength, int start,
                                  bool backwards);
    int FindSubBufferWithWildCard(const ByteBuffer& data, const ByteBuffer& pattern, int start, bool backwards);
    // The text in the ANSI code page, without a terminator, in one write.
    void WriteToTempFile(HANDLE file, CXString text);

    const LOGPALETTE* palette;  // not owned; null: the grey ramp
    int colorFlag;              // non-zero: 3 bytes R, G, B a pixel; zero: 1 grey byte
    int trueGray;               // with colorFlag zero: luminance (non-zero) or one channel
    CJPEG tempFile;
    int jpegQuality;
    int jpegSmoothing;
    UINT jpegOptimization;  // its low byte is libjpeg's optimize_coding
    int jpegDctMethod;
    jpeg_compress_struct compressor;
    jpeg_error_mgr errorManager;
    BYTE decodeGroup[4];
    DWORD decodeValue;
    ByteBuffer xlSeedRow;

private:
    void SetDefaults();
    // Writes one pixel given its colour and the channel that stands for it
    // in one-channel grey.
    int EmitPixel(BYTE red, BYTE green, BYTE blue, BYTE channel, BYTE* output) const;
    void FinishJpegImage();
};
