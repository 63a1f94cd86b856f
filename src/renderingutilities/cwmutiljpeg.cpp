// CWmUtil: JPEG encoding of an image one scanline a call, through the temp file.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

#include "cwmutil.h"

// JPEGEncoder reads a null compressor.mem as no image under way, which is the state libjpeg's
// destroy leaves.
void CWmUtil::FinishJpegImage()
{
    tempFile.jpeg_destroy_compress_wrapper(&compressor);
    tempFile.TempFileReset();
}

// Called once per line, counting from 1. Returns 0 while lines are still due, the JPEG size after
// the last one and -1 on failure. The output must be null or come from new[], since a finished
// image replaces it with a new array that the caller then owns.
LONG CWmUtil::JPEGEncoder(BYTE*& output, const BYTE* row, ULONG* outputLength, int width, int height, int line)
{
    if (outputLength != nullptr) {
        *outputLength = 0;
    }
    if (outputLength == nullptr || row == nullptr || width <= 0 || height <= 0 || line < 1 || line > height) {
        return -1;
    }
    if (line == 1) {
        // An image left unfinished gives way to the new one.
        if (compressor.mem != nullptr) {
            tempFile.jpeg_destroy_compress_wrapper(&compressor);
        }
        if (!tempFile.TempFileOpen()) {
            return -1;
        }
        std::memset(&compressor, 0, sizeof(compressor));
        // libjpeg reports errors through err, so it is set before the compressor is created.
        compressor.err = tempFile.jpeg_std_error_wrapper(&errorManager);
        if (!tempFile.jpeg_create_compress_wrapper(&compressor) || !tempFile.jpeg_stdio_dest_wrapper(&compressor)) {
            FinishJpegImage();
            return -1;
        }
        compressor.image_width = static_cast<JDIMENSION>(width);
        compressor.image_height = static_cast<JDIMENSION>(height);
        // Size, components and colour space come before the defaults, which libjpeg derives from
        // the colour space.
        compressor.input_components = colorFlag != 0 ? 3 : 1;
        compressor.in_color_space = colorFlag != 0 ? JCS_RGB : JCS_GRAYSCALE;
        if (!tempFile.jpeg_set_defaults_wrapper(&compressor)) {
            FinishJpegImage();
            return -1;
        }
        // These settings follow the defaults call, which would otherwise overwrite them.
        compressor.optimize_coding = (jpegOptimization & 0xFF) != 0 ? TRUE : FALSE;
        compressor.dct_method = static_cast<J_DCT_METHOD>(std::clamp(jpegDctMethod, 0, 2));
        compressor.smoothing_factor = std::clamp(jpegSmoothing, 0, 100);
        const int quality = std::clamp(jpegQuality, 0, 100);
        // Low quality scales the quantization tables up, and forcing baseline holds their entries
        // to 8 bits. Above 50 they are scaled down.
        if (!tempFile.jpeg_set_quality_wrapper(&compressor, quality, quality <= 50 ? TRUE : FALSE) ||
            !tempFile.jpeg_start_compress_wrapper(&compressor, TRUE)) {
            FinishJpegImage();
            return -1;
        }
    } else if (compressor.mem == nullptr) {
        // No image under way: its first line failed or never came.
        return -1;
    }
    // The image's own size and lines in order: a call of another image, or
    // out of turn, ends this one.
    if (compressor.image_width != static_cast<JDIMENSION>(width) ||
        compressor.image_height != static_cast<JDIMENSION>(height) ||
        compressor.next_scanline + 1 != static_cast<JDIMENSION>(line)) {
        FinishJpegImage();
        return -1;
    }
    JSAMPROW scanline = const_cast<JSAMPROW>(row);
    if (tempFile.jpeg_write_scanlines_wrapper(&compressor, &scanline, 1) != 1) {
        FinishJpegImage();
        return -1;
    }
    if (line != height) {
        return 0;
    }
    if (!tempFile.jpeg_finish_compress_wrapper(&compressor)) {
        FinishJpegImage();
        return -1;
    }
    // Read after the finish call, which flushes the last bytes, and before FinishJpegImage
    // destroys the compressor that dest belongs to.
    const DWORD total = reinterpret_cast<const JpegTempFileDestination*>(compressor.dest)->bytesWritten;
    const std::uint64_t rawSize = static_cast<std::uint64_t>(width) *
                                  static_cast<std::uint64_t>(compressor.input_components) *
                                  static_cast<std::uint64_t>(height);
    LONG result = -1;
    // A JPEG no smaller than the raw pixels is refused: for 100 by 10 RGB, 2,999 bytes pass and
    // 3,000 give -1. The caller's old output is then still in place.
    if (total < rawSize && total <= static_cast<DWORD>(std::numeric_limits<LONG>::max()) &&
        tempFile.StartOfFile()) {
        delete[] output;
        // At least one byte is allocated, and a failed allocation gives null and -1 rather than an
        // exception.
        output = new (std::nothrow) BYTE[total == 0 ? 1 : total];
        if (output != nullptr) {
            *outputLength = total;
            if (tempFile.ReadFile(output, total) == total) {
                result = static_cast<LONG>(total);
            }
        }
    }
    FinishJpegImage();
    return result;
}
