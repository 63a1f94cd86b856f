/*
 * Supplies the tables and configuration file steps behind printer event handling. One part maps an
 * event number to the steps to carry out and to a name for messages. The other reads the driver's
 * configuration file through the profile functions and writes what it finds as string values under
 * the printer's driver data key. The parts share no state, and both writers need an open printer
 * handle.
 */
#include "complugins/tavikui/printerevents/printereventsupport.h"

#include <string>
#include <vector>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/printer.h"
#include "toolbelt/throwexception.h"
#include "win/inifile.h"
#include "win/lasterror.h"
#include "win/statedatabase.h"

namespace {

const char* const kPrinterEventSupportSource = "tavikui\\printereventsupport";
// The section buffer of the defaults copy, in characters.
constexpr DWORD kDefaultsSectionCharacters = 1024;
// The model table's indexes and the longest model name read.
constexpr int kLastModelIndex = 99;
constexpr DWORD kModelNameCharacters = 50;
constexpr const char* kNoModelName = "/";

ByteBuffer PrinterEventStringBytes(const CXString& text)
{
    const StateValue value = StateValue::String(std::u16string_view(text.c_str(), text.GetLength()));
    return ByteBuffer(value.data.data(), value.data.size());
}

// The buffer has one place more than the limit because the profile function counts the ending zero
// in the size but not in its result. With a limit of 50 the buffer holds 51, and a longer value is
// cut to 50 characters. A missing key or section gives the default.
CXString ReadProfileString(const CXString& section, const CXString& key, const CXString& defaultValue,
                           DWORD characters, const CXString& filePath)
{
    std::vector<WCHAR> buffer(characters + 1, 0);
    const DWORD copied = GetPrivateProfileStringW(section.c_str(), key.c_str(), defaultValue.c_str(), buffer.data(),
                                                  characters + 1, filePath.c_str());
    return CXString(buffer.data(), copied);
}

}  // namespace

// The brace lists fill PrinterEventSteps by position: handled, handle, lowRightsCleanUp, hiveMark,
// diskCheck, phase1, phase2, printProcessor, keyDeletion. A field added or moved in the structure
// shifts the meaning of every list here, and neighbouring flags would swap without an error.
PrinterEventSteps GetPrinterEventSteps(std::uint32_t event)
{
    using Handle = PrinterEventSteps::Handle;
    using KeyDeletion = PrinterEventSteps::KeyDeletion;
    PrinterEventSteps steps;
    switch (event) {
    case TavikPrinterEvent::kAddConnection:
    case TavikPrinterEvent::kAddConnectionNoUi:
        steps = {true, Handle::Normal, false, false, true, true, true, false, KeyDeletion::None};
        break;
    case TavikPrinterEvent::kDeleteConnection:
    case TavikPrinterEvent::kDeleteConnectionNoUi:
        // A removed printer can no longer be opened, so the delete events ask for no handle and
        // work by name alone. The only difference between them is which keys go.
        steps = {true, Handle::None, false, false, false, false, false, false, KeyDeletion::UserKey};
        break;
    case TavikPrinterEvent::kInitialize:
        // The only event with the print processor step.
        steps = {true, Handle::AllAccess, false, true, true, true, true, true, KeyDeletion::None};
        break;
    case TavikPrinterEvent::kDelete:
    case TavikPrinterEvent::kCacheDelete:
        steps = {true, Handle::None, false, false, false, false, false, false, KeyDeletion::UserAndSecondRootKeys};
        break;
    case TavikPrinterEvent::kCacheRefresh:
        steps = {true, Handle::Normal, true, true, true, true, true, false, KeyDeletion::None};
        break;
    case TavikPrinterEvent::kUpgradePrinter:
        steps = {true, Handle::AllAccess, true, true, true, true, true, false, KeyDeletion::None};
        break;
    case TavikPrinterEvent::kForceInstall:
        steps = {true, Handle::AllAccess, false, false, true, true, true, false, KeyDeletion::None};
        break;
    case TavikPrinterEvent::kTermServUserPrinterInstall:
        steps = {true, Handle::Normal, false, false, true, true, false, false, KeyDeletion::None};
        break;
    default:
        // Events without steps keep handled at false. This includes some that GetPrinterEventName
        // knows, such as the configuration change.
        break;
    }
    return steps;
}

