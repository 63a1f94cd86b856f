// What an XPS filter's print-ticket object stands on: the job's tickets per
// scope (user default, job, document, page), keyword look-ups that start at
// the feature's own scope and go outward to the user default, and the
// driver's own settings read from the attribute bytes of the DEVMODE
// snapshot of the object's scope (or the nearest wider scope that has one).
// Every Initialize replaces the tickets and counts a change; the attribute
// bytes are rebuilt once per change, at their first use.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "filterpipeline/filterutilities/printticketattributebytesreaderwriter.h"
#include "filterpipeline/filterutilities/printticketxmldocument.h"
#include "toolbelt/cxstring.h"
#include "win/combstr.h"
#include "win/printticketscope.h"

class XpsFilterPrintTicketBase : public PrintTicketAttributeBytesReaderWriter {
public:
    // Indexes the ticket copies, from the widest scope to the narrowest.
    enum EFilterPtScope : std::int32_t {
        FilterPtScopeUserDefault = 0,
        FilterPtScopeJob = 1,
        FilterPtScopeDocument = 2,
        FilterPtScopePage = 3,
    };

    // A count of ticket changes; -1 before the first.
    class PtChangeCounter {
    public:
        PtChangeCounter() = default;
        void Reset() { m_count = -1; }
        void Increment() { ++m_count; }
        std::int32_t Get() const { return m_count; }
        void Set(std::int32_t count) { m_count = count; }
        bool IsInitialized() const { return m_count != -1; }
        friend bool operator==(const PtChangeCounter& a, const PtChangeCounter& b) { return a.m_count == b.m_count; }
        friend bool operator!=(const PtChangeCounter& a, const PtChangeCounter& b) { return a.m_count != b.m_count; }

    private:
        std::int32_t m_count = -1;
    };

    XpsFilterPrintTicketBase();
    ~XpsFilterPrintTicketBase() override;
    XpsFilterPrintTicketBase(const XpsFilterPrintTicketBase&) = delete;
    XpsFilterPrintTicketBase& operator=(const XpsFilterPrintTicketBase&) = delete;

    // Counts a change and takes the scope, the printer, the user's token and
    // new documents over the tickets given (null for an absent one). A
    // document that is no print ticket throws and leaves the tickets as
    // they were.
    void Initialize(EPrintTicketScope scope, IXMLDOMDocument2* userDefaultTicket, IXMLDOMDocument2* jobTicket,
                    IXMLDOMDocument2* documentTicket, IXMLDOMDocument2* pageTicket, IXMLDOMDocument2* currentTicket,
                    const CXString& printerName, void* userToken);
    // The scope later attribute-byte rebuilds start from; marks nothing stale.
    void SetScope(EPrintTicketScope scope);
    // Not owned by the caller; null when absent.
    PrintTicketXmlDocument* GetCopyOfOriginalPrintTicketXmlDocumentPtr(EFilterPtScope scope) const;
    CXString GetPrinterName() const { return m_strPrinterName; }
    void* GetUserToken() const { return m_pUserToken; }

    // "Page..." names are page features, "Document..." names document
    // features, any other name a job feature.
    static EFilterPtScope GetFeatureScopeFromName(const CXString& featureName);
    // Page 0 -> 3, document 1 -> 2, job 2 -> 1, any other -> 0.
    static EFilterPtScope MsEPrintTicketScopeToEFilterPtScope(EPrintTicketScope scope);

    // The feature's option, or a scored property's integer, from the first
    // ticket copy that has it, starting at the feature's scope and going
    // towards the user default: its HRESULT; else the last failure met, or
    // 0x80070490 when no copy is present. The merged current ticket is not
    // consulted.
    HRESULT XpsFilterGetFeatureOption(const CXString& featureName, BSTR* option, BSTR* prefix = nullptr);
    HRESULT XpsFilterGetScoredPropertyValue(const CXString& featureName, const CXString& propertyName, int* value);

    // Rebuilt from the snapshots once per change (see above).
    using PrintTicketAttributeBytesReaderWriter::GetAttributeBytesIndexedListRef;
    AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() override;
    void Dump() const override {}
    // Writes nothing.
    HRESULT DebugDumpToBstr(BSTR* dump);

protected:
    // How a getter reports: found (when given) tells whether the answer is
    // the ticket's, hr (when given) receives the status, 0x80070490 becoming
    // S_FALSE when found is given too. Answers S_OK when hr is given; else
    // the status, except that 0x80070490 with found given counts as success.
    static HRESULT DoStandardStatusReturnProcessing(HRESULT status, bool* found, HRESULT* hr);
    // The same, throwing a failing answer as TavikComException (an empty
    // message, the source file, line and method given).
    static void ReportStandardStatus(HRESULT status, bool* found, HRESULT* hr, const char* sourceFile, int line,
                                     const char* method);

    const PtChangeCounter& GetChangeCounter() const { return m_changeCounter; }
    PrintTicketXmlDocument* GetCurrentPrintTicket() const { return m_pCurrentPrintTicket.get(); }

private:
    EPrintTicketScope m_eScope = kPTJobScope;
    EFilterPtScope m_eFilterScope = FilterPtScopeJob;
    std::unique_ptr<PrintTicketXmlDocument> m_pCurrentPrintTicket;
    std::array<std::unique_ptr<PrintTicketXmlDocument>, 4> m_pCopies;
    PtChangeCounter m_changeCounter;
    std::int32_t m_iAttributeListMarker = -1;
    CXString m_strPrinterName;
    void* m_pUserToken = reinterpret_cast<void*>(static_cast<std::intptr_t>(-1));
};
