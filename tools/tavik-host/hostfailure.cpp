/*
 * Turns exceptions, error numbers and caller-given text into short wording for a message. An
 * exception's own message is preferred, with the words of its class name and then plain "failed"
 * behind it, so a description is not left empty.
 */
#include "hostfailure.h"

#include <cctype>
#include <cstring>

#include "printabletext.h"
#include "toolbelt/trace.h"

namespace {

// "ExceptionPrivateDevmodeBlockFull" -> "private devmode block full".
std::string HostFailureWordsOfClassName(const std::string& className)
{
    std::string name = className;
    // Searching back from position 0 tests the prefix alone; 9 is its length. The bare name
    // "Exception" leaves nothing and ends as "failed".
    if (name.rfind("Exception", 0) == 0) {
        name.erase(0, 9);
    }
    std::string words;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // A capital starts a word after a small letter or before one, which keeps a run of
        // capitals together: "PDLFileMissing" becomes "pdl file missing".
        const bool startsWord = std::isupper(c) != 0 && i > 0 &&
                                (std::islower(static_cast<unsigned char>(name[i - 1])) != 0 ||
                                 (i + 1 < name.size() && std::islower(static_cast<unsigned char>(name[i + 1])) != 0));
        if (startsWord) {
            words.push_back(' ');
        }
        words.push_back(static_cast<char>(std::tolower(c)));
    }
    return words.empty() ? std::string("failed") : words;
}

}  // namespace

std::string DescribeFailure(const TavikException& failure)
{
    TavikTrace::Write(CXString("tavik-host: ") + failure.GetDisplayString());
    const CXString& message = failure.GetMessage();
    bool blank = true;
    // An empty message skips the loop and counts as blank too.
    for (const char16_t c : message.Str()) {
        blank = blank && (c == u' ' || c == u'\t');
    }
    if (!blank) {
        return PrintableText(message);
    }
    return HostFailureWordsOfClassName(failure.GetExceptionClassName().ToUtf8());
}

std::string DescribeFailure(const std::exception& failure)
{
    const std::string what = failure.what();
    return what.empty() ? std::string("failed") : PrintableText(what);
}

std::string WithSystemReason(const std::string& text, int error)
{
    return error != 0 ? text + " (" + std::strerror(error) + ")" : text;
}

std::string QuotedInput(const std::string& utf8)
{
    // Counts UTF-16 units before escaping: 80 pass whole, 81 are cut.
    constexpr std::size_t kShown = 80;
    const CXString text = CXString::FromUtf8(utf8);
    if (text.Str().size() <= kShown) {
        return PrintableText(text);
    }
    std::u16string head = text.Str().substr(0, kShown);
    // Never cut a surrogate pair in two.
    if (!head.empty() && head.back() >= 0xD800 && head.back() <= 0xDBFF) {
        head.pop_back();
    }
    return PrintableText(CXString(std::move(head))) + "...";
}
