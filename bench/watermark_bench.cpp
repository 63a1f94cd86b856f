// A text watermark drawn for the three page descriptions on a 600-dpi
// Letter printer DC (the outline of "CONFIDENTIAL" at 72 points, 45 degrees,
// measured glyph by glyph as the writers do), the outline alone, and the
// preview into a memory DC; a bitmap watermark (a 600 x 300 photo-like BMP
// at 300 dpi, twice its size) for the three page descriptions, and the whole
// macro of the text watermark for PCL XL. Rates are of page-description
// bytes; the counter "points" is the outline's path points.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "renderingutilities/watermark/pdlmacro.h"
#include "renderingutilities/watermark/watermarkdraw.h"
#include "win/fileapi.h"
#include "win/filehandleio.h"

namespace {

// A 24-bit BMP of smooth gradients, 600 x 300 pixels at 300 dpi.
void BenchWriteImage(const std::string& path)
{
    const int width = 600;
    const int height = 300;
    // BMP rows are padded to a multiple of four bytes; 600 * 3 = 1800 already is one, so no
    // padding is written. Another width may need it.
    const int stride = width * 3;
    // 14 bytes of file header and 40 of info header, then the rows: 54 + 1800 * 300 = 540054
    // bytes. Header fields not set below stay zero.
    std::string bytes(54 + static_cast<std::size_t>(stride) * height, '\0');
    // Little-endian, lowest byte first, whatever the host's order: 11811 is 0x2E23 and is stored
    // as 23 2E 00 00.
    const auto put32 = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<char>(value >> (8 * i));
        }
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    // One plane and 24 bits per pixel; both fields are 16 bits wide, and their high bytes are
    // already zero.
    bytes[26] = 1;
    bytes[28] = 24;
    // Pixels per metre, across and down: 300 / 0.0254 is about 11811.
    put32(38, 11811);
    put32(42, 11811);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = 54 + static_cast<std::size_t>(y) * stride + 3 * x;
            // The bytes of a pixel are blue, green, red: blue grows to the right (0 to 254), green
            // with the row, and red runs along the diagonal, starting again at 0 after 255.
            bytes[at] = static_cast<char>(x * 255 / width);
            bytes[at + 1] = static_cast<char>(y * 255 / height);
            bytes[at + 2] = static_cast<char>((x + y) % 256);
        }
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

// Writes the settings file and its image at the first call and then returns the same path. The
// section numbers are the ids the cases pass: 1 is the text, 2 the photo. Callers fetch the path
// before their loops, so the writing is not timed.
const std::string& BenchIni()
{
    static const std::string path = [] {
        const char* root = std::getenv("TAVIK_ROOT");
        const std::string file = std::string(root != nullptr ? root : "/tmp") + "/bench-TvkWmV5.ini";
        const std::string image = file + ".bmp";
        BenchWriteImage(image);
        // Closed at the end of the statement, so the file is complete before its path is returned.
        // The paper is Letter in tenths of a millimetre, as in BenchLetter, and the escapement of
        // 450 is in tenths of a degree.
        std::ofstream(file) << "[General]\nNextID=3\n[1]\nName=c\nText=CONFIDENTIAL\nRed=128\nGreen=128\nBlue=128\n"
                               "Density=25\nPaperID=1\nPaperX_in10thMm=2159\nPaperY_in10thMm=2794\nPortrait=1\n"
                               "Version=4\nFontHeight=72\nFontEscapement=450\nFontFaceName=Arial\n"
                               "[2]\nName=photo\nBmpFile=" << image << "\nScale=200\nDensity=40\nPaperID=1\n"
                               "PaperX_in10thMm=2159\nPaperY_in10thMm=2794\nPortrait=1\nVersion=4\n";
        return file;
    }();
    return path;
}

// Letter, portrait, monochrome. At 600 dpi CreateDCW makes a page of 2159 * 600 / 254 = 5100 by
// 2794 * 600 / 254 = 6600 units from it.
DEVMODEW BenchLetter()
{
    DEVMODEW devmode{};
    devmode.dmSize = sizeof(DEVMODEW);
    devmode.dmPaperSize = 1;
    devmode.dmOrientation = 1;
    devmode.dmPrintQuality = 600;
    devmode.dmYResolution = 600;
    devmode.dmColor = 1;
    return devmode;
}

