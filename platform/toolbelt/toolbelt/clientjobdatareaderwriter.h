// The client job data of one spooler job, as the driver parts read it: a
// parameter list of numbered items, each a 32-bit number or a text, kept by
// the print system with the job (spooler/clientjobdata.h).
//
// Byte form (the list as the job carries it): UTF-16LE text without a
// terminator, items separated by semicolons, each item a name, an equals
// sign and the value. A name is a type letter followed by the decimal item
// id: "L" for a 32-bit item (the value a signed decimal number), "S" for a
// text item (the value with "%" written as "%25" and ";" as "%3B", so that a
// value never holds a separator). Byte items travel as text items holding
// their Base64 form. For example "L12=5;S40=Draft%3B internal;".
//
// The list is the job's, written by whoever printed it, and is read with
// care: bytes beyond kMaxClientJobDataBytes, an odd byte count or more than
// kMaxParameters items read as no items at all; an entry whose name is not
// a type letter and a whole decimal id from 1 to 0xFFFFFFFF is no item; a
// value not of its type's form is not answered. Of items with the same name
// the first one counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "win/windows.h"

class ClientJobDataReaderWriter {
public:
    static constexpr std::size_t kMaxClientJobDataBytes = 16u * 1024u * 1024u;
    static constexpr std::size_t kMaxParameters = 4096;

    // Reads the job's list; a printer handle that is not open, a job without
    // client job data or a list that does not pass the checks gives no items.
    ClientJobDataReaderWriter(HANDLE printer, DWORD jobId);
    virtual ~ClientJobDataReaderWriter();
    ClientJobDataReaderWriter(const ClientJobDataReaderWriter&) = delete;
    ClientJobDataReaderWriter& operator=(const ClientJobDataReaderWriter&) = delete;

    HANDLE GetPrinterHandle() const { return m_hPrinter; }
    DWORD GetJobId() const { return m_dwJobId; }

    // The list's text as the job holds it (empty when it gave no items):
    // the index of the items, in their order.
    const CXString& GetIndexString() const { return m_strIndex; }

    // False (the value left as it was) when the list holds no item of that
    // type and id, or its value is not of the type's form.
    bool GetStringFromParameterList(std::uint32_t id, CXString& value) const;
    bool GetLongFromParameterList(std::uint32_t id, std::int32_t& value) const;
    // The text item's Base64 value decoded.
    bool GetByteBufferFromParameterList(std::uint32_t id, ByteBuffer& value) const;

    // The id of an item name after its type letter: its whole decimal
    // number, or 0 when it is no number from 1 to 0xFFFFFFFF.
    static std::uint32_t ParseParameterId(std::u16string_view digits);

    // Writing: the edits change the list held here (the getters see them at
    // once); CommitAdditions stores the list with the job. Every entry of
    // the id, of either type, is removed. An addition that would take the
    // list beyond its limits is refused (false) and the list stays as it
    // was; id 0 is no item.
    void RemoveParameter(std::uint32_t id);
    bool AddStringParameter(std::uint32_t id, const CXString& value);
    bool AddLongParameter(std::uint32_t id, std::int32_t value);
    // False when the job could not take the list (a printer handle that is
    // not open, job id 0).
    bool CommitAdditions();

private:
    struct Parameter {
        char16_t type;
        std::uint32_t id;
        // The value's place in the index.
        std::size_t start;
        std::size_t length;
    };

    // Takes the list's text; false when it does not pass the checks.
    bool ParseList(std::u16string text);
    bool AddEntry(char16_t type, std::uint32_t id, std::u16string_view value);
    const Parameter* FindParameter(char16_t type, std::uint32_t id) const;
    std::u16string_view ValueOf(const Parameter& parameter) const;

    HANDLE m_hPrinter;
    DWORD m_dwJobId;
    CXString m_strIndex;
    std::vector<Parameter> m_parameters;
};
