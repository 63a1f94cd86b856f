// Writing a long list of collections into the current settings in one mass
// set, as a device's status source writes its alert list: the list is
// emptied, then every row is added with its three members. The time should
// grow with the number of rows, not with its square.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/transactions/transactionref.h"
#include "devicelikemodel.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/formatstring.h"

namespace {

using DataModelIds::tagFeatureEnum;
using DataModelIds::tagValueEnum;

constexpr tagFeatureEnum kAlertList = tagFeatureEnum(879);      // "alert-status-col"
constexpr tagFeatureEnum kAlertSeverity = tagFeatureEnum(883);  // "alert-severity-level"
constexpr tagFeatureEnum kAlertText = tagFeatureEnum(882);      // "alert-text-detailed"
constexpr tagFeatureEnum kAlertUri = tagFeatureEnum(884);       // "alert-uri"
constexpr tagValueEnum kWarning = tagValueEnum(9941);

void WriteAlerts(FeatureServices& services, unsigned int rows)
{
    const std::unique_ptr<TransactionRef> transaction = services.GetOpenTransactionRef();
    services.BeginMassSet();
    ListOfValuesRef alerts = services.GetListOfValues(SettingIdentifier(kAlertList));
    while (alerts.GetNumItems() > 0) {
        alerts.DeleteItem(0u);
    }
    for (unsigned int row = 0; row < rows; ++row) {
        ListOfFeaturesRef item = alerts.GetListOfFeatures(alerts.GetNumItems());
        item.GetOptionFeature(FeatureId(kAlertSeverity)).SetValue(ValueId(kWarning), true, false);
        item.GetStringFeature(FeatureId(kAlertText)).SetValue(TavikUtilities::formatString("Alert %d", row));
        item.GetStringFeature(FeatureId(kAlertUri)).SetValue(CXString("http://device/alerts"));
    }
    services.EndMassSet();
    transaction->Close(true);
}

// Each iteration replaces the whole list, as every status download does.
void WriteAlertList(benchmark::State& state)
{
    const std::unique_ptr<DataModelManager> model = devicelikemodel::PopulateModel({});
    FeatureServices& services = model->GetFeatureServices();
    const auto rows = static_cast<unsigned int>(state.range(0));
    WriteAlerts(services, rows);
    if (services.GetListOfValues(SettingIdentifier(kAlertList)).GetNumItems() != rows) {
        state.SkipWithError("the rows did not reach the model");
        return;
    }
    for (auto _ : state) {
        WriteAlerts(services, rows);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(WriteAlertList)->RangeMultiplier(4)->Range(256, 4096)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
