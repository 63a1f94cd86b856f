// The device's restriction answers on a populated model: the restrictions
// read from them, the constraints they become and how those act on the
// user's settings, the clock rounding, repeated and hostile answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "constraintengine/constraintenginemkii.h"
#include "constraintengine/constraintmkiidefinition.h"
#include "datamodel/cbrs/cbrservices.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/datasource.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/trace.h"

namespace cbrservices_test {

using namespace DataModelIds;

const auto kSides = static_cast<tagFeatureEnum>(46);
const auto kMediaType = static_cast<tagFeatureEnum>(175);
const auto kWebLink = static_cast<tagFeatureEnum>(915);
const auto kOneSided = static_cast<tagValueEnum>(5420);
const auto kLongEdge = static_cast<tagValueEnum>(5421);
const auto kShortEdge = static_cast<tagValueEnum>(5422);
const auto kStationery = static_cast<tagValueEnum>(6800);
const auto kLabels = static_cast<tagValueEnum>(6805);

// Read in binary so that the bytes reach the parser unchanged. A file that cannot be opened gives
// an empty string, which shows up as a failed expectation in the test and not here.
std::string Fixture(const char* name)
{
    std::ifstream file(std::string(TAVIK_CBR_FIXTURES) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

ByteBuffer Bytes(const std::string& text)
{
    return ByteBuffer(text.data(), text.size());
}

// Monday or Tuesday, at the hour.
std::tm At(int weekday, int hour)
{
    std::tm when{};
    when.tm_wday = weekday;
    when.tm_hour = hour;
    return when;
}

// Offers sides and media-type as a printer does, and hands the device's
// answers to the model while it is populated, as the device interface does.
class PrinterSource : public DataSource {
public:
    PrinterSource(std::vector<std::string> answers, std::tm now) : m_answers(std::move(answers)), m_now(now) {}

    // The answers are handed over in here, while the model is still being populated, because one
    // that arrives after the engine has started is read but not enforced.
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
        const std::vector<FeatureId> features{FeatureId(kSides), FeatureId(kMediaType)};
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), features, true);
        capabilities.AddOptionsCapability(SettingIdentifier(kSides),
                                          {ValueId(kOneSided), ValueId(kLongEdge), ValueId(kShortEdge)}, false);
        capabilities.AddOptionsCapability(SettingIdentifier(kMediaType), {ValueId(kStationery), ValueId(kLabels)},
                                          false);
        capabilities.AddListOfFeaturesRequiredCapability(SettingIdentifier(), features, true);
        // The integrator passed in is the model itself; a cast to a reference throws std::bad_cast
        // should that ever change.
        auto& model = dynamic_cast<DataModelManager&>(integrator);
        // Set before the import, so that the time windows are judged at the test's hour and not at
        // the real one.
        model.GetCbrServices().SetConstructionTime(m_now);
        for (const std::string& answer : m_answers) {
            applied.push_back(model.ImportCbrDocument(Bytes(answer)));
        }
    }
    void UpdateCurrentSettings(FeatureServices&) override {}

    std::vector<bool> applied;

private:
    std::vector<std::string> m_answers;
    std::tm m_now;
};

// A model populated from the printer above and ready for the user's changes. Its answers and its
// hour are fixed at construction, which is why a case with another answer or time builds a new
// one.
struct RestrictedModel {
    explicit RestrictedModel(std::vector<std::string> answers, std::tm now = At(1, 10))
        : model(std::make_unique<DataModelManager>(DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false,
                                                   false)),
          source(std::move(answers), now)
    {
        std::vector<DataSource*> sources{&source};
        model->PopulateFromSourceData(sources, true);
        // Both features start at a known value, so that a refused change can be told from one that
        // was never needed.
        Set(kSides, kOneSided);
        Set(kMediaType, kStationery);
    }

