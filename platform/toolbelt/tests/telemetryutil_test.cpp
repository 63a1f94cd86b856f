/*
 * Checks that tracked events end up as JSON lines in a sink file that its owner alone can read and
 * write. The first test sends two events for one printer, changing the key in between, and has
 * Python parse the result, so the format is judged by a reader independent of the writer. The
 * second puts a link where the sink file belongs and expects the event to be refused.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "spooler/printerhandle.h"
#include "tavik/outsidetool.h"
#include "tavik/testsupport.h"
#include "toolbelt/telemetryutil.h"

namespace telemetryutil_test {

class TelemetryUtilTest : public tavik::test::StateRootTest {};

TEST_F(TelemetryUtilTest, EachEventIsOneJsonLineOfTheSinkFileOnlyItsOwnerReads)
{
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(u"Telemetry \"Printer\"", &printer, nullptr));
    TelemetryUtil::SetInstrumentationKey(printer, CXString());
    TelemetryUtil* telemetry = TelemetryUtil::GetTelemetryUtilInstance();
    ASSERT_EQ(telemetry, TelemetryUtil::GetTelemetryUtilInstance());
    // The quotes in the printer name and the line feed and backslash in the model must be escaped.
    // A raw line feed would split the event over two lines, and neither would parse.
    EXPECT_TRUE(telemetry->TrackRunEvent({{CXString("RunContext"), CXString("Application")},
                                          {CXString("UserAction"), CXString("Opt Out")},
                                          {CXString("ProductModel"), CXString(u"Tavik \u00e9\n\\")}},
                                         false));
    // Set between the two events: the first must keep its earlier key, and the second must carry
    // k2.
    TelemetryUtil::SetInstrumentationKey(printer, CXString("k2"));
    EXPECT_TRUE(telemetry->TrackRunEvent({}, true));
    ClosePrinter(printer);

    const std::string path = TelemetryUtil::GetSinkPath();
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::stringstream content;
    content << std::ifstream(path, std::ios::binary).rdbuf();
    const std::string shown = tavik::test::Python3Output(
        "import json, sys\n"
        "for line in open(sys.argv[1], encoding='utf-8'):\n"
        "    e = json.loads(line)\n"
        "    print(e['event'], e['key'], e['printer'], sorted(e['properties'].items()))\n",
        content.str());
    // The script sorts the properties, so their order in the file does not matter. Python prints
    // the line feed and the backslash of the model in escaped form, and each is doubled once more
    // in this literal.
    EXPECT_EQ(shown,
              "Run tavik-driver Telemetry \"Printer\" [('ProductModel', 'Tavik \u00e9\\n\\\\'), "
              "('RunContext', 'Application'), ('UserAction', 'Opt Out')]\n"
              "Run k2 Telemetry \"Printer\" []\n");
}

TEST_F(TelemetryUtilTest, ALinkInPlaceOfTheSinkFileIsNeverFollowed)
{
    const std::string target = m_root + "/elsewhere";
    // The link's target does not exist. An open that followed the link could create it, which the
    // last check would notice.
    ASSERT_EQ(::symlink(target.c_str(), TelemetryUtil::GetSinkPath().c_str()), 0);
    EXPECT_FALSE(TelemetryUtil::GetTelemetryUtilInstance()->TrackRunEvent({}, false));
    struct stat info {};
    EXPECT_NE(::stat(target.c_str(), &info), 0);
}

}  // namespace telemetryutil_test
