/*
 * Hands out provider handles from a locked registry and merges one print ticket into another with
 * libxml2. A merge checks the handle, reads both streams whole, parses them, copies the delta's
 * in-scope settings into the base tree and writes that tree to the result stream. A handle is good
 * from PTOpenProvider until PTCloseProvider. The three calls first report to an observer that
 * tests can install, kept under a lock of its own.
 */
#include "ptcore/printticketprovider.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "win/unicodetext.h"

namespace {

constexpr const char* kPtcoreFrameworkNamespace =
    "http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework";
// The DOM's own cap on one document.
constexpr std::size_t kPtcoreMaxTicketBytes = 16u * 1024u * 1024u;

// What an HPTPROVIDER points to: made by PTOpenProvider, deleted by PTCloseProvider.
struct PtcoreProvider {
    std::u16string printerName;
};

std::mutex& PtcoreProvidersLock()
{
    static std::mutex lock;
    return lock;
}

// The handles now open. Every use of this set must hold PtcoreProvidersLock.
std::set<PtcoreProvider*>& PtcoreProviders()
{
    static std::set<PtcoreProvider*> providers;
    return providers;
}

// Looks up the pointer's value without dereferencing it, so an unknown or closed handle can be
// tested. The lock is released on return; a merge uses the handle for nothing but this check.
bool PtcoreIsProvider(HPTPROVIDER provider)
{
    std::lock_guard<std::mutex> hold(PtcoreProvidersLock());
    return PtcoreProviders().count(static_cast<PtcoreProvider*>(provider)) != 0;
}

// Rewinds first, so the caller's stream position does not matter. Returns false on a stream error
// or when the content passes the cap; exactly 16 MiB is still accepted.
bool PtcoreReadAll(IStream* stream, std::string& bytes)
{
    if (FAILED(stream->Seek(0, STREAM_SEEK_SET, nullptr))) {
        return false;
    }
    char piece[8192];
    for (;;) {
        ULONG read = 0;
        const HRESULT hr = stream->Read(piece, sizeof piece, &read);
        if (FAILED(hr)) {
            return false;
        }
        bytes.append(piece, read);
        // Checked after every piece, so an endless stream is cut off at most one piece beyond the
        // cap. The cap also keeps the size within the int that PtcoreParse passes to libxml2.
        if (bytes.size() > kPtcoreMaxTicketBytes) {
            return false;
        }
        // A read may end the stream either with zero bytes or with S_FALSE and a last short piece,
        // which has been appended by now.
        if (read == 0 || hr == S_FALSE) {
            return true;
        }
    }
}

// No DTD loading, no entity substitution, no network.
xmlDocPtr PtcoreParse(const std::string& bytes)
{
    // Errors are silenced because the caller learns of them through the null result. The document
    // returned must be freed with xmlFreeDoc.
    xmlDocPtr document = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (document == nullptr) {
        return nullptr;
    }
    xmlNodePtr root = xmlDocGetRootElement(document);
    // A ticket carries neither a DTD nor entities.
    if (document->intSubset != nullptr || document->extSubset != nullptr || root == nullptr || root->ns == nullptr ||
        std::strcmp(reinterpret_cast<const char*>(root->ns->href), kPtcoreFrameworkNamespace) != 0 ||
        std::strcmp(reinterpret_cast<const char*>(root->name), "PrintTicket") != 0) {
        xmlFreeDoc(document);
        return nullptr;
    }
    return document;
}

// Whitespace text, comments and elements of other namespaces are not settings, so a merge passes
// over them.
bool PtcoreIsSetting(xmlNodePtr node)
{
    if (node->type != XML_ELEMENT_NODE || node->ns == nullptr ||
        std::strcmp(reinterpret_cast<const char*>(node->ns->href), kPtcoreFrameworkNamespace) != 0) {
        return false;
    }
    const char* name = reinterpret_cast<const char*>(node->name);
    return std::strcmp(name, "Feature") == 0 || std::strcmp(name, "ParameterInit") == 0;
}

// xmlGetProp returns an allocated copy, which is freed here. A missing attribute gives an empty
// name, and the merge skips such a setting.
std::string PtcoreNameOf(xmlNodePtr node)
{
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>("name"));
    std::string name = value == nullptr ? std::string() : reinterpret_cast<const char*>(value);
    xmlFree(value);
    return name;
}

