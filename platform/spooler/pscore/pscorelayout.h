// How the core PostScript driver lays a job's pages on its sheets, from
// the DEVMODE: the page's orientation and the pages per sheet that the
// core's "%PagePerSheet" holds.
//
// The sheet is the paper of the page device (its PageSize, as the paper
// lies in the printer). A page is drawn upright on the sheet "as it
// stands": the sheet turned a quarter counter-clockwise for a landscape
// page (the page's top along the sheet's left edge), a quarter clockwise
// for a landscape page turned the other way, not at all for a portrait
// page. N pages a sheet (2, 4, 6, 9 or 16) share the sheet as it stands
// in a grid of cells, left to right, then top to bottom, each page scaled
// to fit its cell (the same scale both ways) and centred in it; 2 and 6 a
// sheet turn the sheet a quarter clockwise from the page's turn (portrait
// pages on a sheet standing landscape, in 2 x 1 and 3 x 2 cells; landscape
// pages on one standing portrait, in 1 x 2 and 2 x 3), 4, 9 and 16 keep it
// (2 x 2, 3 x 3, 4 x 4).
// A booklet is the rendering plug-in's imposition: the core lays its pages
// one a sheet.
//
// The DEVMODE's scale (dmScale with DM_SCALE, 1 to 1000 per cent) scales
// the page's image about the page's top left corner, in its cell too; the
// paper stays as it is, and so does the page the application draws on.
// The core's mirror ("%Mirroring") mirrors the sheet left to right, all its
// cells with it.
//
// The layout is done by the prolog's N-up procedures (pscoreprolog.h),
// which the plug-ins may redefine: the first page's set-up defines it
// (definenup with the turn, the border's width, the page's size and the
// grid), each page starts in its cell (startnup) and ends there (LH,
// nupshowpage after definenup), a sheet goes out when its cells are full
// and the last one at the end of the job (finalpage). Code ahead of the
// first page that turns definenup, startnup and finalpage into nothing (as
// the rendering plug-in's smart 2-up does for a short document) prints the
// pages one a sheet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PsCoreLayout {
    // The layout of a DEVMODE (one the core cannot read lays one portrait
    // page a sheet). sheetWidth and sheetHeight: the paper in points.
    static PsCoreLayout FromDevmode(const std::vector<std::uint8_t>& devmode, long sheetWidth, long sheetHeight);

    // Pages per sheet: 1, 2, 4, 6, 9 or 16.
    int pagesPerSheet = 1;
    // The page's turn on the sheet in degrees counter-clockwise: 0, 90
    // (landscape) or 270 (landscape turned the other way).
    int pageTurn = 0;
    // The turn of the sheet as it stands, in degrees counter-clockwise.
    int sheetTurn = 0;
    // The grid on the sheet as it stands.
    int columns = 1;
    int rows = 1;
    // The page as the application draws it, and the sheet, in points.
    long pageWidth = 0;
    long pageHeight = 0;
    long sheetWidth = 0;
    long sheetHeight = 0;
    // The page's image in per cent of its size.
    int scalePercent = 100;
    bool mirror = false;

    bool IsNup() const { return pagesPerSheet > 1; }
    // The sheet stands landscape ("%%Orientation: Landscape").
    bool StandsLandscape() const { return sheetTurn % 180 != 0; }
    // The sheet's turn for "%%ViewingOrientation:", the matrix of the turn
    // ("0 1 -1 0" a quarter counter-clockwise); the rendering plug-in's
    // smart 2-up reads it.
    std::string ViewingOrientation() const;
    // The sheets that pages fill.
    std::uint32_t Sheets(std::uint32_t pages) const;
    // The first page's call of definenup, a line; empty for one page a
    // sheet.
    std::string DefinitionCode() const;
    // A page set-up's code at the resolution: the page's turn, scale and
    // mirror, its negative (the transfer inverted), its cell (inCell: in a
    // job of several pages a sheet) and its device pixels (top left
    // origin, y downwards). Every page sets all of them, so that each
    // stands on its own wherever it goes in the stream.
    std::string PageStartCode(int resolution, bool inCell, bool negative = false) const;
};
