// The finisher profile handler: supported finishing templates make the
// profiles a job-level feature with user-defined values, and while the
// device is connected a change of the supported templates rebuilds the
// profile list, one profile of the same name per template.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/tests/valuetesting.h"
#include "toolbelt/datasource.h"

namespace dfafinisherprofilehandler_test {

using namespace DataModelIds;
using valuetesting::Value;
using valuetesting::Values;

// Lets the tests name features by number. The cast does not check that the number is a known
// feature.
constexpr tagFeatureEnum F(int feature)
{
    return static_cast<tagFeatureEnum>(feature);
}

// Feature 146 within collection 209. The profiles and the connection below have no enclosing
// collection, so they belong to the job itself.
const SettingIdentifier kTemplates(F(209), F(146));
const SettingIdentifier kProfiles(F(979));
const SettingIdentifier kConnection(F(421));
// The tests expect the list to be rebuilt for this value and the next one, but not for 8200. A
// connection of 0 is no value at all: FinisherDevice then sets no default.
constexpr std::int32_t kConnected = 8201;
constexpr std::int32_t kConnectedWithData = 8202;

// Template values belong to feature 146 and profile values to feature 979, so a template and its
// profile are different ValueIds that share a name.
ValueId TemplateValue(ICapabilitiesIntegrator& caps, const char* name)
{
    return caps.GetOrCreateValue(FeatureId(F(146)), CXString(name), VALUE_ENUM_UNSPECIFIED, nullptr);
}

class FinisherDevice : public DataSource {
public:
    FinisherDevice(bool templates, std::int32_t connection) : m_templates(templates), m_connection(connection) {}

    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        // Collection 209 and the connection are supported in both variants. What the flag decides
        // is whether the templates within 209 are.
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(F(209)), FeatureId(F(421))}, true);
        caps.AddOptionsCapability(kConnection, Values({8200, kConnected, kConnectedWithData}), true);
        if (m_templates) {
            caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(F(209)), {FeatureId(F(146))}, true);
            caps.AddOptionsCapability(kTemplates, {TemplateValue(caps, "booklet"), TemplateValue(caps, "staple")},
                                      true);
        }
        // With 0 the connection feature is still supported but gets no default, which gives the
        // "no connection" case below.
        if (m_connection != 0) {
            integrator.GetDefaultSettings().GetOptionFeature(FeatureId(F(421))).SetValue(Value(m_connection), true,
                                                                                         false);
        }
    }
    void UpdateCurrentSettings(FeatureServices&) override {}

private:
    bool m_templates;
    std::int32_t m_connection;
};

struct FinisherModel {
    FinisherModel(bool templates, std::int32_t connection) : device(templates, connection)
    {
        model = std::make_unique<DataModelManager>(DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), nullptr,
                                                   false, false);
        // The vector holds a plain pointer to the device member, which stays the fixture's own.
        std::vector<DataSource*> sources{&device};
        model->PopulateFromSourceData(sources, true);
    }
    ICapabilitiesIntegrator& Caps() { return model->GetCapabilitiesIntegrator(); }
    // The names of the listed profiles.
    std::vector<std::string> Listed()
    {
        std::vector<std::string> names;
        // The names come in list order, and the tests compare that order too.
        const ListOfValuesRef list = model->GetListOfValues(kProfiles);
        for (unsigned int i = 0; i < list.GetNumItems(); ++i) {
            names.push_back(list.GetOptionFeature(i).GetValue().GetValueName().ToUtf8());
        }
        return names;
    }
    // Sets up a list as if it had been built earlier: the profiles become supported values first
    // and list items second.
    void List(const std::vector<ValueId>& profiles)
    {
        Caps().AddOptionsCapability(kProfiles, profiles, true);
        ListOfValuesRef list = model->GetListOfValues(kProfiles);
        for (const ValueId& profile : profiles) {
            // GetNumItems() is the index one past the last item, so each write appends: on an
            // empty list, two profiles go to index 0 and then index 1.
            list.GetOptionFeature(list.GetNumItems()).SetValue(profile, true, false);
        }
    }
    // Changes the supported templates of a model that is already populated. NotifyObservers lets
    // the handler react, so the list can be checked as soon as this returns.
    void OfferTemplates(const std::vector<const char*>& names)
    {
        std::vector<ValueId> values;
        for (const char* name : names) {
            values.push_back(TemplateValue(Caps(), name));
        }
        Caps().AddOptionsCapability(kTemplates, values, false);
        model->NotifyObservers();
    }
    // Looks at the supported values and not at the list: a profile can leave one and stay in the
    // other, and the tests check both.
    bool ProfileSupported(const ValueId& profile)
    {
        std::vector<ValueId> values;
        Caps().GetSupportedValues(kProfiles, values);
        return std::find(values.begin(), values.end(), profile) != values.end();
    }

    // Declared before the model, so it is constructed first and destroyed last, and the model
    // never outlives its source.
    FinisherDevice device;
    std::unique_ptr<DataModelManager> model;
};

