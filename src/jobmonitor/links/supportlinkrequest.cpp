#include "jobmonitor/links/supportlinkrequest.h"

#include "netkit/xhttp.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/openaddress.h"
#include "toolbelt/trace.h"
#include "win/headlessuser.h"

bool SupportLinkOpener::Open(const CXString& address)
{
    if (!IsSupportWebAddress(address)) {
        TavikTrace::Write(CXString("printwatch: a support address that is no web address was not opened"));
        return false;
    }
    ShellExecuteW(nullptr, u"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_opened.push_back(address);
    return true;
}

std::vector<CXString> SupportLinkOpener::GetOpened() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_opened;
}

bool IsSupportWebAddress(const CXString& address)
{
    CXString scheme;
    CXString host;
    CXString path;
    // Blanks end an address wherever the shell reads one.
    return IsOpenableAddress(address, false) && address.Find(u' ') < 0 && SplitUrl(address, scheme, host, path) &&
           !host.IsEmpty();
}

bool SplitUrl(const CXString& address, CXString& scheme, CXString& host, CXString& path)
{
    CXString lower = address;
    lower.MakeLower();
    int skipped = 0;
    // Only a scheme the address starts with counts: one further inside is
    // part of its path or query.
    if (lower.Find(CXString("http://")) == 0) {
        scheme = "http";
        skipped = 7;
    } else if (lower.Find(CXString("https://")) == 0) {
        scheme = "https";
        skipped = 8;
    } else {
        return false;
    }
    const CXString rest = address.Mid(skipped);
    const int slash = rest.Find(u'/');
    host = slash >= 0 ? rest.Left(slash) : rest;
    path = slash >= 0 ? rest.Mid(slash + 1) : CXString();
    return true;
}

void ResolveSupportLink(SupportLinkRequest& request)
{
    CXString answer;
    CXString scheme;
    CXString host;
    CXString path;
    if (SplitUrl(request.link, scheme, host, path)) {
        try {
            // The link's own scheme: an https link is fetched over verified
            // TLS or not at all, never in the clear.
            XHttp http(request.stopEvent.get(), request.timeoutMilliseconds, nullptr);
            ByteBuffer page;
            if (http.DownloadHttpContentToByteBufferUsingFullURL(scheme + "://" + host + "/" + path, page, false,
                                                                 nullptr, nullptr, 0) == XHttp::kSucceeded) {
                answer = page.getAsStringValueFromAnsiBuffer();
            } else {
                TavikTrace::Write(CXString("printwatch: the support link gave no page: ") +
                                  CXString::FromUtf8(http.GetLastFailure()));
            }
        } catch (...) {
            answer.Empty();
        }
    }
    answer.Trim();
    if (!request.Claim()) {
        // The dialog side gave up on this click and opened the fallback.
        return;
    }
    if (!IsSupportWebAddress(answer)) {
        request.opener->Open(request.fallback);
        return;
    }
    request.opener->Open(request.language.IsEmpty() ? answer : answer + "&loc=" + request.language);
}

void SupportLinkThreadProc(std::shared_ptr<SupportLinkRequest> request)
{
    ResolveSupportLink(*request);
    request->finished.Set();
}
