// The job type handler on a populated model: the job types follow the
// device's features, the delay fields become a hold time within the next 24
// hours on the user's clock, and the default job type never rests on "none".
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/setofsettingids.h"
#include "datamodel/datamodeldll/translatorupgradeservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/featureref/datetimefeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/handlers/jobtypehandler.h"
#include "datamodel/handlers/tests/valuetesting.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "deviceinterface/productidlists.h"
#include "tavik/testsupport.h"
#include "toolbelt/datasource.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/utctime.h"

namespace jobtypehandler_test {

using namespace DataModelIds;
using tavik::test::ScopedEnvironment;
using valuetesting::Value;
using valuetesting::Values;

// Lets features be written as plain numbers, both in the identifiers below and in the integer
// lists the tests hand to JobDevice.
constexpr auto F(int feature)
{
    return static_cast<tagFeatureEnum>(feature);
}

const SettingIdentifier kJobType(F(36));
const SettingIdentifier kSecureSavedJob(F(38));
const SettingIdentifier kHour(F(39));
const SettingIdentifier kMinute(F(40));
const SettingIdentifier kAmPm(F(41));
const SettingIdentifier kHoldUntilTime(F(827));
// The fax has its own set of delay fields inside its collection. The hold time uses the same leaf,
// 827, in both places, and the path alone tells the fax's time from the job's.
const SettingIdentifier kFaxSend(F(332), F(341));
const SettingIdentifier kFaxHour(F(332), F(342));
const SettingIdentifier kFaxMinute(F(332), F(343));
const SettingIdentifier kFaxAmPm(F(332), F(344));
const SettingIdentifier kFaxHoldUntilTime(F(332), F(827));
constexpr std::int32_t kNormalPrint = 7890;
constexpr std::int32_t kSecurePrint = 7891;
constexpr std::int32_t kDelayedPrint = 7893;
constexpr std::int32_t kFax = 7894;
constexpr std::int32_t kSave = 7895;
constexpr std::int32_t kPersonalPrint = 7897;
constexpr std::int32_t kPersonalSavedPrint = 7898;
constexpr std::int32_t kProofPrint = 7899;
constexpr std::int32_t kSavedPrint = 7900;
constexpr std::int32_t kPrintWith = 7901;
constexpr std::int32_t kHoldJob = 7902;
constexpr std::int32_t kBackgroundForm = 7903;
// A job type that is offered like the others, not the absence of a choice. Where a test wants no
// choice, its table says 5001 and the setting is made unspecified.
constexpr std::int32_t kNone = 7904;
constexpr std::int32_t kAm = 8000;
constexpr std::int32_t kPm = 8001;
constexpr std::int32_t kSendNow = 8230;
constexpr std::int32_t kSendAt = 8231;
constexpr std::int32_t kIndefinite = 7090;
constexpr std::int32_t kPersonalRelease = 7092;

// A device that supports the given job-level features; the delay fields and
// the fax collection's members are always there to be written.
class JobDevice : public DataSource {
public:
    JobDevice(std::vector<int> features, std::vector<std::int32_t> holdValues, const char* productUid)
        : m_features(std::move(features)), m_holdValues(std::move(holdValues)), m_productUid(productUid)
    {
    }

    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        // The delay fields and the product uid's feature are in the root list whatever the test
        // asks for; the test's own features are appended, and the list is handed over in one call.
        std::vector<FeatureId> root{FeatureId(F(39)), FeatureId(F(40)), FeatureId(F(41)), FeatureId(F(543))};
        for (int f : m_features) {
            root.emplace_back(F(f));
        }
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), root, true);
        caps.AddOptionsCapability(kAmPm, Values({kAm, kPm}), true);
        for (int f : m_features) {
            // The fax members can be declared only below their collection, so they are added when
            // the test lists 332.
            if (f == 332) {
                caps.AddListOfFeaturesSupportedCapability(
                    SettingIdentifier(F(332)),
                    {FeatureId(F(341)), FeatureId(F(342)), FeatureId(F(343)), FeatureId(F(344)), FeatureId(F(827))},
                    true);
                caps.AddOptionsCapability(kFaxSend, Values({kSendNow, kSendAt}), true);
                caps.AddOptionsCapability(kFaxAmPm, Values({kAm, kPm}), true);
            }
            // The save location is a path of three levels, 202, 203 and then 839 or 66. With 0 the
            // feature 202 is supported but has no members, which is a case of its own in the
            // tests.
            if (f == 202 && m_saveLocation != 0) {
                caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(F(202)), {FeatureId(F(203))}, true);
                caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(F(202), F(203)),
                                                          {FeatureId(F(m_saveLocation))}, true);
            }
        }
        // Without hold values no option list is declared at all, rather than an empty one.
        if (!m_holdValues.empty()) {
            std::vector<ValueId> holds;
            for (std::int32_t v : m_holdValues) {
                holds.push_back(Value(v));
            }
            caps.AddOptionsCapability(SettingIdentifier(F(153)), holds, true);
        }
        // Goes into the default settings, where the product can be matched against the registry
        // list of products without personal saved print.
        integrator.GetDefaultSettings().GetStringFeature(FeatureId(F(543))).SetValue(CXString(m_productUid));
    }
    void UpdateCurrentSettings(FeatureServices&) override {}

    int m_saveLocation = 0;  // 839 mailbox number, 66 location, 0 neither

