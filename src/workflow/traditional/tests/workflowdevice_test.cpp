// The workflow's device interface against a real device: an snmpd on
// loopback that answers only to the communities the printer's settings
// name, besides its own. The community names reach the device and no trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "snmpdpeer.h"
#include "toolbelt/attributebytesnamespaces.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/trace.h"
#include "traditionalworkflowtesting.h"

namespace workflowdevice_test {

using namespace traditionalworkflowtesting;

// The device is configured with a leading dot before this identifier, while the workflow is
// expected to report it without one.
constexpr const char* kObjectId = "1.3.6.1.4.1.57319.1.2";
constexpr const char* kReadCommunity = "tvk-read-5e1f";
constexpr const char* kWriteCommunity = "tvk-write-90ab";

// Every trace line written while the object lives.
class TraceLines {
public:
    // The sink holds a pointer to this object, which is why copying is deleted and why the
    // destructor must put an empty sink in its place. Otherwise a later trace line would be
    // written into a destroyed vector.
    TraceLines()
    {
        TavikTrace::SetSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~TraceLines() { TavikTrace::SetSink({}); }
    TraceLines(const TraceLines&) = delete;
    TraceLines& operator=(const TraceLines&) = delete;
    bool Mention(const std::string& text) const
    {
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    std::vector<std::string> lines;
};

// The peer is started with both communities before the constructor body runs, so its address is
// known when SetAddress stores it for the printer. The empty factory must be set before a test
// creates its workflow.
class WorkflowDeviceTest : public WorkflowPrinterTest {
protected:
    WorkflowDeviceTest()
        : m_device({std::string("sysObjectID .") + kObjectId, std::string("rocommunity ") + kReadCommunity + " 127.0.0.1",
                    std::string("rwcommunity ") + kWriteCommunity + " 127.0.0.1"},
                   ".1.3.6.1.2.1.25.3.2.1.3.1 string Halcyon 5200\n")
    {
        // The real device interface, not the recording one.
        TraditionalWorkflow::SetDeviceInterfaceFactory({});
        SetAddress(m_device.Address().c_str());
    }

    tavik::peers::SnmpdPeer m_device;
};

TEST_F(WorkflowDeviceTest, TheCommunitiesOfTheDeviceSettingsReachTheDeviceAndNoTrace)
{
    // Entry 259 carries the read community and 260 the write community. They are stored before the
    // workflow is initialized, so it finds them among the printer's device settings.
    StoreDeviceSettings({OptionEntry(256, 7750), StringEntry(259, kReadCommunity), StringEntry(260, kWriteCommunity)});
    // Tracing starts after the settings are stored, so only the workflow's own lines count. The
    // inner block destroys the workflow before the check, which brings lines written during its
    // shutdown into the search.
    const TraceLines traces;
    {
        UniversalWorkflow workflow(nullptr);
        workflow.InitializeForPrinter(m_printer);
        workflow.InstantiateDatamodel(DM_MODE_DEVICE, WF_DM_FULLBLOWN);
        ASSERT_NE(workflow.m_pDeviceInterface, nullptr);
        EXPECT_EQ(workflow.m_pDeviceInterface->GetDeviceObjectIdentifier(), CXString(kObjectId));
        EXPECT_EQ(workflow.m_pDeviceInterface->GetModelName(), CXString("Halcyon 5200"));
        EXPECT_NE(workflow.m_pDataModelManager, nullptr);
    }
    EXPECT_FALSE(traces.Mention(kReadCommunity));
    EXPECT_FALSE(traces.Mention(kWriteCommunity));
}

// Here the communities come from another place: they are put under namespace 2, serialized and
// written as the printer data "AdminDevDefaults", with no device settings stored by the test.
// Reading the object identifier shows that the device was reached.
TEST_F(WorkflowDeviceTest, TheAdministratorsCommunitiesReachTheDeviceAndNoTrace)
{
    AttributeBytesRawList defaults;
    defaults.AddAttributeBytes(StringEntry(259, kReadCommunity));
    defaults.AddAttributeBytes(StringEntry(260, kWriteCommunity));
    AttributeBytesNameSpaces nameSpaces;
    nameSpaces.SetNameSpaceAttributes(AttributeBytesNameSpacesId(2), defaults);
    Printer(m_printer).SetPrinterDataBytes("AdminDevDefaults",
                                           PersistentAttributes(nameSpaces).GetPersistentAttributesState());
    const TraceLines traces;
    {
        TraditionalWorkflow workflow(nullptr);
        workflow.InitializeForPrinter(m_printer);
        workflow.InstantiateDatamodel(DM_MODE_DOC_AND_DEVICE, WF_DM_FULLBLOWN_WITH_UI);
        ASSERT_NE(workflow.m_pDeviceInterface, nullptr);
        EXPECT_EQ(workflow.m_pDeviceInterface->GetDeviceObjectIdentifier(), CXString(kObjectId));
    }
    EXPECT_FALSE(traces.Mention(kReadCommunity));
    EXPECT_FALSE(traces.Mention(kWriteCommunity));
}

}  // namespace workflowdevice_test
