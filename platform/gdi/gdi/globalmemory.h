// Movable global memory blocks: a handle names a block, GlobalLock gives its
// address (counting locks), GlobalUnlock takes one lock back, GlobalFree
// releases it. Handles are checked: one that is not a live block makes the
// call fail.
#pragma once

#include <cstddef>

#include "win/windows.h"

using HGLOBAL = void*;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// Null when the memory cannot be had (or the size is 0).
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
// Null for a handle that is not a live block.
void* GlobalLock(HGLOBAL block);
// TRUE while locks remain.
BOOL GlobalUnlock(HGLOBAL block);
// Null when freed, else the handle.
HGLOBAL GlobalFree(HGLOBAL block);
// 0 for a handle that is not a live block.
std::size_t GlobalSize(HGLOBAL block);
