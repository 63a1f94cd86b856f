// The base of the driver family's XPS print-pipeline filters: it keeps the
// three pipeline objects, reads the job's printer, job id, user and default
// ticket from the property bag, tells whether the job goes to a file, and
// tells the pipeline once that the filter finished. Derived filters open
// their stage and run the read loop (stream and XPS filter bases).
#pragma once

#include <cstdint>

#include "filterpipeline/filterutilities/cunknown.h"
#include "filterpipeline/filterutilities/printticketmanager.h"
#include "toolbelt/cxstring.h"
#include "win/comptr.h"
#include "win/printpipeline.h"

class FilterBase : public CUnknown<IPrintPipelineFilter> {
public:
    enum OuputDestinationEnum : std::int32_t {
        OutputNotChecked = -1,
        OutputUndetermined = 0,
        OutputToPrinterPort = 2,
        OutputToNullPort = 3,
        OutputToFilePort = 4,
        OutputToFilePathPort = 5,
        OutputToNamedFile = 6,
    };

    FilterBase();
    ~FilterBase() override;
    FilterBase(const FilterBase&) = delete;
    FilterBase& operator=(const FilterBase&) = delete;

    HRESULT InitializeFilter(IInterFilterCommunicator* communicator, IPrintPipelinePropertyBag* bag,
                             IPrintPipelineManagerControl* control) override;
    HRESULT ShutdownOperation() override;

    // Throws TavikComException with E_NOTIMPL here; derived filters close their writer.
    virtual void CloseWriter();

    OuputDestinationEnum GetOutputDestinationEnum() const { return m_eOutputDestination; }
    CXString GetOutputFilenameIfKnown() const { return m_strOutputFileName; }
    HRESULT GetPrinterHandleFromPropertyBag(HANDLE* printer);
    HRESULT GetJobIdFromPropertyBag(std::uint32_t* jobId);
    // Determined once: true for a port FILE:, a file path or a named output file.
    bool IsJobDefinitelyBeingPrintedToFile();

protected:
    // Tells the manager control once (and never again) that the filter finished.
    void FilterFinished();
    void RequestShutdown(HRESULT hr);
    HRESULT InitializePrintTicketManager();

    bool HasFinished() const { return m_lFinished != 0; }
    IInterFilterCommunicator* Communicator() const { return m_spCommunicator; }
    PrintTicketManager& TicketManager() { return m_printTicketManager; }

private:
    CComPtr<IInterFilterCommunicator> m_spCommunicator;
    CComPtr<IPrintPipelineManagerControl> m_spManagerControl;
    CComPtr<IPrintPipelinePropertyBag> m_spPropertyBag;
    PrintTicketManager m_printTicketManager;
    // Goes from 0 to 1 once; ShutdownOperation may set it while StartOperation runs.
    std::atomic<std::int32_t> m_lFinished{0};
    CXString m_strPrinterName;
    HANDLE m_hPrinter;
    HANDLE m_hUserToken = nullptr;
    std::uint32_t m_uJobId = 0xFFFFFFFFu;
    CXString m_strOutputFileName;
    OuputDestinationEnum m_eOutputDestination = OutputNotChecked;
};
