// The Tamarack device's stored jobs page, as the model's stored-jobs source
// downloads it (from a loopback server, with the user's name and passcode)
// when the user interface asks, and offers the jobs as choices.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/bytesfeatureref.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "fuzzsupport.h"
#include "loopbackhttps.h"
#include "loopbackhttpserver.h"
#include "productmodel.h"
#include "toolbelt/datasource.h"

namespace storedjobs_fuzz {

SettingIdentifier Setting(const char* keyword)
{
    return SettingIdentifier(FeatureId(CXString(keyword)));
}

// Offers stored jobs, the job types and the device settings as a product does.
class StoredJobsProduct : public DataSource {
public:
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
        const FeatureId jobType(CXString("tkdv-job-type"));
        std::vector<FeatureId> top{jobType};
        for (const char* keyword : {"job-print-with-saved-jobs", "tkdv-device-connection", "tkdv-login-name",
                                    "tkdv-device-bidi-ip-address", "tkdv-priv-print-with-passcode"}) {
            top.push_back(FeatureId(CXString(keyword)));
        }
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), top, true);
        capabilities.AddOptionsCapability(SettingIdentifier(jobType),
                                          {ValueId(jobType, "normal-print"), ValueId(jobType, "print-with")}, false);
    }
    void UpdateCurrentSettings(FeatureServices&) override {}
};

}  // namespace storedjobs_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace storedjobs_fuzz;
    fuzzsupport::RefuseHttps();
    fuzzsupport::ServeInput(data, size);
    StoredJobsProduct product;
    // With the model's own sources, the stored jobs among them.
    const std::unique_ptr<DataModelManager> model = fuzzsupport::ProductModel({&product}, true);
    Settings& current = model->GetCurrentSettingsRef();
    current.SetStringValue(Setting("tkdv-login-name"), "ada");
    current.SetStringValue(Setting("tkdv-device-bidi-ip-address"),
                           CXString::FromUtf8(fuzzsupport::TheLoopbackServer().Host()));
    model->GetFeatureServices()
        .GetBytesFeature(Setting("tkdv-priv-print-with-passcode"))
        .SetValue(ByteBuffer("1234", 4));
    model->NotifyObservers();
    fuzzsupport::Refusing([&] {
        model->ProcessEvent(EventNotification(EventId(DataModelIds::EVENT_DRIVER_UI_UPDATE_PRINT_WITH_JOBS)));
    });
    return 0;
}