    // Reports no outcome: whether a constraint let the value stand is read afterwards with Get.
    // Observers are notified after the write, so that they find the new value.
    void Set(tagFeatureEnum feature, tagValueEnum value)
    {
        model->GetCurrentSettingsRef().SetOptionValue(SettingIdentifier(feature), ValueId(value));
        model->NotifyObservers();
    }
    // Gives the unspecified value when the feature has no setting. An expectation that the result
    // differs from a restricted value therefore says that this value did not stand, not what took
    // its place.
    tagValueEnum Get(tagFeatureEnum feature) const
    {
        ValueId value;
        if (model->GetCurrentSettingsRef().GetOptionValue(SettingIdentifier(feature), value) != SETTING_SPECIFIED) {
            return VALUE_ENUM_UNSPECIFIED;
        }
        return value.GetValueEnum();
    }
    CbrServices& Services() { return model->GetCbrServices(); }
    ConstraintEngineMkII& Engine() { return dynamic_cast<ConstraintEngineMkII&>(model->GetConstraintsIntegrator()); }
    std::size_t RestrictionConstraints()
    {
        std::size_t count = 0;
        for (const auto& definition : Engine().GetConstraintDefinitions()) {
            // Constraints made from restrictions are told from the engine's others by the message
            // request in their options.
            count += definition->GetConstraintOptions()->GetConstraintMsgRequest() ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<DataModelManager> model;
    PrinterSource source;
};

TEST(CbrServices, AnAnswerBecomesRestrictionsWithTheirContexts)
{
    RestrictedModel m({Fixture("restrictions.xml")});
    const CbrList& list = m.Services().GetCbrList();
    // The restriction that names only a user domain has no context and is
    // dropped.
    ASSERT_EQ(list.GetCount(), 3u);
    EXPECT_TRUE(list.GetCbrInstance(0)->IsActive());
    EXPECT_TRUE(list.GetCbrInstance(0)->GetContexts().HasUserName());
    EXPECT_FALSE(list.GetCbrInstance(0)->GetContexts().HasTimeWindows());
    // Monday 10:00 is inside 09:00-17:00 on Mondays.
    EXPECT_TRUE(list.GetCbrInstance(1)->IsActive());
    EXPECT_TRUE(list.GetCbrInstance(1)->GetContexts().IsTimeMatched());
    // This program is not the listed application.
    EXPECT_FALSE(list.GetCbrInstance(2)->IsActive());
    // Valid indices are 0 to 2, so the count itself is the first one out of range.
    EXPECT_THROW(list.GetCbrInstance(3), ExceptionIndexOutOfBounds);
    // Two active restrictions, one constraint each.
    EXPECT_EQ(m.RestrictionConstraints(), 2u);
    EXPECT_TRUE(m.source.applied.front());

    CXString link;
    EXPECT_EQ(m.model->GetCurrentSettingsRef().GetStringValue(SettingIdentifier(kWebLink), link), SETTING_SPECIFIED);
    EXPECT_EQ(link.ToUtf8(), "http://printer.example/restrictions");
}

TEST(CbrServices, ARestrictedValueIsRefusedInItsWindowAndAllowedOutsideIt)
{
    // On Monday at 10:00 the user restriction and the time restriction are both active, so both
    // two-sided values are refused.
    RestrictedModel inside({Fixture("restrictions.xml")}, At(1, 10));
    inside.Set(kSides, kShortEdge);
    EXPECT_NE(inside.Get(kSides), kShortEdge);
    inside.Set(kSides, kLongEdge);
    EXPECT_NE(inside.Get(kSides), kLongEdge);

    // Tuesday: the time restriction stays in the list, inactive.
    RestrictedModel outside({Fixture("restrictions.xml")}, At(2, 10));
    EXPECT_FALSE(outside.Services().GetCbrList().GetCbrInstance(1)->IsActive());
    outside.Set(kSides, kShortEdge);
    EXPECT_EQ(outside.Get(kSides), kShortEdge);
    // The user restriction holds every day; the application one never here.
    outside.Set(kSides, kLongEdge);
    EXPECT_NE(outside.Get(kSides), kLongEdge);
    outside.Set(kMediaType, kLabels);
    EXPECT_EQ(outside.Get(kMediaType), kLabels);
}

TEST(CbrServices, ANewAnswerWithdrawsTheConstraintsOfTheOneBefore)
{
    // Restricts labels for the user and says nothing of sides, so sides has to come free once this
    // replaces the earlier answers.
    const std::string lifted =
        "<?xml version=\"1.0\"?><GetPrintContextBasedRestrictionsResponse>"
        "<context-based-restrictions syntax=\"1setOf\"><value syntax=\"collection\">"
        "<context syntax=\"collection\"><user-name syntax=\"name\">ada</user-name></context>"
        "<restricted syntax=\"collection\"><media-type-supported syntax=\"1setOf\">"
        "<value syntax=\"keyword\">labels</value></media-type-supported></restricted>"
        "</value></context-based-restrictions></GetPrintContextBasedRestrictionsResponse>";
    RestrictedModel m({Fixture("restrictions.xml"), Fixture("restrictions.xml"), lifted});
    // If answers added up, the list would hold 3 + 3 + 1 = 7 restrictions and the engine 2 + 2 + 1
    // = 5 constraints. Sending the same answer twice also checks that a repeat leaves no doubles
    // behind.
    EXPECT_EQ(m.Services().GetCbrList().GetCount(), 1u);
    EXPECT_EQ(m.RestrictionConstraints(), 1u);
    // Sides is free again; media-type is now restricted.
    m.Set(kSides, kLongEdge);
    EXPECT_EQ(m.Get(kSides), kLongEdge);
    m.Set(kMediaType, kLabels);
    EXPECT_NE(m.Get(kMediaType), kLabels);
}

TEST(CbrServices, AnAnswerAfterTheEngineStartedSaysItIsNotEnforced)
{
    // Population runs to its end without an answer, so the engine has started before the import
    // below.
    RestrictedModel m({});
    std::vector<std::string> trace;
    // The sink captures the local vector by reference, so it has to be taken out again before the
    // vector goes; a line traced later would otherwise be written into a dead object.
    TavikTrace::SetSink([&trace](const std::string& line) { trace.push_back(line); });
    EXPECT_FALSE(m.model->ImportCbrDocument(Bytes(Fixture("restrictions.xml"))));
    TavikTrace::SetSink(nullptr);
    EXPECT_NE(std::find_if(trace.begin(), trace.end(),
                           [](const std::string& line) {
                               return line.find("CbrServices::ImportCbrXmlData: the constraint engine has started") !=
                                      std::string::npos;
                           }),
              trace.end());
    // Read and reported, but no constraint reaches the running engine.
    EXPECT_EQ(m.Services().GetCbrList().GetCount(), 3u);
    m.Set(kSides, kLongEdge);
    EXPECT_EQ(m.Get(kSides), kLongEdge);
}

TEST(CbrServices, HostileAnswersFailCleanlyAndChangeNothing)
{
    RestrictedModel m({Fixture("restrictions.xml")});
    // Counts every definition, not just those made from restrictions, so the loss or gain of any
    // constraint shows.
    const std::size_t constraints = m.Engine().GetConstraintDefinitions().size();
    // The inputs are an empty answer, a root that is never closed, control bytes that are no XML,
    // and a document cut off inside the restriction list.
    for (const std::string& hostile :
         {std::string(), std::string("<GetPrintContextBasedRestrictionsResponse>"), std::string("\x01\x02garbage"),
          std::string("<?xml version=\"1.0\"?><r><context-based-restrictions syntax=\"1setOf\">")}) {
        try {
            m.model->ImportCbrDocument(Bytes(hostile));
        } catch (const TavikException&) {
            // A clear error is as good as silence; a crash or a change is not.
        }
        // The 3 restrictions of the valid answer have to outlast each round, so a failed import
        // must not leave the list cleared.
        EXPECT_EQ(m.Services().GetCbrList().GetCount(), 3u) << hostile;
        EXPECT_EQ(m.Engine().GetConstraintDefinitions().size(), constraints) << hostile;
    }
    m.Set(kSides, kLongEdge);
    EXPECT_NE(m.Get(kSides), kLongEdge);

    // An answer that names an outside entity is read without it.
    m.model->ImportCbrDocument(Bytes(
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><r>"
        "<web-link-user-restrictions syntax=\"uri\">&e;</web-link-user-restrictions></r>"));
    CXString link;
    // The result is ignored because an absent link is as good as one without the entity's text.
    // Either way the string lacks "root", a name found in the password file of a Unix system.
    m.Services().GetCbrSettings().GetStringValue(SettingIdentifier(kWebLink), link);
    EXPECT_EQ(link.ToUtf8().find("root"), std::string::npos);
}

// A window of 08:00-08:30 on Mondays in the device's clock, which stands
// the given seconds behind the computer's (negative: ahead of it).
std::string ClockAnswer(std::int64_t behind, bool withHeader)
{
    // The stamp comes from the real clock, while the model's weekday and hour are set by the test.
    // The two need not agree, since only the difference between the stamp and the computer's clock
    // moves the window.
    const std::time_t device = std::time(nullptr) - behind;
    std::tm utc{};
    gmtime_r(&device, &utc);
    char stamp[32] = {};
    // The stamp is in UTC, as its closing Z says, so the computer's time zone does not enter the
    // difference. Its 20 characters and the terminator fit the 32 bytes.
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    // 28800 and 30600 are 08:00 and 08:30. The window is only half an hour wide, so a shift that
    // is wrong by a whole hour misses it.
    return std::string("<?xml version=\"1.0\"?><GetPrintContextBasedRestrictionsResponse>") +
           (withHeader ? std::string("<date-time-at-creation syntax=\"dateTime\">") + stamp + "</date-time-at-creation>"
                       : std::string()) +
           "<context-based-restrictions syntax=\"1setOf\"><value syntax=\"collection\"><context "
           "syntax=\"collection\"><job-creation-times syntax=\"1setOf\"><value syntax=\"collection\">"
           "<days-of-week syntax=\"1setOf\"><value syntax=\"keyword\">monday</value></days-of-week>"
           "<day-time-periods syntax=\"1setOf\"><value syntax=\"rangeOfInteger\"><lower-bound "
           "syntax=\"integer\">28800</lower-bound><upper-bound syntax=\"integer\">30600</upper-bound></value>"
           "</day-time-periods></value></job-creation-times></context><restricted syntax=\"collection\">"
           "<sides-supported syntax=\"1setOf\"><value syntax=\"keyword\">two-sided-short-edge</value>"
           "</sides-supported></restricted></value></context-based-restrictions>"
           "</GetPrintContextBasedRestrictionsResponse>";
}

TEST(CbrServices, TheDeviceClockMovesTheWindowsToTheComputersTime)
{
    const struct {
        const char* name;
        std::int64_t behind;
        bool header;
        std::tm now;
        bool active;
    } cases[] = {
        {"no header: device time is taken as computer time", 7200, false, At(1, 8), true},
        {"no header: 10:00 is outside", 7200, false, At(1, 10), false},
        {"device two hours behind: 10:00 is inside", 7200, true, At(1, 10), true},
        {"device two hours behind, a minute off: still whole hours", 7260, true, At(1, 10), true},
        {"device an hour ahead: 07:00 is inside", -3600, true, At(1, 7), true},
        {"device an hour ahead: 08:00 is outside", -3600, true, At(1, 8), false},
    };
    // A device two hours behind moves the window by 7200 to 36000-37800, which is 10:00 to 10:30.
    // With 7260 left unrounded it would start at 10:01 and miss 10:00, so that case needs the
    // rounding. A device an hour ahead moves it to 25200-27000, 07:00 to 07:30, which leaves out
    // 08:00. Rounding also absorbs a second or two between making the stamp and importing it.
    for (const auto& c : cases) {
        RestrictedModel m({ClockAnswer(c.behind, c.header)}, c.now);
        // Ends the test on a wrong count, because index 0 is read next.
        ASSERT_EQ(m.Services().GetCbrList().GetCount(), 1u) << c.name;
        EXPECT_EQ(m.Services().GetCbrList().GetCbrInstance(0)->IsActive(), c.active) << c.name;
    }
}

TEST(CbrServices, TraysAndColorTakeSeveralPassesOfConstraints)
{
    // A user context without a time window keeps the restriction active at any hour, so the count
    // depends on the feature and value alone.
    const auto answer = [](const char* feature, const char* value) {
        return std::string("<?xml version=\"1.0\"?><GetPrintContextBasedRestrictionsResponse>"
                           "<context-based-restrictions syntax=\"1setOf\"><value syntax=\"collection\"><context "
                           "syntax=\"collection\"><user-name syntax=\"name\">ada</user-name></context><restricted "
                           "syntax=\"collection\"><") +
               feature + "-supported syntax=\"1setOf\"><value syntax=\"keyword\">" + value + "</value></" + feature +
               "-supported></restricted></value></context-based-restrictions>"
               "</GetPrintContextBasedRestrictionsResponse>";
    };
    // The tray itself, under separator sheets, then the private tray at the
    // job, under separators and on both covers.
    EXPECT_EQ(RestrictedModel({answer("input-tray", "tray-1")}).RestrictionConstraints(), 6u);
    // Color itself, the grayscale adjustment and the monochrome control.
    EXPECT_EQ(RestrictedModel({answer("color-effects-type", "color")}).RestrictionConstraints(), 3u);
    EXPECT_EQ(RestrictedModel({answer("sides", "one-sided")}).RestrictionConstraints(), 1u);
}

TEST(CbrServices, TheClockDifferenceRoundsToWholeHoursWithinThreeAndAHalfMinutes)
{
    const struct {
        std::int32_t delta;
        std::int32_t rounded;
    } cases[] = {{-3659, -3600}, {3500, 3600}, {1800, 1800}, {7409, 7200}, {7410, 7410},
                 {3390, 3390},   {3391, 3600}, {0, 0},       {-3391, -3600}, {-7409, -7200}};
    // A delta goes to the nearest whole hour when it is less than 210 seconds away from it: 7409
    // is 209 over 7200 and rounds, 7410 is 210 over and stays. Below the hour 3391 rounds up and
    // 3390 stays. Negative deltas mirror this, and 1800, far from either hour, is kept.
    for (const auto& c : cases) {
        EXPECT_EQ(CbrServices::GetRoundedDeviceTimeDelta(c.delta), c.rounded) << c.delta;
    }
}

}  // namespace cbrservices_test
