// The Tamarack device's colour permissions page, as the colour PIN source
// asks for it with the user's name and PIN (from a loopback server) and
// records the answer in a model that offers colour access; the permission
// must write back as a cache block. The same bytes are also read as the
// source's cache block.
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
#include "deviceinterface/v52colorpin.h"
#include "fuzzsupport.h"
#include "loopbackhttps.h"
#include "loopbackhttpserver.h"
#include "productmodel.h"
#include "toolbelt/datasource.h"

namespace colorpinpage_fuzz {

// Offers colour access and the colour settings as a Tamarack product does.
class ColourProduct : public DataSource {
public:
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
        const FeatureId access(CXString("tkdv-color-access"));
        const FeatureId correction(CXString("tkdv-color-output-correction"));
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {access, correction}, true);
        capabilities.AddOptionsCapability(SettingIdentifier(correction),
                                          {ValueId(correction, "none"), ValueId(correction, "automatic")}, false);
    }
    void UpdateCurrentSettings(FeatureServices&) override {}
};

class PinEntered : public V52ColorPin {
public:
    explicit PinEntered(DataModelManager& model)
    {
        deviceAddress = CXString::FromUtf8(fuzzsupport::TheLoopbackServer().Host());
        userName = "ada";
        colorAccessPin = "7391";
        pinEnteredEvent.Set();
        pinJustEntered = true;
        m_pFeatureServices = &model.GetFeatureServices();
        m_pCapabilitiesIntegrator = &model.GetCapabilitiesRef();
    }
    ~PinEntered() override { ShutDownThreads(); }

    void Download() { V52ColorPin::Download(); }
};

}  // namespace colorpinpage_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace colorpinpage_fuzz;
    fuzzsupport::RefuseHttps();
    fuzzsupport::ServeInput(data, size);
    ColourProduct product;
    const std::unique_ptr<DataModelManager> model = fuzzsupport::ProductModel({&product});
    fuzzsupport::Refusing([&] {
        PinEntered source(*model);
        source.Download();
        source.UpdateDataModelWithBidiInfo();
        ByteBuffer block;
        source.ProvideCacheDataBytes(block);
    });
    fuzzsupport::Refusing([&] {
        PinEntered cached(*model);
        ByteBuffer block = fuzzsupport::Buffer(data, size);
        if (cached.UnpackCachedDataBytes(block)) {
            cached.UpdateDataModelWithCachedBidiInfo();
        }
    });
    return 0;
}
