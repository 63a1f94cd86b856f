// A printer's forms database: the print system's predefined forms (paper
// numbers 1 to 118) followed by the printer's own forms, which live in the
// machine-state database with the printer's data (hive "printer:<printer
// name>", key "Forms", one binary value per form, named by the form). The
// form at index i has the paper number i + 1. Names compare without regard
// to case, as the print system compares them. Failures of the store throw
// ExceptionPrinterFailure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "spooler/predefinedforms.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "win/windows.h"

// One form in the fixed byte form every module computes the forms CRC
// over, little-endian. A printer's own form is stored in this form too;
// its number is given again when it is read.
#pragma pack(push, 1)
struct CFormRecord {
    std::uint16_t wNumber;        // paper number, index + 1
    std::uint16_t wReserved;
    std::uint32_t dwFlags;        // CForms::kUserForm, kBuiltInForm or kPrinterForm
    char16_t name[64];            // NUL-terminated
    std::int32_t width;           // thousandths of a millimetre
    std::int32_t length;
    std::int32_t imageableLeft;   // the printable area, thousandths of a millimetre
    std::int32_t imageableTop;
    std::int32_t imageableRight;
    std::int32_t imageableBottom;
    char16_t secondName[64];      // NUL-terminated, may be empty
    std::uint32_t dwReserved;
};
#pragma pack(pop)
static_assert(sizeof(CFormRecord) == 292);
static_assert(offsetof(CFormRecord, dwFlags) == 4);
static_assert(offsetof(CFormRecord, name) == 8);
static_assert(offsetof(CFormRecord, width) == 136);
static_assert(offsetof(CFormRecord, imageableLeft) == 144);
static_assert(offsetof(CFormRecord, secondName) == 160);
static_assert(offsetof(CFormRecord, dwReserved) == 288);
static_assert(sizeof(CFormRecord) == kStoredFormRecordSize);
static_assert(offsetof(CFormRecord, width) == kStoredFormWidthOffset);
static_assert(offsetof(CFormRecord, length) == kStoredFormLengthOffset);

class CForms {
public:
    static constexpr std::uint32_t kUserForm = 0;
    static constexpr std::uint32_t kBuiltInForm = 1;
    static constexpr std::uint32_t kPrinterForm = 2;
    static constexpr std::size_t kPredefinedFormCount = ::kPredefinedFormCount;
    static constexpr const char* kFormsKey = kPrinterFormsKey;

    // A handle that is not open gives a database without forms. Without
    // the printer's forms only the predefined ones are held.
    CForms(HANDLE printer, bool withPrinterForms);

    std::size_t GetCount() const { return m_forms.size(); }
    const std::vector<CFormRecord>& GetForms() const { return m_forms; }
    // The form of that name, null when there is none.
    const CFormRecord* GetFormW(const CXString& name) const;
    // The form array in its fixed byte form, the records one after another.
    ByteBuffer GetFormArrayBytes() const;

    // Adds one of the printer's own forms to the store and to this object.
    // False, nothing changed, for a printer that is not open, an empty name
    // or one of 64 characters or more, a name that is already a form, or a
    // size that is not positive.
    bool AddFormW(const CXString& name, std::int32_t width, std::int32_t length, std::uint32_t flags = kUserForm,
                  const CXString& secondName = CXString());

private:
    void AddPredefinedForms();
    void AddPrinterForms();
    void Append(CFormRecord record);

    HANDLE m_printer;
    std::vector<CFormRecord> m_forms;
};
