/*
 * Holds the job's tickets by scope and answers look-ups over them in two ways. Keyword look-ups
 * start at the scope the feature's name implies and go outward until a copy succeeds. Attribute
 * bytes start at the object's own scope instead, and take the first DEVMODE snapshot found on the
 * way to the user default. Initialize swaps all tickets and moves the change counter, which makes
 * the attribute list and the answers kept by derived classes stale. The status helpers at the end
 * turn a look-up's HRESULT into found, hr or an exception.
 */
#include "filterpipeline/filterutilities/xpsfilterprintticketbase.h"

#include <utility>

#include "filterpipeline/filterutilities/printschemastrings.h"
#include "toolbelt/tavikcomexception.h"

namespace {

// An absent ticket stays a null pointer instead of an empty document, which is how the scope walks
// know to skip it.
std::unique_ptr<PrintTicketXmlDocument> FilterTicketOver(IXMLDOMDocument2* document)
{
    return document == nullptr ? nullptr : std::make_unique<PrintTicketXmlDocument>(document);
}

}  // namespace

XpsFilterPrintTicketBase::XpsFilterPrintTicketBase() = default;

XpsFilterPrintTicketBase::~XpsFilterPrintTicketBase() = default;

// The array is filled in the order of EFilterPtScope, user default first and page last, because
// the scope value is later used as the index.
void XpsFilterPrintTicketBase::Initialize(EPrintTicketScope scope, IXMLDOMDocument2* userDefaultTicket,
                                          IXMLDOMDocument2* jobTicket, IXMLDOMDocument2* documentTicket,
                                          IXMLDOMDocument2* pageTicket, IXMLDOMDocument2* currentTicket,
                                          const CXString& printerName, void* userToken)
{
    // All documents are made before anything is replaced.
    std::array<std::unique_ptr<PrintTicketXmlDocument>, 4> copies = {
        FilterTicketOver(userDefaultTicket), FilterTicketOver(jobTicket), FilterTicketOver(documentTicket),
        FilterTicketOver(pageTicket)};
    std::unique_ptr<PrintTicketXmlDocument> current = FilterTicketOver(currentTicket);

    // The first call takes the counter from -1 to 0. Nothing has been replaced before this point,
    // so a ticket that throws above leaves the kept answers valid as well.
    m_changeCounter.Increment();
    SetScope(scope);
    m_strPrinterName = printerName;
    m_pUserToken = userToken;
    m_pCurrentPrintTicket = std::move(current);
    // The former documents are destroyed here and in the line above, so pointers obtained from the
    // getters before this call must not be used after it.
    m_pCopies = std::move(copies);
}

void XpsFilterPrintTicketBase::SetScope(EPrintTicketScope scope)
{
    m_eScope = scope;
    m_eFilterScope = MsEPrintTicketScopeToEFilterPtScope(scope);
}

PrintTicketXmlDocument* XpsFilterPrintTicketBase::GetCopyOfOriginalPrintTicketXmlDocumentPtr(
    EFilterPtScope scope) const
{
    if (scope < FilterPtScopeUserDefault || scope > FilterPtScopePage) {
        return nullptr;
    }
    return m_pCopies[static_cast<std::size_t>(scope)].get();
}

// The word must stand at the very start: "PageMediaSize" is a page feature, but
// "JobDuplexAllDocumentsContiguously" contains "Document" further in and is still a job feature.
XpsFilterPrintTicketBase::EFilterPtScope XpsFilterPrintTicketBase::GetFeatureScopeFromName(
    const CXString& featureName)
{
    if (featureName.Find(CXString("Page")) == 0) {
        return FilterPtScopePage;
    }
    if (featureName.Find(CXString("Document")) == 0) {
        return FilterPtScopeDocument;
    }
    return FilterPtScopeJob;
}

XpsFilterPrintTicketBase::EFilterPtScope XpsFilterPrintTicketBase::MsEPrintTicketScopeToEFilterPtScope(
    EPrintTicketScope scope)
{
    switch (scope) {
        case kPTPageScope:
            return FilterPtScopePage;
        case kPTDocumentScope:
            return FilterPtScopeDocument;
        case kPTJobScope:
            return FilterPtScopeJob;
    }
    return FilterPtScopeUserDefault;
}