// The local part of a qualified name ("psk:PageMediaSize" -> "PageMediaSize").
bool PtcoreInScope(const std::string& qualifiedName, EPrintTicketScope scope)
{
    const std::size_t colon = qualifiedName.find(':');
    const std::string local = colon == std::string::npos ? qualifiedName : qualifiedName.substr(colon + 1);
    // Tests for a prefix at position 0. "psk:DocumentCollate" is in scope for a document and the
    // job but not for a page; "psk:JobCopiesAllDocuments" only for the job, although it contains
    // "Document".
    const bool page = local.rfind("Page", 0) == 0;
    const bool document = local.rfind("Document", 0) == 0;
    switch (scope) {
    case kPTPageScope:
        return page;
    case kPTDocumentScope:
        return page || document;
    default:
        return true;
    }
}

void PtcoreSetMessage(BSTR* errorMessage, const char16_t* text)
{
    if (errorMessage != nullptr) {
        *errorMessage = SysAllocString(text);
    }
}

std::mutex& PtcoreObserverLock()
{
    static std::mutex lock;
    return lock;
}

PrintTicketProviderObserver& PtcoreObserver()
{
    static PrintTicketProviderObserver observer;
    return observer;
}

void PtcoreObserve(const char* call)
{
    PrintTicketProviderObserver observer;
    {
        // The observer is copied under the lock and called after it is released. The mutex is not
        // recursive, so an observer that installs another one would otherwise deadlock.
        std::lock_guard<std::mutex> hold(PtcoreObserverLock());
        observer = PtcoreObserver();
    }
    if (observer) {
        observer(call);
    }
}

}  // namespace

HRESULT PTOpenProvider(const WCHAR* printerName, DWORD version, HPTPROVIDER* provider)
{
    PtcoreObserve("PTOpenProvider");
    if (provider == nullptr || printerName == nullptr) {
        return E_POINTER;
    }
    *provider = nullptr;
    if (*printerName == 0 || version != 1) {
        return E_INVALIDARG;
    }
    // The registry check is what makes this pointer a valid handle, so it is inserted before it is
    // handed out.
    auto* made = new PtcoreProvider{printerName};
    std::lock_guard<std::mutex> hold(PtcoreProvidersLock());
    PtcoreProviders().insert(made);
    *provider = made;
    return S_OK;
}

HRESULT PTCloseProvider(HPTPROVIDER provider)
{
    PtcoreObserve("PTCloseProvider");
    std::lock_guard<std::mutex> hold(PtcoreProvidersLock());
    auto* known = static_cast<PtcoreProvider*>(provider);
    // Erasing tells in one step whether the handle was open, so a second close gets E_INVALIDARG
    // and does not delete twice.
    if (PtcoreProviders().erase(known) == 0) {
        return E_INVALIDARG;
    }
    delete known;
    return S_OK;
}