CXString GetPrinterEventName(std::uint32_t event)
{
    switch (event) {
    case TavikPrinterEvent::kConfigurationChange:
        return "PRINTER_EVENT_CONFIGURATION_CHANGE";
    case TavikPrinterEvent::kAddConnection:
        return "PRINTER_EVENT_ADD_CONNECTION";
    case TavikPrinterEvent::kDeleteConnection:
        return "PRINTER_EVENT_DELETE_CONNECTION";
    case TavikPrinterEvent::kInitialize:
        return "PRINTER_EVENT_INITIALIZE";
    case TavikPrinterEvent::kDelete:
        return "PRINTER_EVENT_DELETE";
    case TavikPrinterEvent::kCacheRefresh:
        return "PRINTER_EVENT_CACHE_REFRESH";
    case TavikPrinterEvent::kCacheDelete:
        return "PRINTER_EVENT_CACHE_DELETE";
    case TavikPrinterEvent::kAttributesChanged:
        return "PRINTER_EVENT_ATTRIBUTES_CHANGED";
    case TavikPrinterEvent::kAddConnectionNoUi:
        return "PRINTER_EVENT_ADD_CONNECTION_NO_UI";
    case TavikPrinterEvent::kDeleteConnectionNoUi:
        return "PRINTER_EVENT_DELETE_CONNECTION_NO_UI";
    case TavikPrinterEvent::kUpgradePrinter:
        return "X_UPGRADE_PRINTER_CALLBACK";
    case TavikPrinterEvent::kForceInstall:
        return "X_FORCEINSTALL_PRINTER_CALLBACK";
    case TavikPrinterEvent::kNoRegMapping:
        return "X_NOREGMAPPING_PRINTER_CALLBACK";
    case TavikPrinterEvent::kRegMapping:
        return "X_REGMAPPING_PRINTER_CALLBACK";
    case TavikPrinterEvent::kTermServUserPrinterInstall:
        return "X_NOVELL_IPRINT_TERMSERV_USERPRINTER_INSTALL_CALLBACK";
    default:
        return "UNKNOWN";
    }
}

bool WriteDefaultsSectionToPrinterData(HANDLE printer, const CXString& filePath)
{
    std::vector<WCHAR> section(kDefaultsSectionCharacters, 0);
    // The function fills the buffer with "key=value" strings, each ended by a zero, and one more
    // zero after the last. What does not fit into 1024 characters is cut off.
    const DWORD length =
        GetPrivateProfileSectionW(CXString(kDefaultsSectionValue).c_str(), section.data(), kDefaultsSectionCharacters,
                                  filePath.c_str());
    if (length == 0) {
        return true;
    }
    const Printer data(printer);
    const CXString key(kPrinterDriverDataKey);
    bool wellFormed = true;
    std::u16string names;
    std::size_t at = 0;
    while (at < length && section[at] != 0) {
        const std::u16string line(section.data() + at);
        // The position moves on before the line is checked, so that the continue statements below
        // cannot get stuck on the same line.
        at += line.size() + 1;
        const std::size_t equals = line.find(u'=');
        if (equals == std::u16string::npos || equals == 0) {
            wellFormed = false;
            continue;
        }
        std::u16string value = line.substr(equals + 1);
        // "Tray=Auto=x" is stored as "Auto" under "Tray". "=Auto" and "Tray=" are skipped, but the
        // remaining lines are still handled.
        const std::size_t next = value.find(u'=');
        if (next != std::u16string::npos) {
            value.resize(next);
        }
        if (value.empty()) {
            wellFormed = false;
            continue;
        }
        const CXString name(line.substr(0, equals));
        if (data.SetPrinterDataExWrapper(key, name, REG_SZ, PrinterEventStringBytes(CXString(value))) !=
            ERROR_SUCCESS) {
            wellFormed = false;
            continue;
        }
        // A name joins the list only after its value was written, so the list names no value that
        // failed.
        names += line.substr(0, equals);
        names.push_back(u'\0');
    }
    // Names each ended by a zero, then one more.
    names.push_back(u'\0');
    // The size is in bytes and includes the zeros: the names "A" and "BC" give 6 characters and so
    // 12 bytes. The list is also written if no line was usable, and is then a single zero.
    const ByteBuffer list(reinterpret_cast<const std::uint8_t*>(names.data()), names.size() * sizeof(char16_t));
    const bool listWritten =
        data.SetPrinterDataExWrapper(key, CXString(kDefaultsSectionValue), REG_MULTI_SZ, list) == ERROR_SUCCESS;
    return wellFormed && listWritten;
}

void WriteModelIdFromModelTable(HANDLE printer, const CXString& driverName, const CXString& filePath)
{
    const Printer data(printer);
    const CXString key(kPrinterDriverDataKey);
    // The table may have gaps, so the search goes through all indexes rather than stopping at the
    // first missing one. The first match wins.
    for (int index = 1; index <= kLastModelIndex; ++index) {
        const CXString number = TavikUtilities::formatString("%d", index);
        const CXString model =
            ReadProfileString("ModelNames", CXString("xModelName") + number, kNoModelName, kModelNameCharacters, filePath);
        // The default marks an index the table lacks; it names no driver, and
        // neither does an empty entry.
        if (model.IsEmpty() || model == CXString(kNoModelName) || model != driverName) {
            continue;
        }
        // A matching model without an id or version is not an error: "Unknown" and "0" are written
        // instead. If the driver's name stands at index 12, the keys read are "xModelId12" and
        // "xModelVersion12", but the values are stored without the number.
        const CXString id = ReadProfileString("ModelIds", CXString("xModelId") + number, "Unknown",
                                              kDefaultsSectionCharacters, filePath);
        const CXString version = ReadProfileString("ModelIds", CXString("xModelVersion") + number, "0",
                                                   kDefaultsSectionCharacters, filePath);
        data.SetPrinterDataExWrapper(key, CXString("xModelId"), REG_SZ, PrinterEventStringBytes(id));
        data.SetPrinterDataExWrapper(key, CXString("xModelVersion"), REG_SZ, PrinterEventStringBytes(version));
        return;
    }
    ThrowTavikException<ExceptionMapInfModelNameToIniModelIdStringFailure>(
        kPrinterEventSupportSource, __LINE__, "TavikUI::Generate_xModelIdRegEntry", "%s", driverName);
}
