// What TavikUI's document events share with their tests and with the other
// parts of a job: the per-job data items they mark, the markers' values,
// the information-context mark and the clock the installation wait sleeps on.
#pragma once

#include <cstdint>

#include <vector>

#include "toolbelt/cxstring.h"
#include "win/devmode.h"
#include "win/windows.h"

class AttributeBytesReader;

// The driver's capability word as the job data reads it, and the bits
// that keep the job data in the process's table.
constexpr std::uint64_t kJobDataCapabilityMask = 0x807C0;
constexpr std::uint64_t kTableModeBits = 0x400 | 0x80000;
// The installation-state bit of a driver being removed.
constexpr std::int32_t kInstallationUninstalling = 0x1;

// Per-job data items of the document events.
constexpr std::uint32_t kItemJobName = 7;
constexpr std::uint32_t kItemWatermarkMarker = 12;
constexpr std::uint32_t kItemLanFaxMarker = 19;
// The markers the watermark and LAN-fax features find in their items at
// the start and at the end of a document.
constexpr std::int32_t kStartMarker = 0x474B5321;
constexpr std::int32_t kEndMarker = 0x474B5345;

// dmDisplayFrequency of a DEVMODE made for an information context.
constexpr DWORD kInformationContextMark = 4321;

// The sleep of the wait for a printer still being installed; tests put a
// clock of their own in its place.
void (*&DocumentEventSleep())(DWORD);

// The spooler's level-1 record of the job; false when it is gone.
bool ReadDocumentEventJobRecord(HANDLE printer, DWORD jobId, std::vector<BYTE>& buffer);
// Whether a job's or device's setting holds the named value, or is true;
// false when the setting or the value is unknown.
bool DocumentEventOptionIs(const AttributeBytesReader& reader, const char* feature, const char* value);
bool DocumentEventBooleanIs(const AttributeBytesReader& reader, const char* feature);
// Frees a DEVMODE that the document events handed out.
void FreeDocumentEventDevmode(DEVMODEW* devmode);

// The job monitor's fields after its program, by position: the printer,
// then the job key, the document, the printer's address and the window;
// without a job key the document comes second and the third field stays
// empty.
std::vector<CXString> JobMonitorFields(const CXString& printer, const CXString& key, const CXString& document,
                                       const CXString& address, const CXString& window);

// What the sheets a job saved are counted from: its pages, the first page
// range (0 and 0 for none), the pages on a sheet, both sides, the copies
// and whether the job has no start sheet (which saves one more).
struct SheetsSavedJob {
    int pages = 0;
    int rangeLower = 0;
    int rangeUpper = 0;
    int pagesPerSheet = 1;
    bool duplex = false;
    int copies = 1;
    bool noStartSheet = false;
};
std::int32_t ComputeSheetsSaved(const SheetsSavedJob& job);
