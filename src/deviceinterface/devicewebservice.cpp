#include "deviceinterface/devicewebservice.h"

#include "netkit/xhttp.h"
#include "toolbelt/encodeuri.h"
#include "toolbelt/number.h"
#include "xml/microsoftxmlparser.h"

namespace {

CXString WithoutFirstCreationTime(CXString text)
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

}  // namespace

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
    return WithoutFirstCreationTime(AnswerText(fresh)) != WithoutFirstCreationTime(AnswerText(held));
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
