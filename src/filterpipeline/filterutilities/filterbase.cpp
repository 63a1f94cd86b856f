#include "filterpipeline/filterutilities/filterbase.h"

#include "toolbelt/printer.h"
#include "toolbelt/tavikcomexception.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/utilitiesdllperthreadstorage.h"
#include "win/variant.h"

namespace {

const char* const kFilterBaseSource = "filterbase";

// Clears a VARIANT the property bag filled, on every path.
class FilterBaseVariant {
public:
    FilterBaseVariant() { VariantInit(&value); }
    FilterBaseVariant(const FilterBaseVariant&) = delete;
    FilterBaseVariant& operator=(const FilterBaseVariant&) = delete;
    ~FilterBaseVariant() { VariantClear(&value); }
    VARIANT value;
};

CXString FilterBaseVariantText(const VARIANT& value)
{
    if (value.vt != VT_BSTR || value.bstrVal == nullptr) {
        return CXString();
    }
    return CXString(std::u16string(value.bstrVal, SysStringLen(value.bstrVal)));
}

}  // namespace

FilterBase::FilterBase()
    : CUnknown<IPrintPipelineFilter>(IPrintPipelineFilter::kIid), m_hPrinter(INVALID_HANDLE_VALUE)
{
}

FilterBase::~FilterBase()
{
    // The pipeline always hears that the filter finished.
    FilterFinished();
}

HRESULT FilterBase::InitializeFilter(IInterFilterCommunicator* communicator, IPrintPipelinePropertyBag* bag,
                                     IPrintPipelineManagerControl* control)
{
    try {
        if (communicator == nullptr || bag == nullptr || control == nullptr) {
            if (m_spManagerControl != nullptr) {
                m_spManagerControl->RequestShutdown(E_POINTER, nullptr);
            }
            return E_POINTER;
        }
        m_spManagerControl = control;
        m_spCommunicator = communicator;
        m_spPropertyBag = bag;
        return S_OK;
    } catch (const TavikException& e) {
        TavikException::DisplayExceptionMessage(false, true, &e, kFilterBaseSource, __LINE__,
                                                CXString("FilterBase::InitializeFilter"));
    } catch (const std::exception& e) {
        TavikException::DisplayExceptionMessage(false, true, &e, kFilterBaseSource, __LINE__,
                                                CXString("FilterBase::InitializeFilter"));
    } catch (...) {
        TavikException::DisplayExceptionMessage(false, true, nullptr, kFilterBaseSource, __LINE__,
                                                CXString("FilterBase::InitializeFilter"));
    }
    return E_FAIL;
}

void FilterBase::FilterFinished()
{
    if (m_spManagerControl == nullptr) {
        return;
    }
    std::int32_t expected = 0;
    if (m_lFinished.compare_exchange_strong(expected, 1)) {
        m_spManagerControl->FilterFinished();
    }
}

HRESULT FilterBase::ShutdownOperation()
{
    try {
        FilterFinished();
        return S_OK;
    } catch (...) {
        TavikException::DisplayExceptionMessage(false, true, nullptr, kFilterBaseSource, __LINE__,
                                                CXString("FilterBase::ShutdownOperation"));
    }
    return E_FAIL;
}

void FilterBase::RequestShutdown(HRESULT hr)
{
    if (m_spManagerControl != nullptr) {
        m_spManagerControl->RequestShutdown(hr, nullptr);
    }
}

void FilterBase::CloseWriter()
{
    ThrowTavikComException(E_NOTIMPL, kFilterBaseSource, __LINE__, CXString("FilterBase::CloseWriter"));
}

HRESULT FilterBase::GetPrinterHandleFromPropertyBag(HANDLE* printer)
{
    HRESULT hr = S_OK;
    if (m_hPrinter == INVALID_HANDLE_VALUE) {
        if (m_spPropertyBag == nullptr) {
            hr = E_POINTER;
        } else {
            FilterBaseVariant handle;
            hr = m_spPropertyBag->GetProperty(u"PrinterHandle", &handle.value);
            if (SUCCEEDED(hr)) {
                m_hPrinter = handle.value.byref;
            }
        }
    }
    if (printer != nullptr) {
        *printer = m_hPrinter;
    }
    return hr;
}

