#include "netkit/xhttp.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "netkit/cipaddress.h"
#include "netkit/curlentries.h"
#include "toolbelt/registrykey.h"
#include "win/atomicfile.h"

namespace {

// Maps libcurl on the first transfer and sets it up once; false, for every
// transfer of the process, with the reason, when the library cannot be had.
bool CurlReady(std::string& why)
{
    static std::string failure;
    static const bool ready = [] {
        if (!libcurl::Load(failure)) {
            return false;
        }
        libcurl::curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    why = failure;
    return ready;
}

struct AnswerSink {
    ByteBuffer* buffer;
    std::size_t limit;
    bool tooLarge = false;
};

std::size_t AppendAnswer(char* data, std::size_t size, std::size_t count, void* sinkPointer)
{
    auto& sink = *static_cast<AnswerSink*>(sinkPointer);
    const std::size_t bytes = size * count;
    if (sink.buffer->GetSize() + bytes > sink.limit) {
        sink.tooLarge = true;
        return 0;  // ends the transfer
    }
    sink.buffer->Append(data, bytes);
    return bytes;
}

// Only the characters of host names, addresses and ports.
bool IsUsableHost(const std::string& host)
{
    if (host.empty() || host.size() > 300) {
        return false;
    }
    for (const char c : host) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '.' || c == '-' || c == '_' || c == ':' || c == '[' || c == ']';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

// No blanks, controls or fragment marks: callers encode what users supply.
bool IsUsableUrlText(const std::string& text)
{
    for (const unsigned char c : text) {
        if (c <= 0x20 || c == 0x7F || c == '#') {
            return false;
        }
    }
    return true;
}

// The host and the path (with its leading slash) of a request to a device's
// web server; false when either could change what the URL says.
bool DevicePath(const CXString& host, const CXString& pathWithQuery, std::string& hostText, std::string& path)
{
    hostText = host.ToUtf8();
    path = pathWithQuery.ToUtf8();
    if (!IsUsableHost(hostText) || !IsUsableUrlText(path)) {
        return false;
    }
    if (path.empty() || path[0] != '/') {
        path.insert(path.begin(), '/');
    }
    return true;
}

// Whether a device's host is an IPv4 address spelt otherwise than as its
// dotted decimal, with the refusal: the URL's parser reads such a host as
// the resolvers do, so it is refused before it becomes a URL.
bool IsOtherSpellingOfDevice(const CXString& host, std::string& refusal)
{
    const CXString text = CIPAddress::GetOtherSpellingRefusal(host);
    if (text.IsEmpty()) {
        return false;
    }
    refusal = text.ToUtf8();
    return true;
}

// Whether the URL's host is reserved for documentation: such a request ends
// before a name lookup or a connection. A URL without a host is libcurl's
// to refuse.
bool NamesNoDevice(const std::string& url)
{
    CURLU* parsed = libcurl::curl_url();
    char* host = nullptr;
    const bool named = parsed != nullptr && libcurl::curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                       libcurl::curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK;
    const bool reserved = named && CIPAddress::IsReservedForDocumentation(CXString::FromUtf8(host));
    libcurl::curl_free(host);
    libcurl::curl_url_cleanup(parsed);
    return reserved;
}

struct CurlEasyDeleter {
    void operator()(CURL* easy) const { libcurl::curl_easy_cleanup(easy); }
};
struct CurlMultiDeleter {
    void operator()(CURLM* multi) const { libcurl::curl_multi_cleanup(multi); }
};

}  // namespace

XHttp::XHttp(const ManualResetEvent* stopEvent, DWORD timeoutMilliseconds, HWND)
    : m_pStopEvent(stopEvent), m_timeoutMilliseconds(timeoutMilliseconds)
{
}

XHttp::XHttp(const ManualResetEvent* stopEvent, HWND window) : XHttp(stopEvent, kDefaultTimeoutMilliseconds, window) {}

int XHttp::DownloadHttpContent(const CXString& host, const CXString& pathWithQuery, ByteBuffer& answer, bool,
                               LPCWSTR user, LPCWSTR password)
{
    answer.Clear();
    std::string hostText;
    std::string path;
    if (!DevicePath(host, pathWithQuery, hostText, path)) {
        m_lastFailure = "the host or path could change the request";
        return kFailed;
    }
    if (IsOtherSpellingOfDevice(host, m_lastFailure)) {
        return kFailed;
    }
    return Transfer("http://" + hostText + path, answer, user, password);
}

int XHttp::DownloadHttpContentWithCredentials(const CXString& host, const CXString& pathWithQuery, ByteBuffer& answer,
                                              LPCWSTR user, LPCWSTR password, bool& plainHttp)
{
    plainHttp = false;
    answer.Clear();
    std::string hostText;
    std::string path;
    if (!DevicePath(host, pathWithQuery, hostText, path)) {
        m_lastFailure = "the host or path could change the request";
        return kFailed;
    }
    if (IsOtherSpellingOfDevice(host, m_lastFailure)) {
        return kFailed;
    }
    const RegistryKey settings(3, "Software\\Tavik\\netkit", KEY_READ);
    const std::int32_t port = settings.GetLongValue("HttpsPort", 443);
    m_caFile = ConfiguredCaFile();
    // The host without its port: a name, an IPv4 address or a bracketed IPv6 address.
    std::string name = hostText;
    const std::size_t bracket = name.rfind(']');
    const std::size_t colon = name.rfind(':');
    if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket) &&
        (name[0] == '[' || name.find(':') == colon)) {
        name.erase(colon);
    }
    bool tlsUnavailable = false;
    const int secure =
        Transfer("https://" + name + ":" + std::to_string(port) + path, answer, user, password, &tlsUnavailable);
    m_caFile.clear();
    if (secure == kSucceeded || secure == kCancelled || !tlsUnavailable) {
        return secure;
    }
    plainHttp = true;
    return Transfer("http://" + hostText + path, answer, user, password);
}

