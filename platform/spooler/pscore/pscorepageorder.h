// The order in which the core PostScript driver sends a job's pages out when
// its DEVMODE asks for them back to front (the core's "%PageOrder"
// "BackToFront"): the sheets come out last to first, each sheet keeping its
// pages in their order.
//
// A sheet side holds the pages of one sheet of several pages a sheet (one
// page without); a two-sided job turns by physical sheet, its front side and
// then its back. So the last sheet, when the pages leave it short, comes
// first: a side of several pages a sheet that its pages do not fill is
// ended as a sheet of its own (EndSheet), and a physical sheet of a
// two-sided job with nothing on its back gets a blank back (BlankSide), so
// that every later front still prints on a front. A booklet keeps its pages'
// order: the rendering plug-in imposes it from the job spooled whole, as the
// platform's driver, which offers no page order for a booklet, leaves it.
//
// The device (pscoredevice.h) holds each page's bytes, the plug-in's
// injections and everything written up to the next page with it, from the
// first page on, and writes them in this order at the job's end.
#pragma once

#include <cstdint>
#include <vector>

struct PsCorePageOrderStep {
    enum tagKindEnum { KIND_PAGE, KIND_END_SHEET, KIND_BLANK_SIDE };
    tagKindEnum kind = KIND_PAGE;
    // KIND_PAGE: the page's index in the job, from 0.
    std::uint32_t page = 0;
};

// The steps of a job of these pages, laid pagesPerSheet a sheet side
// (1 or more), one-sided or two-sided, back to front.
std::vector<PsCorePageOrderStep> PsCoreBackToFrontOrder(std::uint32_t pages, int pagesPerSheet, bool twoSided);
