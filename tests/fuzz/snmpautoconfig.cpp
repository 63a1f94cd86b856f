// The SNMP auto-configuration without a device: the input read as the
// product's auto-configuration file, whose defaults go to a model offering
// the installable options and whose results write back as a cache block and restore from it;
// as the source's cache block itself; and as an SNMP value (an octet string
// one octet to a unit, and a number) made the text the mappings match.
// Matching device answers needs an SNMP agent to answer the queries, so it
// is left to the unit tests against snmpd.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "deviceinterface/autoconfig.h"
#include "fuzzsupport.h"
#include "netkit/simpleoid.h"
#include "productmodel.h"
#include "toolbelt/datasource.h"
#include "toolbelt/productdata.h"

namespace snmpautoconfig_fuzz {

// Offers the installable options a device may report.
class InstallableOptions : public DataSource {
public:
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        Offer(integrator.GetCapabilitiesIntegrator());
    }
    void UpdateCurrentSettings(FeatureServices&) override {}

private:
    static void Offer(ICapabilitiesIntegrator& capabilities)
    {
        const FeatureId options(CXString("installable-options-actual-col"));
        std::vector<FeatureId> units;
        for (const char* keyword : {"installable-output-delivery-unit-actual", "installable-hole-punch-unit-actual",
                                    "installable-hard-drive-actual"}) {
            units.push_back(FeatureId(CXString(keyword)));
        }
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {options}, true);
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(options), units, true);
        for (const FeatureId& unit : units) {
            capabilities.AddOptionsCapability(SettingIdentifier(options, unit), {ValueId(unit, "not-installed")},
                                              false);
        }
    }
};

class OfflineAutoConfig : public AutoConfig {
public:
    explicit OfflineAutoConfig(DataModelManager& model) : AutoConfig("public")
    {
        m_pFeatureServices = &model.GetFeatureServices();
    }
    ~OfflineAutoConfig() override { ShutDownThreads(); }
};

SimpleOID Answer(const std::uint8_t* data, std::size_t size)
{
    SimpleOID answer("1.3.6.1.4.1.57319.5.1.0");
    std::u16string units;
    for (std::size_t i = 0; i < size && i < static_cast<std::size_t>(SimpleOID::kMaxValueLength); ++i) {
        units.push_back(static_cast<char16_t>(data[i]));
    }
    answer.m_iType = SimpleOID::kOctetString;
    answer.m_strValue = CXString(units);
    answer.m_iValueOrLength = answer.m_strValue.GetLength();
    return answer;
}

}  // namespace snmpautoconfig_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace snmpautoconfig_fuzz;
    const CXString acf = fuzzsupport::InputAsFile("model.acf", data, size);
    InstallableOptions options;
    const std::unique_ptr<DataModelManager> model = fuzzsupport::ProductModel({&options});
    fuzzsupport::Refusing([&] {
        ProductData product;
        product.SetPath(AutoConfig::kAcfFileKind, acf);
        product.SetInfo(4, "Tavik Model 5");
        OfflineAutoConfig source(*model);
        source.SetDefaults(&product, &model->GetFeatureServices());
        std::vector<CXString> features;
        std::vector<CXString> values;
        source.GetFeatureValuePairs(features, values);
        ByteBuffer block;
        source.ProvideCacheDataBytes(block);
        OfflineAutoConfig restored(*model);
        restored.UnpackCachedDataBytes(block);
        restored.UpdateDataModelWithCachedBidiInfo();
    });
    fuzzsupport::Refusing([&] {
        OfflineAutoConfig cached(*model);
        ByteBuffer block = fuzzsupport::Buffer(data, size);
        cached.UnpackCachedDataBytes(block);
        cached.UpdateDataModelWithCachedBidiInfo();
    });
    fuzzsupport::Refusing([&] {
        SimpleOID answer = Answer(data, size);
        AutoConfig::AnswerText(answer);
        answer.m_iType = SimpleOID::kInteger;
        std::int32_t number = 0;
        if (size != 0) {
            std::memcpy(&number, data, size < sizeof number ? size : sizeof number);
        }
        answer.m_iValue = answer.m_iValueOrLength = number;
        AutoConfig::AnswerText(answer);
    });
    return 0;
}
