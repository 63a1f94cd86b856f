// A data model populated as a small device's data source would populate it,
// and a job set up on it: what tavik-host's ticket command, the translator
// benchmark, the fuzz targets and the XML translator tests work on.
#pragma once

#include <memory>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "toolbelt/datasource.h"

namespace ticketdevicemodel {

constexpr int kCopies = 43;
constexpr int kSheetCollate = 45;
constexpr int kSides = 46;
constexpr int kJobName = 78;
constexpr int kRequestingUserName = 82;
constexpr int kPrinterResolution = 94;
constexpr int kAdjustContrast = 121;
constexpr int kPagesPerSubset = 148;
constexpr int kMediaSize = 164;
constexpr int kXDimension = 172;
constexpr int kYDimension = 173;
constexpr int kMediaType = 175;
constexpr int kMediaCol = 210;
constexpr int kJobPassword = 638;
constexpr int kJobPasswordEncryption = 639;
constexpr int kClientDefaults = 753;
constexpr int kBookletTrimWidth = 759;
constexpr int kJobHoldUntilTime = 827;

FeatureId TicketFeature(int feature);
SettingIdentifier TicketPath(int feature);
SettingIdentifier TicketPath(int first, int second);
ValueId TicketValue(int feature, const char* name);

// While it integrates: what the device supports at the job root and in the
// media collection, with ranges, values and resolutions, and the defaults
// it reports. With client defaults the device also takes copies and sides
// as members of "client-default-attributes-col".
class TicketDeviceSource : public DataSource {
public:
    explicit TicketDeviceSource(bool clientDefaults = false) : m_bClientDefaults(clientDefaults) {}

    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void UpdateCurrentSettings(FeatureServices&) override {}

private:
    bool m_bClientDefaults;
};

// A model built and populated with the device source; nothing of the job
// is set yet.
std::unique_ptr<DataModelManager> MakeTicketModel(bool clientDefaults = false);

// The job a user sets up: a value of every kind the ticket carries.
void SetUpTicketJob(DataModelManager& model);

}  // namespace ticketdevicemodel
