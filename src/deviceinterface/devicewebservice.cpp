#include "deviceinterface/devicewebservice.h"

#include <utility>

#include "netkit/xhttp.h"
#include "toolbelt/ansitext.h"
#include "toolbelt/encodeuri.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/number.h"
#include "toolbelt/user.h"
#include "xml/microsoftxmlparser.h"

CXString DeviceWebService::WithoutCreationTime(const CXString& text)
{
    const int start = text.Find("<date-time-at-creation syntax");
    if (start < 0) {
        return text;
    }
    const CXString closing("</date-time-at-creation>");
    const int end = text.Find(closing, start);
    if (end < 0) {
        return text;
    }
    return text.Left(start) + text.Mid(end + closing.GetLength());
}

CXString DeviceWebService::EncodeParameter(const CXString& text)
{
    CXString encoded = text;
    XHttp::UnderscoreEncodeStringForUseAsUrlParameter(encoded);
    return encoded;
}

CXString DeviceWebService::EncodeDomainParameter(const CXString& text)
{
    return TavikUtilities::EncodeURI(EncodeParameter(text));
}

CXString DeviceWebService::AnswerText(const ByteBuffer& answer)
{
    return answer.getAsStringValueFromAnsiBuffer();
}

bool DeviceWebService::AnswerHolds(const ByteBuffer& answer, const CXString& marker)
{
    return AnswerText(answer).Find(marker) >= 0;
}

bool DeviceWebService::AnswersDiffer(const ByteBuffer& fresh, const ByteBuffer& held)
{
    if (fresh.GetSize() != held.GetSize()) {
        return true;
    }
    return WithoutCreationTime(AnswerText(fresh)) != WithoutCreationTime(AnswerText(held));
}

CXString DeviceWebService::DescribeMissingAnswer(int transferResult)
{
    return transferResult == XHttp::kSucceeded ? CXString("empty")
                                               : TavikUtilities::formatString("transfer result %d", transferResult);
}

void DeviceWebService::CheckWellFormed(const ByteBuffer& answer)
{
    MicrosoftXmlParser parser("Don't know", false);
    parser.parse(answer.GetData(), answer.GetSize());
}

std::int32_t DeviceWebService::NumberFromText(const CXString& text)
{
    CXString trimmed = text;
    Number number;
    number.SetValue(trimmed.Trim());
    return number.GetIntValue(0.499999);
}

CXString DeviceWebService::PrinterAttributesRequest(const CXString& language, const char* requestedAttributes)
{
    const User user("PrinterDriver");
    return TavikUtilities::formatString(
        "get-printer-attributes?attributes-charset=utf-8&attributes-natural-language=%s&document-format=%s"
        "&job-originating-user-name=%s&job-originating-user-domain=%s&requested-attributes=%s",
        EncodeParameter(language), EncodeParameter("application/octet-stream"),
        EncodeParameter(user.GetCurrentUserName()), EncodeParameter(user.GetCurrentUsersDomain()),
        CXString(requestedAttributes));
}

bool DeviceWebService::DownloadAnswer(const ManualResetEvent* stopEvent, const CXString& host,
                                      const CXString& request, bool quick, ByteBuffer& answer, int& result)
{
    const std::uint32_t timeout = quick ? kQuickAttemptMilliseconds : kSingleAttemptMilliseconds;
    for (int attempt = 0; attempt < (quick ? 2 : 1); ++attempt) {
        XHttp http(stopEvent, timeout, nullptr);
        result = http.DownloadHttpContent(host, request, answer, true, nullptr, nullptr);
        if (result == XHttp::kSucceeded && answer.GetSize() != 0) {
            if (answer.GetSize() > kMaxDocumentBytes) {
                answer.Clear();
                result = XHttp::kFailed;
                return false;
            }
            return true;
        }
        if (result == XHttp::kCancelled) {
            return false;
        }
    }
    return false;
}

CXString DeviceWebService::CleanPrinterElements(const ByteBuffer& answer)
{
    const CXString text = AnswerText(answer);
    if (text.Find(kPrinterElementsMarker) < 0) {
        return CXString();
    }
    return WithoutCreationTime(text);
}

ByteBuffer DeviceWebService::AnsiBytes(const CXString& text)
{
    const std::string bytes = TavikUtilities::ConvertToAnsi(text);
    return ByteBuffer(bytes.data(), bytes.size());
}

bool DeviceWebService::DownloadPrinterElements(const ManualResetEvent* stopEvent, const CXString& host,
                                               const CXString& language, const char* requestedAttributes, bool quick,
                                               ByteBuffer& document, int& result)
{
    ByteBuffer answer;
    if (!DownloadAnswer(stopEvent, host, PrinterAttributesRequest(language, requestedAttributes), quick, answer,
                        result)) {
        return false;
    }
    ByteBuffer cleaned = AnsiBytes(CleanPrinterElements(answer));
    if (cleaned.GetSize() != 0) {
        try {
            CheckWellFormed(cleaned);
        } catch (const ExceptionXmlParseFailure&) {
            result = XHttp::kFailed;
            return false;
        }
    }
    document = std::move(cleaned);
    return true;
}

CXString DeviceWebService::KeywordForDeviceName(const CXString& name)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string keyword;
    for (const unsigned char c : name.ToUtf8()) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.';
        if (kept) {
            keyword.push_back(static_cast<char>(c));
        } else {
            keyword.push_back('_');
            keyword.push_back(kDigits[c >> 4]);
            keyword.push_back(kDigits[c & 0x0F]);
        }
    }
    return CXString::FromUtf8(keyword);
}
