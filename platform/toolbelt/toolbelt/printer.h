// A printer of the print system, opened by name for the life of the object.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "win/windows.h"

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
    static constexpr const char* kCacheGenerationValue = "XPTProviderCacheGeneration";

    // The printer's port: the device address it names, as
    // GetCurrentPrinterIPOrHost reads it; empty when there is none.
    CXString GetPrinterPort() const;

    // What the print system's level-2 printer record holds of the printer
    // here: its port and its separator page file (empty for none).
    struct PrinterInfo2 {
        CXString m_strPortName;
        CXString m_strSeparatorFile;
    };
    // Level 2 only; nothing for another level or a printer that did not open.
    std::optional<PrinterInfo2> GetPrinterInfo(std::int32_t level) const;
    void SetSeparatorFile(const CXString& path) const;

    // Text values of the printer's driver data: the strings of a
    // REG_MULTI_SZ, or the one of a REG_SZ; empty when absent, of another
    // type or the printer did not open.
    std::vector<CXString> GetPrinterDataStrings(const CXString& valueName) const;

    // The printer's raw per-user default DEVMODE, public and private parts:
    // the binary driver data value kUserDefaultDevmodeValue when it holds a
    // whole DEVMODE (its size fields within its bytes), else the default the
    // printer's core driver makes (by the driver's base-driver bits, with the
    // plug-in's fresh private block). ExceptionPrinterFailure when the printer
    // handle is not open.
    static ByteBuffer GetRawUserDefaultDevmode(HANDLE printer);
    static constexpr const char* kUserDefaultDevmodeValue = "UserDefaultDevmode";

private:
    CXString m_printerName;
    HANDLE m_printer = nullptr;
    bool m_bOwnsHandle = true;
};