// Shared by the cases that draw into a file. The id picks the section of the settings file, and
// the colour goes into the DEVMODE before the DC is made, so the DC and the draw call see the same
// one.
void BenchDraw(benchmark::State& state, unsigned long flags, int pdlKind, int id = 1, short color = 1)
{
    const CXString ini = CXString::FromUtf8(BenchIni());
    const CXString out = CXString::FromUtf8(BenchIni() + ".out");
    DEVMODEW devmode = BenchLetter();
    devmode.dmColor = color;
    HDC dc = CreateDCW(nullptr, nullptr, nullptr, &devmode);
    ByteBuffer none;
    std::size_t bytes = 0;
    for (auto _ : state) {
        // CREATE_ALWAYS empties the file, so the size read below is that of this draw alone.
        // Opening it is part of the timed work.
        HANDLE output = CreateFileW(out.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
        benchmark::DoNotOptimize(
            xWmDraw(nullptr, dc, id, flags, FILETIME{}, &devmode, 100, ini.c_str(), output, pdlKind, SIZE{}, none,
                    none, 0));
        // Reading the size back is not part of drawing and is kept out of the time.
        state.PauseTiming();
        // Opened at its end, so the position is the file's size.
        std::ifstream in(out.ToUtf8(), std::ios::binary | std::ios::ate);
        bytes += static_cast<std::size_t>(in.tellg());
        state.ResumeTiming();
    }
    // The library divides the total of all runs by the time, which is why the sizes are summed
    // rather than the last one kept.
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    DeleteDC(dc);
}

void BM_WatermarkPostScript(benchmark::State& state)
{
    BenchDraw(state, 0x904, 0x200);
}
BENCHMARK(BM_WatermarkPostScript);

void BM_WatermarkHpgl2(benchmark::State& state)
{
    // BM_BitmapWatermarkPcl passes this same kind with flags of 0.
    BenchDraw(state, 0x100, 0x80);
}
BENCHMARK(BM_WatermarkHpgl2);

void BM_WatermarkPclXl(benchmark::State& state)
{
    BenchDraw(state, 0x100, 0x40);
}
BENCHMARK(BM_WatermarkPclXl);

void BM_TextOutline(benchmark::State& state)
{
    DEVMODEW devmode = BenchLetter();
    HDC dc = CreateDCW(nullptr, nullptr, nullptr, &devmode);
    LOGFONTW font{};
    // A negative height asks for the character height without internal leading: 72 points at 600
    // dpi are 600 units.
    font.lfHeight = -600;
    font.lfEscapement = 450;
    // Copies five letters and no terminator; the zeroed structure supplies it.
    std::u16string(u"Arial").copy(font.lfFaceName, 5);
    HFONT made = CreateFontIndirectW(&font);
    HGDIOBJ old = SelectObject(dc, made);
    // In GDI an opaque background would add the character cells to the path, and the count would
    // no longer be of the outline alone.
    SetBkMode(dc, TRANSPARENT);
    int points = 0;
    for (auto _ : state) {
        // BeginPath drops the path of the run before, so the points do not add up over the runs.
        BeginPath(dc);
        TextOutW(dc, 0, 0, u"CONFIDENTIAL", 12);
        EndPath(dc);
        // With a size of 0, GetPath copies nothing and returns the number of points.
        points = GetPath(dc, nullptr, nullptr, 0);
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = points;
    // The old font goes back first, since DeleteObject refuses a font that is still selected into
    // a DC.
    SelectObject(dc, old);
    DeleteObject(made);
    DeleteDC(dc);
}
BENCHMARK(BM_TextOutline);

void BM_WatermarkPreview(benchmark::State& state)
{
    const CXString ini = CXString::FromUtf8(BenchIni());
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 400, 520);
    // A new memory DC holds a bitmap of one pixel; without this one there would be next to nothing
    // to draw on.
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            xWmDrawPreview(dc, nullptr, RECT{0, 0, 400, 518}, SIZE{2159, 2794}, nullptr, 1, 0, ini.c_str()));
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}
BENCHMARK(BM_WatermarkPreview);

void BM_BitmapWatermarkPostScript(benchmark::State& state)
{
    // The flags and kind of BM_WatermarkPostScript, with the photo of section 2 in place of the
    // text.
    BenchDraw(state, 0x904, 0x200, 2);
}
BENCHMARK(BM_BitmapWatermarkPostScript)->Unit(benchmark::kMillisecond);

// Monochrome: resampled to the printed size and halftoned (an empty matrix
// leaves the halftone blank; the rows still go through the delta encoder).
void BM_BitmapWatermarkPcl(benchmark::State& state)
{
    BenchDraw(state, 0, 0x80, 2);
}
BENCHMARK(BM_BitmapWatermarkPcl)->Unit(benchmark::kMillisecond);

void BM_BitmapWatermarkPclXlGrey(benchmark::State& state)
{
    // The colour is left at its default of 1, so the DEVMODE is monochrome here too.
    BenchDraw(state, 0, 0x40, 2);
}
BENCHMARK(BM_BitmapWatermarkPclXlGrey)->Unit(benchmark::kMillisecond);

void BM_WatermarkMacroPclXl(benchmark::State& state)
{
    const CXString ini = CXString::FromUtf8(BenchIni());
    const DEVMODEW devmode = BenchLetter();
    ByteBuffer none;
    ProductData product;
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Built in memory, without a DC or an output file. The kind is that of BM_WatermarkPclXl
        // and the id the text's.
        PDLMACRO* macro = Gen5xGenerateWmPDL(nullptr, &devmode, u"bench printer", ini.c_str(), 1, 100, 0, 0x40,
                                             SIZE{}, none, none, product, 0);
        // A macro that could not be made counts as no bytes. Its release below is timed with its
        // making.
        bytes += macro != nullptr ? macro->dwSize : 0;
        Gen5xGenerateWmPDLCleanup(macro);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_WatermarkMacroPclXl);

}  // namespace

BENCHMARK_MAIN();
