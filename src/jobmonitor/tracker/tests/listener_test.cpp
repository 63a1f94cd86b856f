// The Listener turns the model's notifications into the tracker dialog's
// messages: the device's data arriving, and a bundle of changes as at
// most three posts in the order jobs, status, connection.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "devicelikemodel.h"
#include "jobmonitor/tracker/listener.h"
#include "jobmonitor/trackermessages.h"
#include "win/messagewindow.h"

namespace listener_test {

// Builds the kind of change the Listener registers for. ProcessNotification itself reads only the
// setting, not the kind of change.
FeatureChangeNotification Changed(const SettingIdentifier& setting)
{
    return FeatureChangeNotification(DataModelIds::SETTINGS_CURRENT, setting, DataModelIds::FEAT_CHANGE_VALUE_CHANGED);
}

// The collection comes first in the path, and that is the part the Listener sorts changes by; the
// member only makes the setting realistic.
SettingIdentifier Member(const char* collection, const char* member)
{
    return SettingIdentifier(FeatureId(collection).GetFeatureEnum(), 0u, FeatureId(member).GetFeatureEnum());
}

// Connects a real Listener to a message-only window that records the number of each message it
// gets. The tests hand over notifications, directly or through the model's services, and compare
// what Posted returns.
class ListenerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        devicelikemodel::DeviceLikeSource device;
        model = devicelikemodel::PopulateModel({&device});
        // The window comes before the Listener, which takes its handle at construction and has no
        // way to change it later.
        dialog = CreateMessageOnlyWindow(u"tracker", [this](HWND, UINT message, WPARAM, LPARAM) {
            posted.push_back(message);
            return LRESULT(0);
        });
        // Registered after PopulateModel has returned, so the Listener is not yet an observer
        // while the model is being filled.
        listener = std::make_unique<Listener>(dialog, model->GetFeatureServices());
    }
    void TearDown() override
    {
        listener.reset();
        DestroyWindow(dialog);
    }
    // Returns the messages delivered by this one pump. Posts wait in the thread's queue until
    // then, so clearing the record first drops earlier results but none of the posts still to
    // come.
    std::vector<UINT> Posted()
    {
        posted.clear();
        PumpThreadMessages(0);
        return posted;
    }

    std::unique_ptr<DataModelManager> model;
    HWND dialog = nullptr;
    std::unique_ptr<Listener> listener;
    std::vector<UINT> posted;
};

// The case with all kinds puts the connection first and two job changes last: four changes must
// give three posts, jobs first. That shows the order comes from the Listener and not from the
// bundle, and that repeated kinds are merged.
TEST_F(ListenerTest, ABundlePostsJobsStatusAndConnectionInThatOrder)
{
    const SettingIdentifier connection{FeatureId("tkdv-device-connection")};
    const struct {
        const char* name;
        std::vector<SettingIdentifier> changes;
        // The whole list expected, with order and count; an empty one means that nothing may be
        // posted.
        std::vector<UINT> posted;
    } cases[] = {
        {"a job's member", {Member("job-object-attributes", "job-state")}, {TRACKER_MSG_JOBS_CHANGED}},
        {"an alert", {Member("alert-status-col", "alert-text-brief")}, {TRACKER_MSG_STATUS_CHANGED}},
        {"a supply", {Member("colorant-housing-col", "colorant-level")}, {TRACKER_MSG_STATUS_CHANGED}},
        {"a tray", {Member("input-trays-col", "tray-level")}, {TRACKER_MSG_STATUS_CHANGED}},
        {"the connection", {connection}, {TRACKER_MSG_STATUS_CHANGED, TRACKER_MSG_CONNECTION_CHANGED}},
        {"all, connection first",
         {connection, Member("alert-status-col", "alert-text-brief"), Member("job-object-attributes", "job-name"),
          Member("job-object-attributes", "job-state")},
         {TRACKER_MSG_JOBS_CHANGED, TRACKER_MSG_STATUS_CHANGED, TRACKER_MSG_CONNECTION_CHANGED}},
        {"something else", {SettingIdentifier(FeatureId("job-name"))}, {}},
    };
    // Each round pumps the queue through Posted, so no post is left over to be counted in the next
    // case.
    for (const auto& c : cases) {
        NotificationBundle bundle;
        for (const SettingIdentifier& change : c.changes) {
            bundle.AddNotification(Changed(change));
        }
        // Called directly, without the model's delivery, so the bundle arrives exactly as built.
        // The Listener ignores the second argument.
        listener->ProcessNotification(bundle, 0);
        EXPECT_EQ(Posted(), c.posted) << c.name;
    }
    // A change that comes alone counts as a bundle of one.
    listener->ProcessNotification(Changed(Member("job-object-attributes", "job-state")), 0);
    EXPECT_EQ(Posted(), std::vector<UINT>{TRACKER_MSG_JOBS_CHANGED});
}

TEST_F(ListenerTest, TheDevicesDataArrivingIsTheModelReady)
{
    listener->ProcessNotification(EventNotification(EventId(DataModelIds::EVENT_DEVICE_DATA_MODEL_UPDATE_COMPLETE)), 0);
    EXPECT_EQ(Posted(), std::vector<UINT>{TRACKER_MSG_DATA_MODEL_READY});
    // Another event must be dropped without a post, which shows that the Listener looks at the
    // event's id and not just at its type.
    listener->ProcessNotification(EventNotification(EventId(DataModelIds::EVENT_SHUT_DOWN_THREADS)), 0);
    EXPECT_EQ(Posted(), std::vector<UINT>{});
    // Registered with the model: its event reaches the Listener.
    model->GetFeatureServices().ProcessEvent(EventNotification(EventId(DataModelIds::EVENT_DEVICE_DATA_MODEL_UPDATE_COMPLETE)));
    // Exactly one message is expected, so the test fails if the registration is missing and also
    // if the event is delivered twice.
    EXPECT_EQ(Posted(), std::vector<UINT>{TRACKER_MSG_DATA_MODEL_READY});
}

}  // namespace listener_test
