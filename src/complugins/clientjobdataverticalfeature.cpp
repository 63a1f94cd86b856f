/*
 * Keeps a job's parameters in two places, m_jobData and the inherited client job data list, and
 * copies such a list into a plug-in device. Binary values are first turned into Base64 text and
 * then take the same path as plain text. The copy is driven by the index string of the list it is
 * given.
 */
#include "complugins/clientjobdataverticalfeature.h"

#include <string_view>

#include "complugins/xoempdev.h"
#include "toolbelt/base64.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/secretbytes.h"
#include "toolbelt/trace.h"

ClientJobDataVerticalFeature::ClientJobDataVerticalFeature(HANDLE printer, DWORD jobId)
    : ClientJobDataReaderWriter(printer, jobId), m_jobData(nullptr, printer)
{
}

ClientJobDataVerticalFeature::ClientJobDataVerticalFeature(HANDLE printer, DWORD jobId, HDC dc)
    : ClientJobDataReaderWriter(printer, jobId), m_jobData(dc, printer)
{
}

ClientJobDataVerticalFeature::~ClientJobDataVerticalFeature() = default;

// The old entry goes before the new one is added, so text that does not fit leaves the list
// without this id although m_jobData already has it. The trace names the id but not the text.
void ClientJobDataVerticalFeature::SetParameter(std::uint32_t id, const CXString& text)
{
    m_jobData.SetStringValue(id, text);
    RemoveParameter(id);
    if (!AddStringParameter(id, text)) {
        TavikTrace::Write(TavikUtilities::formatString(
            "ClientJobDataVerticalFeature: parameter %u does not fit the client job data", id));
    }
}

void ClientJobDataVerticalFeature::SetBase64Parameter(std::uint32_t id, ByteBuffer& bytes)
{
    const int size = static_cast<int>(bytes.GetSize());
    std::u16string text(static_cast<std::size_t>(TavikUtilities::Base64EncodeGetRequiredLength(size, 0)), u'\0');
    // Passed in as the buffer's capacity and returned as the number of characters written, to
    // which the text is then cut.
    int length = static_cast<int>(text.size());
    if (TavikUtilities::Base64Encode(bytes.GetData(), size, text.data(), &length, 0)) {
        text.resize(static_cast<std::size_t>(length));
        SetParameter(id, CXString(std::move(text)));
    }
    // Runs after a failed encoding too, so the caller's bytes are gone either way. The wipe has to
    // come while the buffer still has its size.
    TavikUtilities::WipeSecret(bytes);
    bytes.SetSize(0);
}

// Walks index entries separated by ";". For "L5=1;S7=2" the first name is "L5", the separator is
// at 4, and the next entry starts at 5 with "S7". L entries are copied as longs and S entries as
// strings; other letters and ids that parse to 0 are skipped. The result counts only values that
// were read back from the list.
std::int32_t ClientJobDataVerticalFeature::CopyJobDataToPdev(const ClientJobDataReaderWriter& data, XOemPdev& device)
{
    std::int32_t copied = 0;
    const std::u16string_view index = data.GetIndexString().Str();
    std::size_t at = 0;
    while (at < index.size()) {
        const std::u16string_view rest = index.substr(at);
        const std::u16string_view name = rest.substr(0, rest.find(u'='));
        if (!name.empty() && (name[0] == u'L' || name[0] == u'S')) {
            const std::uint32_t id = ClientJobDataReaderWriter::ParseParameterId(name.substr(1));
            if (id != 0 && name[0] == u'S') {
                CXString text;
                if (data.GetStringFromParameterList(id, text)) {
                    device.SetString(id, text);
                    ++copied;
                }
            } else if (id != 0) {
                std::int32_t value = 0;
                if (data.GetLongFromParameterList(id, value)) {
                    device.SetLong(id, value);
                    ++copied;
                }
            }
        }
        const std::size_t separator = rest.find(u';');
        if (separator == std::u16string_view::npos) {
            break;
        }
        at += separator + 1;
    }
    return copied;
}
