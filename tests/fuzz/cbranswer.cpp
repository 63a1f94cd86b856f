// The device's answer to the context-based restrictions request, as the
// restrictions source downloads and accepts it from a loopback server and
// hands it to the data model while the model is populated, after a printer
// source offered its media types.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "deviceinterface/contextbasedrestrictions.h"
#include "fuzzsupport.h"
#include "loopbackhttpserver.h"
#include "productmodel.h"
#include "toolbelt/datasource.h"

namespace cbranswer_fuzz {

class RestrictionsAtServer : public ContextBasedRestrictions {
public:
    RestrictionsAtServer() { m_strAddress = CXString::FromUtf8(fuzzsupport::TheLoopbackServer().Host()); }
    ~RestrictionsAtServer() override { ShutDownThreads(); }

    void Download() { DownloadAttempt(); }
};

// Offers media types as a printer does, then hands over the restrictions.
class RestrictedPrinter : public DataSource {
public:
    explicit RestrictedPrinter(ContextBasedRestrictions& restrictions) : m_restrictions(restrictions) {}

    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
        const FeatureId mediaType(CXString("media-type"));
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {mediaType}, true);
        capabilities.AddOptionsCapability(SettingIdentifier(mediaType),
                                          {ValueId(mediaType, "stationery"), ValueId(mediaType, "labels")}, false);
        m_restrictions.ImportRestrictions(integrator);
    }
    void UpdateCurrentSettings(FeatureServices&) override {}

private:
    ContextBasedRestrictions& m_restrictions;
};

}  // namespace cbranswer_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::ServeInput(data, size);
    fuzzsupport::Refusing([] {
        cbranswer_fuzz::RestrictionsAtServer restrictions;
        restrictions.Download();
        cbranswer_fuzz::RestrictedPrinter printer(restrictions);
        fuzzsupport::ProductModel({&printer});
    });
    return 0;
}
