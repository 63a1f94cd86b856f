// What the sources that ask the device web service share: the encoding of
// request parameters, reading answers as ANSI text, recognising an answer by
// its marker, telling a changed answer from one that differs only in its
// creation time, and numbers in answer texts.
#pragma once

#include <cstdint>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"

class DeviceWebService {
public:
    // A text underscore-encoded for a query parameter.
    static CXString EncodeParameter(const CXString& text);
    // A domain underscore-encoded, then URI-encoded.
    static CXString EncodeDomainParameter(const CXString& text);

    static CXString AnswerText(const ByteBuffer& answer);
    static bool AnswerHolds(const ByteBuffer& answer, const CXString& marker);
    // True when the sizes differ, or the texts differ once the first element
    // "<date-time-at-creation syntax" ... "</date-time-at-creation>" is taken
    // out of each.
    static bool AnswersDiffer(const ByteBuffer& fresh, const ByteBuffer& held);

    // Why a transfer gave no answer, for the trace: "empty" (result 0) or its result.
    static CXString DescribeMissingAnswer(int transferResult);
    // Throws ExceptionXmlParseFailure unless the answer is well-formed XML.
    static void CheckWellFormed(const ByteBuffer& answer);

    // The decimal number of a text, rounded as the library rounds; 0 when the
    // text is no number.
    static std::int32_t NumberFromText(const CXString& text);
};
