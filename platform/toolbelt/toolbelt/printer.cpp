/*
 * Ties a printer handle to the printer's name and reads or writes that printer's settings. Driver
 * data, port and general settings live in the state database under a hive built from the name,
 * while the DEVMODE of levels 8 and 9 goes through GetPrinterW and SetPrinterW. A failed open or
 * an unknown handle leaves m_printer null; the accessors check this and then return an empty
 * result or do nothing. Most static functions wrap the caller's handle in a short-lived Printer
 * that does not close it. The default DEVMODE functions look for stored bytes first and build a
 * DEVMODE from the driver's capability bits when none fit.
 */
#include "toolbelt/printer.h"

#include "spooler/coredriverdevmode.h"
#include "spooler/printerevents.h"
#include "spooler/printerhandle.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/throwexception.h"
#include "win/devmode.h"
#include "win/statedatabase.h"

#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

const char* const kPrinterDriverDataKey = "PrinterDriverData";
const char* const kPrinterPortKey = "Port";
const char* const kPrinterPortAddressValue = "Address";
const char* const kPrinterPortNameValue = "Name";
const char* const kPrinterPortMonitorValue = "Monitor";
const char* const kPrinterPortNumberValue = "PortNumber";
const char* const kPrinterSettingsKey = "Printer";
const char* const kPrinterSeparatorFileValue = "SeparatorFile";
// Taken from the spooler's own constant, so that both sides keep using one value name.
const char* const kPrinterAttributesValue = kSpoolerAttributesValue;

// The key is the name and not the handle, so two handles of one printer see the same settings.
std::string PrinterHive(const CXString& printerName)
{
    return "printer:" + printerName.ToUtf8();
}

}  // namespace

Printer::Printer(const CXString& printerName) : m_printerName(printerName)
{
    // A failed open is not reported here: the object keeps the name with a null handle, which
    // IsValidHandle and the accessors go by. The reset also keeps the destructor from closing
    // whatever the call left behind.
    if (OpenPrinterW(m_printerName.c_str(), &m_printer, nullptr) == FALSE) {
        m_printer = nullptr;
    }
}

// Borrows the handle. The name lookup doubles as the validity test: a handle without a name is
// kept as null, and the caller stays responsible for closing its own.
Printer::Printer(HANDLE printer) : m_printerName(GetPrinterNameFromHandle(printer)), m_bOwnsHandle(false)
{
    m_printer = m_printerName.IsEmpty() ? nullptr : printer;
}

Printer::~Printer()
{
    if (m_printer != nullptr && m_bOwnsHandle) {
        ClosePrinter(m_printer);
    }
}

void Printer::SetPrinterHandle(HANDLE printer, bool owned)
{
    // The held handle is closed first when it is owned, so the new one must not be that same
    // handle. With owned set, this object takes over the duty to close the new one.
    ClosePrinterHandleIfOwned();
    m_printerName = CXString(GetPrinterNameFromHandle(printer));
    m_printer = m_printerName.IsEmpty() ? nullptr : printer;
    m_bOwnsHandle = owned;
}

// Closes what is held and opens by name. On failure the object has no handle and owns nothing, but
// it still takes the new name, so GetPrinterName tells which printer was asked for.
bool Printer::CreateHandle(const CXString& printerName, PRINTER_DEFAULTSW* defaults)
{
    ClosePrinterHandleIfOwned();
    m_printer = nullptr;
    HANDLE opened = nullptr;
    if (printerName.IsEmpty() || OpenPrinterW(printerName.c_str(), &opened, defaults) == FALSE) {
        m_printerName = printerName;
        return false;
    }
    m_printerName = printerName;
    m_printer = opened;
    m_bOwnsHandle = true;
    return true;
}

void Printer::ClosePrinterHandleIfOwned()
{
    if (m_printer != nullptr && m_bOwnsHandle) {
        ClosePrinter(m_printer);
    }
    // A borrowed handle is dropped without being closed. Clearing both fields makes a second call,
    // or the destructor after it, do nothing; the name is left as it was.
    m_printer = nullptr;
    m_bOwnsHandle = false;
}

bool Printer::TestPrinterHandle(HANDLE printer)
{
    return printer != nullptr && printer != INVALID_HANDLE_VALUE && !GetPrinterNameFromHandle(printer).empty();
}

