// Writes in a settings tree whose context has a supported-feature manager:
// a new or newly specified context parent shows its supported children to
// the manager, which reports them as changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "datamodel/attributes/integervalue.h"
#include "datamodel/notifications/supportedfeaturenotificationmanager.h"
#include "datamodel/notifications/tests/supportedfeaturetesting.h"

namespace supportedfeaturewrites_test {

using namespace supportedfeaturetesting;

// Joins a settings tree, its capabilities and a manager, and records what observers hear in the
// model's log. The manager is declared after the model because it is built from pointers into it.
class SupportedFeatureWrites : public ::testing::Test {
protected:
    SupportedFeatureWrites()
    {
        model.current.SetSupportedFeatureNotificationManager(&manager);
        // Two children are supported under the cover, but the tests write only copies, so any
        // report about contrast must come from the capabilities.
        model.capabilities.Support(Id({{kCoverFront, kNone}}), {kCopies, kContrast});
    }

    bool Heard(const std::string& text) const
    {
        // A substring match, so other entries and any surrounding text in the log do not matter.
        return std::any_of(model.log.begin(), model.log.end(),
                           [&](const std::string& entry) { return entry.find(text) != std::string::npos; });
    }

    TestDataModel model;
    SupportedFeatureNotificationManager manager{&model.services,
                                                &model,
                                                &model.capabilities,
                                                {DataModelIds::SETTINGS_DEFAULT, DataModelIds::SETTINGS_CURRENT},
                                                false};
    std::unique_ptr<RecordingObserver> observer = model.Observe("got");
};

TEST_F(SupportedFeatureWrites, ANewContextParentHasItsSupportedChildrenReported)
{
    // Writing the child brings its parent into being, which is what triggers the report.
    model.current.SetIntegerValue(Id({{kCoverFront, kNone}, {kCopies, kNone}}), 2);
    model.Changes().NotifyObservers();
    // Contrast was never written: it is reported because it is supported.
    EXPECT_TRUE(Heard("23002 22003 197/121")) << ::testing::PrintToString(model.log);
    EXPECT_TRUE(Heard("23002 22003 197/5"));
    EXPECT_FALSE(model.filterCreator.made.empty());
}

TEST_F(SupportedFeatureWrites, AContextParentSpecifiedAgainHasItsSupportedChildrenReported)
{
    const SettingIdentifier cover = Id({{kCoverFront, kNone}});
    model.current.SetIntegerValue(Id({{kCoverFront, kNone}, {kCopies, kNone}}), 2);
    model.current.SetSettingState(cover, false);
    // Delivers what the setup caused and then empties the log. Otherwise the report from the
    // parent's first creation could satisfy the check at the end.
    model.Changes().NotifyObservers();
    model.log.clear();

    // Only the parent's state changes here; no child is written again.
    model.current.SetSettingState(cover, true);
    model.Changes().NotifyObservers();
    EXPECT_TRUE(Heard("23002 22003 197/121")) << ::testing::PrintToString(model.log);
}

}  // namespace supportedfeaturewrites_test
