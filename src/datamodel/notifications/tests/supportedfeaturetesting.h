// A small data model for the supported-feature and status-feature tests:
// current, default and capability settings over one model's observer
// managers, capabilities that answer from a table of supported features and
// record what they are told, and a filter that admits what a test says.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/datamodeldll/iattributefiltercreator.h"
#include "datamodel/datamodeldll/tests/capabilitiesintegratorstub.h"
#include "datamodel/datamodeldll/idatamodelsettings.h"
#include "datamodel/datamodeldll/ilistoffeaturesnotifier.h"
#include "datamodel/datamodeldll/listoffeaturessettingsreference.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/tests/settingstesting.h"
#include "datamodel/notifications/featurechangeobserversubject.h"
#include "datamodel/observermanager/tests/observertesting.h"
#include "datamodel/translators/attributefilter.h"

namespace supportedfeaturetesting {

using namespace settingstesting;
using observertesting::Log;
using observertesting::RecordingObserver;

// Features of the generated tables these tests lean on, besides those of
// the setting-identifier tests.
constexpr int kCoverFront = 197;         // managed context parent, collection
constexpr int kCoverBack = 198;          // managed context parent, collection
constexpr int kFormsCol = 205;           // managed context parent, list of collections
constexpr int kBookletContext = 772;     // CPSS context parent
constexpr int kAdministratorName = 875;  // status, string
constexpr int kChangeCounter = 893;      // status, integer
constexpr int kJobCopies = 281;          // status, integer

// Joins the feature numbers with commas in the set's iteration order: 197 followed by 198 gives
// "197,198", and an empty set gives an empty string. The separator depends on the text being empty
// before the append, so the first number gets no comma.
inline std::string Features(const SetOfSharedFeatureIds& features)
{
    std::string text;
    for (const TvkSharedPtr<const FeatureId>& feature : features) {
        text += (text.empty() ? "" : ",") + std::to_string(feature->GetFeatureEnum());
    }
    return text;
}

// Supported features by parent; item ids of the parent do not count, as a
// capability of a list of collections serves all its items.
class TestCapabilities : public CapabilitiesIntegratorStub, public IListOfFeaturesNotifier {
public:
    explicit TestCapabilities(Settings& capabilitySettings) : m_capabilitySettings(capabilitySettings) {}

    // Replaces the whole list for the parent instead of adding to it. An empty feature list still
    // creates an entry, so HasSupportedFeaturesCapability then answers true although no feature is
    // supported.
    void Support(const SettingIdentifier& parent, std::initializer_list<int> features)
    {
        const SettingIdentifier key = Key(parent);
        auto list = std::make_unique<ListOfValues>();
        for (int feature : features) {
            Item(*list, Option(FeatureId(F(feature))));
        }
        // Forgotten under the same stripped key that the look-ups use, and before the assignment
        // below destroys any earlier list, so that no cached answer for this parent outlasts the
        // list it came from.
        m_capabilitySettings.GetFeatureListCache().Forget(key);
        // Destroys the parent's previous list. GetSupportedFeaturesReference hands out a raw
        // pointer to it, so a test should fetch its reference again after changing the supported
        // features.
        m_lists[key] = std::move(list);
    }

    // Goes through GetSupportedFeaturesReference so that both queries answer from the same table.
    // The two result flags are dropped, and the sets are built fresh for each call.
    TvkSharedPtr<SharedFeatureIdIndexedSets> GetSupportedFeatureSets(const SettingIdentifier& setting,
                                                                     bool /*addStatusFeatures*/) override
    {
        // A starting value that the call below overwrites, whether or not the parent is in the
        // table.
        ListOfFeaturesSettingsReference reference(m_capabilitySettings, setting);
        bool fallBack = false;
        bool copied = false;
        GetSupportedFeaturesReference(reference, setting, fallBack, copied, true, false, false);
        return TvkSharedPtr<SharedFeatureIdIndexedSets>(
            new SharedFeatureIdIndexedSets(reference.GetAsSharedFeatureIdIndexedSets()));
    }
    bool HasSupportedFeaturesCapability(const SettingIdentifier& setting) override
    {
        return m_lists.count(Key(setting)) != 0;
    }
    // Answers from the table alone, so both output flags are false on every path. The three
    // unnamed switches have no influence on the result.
    void GetSupportedFeaturesReference(ListOfFeaturesSettingsReference& reference, const SettingIdentifier& setting,
                                       bool& foundByFallBack, bool& copied, bool, bool, bool) override
    {
        foundByFallBack = false;
        copied = false;
        const auto found = m_lists.find(Key(setting));
        // A parent without an entry gets a reference that names just the setting asked for. A
        // known parent gets one that carries the stored key, without item ids, and a pointer to
        // the list this object still owns.
        reference = found == m_lists.end()
                        ? ListOfFeaturesSettingsReference(m_capabilitySettings, setting)
                        : ListOfFeaturesSettingsReference(m_capabilitySettings, found->first, found->second.get(),
                                                          false);
    }

    // Records a report as one line of text. Adding 197 and removing 198 with suppress set ends in
    // "+197 -198 suppress"; an empty set leaves its sign standing alone.
    void ReportListOfFeaturesChanges(const SettingIdentifier& capability, const SetOfSharedFeatureIds& added,
                                     const SetOfSharedFeatureIds& removed, bool suppress) override
    {
        told.push_back("list " + Render(capability) + " +" + Features(added) + " -" + Features(removed) +
                       (suppress ? " suppress" : ""));
        // Runs after the line is recorded, so the callback already finds this report at the end of
        // told. The test is needed because calling an empty std::function throws.
        if (onTold) {
            onTold();
        }
    }