// The flag has no effect. The handle still belongs to this object or its lender, so the caller
// must not close it, and an owned one is good only as long as this object holds it.
HANDLE Printer::GetPrinterHandle(bool) const
{
    return m_printer;
}

std::optional<std::uint32_t> Printer::GetPrinterDataDword(const CXString& valueName) const
{
    if (m_printer == nullptr) {
        return std::nullopt;
    }
    const auto value = StateDatabase().ReadValue(PrinterHive(m_printerName), kPrinterDriverDataKey, valueName.ToUtf8());
    return value ? value->AsDword() : std::nullopt;
}

void Printer::SetPrinterDataDword(const CXString& valueName, std::uint32_t value) const
{
    if (m_printer != nullptr) {
        StateDatabase().WriteValue(PrinterHive(m_printerName), kPrinterDriverDataKey, valueName.ToUtf8(),
                                   StateValue::Dword(value));
    }
}

bool Printer::GetPrinterDataBytes(const CXString& valueName, ByteBuffer& bytes) const
{
    // Emptied before any check, so a false result never leaves the caller with old bytes. Only a
    // binary value is accepted; one of zero length still gives true.
    bytes.Clear();
    if (m_printer == nullptr) {
        return false;
    }
    const auto value = StateDatabase().ReadValue(PrinterHive(m_printerName), kPrinterDriverDataKey, valueName.ToUtf8());
    if (!value || value->type != StateValueType::kBinary) {
        return false;
    }
    bytes = ByteBuffer(value->data.data(), value->data.size());
    return true;
}

bool Printer::SetPrinterDataBytes(const CXString& valueName, const ByteBuffer& bytes) const
{
    if (m_printer == nullptr) {
        return false;
    }
    // The type is left at StateValue's default. GetPrinterDataBytes accepts kBinary alone, so
    // reading these bytes back depends on that default being kBinary.
    StateValue value;
    value.data.assign(bytes.GetData(), bytes.GetData() + bytes.GetSize());
    StateDatabase().WriteValue(PrinterHive(m_printerName), kPrinterDriverDataKey, valueName.ToUtf8(), value);
    return true;
}

bool Printer::DeletePrinterData(const CXString& valueName) const
{
    return m_printer != nullptr &&
           StateDatabase().DeleteValue(PrinterHive(m_printerName), kPrinterDriverDataKey, valueName.ToUtf8());
}

// No cache is touched here, only the stored generation number moves: an absent value becomes 1, 7
// becomes 8, and 0xFFFFFFFF wraps to 0. Without an open printer neither the read nor the write
// does anything.
void Printer::InvalidateAllPrintTicketProviderCaches() const
{
    const std::uint32_t generation = GetPrinterDataDword(kCacheGenerationValue).value_or(0);
    SetPrinterDataDword(kCacheGenerationValue, generation + 1);
}

bool Printer::GetCurrentPrinterIPOrHost(HANDLE printer, CXString& address, AttributeBytesIndexedList* unused)
{
    return Printer(printer).GetCurrentPrinterIPOrHost(address, unused);
}

bool Printer::GetCurrentPrinterIPOrHost(CXString& address, AttributeBytesIndexedList* /*unused*/) const
{
    address = CXString();
    if (m_printer == nullptr) {
        return false;
    }
    const auto value = StateDatabase().ReadValue(PrinterHive(m_printerName), kPrinterPortKey, kPrinterPortAddressValue);
    const auto text = value ? value->AsString() : std::nullopt;
    if (!text) {
        return false;
    }
    address = CXString(*text);
    // A stored but empty address gives false, like a missing one.
    return !address.IsEmpty();
}

void Printer::SetCurrentPrinterIPOrHost(const CXString& address) const
{
    if (m_printer != nullptr) {
        StateDatabase().WriteValue(PrinterHive(m_printerName), kPrinterPortKey, kPrinterPortAddressValue,
                                   StateValue::String(address.Str()));
    }
}

// Gives an empty text for a closed printer, a missing value and a stored empty text alike; callers
// cannot tell these apart.
CXString Printer::ReadPortText(const char* valueName) const
{
    if (m_printer == nullptr) {
        return CXString();
    }
    const auto value = StateDatabase().ReadValue(PrinterHive(m_printerName), kPrinterPortKey, valueName);
    const auto text = value ? value->AsString() : std::nullopt;
    return text ? CXString(*text) : CXString();
}