private:
    std::vector<int> m_features;
    std::vector<std::int32_t> m_holdValues;
    const char* m_productUid;
};

// A model with the internal sources, and so with the handler under test. Populating runs
// IntegrateSourceData and lets the handler derive the job types, so whatever these depend on has
// to be in place before the constructor is called.
struct JobModel {
    explicit JobModel(std::vector<int> features, std::vector<std::int32_t> holdValues = {},
                      const char* productUid = "TST1", int saveLocation = 0)
        : device(std::move(features), std::move(holdValues), productUid)
    {
        // Has to come before populating, which is when the device reads it.
        device.m_saveLocation = saveLocation;
        model = std::make_unique<DataModelManager>(DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), nullptr,
                                                   false, false);
        std::vector<DataSource*> sources{&device};
        model->PopulateFromSourceData(sources, true);
    }
    std::vector<std::int32_t> JobTypes()
    {
        // The order is kept as the model returns it, and the tests compare whole lists: a job type
        // in another position fails as a missing one does.
        std::vector<ValueId> values;
        model->GetCapabilitiesIntegrator().GetSupportedValues(kJobType, values);
        std::vector<std::int32_t> result;
        for (const ValueId& v : values) {
            result.push_back(v.GetValueEnum());
        }
        return result;
    }
    std::int32_t DefaultJobType() { return model->GetOptionFeature(kJobType).GetDefaultValue().GetValueEnum(); }
    void Set(const SettingIdentifier& s, std::int32_t value)
    {
        model->GetOptionFeature(s).SetValue(Value(value), true, false);
    }
    void SetText(const SettingIdentifier& s, const char* text) { model->GetStringFeature(s).SetValue(CXString(text)); }
    // The delay fields reach the handler when imported settings are
    // upgraded: the import hands the settings it wrote to the upgrade
    // services, which tell their observers.
    void Imported(std::initializer_list<SettingIdentifier> settings, SettingsEnum instance = SETTINGS_CURRENT)
    {
        // The set carries identifiers, not values. The fields must have been written to the model
        // before, because the handler can read them only from there.
        SetOfSettingIds set;
        for (const SettingIdentifier& setting : settings) {
            set.InsertSetting(setting);
        }
        TranslatorUpgradeServices& upgrade = model->GetTranslatorUpgradeServicesRef();
        // The first call queues the set and the second delivers it; without the second the handler
        // would not hear of the import.
        upgrade.AddUpgradeNotification(SettingsInstanceId(instance), set);
        upgrade.NotifyUpgradeObservers();
    }
    // The hold time as local hour and minute; false when not specified.
    bool HoldTime(const SettingIdentifier& s, UtcTime& time)
    {
        // The time comes back in UTC, and ExpectWithinNextDay converts it to the local clock. When
        // the result is false, time is not to be used.
        return model->GetDateTimeFeature(s).GetValue(time, static_cast<UnsupportedFeatureAssertEnum>(0));
    }

    // Declared before model, because the model is populated from its address and is to be
    // destroyed first.
    JobDevice device;
    std::unique_ptr<DataModelManager> model;
};

