// A printer of the print system, opened by name for the life of the object.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "win/windows.h"

struct PRINTER_DEFAULTSW;

class AttributeBytesIndexedList;

class Printer {
public:
    // A name that does not open leaves the object without a handle.
    explicit Printer(const CXString& printerName);
    // The printer the handle was opened for; the handle stays its opener's.
    explicit Printer(HANDLE printer);
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    const CXString& GetPrinterName() const { return m_printerName; }
    // Null when the printer did not open. The handle stays the object's;
    // it serves every access here, whatever the flag asks.
    HANDLE GetPrinterHandle(bool greatestAccess) const;

    bool IsValidHandle() const { return m_printer != nullptr; }

    // The object takes the handle (and the name it was opened for), closing
    // an owned one it held; with owned it closes the new one when it goes.
    // A handle that is not open leaves the object without one.
    void SetPrinterHandle(HANDLE printer, bool owned);
    // Closes the handle when the object owns it; the object is left
    // without one either way.
    void ClosePrinterHandleIfOwned();
    // Opens the printer by name with the printer defaults (data type,
    // DEVMODE, desired access; null asks for nothing) in place of the
    // handle the object held; the object owns the new handle. False, the
    // object left without a handle, when the print system refuses.
    bool CreateHandle(const CXString& printerName, PRINTER_DEFAULTSW* defaults);

    // Whether the handle is one the spooler has open on a printer.
    static bool TestPrinterHandle(HANDLE printer);
    // The names of the print system's local printers (those installed with
    // a driver), sorted.
    static std::vector<CXString> EnumLocalPrinters();

    // A printer the print system made for itself and hides: its name is a
    // GUID in braces ("{8-4-4-4-12 hexadecimal digits}").
    static bool IsHiddenGuidPrinter(const CXString& printerName);

    // ---- The printer's driver set-up (printersetup.cpp, printprocessor.cpp) ----
    // Each reads a value of the printer's driver data ("PrinterDriverData"),
    // which whoever installs the printer writes; a handle that is not open,
    // or a value that is absent, reads as 0, false or empty.
    // "PrinterModelVersion".
    static std::int32_t GetPrinterModelVersion(HANDLE printer);
    // Whether the printer uses the mobile-printing driver: "TavikRoamwellDriver".
    static bool IsTavikRoamwellDriver(HANDLE printer);
    // The product id that the driver's set-up file gives the printer: the
    // key "PrinterProductUniqueId" of the section named after the printer
    // in "TavikPrinterSetup.ini" of the version-3 driver folder.
    static CXString GetPrinterProductUniqueIdFromIniFile(HANDLE printer);
    static constexpr const char* kSetupFileName = "TavikPrinterSetup.ini";
    // Whether the printer is a connection to a printer of a print server:
    // "RemotePrinterConnection".
    static bool IsRemotePrinterConnection(HANDLE printer);
    // Whether the print processor is installed: without a printer, on this
    // machine (its key under kPrintProcessorsKey of the machine settings);
    // with the printer of a connection, on the connection's print server
    // (the printer's driver data value kServerPrintProcessorPrefix + name).
    static bool IsPrintProcessorInstalled(const CXString& name, HANDLE printer = nullptr);
    static constexpr const char* kPrintProcessorsKey =
        "System\\CurrentControlSet\\Control\\Print\\Environments\\Windows x64\\Print Processors";
    static constexpr const char* kServerPrintProcessorPrefix = "ServerPrintProcessor.";
    // Whether the printer prints through the next-generation print
    // processor: "UsingTavikDovoVivPrintProcessor".
    static bool IsUsingTavikDovoVivPrintProcessor(HANDLE printer);
    static constexpr const char* kTavikV5PrintProcessor = "TavikV5Print";
    static constexpr const char* kMsXpsPrintProcessor = "MS_XPS";
    // Whether the printer prints through the print system's XPS print
    // processor (kMsXpsPrintProcessor, compared without case).
    static bool IsUsingMs_XpsPrintProcessor(HANDLE printer);
    // Makes the printer print through the print processor; false when the
    // print system refuses (a handle that is not open, an empty name).
    static bool SetPrintProcessorName(HANDLE printer, const CXString& printProcessor);

    // ---- Mirroring of the printer's driver data (printermirroring.cpp) ----
    // A printer's driver data is mirrored where the machine's other users
    // read it: the key returned here, under the printers' administrator
    // settings root (5). Empty for a handle that is not open.
    static CXString GetRegPathForMirroredPrinterData(HANDLE printer);
    // Whether the mirror at that path holds any value.
    static bool IsPrinterDataMirrored(const CXString& mirrorPath);
    // Asks for the driver data to be mirrored from now on: the driver data
    // value kMirroringEnabledValue = 1.
    static void SetFlagToEnablePrinterDriverDataMirroring(HANDLE printer);
    static constexpr const char* kMirroringEnabledValue = "PrinterDriverDataMirroring";

