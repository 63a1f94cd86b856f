// Printer handles of the print system. The stand-in keeps no list of
// installed printers yet: every non-empty name opens. Handles are numbers
// that are never reused, so a closed handle stays invalid.
#pragma once

#include <string>

#include "win/devmode.h"
#include "win/windows.h"

// The access a handle may ask for, and the printer defaults that ask.
constexpr DWORD PRINTER_ACCESS_ADMINISTER = 0x4;
constexpr DWORD PRINTER_ACCESS_USE = 0x8;
constexpr DWORD PRINTER_ALL_ACCESS = 0xF000C;
// What a user without administrative rights is granted.
constexpr DWORD PRINTER_READ = 0x20008;
struct PRINTER_DEFAULTSW {
    LPWSTR pDatatype;
    DEVMODEW* pDevMode;
    DWORD DesiredAccess;
};

// TRUE with a new handle in printer; FALSE (and null) for an empty name.
// The defaults (a PRINTER_DEFAULTSW, or null) ask for an access: asking to
// administer the printer (PRINTER_ALL_ACCESS) is FALSE with
// ERROR_ACCESS_DENIED unless the user is an administrator
// (win/useraccount.h); without defaults, or asking for nothing, the handle
// gets every right for an administrator, the user's rights otherwise.
BOOL OpenPrinterW(LPCWSTR printerName, HANDLE* printer, void* defaults);
// The access the handle was granted; 0 for a handle that is not open.
DWORD GetPrinterHandleAccess(HANDLE printer);
// FALSE for a handle that is not open.
BOOL ClosePrinter(HANDLE printer);
// The name the handle was opened for; empty for a handle that is not open.
std::u16string GetPrinterNameFromHandle(HANDLE printer);

struct PRINTER_INFO_1W {
    DWORD Flags;
    LPWSTR pDescription;
    LPWSTR pName;
    LPWSTR pComment;
};

// The printer's global default DEVMODE (level 8) and the user's default
// DEVMODE (level 9); pDevMode is null when there is none.
struct PRINTER_INFO_8W {
    DEVMODEW* pDevMode;
};
struct PRINTER_INFO_9W {
    DEVMODEW* pDevMode;
};

// Level 1: the printer's name (also as its description, no comment), its
// texts placed in the buffer after the record. Levels 8 and 9: the default
// DEVMODE, public and private parts, placed after the record (the stored
// one only when its size fields lie within its bytes). FALSE with the size
// the answer needs when the buffer is too small; FALSE with 0 needed for a
// handle that is not open or another level.
BOOL GetPrinterW(HANDLE printer, DWORD level, BYTE* buffer, DWORD bufferSize, DWORD* needed);
// The printer's publication in the directory service (level 7): the
// object's GUID is not kept here, and of the actions only DSPRINT_UPDATE is
// taken.
struct PRINTER_INFO_7W {
    LPWSTR pszObjectGUID;
    DWORD dwAction;
};
constexpr DWORD DSPRINT_PUBLISH = 0x1;
constexpr DWORD DSPRINT_UPDATE = 0x2;
constexpr DWORD DSPRINT_UNPUBLISH = 0x4;
constexpr DWORD DSPRINT_REPUBLISH = 0x8;

// Levels 8 and 9: stores the record's DEVMODE as the default (a null one
// removes it); FALSE for a handle that is not open, another level, a
// command other than 0 or a DEVMODE whose size fields are out of reason;
// level 8 (every user's default) is FALSE with ERROR_ACCESS_DENIED through
// a handle without the right to administer the printer.
// Level 7 with DSPRINT_UPDATE publishes the printer's information again:
// the directory record (kSpoolerPublishedKey) becomes a copy of what the
// driver left under kSpoolerDsDriverKey, and kSpoolerPublishCountValue
// counts the publications; other actions are FALSE.
BOOL SetPrinterW(HANDLE printer, DWORD level, BYTE* info, DWORD command);

// Where the defaults live in the printer's data: the global default in
// the printer's settings, the user's default in the driver data.
constexpr const char* kSpoolerSettingsKey = "Printer";
// The printer's attributes (PRINTER_ATTRIBUTE_* bits) in its settings.
constexpr const char* kSpoolerAttributesValue = "Attributes";
constexpr const char* kSpoolerGlobalDefaultDevmodeValue = "DefaultDevmode";
constexpr const char* kSpoolerDriverDataKey = "PrinterDriverData";
constexpr const char* kSpoolerUserDefaultDevmodeValue = "UserDefaultDevmode";
// The driver's properties of the printer for the directory service, and
// the printer's record there as the last publication left it.
constexpr const char* kSpoolerDsDriverKey = "DsDriver";
constexpr const char* kSpoolerPublishedKey = "Printer\\Published";
constexpr const char* kSpoolerPublishCountValue = "PublishCount";
