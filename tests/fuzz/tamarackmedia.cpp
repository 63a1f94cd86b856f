// The Tamarack device's custom paper types page and its colour modes page,
// each downloaded by its source from a loopback server and applied to a
// model that offers media types and the colour-mode placeholders as a
// Tamarack product does; what was read must write back as a cache block and
// restore from it. The same bytes are also read as each source's cache block.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "deviceinterface/controllerfamilies.h"
#include "deviceinterface/tamarackvcds.h"
#include "deviceinterface/v52customtype.h"
#include "fuzzsupport.h"
#include "loopbackhttpserver.h"
#include "productmodel.h"
#include "toolbelt/datasource.h"

namespace tamarackmedia_fuzz {

FeatureId Feature(const char* keyword)
{
    return FeatureId(CXString(keyword));
}

// What a Tamarack product offers before the device is asked: media types in
// the three media collections, the twenty colour-mode placeholders among the
// output corrections and the first twelve in each undefined-source pair.
class TamarackProduct : public DataSource {
public:
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
        const FeatureId mediaCol = Feature("media-col");
        const FeatureId mediaType = Feature("media-type");
        const FeatureId correction = Feature("tkdv-color-output-correction");
        const std::pair<const char*, const char*> pairs[] = {
            {"undefined-source-rgb-images", "undefined-source-rgb-text"},
            {"undefined-source-cmyk-images", "undefined-source-cmyk-text"},
            {"undefined-spot-color-images", "undefined-spot-color-text"}};
        std::vector<FeatureId> top{mediaCol, Feature("tkdv-effective-col"), Feature("input-trays-col"), correction};
        for (const auto& [images, text] : pairs) {
            top.push_back(Feature(images));
            top.push_back(Feature(text));
        }
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), top, true);
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(mediaCol), {mediaType}, true);
        for (const char* collection : {"tkdv-effective-col", "input-trays-col"}) {
            capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(Feature(collection)), {mediaCol},
                                                              true);
            capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(Feature(collection), mediaCol),
                                                              {mediaType}, true);
        }
        capabilities.AddOptionsCapability(SettingIdentifier(mediaCol, mediaType),
                                          {ValueId(mediaType, "stationery"), ValueId(mediaType, "custom3")}, false);
        std::vector<ValueId> output{ValueId(correction, "automatic")};
        for (int n = 1; n <= TamarackVCDs::kPlaceholders; ++n) {
            output.push_back(Placeholder(capabilities, correction, n));
        }
        capabilities.AddOptionsCapability(SettingIdentifier(correction), output, false);
        for (const auto& [images, text] : pairs) {
            std::vector<ValueId> values{ValueId(Feature(images), "none")};
            for (int n = 1; n <= 12; ++n) {
                values.push_back(Placeholder(capabilities, Feature(images), n));
            }
            capabilities.AddOptionsCapability(SettingIdentifier(Feature(images)), values, false);
            capabilities.AddOptionsCapability(SettingIdentifier(Feature(text)), values, false);
        }
    }
    void UpdateCurrentSettings(FeatureServices&) override {}

private:
    static ValueId Placeholder(ICapabilitiesIntegrator& capabilities, const FeatureId& feature, int n)
    {
        return capabilities.GetOrCreateValue(feature, TavikUtilities::formatString("tkdv-custom-vcd-%d", n),
                                             DataModelIds::VALUE_ENUM_UNSPECIFIED, nullptr);
    }
};

template <class Source>
class AtServer : public Source {
public:
    explicit AtServer(ICapabilitiesIntegrator& capabilities)
    {
        ProductData product;
        product.SetControllerFamily(ControllerFamilies::kTamarack);
        product.SetPlatformVersion(3.7);
        this->m_productData.CopyFromAnother(product, false, false);
        this->m_strAddress = CXString::FromUtf8(fuzzsupport::TheLoopbackServer().Host());
        this->m_pCapabilitiesIntegrator = &capabilities;
    }
    ~AtServer() override { this->ShutDownThreads(); }

    void Download() { Source::Download(); }
};

// Downloads and applies the page, writes the cache block and applies it
// restored; then applies the input itself as a cache block.
template <class Source>
void ReadPage(ICapabilitiesIntegrator& capabilities, const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Refusing([&] {
        AtServer<Source> source(capabilities);
        source.Download();
        source.UpdateDataModelWithBidiInfo();
        ByteBuffer block;
        source.ProvideCacheDataBytes(block);
        AtServer<Source> restored(capabilities);
        if (restored.UnpackCachedDataBytes(block)) {
            restored.UpdateDataModelWithCachedBidiInfo();
        }
    });
    fuzzsupport::Refusing([&] {
        AtServer<Source> cached(capabilities);
        ByteBuffer block = fuzzsupport::Buffer(data, size);
        if (cached.UnpackCachedDataBytes(block)) {
            cached.UpdateDataModelWithCachedBidiInfo();
        }
    });
}

}  // namespace tamarackmedia_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tamarackmedia_fuzz;
    fuzzsupport::ServeInput(data, size);
    TamarackProduct product;
    const std::unique_ptr<DataModelManager> model = fuzzsupport::ProductModel({&product});
    ReadPage<V52CustomType>(model->GetCapabilitiesRef(), data, size);
    ReadPage<TamarackVCDs>(model->GetCapabilitiesRef(), data, size);
    return 0;
}