TEST(JobTypeHandler, TheJobTypesFollowTheDevicesFeatures)
{
    // Normal print and "none" lead every list. Feature 202 gives one of three types: save with
    // 839, saved print with 66, personal saved print with neither. Feature 153 gives hold job for
    // the indefinite value and personal print for the personal release, which wins when both are
    // there; the value 5001 gives no type.
    const struct {
        const char* name;
        std::vector<int> features;
        std::vector<std::int32_t> holds;
        int saveLocation;
        std::vector<std::int32_t> types;
    } cases[] = {
        {"nothing probed", {}, {}, 0, {kNormalPrint, kNone}},
        {"all in order",
         {638, 642, 827, 332, 202, 153, 636, 204},
         {kIndefinite},
         839,
         {kNormalPrint, kNone, kSecurePrint, kProofPrint, kDelayedPrint, kFax, kSave, kHoldJob, kPrintWith,
          kBackgroundForm}},
        {"save location", {202}, {}, 66, {kNormalPrint, kNone, kSavedPrint}},
        {"no save location", {202}, {}, 0, {kNormalPrint, kNone, kPersonalSavedPrint}},
        {"personal release wins", {153}, {kIndefinite, kPersonalRelease}, 0, {kNormalPrint, kNone, kPersonalPrint}},
        {"hold values without either", {153}, {5001}, 0, {kNormalPrint, kNone}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JobModel m(c.features, c.holds, "TST1", c.saveLocation);
        EXPECT_EQ(m.JobTypes(), c.types);
        // The default stays normal print however many types are offered.
        EXPECT_EQ(m.DefaultJobType(), kNormalPrint);
    }
}

TEST(JobTypeHandler, ProductsOnTheListOfferNoPersonalSavedPrint)
{
    // Written before the models are created, since the list takes effect while they are populated.
    // The other tests use the uid TST1, which is not on it, so the entry does not affect them.
    RegistryKey(3, ProductIdLists::kSettingsKey, KEY_ALL_ACCESS, true)
        .SetStringValue(ProductIdLists::kNoPersonalSavedPrint, "NPS1, NPS2");
    // NPS2 is the second entry, after a comma and a space, so the match has to split the list and
    // drop the blank. Its 202 without a save location would otherwise give personal saved print,
    // as it does for TST1.
    EXPECT_EQ(JobModel({202}, {}, "NPS2").JobTypes(), (std::vector<std::int32_t>{kNormalPrint, kNone}));
    EXPECT_EQ(JobModel({202}, {}, "TST1").JobTypes(),
              (std::vector<std::int32_t>{kNormalPrint, kNone, kPersonalSavedPrint}));
}

TEST(JobTypeHandler, CompanionFeaturesFollowPasswordAndMailbox)
{
    // The two models are opposites. The mailbox one supports the secure saved job and not 960; the
    // one with 638 supports 960 and 965 and not the secure saved job.
    JobModel mailbox({202}, {}, "TST1", 839);
    ICapabilitiesIntegrator& caps = mailbox.model->GetCapabilitiesIntegrator();
    EXPECT_TRUE(caps.IsFeatureSupported(kSecureSavedJob, true, true));
    EXPECT_FALSE(caps.IsFeatureSupported(SettingIdentifier(F(960)), true, true));
    // Starts as false, so that true can only come from the default the handler set.
    bool secure = false;
    mailbox.model->GetDefaultSettings().GetBooleanFeature(FeatureId(F(38))).GetValue(
        secure, static_cast<UnsupportedFeatureAssertEnum>(0));
    EXPECT_TRUE(secure);

    JobModel password({638});
    ICapabilitiesIntegrator& passwordCaps = password.model->GetCapabilitiesIntegrator();
    EXPECT_FALSE(passwordCaps.IsFeatureSupported(kSecureSavedJob, true, true));
    EXPECT_TRUE(passwordCaps.IsFeatureSupported(SettingIdentifier(F(960)), true, true));
    EXPECT_TRUE(passwordCaps.IsFeatureSupported(SettingIdentifier(F(965)), true, true));
}

// The fields are texts, as a user would enter them; localHour and localMinute are what the hold
// time must show on the local clock.
struct DelayCase {
    const char* name;
    // The value for TAVIK_CLOCK: "12" or "24".
    const char* clock;
    const char* hour;
    const char* minute;
    std::int32_t amPm;
    int localHour;
    int localMinute;
};

// Checks the time of day and the window, not a date: depending on when the test runs, 19:30 may
// fall on today or tomorrow.
void ExpectWithinNextDay(const UtcTime& time, int hour, int minute)
{
    std::tm local{};
    time.GetTimeInCurrentTimeZone(local);
    EXPECT_EQ(local.tm_hour, hour);
    EXPECT_EQ(local.tm_min, minute);
    const UtcTime now;
    // EnsureTimeIsWithinOneDayAfterCurrentTime moves the time it is called on and reports whether
    // it did, so it needs a copy that may change.
    UtcTime copy = time;
    // Already inside the window: nothing to move.
    EXPECT_FALSE(copy.EnsureTimeIsWithinOneDayAfterCurrentTime()) << time.GetAsIso8601String().ToUtf8();
    // The lower bound is the current time cut to the full second, so that a hold time in the
    // running second does not count as past.
    EXPECT_FALSE(time < UtcTime(now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(), now.GetMinute(),
                                now.GetSecond(), 0));
}

TEST(JobTypeHandler, DelayFieldsGiveAHoldTimeOnTheUsersClock)
{
    // On the 12-hour clock PM adds 12 to the hour, 7 becoming 19, but leaves 12 alone, and 12 with
    // AM stays noon rather than midnight. An hour of 25 is out of range and becomes 0. On the
    // 24-hour clock the AM/PM field has no say, so 7 with PM stays 7.
    const DelayCase cases[] = {
        {"12-hour PM", "12", "7", "30", kPm, 19, 30},
        {"24-hour ignores PM", "24", "7", "30", kPm, 7, 30},
        {"12-hour noon stays", "12", "12", "0", kAm, 12, 0},
        {"12-hour 12 PM stays", "12", "12", "15", kPm, 12, 15},
        {"12-hour 25 becomes 0", "12", "25", "5", kAm, 0, 5},
        {"24-hour evening", "24", "21", "45", kAm, 21, 45},
    };
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the model exists and in force until the end of the pass, so that the handler
        // finds this clock whenever it asks.
        const ScopedEnvironment clock("TAVIK_CLOCK", c.clock);
        JobModel m({827, 332});
        // A hold time is kept for a delayed job; with normal print the handler would make it
        // unspecified.
        m.Set(kJobType, kDelayedPrint);
        m.SetText(kHour, c.hour);
        m.SetText(kMinute, c.minute);
        m.Set(kAmPm, c.amPm);
        // Writing the fields is not enough: the handler works out the hold time when it is told of
        // the import.
        m.Imported({kHour, kMinute, kAmPm});
        UtcTime hold;
        // An unspecified time ends the test here, since the checks below would read a meaningless
        // value.
        ASSERT_TRUE(m.HoldTime(kHoldUntilTime, hold));
        ExpectWithinNextDay(hold, c.localHour, c.localMinute);

        // The fax fields give the fax's own hold time the same way.
        m.Set(kFaxSend, kSendAt);
        m.SetText(kFaxHour, c.hour);
        m.SetText(kFaxMinute, c.minute);
        m.Set(kFaxAmPm, c.amPm);
        // Sending at a given time plays the part for the fax that delayed print plays for the job.
        // The job's own fields are not in this set.
        m.Imported({kFaxSend, kFaxHour, kFaxMinute, kFaxAmPm});
        UtcTime faxHold;
        ASSERT_TRUE(m.HoldTime(kFaxHoldUntilTime, faxHold));
        ExpectWithinNextDay(faxHold, c.localHour, c.localMinute);
    }
}

