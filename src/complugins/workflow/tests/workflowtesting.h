// The workflow plug-in tests' fixture: printers with dependent files, the
// module store emptied around each test, and what the fake plug-ins logged.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "complugins/workflow/workflowpluginloader.h"
#include "tavik/testsupport.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "win/statedatabase.h"

namespace workflowtesting {

// The fake plug-ins (tests/fakeworkflow) sit beside this program under the
// outside plug-ins' names.
class WorkflowTest : public tavik::test::StateRootTest {
protected:
    WorkflowTest() { ForgetEveryModule(); }
    ~WorkflowTest() override { ForgetEveryModule(); }

    static void ForgetEveryModule()
    {
        for (std::int32_t type = 1; type <= 3; ++type) {
            StoreWorkflowModuleHandle(type, nullptr);
        }
    }

    HANDLE MakePrinter(const std::string& name, const std::vector<std::u16string>& dependentFiles)
    {
        m_printers.push_back(std::make_unique<Printer>(CXString::FromUtf8(name)));
        StateValue files;
        files.type = StateValueType::kMultiSz;
        for (const std::u16string& file : dependentFiles) {
            for (const char16_t unit : file + u'\0') {
                files.data.push_back(static_cast<std::uint8_t>(unit));
                files.data.push_back(static_cast<std::uint8_t>(unit >> 8));
            }
        }
        files.data.push_back(0);
        files.data.push_back(0);
        StateDatabase().WriteValue("printer:" + name, "PrinterDriverData", PrintDriver::kDependentFilesValue, files);
        return m_printers.back()->GetPrinterHandle(false);
    }

    static std::optional<StateValue> RecordedType(const std::string& name)
    {
        return StateDatabase().ReadValue("printer:" + name, "PrinterDriverData", "XWorkflowDLL");
    }

    // What the fake plug-ins logged.
    std::vector<std::string> Log() const
    {
        std::vector<std::string> lines;
        std::ifstream log(m_root + "/fakeworkflow.log");
        for (std::string line; std::getline(log, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    static std::string Created(HANDLE printer)
    {
        return "create " + std::to_string(reinterpret_cast<std::uintptr_t>(printer));
    }

    std::vector<std::unique_ptr<Printer>> m_printers;
};

const std::u16string kPivot = u"libpivotplugC.so";
const std::u16string kRelay = u"librelayplugC.so";
const std::u16string kFlow = u"libflowplugC.so";

}  // namespace workflowtesting