void Printer::WritePortText(const char* valueName, const CXString& text) const
{
    if (m_printer != nullptr) {
        StateDatabase().WriteValue(PrinterHive(m_printerName), kPrinterPortKey, valueName,
                                   StateValue::String(text.Str()));
    }
}

// A stored port name wins; without one the network address stands in for it. With no name and the
// address "host1" the port is "host1". The result of the address call can be ignored, because it
// empties the text when it fails.
CXString Printer::GetPrinterPort() const
{
    const CXString name = ReadPortText(kPrinterPortNameValue);
    if (!name.IsEmpty()) {
        return name;
    }
    CXString address;
    GetCurrentPrinterIPOrHost(address, nullptr);
    return address;
}

void Printer::SetPrinterPortName(const CXString& name) const
{
    WritePortText(kPrinterPortNameValue, name);
}

std::uint32_t Printer::GetPrinterPortNumber() const
{
    if (m_printer == nullptr) {
        return 0;
    }
    const auto value = StateDatabase().ReadValue(PrinterHive(m_printerName), kPrinterPortKey, kPrinterPortNumberValue);
    return value ? value->AsDword().value_or(0) : 0;
}

void Printer::SetPrinterPortNumber(std::uint32_t number) const
{
    if (m_printer != nullptr) {
        StateDatabase().WriteValue(PrinterHive(m_printerName), kPrinterPortKey, kPrinterPortNumberValue,
                                   StateValue::Dword(number));
    }
}

void Printer::SetPrinterPortMonitor(const CXString& monitor) const
{
    WritePortText(kPrinterPortMonitorValue, monitor);
}

CXString Printer::GetPrinterIPOrHostFromPort(HANDLE printer, CXString& monitor)
{
    const Printer opened(printer);
    // The monitor is replaced even when none is stored, so the caller's old text never remains.
    monitor = opened.ReadPortText(kPrinterPortMonitorValue);
    CXString address;
    opened.GetCurrentPrinterIPOrHost(address, nullptr);
    return address;
}

bool Printer::IsIppPrinter(HANDLE printer)
{
    return Printer(printer).ReadPortText(kPrinterPortMonitorValue).CompareNoCase(CXString(kIppPortMonitor)) == 0;
}

bool Printer::GetPrinterInfo(std::int32_t level, ByteBuffer& devmode) const
{
    devmode.Clear();
    if ((level != 8 && level != 9) || m_printer == nullptr) {
        return false;
    }
    DWORD needed = 0;
    // Asks for the size only: with no buffer the call is expected to fail and set needed. If it
    // stays 0, the next check ends the method.
    GetPrinterW(m_printer, static_cast<DWORD>(level), nullptr, 0, &needed);
    if (needed < sizeof(PRINTER_INFO_9W)) {
        return false;
    }
    std::vector<BYTE> record(needed);
    if (GetPrinterW(m_printer, static_cast<DWORD>(level), record.data(), needed, &needed) == FALSE) {
        return false;
    }
    // The records of levels 8 and 9 both consist of a single DEVMODE pointer, so one structure
    // serves for both. It is copied out of the byte buffer instead of being read in place.
    PRINTER_INFO_9W info{};
    std::memcpy(&info, record.data(), sizeof info);
    if (info.pDevMode == nullptr) {
        return false;
    }
    const DEVMODEW& dm = *info.pDevMode;
    // The driver's private bytes follow the public part, so the length is the sum of both fields:
    // 220 and 1000 give 1220. The pointer leads into the record, so the bytes must be copied
    // before it goes out of scope.
    devmode = ByteBuffer(info.pDevMode, std::size_t{dm.dmSize} + dm.dmDriverExtra);
    return true;
}

