/*
 * Manages the settings and lifetime of the image toolbox object and offers its two LZW entry
 * points. Construction goes through SetDefaults, which also zeroes the libjpeg structures, so that
 * the destructor can tell an idle compressor from a created one. Values given by callers are
 * clamped on the way in, while assignment copies them as they stand.
 */
#include "cwmutil.h"

#include <algorithm>
#include <cstring>

#include "lzwencoder.h"

namespace {

constexpr int kDefaultJpegQuality = 95;
constexpr int kDefaultJpegDctMethod = 2;  // JDCT_FLOAT

int ClampJpegQuality(int value)
{
    return std::clamp(value, 0, 100);
}

// The lower bound is 1, so a setter call with 0 stores 1; the value 0, no smoothing, comes from
// SetDefaults.
int ClampJpegSmoothing(int value)
{
    return std::clamp(value, 1, 100);
}

}  // namespace

CWmUtil::CWmUtil()
{
    SetDefaults();
}

CWmUtil::CWmUtil(int trueGraySwitch)
{
    SetDefaults();
    trueGray = trueGraySwitch;
}

CWmUtil::CWmUtil(int colorSwitch, int trueGraySwitch)
{
    SetDefaults();
    colorFlag = colorSwitch;
    trueGray = trueGraySwitch;
}

CWmUtil::CWmUtil(int colorSwitch, int trueGraySwitch, int quality, int smoothing)
{
    SetDefaults();
    colorFlag = colorSwitch;
    trueGray = trueGraySwitch;
    jpegQuality = ClampJpegQuality(quality);
    jpegSmoothing = ClampJpegSmoothing(smoothing);
}

CWmUtil::~CWmUtil()
{
    // The compressor's memory is libjpeg's; the temp file goes with tempFile.
    tempFile.jpeg_destroy_compress_wrapper(&compressor);
}

CWmUtil::CWmUtil(const CWmUtil& other)
{
    // Assignment leaves the compressor alone, so it must be zeroed here first, or the destructor
    // would destroy uninitialised memory.
    SetDefaults();
    *this = other;
}

CWmUtil& CWmUtil::operator=(const CWmUtil& other)
{
    if (this == &other) {
        return *this;
    }
    // Only the pointer is taken: both objects then refer to one palette, which must outlive them.
    palette = other.palette;
    colorFlag = other.colorFlag;
    trueGray = other.trueGray;
    jpegQuality = other.jpegQuality;
    jpegSmoothing = other.jpegSmoothing;
    jpegOptimization = other.jpegOptimization;
    jpegDctMethod = other.jpegDctMethod;
    std::memcpy(decodeGroup, other.decodeGroup, sizeof(decodeGroup));
    decodeValue = other.decodeValue;
    xlSeedRow = other.xlSeedRow;
    return *this;
}

void CWmUtil::init()
{
    // A non-null mem marks a created compressor. It must be destroyed before SetDefaults zeroes
    // the structure, or its memory would be lost.
    if (compressor.mem != nullptr) {
        tempFile.jpeg_destroy_compress_wrapper(&compressor);
    }
    SetDefaults();
}

void CWmUtil::SetDefaults()
{
    palette = nullptr;
    colorFlag = 0;
    trueGray = 0;
    jpegQuality = kDefaultJpegQuality;
    jpegSmoothing = 0;
    jpegOptimization = 0;
    jpegDctMethod = kDefaultJpegDctMethod;
    std::memset(&compressor, 0, sizeof(compressor));
    // This and the zeroed compressor drop the installed error manager, so it has to be set up
    // again before the next compression.
    std::memset(&errorManager, 0, sizeof(errorManager));
    std::memset(decodeGroup, 0, sizeof(decodeGroup));
    decodeValue = 0;
    xlSeedRow.Clear();
}

void CWmUtil::SetJpegQuality(int value)
{
    jpegQuality = ClampJpegQuality(value);
}

void CWmUtil::SetJpegSmoothing(int value)
{
    jpegSmoothing = ClampJpegSmoothing(value);
}

void CWmUtil::SetJpegDCTMethod(int value)
{
    jpegDctMethod = std::clamp(value, 0, 2);
}

int CWmUtil::PostscriptLZW(const BYTE* input, ULONG length, ByteBuffer& output)
{
    output.Clear();
    LZWEncoder encoder(output);
    // A failure, the largest ULONG, becomes -1 in this cast.
    return static_cast<int>(encoder.lzw_compress(input, length));
}

int CWmUtil::PostscriptLZW(BYTE* output, const BYTE* input, ULONG length, ULONG capacity)
{
    ByteBuffer encoded;
    LZWEncoder encoder(encoded);
    const ULONG result = encoder.lzw_compress(input, length);
    if (result == static_cast<ULONG>(-1)) {
        return static_cast<int>(encoded.getDword());
    }
    // Checked only after the whole input is encoded: 300 bytes of result with a capacity of 256
    // give -1 and leave output untouched, while exactly 256 fit.
    if (output == nullptr || result > capacity) {
        return -1;
    }
    std::memcpy(output, encoded.GetData(), result);
    return static_cast<int>(result);
}
