// The data model's own sources remember the interfaces that population hands
// them, and nothing before; the required-feature handler registers once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/cbrs/cbrdatasource.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/handlers/dfafinisherprofilehandler.h"
#include "datamodel/handlers/imageoverlayhandler.h"
#include "datamodel/handlers/jobtypehandler.h"
#include "datamodel/handlers/lanfaxpasscodehandler.h"
#include "datamodel/handlers/mediahandler.h"
#include "datamodel/handlers/mediaweighthandler.h"
#include "datamodel/handlers/perfectbindinghandler.h"
#include "datamodel/handlers/requiredfeaturehandler.h"
#include "datamodel/handlers/resolutionhandler.h"
#include "datamodel/handlers/tintblocdefaultcorvanemodelhandler.h"
#include "datamodel/handlers/tkifcapabilitieshandler.h"
#include "datamodel/handlers/upgradeimporteddatahandler.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/specialpages/specialpagesdatasource.h"
#include "datamodel/translators/printtkifdatasource.h"
#include "deviceinterface/printwith.h"
#include "toolbelt/productstringloader.h"

namespace standarddatasource_test {

using namespace DataModelIds;

// The model's capabilities and defaults, the parts the sources write into.
class TestIntegrator : public SourceDataIntegratorInterfaces {
public:
    explicit TestIntegrator(DataModelManager& model) : m_model(model) {}
    ICapabilitiesIntegrator& GetCapabilitiesIntegrator() override { return m_model.GetCapabilitiesRef(); }
    ListOfFeaturesRef GetDefaultSettings() override { return m_model.GetDefaultSettings(); }
    ListOfFeaturesRef GetSupplementalDefaultSettings() override { return m_model.GetSupplementalDefaultSettings(); }

private:
    DataModelManager& m_model;
};

struct SourceCase {
    const char* name;
    std::function<std::unique_ptr<StandardDataSource>()> make;
};

class OwnSources : public ::testing::Test {
protected:
    std::vector<SourceCase> Cases()
    {
        return {
            {"JobTypeHandler", [] { return std::make_unique<JobTypeHandler>(); }},
            {"TintblocDefaultCorvaneModelHandler",
             [] { return std::make_unique<TintblocDefaultCorvaneModelHandler>(nullptr); }},
            {"LanFaxPasscodeHandler", [] { return std::make_unique<LanFaxPasscodeHandler>(nullptr); }},
            {"DFAFinisherProfileHandler", [] { return std::make_unique<DFAFinisherProfileHandler>(); }},
            {"PerfectBindingHandler", [] { return std::make_unique<PerfectBindingHandler>(nullptr); }},
            {"MediaWeightHandler", [this] { return std::make_unique<MediaWeightHandler>(strings); }},
            {"ResolutionHandler", [] { return std::make_unique<ResolutionHandler>(); }},
            {"ImageOverlayHandler", [] { return std::make_unique<ImageOverlayHandler>(); }},
            {"UpgradeImportedDataHandler", [] { return std::make_unique<UpgradeImportedDataHandler>(); }},
            {"TkifCapabilitiesHandler", [] { return std::make_unique<TkifCapabilitiesHandler>(nullptr); }},
            {"MediaHandler",
             [this] {
                 return std::make_unique<MediaHandler>(strings, model, model.GetFeatureChangeObserverManagerRef(),
                                                       nullptr);
             }},
            {"SpecialPagesDataSource", [] { return std::make_unique<SpecialPagesDataSource>(); }},
            {"PrintTkifDataSource", [] { return std::make_unique<PrintTkifDataSource>(); }},
            {"CbrDataSource", [] { return std::make_unique<CbrDataSource>(); }},
            {"PrintWith", [] { return std::make_unique<PrintWith>(); }},
        };
    }

    ProductStringLoader strings;
    DataModelManager model{DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false, false};
    TestIntegrator integrator{model};
};

TEST_F(OwnSources, RememberWhatPopulationHandsThem)
{
    for (const SourceCase& source : Cases()) {
        SCOPED_TRACE(source.name);
        const std::unique_ptr<StandardDataSource> made = source.make();
        DataSource& asSource = *made;
        // Early notifications find nothing to work with and are dropped.
        made->ProcessNotification(NotificationBundle(), 0);
        EXPECT_EQ(made->GetSourceDataIntegrator(), nullptr);
        EXPECT_EQ(made->GetCapabilitiesIntegrator(), nullptr);
        EXPECT_EQ(made->GetFeatureServices(), nullptr);

        asSource.IntegrateSourceData(integrator);
        EXPECT_EQ(made->GetSourceDataIntegrator(), &integrator);
        EXPECT_EQ(made->GetCapabilitiesIntegrator(), &model.GetCapabilitiesRef());
        EXPECT_EQ(made->GetFeatureServices(), nullptr);

        asSource.UpdateCurrentSettings(model);
        EXPECT_EQ(made->GetFeatureServices(), &model);
    }
}

// Records the setting registrations made through it.
class RecordingModel : public DataModelManager {
public:
    RecordingModel() : DataModelManager(DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false, false) {}
    // The by-reference forms come here too.
    using DataModelManager::RegisterObserver;
    void RegisterObserver(const IObserver& observer, const SettingsInstanceId& instance, SettingIdentifier&& setting,
                          const FeatureChangeId& changeKind, std::uint32_t priority) override
    {
        Record(instance, setting, changeKind, priority);
        DataModelManager::RegisterObserver(observer, instance, std::move(setting), changeKind, priority);
    }
    std::vector<std::string> registered;

private:
    void Record(const SettingsInstanceId& instance, const SettingIdentifier& setting,
                const FeatureChangeId& changeKind, std::uint32_t priority)
    {
        registered.push_back(std::to_string(instance.GetSettingsEnum()) + " " +
                             std::to_string(setting.GetLeafFeatureEnum()) + " " +
                             std::to_string(setting.GetCapabilityType()) + " " +
                             std::to_string(changeKind.GetFeatureChangeEnum()) + " " + std::to_string(priority));
    }
};

TEST(RequiredFeatureHandlerTest, StartsEnforcingOnceForCollectionsOfTheCurrentSettings)
{
    RecordingModel model;
    RequiredFeatureHandler handler(model, &model.GetCapabilitiesRef(), nullptr);
    EXPECT_FALSE(handler.IsEnforcing());
    handler.StartEnforcingRequiredFeatures();
    handler.StartEnforcingRequiredFeatures();
    EXPECT_TRUE(handler.IsEnforcing());
    EXPECT_EQ(model.registered, (std::vector<std::string>{"23002 1 24014 22014 26004"}));
}

}  // namespace standarddatasource_test
