// The device web service's get-printer-attributes answers: the colour
// capabilities and the auto-configuration answer, each downloaded by its
// source from a loopback server and imported while a model is populated
// with a product's source and both sources, as the model integrates them. The same bytes
// are also read back as each source's cache block and imported again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "deviceinterface/autoconfigtkds.h"
#include "deviceinterface/devicecapabilitiestkds.h"
#include "fuzzsupport.h"
#include "loopbackhttpserver.h"
#include "productmodel.h"
#include "toolbelt/datasource.h"

namespace tkdsanswers_fuzz {

// Offers what a product's data offer before the device is asked: the
// installable options, a colour feature the device narrows and required
// accounting.
class ProductSource : public DataSource {
public:
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
        const FeatureId options(CXString("installable-options-actual-col"));
        const FeatureId delivery(CXString("installable-output-delivery-unit-actual"));
        const FeatureId punch(CXString("installable-hole-punch-unit-actual"));
        const FeatureId rgbImages(CXString("undefined-source-rgb-images"));
        const FeatureId accounting(CXString("job-accounting-required"));
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {options, rgbImages, accounting}, true);
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(options), {delivery, punch}, true);
        capabilities.AddOptionsCapability(SettingIdentifier(options, delivery),
                                          {ValueId(delivery, "not-installed"), ValueId(delivery, "bfm")}, false);
        capabilities.AddOptionsCapability(SettingIdentifier(options, punch),
                                          {ValueId(punch, "not-installed"), ValueId(punch, "punch-2-and-3-hole")},
                                          false);
    }
    void UpdateCurrentSettings(FeatureServices&) override {}
};

void Populate(DataSource& options, DataSource& colour)
{
    ProductSource product;
    fuzzsupport::ProductModel({&product, &options, &colour});
}

template <class Source>
class AtServer : public Source {
public:
    AtServer() : Source("en-us")
    {
        this->m_productData.SetInfo("TKDS_SUPPORT", "1");
        this->m_strAddress = CXString::FromUtf8(fuzzsupport::TheLoopbackServer().Host());
        this->m_strCacheKey = "fuzz";
    }
    ~AtServer() override { this->ShutDownThreads(); }

    void Download() { Source::Download(); }
};

// A source that downloaded nothing and restored the bytes as its cache
// block; the model's hand-over imports what the block holds.
template <class Source>
class FromCache : public AtServer<Source> {
public:
    explicit FromCache(ByteBuffer block) { this->m_bCacheUnpacked = this->UnpackCachedDataBytes(block); }
};

}  // namespace tkdsanswers_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tkdsanswers_fuzz;
    fuzzsupport::ServeInput(data, size);
    fuzzsupport::Refusing([&] {
        AtServer<AutoConfigTKDS> options;
        AtServer<DeviceCapabilitiesTKDS> colour;
        options.Download();
        colour.Download();
        Populate(options, colour);
    });
    fuzzsupport::Refusing([&] {
        FromCache<AutoConfigTKDS> options(fuzzsupport::Buffer(data, size));
        FromCache<DeviceCapabilitiesTKDS> colour(fuzzsupport::Buffer(data, size));
        Populate(options, colour);
    });
    return 0;
}
