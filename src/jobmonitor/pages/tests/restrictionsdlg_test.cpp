// The restrictions page: the report's descriptions as list rows without
// line breaks, the list of a model's imported restrictions, and the web
// mode that a web address of "web-link-user-restrictions" at creation
// decides once.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/cbrs/cbrservices.h"
#include "datamodel/cbrs/cbrtimewindow.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "devicelikemodel.h"
#include "jobmonitor/pages/restrictionsdlg.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/productstringloader.h"
#include "win/messagewindow.h"

namespace restrictionsdlg_test {

// Joins a row's name and text with a bar, so that a failed comparison prints readable lines. A
// continuation row has a single space before the bar.
std::vector<std::string> Lines(const RestrictionsDlg::Rows& rows)
{
    std::vector<std::string> lines;
    for (const auto& [name, text] : rows) {
        lines.push_back(name.ToUtf8() + "|" + text.ToUtf8());
    }
    return lines;
}

TEST(RestrictionsDlg, DescriptionsBecomeRowsWithoutLineBreaks)
{
    // The sequence CR CR LF starts a new row, which has a space for its name and eight spaces
    // before its text. Other line breaks turn into spaces: the CR LF of the first case gives two.
    // At the very start CR CR LF splits nothing and becomes three spaces. An empty text still
    // makes a row, an empty report makes none.
    const struct {
        const char* text;
        std::vector<std::string> rows;
    } cases[] = {
        {"A\r\nB\r\r\nC", {"F|A  B", " |        C"}},
        {"A\nB\rC", {"F|A B C"}},
        {"\r\r\nC", {"F|   C"}},
        {"A\r\r\nB\nC", {"F|A", " |        B  C"}},
        {"", {"F|"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Lines(RestrictionsDlg::RowsOfReport({{CXString("F"), CXString(c.text)}})), c.rows) << c.text;
    }
    EXPECT_TRUE(RestrictionsDlg::RowsOfReport({}).empty());
}

class RestrictionsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pages need a window as their tab control, and a message-only one that answers 0 to
        // every message is enough. TearDown() runs after the test body has destroyed its local
        // pages, so the window outlives them.
        m_window = CreateMessageOnlyWindow(u"tab control", [](HWND, UINT, WPARAM, LPARAM) { return LRESULT(0); });
    }
    void TearDown() override { DestroyWindow(m_window); }

    HWND m_window = nullptr;
};

TEST_F(RestrictionsPageTest, TheListShowsTheModelsRestrictionsByTimeAndApplication)
{
    // The loader is declared before the model it is handed to, so it is destroyed after it.
    ProductStringLoader strings;
    strings.SetStringForValue(static_cast<std::int32_t>(CbrTimeWindow::GetDayValue(1).GetValueEnum()), "Monday");
    strings.SetStringForValue(5421, "Long edge");
    strings.SetStringForValue(5422, "Short edge");
    strings.SetStringForFeature(46, "Sides");
    strings.SetString(2959, "Restricted:");
    strings.SetString(3878, "When:");
    strings.SetString(1721, "Not for:");
    DataModelManager model{DataModelIds::DM_MODE_DOCUMENT, CXString(), strings, nullptr, false, false};
    const auto restriction = [](const std::string& context, const char* value) {
        return "<value syntax=\"collection\"><context syntax=\"collection\">" + context +
               "</context><restricted syntax=\"collection\"><sides-supported syntax=\"1setOf\">"
               "<value syntax=\"keyword\">" + value + "</value></sides-supported></restricted></value>";
    };
    // The times of day are seconds since midnight: 32400 is 9 times 3600 and 61200 is 17 times
    // 3600, which the list shows as 9AM-5PM.
    const std::string monday9To5 =
        "<job-creation-times syntax=\"1setOf\"><value syntax=\"collection\"><days-of-week syntax=\"1setOf\">"
        "<value syntax=\"keyword\">monday</value></days-of-week><day-time-periods syntax=\"1setOf\"><value "
        "syntax=\"rangeOfInteger\"><lower-bound syntax=\"integer\">32400</lower-bound><upper-bound "
        "syntax=\"integer\">61200</upper-bound></value></day-time-periods></value></job-creation-times>";
    const std::string notPrintui = "<applications-all-but syntax=\"1setOf\"><value syntax=\"name\">explorer</value>"
                                   "<value syntax=\"name\">printui</value></applications-all-but>";
    const std::string document =
        "<?xml version=\"1.0\"?><GetPrintContextBasedRestrictionsResponse><context-based-restrictions "
        "syntax=\"1setOf\">" + restriction(monday9To5, "two-sided-short-edge") +
        restriction(notPrintui, "two-sided-long-edge") +
        "</context-based-restrictions></GetPrintContextBasedRestrictionsResponse>";
    std::tm monday{};
    // Monday at 10:00 lies inside the first restriction's window. The time is set before the
    // import, so the result does not hang on the day the test runs.
    monday.tm_wday = 1;
    monday.tm_hour = 10;
    model.GetCbrServices().SetConstructionTime(monday);
    model.GetCbrServices().ImportCbrXmlData(ByteBuffer(document.data(), document.size()));

    RestrictionsDlg page(m_window, nullptr, CXString("Office"), CXString("/tmp"), &model.GetFeatureServices(),
                         &model.GetCbrServices());
    page.Create();
    EXPECT_FALSE(page.IsWebMode());
    ASSERT_NE(page.GetList(), nullptr);
    EXPECT_EQ(page.GetList()->GetId(), RestrictionsDlg::kListId);
    EXPECT_TRUE(page.GetRows().empty()) << "filled when shown";
    page.Show();
    // Both restrictions concern the same feature and come out as one entry. The long edge stands
    // first although the short edge was imported first. The time stays on the first row, and the
    // applications go to a continuation row.
    EXPECT_EQ(Lines(page.GetRows()),
              (std::vector<std::string>{"Sides|Restricted: Long edge, Short edge  When: Monday/9AM-5PM",
                                        " |        Not for: explorer, printui"}));
    const std::string state = page.DescribeState();
    EXPECT_NE(state.find("\"mode\":\"list\",\"navigated\":false,\"columns\":[{\"title_id\":2375,\"width\":25},"
                         "{\"title_id\":4161,\"width\":75}]"),
              std::string::npos)
        << state;
    EXPECT_EQ(state.find("\\r"), std::string::npos);
    EXPECT_EQ(state.find("\\n"), std::string::npos);
}

