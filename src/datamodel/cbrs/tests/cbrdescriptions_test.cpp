// The texts that explain restrictions: 12-hour times, time windows, the
// job monitor's report and the engine's message, as golden strings.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "datamodel/cbrs/cbrservices.h"
#include "datamodel/cbrs/cbrtimewindow.h"
#include "datamodel/cbrs/cbrtimewindowdescription.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/productstringloader.h"

namespace cbrdescriptions_test {

using namespace DataModelIds;

// In the order of the window's day indices, 0 for Sunday to 6 for Saturday, so a Day fits both
// GetDayValue and tm_wday.
enum Day { kSun, kMon, kTue, kWed, kThu, kFri, kSat };

// The golden strings are built from these texts. A text the code asks for by number has to be set
// under that same number, as 982 and 2879 are for the every-day and all-day words of the window
// description.
ProductStringLoader Texts()
{
    ProductStringLoader strings;
    const char* days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    for (int day = 0; day < 7; ++day) {
        // Day names are keyed by the value the window code itself looks up, so the loop does not
        // rely on the numbers.
        strings.SetStringForValue(static_cast<std::int32_t>(CbrTimeWindow::GetDayValue(day).GetValueEnum()),
                                  days[day]);
    }
    strings.SetStringForValue(5421, "Long edge");
    strings.SetStringForValue(5422, "Short edge");
    strings.SetStringForValue(7890, "Normal");
    strings.SetStringForFeature(46, "Sides");
    strings.SetStringForFeature(635, "Storage");
    strings.SetString(2959, "Restricted:");
    strings.SetString(4173, "Shared");
    strings.SetString(564, "Personal");
    strings.SetString(3878, "When:");
    strings.SetString(982, "Every day");
    strings.SetString(2879, "All day");
    strings.SetString(2842, "For:");
    strings.SetString(1721, "Not for:");
    return strings;
}

// An empty day list gives a window of every day, and an empty period list one without periods.
CbrTimeWindow Window(std::initializer_list<int> days, const CbrPeriodList& periods)
{
    std::vector<ValueId> values;
    for (int day : days) {
        values.push_back(CbrTimeWindow::GetDayValue(day));
    }
    return CbrTimeWindow(values, periods);
}

TEST(CbrDescriptions, TimesOfDayUseThe12HourClockWithoutLeadingZeros)
{
    // 34200 / 60 = 570 minutes, which is hour 9 and minute 30. A full hour such as 61200 leaves
    // minute 0 and drops the minutes from the text.
    EXPECT_EQ(WriteTimeOfDay(34200).ToUtf8(), "9:30AM");
    EXPECT_EQ(WriteTimeOfDay(61200).ToUtf8(), "5PM");
    EXPECT_EQ(WriteTimeOfDay(86400).ToUtf8(), "12AM");
    // Seconds are dropped.
    EXPECT_EQ(WriteTimeOfDay(43259).ToUtf8(), "12PM");
    // 750 minutes give hour 12, which the 12-hour clock shows as 12 in the afternoon and not as 0.
    EXPECT_EQ(WriteTimeOfDay(45000).ToUtf8(), "12:30PM");
}

TEST(CbrDescriptions, WindowsNameTheirRunsOfDaysAndTheirPeriods)
{
    const ProductStringLoader strings = Texts();
    const struct {
        CbrTimeWindow window;
        const char* text;
    } cases[] = {
        {Window({kMon, kTue, kWed, kThu, kFri}, {{28800, 64800}}), "Monday-Friday/8AM-6PM"},
        {Window({kSun, kMon, kFri, kSat}, {}), "Friday-Monday/All day"},
        {Window({kMon, kTue, kWed, kFri}, {}), "Friday, Monday-Wednesday/All day"},
        {Window({}, {}), ""},
        {Window({}, {{0, 86400}}), "Every day/All day"},
        {Window({kTue}, {{3600, 3600}, {34200, 36000}, {50400, 54000}}), "Tuesday/9:30AM-10AM, 2PM-3PM"},
    };
    // Friday-Monday checks the run across the week's end. The writer keeps the order GetDayIndices
    // gives, so the text with Friday before Monday-Wednesday fixes that order as well. In the
    // Tuesday case the period 3600 to 3600 leaves neither text nor comma.
    for (const auto& c : cases) {
        EXPECT_EQ(GetTimeWindowDescription(c.window, strings).ToUtf8(), c.text);
    }
}

// Runs restriction XML through a real model and reads the texts back. A test calls Import first;
// Report and Message then read the list it left in the restriction services.
class CbrReportTest : public ::testing::Test {
protected:
    void Import(const std::string& restrictions)
    {
        const std::string document = "<?xml version=\"1.0\"?><GetPrintContextBasedRestrictionsResponse>"
                                     "<context-based-restrictions syntax=\"1setOf\">" +
                                     restrictions +
                                     "</context-based-restrictions></GetPrintContextBasedRestrictionsResponse>";
        // A fixed Monday 10:00 lies inside the window of Monday9To5, so the result does not depend
        // on when the test runs. The document carries no creation time of the device, so no clock
        // difference moves the window.
        std::tm monday{};
        monday.tm_wday = kMon;
        monday.tm_hour = 10;
        model.GetCbrServices().SetConstructionTime(monday);
        model.GetCbrServices().ImportCbrXmlData(ByteBuffer(document.data(), document.size()));
    }
    // The context is inserted as raw XML, while the feature is a bare name such as "sides" that
    // gets "-supported" added. One call restricts one value.
    static std::string Restriction(const std::string& context, const std::string& feature, const std::string& value)
    {
        return "<value syntax=\"collection\"><context syntax=\"collection\">" + context +
               "</context><restricted syntax=\"collection\"><" + feature + "-supported syntax=\"1setOf\">"
               "<value syntax=\"keyword\">" + value + "</value></" + feature + "-supported></restricted></value>";
    }
    // The list name becomes the element, so the same helper writes the applications a restriction
    // is for and those it exempts.
    static std::string Applications(const char* list, std::initializer_list<const char*> names)
    {
        std::string text = std::string("<") + list + " syntax=\"1setOf\">";
        for (const char* name : names) {
            text += std::string("<value syntax=\"name\">") + name + "</value>";
        }
        return text + "</" + list + ">";
    }
    static std::string Monday9To5()
    {
        // 32400 and 61200 seconds are 9:00 and 17:00, shown as 9AM-5PM.
        return "<job-creation-times syntax=\"1setOf\"><value syntax=\"collection\">"
               "<days-of-week syntax=\"1setOf\"><value syntax=\"keyword\">monday</value></days-of-week>"
               "<day-time-periods syntax=\"1setOf\"><value syntax=\"rangeOfInteger\"><lower-bound "
               "syntax=\"integer\">32400</lower-bound><upper-bound syntax=\"integer\">61200</upper-bound></value>"
               "</day-time-periods></value></job-creation-times>";
    }
    std::vector<std::string> Report()
    {
        CbrServices::Report report;
        model.GetCbrServices().GetCbrReportForUi(report);
        std::vector<std::string> lines;
        for (const auto& [label, text] : report) {
            lines.push_back(label.ToUtf8() + "|" + text.ToUtf8());
        }
        return lines;
    }
    std::string Message(std::size_t index)
    {
        const CbrList& list = model.GetCbrServices().GetCbrList();
        return model.GetCbrServices().GenerateMessage({list.GetCbrInstance(index)}).ToUtf8();
    }

