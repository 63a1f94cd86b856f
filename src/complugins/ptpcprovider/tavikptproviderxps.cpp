// The job ticket of a job printed on the XPS path, where no rendering
// plug-in runs: the provider stands in for it and drives the rendering
// base's ticket generation itself.
#include <vector>

#include "complugins/devmode/xdevmode.h"
#include "complugins/devmode/xoempdevxps.h"
#include "complugins/features/clientjobdataverticalfeature.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "complugins/ptpcprovider/rentkifforxps.h"
#include "complugins/ptpcprovider/tavikptprovider.h"
#include "complugins/devmode/loadlibraryinmodulecontext.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/cabcompressedbuffer.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printjob.h"
#include "toolbelt/reverttoprinterselfwrapper.h"
#include "toolbelt/simplefile.h"
#include "toolbelt/tavikcomexception.h"
#include "toolbelt/trace.h"
#include "win/moduleapi.h"

namespace {

// The job-data items the XPS path writes into the device object.
constexpr std::int32_t kXpsJobIdItem = 16;
constexpr std::int32_t kXpsDocumentNameItem = 7;
// The driver capability the ticket's PCL 5 variant comes from.
constexpr std::uint64_t kXpsPcl5VariantCapability = 6144;

using ValidationExport = WorkflowObjectWithReusableDataModel* (*)(HANDLE, DEVMODEW*, IPrintCoreHelper*);

}  // namespace

HMODULE TavikPtProvider::LoadPrintTimeValidationModule(HANDLE printer)
{
    return LoadSiblingOrDriverFolderModule(printer, CXString(kUserInterfaceModuleFileName));
}

bool TavikPtProvider::GetLanFaxDataFileFromClientJobData(DWORD jobId, ClientJobDataVerticalFeature& jobData,
                                                         XOemPdevXps& device)
{
    ByteBuffer packed;
    if (!jobData.GetByteBufferFromParameterList(kFaxDataFileItem, packed)) {
        return true;
    }
    // The file is the printer's own, whoever the job prints for.
    const RevertToPrinterSelfWrapper self = RevertToPrinterSelfWrapper::RemoveImpersonationToken();
    // A new file of the user's own temporary folder, never one that was
    // there: the job id only names it.
    const CXString path =
        OperatingSystem::GetTempFileNameW(CXString(), TavikUtilities::formatString("TFD%u", jobId));
    bool written = false;
    // The block announces its size: data that does not uncompress to
    // exactly that size (or beyond the block limit) is damaged and dropped.
    ByteBuffer data;
    if (!path.IsEmpty() && CabCompressedBuffer::UncompressBuffer(packed, data)) {
        try {
            SimpleFile(path, 0).WriteTheFile(data, 0);
            written = true;
        } catch (const TavikException&) {
            written = false;
        }
    } else if (TavikTrace::IsEnabled()) {
        TavikTrace::Write(CXString("TavikPtProvider::GetLanFaxDataFileFromClientJobData: the job's fax data was not "
                                   "written (damaged, or no temporary file)"));
    }
    device.GetLanFaxVerticalFeature().SetJobFaxDataFile(path);
    return written;
}

long TavikPtProvider::GetTavikTkifJobTicket(DWORD jobId, XDevmode& devmode, ByteBuffer& output)
{
    output.Clear();
    try {
        // 1. and 2.
        RenTkifForXps renderer(m_pCoreHelper);
        ApplicationFeatureServices* services =
            renderer.GetApplicationFeatureServices(m_hPrinter, devmode.GetDevmode(), 0);
        // 3. and 4.
        XOemPdevXps device;
        device.GetLanFaxVerticalFeature().SetPrinterContext(m_hPrinter);
        ClientJobDataVerticalFeature jobData(m_hPrinter, jobId);
        ClientJobDataVerticalFeature::CopyJobDataToPdev(jobData, device);
        // 5. A job the spooler does not know (any more) still gets its
        // ticket, without the document's name.
        if (jobId != 0) {
            device.SetLong(kXpsJobIdItem, jobId);
            try {
                const PrintJobInfo info = PrintJob::GetJobInfo(m_hPrinter, jobId, 1);
                const JOB_INFO_1W* record = info.GetJobInfo1();
                if (record != nullptr && record->pDocument != nullptr) {
                    device.SetString(kXpsDocumentNameItem, CXString(record->pDocument));
                }
            } catch (const ExceptionPrintJobFailure&) {
            }
        }
        // 6.
        GetLanFaxDataFileFromClientJobData(jobId, jobData, device);
        // 7.
        std::vector<std::uint8_t> copy;
        if (const DEVMODEW* source = devmode.GetDevmode()) {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(source);
            copy.assign(bytes, bytes + source->dmSize + source->dmDriverExtra);
        }
        auto* copyDevmode = copy.empty() ? nullptr : reinterpret_cast<DEVMODEW*>(copy.data());
        XDevmode copyXDevmode;
        if (copyDevmode != nullptr) {
            copyXDevmode.AttachDevmode(copyDevmode);
        }
        // 8.
        if (HMODULE module = LoadPrintTimeValidationModule(m_hPrinter)) {
            const auto validate = reinterpret_cast<ValidationExport>(GetProcAddress(module, kValidationExport));
            WorkflowObjectWithReusableDataModel* validated =
                validate != nullptr ? validate(m_hPrinter, devmode.GetDevmode(), m_pCoreHelper) : nullptr;
            if (validated != nullptr) {
                renderer.SetJobWrapper(validated, module);
            } else {
                FreeLibrary(module);
            }
        }
        // 9. and 10.
        const std::uint64_t pcl5Variant = PrintDriver::GetDriverCapability(m_hPrinter, kXpsPcl5VariantCapability);
        WorkflowObject& workflow = renderer.GetWorkflowObject();
        ProductData* product = workflow.IsLoaded() ? workflow.GetProductDataObj() : nullptr;
        bool generated = false;
        try {
            generated = renderer.GenerateTkif(m_hPrinter, copyDevmode, &device, &copyXDevmode, output,
                                              static_cast<std::uint32_t>(m_uiPdlFlags),
                                              static_cast<std::uint32_t>(pcl5Variant), product, services,
                                              &device.GetLanFaxVerticalFeature());
        } catch (...) {
            // 11. The validated model goes while its module is loaded.
            renderer.SetJobWrapper(nullptr, nullptr);
            throw;
        }
        renderer.SetJobWrapper(nullptr, nullptr);
        // 12.
        return generated ? 0 : 1;
    } catch (const TavikComException& exception) {
        output.Clear();
        return exception.GetHresult();
    }
}
