// The class ids the user-interface plug-in's module serves: the core user
// interface driver's plug-in class, the print-ticket provider's class and
// the system's own.
#pragma once

#include "win/printoemui.h"
#include "win/windows.h"

inline constexpr CLSID CLSID_TavikPtProvider = {0x91723892, 0x45D2, 0x48E2,
                                                {0x9E, 0xC9, 0x56, 0x23, 0x79, 0xDA, 0xF9, 0x92}};
inline constexpr CLSID CLSID_TavikUI = {0x4E144300, 0x5B43, 0x4288, {0x93, 0x2A, 0x5E, 0x4D, 0xD6, 0xD8, 0x2B, 0xED}};

inline bool TavikUiIsServedClass(REFCLSID clsid)
{
    return clsid == CLSID_OEMUI || clsid == CLSID_TavikPtProvider || clsid == CLSID_TavikUI;
}
