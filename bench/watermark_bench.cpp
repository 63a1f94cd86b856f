// A text watermark drawn for the three page descriptions on a 600-dpi
// Letter printer DC (the outline of "CONFIDENTIAL" at 72 points, 45 degrees,
// measured glyph by glyph as the writers do), the outline alone, and the
// preview into a memory DC. Rates are of page-description bytes; the
// counter "points" is the outline's path points.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "renderingutilities/watermark/watermarkdraw.h"
#include "win/fileapi.h"
#include "win/filehandleio.h"

namespace {

const std::string& BenchIni()
{
    static const std::string path = [] {
        const char* root = std::getenv("TAVIK_ROOT");
        const std::string file = std::string(root != nullptr ? root : "/tmp") + "/bench-TvkWmV5.ini";
        std::ofstream(file) << "[General]\nNextID=2\n[1]\nName=c\nText=CONFIDENTIAL\nRed=128\nGreen=128\nBlue=128\n"
                               "Density=25\nPaperID=1\nPaperX_in10thMm=2159\nPaperY_in10thMm=2794\nPortrait=1\n"
                               "Version=4\nFontHeight=72\nFontEscapement=450\nFontFaceName=Arial\n";
        return file;
    }();
    return path;
}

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

void BenchDraw(benchmark::State& state, unsigned long flags, int pdlKind)
{
    const CXString ini = CXString::FromUtf8(BenchIni());
    const CXString out = CXString::FromUtf8(BenchIni() + ".out");
    DEVMODEW devmode = BenchLetter();
    HDC dc = CreateDCW(nullptr, nullptr, nullptr, &devmode);
    ByteBuffer none;
    std::size_t bytes = 0;
    for (auto _ : state) {
        HANDLE output = CreateFileW(out.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
        benchmark::DoNotOptimize(
            xWmDraw(nullptr, dc, 1, flags, FILETIME{}, &devmode, 100, ini.c_str(), output, pdlKind, SIZE{}, none,
                    none, 0));
        state.PauseTiming();
        std::ifstream in(out.ToUtf8(), std::ios::binary | std::ios::ate);
        bytes += static_cast<std::size_t>(in.tellg());
        state.ResumeTiming();
    }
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
    font.lfHeight = -600;
    font.lfEscapement = 450;
    std::u16string(u"Arial").copy(font.lfFaceName, 5);
    HFONT made = CreateFontIndirectW(&font);
    HGDIOBJ old = SelectObject(dc, made);
    SetBkMode(dc, TRANSPARENT);
    int points = 0;
    for (auto _ : state) {
        BeginPath(dc);
        TextOutW(dc, 0, 0, u"CONFIDENTIAL", 12);
        EndPath(dc);
        points = GetPath(dc, nullptr, nullptr, 0);
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = points;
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

}  // namespace

BENCHMARK_MAIN();