    // The printer's driver data ("PrinterDriverData" of the printer's
    // settings); an absent value reads as nothing.
    std::optional<std::uint32_t> GetPrinterDataDword(const CXString& valueName) const;
    void SetPrinterDataDword(const CXString& valueName, std::uint32_t value) const;
    // Binary values of the same data; false (bytes empty) when absent or of
    // another type, and false when the printer did not open.
    bool GetPrinterDataBytes(const CXString& valueName, ByteBuffer& bytes) const;
    bool SetPrinterDataBytes(const CXString& valueName, const ByteBuffer& bytes) const;
    // Removes a value of the same data; false when there was none or the
    // printer did not open.
    bool DeletePrinterData(const CXString& valueName) const;

    // Tells the print-ticket providers that what the device said of its
    // configuration changed: the printer data value
    // "XPTProviderCacheGeneration" counts up, and the providers rebuild
    // their caches when it differs from the one they built them at.
    void InvalidateAllPrintTicketProviderCaches() const;

    // The IP address or host name of the printer's current port, as the
    // port's settings hold it (value "Address" of the key "Port"); false and
    // empty when the printer did not open or its port names no device. The
    // list is not used.
    bool GetCurrentPrinterIPOrHost(CXString& address, AttributeBytesIndexedList* unused) const;
    // The same for the printer the handle was opened for.
    static bool GetCurrentPrinterIPOrHost(HANDLE printer, CXString& address, AttributeBytesIndexedList* unused);
    void SetCurrentPrinterIPOrHost(const CXString& address) const;
    // The address as the printer's port names it now. The print system here
    // keeps no cache of the port apart from the port itself, so this is what
    // GetCurrentPrinterIPOrHost reads, and a port change has no cache to
    // forget (UpdatePortCacheAsPortChanged does nothing but say so).
    static CXString GetPrinterIPOrHostFromPort(HANDLE printer);
    // The same, and the name of the monitor that serves the port (value
    // "Monitor" of the key "Port", which whoever installs the printer
    // writes; empty when none is recorded).
    static CXString GetPrinterIPOrHostFromPort(HANDLE printer, CXString& monitor);
    void SetPrinterPortMonitor(const CXString& monitor) const;
    // Whether the printer prints through an internet printing port: its
    // port's monitor is kIppPortMonitor (compared without case).
    static bool IsIppPrinter(HANDLE printer);
    static constexpr const char* kIppPortMonitor = "Internet Printing Port";
    static void UpdatePortCacheAsPortChanged(HANDLE printer);
    // A port name as one key name: backslashes become commas.
    static CXString GetPrinterPortNameCompatibleWithRegistry(const CXString& port);
    // Whether the caller may write into the printer-driver directory.
    static bool TestWritePermissionToPrinterDataFolder(HANDLE printer);
    static constexpr const char* kCacheGenerationValue = "XPTProviderCacheGeneration";

    // The printer's port: the port's name when one is recorded (value
    // "Name" of the key "Port"), else the device address it names, as
    // GetCurrentPrinterIPOrHost reads it; empty when there is neither.
    CXString GetPrinterPort() const;
    void SetPrinterPortName(const CXString& name) const;
    // The TCP port of the device that takes the printer's jobs, as a raw
    // port of the standard TCP/IP port monitor names it (value "PortNumber"
    // of the key "Port"); 0 when none is recorded (the raw port's default
    // then serves) or the printer did not open.
    std::uint32_t GetPrinterPortNumber() const;
    void SetPrinterPortNumber(std::uint32_t number) const;

    // What the print system's level-2 printer record holds of the printer
    // here: its name, its port and its separator page file (empty for none).
    // The level-5 record holds the name, the port and the attributes.
    struct PrinterInfo2 {
        CXString m_strPrinterName;
        CXString m_strPortName;
        CXString m_strSeparatorFile;
        DWORD m_dwAttributes = 0;  // PRINTER_ATTRIBUTE_* bits
    };
    static constexpr DWORD kAttributeShared = 0x8;
    static constexpr DWORD kAttributePublished = 0x2000;
    // Levels 2 and 5; nothing for another level or a printer that did not open.
    std::optional<PrinterInfo2> GetPrinterInfo(std::int32_t level) const;
    // The default DEVMODE of the print system's records of levels 8 (the
    // printer's global default) and 9 (the user's default), public and
    // private parts: false (bytes empty) when the record carries none, for
    // another level or a printer that did not open.
    bool GetPrinterInfo(std::int32_t level, ByteBuffer& devmode) const;
    // Writes the record's DEVMODE back; false when the print system refuses.
    bool SetPrinterInfo(std::int32_t level, const ByteBuffer& devmode, DWORD command) const;
    // Asks the print system to publish the printer's information in the
    // directory service again, so that what the driver now says of the
    // device (its "DsDriver" properties) reaches the printer's record there;
    // false when the print system refuses or the handle is not open.
    static bool RepublishInformation(HANDLE printer);
    void SetSeparatorFile(const CXString& path) const;
    // The printer's attributes as its administrator set them (shared,
    // published in the directory, ...); 0 until set.
    void SetPrinterAttributes(DWORD attributes) const;

