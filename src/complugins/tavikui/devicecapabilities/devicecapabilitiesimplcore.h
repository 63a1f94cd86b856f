// The uncached device-capability answer of the user-interface plug-in, apart
// from the object that owns its parts: which capabilities are answered in
// which printer state, the plug-in's own numbers, the sizes a list query is
// given before the printer is ready, and the counts remembered from size
// queries. The capabilities object's answer and the preparation of its
// caches come in as functions, so the rules stand on their own.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "toolbelt/cxstring.h"
#include "win/devmode.h"
#include "win/windows.h"

class DeviceCapabilitiesImplCore {
public:
    struct Parts {
        // The count last answered to a size query, per capability.
        std::map<WORD, std::uint32_t>* answeredCounts = nullptr;
        // Makes sure the capability caches can answer (S_OK when they can).
        std::function<HRESULT(std::uint16_t capability)> setup;
        // The capabilities object's answer: (capability, output, previous
        // result, out result) -> result code.
        std::function<HRESULT(std::uint16_t, void*, DWORD, DWORD*)> answer;
        // The four margins (left, top, right, bottom, micrometres) of the
        // DEVMODE's paper; false when they cannot be had.
        std::function<bool(const DEVMODEW& devmode, std::int32_t margins[4])> margins;
    };

    // The answer for the printer: output may be null (a size query); the
    // DEVMODE may be null. result starts as previousResult.
    static HRESULT Answer(HANDLE printer, std::uint16_t capability, void* output, DEVMODEW* devmode,
                          DWORD previousResult, DWORD* result, const Parts& parts);

    // The user's low-integrity folder that the driver's installation makes
    // for processes of low rights: <state folder>/Users/<uid>/AppData/LocalLow/Tavik
    // (not made here).
    static CXString GetBaseLowIntegrityFolderPathCreatedAtInstall();

    // The printer is ready for every capability above this installation state.
    static constexpr std::int32_t kInstalledAbove = 15;
};