HRESULT PTMergeAndValidatePrintTicket(HPTPROVIDER provider, IStream* baseTicket, IStream* deltaTicket,
                                      EPrintTicketScope scope, IStream* result, BSTR* errorMessage)
{
    PtcoreObserve("PTMergeAndValidatePrintTicket");
    // Cleared before any check, so the caller can test the message after every outcome.
    if (errorMessage != nullptr) {
        *errorMessage = nullptr;
    }
    if (baseTicket == nullptr || deltaTicket == nullptr || result == nullptr) {
        return E_POINTER;
    }
    if (!PtcoreIsProvider(provider)) {
        return E_INVALIDARG;
    }
    if (scope != kPTPageScope && scope != kPTDocumentScope && scope != kPTJobScope) {
        return E_INVALIDARG;
    }
    std::string baseBytes;
    std::string deltaBytes;
    if (!PtcoreReadAll(baseTicket, baseBytes) || !PtcoreReadAll(deltaTicket, deltaBytes)) {
        PtcoreSetMessage(errorMessage, u"A ticket could not be read.");
        return E_FAIL;
    }
    xmlDocPtr base = PtcoreParse(baseBytes);
    xmlDocPtr delta = PtcoreParse(deltaBytes);
    if (base == nullptr || delta == nullptr) {
        // xmlFreeDoc accepts null, so this covers one failed parse as well as two.
        xmlFreeDoc(base);
        xmlFreeDoc(delta);
        PtcoreSetMessage(errorMessage, u"A ticket is not a print ticket.");
        return E_FAIL;
    }
    xmlNodePtr baseRoot = xmlDocGetRootElement(base);
    for (xmlNodePtr setting = xmlDocGetRootElement(delta)->children; setting != nullptr; setting = setting->next) {
        if (!PtcoreIsSetting(setting)) {
            continue;
        }
        const std::string name = PtcoreNameOf(setting);
        if (name.empty() || !PtcoreInScope(name, scope)) {
            continue;
        }
        // A deep copy that belongs to the base document, because the delta's tree is freed
        // separately below.
        xmlNodePtr copy = xmlDocCopyNode(setting, base, 1);
        if (copy == nullptr) {
            continue;
        }
        xmlNodePtr same = nullptr;
        // A match needs the same element kind and the same full name, prefix included. Earlier
        // copies are in the list by now, so if the delta names a setting twice, the later one
        // wins.
        for (xmlNodePtr existing = baseRoot->children; existing != nullptr; existing = existing->next) {
            if (PtcoreIsSetting(existing) && std::strcmp(reinterpret_cast<const char*>(existing->name),
                                                         reinterpret_cast<const char*>(setting->name)) == 0 &&
                PtcoreNameOf(existing) == name) {
                same = existing;
                break;
            }
        }
        if (same != nullptr) {
            // Replacing only unlinks the old node, so it must be freed separately. The new one
            // takes its position, which keeps the base's order.
            xmlReplaceNode(same, copy);
            xmlFreeNode(same);
        } else {
            xmlAddChild(baseRoot, copy);
        }
    }
    // Prefixes the delta used and the base did not declare.
    xmlReconciliateNs(base, baseRoot);
    xmlChar* text = nullptr;
    int size = 0;
    // Allocates the text apart from the tree, so both documents can be freed before the result is
    // checked.
    xmlDocDumpMemoryEnc(base, &text, &size, "UTF-8");
    xmlFreeDoc(base);
    xmlFreeDoc(delta);
    if (text == nullptr) {
        return E_OUTOFMEMORY;
    }
    ULONG written = 0;
    HRESULT hr = result->Seek(0, STREAM_SEEK_SET, nullptr);
    if (SUCCEEDED(hr)) {
        hr = result->Write(text, static_cast<ULONG>(size), &written);
    }
    xmlFree(text);
    return FAILED(hr) ? hr : S_OK;
}

ScopedPrintTicketProviderObserver::ScopedPrintTicketProviderObserver(PrintTicketProviderObserver observer)
{
    std::lock_guard<std::mutex> hold(PtcoreObserverLock());
    // Keeps the observer that was installed before, so that the destructor can put it back. Scopes
    // must end in reverse order: with A and then B, ending B restores A, and ending A restores
    // what came before.
    m_previous = std::exchange(PtcoreObserver(), std::move(observer));
}

ScopedPrintTicketProviderObserver::~ScopedPrintTicketProviderObserver()
{
    std::lock_guard<std::mutex> hold(PtcoreObserverLock());
    PtcoreObserver() = std::move(m_previous);
}