int XHttp::DownloadHttpContentToByteBufferUsingFullURL(const CXString& url, ByteBuffer& answer, bool, LPCWSTR user,
                                                       LPCWSTR password, int)
{
    answer.Clear();
    const std::string text = url.ToUtf8();
    if (!IsUsableUrlText(text)) {
        m_lastFailure = "the address holds blanks, controls or a fragment";
        return kFailed;
    }
    m_caFile = ConfiguredCaFile();
    const int result = Transfer(text, answer, user, password);
    m_caFile.clear();
    return result;
}

int XHttp::DownloadHttpContentToFileUsingFullURL(const CXString& url, const CXString& filePath, bool flag,
                                                 LPCWSTR user, LPCWSTR password, int protocol)
{
    ByteBuffer answer;
    const int result = DownloadHttpContentToByteBufferUsingFullURL(url, answer, flag, user, password, protocol);
    if (result != kSucceeded) {
        return result;
    }
    // Written beside the target and renamed over it, so that a reader never
    // sees half a file.
    if (PlaceFileAtomically(filePath.ToUtf8(), answer.GetData(), answer.GetSize(), 0600, true, false) != 0) {
        m_lastFailure = "the answer could not be written to its file";
        return kFailed;
    }
    return kSucceeded;
}

int XHttp::Transfer(const std::string& url, ByteBuffer& answer, LPCWSTR user, LPCWSTR password, bool* tlsUnavailable)
{
    std::string unavailable;
    if (!CurlReady(unavailable)) {
        m_lastFailure = "no HTTP transfer can be made: " + unavailable;
        return kFailed;
    }
    if (m_pStopEvent != nullptr && m_pStopEvent->IsSet()) {
        m_lastFailure = "cancelled";
        return kCancelled;
    }
    if (NamesNoDevice(url)) {
        m_lastFailure = "the host is reserved for documentation and names no device";
        return kFailed;
    }
    m_lastFailure = "the transfer could not be set up";
    std::unique_ptr<CURL, CurlEasyDeleter> easy(libcurl::curl_easy_init());
    std::unique_ptr<CURLM, CurlMultiDeleter> multi(libcurl::curl_multi_init());
    if (!easy || !multi) {
        return kFailed;
    }
    AnswerSink sink{&answer, m_maxAnswerBytes};
    const std::string userText = user != nullptr ? Utf16ToUtf8(user) : std::string();
    const std::string passwordText = password != nullptr ? Utf16ToUtf8(password) : std::string();
    CURL* e = easy.get();
    libcurl::curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    libcurl::curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    libcurl::curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    libcurl::curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    libcurl::curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    libcurl::curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_caFile.empty()) {
        libcurl::curl_easy_setopt(e, CURLOPT_CAINFO, m_caFile.c_str());
    }
    libcurl::curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, AppendAnswer);
    libcurl::curl_easy_setopt(e, CURLOPT_WRITEDATA, &sink);
    if (m_timeoutMilliseconds != INFINITE) {
        libcurl::curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(m_timeoutMilliseconds));
    }
    if (user != nullptr) {
        libcurl::curl_easy_setopt(e, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        libcurl::curl_easy_setopt(e, CURLOPT_USERNAME, userText.c_str());
        libcurl::curl_easy_setopt(e, CURLOPT_PASSWORD, passwordText.c_str());
    }
    if (libcurl::curl_multi_add_handle(multi.get(), e) != CURLM_OK) {
        return kFailed;
    }
    int running = 1;
    bool cancelled = false;
    while (running > 0) {
        if (libcurl::curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            break;
        }
        if (running == 0) {
            break;
        }
        curl_waitfd stop{};
        stop.fd = m_pStopEvent != nullptr ? m_pStopEvent->GetDescriptor() : -1;
        stop.events = CURL_WAIT_POLLIN;
        if (libcurl::curl_multi_poll(multi.get(), m_pStopEvent != nullptr ? &stop : nullptr, m_pStopEvent != nullptr ? 1 : 0,
                            1000, nullptr) != CURLM_OK) {
            break;
        }
        if ((stop.revents & CURL_WAIT_POLLIN) != 0) {
            cancelled = true;
            break;
        }
    }
    int result = kFailed;
    CURLcode outcome = CURLE_OK;
    bool finished = false;
    int queued = 0;
    while (CURLMsg* message = libcurl::curl_multi_info_read(multi.get(), &queued)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == e) {
            outcome = message->data.result;
            finished = true;
        }
    }
    long status = 0;
    libcurl::curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    libcurl::curl_multi_remove_handle(multi.get(), e);
    if (tlsUnavailable != nullptr) {
        // Refused, or something other than TLS answered the handshake.
        *tlsUnavailable = finished && (outcome == CURLE_COULDNT_CONNECT || outcome == CURLE_SSL_CONNECT_ERROR);
    }
    m_lastFailure.clear();
    if (cancelled) {
        result = kCancelled;
        m_lastFailure = "cancelled";
    } else if (finished && outcome == CURLE_OK && !sink.tooLarge && status >= 200 && status < 300) {
        result = kSucceeded;
    } else if (sink.tooLarge) {
        m_lastFailure = "the answer is larger than " + std::to_string(sink.limit) + " bytes";
    } else if (finished && outcome == CURLE_OK) {
        m_lastFailure = "HTTP status " + std::to_string(status);
    } else {
        m_lastFailure = finished ? libcurl::curl_easy_strerror(outcome) : "the transfer did not end";
    }
    if (result != kSucceeded) {
        answer.Clear();
    }
    return result;
}

void XHttp::SetMaxAnswerBytes(std::size_t bytes)
{
    m_maxAnswerBytes = bytes < kMaxAnswerBytes ? bytes : kMaxAnswerBytes;
}

std::string XHttp::ConfiguredCaFile()
{
    const RegistryKey settings(3, "Software\\Tavik\\netkit", KEY_READ);
    return settings.GetStringValue("HttpsCaFile", CXString()).ToUtf8();
}

void XHttp::UnderscoreEncodeStringForUseAsUrlParameter(CXString& text)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const unsigned char c : text.ToUtf8()) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '~';
        if (kept) {
            encoded.push_back(static_cast<char>(c));
        } else {
            encoded.push_back('_');
            encoded.push_back(kDigits[c >> 4]);
            encoded.push_back(kDigits[c & 0x0F]);
        }
    }
    text = CXString::FromUtf8(encoded);
}
