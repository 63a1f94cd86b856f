// Writing a populated model's document settings into the job's private
// DEVMODE block, as OK on the sheets does (UpdateDevmodeWithDataModelData:
// the translator's export, the serialised state, the fit check and the
// block resealed). Beside it, in the same run, its two floors: zlib's crc32
// over the block's 5896 checked bytes plus one copy of the whole block, and
// the translator's export alone. The counters "x_crc" and "x_export" are
// each case's time per iteration over the floor's, the floors measured once
// per run.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "borrowingworkflow.h"
#include "complugins/devmode/xdevmode.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/translators/attributebyteslisttranslator.h"
#include "devicelikemodel.h"
#include "ratiotimer.h"
#include "tavik/devmodebuilder.h"

namespace {

using namespace DataModelIds;

constexpr std::size_t kBlockSize = 5956;
constexpr std::size_t kCheckedOffset = 60;
constexpr std::size_t kCheckedBytes = 5896;

// The device-like model and a DEVMODE with the application's name in its
// block, made once.
struct BenchWriteBack {
    BenchWriteBack()
        : bytes(tavik::test::DevmodeBuilder().StringEntry(XDevmode::kEntryApplicationName, u"writer.exe").Build()),
          model(devicelikemodel::PopulateModel({&device}))
    {
        if (!devmode.AttachDevmode(reinterpret_cast<DEVMODEW*>(bytes.data()))) {
            throw std::runtime_error("the DEVMODE has no private block");
        }
        workflow = std::make_unique<BorrowingWorkflow>(*model, nullptr, devmode);
        translator = model->GetAttributeBytesListTranslator(FPE_DEVMODE_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
        if (!workflow->UpdateDevmodeWithDataModelData(ValueId(VALUE_ENUM_UNSPECIFIED))) {
            throw std::runtime_error("the settings do not fit the block");
        }
        block = reinterpret_cast<const std::uint8_t*>(devmode.GetOemDevmode());
        copy.resize(kBlockSize);
    }

    devicelikemodel::DeviceLikeSource device;
    std::vector<std::uint8_t> bytes;
    std::unique_ptr<DataModelManager> model;
    XDevmode devmode;
    std::unique_ptr<BorrowingWorkflow> workflow;
    std::unique_ptr<AttributeBytesListTranslator> translator;
    const std::uint8_t* block = nullptr;
    std::vector<std::uint8_t> copy;
};

BenchWriteBack& Bench()
{
    static BenchWriteBack bench;
    return bench;
}

void CrcAndCopy()
{
    BenchWriteBack& bench = Bench();
    benchmark::DoNotOptimize(::crc32(0, bench.block + kCheckedOffset, kCheckedBytes));
    std::memcpy(bench.copy.data(), bench.block, kBlockSize);
    benchmark::ClobberMemory();
}

void ExportAlone()
{
    benchmark::DoNotOptimize(Bench().translator->ExportSettings());
}

double CrcSeconds()
{
    static const double seconds = BestSecondsPerCall(CrcAndCopy);
    return seconds;
}

double ExportSeconds()
{
    static const double seconds = BestSecondsPerCall(ExportAlone, 2000);
    return seconds;
}

void MeasureFloors()
{
    CrcSeconds();
    ExportSeconds();
}

void BM_Crc32AndBlockCopy(benchmark::State& state)
{
    MeasureFloors();
    const RatioTimer crc(state, "x_crc", CrcSeconds);
    const RatioTimer exported(state, "x_export", ExportSeconds);
    for (auto _ : state) {
        CrcAndCopy();
    }
}
BENCHMARK(BM_Crc32AndBlockCopy);

void BM_ExportAlone(benchmark::State& state)
{
    MeasureFloors();
    const RatioTimer crc(state, "x_crc", CrcSeconds);
    const RatioTimer exported(state, "x_export", ExportSeconds);
    for (auto _ : state) {
        ExportAlone();
    }
}
BENCHMARK(BM_ExportAlone);

// Export, serialise, fit check and reseal, as OK on the document sheets.
void BM_UpdateDevmodeWithDataModelData(benchmark::State& state)
{
    MeasureFloors();
    BorrowingWorkflow& workflow = *Bench().workflow;
    const RatioTimer crc(state, "x_crc", CrcSeconds);
    const RatioTimer exported(state, "x_export", ExportSeconds);
    for (auto _ : state) {
        benchmark::DoNotOptimize(workflow.UpdateDevmodeWithDataModelData(ValueId(VALUE_ENUM_UNSPECIFIED)));
    }
}
BENCHMARK(BM_UpdateDevmodeWithDataModelData);

}  // namespace

BENCHMARK_MAIN();
