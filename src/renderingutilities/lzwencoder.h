// LZW compression into the code stream that the PostScript LZWDecode filter
// reads with its default EarlyChange of 1 (the TIFF LZW code stream): codes
// of 9 to 12 bits, most significant bit first, 256 clears the table, 257 ends
// the data, new strings from 258.
#pragma once

#include "toolbelt/bytebuffer.h"
#include "win/windows.h"

class LZWEncoder {
public:
    // Codes go to output, which is emptied; the buffer stays the caller's.
    explicit LZWEncoder(ByteBuffer& output);
    ~LZWEncoder() {}
    LZWEncoder(const LZWEncoder&) = default;
    LZWEncoder& operator=(const LZWEncoder& other);

    // Compresses the whole input into the output buffer (emptied first). An
    // empty input gives a stream that decodes to nothing. Returns the length
    // of the code stream, or (ULONG)-1 when memory ran out (the output then
    // holds part of a stream).
    ULONG lzw_compress(const BYTE* input, ULONG length);

private:
    // Appends one code of the width; after the end-of-data code the last
    // bits go out padded with zeros to a whole byte. Returns 0.
    int lzw_putcode(USHORT code, int width);

    ByteBuffer* output;
    DWORD bitCount;   // bits waiting in bitBuffer, 0..7 between codes
    DWORD bitBuffer;  // waiting bits, left-aligned: the oldest is bit 31
};
