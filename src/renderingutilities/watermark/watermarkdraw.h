// The drawing exports: a watermark of the file drawn on a printer DC (its
// page description going to the output file), on a screen DC, and as a
// preview into a page rectangle. The output handle is taken over once the
// drawing starts (and closed by it); when an export returns before that,
// the handle stays the caller's.
#pragma once

#include "gdi/wingdi.h"
#include "toolbelt/bytebuffer.h"
#include "win/devmode.h"
#include "win/geometrytypes.h"
#include "win/windows.h"

int xWmDraw(void* printer, HDC dc, int id, unsigned long flags, FILETIME stampTime, DEVMODEW* devmode, int scale,
            const WCHAR* iniPath, void* output, int pdlKind, SIZE ditherSize, ByteBuffer& dither,
            ByteBuffer& transfer, int bitmapOption);
int UIxWmDraw(void* printer, HDC dc, int id, unsigned long flags, FILETIME stampTime, DEVMODEW* devmode, int scale,
              const WCHAR* iniPath, void* output);
int xWmDrawPreview(HDC dc, void* printer, RECT page, SIZE paper, const RECT* margins, int id, unsigned long flags,
                   const WCHAR* iniPath);
