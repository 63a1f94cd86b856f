// An administrator's custom media types file, named by the job setting and
// read by the custom media types rule handler of a model whose device offers
// media types: the visible types become "media-type" values. Each input is
// written to a file in a folder of the target's own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "fuzzsupport.h"
#include "productmodel.h"
#include "tavik/temporaryfolder.h"
#include "toolbelt/defaultsconfigurationmanager.h"

namespace custommediatypes_fuzz {

using namespace DataModelIds;

constexpr tagFeatureEnum F(int feature)
{
    return static_cast<tagFeatureEnum>(feature);
}

// "media-col", "media-type", the source path and the printer name.
const FeatureId kMediaCol(F(210));
const FeatureId kMediaType(F(175));
const SettingIdentifier kSource(F(1026));
const FeatureId kPrinterName(F(255));

// The job's media collection with three media types, and a printer name
// for the per-user store's key.
class MediaTypesDevice : public DataSource {
public:
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {kMediaCol, kPrinterName}, true);
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kMediaCol), {kMediaType}, true);
        std::vector<ValueId> types;
        for (const char* name : {"stationery", "custom1", "custom2"}) {
            types.push_back(ValueId(kMediaType, name));
        }
        caps.AddOptionsCapability(SettingIdentifier(kMediaCol, kMediaType), types, true);
        const CXString display("Fuzz Printer");
        const ValueId printer =
            caps.GetOrCreateValue(kPrinterName, CXString("fuzz-printer"), VALUE_ENUM_UNSPECIFIED, &display);
        caps.AddOptionsCapability(SettingIdentifier(kPrinterName), {printer}, true);
        integrator.GetDefaultSettings().GetOptionFeature(kPrinterName).SetValue(printer, true, false);
    }
    void UpdateCurrentSettings(FeatureServices&) override {}
};

// The types file is read only where the administrator's defaults file is in
// the driver folder.
bool PlaceDefaultsConfiguration()
{
    const std::filesystem::path file(DefaultsConfigurationManager::GetXMLConfigurationFilePath().ToUtf8());
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "<defaults/>";
    return true;
}

const std::string& FilePath()
{
    static const bool placed = PlaceDefaultsConfiguration();
    static const tavik::test::TemporaryFolder folder("tavik-fuzz-custommediatypes");
    static const std::string path = folder.Path() + "/types.xml";
    (void)placed;
    return path;
}

}  // namespace custommediatypes_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = custommediatypes_fuzz::FilePath();
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!file) {
            std::abort();
        }
    }
    custommediatypes_fuzz::MediaTypesDevice device;
    const std::unique_ptr<DataModelManager> model = fuzzsupport::ProductModel({&device}, true);
    fuzzsupport::Refusing([&] {
        model->GetStringFeature(custommediatypes_fuzz::kSource).SetValue(CXString::FromUtf8(path));
    });
    return 0;
}
