/*
 * Sends images to CWmUtil::JPEGEncoder one line at a time and judges the finished JPEG by decoding
 * it with djpeg and measuring its distance from the source pixels. Encode drives the normal path,
 * and ExpectDecodesClose does the decoding and comparing. The compressor and the temp file live in
 * the CWmUtil object between calls, so lines must arrive in order from 1. The failure tests
 * therefore end by encoding a good image with the same object, which shows that nothing of the
 * failed one stays behind.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "outsidetools.h"
#include "renderingutilities/cwmutil.h"
#include "win/unicodetext.h"

namespace jpegencoder_test {

using outsidetools::Bytes;

// Rows of an image: width x components bytes each, stored one after the other.
struct Image {
    int width;
    int height;
    int components;
    Bytes pixels;

    // y counts from 0 while the encoder's line numbers count from 1, hence the line - 1 at the
    // callers. The pointer is valid only as long as pixels is not resized.
    const BYTE* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y * width * components); }
};

// Soft gradients with a disc, as a photograph would have them.
Image SmoothImage(int width, int height, int components)
{
    Image image{width, height, components, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int dx = x - width / 2;
            const int dy = y - height / 2;
            // The radius is a third of the height, 21 pixels for a 64-line image. For a one-line
            // image it is 0 and the strict comparison leaves the disc out.
            const int disc = dx * dx + dy * dy < (height / 3) * (height / 3) ? 30 : 0;
            // The factors keep each channel inside a byte, so the cast below never wraps: red
            // stays below 210, green below 190 and blue above 100. A grey image takes just the
            // first channel.
            const int channels[3] = {30 + 150 * x / width + disc, 40 + 120 * y / height + disc,
                                     200 - 100 * (x + y) / (width + height)};
            for (int c = 0; c < components; ++c) {
                image.pixels.push_back(static_cast<BYTE>(channels[c]));
            }
        }
    }
    return image;
}

Image NoiseImage(int width, int height, int components, unsigned seed)
{
    Image image{width, height, components, Bytes(static_cast<std::size_t>(width * height * components))};
    // mt19937 gives the same sequence on every platform, so a seed stands for the same image in
    // each run.
    std::mt19937 random(seed);
    for (auto& byte : image.pixels) {
        byte = static_cast<BYTE>(random());
    }
    return image;
}

struct Encoded {
    // Starts as a failure, so an image without lines is not taken for an encoded one.
    LONG result = -1;
    Bytes jpeg;
    std::vector<LONG> lineResults;
};

// Sets the colour switch as the rendering plug-in does, then sends the lines in order.
Encoded Encode(CWmUtil& util, const Image& image)
{
    util.colorFlag = image.components == 3 ? 1 : 0;
    Encoded encoded;
    // The encoder allocates the output and the caller owns it. It must start as null because the
    // encoder releases a buffer it finds here.
    BYTE* output = nullptr;
    ULONG length = 0;
    for (int line = 1; line <= image.height; ++line) {
        // Each call overwrites result, so what remains is the last line's answer: the JPEG's
        // length, or -1.
        encoded.result = util.JPEGEncoder(output, image.Row(line - 1), &length, image.width, image.height, line);
        encoded.lineResults.push_back(encoded.result);
    }
    if (encoded.result > 0 && output != nullptr) {
        EXPECT_EQ(length, static_cast<ULONG>(encoded.result));
        encoded.jpeg.assign(output, output + length);
    }
    // Runs after failures too, where the pointer may still be null and delete[] does nothing.
    delete[] output;
    return encoded;
}

// djpeg's decoding of the JPEG as a binary PPM or PGM.
std::optional<Image> Djpeg(const Bytes& jpeg)
{
    // RequireTool has already recorded the test failure, so the empty result needs no further
    // message here.
    if (!outsidetools::RequireTool("djpeg", "libjpeg-turbo-progs")) {
        return std::nullopt;
    }
    outsidetools::ToolRun run;
    const std::optional<Bytes> pnm = run.Run("djpeg -pnm {in}", jpeg);
    if (!pnm) {
        return std::nullopt;
    }
    std::istringstream in(std::string(pnm->begin(), pnm->end()));
    std::string magic;
    int width = 0;
    int height = 0;
    int maximum = 0;
    in >> magic >> width >> height >> maximum;
    // Exactly one whitespace byte separates the header from the pixels. Skipping whitespace in
    // general would swallow first pixels that happen to have such a value.
    in.get();
    // P6 is binary colour and P5 binary grey. A maximum of 255 means one byte per sample, which
    // the read below relies on.
    if ((magic != "P6" && magic != "P5") || maximum != 255) {
        return std::nullopt;
    }
    Image image{width, height, magic == "P6" ? 3 : 1, {}};
    image.pixels.resize(static_cast<std::size_t>(width * height * image.components));
    in.read(reinterpret_cast<char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size()));
    // A short read sets the stream's fail state, so truncated pixel data gives nothing instead of
    // an image with zeros at its end.
    return in ? std::optional<Image>(image) : std::nullopt;
}

// Peak signal-to-noise ratio in decibels, higher being closer. If every byte is off by 4, the mean
// square is 16 and the result about 36.1, just above the bound of 35 used by most tests here; off
// by 5 gives about 34.2. b must hold at least as many bytes as a.
double Psnr(const Image& a, const Image& b)
{
    double squares = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const double difference = double(a.pixels[i]) - double(b.pixels[i]);
        squares += difference * difference;
    }
    const double mean = squares / static_cast<double>(a.pixels.size());
    // Equal images would divide by zero, so they get a fixed value above every bound in use.
    return mean == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mean);
}

void ExpectDecodesClose(const Encoded& encoded, const Image& image, double bound, const char* name)
{
    // A failed ASSERT leaves only this helper. The calling test goes on with its next statement.
    ASSERT_GT(encoded.result, 0) << name;
    const std::optional<Image> decoded = Djpeg(encoded.jpeg);
    ASSERT_TRUE(decoded.has_value()) << name << ": djpeg refused the data";
    EXPECT_EQ(decoded->width, image.width) << name;
    EXPECT_EQ(decoded->height, image.height) << name;
    ASSERT_EQ(decoded->components, image.components) << name;
    EXPECT_GT(Psnr(*decoded, image), bound) << name;
}

// The temp file's size on disk; -1 when it is not there.
long long SizeOnDisk(const CJPEG& record)
{
    const std::string path = Utf16ToUtf8(record.fileName);
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? static_cast<long long>(status.st_size) : -1;
}

TEST(JPEGEncoder, ColourAndGreyImagesDecodeWithDjpegCloseToTheirRows)
{
    CWmUtil util(1);  // as the rendering plug-in makes it
    util.SetJpegQuality(90);
    // One object encodes colour and then grey, so the second image also shows that the first one's
    // settings do not carry over.
    for (int components : {3, 1}) {
        const Image image = SmoothImage(96, 64, components);
        const Encoded encoded = Encode(util, image);
        // Every line but the last answers 0.
        EXPECT_EQ(std::count(encoded.lineResults.begin(), encoded.lineResults.end() - 1, 0), image.height - 1);
        ExpectDecodesClose(encoded, image, 35.0, components == 3 ? "colour" : "grey");
        // The temp file stays open and empty for the next image.
        EXPECT_EQ(util.tempFile.TempFileStatus(), 1);
        EXPECT_EQ(SizeOnDisk(util.tempFile), 0);
        EXPECT_EQ(util.compressor.mem, nullptr);
    }
}

TEST(JPEGEncoder, AOneLineImageSetsUpAndFinishesOnTheSameCall)
{
    CWmUtil util;
    const Image image = SmoothImage(2000, 1, 3);
    const Encoded encoded = Encode(util, image);
    ASSERT_EQ(encoded.lineResults.size(), 1u);
    ExpectDecodesClose(encoded, image, 30.0, "one line");
}

TEST(JPEGEncoder, AnImageJpegDoesNotShrinkGivesMinusOneAndTheNextEncodes)
{
    CWmUtil util;
    util.SetJpegQuality(100);
    // The raw image is only 192 bytes. Noise at quality 100, with the JPEG headers added, comes
    // out larger than that.
    const Image noise = NoiseImage(8, 8, 3, 7);
    util.colorFlag = 1;
    BYTE* output = nullptr;
    // A value other than 0, so the check below proves that the encoder reset it.
    ULONG length = 99;
    LONG result = 0;
    for (int line = 1; line <= 8; ++line) {
        result = util.JPEGEncoder(output, noise.Row(line - 1), &length, 8, 8, line);
    }
    EXPECT_EQ(result, -1);
    EXPECT_EQ(output, nullptr);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(util.compressor.mem, nullptr);  // destroyed
    EXPECT_EQ(util.tempFile.TempFileStatus(), 1);
    EXPECT_EQ(util.tempFile.fileSize, 0u);
    EXPECT_EQ(SizeOnDisk(util.tempFile), 0);

    const Image image = SmoothImage(64, 32, 3);
    ExpectDecodesClose(Encode(util, image), image, 35.0, "after the refused image");
}

TEST(JPEGEncoder, ALibraryErrorLeavesTheImageWithMinusOne)
{
    CWmUtil util;
    util.colorFlag = 0;
    BYTE* output = nullptr;
    ULONG length = 0;
    // Wider than JPEG allows: libjpeg fails in jpeg_start_compress.
    const Bytes wide(70000, 128);
    EXPECT_EQ(util.JPEGEncoder(output, wide.data(), &length, 70000, 2, 1), -1);
    EXPECT_EQ(util.compressor.mem, nullptr);
    EXPECT_EQ(util.JPEGEncoder(output, wide.data(), &length, 70000, 2, 2), -1);  // no image under way

    // A temp file that stops taking writes in the middle of the image.
    const Image noise = NoiseImage(1000, 64, 3, 11);
    util.colorFlag = 1;
    ASSERT_EQ(util.JPEGEncoder(output, noise.Row(0), &length, 1000, 64, 1), 0);
    // The writable handle is kept so that it can be put back. The read-only descriptor opened next
    // names the same file, but every write through it fails.
    const HANDLE writable = util.tempFile.handle;
    const int readOnly = ::open(Utf16ToUtf8(util.tempFile.fileName).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(readOnly, 0);
    util.tempFile.handle = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(readOnly));
    LONG result = 0;
    int line = 2;
    for (; line <= 64 && result == 0; ++line) {
        result = util.JPEGEncoder(output, noise.Row(line - 1), &length, 1000, 64, line);
    }
    EXPECT_EQ(result, -1);
    EXPECT_LT(line, 64) << "the failure ends the image at once";
    EXPECT_EQ(util.compressor.mem, nullptr);
    EXPECT_EQ(output, nullptr);
    // Put back before the read-only descriptor is closed; otherwise the temp file would go on with
    // a closed descriptor.
    util.tempFile.handle = writable;
    ::close(readOnly);

    const Image image = SmoothImage(64, 32, 3);
    ExpectDecodesClose(Encode(util, image), image, 35.0, "after the failed image");
}

TEST(JPEGEncoder, LinesOutOfTurnEndTheImage)
{
    CWmUtil util;
    const Image image = SmoothImage(64, 32, 1);
    BYTE* output = nullptr;
    ULONG length = 0;
    ASSERT_EQ(util.JPEGEncoder(output, image.Row(0), &length, 64, 32, 1), 0);
    EXPECT_EQ(util.JPEGEncoder(output, image.Row(2), &length, 64, 32, 3), -1);
    EXPECT_EQ(util.compressor.mem, nullptr);
    EXPECT_EQ(util.JPEGEncoder(output, image.Row(0), &length, 64, 32, 0), -1);
    EXPECT_EQ(util.JPEGEncoder(output, nullptr, &length, 64, 32, 1), -1);
    // An image left unfinished gives way to the next one.
    ASSERT_EQ(util.JPEGEncoder(output, image.Row(0), &length, 64, 32, 1), 0);
    ExpectDecodesClose(Encode(util, image), image, 35.0, "after an unfinished image");
}

TEST(JPEGEncoder, ReplacesTheBufferItGaveBefore)
{
    CWmUtil util;
    util.colorFlag = 1;
    const Image image = SmoothImage(64, 32, 3);
    BYTE* output = nullptr;
    ULONG length = 0;
    // The second round passes in the buffer from the first, which the encoder must release before
    // it stores the new one.
    for (int round = 0; round < 2; ++round) {
        LONG result = 0;
        for (int line = 1; line <= image.height; ++line) {
            result = util.JPEGEncoder(output, image.Row(line - 1), &length, image.width, image.height, line);
        }
        ASSERT_GT(result, 0);
        ASSERT_NE(output, nullptr);
        EXPECT_EQ(output[0], 0xFF);  // SOI
        EXPECT_EQ(output[1], 0xD8);
    }
    delete[] output;  // the second buffer; the first was released by the encoder (ASan would see a leak)
}

}  // namespace jpegencoder_test
