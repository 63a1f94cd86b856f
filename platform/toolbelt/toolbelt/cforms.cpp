#include "toolbelt/cforms.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>

#include "spooler/printerhandle.h"
#include "spooler/predefinedforms.h"
#include "toolbelt/staterequest.h"
#include "win/statedatabase.h"

namespace {

const char* const kFormsSource = "toolbelt/cforms";
constexpr std::size_t kFormNameCapacity = 64;

std::string FormsHive(HANDLE printer)
{
    return "printer:" + Utf16ToUtf8(GetPrinterNameFromHandle(printer));
}

// Copies the text into the field, cut to leave room for the terminator.
void CopyFormName(char16_t (&field)[kFormNameCapacity], const CXString& text)
{
    std::fill(std::begin(field), std::end(field), u'\0');
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(text.GetLength()), kFormNameCapacity - 1);
    std::copy_n(text.Str().data(), length, field);
}

CXString FormNameOf(const char16_t (&field)[kFormNameCapacity])
{
    std::size_t length = 0;
    while (length < kFormNameCapacity && field[length] != u'\0') {
        ++length;
    }
    return CXString(field, length);
}

CFormRecord MakeFormRecord(const CXString& name, std::int32_t width, std::int32_t length, std::uint32_t flags,
                           const CXString& secondName)
{
    CFormRecord record{};
    record.dwFlags = flags;
    CopyFormName(record.name, name);
    record.width = width;
    record.length = length;
    record.imageableRight = width;
    record.imageableBottom = length;
    CopyFormName(record.secondName, secondName);
    return record;
}

}  // namespace

CForms::CForms(HANDLE printer, bool withPrinterForms) : m_printer(printer)
{
    if (GetPrinterNameFromHandle(printer).empty()) {
        return;
    }
    AddPredefinedForms();
    if (withPrinterForms) {
        AddPrinterForms();
    }
}

void CForms::Append(CFormRecord record)
{
    record.wNumber = static_cast<std::uint16_t>(m_forms.size() + 1);
    m_forms.push_back(record);
}

void CForms::AddPredefinedForms()
{
    const PredefinedForm* forms = GetPredefinedForms();
    for (std::size_t i = 0; i < kPredefinedFormCount; ++i) {
        Append(MakeFormRecord(forms[i].name, forms[i].width, forms[i].length, kBuiltInForm, CXString()));
    }
}

void CForms::AddPrinterForms()
{
    const std::string hive = FormsHive(m_printer);
    const std::vector<std::string> names = RunStateRequest<ExceptionPrinterFailure>(
        kFormsSource, __LINE__, "CForms::CForms", [&] { return StateDatabase().EnumValueNames(hive, kFormsKey); });
    for (const std::string& valueName : names) {
        const std::optional<StateValue> value = RunStateRequest<ExceptionPrinterFailure>(
            kFormsSource, __LINE__, "CForms::CForms",
            [&] { return StateDatabase().ReadValue(hive, kFormsKey, valueName); });
        // Stored forms may come from any process: only whole records of a
        // sensible size count.
        if (!value || value->type != StateValueType::kBinary || value->data.size() != sizeof(CFormRecord)) {
            continue;
        }
        CFormRecord stored;
        std::memcpy(&stored, value->data.data(), sizeof stored);
        const CXString name = CXString::FromUtf8(valueName);
        if (name.IsEmpty() || name.GetLength() >= static_cast<int>(kFormNameCapacity) || stored.width <= 0 ||
            stored.length <= 0 || stored.width > kLargestFormSide || stored.length > kLargestFormSide ||
            GetFormW(name) != nullptr) {
            continue;
        }
        stored.secondName[kFormNameCapacity - 1] = u'\0';
        Append(MakeFormRecord(name, stored.width, stored.length, stored.dwFlags, FormNameOf(stored.secondName)));
    }
}

const CFormRecord* CForms::GetFormW(const CXString& name) const
{
    for (const CFormRecord& form : m_forms) {
        if (FormNameOf(form.name).CompareNoCase(name) == 0) {
            return &form;
        }
    }
    return nullptr;
}

ByteBuffer CForms::GetFormArrayBytes() const
{
    return ByteBuffer(m_forms.data(), m_forms.size() * sizeof(CFormRecord));
}

bool CForms::AddFormW(const CXString& name, std::int32_t width, std::int32_t length, std::uint32_t flags,
                      const CXString& secondName)
{
    if (GetPrinterNameFromHandle(m_printer).empty() || name.IsEmpty() ||
        name.GetLength() >= static_cast<int>(kFormNameCapacity) || width <= 0 || length <= 0 ||
        width > kLargestFormSide || length > kLargestFormSide || GetFormW(name) != nullptr) {
        return false;
    }
    const CFormRecord record = MakeFormRecord(name, width, length, flags, secondName);
    StateValue value;
    value.type = StateValueType::kBinary;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
    value.data.assign(bytes, bytes + sizeof record);
    RunStateRequest<ExceptionPrinterFailure>(kFormsSource, __LINE__, "CForms::AddFormW", [&] {
        StateDatabase().WriteValue(FormsHive(m_printer), kFormsKey, name.ToUtf8(), value);
    });
    Append(record);
    return true;
}