TEST(DFAFinisherProfileHandler, SupportedTemplatesOfferTheProfilesFeature)
{
    // Offering the profiles feature does not depend on the connection, unlike the rebuilding of
    // the list.
    for (const std::int32_t connection : {0, kConnected}) {
        SCOPED_TRACE(connection);
        FinisherModel with(true, connection);
        EXPECT_TRUE(with.Caps().IsFeatureSupported(kProfiles, true, true));
        EXPECT_TRUE(with.Caps().IsFeatureUserDefinable(SettingIdentifier(), FeatureId(F(979)), true));
    }
    // Connected but without templates, so a missing feature here is due to the templates alone.
    FinisherModel without(false, kConnected);
    EXPECT_FALSE(without.Caps().IsFeatureSupported(kProfiles, true, true));
}

TEST(DFAFinisherProfileHandler, TheListFollowsTheTemplatesWhileConnected)
{
    // The connected cases expect the templates in the order offered. The others keep "old",
    // although the same templates are offered to them.
    const struct {
        const char* name;
        std::int32_t connection;
        std::vector<std::string> listed;
    } cases[] = {
        {"connected", kConnected, {"fold", "booklet", "punch"}},
        {"connected with data", kConnectedWithData, {"fold", "booklet", "punch"}},
        {"not connected", 8200, {"old"}},
        {"no connection", 0, {"old"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FinisherModel m(true, c.connection);
        // Made before the templates are offered, so that "booklet" already has a profile value
        // when the list is rebuilt. The rebuild has to use that value and not make a second one.
        const ValueId known = ValueId::GetValueIdForStringValue(FeatureId(F(979)), CXString("booklet"));
        // An item that matches no template: it has to vanish in a rebuild and stay when there is
        // none.
        m.List({ValueId::GetValueIdForStringValue(FeatureId(F(979)), CXString("old"))});
        m.OfferTemplates({"fold", "booklet", "punch"});
        EXPECT_EQ(m.Listed(), c.listed);
        // Three names mark the rebuilt cases. Index 1 is "booklet" and index 2 is "punch", as in
        // the offered order.
        if (c.listed.size() == 3) {
            // A known name keeps its value; a new one became a dynamic value.
            EXPECT_EQ(m.model->GetListOfValues(kProfiles).GetOptionFeature(1).GetValue(), known);
            EXPECT_TRUE(m.model->GetListOfValues(kProfiles).GetOptionFeature(2).GetValue()
                            .IsDynamicallyGeneratedAttributeId());
        }
    }
}

TEST(DFAFinisherProfileHandler, ListedProfilesLeaveTheSupportedValuesBeforeTheRebuild)
{
    // Two profiles as well as one, so that a removal that stops after the first item would be
    // noticed.
    for (const std::size_t count : {std::size_t{1}, std::size_t{2}}) {
        SCOPED_TRACE(count);
        FinisherModel m(true, kConnected);
        std::vector<ValueId> profiles{ValueId::GetValueIdForStringValue(FeatureId(F(979)), CXString("gone-a")),
                                      ValueId::GetValueIdForStringValue(FeatureId(F(979)), CXString("gone-b"))};
        // Cuts the list to the count under test: with 1, "gone-a" alone is listed.
        profiles.resize(count);
        m.List(profiles);
        m.OfferTemplates({"fold"});
        for (const ValueId& profile : profiles) {
            // Dropping the items from the list is not enough, because List also made them
            // supported values.
            EXPECT_FALSE(m.ProfileSupported(profile));
        }
        // The new profiles replace the old list and are not appended to it.
        EXPECT_EQ(m.Listed(), std::vector<std::string>{"fold"});
    }
}

}  // namespace dfafinisherprofilehandler_test
