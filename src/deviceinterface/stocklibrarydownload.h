// Fetches the device's paper-stock library through the maker's Java client:
// the client runs as a hidden child process in the folder of this library,
// where its archives are installed, and writes the library as a TKCAP
// document into the user's application folder; the file then moves to the
// place the named papers asked for.
//
// The client is started from the Java runtime the machine names (never one
// found on the search path), with an argument vector and no shell. Only a
// file the client wrote during this run, and finished before it ended, is
// used: the output file is deleted before the start, and a client that
// overstays its time limit is ended with all it started, its output thrown
// away. The call blocks its caller for up to that limit.
#pragma once

#include <chrono>
#include <vector>

#include "datamodel/namedpaper/istocklibraryfetcher.h"
#include "toolbelt/javaruntime.h"

class FeatureServices;

class StockLibraryDownload : public IStockLibraryFetcher {
public:
    static constexpr std::chrono::milliseconds kClientTimeLimit{45000};
    // The file the client writes in the user's application folder.
    static constexpr const char* kStockLibraryFileName = "NGStockLibrary.tkp";

    explicit StockLibraryDownload(FeatureServices& featureServices, const JavaRuntime& javaRuntime = JavaRuntime(),
                                  std::chrono::milliseconds clientTimeLimit = kClientTimeLimit);

    // True when a non-empty stock library was written and moved to path.
    // Whatever happens, no older file is left at path.
    bool GetStockLibraryDataFromDevice(const CXString& path) override;

private:
    CXString ReadDeviceAddress() const;
    static std::vector<CXString> ClientArguments(const CXString& deviceAddress, const CXString& outputFile);
    bool RunClient(const CXString& javaProgram, const CXString& deviceAddress, const CXString& outputFile) const;
    static bool IsFreshLibrary(const CXString& outputFile, std::int64_t startSeconds);

    FeatureServices* m_pFeatureServices;  // not owned
    JavaRuntime m_javaRuntime;
    std::chrono::milliseconds m_clientTimeLimit;
};
