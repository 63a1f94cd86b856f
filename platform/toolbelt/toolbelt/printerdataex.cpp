// The printer's data below a key, its global default DEVMODE and handles
// with every access right.
#include "spooler/printerhandle.h"
#include "toolbelt/printer.h"
#include "win/devmode.h"
#include "win/lasterror.h"
#include "win/statedatabase.h"

namespace {

const char* const kPrinterDataExSettingsKey = "Printer";

std::string PrinterDataExHive(const CXString& printerName)
{
    return "printer:" + printerName.ToUtf8();
}

// Runs one write of the store; a refusal is an error code, never an
// exception, as the print system answers such calls.
template <class Write>
DWORD PrinterDataExWrite(Write&& write)
{
    try {
        write();
        return ERROR_SUCCESS;
    } catch (const StateDatabaseError&) {
        return ERROR_INVALID_PARAMETER;
    }
}

}  // namespace

std::vector<CXString> Printer::EnumPrinterDataEx(const CXString& key) const
{
    std::vector<CXString> names;
    if (m_printer == nullptr) {
        return names;
    }
    for (const std::string& name : StateDatabase().EnumValueNames(PrinterDataExHive(m_printerName), key.ToUtf8())) {
        names.push_back(CXString::FromUtf8(name));
    }
    return names;
}

bool Printer::GetPrinterDataEx(const CXString& key, const CXString& valueName, ByteBuffer& bytes, DWORD* type) const
{
    bytes.Clear();
    if (type != nullptr) {
        *type = 0;
    }
    if (m_printer == nullptr) {
        return false;
    }
    std::optional<StateValue> value;
    try {
        value = StateDatabase().ReadValue(PrinterDataExHive(m_printerName), key.ToUtf8(), valueName.ToUtf8());
    } catch (const StateDatabaseError&) {
        // A name the store cannot hold names no value.
        return false;
    }
    if (!value) {
        return false;
    }
    bytes = ByteBuffer(value->data.data(), value->data.size());
    if (type != nullptr) {
        *type = value->type;
    }
    return true;
}

CXString Printer::GetPrinterDataString(const CXString& key, const CXString& valueName) const
{
    ByteBuffer bytes;
    DWORD type = 0;
    if (!GetPrinterDataEx(key, valueName, bytes, &type) || (type != REG_SZ && type != REG_MULTI_SZ)) {
        return CXString();
    }
    StateValue value;
    value.type = REG_SZ;
    value.data.assign(bytes.GetData(), bytes.GetData() + bytes.GetSize());
    const auto text = value.AsString();
    return text ? CXString(*text) : CXString();
}

DWORD Printer::SetPrinterDataExWrapper(const CXString& key, const CXString& valueName, DWORD type,
                                       const ByteBuffer& bytes) const
{
    if (m_printer == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    StateValue value;
    value.type = type;
    value.data.assign(bytes.GetData(), bytes.GetData() + bytes.GetSize());
    return PrinterDataExWrite([&] {
        StateDatabase().WriteValue(PrinterDataExHive(m_printerName), key.ToUtf8(), valueName.ToUtf8(), value);
    });
}

DWORD Printer::DeletePrinterDataExWrapper(const CXString& key, const CXString& valueName) const
{
    if (m_printer == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    bool existed = false;
    const DWORD result = PrinterDataExWrite([&] {
        existed = StateDatabase().DeleteValue(PrinterDataExHive(m_printerName), key.ToUtf8(), valueName.ToUtf8());
    });
    return result == ERROR_SUCCESS && !existed ? ERROR_FILE_NOT_FOUND : result;
}

DWORD Printer::ZeroOutPrinterData(HANDLE printer, const CXString& key, const CXString& valueName, DWORD type)
{
    const std::uint8_t zeros[4] = {};
    return Printer(printer).SetPrinterDataExWrapper(key, valueName, type, ByteBuffer(zeros, sizeof(zeros)));
}

bool Printer::GetGlobalDefaultDevmode(ByteBuffer& devmode) const
{
    if (!GetPrinterDataEx(kPrinterDataExSettingsKey, kGlobalDefaultDevmodeValue, devmode) ||
        !IsDevmodeWithinBytes(devmode.GetData(), devmode.GetSize())) {
        devmode.Clear();
        return false;
    }
    return true;
}

void Printer::SetGlobalDefaultDevmode(const ByteBuffer& devmode) const
{
    SetPrinterDataExWrapper(kPrinterDataExSettingsKey, kGlobalDefaultDevmodeValue, REG_BINARY, devmode);
}

HANDLE Printer::CreateAllAccessHandle() const
{
    HANDLE handle = nullptr;
    if (m_printer == nullptr || OpenPrinterW(m_printerName.c_str(), &handle, nullptr) == FALSE) {
        return nullptr;
    }
    return handle;
}
