// The usage record of a job printed on the XPS path: which driver and model,
// how it is installed and connected, page and copy counts, the calling
// application and the language, sent only when the user shares diagnostic
// data.
#include <map>
#include <memory>

#include "complugins/devmode/xdevmode.h"
#include "complugins/features/printusagerecord.h"
#include "complugins/ptpcprovider/tavikptprovider.h"
#include "complugins/ptpcprovider/xpsfilterexports.h"
#include "complugins/ptpcprovider/xpsprovider.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "datamodel/attributes/valueid.h"
#include "filterpipeline/filterutilities/printticketxmldocument.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/printjob.h"
#include "toolbelt/productdata.h"
#include "toolbelt/tavikcomexception.h"
#include "toolbelt/telemetryutil.h"
#include "toolbelt/textresourceloader.h"

long SendTelemetryDataForXPS(HANDLE printer, PrintTicketXmlDocument* ticket, std::uint32_t jobId)
{
    if (printer == nullptr || ticket == nullptr) {
        return E_INVALIDARG;
    }
    try {
        // 1.
        const Printer device(printer);
        const DeviceSettingsManager deviceSettings(device);
        if (!printusagerecord::IsShared(deviceSettings)) {
            return 0;
        }
        // 2. The DEVMODE outlives the provider, whose XDevmode points into it.
        ByteBuffer devmodeBytes;
        const XpsProvider provider = BindXpsProvider(printer, nullptr);
        const std::uint64_t pdl = provider->GetPdlType();
        // 3.
        const long read = ReadXpsJobDevmode(*ticket, printer, devmodeBytes);
        if (read != S_OK) {
            return read;
        }
        auto* devmode = reinterpret_cast<DEVMODEW*>(devmodeBytes.GetData());
        provider->InitializeWorkflowXDevmode(devmode);
        // 4.
        XDevmode jobDevmode(devmode);
        WorkflowObjectWithReusableDataModel* wrapper = provider->GetWorkflowWrapperPtr();
        ProductData* product =
            wrapper != nullptr && wrapper->LoadWorkflowObject(printer) ? wrapper->GetProductDataObj() : nullptr;

        // 5. and 6. A job the spooler cannot tell of has no page count in the record.
        printusagerecord::Job job;
        job.product = product;
        job.driverKinds = pdl;
        try {
            const PrintJobInfo info = PrintJob::GetJobInfo(printer, jobId, 1);
            if (const JOB_INFO_1W* record = info.GetJobInfo1()) {
                job.pages = static_cast<double>(record->TotalPages);
            }
        } catch (const ExceptionPrintJobFailure&) {
        }
        job.copies = static_cast<std::int16_t>(devmode->dmCopies);
        printusagerecord::Send(printer, job, jobDevmode, deviceSettings);
        return 0;
    } catch (const TavikComException& exception) {
        return exception.GetHresult();
    } catch (const TavikException&) {
        return E_FAIL;
    }
}