TEST(JobTypeHandler, TheClockFormatComesFromTheLocaleWithoutASetting)
{
    // Removes the setting for this test, which leaves the locale to decide.
    const ScopedEnvironment clock("TAVIK_CLOCK", nullptr);
    const ScopedEnvironment all("LC_ALL", "C");
    JobModel m({827});
    m.Set(kJobType, kDelayedPrint);
    m.SetText(kHour, "7");
    m.SetText(kMinute, "30");
    // PM is chosen to tell the clocks apart: a 12-hour clock would turn 7:30 into 19:30, a 24-hour
    // clock leaves it.
    m.Set(kAmPm, kPm);
    m.Imported({kHour, kMinute, kAmPm});
    UtcTime hold;
    ASSERT_TRUE(m.HoldTime(kHoldUntilTime, hold));
    // The C locale writes times on a 24-hour clock.
    ExpectWithinNextDay(hold, 7, 30);
}

TEST(JobTypeHandler, AHoldTimeStaysOnlyWhenTheJobWaitsForIt)
{
    const ScopedEnvironment clock("TAVIK_CLOCK", "24");
    // The last row shows that the two rules treat a missing choice differently: without a job type
    // the print hold time is still given, while the fax needs an explicit "send at".
    const struct {
        const char* name;
        std::int32_t jobType;
        std::int32_t faxSend;
        bool printHeld;
        bool faxHeld;
    } cases[] = {
        {"delayed print, send at", kDelayedPrint, kSendAt, true, true},
        {"normal print, send now", kNormalPrint, kSendNow, false, false},
        {"no choices", 5001, 5001, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JobModel m({827, 332});
        for (const auto& [setting, value] : {std::pair{kJobType, c.jobType}, std::pair{kFaxSend, c.faxSend}}) {
            // An unspecified choice cannot be made by setting a value, so this number is caught
            // before it reaches Set.
            if (value == 5001) {
                m.model->GetOptionFeature(setting).SetIsSpecified(false, false);
            } else {
                m.Set(setting, value);
            }
        }
        m.SetText(kHour, "8");
        m.SetText(kFaxHour, "9");
        // Both hours travel in one set, so the job's rule and the fax's rule each have to pick out
        // their own field.
        m.Imported({kHour, kFaxHour});
        UtcTime time;
        EXPECT_EQ(m.HoldTime(kHoldUntilTime, time), c.printHeld);
        EXPECT_EQ(m.HoldTime(kFaxHoldUntilTime, time), c.faxHeld);
    }
}

TEST(JobTypeHandler, AHoldTimeInThePastMovesIntoTheNextDay)
{
    JobModel m({827});
    const UtcTime now;
    // A time of the previous year, so it lies outside the window whenever the test runs.
    const UtcTime past(now.GetYear() - 1, 1, 10, 3, 4, 0, 0);
    std::tm wanted{};
    past.GetTimeInCurrentTimeZone(wanted);
    // The hold time itself is changed here, not the delay fields, so no import is announced: the
    // handler reacts to the new value. The hour and minute on the local clock must survive while
    // the day moves.
    m.model->GetDateTimeFeature(kHoldUntilTime).SetValue(past);
    UtcTime hold;
    ASSERT_TRUE(m.HoldTime(kHoldUntilTime, hold));
    ExpectWithinNextDay(hold, wanted.tm_hour, wanted.tm_min);
}

// A handler of the test's own on a model without the internal sources, so
// that the test can hand it one bundle with both kinds of change.
TEST(JobTypeHandler, TheHoldTimeRuleAloneRunsWhenBothChangeInOneBundle)
{
    const ScopedEnvironment clock("TAVIK_CLOCK", "24");
    // The device and the handler are declared before the model that takes their addresses, so both
    // are destroyed after it.
    JobDevice device({827, 332}, {}, "TST1");
    JobTypeHandler handler;
    DataModelManager model(DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), nullptr, false, false);
    std::vector<DataSource*> sources{&device, &handler};
    // The false leaves the internal sources out. With them the model would bring a job type
    // handler of its own, which could change the hold time beside the one under test.
    model.PopulateFromSourceData(sources, false);
    // A normal job does not wait, so the print-delay rule would remove its hold time. That makes
    // it visible whether the rule ran.
    model.GetOptionFeature(kJobType).SetValue(Value(kNormalPrint), true, false);
    const UtcTime now;
    // A date in the next year lies beyond the one-day window, so the hold time rule has something
    // to move.
    const UtcTime chosen(now.GetYear() + 1, 6, 1, 10, 0, 0, 0);
    std::tm wanted{};
    chosen.GetTimeInCurrentTimeZone(wanted);
    // Calls the handler directly with a bundle of exactly the given settings, so that the test
    // decides which changes arrive together. The values are read from the model and must be set
    // there first.
    const auto deliver = [&handler](std::initializer_list<SettingIdentifier> settings) {
        NotificationBundle bundle;
        for (const SettingIdentifier& setting : settings) {
            bundle.AddNotification(FeatureChangeNotification(SettingsInstanceId(SETTINGS_CURRENT), setting,
                                                             FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED)));
        }
        handler.ProcessNotification(bundle, OBSERVER_PRIORITY_FEATURE_SYNC);
    };
    UtcTime hold;

    // The job's hold time and its delay fields: the print-delay rule, which
    // would unspecify the time of a normal job, is held back.
    model.GetDateTimeFeature(kHoldUntilTime).SetValue(chosen);
    model.GetStringFeature(kHour).SetValue(CXString("8"));
    // Had the print-delay rule run, the time would be unspecified; had the hour field been used,
    // it would show 8 o'clock instead of the chosen time.
    deliver({kHour, kHoldUntilTime});
    ASSERT_TRUE(model.GetDateTimeFeature(kHoldUntilTime).GetValue(hold, static_cast<UnsupportedFeatureAssertEnum>(0)));
    ExpectWithinNextDay(hold, wanted.tm_hour, wanted.tm_min);

    // The fax's hold time does not hold the print-delay rule back.
    deliver({kHour, kFaxHoldUntilTime});
    // The previous step left the time specified, so its absence shows that the print-delay rule
    // ran this time.
    EXPECT_FALSE(model.GetDateTimeFeature(kHoldUntilTime).GetValue(hold, static_cast<UnsupportedFeatureAssertEnum>(0)));

    // A current job type change is no rule's business.
    model.GetDateTimeFeature(kHoldUntilTime).SetValue(chosen);
    // The time was set again because the step before had removed it. The job is still normal
    // print, and yet a changed job type alone does not take the time away.
    deliver({kJobType});
    ASSERT_TRUE(model.GetDateTimeFeature(kHoldUntilTime).GetValue(hold, static_cast<UnsupportedFeatureAssertEnum>(0)));
}

TEST(JobTypeHandler, ANoneDefaultJobTypeIsReplaced)
{
    JobModel m({638});
    // Written to the default settings, not the current ones, and followed by a notification so
    // that the handler sees it. It must put normal print in its place.
    m.model->GetDefaultSettings().GetOptionFeature(FeatureId(F(36))).SetValue(Value(kNone), true, false);
    m.model->NotifyObservers();
    EXPECT_EQ(m.DefaultJobType(), kNormalPrint);
    // A current choice of "none" is the user's to make.
    m.Set(kJobType, kNone);
    // The same value in the current settings is left alone, so the replacement must stay limited
    // to the defaults.
    EXPECT_EQ(m.model->GetOptionFeature(kJobType).GetValue().GetValueEnum(), kNone);
}

}  // namespace jobtypehandler_test
