// The image encoders over one band of an A4 page at 600 dpi in RGB (4960
// pixels a row, 64 rows), next to memcpy of the same band; JPEG through the
// temp file next to libjpeg compressing the same rows into memory at the
// same settings; the PCL XL emitter's row compressor in both modes. Rates
// are of input bytes. The row encoders' counter
// "allocations" is the number of heap allocations per row, which must be 0.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include <jpeglib.h>

#include "allocationcounter.h"
#include "pageband.h"
#include "renderingutilities/cwmutil.h"
#include "renderingutilities/pclxlemitter.h"

namespace {

using encoderbench::Band;
using encoderbench::kBandBytes;
using encoderbench::kBandRows;
using encoderbench::kPageWidth;
using encoderbench::kRowBytes;

// Runs the encoder over every row of the band; counts the allocations per row.
template <typename EncodeRow>
void EncodeBandRows(benchmark::State& state, EncodeRow encodeRow)
{
    const std::vector<BYTE>& band = Band();
    const std::size_t before = AllocationCount();
    for (auto _ : state) {
        for (int y = 0; y < kBandRows; ++y) {
            encodeRow(y, band.data() + y * kRowBytes);
        }
    }
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(AllocationCount() - before) /
                                                       static_cast<double>(state.iterations() * kBandRows));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBandBytes));
}

void BM_Memcpy(benchmark::State& state)
{
    const std::vector<BYTE>& band = Band();
    std::vector<BYTE> copy(kBandBytes);
    for (auto _ : state) {
        std::memcpy(copy.data(), band.data(), kBandBytes);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBandBytes));
}
BENCHMARK(BM_Memcpy);

void BM_Encode24Bpp(benchmark::State& state)
{
    std::vector<BYTE> output(kRowBytes);
    CWmUtil util;
    EncodeBandRows(state, [&](int, const BYTE* row) {
        benchmark::DoNotOptimize(util.Encode24Bpp(row, kRowBytes, output.data(), 1));
    });
}
BENCHMARK(BM_Encode24Bpp);

void BM_PostscriptRLE(benchmark::State& state)
{
    // The raw row length as the cap, as callers give it.
    std::vector<BYTE> output(kRowBytes);
    CWmUtil util;
    EncodeBandRows(state, [&](int, const BYTE* row) {
        benchmark::DoNotOptimize(util.PostscriptRLE(output.data(), row, static_cast<int>(kRowBytes), kRowBytes));
    });
}
BENCHMARK(BM_PostscriptRLE);

void BM_DeltaRowEncoder(benchmark::State& state)
{
    std::vector<BYTE> output(kRowBytes + kRowBytes / 8 + 1);
    // The first row against white paper, every other against the row above.
    const std::vector<BYTE> white(kRowBytes, 0xFF);
    CWmUtil util;
    EncodeBandRows(state, [&](int y, const BYTE* row) {
        const BYTE* seed = y == 0 ? white.data() : row - kRowBytes;
        benchmark::DoNotOptimize(util.DeltaRowEncoder(output.data(), row, seed, static_cast<LONG>(kRowBytes),
                                                      static_cast<ULONG>(output.size()), 0));
    });
}
BENCHMARK(BM_DeltaRowEncoder);

// The PCL XL row compressor over the whole band: delta-row data (each
// row's count and method-3 data against the row above) and run-length data
// of the same bytes; "ratio" is output bytes over input bytes.
void PclXlCompressBand(benchmark::State& state, bool deltaRow)
{
    const std::vector<BYTE>& band = Band();
    const LONG width = deltaRow ? kPageWidth : static_cast<LONG>(kRowBytes);
    PCLXLEmitter emitter;
    ByteBuffer output;
    for (auto _ : state) {
        output.Clear();
        benchmark::DoNotOptimize(emitter.Compress(true, deltaRow, width, kBandRows, band.data(), output));
    }
    state.counters["ratio"] = benchmark::Counter(static_cast<double>(output.GetSize()) / kBandBytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBandBytes));
}

void BM_PclXlCompressDeltaRow(benchmark::State& state)
{
    PclXlCompressBand(state, true);
}
BENCHMARK(BM_PclXlCompressDeltaRow);

void BM_PclXlCompressRunLength(benchmark::State& state)
{
    PclXlCompressBand(state, false);
}
BENCHMARK(BM_PclXlCompressRunLength);

void BM_PostscriptLZW(benchmark::State& state)
{
    const std::vector<BYTE>& band = Band();
    ByteBuffer output;
    CWmUtil util;
    for (auto _ : state) {
        benchmark::DoNotOptimize(util.PostscriptLZW(band.data(), kBandBytes, output));
    }
    state.counters["ratio"] = benchmark::Counter(static_cast<double>(output.GetSize()) / kBandBytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBandBytes));
}
BENCHMARK(BM_PostscriptLZW);

void BM_ASCII85EncodeBlock(benchmark::State& state)
{
    const std::vector<BYTE>& band = Band();
    ByteBuffer output;
    CWmUtil util;
    for (auto _ : state) {
        output.Clear();
        util.ASCII85EncodeBlock(output, band.data(), static_cast<int>(kBandBytes));
        benchmark::DoNotOptimize(output.GetData());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBandBytes));
}
BENCHMARK(BM_ASCII85EncodeBlock);

void BM_JPEGEncoder(benchmark::State& state)
{
    const std::vector<BYTE>& band = Band();
    CWmUtil util(1);
    BYTE* output = nullptr;
    ULONG length = 0;
    LONG result = 0;
    for (auto _ : state) {
        util.colorFlag = 1;
        for (int line = 1; line <= kBandRows; ++line) {
            result = util.JPEGEncoder(output, band.data() + (line - 1) * kRowBytes, &length, kPageWidth, kBandRows,
                                      line);
        }
    }
    if (result <= 0) {
        state.SkipWithError("JPEGEncoder failed");
    }
    state.counters["jpeg_bytes"] = benchmark::Counter(static_cast<double>(length));
    delete[] output;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBandBytes));
}
BENCHMARK(BM_JPEGEncoder);

// libjpeg alone, at the settings JPEGEncoder uses by default (quality 95,
// the float DCT, no smoothing, no optimised coding), into memory.
void BM_LibjpegMemDest(benchmark::State& state)
{
    const std::vector<BYTE>& band = Band();
    unsigned long length = 0;
    for (auto _ : state) {
        jpeg_compress_struct compressor;
        jpeg_error_mgr errors;
        compressor.err = jpeg_std_error(&errors);
        jpeg_create_compress(&compressor);
        unsigned char* memory = nullptr;
        length = 0;
        jpeg_mem_dest(&compressor, &memory, &length);
        compressor.image_width = kPageWidth;
        compressor.image_height = kBandRows;
        compressor.input_components = 3;
        compressor.in_color_space = JCS_RGB;
        jpeg_set_defaults(&compressor);
        compressor.dct_method = JDCT_FLOAT;
        compressor.smoothing_factor = 0;
        jpeg_set_quality(&compressor, 95, FALSE);
        jpeg_start_compress(&compressor, TRUE);
        for (int y = 0; y < kBandRows; ++y) {
            JSAMPROW row = const_cast<JSAMPROW>(band.data() + y * kRowBytes);
            jpeg_write_scanlines(&compressor, &row, 1);
        }
        jpeg_finish_compress(&compressor);
        jpeg_destroy_compress(&compressor);
        std::free(memory);
    }
    state.counters["jpeg_bytes"] = benchmark::Counter(static_cast<double>(length));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBandBytes));
}
BENCHMARK(BM_LibjpegMemDest);

}  // namespace

BENCHMARK_MAIN();
