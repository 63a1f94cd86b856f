// How tavik-host print lays a document's pages on the job's pages, one on
// each, through the pass-through escape, as an application that prints
// PostScript of its own does (the core driver lays the job's pages on its
// sheets; a document wider than tall makes a landscape job).
//
// The driver draws a page in device pixels, the origin at the sheet's top
// left; a document draws in points from the bottom left and ends its pages
// itself. So each sheet's code maps the document's default user space onto
// the sheet at its size, and runs the document's code with showpage,
// copypage, erasepage and setpagedevice doing nothing (the driver ends the
// page and owns the page device) and initmatrix, defaultmatrix and
// initgraphics answering that mapping. The document's code runs in
// dictionaries of its own: what it defines never replaces a name of the
// driver, and the dictionaries it leaves open are open again on every
// sheet. The code before the document's first page goes ahead of the job's
// first page, so that each sheet holds only its own page (psselect may take
// any of them alone); the trailer's code ends the last sheet. The
// document's code stands between %%BeginDocument and %%EndDocument, so the
// job's DSC stays the driver's.
#pragma once

#include <cstddef>
#include <string>

#include "printdocument.h"

// The page the job draws on, as the device context tells it (its "sheet"
// here; landscape for a landscape job).
struct PrintDocumentSheet {
    // Its height in device pixels, and the pixels per inch.
    long heightPixels = 0;
    int resolution = 0;
    // Its size in points.
    double widthPoints = 0;
    double heightPoints = 0;
};

// The code that goes after the job's setup, ahead of its first page. For a
// booklet (firstPageAhead), whose sheets print the pages in another order
// than the document's, of a document with no code before its first page,
// it also runs the first page's code once with nothing drawn, so that what
// that page defines for the others is there before any page prints.
std::string PrintDocumentPrologCode(const PrintDocument& document, bool firstPageAhead = false);

// The code of the sheet that shows page `page` (from 0) of the document.
std::string PrintDocumentSheetCode(const PrintDocument& document, std::size_t page, const PrintDocumentSheet& sheet);

// Why the document's pages do not fit on the sheet at their size: a page's
// bounding box (its own, else the document's) reaches past the top or right
// edge of the sheet as that page stands on it by more than the 5 points
// page sizes are matched within. `sheet` stands as the job's first page
// does; a page of the other shape stands turned. Empty when they fit or no
// page has a bounding box.
std::string PrintDocumentOverhang(const PrintDocument& document, const PrintDocumentSheet& sheet);
