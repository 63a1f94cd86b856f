// HTTP transfers on libcurl. A transfer ends at its time-out, at once when
// its stop event is set (result 2), and fails (a result other than 0 and 2)
// on any transport error, on an answer that is not 2xx and on an answer
// larger than kMaxAnswerBytes (or the smaller limit a caller set). Only http
// and https are spoken, redirects are not followed, and certificates are
// verified. A host reserved for documentation
// (CIPAddress::IsReservedForDocumentation) fails at once, unlooked-up and
// uncontacted, and so does a device's host that is an IPv4 address spelt
// otherwise than as its dotted decimal (CIPAddress::GetOtherSpellingRefusal;
// a full URL's host is read by the URL's own rules, which take those
// spellings as the resolvers do). Passwords are never traced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "win/manualresetevent.h"
#include "win/windows.h"

class XHttp {
public:
    static constexpr int kSucceeded = 0;
    static constexpr int kFailed = 1;
    static constexpr int kCancelled = 2;
    static constexpr DWORD kDefaultTimeoutMilliseconds = 20000;
    static constexpr std::size_t kMaxAnswerBytes = 32 * 1024 * 1024;

    // The stop event is not owned and may be null; INFINITE (0xFFFFFFFF)
    // means no time-out. No window is used.
    XHttp(const ManualResetEvent* stopEvent, DWORD timeoutMilliseconds, HWND window);
    XHttp(const ManualResetEvent* stopEvent, HWND window);
    XHttp(const XHttp&) = delete;
    XHttp& operator=(const XHttp&) = delete;

    // GET of http://<host>/<path with query> from the device's web server;
    // host may carry ":port". With a user, Basic authentication with the
    // password. The flag has no effect here. The answer replaces what the
    // buffer held; on failure the buffer is empty.
    int DownloadHttpContent(const CXString& host, const CXString& pathWithQuery, ByteBuffer& answer, bool flag,
                            LPCWSTR user, LPCWSTR password);
    // GET with Basic authentication that keeps the password off the wire
    // where the device allows: first over HTTPS to the device's secure port
    // (the machine setting "HttpsPort" of "Software\Tavik\netkit", default
    // 443, in place of the host's port), the certificate verified against
    // the system's store or the file the setting "HttpsCaFile" names; only
    // when the device offers no HTTPS there (the connection is refused or no
    // TLS is spoken) once more over plain HTTP, which plainHttp then says.
    // A certificate that fails verification ends the request: the password
    // never goes out in the clear to a device that speaks TLS.
    int DownloadHttpContentWithCredentials(const CXString& host, const CXString& pathWithQuery, ByteBuffer& answer,
                                           LPCWSTR user, LPCWSTR password, bool& plainHttp);

    // GET of a full http or https URL into a buffer or a file; the file is
    // replaced only when the whole answer arrived. An https certificate is
    // verified against the system's store or the file the setting
    // "HttpsCaFile" of "Software\Tavik\netkit" names. The flag and the
    // protocol number have no effect here.
    int DownloadHttpContentToByteBufferUsingFullURL(const CXString& url, ByteBuffer& answer, bool flag, LPCWSTR user,
                                                    LPCWSTR password, int protocol);
    int DownloadHttpContentToFileUsingFullURL(const CXString& url, const CXString& filePath, bool flag, LPCWSTR user,
                                              LPCWSTR password, int protocol);

    // Makes the text fit for a query parameter: ASCII letters, digits, '-',
    // '.' and '~' stay; every other byte of its UTF-8 form becomes '_'
    // followed by two upper-case hex digits.
    static void UnderscoreEncodeStringForUseAsUrlParameter(CXString& text);

    // Lowers the answer size above which a transfer fails; kMaxAnswerBytes
    // stays the ceiling.
    void SetMaxAnswerBytes(std::size_t bytes);
    // Why the last transfer did not succeed ("cancelled", "HTTP status 404",
    // libcurl's text for a time-out or a certificate that failed
    // verification, ...); empty after a success.
    const std::string& GetLastFailure() const { return m_lastFailure; }

private:
    // The file the machine setting "HttpsCaFile" names, or empty.
    static std::string ConfiguredCaFile();

    // tlsUnavailable, when given, says whether an https transfer failed
    // because the peer offers no TLS at all.
    int Transfer(const std::string& url, ByteBuffer& answer, LPCWSTR user, LPCWSTR password,
                 bool* tlsUnavailable = nullptr);

    const ManualResetEvent* m_pStopEvent;
    DWORD m_timeoutMilliseconds;
    // The certificates an https transfer trusts; the system's when empty.
    std::string m_caFile;
    std::size_t m_maxAnswerBytes = kMaxAnswerBytes;
    std::string m_lastFailure;
};
