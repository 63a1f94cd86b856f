// A data model for the tests of the feature services and the default
// settings: the feature-reference harness's services, wired to a current
// settings tree, capabilities and default settings, with filters of the
// writes tests' kind so that tests decide which settings take part.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/featureref/tests/featurereftesting.h"
#include "writestesting.h"

namespace servicestesting {

using namespace featurereftesting;
using writestesting::TestFilter;

const auto kAssert = static_cast<UnsupportedFeatureAssertEnum>(4);

// A feature set of every feature but one: an inclusive filter takes the
// set, an exclusive one the rest (the one feature).
class AllButOneFilter : public AttributeFilter {
public:
    AllButOneFilter(IncludeOrExcludeContextsEnum contexts, IncludeOrExcludeFeaturesEnum features, int outside)
        : AttributeFilter(nullptr, contexts, features, VALUE_SCOPE_ALL, false), m_outside(outside)
    {
    }
    bool IsIncludedForExport(const SettingIdentifier& setting, bool isList) const override
    {
        return IsIncludedForImport(setting, isList);
    }
    bool IsIncludedForImport(const SettingIdentifier& setting, bool) const override
    {
        if (setting.IsFeatJob()) {
            return true;
        }
        const bool inSet = static_cast<int>(setting.GetLeafFeatureEnum()) != m_outside;
        return GetFeatureFilter() == IOEFE_EXCLUSIVE ? !inSet : inSet;
    }
    std::unique_ptr<AttributeFilter> Clone() const override { return std::make_unique<AllButOneFilter>(*this); }

private:
    int m_outside;
};

// Records the filters asked for; with a feature excluded, each is made over
// the feature set of every other feature.
class FilteringServices : public TestServices {
public:
    std::unique_ptr<AttributeFilter> CreateAttributeFilter(FeaturesParticipatingInFormatEnum format,
                                                           IncludeOrExcludeContextsEnum contexts,
                                                           IncludeOrExcludeFeaturesEnum features) override
    {
        filters.push_back(std::to_string(format) + "/" + std::to_string(contexts) + "/" + std::to_string(features));
        if (excluded == settingidtesting::kNone) {
            return std::make_unique<TestFilter>(contexts, features, true);
        }
        return std::make_unique<AllButOneFilter>(contexts, features, excluded);
    }

    std::vector<std::string> filters;
    int excluded = settingidtesting::kNone;
};

// The same parts as the reference tests, over services that make test filters.
class ServicesTest : public ::testing::Test {
protected:
    ServicesTest()
    {
        settings->GetRootAttribute().ProcessParentTransactorChange(&root);
        services.Wire(*settings, policies, caps, defaults);
    }
    ~ServicesTest() override { settings.reset(); }

    void Observe()
    {
        BaseFeatureChangeRegistrationOperator::Apply(
            FeatureChangeRegisterOperator(services.GetFeatureChangeObserverManagerRef()), observer,
            SETTINGS_CURRENT, SettingIdentifier(FEATURE_ENUM_ANY), FEAT_CHANGE_ANY, 10);
    }
    Log Heard()
    {
        Log taken;
        taken.swap(log);
        return taken;
    }
    void Support(const SettingIdentifier& parent, std::initializer_list<int> features)
    {
        std::vector<FeatureId> ids;
        for (int feature : features) {
            ids.emplace_back(F(feature));
        }
        caps.AddListOfFeaturesSupportedCapability(parent, ids, false);
    }
    Settings& Layer(DefaultSettingsEnum kind) { return defaults.GetSettings(kind); }
    std::int32_t Current(int feature)
    {
        std::int32_t value = -1;
        settings->GetIntegerValue(P({feature}), value);
        return value;
    }

    FilteringServices services;
    TestPolicies policies;
    TransactionManager& manager = services.GetTransactionManagerRef();
    SettingIdentifier rootPath;
    Transactor root{&manager, &policies, &rootPath};
    std::unique_ptr<Settings> settings = std::make_unique<Settings>(
        SettingsContext(SETTINGS_CURRENT, services.GetFeatureChangeObserverManagerRef(),
                        static_cast<EventObserverManager&>(services.GetEventObserverManagerRef()), true, nullptr,
                        nullptr, nullptr, nullptr, &policies, 1, IOECONTEXT_EXCLUSIVE, nullptr));
    CapabilitiesManager caps{services, DM_MODE_DOCUMENT, false, &services.GetFeatureChangeObserverManagerRef(),
                             &static_cast<EventObserverManager&>(services.GetEventObserverManagerRef())};
    DefaultSettings defaults{services, policies, services.GetFeatureChangeObserverManagerRef(),
                             static_cast<EventObserverManager&>(services.GetEventObserverManagerRef())};
    Log log;
    RecordingObserver observer{"got", log};
};

}  // namespace servicestesting