    Log told;
    std::function<void()> onTold;

private:
    // Both storing and looking up must pass through here. A list stored under a key that still had
    // item ids would not be found by the stripped look-ups.
    static SettingIdentifier Key(const SettingIdentifier& id) { return id.GetCopyWithoutListOfValueItemIds(); }

    // Not owned, so the settings must outlive this object.
    Settings& m_capabilitySettings;
    // Owns the lists. Map nodes stay in place when other parents are added, so keys and list
    // pointers already handed out remain valid until their own parent is given a new list.
    std::map<SettingIdentifier, std::unique_ptr<ListOfValues>> m_lists;
};

// Admits every setting whose leaf feature is not refused.
class TestFilter : public AttributeFilter {
public:
    explicit TestFilter(bool allFeatures)
        : AttributeFilter(nullptr, DataModelIds::IOECONTEXT_INCLUSIVE, DataModelIds::IOEFE_INCLUSIVE, 3, allFeatures)
    {
    }
    // Export follows the import rule and shares its record, so asked does not show which of the
    // two questions was put.
    bool IsIncludedForExport(const SettingIdentifier& setting, bool isList) const override
    {
        return IsIncludedForImport(setting, isList);
    }
    bool IsIncludedForImport(const SettingIdentifier& setting, bool isList) const override
    {
        // Recorded before the decision, so refused settings appear as well.
        asked.push_back(Render(setting) + (isList ? " list" : " leaf"));
        return refused.count(setting.GetLeafFeatureEnum()) == 0;
    }
    // The copy takes over the refusals and the questions recorded so far; from then on the two
    // filters record separately.
    std::unique_ptr<AttributeFilter> Clone() const override { return std::make_unique<TestFilter>(*this); }

    // Leaf feature numbers to turn away; while it is empty, every setting is admitted.
    std::set<int> refused;
    // Mutable because the questions are const calls that still have to be recorded.
    mutable Log asked;
};

// Makes filters that refuse the features listed here at the moment of creation. Changing refused
// later affects new filters but not those already handed out.
class TestFilterCreator : public IAttributeFilterCreator {
public:
    std::unique_ptr<AttributeFilter> CreateAttributeFilter(DataModelIds::FeaturesParticipatingInFormatEnum format,
                                                           DataModelIds::IncludeOrExcludeContextsEnum,
                                                           DataModelIds::IncludeOrExcludeFeaturesEnum features) override
    {
        // Keeps the format and the feature choice as numbers, in the order of the requests. The
        // context choice is neither recorded nor passed on, and the filter made is the same for
        // every format.
        made.push_back(std::to_string(format) + " " + std::to_string(features));
        auto filter = std::make_unique<TestFilter>(false);
        filter->refused = refused;
        return filter;
    }
    std::set<int> refused;
    Log made;
};

// One model: its services, current and capability settings and defaults.
class TestDataModel : public IDataModelSettings {
public:
    TestDataModel()
        : current(Context(DataModelIds::SETTINGS_CURRENT)),
          capabilitySettings(Context(DataModelIds::SETTINGS_CAPABILITIES)),
          defaults(services, policies, services.GetFeatureChangeObserverManagerRef(),
                   services.GetEventObserverManagerRef()),
          capabilities(capabilitySettings)
    {
    }

    Settings& GetCurrentSettingsRef() override { return current; }
    DefaultSettings& GetDefaultSettingsRef() override { return defaults; }

    FeatureChangeObserverManager& Changes() { return services.GetFeatureChangeObserverManagerRef(); }

    // An observer of every feature change of every instance.
    std::unique_ptr<RecordingObserver> Observe(const std::string& name, std::uint32_t priority = 0)
    {
        // The caller owns the observer. All observers of one model are given the same log, so a
        // test can read the order in which several of them were told.
        auto observer = std::make_unique<RecordingObserver>(name, log);
        Changes().RegisterObserver(observer->Ref(priority),
                                   FeatureChangeObserverSubject(DataModelIds::SETTINGS_ANY, Id({{1, kNone}}),
                                                                DataModelIds::FEAT_CHANGE_ANY));
        return observer;
    }

    // Declaration order matters here, since members are initialised in this order. The policies,
    // filter creator and services must come before the settings, whose contexts refer to them, and
    // capabilitySettings before the capabilities that keep a reference to it. Destruction runs the
    // other way, so the users go first.
    TestPolicies policies;
    TestFilterCreator filterCreator;
    DataModelManager services{DataModelIds::DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), nullptr, false, false};
    Settings current;
    Settings capabilitySettings;
    DefaultSettings defaults;
    TestCapabilities capabilities;
    Log log;

private:
    // Called from the constructor's initialiser list while the model is still incomplete. It may
    // therefore touch just the members declared before current: the policies, the filter creator
    // and the services.
    SettingsContext Context(DataModelIds::SettingsEnum kind)
    {
        return SettingsContext(kind, services.GetFeatureChangeObserverManagerRef(),
                               services.GetEventObserverManagerRef(), true, nullptr, &filterCreator, nullptr, nullptr,
                               &policies, 0,
                               kind == DataModelIds::SETTINGS_CAPABILITIES ? DataModelIds::IOECONTEXT_INCLUSIVE
                                                                           : DataModelIds::IOECONTEXT_EXCLUSIVE,
                               nullptr);
    }
};

}  // namespace supportedfeaturetesting
