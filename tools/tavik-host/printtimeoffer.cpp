#include "printtimeoffer.h"

#include "complugins/devmode/loadlibraryinmodulecontext.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "hostfailure.h"
#include "pscore/pscorehelpers.h"
#include "spooler/printerhandle.h"
#include "toolbelt/tavikexception.h"
#include "win/devmode.h"
#include "win/moduleapi.h"
#include "win/unicodetext.h"

namespace {

// The user-interface plug-in beside the program and its validation export,
// as the rendering plug-in loads them.
constexpr const char* kPrintTimeModule = "libpanelsC.so";
constexpr const char* kPrintTimeExport = "TavikUiInstantiateDataModelAndValidatePrintTimeDevmode";
using PrintTimeValidation = WorkflowObjectWithReusableDataModel* (*)(HANDLE, DEVMODEW*, IPrintCoreHelper*);

// What the validation holds, given back in the order it was taken.
class PrintTimeValidationRun {
public:
    explicit PrintTimeValidationRun(const std::string& printerName)
    {
        const std::u16string name = Utf8ToUtf16(printerName);
        if (!OpenPrinterW(reinterpret_cast<LPCWSTR>(name.c_str()), &m_printer, nullptr)) {
            m_printer = nullptr;
        }
    }
    ~PrintTimeValidationRun()
    {
        // The model goes while the module that made it is loaded.
        delete m_holder;
        if (m_coreHelper != nullptr) {
            m_coreHelper->Release();
        }
        if (m_module != nullptr) {
            FreeLibrary(m_module);
        }
        if (m_printer != nullptr) {
            ClosePrinter(m_printer);
        }
    }
    PrintTimeValidationRun(const PrintTimeValidationRun&) = delete;
    PrintTimeValidationRun& operator=(const PrintTimeValidationRun&) = delete;

    // The print-time model of the DEVMODE; null with the reason in error.
    DataModelManager* Validate(const std::string& printerName, std::vector<std::uint8_t> devmode, std::string& error)
    {
        if (m_printer == nullptr) {
            error = "no printer \"" + printerName + "\" is installed";
            return nullptr;
        }
        m_module = LoadSiblingOrDriverFolderModule(m_printer, CXString(kPrintTimeModule));
        const auto validate =
            m_module != nullptr ? reinterpret_cast<PrintTimeValidation>(GetProcAddress(m_module, kPrintTimeExport))
                                : nullptr;
        if (validate == nullptr) {
            error = std::string("the user-interface plug-in ") + kPrintTimeModule + " beside the program cannot be loaded";
            return nullptr;
        }
        if (!IsDevmodeWithinBytes(devmode.data(), devmode.size())) {
            error = "the printer's DEVMODE does not hold together";
            return nullptr;
        }
        m_devmode = std::move(devmode);
        // The job's core driver answers the core's own settings of the DEVMODE.
        m_coreHelper = new PsCoreSettingsHelper();
        m_holder = validate(m_printer, reinterpret_cast<DEVMODEW*>(m_devmode.data()), m_coreHelper);
        DataModelManager* model = m_holder != nullptr ? m_holder->GetWorkflowDataModel() : nullptr;
        if (model == nullptr) {
            error = "the print-time validation of the printer's DEVMODE made no model";
        }
        return model;
    }

private:
    HANDLE m_printer = nullptr;
    HMODULE m_module = nullptr;
    std::vector<std::uint8_t> m_devmode;
    PsCoreSettingsHelper* m_coreHelper = nullptr;
    WorkflowObjectWithReusableDataModel* m_holder = nullptr;
};

}  // namespace

bool ListPrintTimeOfferedSettings(const std::string& printerName, const std::vector<std::uint8_t>& devmode,
                                  std::vector<OfferedSetting>& settings, std::string& error)
{
    try {
        PrintTimeValidationRun run(printerName);
        DataModelManager* model = run.Validate(printerName, devmode, error);
        if (model == nullptr) {
            return false;
        }
        settings = ListOfferedSettings(*model);
        return true;
    } catch (const TavikException& e) {
        error = "the print-time validation failed: " + DescribeFailure(e);
    }
    return false;
}
