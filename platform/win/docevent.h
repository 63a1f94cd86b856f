// The spooler's document events as a printer driver's user interface gets
// them: the event numbers of the device-context path and of the XPS print
// path, the results, the event filter and the inputs the events carry.
#pragma once

#include <cstdint>

#include "win/devmode.h"
#include "win/windows.h"

// Device-context path.
constexpr INT DOCUMENTEVENT_CREATEDCPRE = 1;
constexpr INT DOCUMENTEVENT_CREATEDCPOST = 2;
constexpr INT DOCUMENTEVENT_RESETDCPRE = 3;
constexpr INT DOCUMENTEVENT_RESETDCPOST = 4;
constexpr INT DOCUMENTEVENT_STARTDOC = 5;
constexpr INT DOCUMENTEVENT_STARTDOCPRE = 5;
constexpr INT DOCUMENTEVENT_STARTPAGE = 6;
constexpr INT DOCUMENTEVENT_ENDPAGE = 7;
constexpr INT DOCUMENTEVENT_ENDDOC = 8;
constexpr INT DOCUMENTEVENT_ENDDOCPRE = 8;
constexpr INT DOCUMENTEVENT_ABORTDOC = 9;
constexpr INT DOCUMENTEVENT_DELETEDC = 10;
constexpr INT DOCUMENTEVENT_ESCAPE = 11;
constexpr INT DOCUMENTEVENT_ENDDOCPOST = 12;
constexpr INT DOCUMENTEVENT_STARTDOCPOST = 13;
constexpr INT DOCUMENTEVENT_QUERYFILTER = 14;

// XPS print path (the device context is -1).
constexpr INT DOCUMENTEVENT_XPS_ADDFIXEDDOCUMENTSEQUENCEPRE = 1;
constexpr INT DOCUMENTEVENT_XPS_ADDFIXEDDOCUMENTPRE = 2;
constexpr INT DOCUMENTEVENT_XPS_ADDFIXEDPAGEEPRE = 3;
constexpr INT DOCUMENTEVENT_XPS_ADDFIXEDPAGEPOST = 4;
constexpr INT DOCUMENTEVENT_XPS_ADDFIXEDDOCUMENTPOST = 5;
constexpr INT DOCUMENTEVENT_XPS_CANCELJOB = 6;
constexpr INT DOCUMENTEVENT_XPS_ADDFIXEDDOCUMENTSEQUENCEPRINTTICKETPRE = 7;
constexpr INT DOCUMENTEVENT_XPS_ADDFIXEDDOCUMENTPRINTTICKETPRE = 8;
constexpr INT DOCUMENTEVENT_XPS_ADDFIXEDPAGEPRINTTICKETPRE = 9;
constexpr INT DOCUMENTEVENT_XPS_ADDFIXEDPAGEPRINTTICKETPOST = 10;
constexpr INT DOCUMENTEVENT_XPS_ADDFIXEDDOCUMENTPRINTTICKETPOST = 11;
constexpr INT DOCUMENTEVENT_XPS_ADDFIXEDDOCUMENTSEQUENCEPRINTTICKETPOST = 12;
constexpr INT DOCUMENTEVENT_XPS_ADDFIXEDDOCUMENTSEQUENCEPOST = 13;

// Results.
constexpr INT DOCUMENTEVENT_SUCCESS = 1;
constexpr INT DOCUMENTEVENT_UNSUPPORTED = 0;
constexpr INT DOCUMENTEVENT_FAILURE = -1;

// The filter of event 14: the caller allocates room for cElementsAllocated
// event numbers after the header.
struct DOCEVENT_FILTER {
    UINT cbSize;
    UINT cElementsAllocated;
    UINT cElementsNeeded;
    UINT cElementsReturned;
    DWORD aDocEventCall[1];
};

// The input of event 1.
struct DOCEVENT_CREATEDCPRE {
    WCHAR* pszDriver;
    WCHAR* pszDevice;
    DEVMODEW* pdm;
    BOOL bIC;
};

// What an application's StartDoc names; event 5's input holds its address.
struct DOCINFOW {
    int cbSize;
    const WCHAR* lpszDocName;
    const WCHAR* lpszOutput;
    const WCHAR* lpszDatatype;
    DWORD fwType;
};
static_assert(sizeof(DOCINFOW) == 40, "DOCINFOW is 40 bytes on this platform");

// The properties of an XPS document event.
enum EPrintPropertyType : std::int32_t {
    kPropertyTypeString = 1,
    kPropertyTypeInt32 = 2,
    kPropertyTypeInt64 = 3,
    kPropertyTypeByte = 4,
    kPropertyTypeTime = 5,
    kPropertyTypeDevMode = 6,
    kPropertyTypeSD = 7,
    kPropertyTypeNotificationReply = 8,
    kPropertyTypeNotificationOptions = 9,
    kPropertyTypeBuffer = 10,
};

struct PrintPropertyValue {
    EPrintPropertyType ePropertyType;
    union {
        BYTE propertyByte;
        WCHAR* propertyString;
        LONG propertyInt32;
        std::int64_t propertyInt64;
        struct {
            DWORD cbBuf;
            void* pBuf;
        } propertyBlob;
    } value;
};

struct PrintNamedProperty {
    WCHAR* propertyName;
    PrintPropertyValue propertyValue;
};

struct PrintPropertiesCollection {
    ULONG numberOfProperties;
    PrintNamedProperty* propertiesCollection;
};
