// The support link's worker: what one click of the status page's support
// button hands to its thread (SupportLinkRequest), the thread's entry
// (SupportLinkThreadProc), which follows the device's support link to the
// final address and opens it, and the shell opener both sides share.
//
// Exactly one side opens a page for a click: the worker or the progress
// dialog that gave up on it. Each claims the request's done flag first
// (SupportLinkRequest::Claim) and opens only when the claim was its own.
// The flag belongs to the click, not to the process: a worker abandoned by
// an earlier click can never claim a later click's flag.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "toolbelt/cxstring.h"
#include "win/manualresetevent.h"

// Hands web addresses to the shell ("open", SW_SHOWNORMAL) and notes them
// for the page's state. Only http and https addresses are handed on; any
// thread may call it.
class SupportLinkOpener {
public:
    // False, and nothing handed on, for an address that is no http or
    // https address.
    bool Open(const CXString& address);
    // What was handed on, oldest first.
    std::vector<CXString> GetOpened() const;

private:
    mutable std::mutex m_mutex;
    std::vector<CXString> m_opened;
};

struct SupportLinkRequest {
    // The device's support link, the language code ("en-us"; may be empty)
    // and the address that opens when the link gives none.
    CXString link;
    CXString language;
    CXString fallback;
    // Set only when the page goes away, so that a download still running
    // ends at once and its thread can be joined.
    std::shared_ptr<const ManualResetEvent> stopEvent;
    std::shared_ptr<SupportLinkOpener> opener;
    // How long the link's page may take.
    DWORD timeoutMilliseconds = 120000;
    std::atomic<bool> done{false};
    // Set when the worker has returned: its thread can be joined without
    // waiting.
    ManualResetEvent finished;

    // True for the one caller that set the done flag.
    bool Claim() { return !done.exchange(true); }
};

// The worker's entry: ResolveSupportLink, then marks the request finished.
void SupportLinkThreadProc(std::shared_ptr<SupportLinkRequest> request);
// Downloads the link's page; unless the other side has taken over, opens
// the page's text (trimmed) followed by "&loc=" and the language when it is
// an http or https address, else the fallback.
void ResolveSupportLink(SupportLinkRequest& request);
// Splits an address at its leading "http://" or "https://" (either case):
// the scheme as written in lower case ("https"), the host (up to the first
// slash) and the path (after it). False, and nothing set, for an address
// that does not start with either scheme.
bool SplitUrl(const CXString& address, CXString& scheme, CXString& host, CXString& path);
// Whether the text is an http or https address the shell may be given.
bool IsSupportWebAddress(const CXString& address);