namespace {

// The scope walk both look-ups share: each present copy from the feature's
// scope outward until one answers with success.
template <class Lookup>
HRESULT FilterLookupAcrossScopes(const XpsFilterPrintTicketBase& ticket, const CXString& featureName, Lookup&& lookup)
{
    // The answer when every copy in range is absent. Otherwise each failure overwrites the one
    // before, so the widest copy tried has the last word.
    HRESULT result = PrintSchema::kNotFound;
    // Counts in a plain int so that it can pass 0 and end at -1. A page feature tries 3, 2, 1, 0;
    // a job feature tries 1 and 0 and does not see the narrower tickets.
    for (int scope = XpsFilterPrintTicketBase::GetFeatureScopeFromName(featureName); scope >= 0; --scope) {
        PrintTicketXmlDocument* copy = ticket.GetCopyOfOriginalPrintTicketXmlDocumentPtr(
            static_cast<XpsFilterPrintTicketBase::EFilterPtScope>(scope));
        if (copy == nullptr) {
            continue;
        }
        try {
            result = lookup(*copy);
        } catch (const TavikComException& e) {
            // A copy that cannot answer (a malformed option name) lets a wider one try.
            result = e.GetHresult();
        }
        if (SUCCEEDED(result)) {
            return result;
        }
    }
    return result;
}

}  // namespace

HRESULT XpsFilterPrintTicketBase::XpsFilterGetFeatureOption(const CXString& featureName, BSTR* option, BSTR* prefix)
{
    const CComBSTR feature = PrintSchemaStrings::Bstr(featureName);
    return FilterLookupAcrossScopes(*this, featureName, [&](PrintTicketXmlDocument& copy) {
        return copy.GetFeatureOption(feature, option, prefix);
    });
}

HRESULT XpsFilterPrintTicketBase::XpsFilterGetScoredPropertyValue(const CXString& featureName,
                                                                  const CXString& propertyName, int* value)
{
    const CComBSTR feature = PrintSchemaStrings::Bstr(featureName);
    const CComBSTR property = PrintSchemaStrings::Bstr(propertyName);
    return FilterLookupAcrossScopes(*this, featureName, [&](PrintTicketXmlDocument& copy) {
        return copy.GetScoredPropertyValue(feature, property, value);
    });
}

// Before the first Initialize both counter and marker are -1, so no rebuild happens and the
// inherited list is returned as it is.
AttributeBytesIndexedList& XpsFilterPrintTicketBase::GetAttributeBytesIndexedListRef()
{
    if (m_changeCounter.Get() != m_iAttributeListMarker) {
        // Clearing comes first so that settings of the former tickets do not live on when none of
        // the new ones yields a DEVMODE.
        ClearCachedIndexedList();
        for (int scope = m_eFilterScope; scope >= FilterPtScopeUserDefault; --scope) {
            PrintTicketXmlDocument* copy = m_pCopies[static_cast<std::size_t>(scope)].get();
            if (copy == nullptr) {
                continue;
            }
            ByteBuffer devmode;
            // Compares with S_OK exactly: any other result, a success code such as S_FALSE
            // included, sends the search on to the next wider scope.
            if (copy->GetDevmodeFromPrintTicket(devmode) == S_OK) {
                SetDevmode(devmode);
                break;
            }
        }
        // The class name in the call is needed: without it the virtual call would come back to
        // this override. The marker is set after it, so an exception leaves the list stale and the
        // next call rebuilds it.
        AttributeBytesIndexedList& list =
            PrintTicketAttributeBytesReaderWriter::GetAttributeBytesIndexedListRef(
                PersistentAttributes::GetDataModelDocPropNameSpaceId());
        m_iAttributeListMarker = m_changeCounter.Get();
        return list;
    }
    return PrintTicketAttributeBytesReaderWriter::GetAttributeBytesIndexedListRef(
        PersistentAttributes::GetDataModelDocPropNameSpaceId());
}

HRESULT XpsFilterPrintTicketBase::DebugDumpToBstr(BSTR* dump)
{
    (void)dump;
    return S_OK;
}

HRESULT XpsFilterPrintTicketBase::DoStandardStatusReturnProcessing(HRESULT status, bool* found, HRESULT* hr)
{
    const bool notFound = status == PrintSchema::kNotFound;
    if (hr != nullptr) {
        // With both pointers given, 0x80070490 becomes found = false and S_FALSE; with hr alone
        // the caller receives 0x80070490 itself.
        if (found != nullptr) {
            *found = !notFound && SUCCEEDED(status);
            *hr = notFound ? S_FALSE : status;
        } else {
            *hr = status;
        }
        // The caller has the status in hr, so S_OK here keeps ReportStandardStatus from throwing
        // it as well.
        return S_OK;
    }
    if (found != nullptr) {
        *found = !notFound && SUCCEEDED(status);
        // An absent keyword is fully told by found, but any other failure is passed back and ends
        // as an exception in ReportStandardStatus.
        return notFound ? S_OK : status;
    }
    return status;
}

void XpsFilterPrintTicketBase::ReportStandardStatus(HRESULT status, bool* found, HRESULT* hr, const char* sourceFile,
                                                    int line, const char* method)
{
    const HRESULT result = DoStandardStatusReturnProcessing(status, found, hr);
    if (FAILED(result)) {
        ThrowTavikComException(result, sourceFile, line, method);
    }
}
