#include "toolbelt/clientjobdatareaderwriter.h"

#include <algorithm>
#include <limits>
#include <string>
#include <optional>
#include <utility>

#include "spooler/clientjobdata.h"
#include "toolbelt/base64.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/hexdigit.h"
#include "toolbelt/secretbytes.h"
#include "toolbelt/trace.h"

namespace {

// The text of a value as its writer escaped it; nothing for a "%" that is
// not followed by two hexadecimal digits.
std::optional<std::u16string> ClientJobDataUnescaped(std::u16string_view value)
{
    std::u16string text;
    text.reserve(value.size());
    for (std::size_t at = 0; at < value.size(); ++at) {
        if (value[at] != u'%') {
            text.push_back(value[at]);
            continue;
        }
        const int high = at + 2 < value.size() ? TavikUtilities::HexDigitValue(value[at + 1]) : -1;
        const int low = high >= 0 ? TavikUtilities::HexDigitValue(value[at + 2]) : -1;
        if (low < 0) {
            return std::nullopt;
        }
        text.push_back(static_cast<char16_t>(high * 16 + low));
        at += 2;
    }
    return text;
}

// A text value as the list carries it: "%" and ";" written as escapes, so
// that a value never holds a separator.
std::u16string ClientJobDataEscaped(std::u16string_view value)
{
    std::u16string text;
    text.reserve(value.size());
    for (const char16_t unit : value) {
        if (unit == u'%') {
            text += u"%25";
        } else if (unit == u';') {
            text += u"%3B";
        } else {
            text.push_back(unit);
        }
    }
    return text;
}

}  // namespace

ClientJobDataReaderWriter::ClientJobDataReaderWriter(HANDLE printer, DWORD jobId)
    : m_hPrinter(printer), m_dwJobId(jobId)
{
    const std::optional<std::vector<std::uint8_t>> bytes = GetClientJobData(printer, jobId, kMaxClientJobDataBytes);
    if (!bytes || bytes->empty()) {
        return;
    }
    if (bytes->size() % 2 != 0) {
        TavikTrace::Write(TavikUtilities::formatString(
            "ClientJobDataReaderWriter: the client job data of job %u is no UTF-16 text", jobId));
        return;
    }
    std::u16string text(bytes->size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char16_t>((*bytes)[2 * i] | ((*bytes)[2 * i + 1] << 8));
    }
    if (!ParseList(std::move(text))) {
        TavikTrace::Write(TavikUtilities::formatString(
            "ClientJobDataReaderWriter: the client job data of job %u holds more than %u items", jobId,
            static_cast<unsigned>(kMaxParameters)));
    }
}

// The list may carry a job's secrets (a passcode): its text is wiped with
// the object.
ClientJobDataReaderWriter::~ClientJobDataReaderWriter()
{
    TavikUtilities::WipeSecret(m_strIndex);
}

std::uint32_t ClientJobDataReaderWriter::ParseParameterId(std::u16string_view digits)
{
    if (digits.empty()) {
        return 0;
    }
    std::uint64_t id = 0;
    for (const char16_t c : digits) {
        if (c < u'0' || c > u'9') {
            return 0;
        }
        id = id * 10 + static_cast<std::uint64_t>(c - u'0');
        if (id > std::numeric_limits<std::uint32_t>::max()) {
            return 0;
        }
    }
    return static_cast<std::uint32_t>(id);
}

bool ClientJobDataReaderWriter::ParseList(std::u16string text)
{
    std::vector<Parameter> parameters;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(u';', start);
        if (end == std::u16string::npos) {
            end = text.size();
        }
        const std::u16string_view entry(text.data() + start, end - start);
        const std::size_t equals = entry.find(u'=');
        if (equals != std::u16string_view::npos && equals > 0 && (entry[0] == u'L' || entry[0] == u'S')) {
            const std::uint32_t id = ParseParameterId(entry.substr(1, equals - 1));
            if (id != 0) {
                if (parameters.size() == kMaxParameters) {
                    return false;
                }
                parameters.push_back(Parameter{entry[0], id, start + equals + 1, entry.size() - equals - 1});
            }
        }
        start = end + 1;
    }
    m_strIndex = CXString(std::move(text));
    m_parameters = std::move(parameters);
    return true;
}

const ClientJobDataReaderWriter::Parameter* ClientJobDataReaderWriter::FindParameter(char16_t type,
                                                                                     std::uint32_t id) const
{
    for (const Parameter& parameter : m_parameters) {
        if (parameter.type == type && parameter.id == id) {
            return &parameter;
        }
    }
    return nullptr;
}

std::u16string_view ClientJobDataReaderWriter::ValueOf(const Parameter& parameter) const
{
    return std::u16string_view(m_strIndex.Str()).substr(parameter.start, parameter.length);
}