    // Text values of the printer's driver data: the strings of a
    // REG_MULTI_SZ, or the one of a REG_SZ; empty when absent, of another
    // type or the printer did not open.
    std::vector<CXString> GetPrinterDataStrings(const CXString& valueName) const;

    // ---- Printer data below a key (printerdataex.cpp) ----
    // The printer's data is a tree of keys: "PrinterDriverData" holds the
    // driver data read above, other keys ("NamedSettings\<product>") hold
    // data of their own. Value names are any text and are never split into
    // keys; they compare without regard to ASCII case. A printer that did
    // not open has no data: reads find nothing, writes give
    // ERROR_INVALID_HANDLE. A write the store refuses (a name holding a zero
    // character, a database failure) gives ERROR_INVALID_PARAMETER and
    // changes nothing; every write is one transaction, so a reader in
    // another process sees the old value or the new one, never a mix.
    // The value names of the key, sorted without regard to case; empty
    // when the key is absent.
    std::vector<CXString> EnumPrinterDataEx(const CXString& key) const;
    // False (bytes empty, type 0) when the value is absent.
    bool GetPrinterDataEx(const CXString& key, const CXString& valueName, ByteBuffer& bytes,
                          DWORD* type = nullptr) const;
    // The value's text: the first string of a REG_SZ or REG_MULTI_SZ;
    // empty when absent or of another type.
    CXString GetPrinterDataString(const CXString& key, const CXString& valueName) const;
    // Writes the value (making the key when missing), replacing one of that name.
    DWORD SetPrinterDataExWrapper(const CXString& key, const CXString& valueName, DWORD type,
                                  const ByteBuffer& bytes) const;
    // A write that the caller needs made: the same write, since the print
    // system here has no writes it may skip.
    DWORD SetPrinterDataExMandatoryWrapper(const CXString& key, const CXString& valueName, DWORD type,
                                           const ByteBuffer& bytes) const
    {
        return SetPrinterDataExWrapper(key, valueName, type, bytes);
    }
    // ERROR_FILE_NOT_FOUND when there was no such value.
    DWORD DeletePrinterDataExWrapper(const CXString& key, const CXString& valueName) const;
    // Leaves the value as four zero bytes of the type: the mark of a value
    // deleted where other users' copies may still name it.
    static DWORD ZeroOutPrinterData(HANDLE printer, const CXString& key, const CXString& valueName, DWORD type);

    // The printer's global default DEVMODE (the print system's level-8
    // record), value kGlobalDefaultDevmodeValue of the printer's settings:
    // false (bytes empty) when there is none or it does not hold a whole
    // DEVMODE (its size fields within its bytes).
    bool GetGlobalDefaultDevmode(ByteBuffer& devmode) const;
    void SetGlobalDefaultDevmode(const ByteBuffer& devmode) const;
    static constexpr const char* kGlobalDefaultDevmodeValue = "DefaultDevmode";
    // A new handle to the printer with every access right; the caller
    // closes it (ClosePrinter). Null when the printer did not open.
    HANDLE CreateAllAccessHandle() const;

    // The printer's raw per-user default DEVMODE, public and private parts:
    // the binary driver data value kUserDefaultDevmodeValue when it holds a
    // whole DEVMODE (its size fields within its bytes), else the default the
    // printer's core driver makes (by the driver's base-driver bits, with the
    // plug-in's fresh private block). ExceptionPrinterFailure when the printer
    // handle is not open.
    //
    // Without the user's own, the printer's published global default (the
    // level-8 record) comes before the core driver's, so that a user of a
    // new printer starts from what its installation published.
    static ByteBuffer GetRawUserDefaultDevmode(HANDLE printer);
    // The printer's raw global default DEVMODE: the level-8 record when it
    // holds a whole DEVMODE, else the core driver's default as above.
    // ExceptionPrinterFailure when the printer handle is not open.
    static ByteBuffer GetRawSystemDefaultDevmode(HANDLE printer);
    static constexpr const char* kUserDefaultDevmodeValue = "UserDefaultDevmode";

private:
    // A text value of the printer's port key (empty when absent), and its write.
    CXString ReadPortText(const char* valueName) const;
    void WritePortText(const char* valueName, const CXString& text) const;

    CXString m_printerName;
    HANDLE m_printer = nullptr;
    bool m_bOwnsHandle = true;
};
