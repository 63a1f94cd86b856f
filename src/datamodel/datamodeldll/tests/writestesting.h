// Helpers for the tests of the settings writes: a filter creator that hands
// out take-everything filters (or custom ones), a settings tree under
// transaction control on a data model, and an observer that logs what it
// receives, at once or in bundles.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/iattributefiltercreator.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/observermanager/basefeaturechangeregistrationoperator.h"
#include "datamodel/observermanager/tests/observertesting.h"
#include "datamodel/transactions/transactionmanager.h"
#include "datamodel/transactions/transactionref.h"
#include "datamodel/transactions/transactor.h"
#include "datamodel/translators/attributefilter.h"
#include "datamodel/translators/customattributefilter.h"
#include "settingstesting.h"

namespace writestesting {

using namespace settingstesting;
using observertesting::Log;
using observertesting::RecordingObserver;

// Takes part wherever asked, unless the all-features flag is off and the
// setting's leaf feature is the one excluded.
class TestFilter : public AttributeFilter {
public:
    TestFilter(DataModelIds::IncludeOrExcludeContextsEnum contexts, DataModelIds::IncludeOrExcludeFeaturesEnum features,
               bool allFeatures, int excluded = kNone)
        : AttributeFilter(nullptr, contexts, features, VALUE_SCOPE_ALL, allFeatures), m_excluded(excluded)
    {
    }
    bool IsIncludedForExport(const SettingIdentifier& setting, bool isList) const override
    {
        return IsIncludedForImport(setting, isList);
    }
    bool IsIncludedForImport(const SettingIdentifier& setting, bool) const override
    {
        ++asked;
        return setting.IsFeatJob() || static_cast<int>(setting.GetLeafFeatureEnum()) != m_excluded;
    }
    std::unique_ptr<AttributeFilter> Clone() const override { return std::make_unique<TestFilter>(*this); }

    mutable int asked = 0;

private:
    int m_excluded;
};

// Records what it was asked for.
class TestFilterCreator : public IAttributeFilterCreator {
public:
    std::unique_ptr<AttributeFilter> CreateAttributeFilter(DataModelIds::FeaturesParticipatingInFormatEnum format,
                                                           DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                                           DataModelIds::IncludeOrExcludeFeaturesEnum features) override
    {
        requests.push_back(std::to_string(format) + "/" + std::to_string(contexts) + "/" + std::to_string(features));
        if (format == DataModelIds::FPE_CUSTOM_FEATURES) {
            return std::make_unique<CustomAttributeFilter>(nullptr, contexts, features);
        }
        return std::make_unique<TestFilter>(contexts, features, excluded == kNone, excluded);
    }

    std::vector<std::string> requests;
    int excluded = kNone;  // a feature the filters it makes leave out
};

// A current settings tree of a data model, transactable, with an observer
// of every change at a priority that stages and bundles its notifications.
class WritesTest : public ::testing::Test {
protected:
    WritesTest()
    {
        BaseFeatureChangeRegistrationOperator::Apply(
            FeatureChangeRegisterOperator(model.GetFeatureChangeObserverManagerRef()), observer,
            DataModelIds::SETTINGS_ANY, SettingIdentifier(DataModelIds::FEATURE_ENUM_ANY),
            DataModelIds::FEAT_CHANGE_ANY, 10);
        settings->GetRootAttribute().ProcessParentTransactorChange(&root);
    }
    ~WritesTest() override { settings.reset(); }

    SettingsContext Context()
    {
        return SettingsContext(DataModelIds::SETTINGS_CURRENT, model.GetFeatureChangeObserverManagerRef(),
                               model.GetEventObserverManagerRef(), true, nullptr, &creator, nullptr, nullptr,
                               &policies, 1, DataModelIds::IOECONTEXT_EXCLUSIVE, nullptr);
    }

    // What the observer received since the last call, bundles delivered.
    Log Delivered()
    {
        model.GetFeatureChangeObserverManagerRef().NotifyObservers();
        Log taken;
        taken.swap(log);
        return taken;
    }

    Log log;
    RecordingObserver observer{"got", log};
    DataModelManager model{DataModelIds::DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false, false};
    TransactionManager& manager = model.GetTransactionManagerRef();
    TestPolicies policies;
    SettingIdentifier rootPath;
    Transactor root{&manager, &policies, &rootPath};
    TestFilterCreator creator;
    std::unique_ptr<Settings> settings = std::make_unique<Settings>(Context());
};

inline SettingIdentifier P(int feature)
{
    return SettingIdentifier(F(feature));
}

inline SettingIdentifier P(int feature, std::uint32_t item)
{
    return SettingIdentifier(F(feature), item);
}

}  // namespace writestesting