bool Printer::SetPrinterInfo(std::int32_t level, const ByteBuffer& devmode, DWORD command) const
{
    // The DEVMODE's own size fields must fit the bytes given, since SetPrinterW receives only a
    // pointer and no length.
    if ((level != 8 && level != 9) || m_printer == nullptr ||
        !IsDevmodeWithinBytes(devmode.GetData(), devmode.GetSize())) {
        return false;
    }
    // The record wants a pointer to writable data, while the caller's buffer is const; the copy
    // has to live until SetPrinterW returns.
    std::vector<BYTE> copy(devmode.GetData(), devmode.GetData() + devmode.GetSize());
    PRINTER_INFO_9W info{reinterpret_cast<DEVMODEW*>(copy.data())};
    return SetPrinterW(m_printer, static_cast<DWORD>(level), reinterpret_cast<BYTE*>(&info), command) != FALSE;
}

bool Printer::RepublishInformation(HANDLE printer)
{
    PRINTER_INFO_7W publication{nullptr, DSPRINT_UPDATE};
    return SetPrinterW(printer, 7, reinterpret_cast<BYTE*>(&publication), 0) != FALSE;
}

// Level 5 gives a part of level 2: the separator file stays empty there. Missing attributes read
// as 0, and the port name may be the address, as GetPrinterPort decides.
std::optional<Printer::PrinterInfo2> Printer::GetPrinterInfo(std::int32_t level) const
{
    if ((level != 2 && level != 5) || m_printer == nullptr) {
        return std::nullopt;
    }
    PrinterInfo2 info;
    info.m_strPrinterName = m_printerName;
    info.m_strPortName = GetPrinterPort();
    const auto attributes =
        StateDatabase().ReadValue(PrinterHive(m_printerName), kPrinterSettingsKey, kPrinterAttributesValue);
    info.m_dwAttributes = attributes ? attributes->AsDword().value_or(0) : 0;
    if (level == 5) {
        return info;
    }
    const auto value =
        StateDatabase().ReadValue(PrinterHive(m_printerName), kPrinterSettingsKey, kPrinterSeparatorFileValue);
    const auto text = value ? value->AsString() : std::nullopt;
    if (text) {
        info.m_strSeparatorFile = CXString(*text);
    }
    return info;
}

void Printer::SetSeparatorFile(const CXString& path) const
{
    if (m_printer != nullptr) {
        StateDatabase().WriteValue(PrinterHive(m_printerName), kPrinterSettingsKey, kPrinterSeparatorFileValue,
                                   StateValue::String(path.Str()));
    }
}

void Printer::SetPrinterAttributes(DWORD attributes) const
{
    if (m_printer != nullptr) {
        StateDatabase().WriteValue(PrinterHive(m_printerName), kPrinterSettingsKey, kPrinterAttributesValue,
                                   StateValue::Dword(attributes));
    }
}

std::vector<CXString> Printer::GetPrinterDataStrings(const CXString& valueName) const
{
    std::vector<CXString> strings;
    if (m_printer == nullptr) {
        return strings;
    }
    const auto value = StateDatabase().ReadValue(PrinterHive(m_printerName), kPrinterDriverDataKey, valueName.ToUtf8());
    // A single string is accepted as a list of one; any other type gives an empty list.
    if (!value || (value->type != StateValueType::kMultiSz && value->type != StateValueType::kSz)) {
        return strings;
    }
    // UTF-16LE strings, each ended by a zero; an empty one ends the list.
    std::u16string current;
    // Bytes 41 00 42 00 00 00 43 00 00 00 00 00 give "AB" and "C", and the last zero ends the
    // list. Writing the test as at + 1 < size skips an odd last byte and avoids an underflow for
    // empty data.
    for (std::size_t at = 0; at + 1 < value->data.size(); at += 2) {
        const char16_t unit = static_cast<char16_t>(value->data[at] | (value->data[at + 1] << 8));
        if (unit != u'\0') {
            current.push_back(unit);
            continue;
        }
        if (current.empty()) {
            break;
        }
        strings.emplace_back(current);
        current.clear();
        // A plain string ends at its first zero; whatever follows it is ignored.
        if (value->type == StateValueType::kSz) {
            break;
        }
    }
    // Data that stops without a closing zero still yields its last string.
    if (!current.empty()) {
        strings.emplace_back(current);
    }
    return strings;
}

std::vector<CXString> Printer::EnumLocalPrinters()
{
    std::vector<CXString> names;
    for (const std::u16string& name : EnumLocalPrinterNames()) {
        names.emplace_back(name);
    }
    return names;
}

