// The job-ticket capabilities handler makes "tkdv-print-tkif" a job feature
// and lists the features the ticket may carry, by the ticket kind that the
// product data names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/handlers/tkifcapabilitieshandler.h"
#include "toolbelt/productdata.h"

namespace tkifcapabilitieshandler_test {

using namespace DataModelIds;

constexpr tagFeatureEnum kPrintTkif = FEATURE_ENUM_TKDV_PRINT_TKIF;

class TestIntegrator : public SourceDataIntegratorInterfaces {
public:
    explicit TestIntegrator(DataModelManager& model) : m_model(model) {}
    ICapabilitiesIntegrator& GetCapabilitiesIntegrator() override { return m_model.GetCapabilitiesRef(); }

private:
    DataModelManager& m_model;
};

// The features listed under the setting, in enumerator order, or "none".
std::string Listed(ICapabilitiesIntegrator& capabilities, const SettingIdentifier& setting)
{
    const TvkSharedPtr<SharedFeatureIdIndexedSets> sets = capabilities.GetSupportedFeatureSets(setting, false);
    std::string text;
    for (std::uint32_t i = 0; sets && i < sets->GetNumSharedFeatureIdSets(); ++i) {
        for (const TvkSharedPtr<const FeatureId>& feature : sets->GetSharedFeatureIdSetRef(i).GetFeatures()) {
            text += (text.empty() ? "" : " ") + std::to_string(feature->GetFeatureEnum());
        }
    }
    return text.empty() ? "none" : text;
}

struct KindCase {
    const char* item38;
    bool jobFeature;
    const char* ticketFeatures;
    // "media-col" has a list of its own: "media-order-count".
    bool mediaOrderCount;
};

TEST(TkifCapabilitiesHandler, TheTicketKindDecidesWhatTheTicketMayCarry)
{
    const std::vector<KindCase> cases = {
        {"1", true, "none", false},
        {"2", true, "199 200", false},
        {"3", true, "197 198 199 200", false},
        {"4", true, "197 198 199 200 210", true},
        {"5", true, "199 200 210", true},
        {"6", true, "82 197 198 199 200 278 765 943", false},
        {"7", false, "none", false},
        {"", false, "none", false},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(std::string("item 38 \"") + c.item38 + "\"");
        DataModelManager model(DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false, false);
        TestIntegrator integrator(model);
        ProductData product;
        product.SetInfo(38, CXString(c.item38));
        TkifCapabilitiesHandler handler(&product);
        static_cast<DataSource&>(handler).IntegrateSourceData(integrator);
        ICapabilitiesIntegrator& capabilities = model.GetCapabilitiesRef();
        EXPECT_EQ(capabilities.IsFeatureSupportedInParent(SettingIdentifier(), FeatureId(kPrintTkif), false, false),
                  c.jobFeature);
        EXPECT_EQ(Listed(capabilities, SettingIdentifier(kPrintTkif)), c.ticketFeatures);
        const SettingIdentifier media(FEATURE_ENUM_MEDIA_COL, kPrintTkif);
        // Only what is listed under the media collection itself names 176.
        EXPECT_EQ(Listed(capabilities, media).find("176") != std::string::npos, c.mediaOrderCount);
    }
}

TEST(TkifCapabilitiesHandler, WithoutProductDataNothingIsAdded)
{
    DataModelManager model(DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false, false);
    TestIntegrator integrator(model);
    TkifCapabilitiesHandler handler(nullptr);
    static_cast<DataSource&>(handler).IntegrateSourceData(integrator);
    EXPECT_FALSE(model.GetCapabilitiesRef().IsFeatureSupportedInParent(SettingIdentifier(), FeatureId(kPrintTkif),
                                                                       false, false));
}

}  // namespace tkifcapabilitieshandler_test