TEST_F(RestrictionsPageTest, AWebAddressAtCreationMakesTheWebModeForTheWholeLife)
{
    devicelikemodel::DeviceLikeSource device;
    std::unique_ptr<DataModelManager> model = devicelikemodel::PopulateModel({&device});
    const SettingIdentifier address{FeatureId("web-link-user-restrictions")};
    const struct {
        const char* address;
        bool web;
    } cases[] = {{"http://127.0.0.1:9/restrictions", true}, {"https://device.example/r", true},
                 {"javascript:alert(1)", false}, {"file:///etc/passwd", false}, {"", false}};
    // The address is in the model before Create(), which is where the mode is chosen. The http and
    // https addresses give a browser and no list; the other schemes and the empty text give the
    // list.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        model->GetFeatureServices().GetStringFeature(address).SetValue(CXString(c.address));
        RestrictionsDlg page(m_window, nullptr, CXString("Office"), CXString("/tmp"), &model->GetFeatureServices(),
                             &model->GetCbrServices());
        page.Create();
        ASSERT_EQ(page.IsWebMode(), c.web);
        EXPECT_EQ(page.GetList() == nullptr, c.web);
        page.Show();
        // The status change and the second show are further chances to send the browser off again.
        // The navigations checked below must still hold a single entry.
        page.OnDeviceStatusChanged();
        page.Hide();
        page.Show();
        EXPECT_EQ(page.IsNavigated(), c.web);
        if (c.web) {
            // Sent there once, on the first show; never a list.
            EXPECT_EQ(page.GetBrowser().GetNavigations(), std::vector<std::u16string>{CXString(c.address).Str()});
            EXPECT_TRUE(page.GetBrowser().IsShown());
            EXPECT_NE(page.DescribeState().find("\"mode\":\"web\",\"navigated\":true,\"columns\":[],\"rows\":[]"),
                      std::string::npos);
        }
    }
    // An address that comes after the creation leaves the page a list.
    model->GetFeatureServices().GetStringFeature(address).SetValue(CXString());
    RestrictionsDlg page(m_window, nullptr, CXString("Office"), CXString("/tmp"), &model->GetFeatureServices(),
                         &model->GetCbrServices());
    page.Create();
    // This address would have chosen the web mode had it been there at Create(). Neither the
    // status change nor the first show takes it up, so the browser is sent nowhere.
    model->GetFeatureServices().GetStringFeature(address).SetValue(CXString("http://127.0.0.1:9/r"));
    page.OnDeviceStatusChanged();
    page.Show();
    EXPECT_FALSE(page.IsWebMode());
    EXPECT_TRUE(page.GetBrowser().GetNavigations().empty());
}

}  // namespace restrictionsdlg_test
