// The model default handler: three models get their module and tray
// defaults when the module default is first set during population; other
// models, and later default changes, are left alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/tests/valuetesting.h"
#include "datamodel/handlers/tintblocdefaultcorvanemodelhandler.h"
#include "datamodel/tables/valueenums.h"
#include "toolbelt/datasource.h"
#include "toolbelt/productdata.h"
#include "toolbelt/productstringloader.h"

namespace tintblocdefaultcorvanemodelhandler_test {

using namespace DataModelIds;
using namespace DataModelValues;
using valuetesting::Value;
using valuetesting::Values;

const SettingIdentifier kModule(static_cast<tagFeatureEnum>(926), static_cast<tagFeatureEnum>(269));
const SettingIdentifier kTrays(static_cast<tagFeatureEnum>(926), static_cast<tagFeatureEnum>(262));

class ModuleDevice : public DataSource {
public:
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(kModule.GetContextFeatureEnum())}, true);
        caps.AddListOfFeaturesSupportedCapability(
            SettingIdentifier(kModule.GetContextFeatureEnum()),
            {FeatureId(kModule.GetLeafFeatureEnum()), FeatureId(kTrays.GetLeafFeatureEnum())}, true);
        caps.AddOptionsCapability(kModule, Values({VAL_S, VAL_X, VAL_XF, VAL_M415_SERIES}), true);
        caps.AddOptionsCapability(kTrays, Values({VAL_5_TRAYS_HIGH_CAPACITY, VAL_5_TRAYS_HIGH_CAPACITY_TANDEM_TRAY}),
                                  true);
        const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
        defaults.GetOptionFeatureFromContext(kTrays).SetValue(Value(VAL_5_TRAYS_HIGH_CAPACITY_TANDEM_TRAY), true,
                                                              false);
        defaults.GetOptionFeatureFromContext(kModule).SetValue(Value(VAL_S), true, false);
    }
    void UpdateCurrentSettings(FeatureServices&) override {}
};

struct ModuleModel {
    explicit ModuleModel(const char* modelName)
    {
        product.SetModelName(modelName);
        strings.SetProductData(&product);
        model = std::make_unique<DataModelManager>(DM_MODE_DOC_AND_DEVICE, CXString(), strings, nullptr, false, false);
        std::vector<DataSource*> sources{&device};
        model->PopulateFromSourceData(sources, true);
    }
    std::int32_t Default(const SettingIdentifier& s)
    {
        return model->GetDefaultSettings().GetOptionFeatureFromContext(s).GetValue().GetValueEnum();
    }

    ProductData product;
    ProductStringLoader strings;
    ModuleDevice device;
    std::unique_ptr<DataModelManager> model;
};

using Handler = TintblocDefaultCorvaneModelHandler;

TEST(TintblocDefaultCorvaneModelHandler, ThreeModelsGetTheirDefaultsOnce)
{
    const struct {
        const char* model;
        std::int32_t module;
        std::int32_t trays;
    } cases[] = {
        {Handler::kModelA, VAL_X, VAL_5_TRAYS_HIGH_CAPACITY_TANDEM_TRAY},
        {Handler::kModelB, VAL_XF, VAL_5_TRAYS_HIGH_CAPACITY},
        {Handler::kModelC, VAL_M415_SERIES, VAL_5_TRAYS_HIGH_CAPACITY},
        // The family's name alone registers, but no model matches.
        {"Tavik Corvane CX7500Z", VAL_S, VAL_5_TRAYS_HIGH_CAPACITY_TANDEM_TRAY},
        {"Tavik Corvane CX7400S", VAL_S, VAL_5_TRAYS_HIGH_CAPACITY_TANDEM_TRAY},
        {"", VAL_S, VAL_5_TRAYS_HIGH_CAPACITY_TANDEM_TRAY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        ModuleModel m(c.model);
        EXPECT_EQ(m.Default(kModule), c.module);
        EXPECT_EQ(m.Default(kTrays), c.trays);
        // A later change of the module default is not answered.
        m.model->GetDefaultSettings().GetOptionFeatureFromContext(kModule).SetValue(Value(VAL_S), true, false);
        m.model->NotifyObservers();
        EXPECT_EQ(m.Default(kModule), VAL_S);
    }
}

}  // namespace tintblocdefaultcorvanemodelhandler_test