    // Declared before the model because members are constructed in this order and the model's
    // constructor takes the strings.
    ProductStringLoader strings = Texts();
    DataModelManager model{DM_MODE_DOCUMENT, CXString(), strings, nullptr, false, false};
};

TEST_F(CbrReportTest, TheReportListsValuesTimesAndApplicationsPerFeature)
{
    Import(Restriction("<user-name syntax=\"name\">ada</user-name>", "sides", "two-sided-long-edge") +
           Restriction(Monday9To5(), "sides", "two-sided-short-edge") +
           Restriction(Applications("applications", {"explorer"}), "sides", "two-sided-long-edge") +
           Restriction(Applications("applications-all-but", {"explorer", "printui"}), "sides",
                       "two-sided-long-edge"));
    // The Message calls further down index into this list, so a wrong count ends the test here.
    ASSERT_EQ(model.GetCbrServices().GetCbrList().GetCount(), 4u);
    // Long edge is restricted three times but listed once. explorer stands in both application
    // lists and drops out, which leaves printui as the only exemption. The line breaks are part of
    // the golden text: "\r\r\n" here, "\r\n" in a message.
    EXPECT_EQ(Report(), (std::vector<std::string>{"Sides|Restricted: Long edge, Short edge\r\nWhen: Monday/9AM-5PM"
                                                  "\r\r\nNot for: printui"}));
    // A message shows the time only where it matched, the applications
    // only where they did, always after "\r\n".
    EXPECT_EQ(Message(1), "Restricted: Short edge\r\nWhen: Monday/9AM-5PM");
    // The same values restricted in other contexts join the message.
    EXPECT_EQ(Message(0), "Restricted: Long edge\r\nNot for: printui");
}

TEST_F(CbrReportTest, SavedJobsShowTheirOwnNamesAndDeriveJobTypeRestrictions)
{
    const std::string ada = "<user-name syntax=\"name\">ada</user-name>";
    Import(Restriction(ada, "save-disposition", "save-only") + "<value syntax=\"collection\"><context "
           "syntax=\"collection\">" + ada + "</context><restricted syntax=\"collection\"><save-disposition-supported "
           "syntax=\"1setOf\"><value syntax=\"keyword\">print-save</value></save-disposition-supported>"
           "<save-context-supported syntax=\"1setOf\"><value syntax=\"keyword\">public</value><value "
           "syntax=\"keyword\">private</value></save-context-supported></restricted></value>");
    // save-only alone restricts job type "save"; the second restricts both
    // save contexts: it gives way to the two saved-print job types.
    const CbrList& list = model.GetCbrServices().GetCbrList();
    ASSERT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(list.GetCbrInstance(0)->GetFirstRestrictedFeature().GetFeatureEnum(), 36);
    // Reads just the first value of the first attribute, which is enough to tell the three derived
    // restrictions apart.
    const auto jobType = [&list](std::size_t index) {
        return list.GetCbrInstance(index)->GetRestricted().GetAttributes().front()->GetValues().front().GetValueName().ToUtf8();
    };
    EXPECT_EQ(jobType(0), "save");
    EXPECT_EQ(jobType(1), "personal-saved-print");
    EXPECT_EQ(jobType(2), "saved-print");
    // A derived restriction keeps the user context of the one it came from.
    EXPECT_TRUE(list.GetCbrInstance(1)->GetContexts().HasUserName());
}

TEST_F(CbrReportTest, SaveContextsShowTheirOwnNames)
{
    Import("<value syntax=\"collection\"><context syntax=\"collection\"><user-name syntax=\"name\">ada</user-name>"
           "</context><restricted syntax=\"collection\"><save-disposition-supported syntax=\"1setOf\"><value "
           "syntax=\"keyword\">print-save</value></save-disposition-supported><save-context-supported "
           "syntax=\"1setOf\"><value syntax=\"keyword\">public</value></save-context-supported></restricted></value>");
    // The context value public reads Shared, and the print-save disposition sent along with it
    // adds no text.
    EXPECT_EQ(Report(), (std::vector<std::string>{"Storage|Restricted: Shared"}));
}

TEST_F(CbrReportTest, AnEmptyListGivesAnEmptyReport)
{
    // This is a well-formed answer whose restriction list has no items, not an empty buffer.
    Import("");
    EXPECT_TRUE(Report().empty());
}

}  // namespace cbrdescriptions_test
