// What the sources that ask the device web service share: the encoding of
// request parameters, reading answers as ANSI text, recognising an answer by
// its marker, telling a changed answer from one that differs only in its
// creation time, and numbers in answer texts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "win/manualresetevent.h"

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

    // Device documents larger than this are refused before they are parsed.
    static constexpr std::size_t kMaxDocumentBytes = 4u * 1024u * 1024u;
    static constexpr const char* kPrinterElementsMarker = "<GetPrinterElementsResponse";
    // The quick flag gives two attempts of at most kQuickAttemptMilliseconds
    // each; without it one of at most kSingleAttemptMilliseconds.
    static constexpr std::uint32_t kQuickAttemptMilliseconds = 5000;
    static constexpr std::uint32_t kSingleAttemptMilliseconds = 10000;

    // "get-printer-attributes?..." for the language, the current user and
    // domain and the requested attributes (a comma-separated list).
    static CXString PrinterAttributesRequest(const CXString& language, const char* requestedAttributes);
    // Sends the request to the host once, or twice with the quick flag when
    // the first gave no answer; true when an answer of at most
    // kMaxDocumentBytes arrived. The result is the last transfer's.
    static bool DownloadAnswer(const ManualResetEvent* stopEvent, const CXString& host, const CXString& request,
                               bool quick, ByteBuffer& answer, int& result);
    // One get-printer-attributes download (DownloadAnswer) of the requested
    // attributes, cleaned (CleanPrinterElements) into the document in the
    // ANSI code page. False, the document untouched, when the transfer gave
    // no answer or the answer is not well-formed XML; the result is the
    // transfer's. Answers that are no printer-elements response give an
    // empty document and true.
    static bool DownloadPrinterElements(const ManualResetEvent* stopEvent, const CXString& host,
                                        const CXString& language, const char* requestedAttributes, bool quick,
                                        ByteBuffer& document, int& result);
    // A get-printer-attributes answer made fit to keep and compare: empty
    // when it is not such a response, without its first creation-time
    // element otherwise.
    static CXString CleanPrinterElements(const ByteBuffer& answer);
    // The text in the system's ANSI code page.
    static ByteBuffer AnsiBytes(const CXString& text);
    // The first "<date-time-at-creation syntax" ... "</date-time-at-creation>"
    // taken out.
    static CXString WithoutCreationTime(const CXString& text);

    // A name the device gave, made fit to name a run-time value of the data
    // model (which takes only letters, digits, '-' and '.' besides '_'):
    // every other byte of its UTF-8 form, '_' included, becomes '_' and two
    // upper-case hex digits. Equal names give equal keywords.
    static CXString KeywordForDeviceName(const CXString& name);

    // The decimal number of a text, rounded as the library rounds; 0 when the
    // text is no number.
    static std::int32_t NumberFromText(const CXString& text);
};
