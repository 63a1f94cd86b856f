// The toner saver handler on a device-like model: on a product whose driver
// halftones PCL5, "toner-saver" sets the core driver's three rendering
// options of a PCL5 job; other languages and other products are left alone,
// and the language is the first one specified.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/handlers/tests/pagesizetesting.h"
#include "datamodel/tables/valueenums.h"
#include "devicelikemodel.h"
#include "toolbelt/productdata.h"

namespace tonersaverhandler_test {

using namespace DataModelIds;
using namespace DataModelValues;

ValueId V(std::int32_t value)
{
    return ValueId(static_cast<tagValueEnum>(value));
}

const SettingIdentifier kTonerSaver(static_cast<tagFeatureEnum>(150));
const SettingIdentifier kPdl(static_cast<tagFeatureEnum>(231));
const SettingIdentifier kGraphics(static_cast<tagFeatureEnum>(31));
const SettingIdentifier kTrueType(static_cast<tagFeatureEnum>(32));
const SettingIdentifier kPrintOpt(static_cast<tagFeatureEnum>(30));

struct TonerModel {
    // The job's language is specified while the model is populated.
    TonerModel(bool halftoning, std::int32_t language)
        : device([language](SourceDataIntegratorInterfaces& integrator) {
              integrator.GetDefaultSettings().GetOptionFeature(FeatureId(kPdl.GetLeafFeatureEnum())).SetValue(V(language));
          })
    {
        product.SetDriverSupportsPCL5CustomHalftoning(halftoning);
        services.m_pProductData = &product;
        pModel = std::make_unique<DataModelManager>(DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(),
                                                    &services, false, false);
        std::vector<DataSource*> sources{&device};
        model().PopulateFromSourceData(sources, true);
        // The device's first toner saver value is "standard".
        Set(kTonerSaver, VAL_TONER_SAVER_NONE);
        Settings& job = model().GetCurrentSettingsRef();
        job.SetOptionValue(kGraphics, V(VAL_MS_VECTOR));
        job.SetOptionValue(kTrueType, V(VAL_TKDV_MS_UNI_TRUE_TYPE_DL_OPTION_MS_BITMAP));
        job.SetOptionValue(kPrintOpt, V(VAL_TKDV_MS_UNI_PRINT_OPT_MS_ON));
        model().NotifyObservers();
    }
    DataModelManager& model() { return *pModel; }
    void Set(const SettingIdentifier& setting, std::int32_t value)
    {
        model().GetCurrentSettingsRef().SetOptionValue(setting, V(value));
        model().NotifyObservers();
    }
    std::vector<std::int32_t> Rendering()
    {
        std::vector<std::int32_t> values;
        for (const SettingIdentifier* setting : {&kGraphics, &kTrueType, &kPrintOpt}) {
            ValueId value;
            model().GetCurrentSettingsRef().GetOptionValue(*setting, value);
            values.push_back(value.GetValueEnum());
        }
        return values;
    }

    ProductData product;
    pagesizetesting::TablePageSizes services;
    devicelikemodel::DeviceLikeSource device;
    std::unique_ptr<DataModelManager> pModel;
};

const std::vector<std::int32_t> kUntouched{VAL_MS_VECTOR, VAL_TKDV_MS_UNI_TRUE_TYPE_DL_OPTION_MS_BITMAP,
                                           VAL_TKDV_MS_UNI_PRINT_OPT_MS_ON};
const std::vector<std::int32_t> kSaving{VAL_MS_RASTER, VAL_TKDV_MS_UNI_TRUE_TYPE_DL_OPTION_MS_NONE,
                                        VAL_TKDV_MS_UNI_PRINT_OPT_MS_OFF};
const std::vector<std::int32_t> kNotSaving{VAL_MS_VECTOR, VAL_MS_TRUE_TYPE, VAL_TKDV_MS_UNI_PRINT_OPT_MS_ON};

TEST(TonerSaverHandler, TheTonerSaverSetsTheRenderingOptionsOfAPcl5Job)
{
    const struct {
        const char* name;
        bool halftoning;
        std::int32_t language;
        std::vector<std::pair<SettingIdentifier, std::int32_t>> changes;
        std::vector<std::int32_t> rendering;
    } cases[] = {
        {"saving on PCL5", true, VAL_PDL_PCL5, {{kTonerSaver, VAL_TONER_SAVER_STANDARD}}, kSaving},
        {"not saving on PCL5",
         true,
         VAL_PDL_PCL5,
         {{kTonerSaver, VAL_TONER_SAVER_STANDARD}, {kTonerSaver, VAL_TONER_SAVER_NONE}},
         kNotSaving},
        {"PostScript", true, VAL_PDL_PS, {{kTonerSaver, VAL_TONER_SAVER_STANDARD}}, kUntouched},
        {"without custom halftoning", false, VAL_PDL_PCL5, {{kTonerSaver, VAL_TONER_SAVER_STANDARD}}, kUntouched},
        // The language read first is kept.
        {"language changed later",
         true,
         VAL_PDL_PCL5,
         {{kPdl, VAL_PDL_PS}, {kTonerSaver, VAL_TONER_SAVER_STANDARD}},
         kSaving},
        {"PostScript first", true, VAL_PDL_PS, {{kPdl, VAL_PDL_PCL5}, {kTonerSaver, VAL_TONER_SAVER_STANDARD}},
         kUntouched},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TonerModel toner(c.halftoning, c.language);
        for (const auto& [setting, value] : c.changes) {
            toner.Set(setting, value);
        }
        EXPECT_EQ(toner.Rendering(), c.rendering);
    }
}

}  // namespace tonersaverhandler_test