// Tries three sources in turn: the user's DEVMODE in the driver data, the printer's level 8
// DEVMODE, and one newly made. It throws for a handle that is not open, so the result always comes
// from one of them.
ByteBuffer Printer::GetRawUserDefaultDevmode(HANDLE printer)
{
    const Printer opened(printer);
    if (!opened.IsValidHandle()) {
        ThrowTavikException<ExceptionPrinterFailure>("toolbelt/printer", __LINE__, "Printer::GetRawUserDefaultDevmode");
    }
    // Stored bytes may come from any process: a DEVMODE whose size fields
    // claim more than is held counts as absent.
    ByteBuffer stored;
    if (opened.GetPrinterDataBytes(kUserDefaultDevmodeValue, stored) &&
        IsDevmodeWithinBytes(stored.GetData(), stored.GetSize())) {
        return stored;
    }
    // The buffer can be used again: GetPrinterInfo clears it first, so bytes refused above do not
    // survive.
    if (opened.GetPrinterInfo(8, stored) && IsDevmodeWithinBytes(stored.GetData(), stored.GetSize())) {
        return stored;
    }
    // Two separate parts of the capability value are handed over: a stored 0x1805 passes 5 and
    // 0x1800.
    const std::vector<std::uint8_t> made =
        MakeCoreDriverDefaultDevmode(opened.GetPrinterName().Str(), PrintDriver::GetDriverCapability(printer, 0xF),
                                     PrintDriver::GetDriverCapability(printer, 0x1800));
    return ByteBuffer(made.data(), made.size());
}

// Works as GetRawUserDefaultDevmode does, but leaves out the user's stored DEVMODE, so a user's
// own defaults never show here.
ByteBuffer Printer::GetRawSystemDefaultDevmode(HANDLE printer)
{
    const Printer opened(printer);
    if (!opened.IsValidHandle()) {
        ThrowTavikException<ExceptionPrinterFailure>("toolbelt/printer", __LINE__, "Printer::GetRawSystemDefaultDevmode");
    }
    ByteBuffer stored;
    if (opened.GetPrinterInfo(8, stored) && IsDevmodeWithinBytes(stored.GetData(), stored.GetSize())) {
        return stored;
    }
    const std::vector<std::uint8_t> made =
        MakeCoreDriverDefaultDevmode(opened.GetPrinterName().Str(), PrintDriver::GetDriverCapability(printer, 0xF),
                                     PrintDriver::GetDriverCapability(printer, 0x1800));
    return ByteBuffer(made.data(), made.size());
}

CXString Printer::GetPrinterIPOrHostFromPort(HANDLE printer)
{
    CXString address;
    GetCurrentPrinterIPOrHost(printer, address, nullptr);
    return address;
}

void Printer::UpdatePortCacheAsPortChanged(HANDLE /*printer*/) {}

CXString Printer::GetPrinterPortNameCompatibleWithRegistry(const CXString& port)
{
    CXString name = port;
    // A backslash separates keys in a registry path, so it cannot be part of a key's name: "a\b"
    // becomes "a,b". The change cannot be undone reliably, as a comma may have been in the name
    // before.
    name.Replace("\\", ",");
    return name;
}

bool Printer::TestWritePermissionToPrinterDataFolder(HANDLE printer)
{
    const CXString folder = PrintDriver::GetTavikDriverDataFilePathFromHandle(printer);
    // Nothing is written: access() asks with the process's real user and group, and a missing
    // folder gives false. The folder does not depend on the handle, so the answer is the same for
    // every printer.
    return !folder.IsEmpty() && ::access(folder.ToUtf8().c_str(), W_OK) == 0;
}

bool Printer::IsHiddenGuidPrinter(const CXString& printerName)
{
    const std::string name = printerName.ToUtf8();
    // 32 hex digits, 4 dashes and 2 braces make 38. The length is tested first because front() and
    // back() need a text that is not empty.
    if (name.size() != 38 || name.front() != '{' || name.back() != '}') {
        return false;
    }
    for (std::size_t i = 1; i < 37; ++i) {
        const char c = name[i];
        // These places split the digits into groups of 8, 4, 4, 4 and 12, counted with the opening
        // brace at 0.
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (dash ? c != '-' : !hex) {
            return false;
        }
    }
    return true;
}
