// Image re-encoding of a recorded page: the core driver's page with three
// images (run-length and ASCII85 blocks between the marker lines) buffered
// and re-encoded by PSJpeg at quality 95, against cjpeg at the same
// quality on the same samples (as PPM and PGM files), side by side in one
// run; the counter "vs_cjpeg" is PSJpeg's time over cjpeg's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "complugins/renps/jpeg/psjpeg.h"
#include "pscore/pscoreimage.h"
#include "pscore/pscorehelpers.h"
#include "ratiotimer.h"
#include "win/winddi.h"

namespace {

// Goes into cjpeg's command line only. PSJpeg gets its quality from the m_imageCompression code in
// BM_PSJpegRecordedPage, so the two have to be changed together for the ratio to compare like with
// like.
constexpr int kQuality = 95;

// The same picture in two forms: the samples become cjpeg's input file, the block is what PSJpeg
// buffers.
struct RecordedImage {
    PsCoreImageSamples samples;
    std::string block;
};

// A photograph-like ramp with texture, 24-bit or gray.
PsCoreImageSamples Samples(int width, int height, int bits)
{
    PsCoreImageSamples samples;
    samples.width = width;
    samples.height = height;
    samples.bitsPerPixel = bits;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Computed from the position alone, so that both encoders get the same bytes in every
            // run. At x 3, y 2: 21 + 26 = 47, 47 ^ 6 = 41, and 41 & 15 leaves a texture of 9; the
            // three channels become 14, 16 and 18.
            const int texture = ((x * 7 + y * 13) ^ (x * y)) & 15;
            for (int c = 0; c < bits / 8; ++c) {
                samples.bytes.push_back(static_cast<std::uint8_t>((x + y * (c + 1) + texture) & 0xFF));
            }
        }
    }
    return samples;
}

const std::vector<RecordedImage>& Page()
{
    static const std::vector<RecordedImage> page = [] {
        std::vector<RecordedImage> images;
        for (const auto& [w, h, bits] : {std::tuple{512, 384, 24}, std::tuple{256, 256, 8}, std::tuple{320, 200, 24}}) {
            RecordedImage image;
            image.samples = Samples(w, h, bits);
            PsCoreImagePlacement placement;
            placement.width = w;
            placement.height = h;
            image.block = PsCoreImage::Block(image.samples, placement, false);
            images.push_back(std::move(image));
        }
        return images;
    }();
    return page;
}

std::string Folder()
{
    static const std::string folder = [] {
        char name[] = "/tmp/psjpegbenchXXXXXX";
        const char* made = mkdtemp(name);
        const std::string path = made != nullptr ? made : "/tmp";
        setenv("TAVIK_ROOT", path.c_str(), 1);
        // The samples as cjpeg reads them.
        int n = 0;
        for (const RecordedImage& image : Page()) {
            const bool colour = image.samples.bitsPerPixel == 24;
            // The number counts the images in page order and the suffix follows the depth.
            // CjpegCommand builds the same names again, so a change here needs one there.
            std::ofstream out(path + "/image" + std::to_string(n++) + (colour ? ".ppm" : ".pgm"), std::ios::binary);
            out << (colour ? "P6\n" : "P5\n") << image.samples.width << " " << image.samples.height << "\n255\n";
            out.write(reinterpret_cast<const char*>(image.samples.bytes.data()),
                      static_cast<std::streamsize>(image.samples.bytes.size()));
        }
        return path;
    }();
    // The folder goes when the run ends.
    static const struct Remover {
        ~Remover()
        {
            // Statics are destroyed in reverse order, so folder still holds its string here. When
            // mkdtemp failed it is plain /tmp, which this test keeps from being deleted.
            if (folder.rfind("/tmp/psjpegbench", 0) == 0) {
                std::filesystem::remove_all(folder);
            }
        }
    } remover;
    return folder;
}

// Chains one cjpeg run per image with &&, so that the first failure ends the chain with a nonzero
// status; the closing true completes the last &&.
std::string CjpegCommand()
{
    std::string command;
    int n = 0;
    for (const RecordedImage& image : Page()) {
        const std::string name = Folder() + "/image" + std::to_string(n++);
        command += "cjpeg -quality " + std::to_string(kQuality) + " -dct float " + name +
                   (image.samples.bitsPerPixel == 24 ? ".ppm" : ".pgm") + " >" + name + ".jpg && ";
    }
    return command + "true";
}

// cjpeg's seconds for the page's images, measured once.
double CjpegSeconds()
{
    static const double seconds = [] {
        const std::string command = CjpegCommand();
        constexpr int kRuns = 10;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRuns; ++i) {
            // The time takes in the shell and a process start per image. After a failure the 1.0
            // keeps the divisor from being zero, and the ratio then reads as PSJpeg's plain
            // seconds.
            if (std::system(command.c_str()) != 0) {
                return 1.0;
            }
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        return took.count() / kRuns;
    }();
    return seconds;
}

void BM_PSJpegRecordedPage(benchmark::State& state)
{
    Folder();
    // Google Benchmark may call this function several times. The statics behind these two calls do
    // the setup once, ahead of the timed part.
    const double baseline = CjpegSeconds();
    (void)baseline;
    std::size_t sent = 0;
    {
        // The inner scope ends right after the loop, because the timer takes the time and writes
        // the counter in its destructor.
        RatioTimer ratio(state, "vs_cjpeg", &CjpegSeconds);
        for (auto _ : state) {
            PSJpeg jpeg;
            jpeg.SetWriter([&sent](PDEVOBJ, const void*, DWORD count) {
                sent += count;
                return S_OK;
            });
            jpeg.m_imageCompression = 11031;  // good: quality 95
            jpeg.SetActive(true, false);
            jpeg.StartDocument();
            // What is written through the helper comes back to the same object's BufferData, so it
            // joins the image data there.
            PsCoreDriverHelper helper([&jpeg](PDEVOBJ, const void* bytes, DWORD size, DWORD* written) {
                return jpeg.BufferData(bytes, size, written);
            });
            DEVOBJ devobj{};
            SURFOBJ surface{};
            surface.iBitmapFormat = BMF_24BPP;
            for (const RecordedImage& image : Page()) {
                jpeg.WriteImageMarker(&devobj, &helper, &surface, true);
                DWORD written = 0;
                jpeg.BufferData(image.block.data(), static_cast<DWORD>(image.block.size()), &written);
                jpeg.WriteImageMarker(&devobj, &helper, &surface, false);
            }
            jpeg.EndDocument(&devobj);
        }
    }
    // The sum covers all iterations of this call; the division makes it the bytes of one page.
    state.counters["stream_bytes"] = benchmark::Counter(static_cast<double>(sent) / state.iterations());
}
BENCHMARK(BM_PSJpegRecordedPage)->Unit(benchmark::kMillisecond);

// cjpeg alone on the same samples, for the side-by-side times.
void BM_CjpegSameSamples(benchmark::State& state)
{
    Folder();
    // Built ahead of the loop, so that only the runs are timed. They are child processes: the real
    // time is the figure to read, as the CPU time covers the benchmark's own thread.
    const std::string command = CjpegCommand();
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("cjpeg failed");
            break;
        }
    }
}
BENCHMARK(BM_CjpegSameSamples)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