HRESULT FilterBase::GetJobIdFromPropertyBag(std::uint32_t* jobId)
{
    if (m_uJobId != 0xFFFFFFFFu) {
        if (jobId != nullptr) {
            *jobId = m_uJobId;
        }
        return S_OK;
    }
    HRESULT hr = E_POINTER;
    if (m_spPropertyBag != nullptr) {
        FilterBaseVariant id;
        hr = m_spPropertyBag->GetProperty(u"PrintJobId", &id.value);
        if (SUCCEEDED(hr)) {
            m_uJobId = id.value.ulVal;
        }
    }
    if (jobId != nullptr) {
        *jobId = m_uJobId;
    }
    return hr;
}

bool FilterBase::IsJobDefinitelyBeingPrintedToFile()
{
    if (m_eOutputDestination == OutputNotChecked) {
        m_eOutputDestination = OutputUndetermined;
        // The pipeline of every supported system names the output file.
        if (m_spPropertyBag != nullptr) {
            FilterBaseVariant name;
            if (SUCCEEDED(m_spPropertyBag->GetProperty(u"PrintOutputFileName", &name.value)) &&
                name.value.vt != VT_EMPTY) {
                m_strOutputFileName = FilterBaseVariantText(name.value);
            }
        }
        bool blank = true;
        for (char16_t c : m_strOutputFileName.Str()) {
            blank = blank && (c == u' ' || c == u'\t');
        }
        if (!blank) {
            m_eOutputDestination = OutputToNamedFile;
        } else {
            if (m_hPrinter == INVALID_HANDLE_VALUE && m_spPropertyBag != nullptr) {
                GetPrinterHandleFromPropertyBag(nullptr);
            }
            const Printer printer(m_hPrinter);
            const auto info = printer.GetPrinterInfo(2);
            if (info) {
                const CXString& port = info->m_strPortName;
                if (port.CompareNoCase(CXString("FILE:")) == 0) {
                    m_eOutputDestination = OutputToFilePort;
                } else if (port.CompareNoCase(CXString("nul:")) == 0) {
                    m_eOutputDestination = OutputToNullPort;
                } else if (port.Str().size() >= 2 && port.Str()[1] == u':') {
                    m_eOutputDestination = OutputToFilePathPort;
                    m_strOutputFileName = port;
                } else {
                    m_eOutputDestination = OutputToPrinterPort;
                }
            }
        }
    }
    return m_eOutputDestination >= OutputToFilePort;
}

HRESULT FilterBase::InitializePrintTicketManager()
{
    if (m_spPropertyBag == nullptr) {
        return E_PENDING;
    }
    FilterBaseVariant ticket;
    FilterBaseVariant printerName;
    FilterBaseVariant token;
    HRESULT hr = m_spPropertyBag->GetProperty(u"PerUserPrintTicket", &ticket.value);
    if (SUCCEEDED(hr)) {
        hr = m_spPropertyBag->GetProperty(u"PrinterName", &printerName.value);
    }
    if (SUCCEEDED(hr)) {
        hr = m_spPropertyBag->GetProperty(u"UserSecurityToken", &token.value);
    }
    if (FAILED(hr)) {
        return hr;
    }
    m_strPrinterName = FilterBaseVariantText(printerName.value);
    m_hUserToken = token.value.byref;
    if (ticket.value.vt != VT_UNKNOWN || ticket.value.punkVal == nullptr) {
        return E_POINTER;
    }
    CComPtr<IPrintReadStreamFactory> factory;
    hr = ticket.value.punkVal->QueryInterface(IPrintReadStreamFactory::kIid, reinterpret_cast<void**>(&factory));
    if (FAILED(hr)) {
        return hr;
    }
    CComPtr<IPrintReadStream> stream;
    hr = factory->GetStream(&stream);
    if (FAILED(hr)) {
        return hr;
    }
    return m_printTicketManager.Initialise(stream, m_strPrinterName, m_hUserToken);
}