bool ClientJobDataReaderWriter::GetStringFromParameterList(std::uint32_t id, CXString& value) const
{
    const Parameter* parameter = FindParameter(u'S', id);
    if (parameter == nullptr) {
        return false;
    }
    std::optional<std::u16string> text = ClientJobDataUnescaped(ValueOf(*parameter));
    if (!text) {
        return false;
    }
    value = CXString(std::move(*text));
    return true;
}

bool ClientJobDataReaderWriter::GetLongFromParameterList(std::uint32_t id, std::int32_t& value) const
{
    const Parameter* parameter = FindParameter(u'L', id);
    if (parameter == nullptr) {
        return false;
    }
    std::u16string_view digits = ValueOf(*parameter);
    const bool negative = !digits.empty() && digits[0] == u'-';
    if (negative) {
        digits.remove_prefix(1);
    }
    if (digits.empty()) {
        return false;
    }
    std::int64_t number = 0;
    for (const char16_t c : digits) {
        if (c < u'0' || c > u'9') {
            return false;
        }
        number = number * 10 + (c - u'0');
        if (number > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) {
            return false;
        }
    }
    number = negative ? -number : number;
    if (number > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    value = static_cast<std::int32_t>(number);
    return true;
}

bool ClientJobDataReaderWriter::GetByteBufferFromParameterList(std::uint32_t id, ByteBuffer& value) const
{
    CXString text;
    if (!GetStringFromParameterList(id, text)) {
        return false;
    }
    const std::u16string& base64 = text.Str();
    const int length = static_cast<int>(base64.size());
    ByteBuffer bytes(static_cast<std::size_t>(TavikUtilities::Base64DecodeGetRequiredLength(length)));
    int decoded = static_cast<int>(bytes.GetSize());
    if (!TavikUtilities::Base64Decode(base64.c_str(), length, bytes.GetData(), &decoded)) {
        return false;
    }
    bytes.SetSize(static_cast<std::size_t>(decoded));
    value = std::move(bytes);
    return true;
}

void ClientJobDataReaderWriter::RemoveParameter(std::uint32_t id)
{
    if (id == 0) {
        return;
    }
    std::u16string text;
    const std::u16string& index = m_strIndex.Str();
    std::size_t kept = 0;
    for (const Parameter& parameter : m_parameters) {
        if (parameter.id != id) {
            continue;
        }
        // The entry runs from its name (the type letter and the id) to its
        // separator.
        const std::size_t nameStart = index.rfind(u';', parameter.start - 1);
        const std::size_t begin = nameStart == std::u16string::npos ? 0 : nameStart + 1;
        text.append(index, kept, begin - kept);
        kept = std::min(index.size(), parameter.start + parameter.length + 1);
    }
    if (kept == 0) {
        return;
    }
    text.append(index, kept, std::u16string::npos);
    std::u16string old = index;
    ParseList(std::move(text));
    TavikUtilities::WipeSecret(old.data(), old.size() * sizeof(char16_t));
}

bool ClientJobDataReaderWriter::AddEntry(char16_t type, std::uint32_t id, std::u16string_view value)
{
    if (id == 0 || m_parameters.size() >= kMaxParameters) {
        return false;
    }
    std::u16string text = m_strIndex.Str();
    if (!text.empty() && text.back() != u';') {
        text.push_back(u';');
    }
    text.push_back(type);
    for (const char c : std::to_string(id)) {
        text.push_back(static_cast<char16_t>(c));
    }
    text.push_back(u'=');
    text.append(value);
    text.push_back(u';');
    if (text.size() * sizeof(char16_t) > kMaxClientJobDataBytes) {
        TavikUtilities::WipeSecret(text.data(), text.size() * sizeof(char16_t));
        return false;
    }
    std::u16string old = m_strIndex.Str();
    const bool parsed = ParseList(std::move(text));
    TavikUtilities::WipeSecret(old.data(), old.size() * sizeof(char16_t));
    return parsed;
}

bool ClientJobDataReaderWriter::AddStringParameter(std::uint32_t id, const CXString& value)
{
    std::u16string escaped = ClientJobDataEscaped(value.Str());
    const bool added = AddEntry(u'S', id, escaped);
    TavikUtilities::WipeSecret(escaped.data(), escaped.size() * sizeof(char16_t));
    return added;
}

bool ClientJobDataReaderWriter::AddLongParameter(std::uint32_t id, std::int32_t value)
{
    const std::string digits = std::to_string(value);
    return AddEntry(u'L', id, std::u16string(digits.begin(), digits.end()));
}

bool ClientJobDataReaderWriter::CommitAdditions()
{
    const std::u16string& text = m_strIndex.Str();
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() * 2);
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    const bool stored = SetClientJobData(m_hPrinter, m_dwJobId, bytes) != FALSE;
    TavikUtilities::WipeSecret(bytes);
    return stored;
}
