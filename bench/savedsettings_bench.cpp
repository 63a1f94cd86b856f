// Loading a named setting into a fully populated model (the device-like
// model with the saved-settings manager): the store read, the parse, the
// import and both validations, as the load event runs them. Beside it, in
// the same run, the two floors it is made of: a plain SQLite query of the
// same stored bytes (a prepared statement on the state database, no
// registry layer) and the attribute-bytes translator's import of the same
// parsed list alone. The counters "x_sqlite" and "x_import" are each case's
// time per iteration over the floor's, the floors measured once per run.
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "complugins/savedsettings/savedsettingsfeatureids.h"
#include "complugins/savedsettings/savedsettingsmgr.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/tables/valueenums.h"
#include "datamodel/translators/attributebyteslisttranslator.h"
#include "devicelikemodel.h"
#include "ratiotimer.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "win/statedatabase.h"

namespace {

using namespace DataModelIds;
using namespace DataModelValues;
namespace ssf = SavedSettingsFeatureIds;

constexpr const char* kBenchProductKey = "TavikBenchModel";
constexpr const char* kBenchSetting = "Quarterly Report";

// One populated model with one stored named setting, made once.
struct BenchModel {
    BenchModel()
    {
        RegistryKey(3, ProductData::kCatalogKey, KEY_ALL_ACCESS, true)
            .SetStringValue(ProductData::kInstalledProductValue, CXString("BENCH1"));
        RegistryKey(3, CXString(ProductData::kCatalogKey) + "\\" + ProductData::kCatalogProductsKey + "\\BENCH1",
                    KEY_ALL_ACCESS, true)
            .SetStringValue(ProductData::kProductKeyNameValue, CXString(kBenchProductKey));
        manager = std::make_unique<SavedSettingsMgr>(CXString("writer.exe"), printer.GetPrinterHandle(false), 3, true);
        model = devicelikemodel::PopulateModel({&device, manager.get()});
        // A setting that differs from the defaults in a few places.
        const std::pair<tagFeatureEnum, std::int32_t> settings[] = {
            {ssf::kSides, VAL_TWO_SIDED_SHORT_EDGE},
            {ssf::kPageLayout, VAL_2_UP},
            {ssf::kPrintQuality, VAL_FAST_DRAFT},
            {ssf::kColorEffectsType, VAL_COLOR_EFFECTS_TYPE_MONOCHROME_GRAYSCALE},
        };
        for (const auto& [feature, value] : settings) {
            model->GetOptionFeature(SettingIdentifier(feature)).SetValue(ValueId(static_cast<tagValueEnum>(value)));
        }
        model->NotifyObservers();
        manager->SaveNamedSetting(CXString(kBenchSetting), ssf::kSavedSettings, true);
        RegistryKey(SavedSettingsMgr::kCurrentUserRoot,
                    CXString(SavedSettingsMgr::kNamedSettingsKey) + kBenchProductKey, KEY_READ)
            .GetBytesValue(CXString(kBenchSetting), stored);
        if (stored.GetSize() == 0) {
            throw std::runtime_error("the named setting was not stored");
        }
        PersistentAttributes(stored, false, nullptr)
            .GetAttributeBytesListForNameSpace(PersistentAttributes::GetDataModelDocPropNameSpaceId(), list);
        translator = model->GetAttributeBytesListTranslator(FPE_SAVED_SETTINGS_DOCUMENT_FEATURES,
                                                             IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    }

    Printer printer{CXString("Bench Printer")};
    devicelikemodel::DeviceLikeSource device;
    std::unique_ptr<SavedSettingsMgr> manager;
    std::unique_ptr<DataModelManager> model;
    ByteBuffer stored;
    AttributeBytesRawList list;
    std::unique_ptr<AttributeBytesListTranslator> translator;
};

BenchModel& Bench()
{
    static BenchModel bench;
    return bench;
}

// The same bytes through SQLite alone: one prepared statement on the state
// database, bound and stepped per read, the blob copied out.
class PlainQuery {
public:
    PlainQuery()
    {
        if (::sqlite3_open_v2(StateDatabase().GetPath().c_str(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
            ::sqlite3_prepare_v2(m_db, "SELECT data FROM registry_value WHERE hive = ?1 AND path = ?2 AND name = ?3",
                                 -1, &m_statement, nullptr) != SQLITE_OK) {
            throw std::runtime_error("the state database cannot be queried");
        }
        m_hive = "user:" + std::to_string(::getuid()) + "/root8";
        m_path = std::string(SavedSettingsMgr::kNamedSettingsKey) + kBenchProductKey;
        // The registry layer keeps paths without their trailing backslash.
        m_path.erase(m_path.find_last_not_of('\\') + 1);
    }
    ~PlainQuery()
    {
        ::sqlite3_finalize(m_statement);
        ::sqlite3_close(m_db);
    }
    std::vector<std::uint8_t> Read()
    {
        ::sqlite3_reset(m_statement);
        ::sqlite3_bind_text(m_statement, 1, m_hive.c_str(), -1, SQLITE_STATIC);
        ::sqlite3_bind_text(m_statement, 2, m_path.c_str(), -1, SQLITE_STATIC);
        ::sqlite3_bind_text(m_statement, 3, kBenchSetting, -1, SQLITE_STATIC);
        std::vector<std::uint8_t> bytes;
        if (::sqlite3_step(m_statement) == SQLITE_ROW) {
            const auto* data = static_cast<const std::uint8_t*>(::sqlite3_column_blob(m_statement, 0));
            bytes.assign(data, data + ::sqlite3_column_bytes(m_statement, 0));
        }
        return bytes;
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    std::string m_hive;
    std::string m_path;
};

PlainQuery& Query()
{
    static PlainQuery query;
    return query;
}

double SqliteSeconds()
{
    static const double seconds = BestSecondsPerCall([] { benchmark::DoNotOptimize(Query().Read()); });
    return seconds;
}

void ImportAlone()
{
    BenchModel& bench = Bench();
    bench.translator->ImportSettings(bench.list, E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_REPLACE);
}

double ImportSeconds()
{
    static const double seconds = BestSecondsPerCall(ImportAlone, 200);
    return seconds;
}

// Both floors measured before any case is timed.
void MeasureFloors()
{
    const std::size_t stored = Bench().stored.GetSize();
    if (Query().Read().size() != stored) {
        throw std::runtime_error("the plain query reads other bytes");
    }
    SqliteSeconds();
    ImportSeconds();
}

void BM_PlainSqliteQuery(benchmark::State& state)
{
    MeasureFloors();
    const RatioTimer sqlite(state, "x_sqlite", SqliteSeconds);
    const RatioTimer import(state, "x_import", ImportSeconds);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Query().Read());
    }
}
BENCHMARK(BM_PlainSqliteQuery);

void BM_TranslatorImportAlone(benchmark::State& state)
{
    MeasureFloors();
    const RatioTimer sqlite(state, "x_sqlite", SqliteSeconds);
    const RatioTimer import(state, "x_import", ImportSeconds);
    for (auto _ : state) {
        ImportAlone();
    }
}
BENCHMARK(BM_TranslatorImportAlone);

// What the load event runs: the user store read (the registry layer on the
// state database), the parse, the import in its mass set, the post-import
// event and both validations, the copies and job-type steps.
void BM_LoadNamedSetting(benchmark::State& state)
{
    MeasureFloors();
    SavedSettingsMgr& manager = *Bench().manager;
    const RatioTimer sqlite(state, "x_sqlite", SqliteSeconds);
    const RatioTimer import(state, "x_import", ImportSeconds);
    for (auto _ : state) {
        manager.LoadNamedSetting(CXString(kBenchSetting), ssf::kSavedSettings);
    }
}
BENCHMARK(BM_LoadNamedSetting);

}  // namespace

BENCHMARK_MAIN();
