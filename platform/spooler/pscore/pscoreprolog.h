// The core PostScript driver's prolog: the procedure sets every job stream
// defines before its setup, and the setup and trailer code around a job.
//
// Pscript_WinNT_Incr (a dictionary in userdict, begun at the setup and
// ended by its terminate procedure) holds the short operator names the
// driver's code and the plug-ins' snippets use (d def, b bind def, ~ exch,
// @ dup, ! pop, , load, ` begin, E end, ? ifelse, ld load def, : gsave,
// ; grestore, + translate, +S scale), the feature guard
// "featurebegin{ ... }featurecleanup" (a request the device refuses is
// dropped with whatever it left on the stacks, marks of an unfinished
// dictionary included: the guard's own marker is a name, not a mark), the page procedures (LH
// ends a page; tvk$startpage sets the page's units on the space it finds,
// the sheet or the page's cell: the page turned by tvk$pageturn degrees
// counter-clockwise, then device pixels from its top left corner, y
// downwards, at tvk$res pixels per inch, scaled by tvk$scale about that
// corner, and the transfer inverted when tvk$negative is true;
// tvk$mirrorsheet mirrors the sheet left to right when tvk$mirror is true,
// tvk$nupsheet does so at a sheet's first cell, before startnup, and the
// mirror lasts the sheet; tvk$pagesize gives the page device's PageSize)
// and the N-up procedures
// (pscorelayout.h says how they lay the pages out): definenup (turn of the
// sheet as it stands, border width, page width and height in points,
// columns, rows) keeps its operands in nupv and makes LH nupshowpage;
// "column row startnup" (pgx_nup pgy_nup, the cell the page takes) sets the
// page in its cell, drawing the cell's border when framenup is true, and
// leaves two gsaves, the inner one at the page's frame (the sheet's
// portrait space scaled into the cell, papermarg_nup points of paper
// margin in all and pagemarg_nup points of room in a cell); nupshowpage
// undoes them, moves to the next cell and sends a full sheet out;
// finalpage sends out a sheet partly filled. startnup also leaves the
// applied layout in the names code inserted into the stream (a watermark's
// procedure) reads: nupangle, borderlinewidth, pagew_nup, pageh_nup (the
// page), nx_nup, ny_nup, paperw_nup, paperh_nup (the cell), nups (the
// page's scale), xoffset, yoffset (the cell's corner) and $m (the matrix of
// the sheet as it stands), with the one-letter names that code uses ($
// roll, V div, ^ index, Lw setlinewidth, F false, and R: "angle other R"
// turns by angle and drops the other, as the watermark's copy of startnup
// is given the angle and finds it again in nupv). nupv exists
// only in a job of several pages a sheet (the setup's opening makes it):
// such code takes its presence for an N-up job, whose pages leave it a
// gsave to undo.
//
// Pscript_Win_Dib_L2 (a "file" resource, 5.0 0) defines doNimage, which
// draws one image whose samples follow in the stream:
//   : iw ih bpp smooth sx sy x y polarity mask kind r g b count
//   doNimage
//   <count bytes of samples> Z
//   ;
// iw and ih: samples per row and rows, rows top first; bpp: 1 or 8 (gray)
// or 24 (RGB); smooth: interpolate; sx sy: the destination's width and
// height, x y: its top left corner (page units); polarity: the samples are
// inverted; mask: a 1-bit stencil painted in the colour r g b (0 to 1),
// where the samples are 1 (0 when inverted); kind: 0 binary samples, 1
// hexadecimal (ending in ">"), 2 binary run-length, 3 run-length encoded,
// then ASCII85 (ending in "~>"); count: the bytes of samples, which
// doNimage reads whole whatever the decoding left. In the binary protocol
// the parameter line is binary tokens (pscoreimage.h) and the colour an
// array [r g b]. ":" and ";" bracket
// the image's graphics state; Z undoes what doNimage defined.
//
// A job of language level 1 keeps to level 1 in the core's own code: its
// prolog defines rectfill, rectstroke and rectclip of level 1 operators
// where the device lacks them, takes the page's size from the setup's paper
// (tvk$sheetw, tvk$sheeth) where the device has no currentpagedevice, the
// standard encoding where it has no ISOLatin1Encoding, and has
// Pscript_Win_Dib_L1 in place of Pscript_Win_Dib_L2: the same doNimage
// block with hexadecimal samples only (kind 1), which it reads a row at a
// time (no filters), RGB by colorimage where the device has it, else
// turned to grey. The core's page device requests are then written with
// "(<<) cvx exec" and "(>>) cvx exec", which a level 1 scanner reads, so
// that a device without dictionaries of that syntax drops them inside
// their feature guard. Levels 2 and 3 share the level 2 code.
//
// TvkErrorHandler (a procset, sent ahead of the job's procedure sets when
// the DEVMODE asks for the error handler) makes errordict's handleerror
// print a page of the error: "ERROR: " and its name, "OFFENDING COMMAND: "
// and the command, "STACK:" and the operand stack, top first; then the
// device's own handler runs.
#pragma once

#include <string>

namespace PsCoreProlog {

// The two resources of a job of the language level, lines ending in CR LF.
std::string ProcedureSets(int languageLevel = 2);
// The resources for "%%DocumentSuppliedResources:", each line ending in CR
// LF, the lines after the first starting "%%+ ".
std::string SuppliedResources(int languageLevel, bool errorHandler);
// The error handler's resource.
const std::string& ErrorHandler();
// Opens the job's setup: the state the trailer restores (ehsave) and the
// procedure set begun; resolution in pixels per inch; nup: a job of
// several pages a sheet, whose nupv is made here; at level 1 the paper in
// points (SheetCode).
std::string SetupOpening(int resolution, bool nup = false, int languageLevel = 2, long sheetWidth = 612,
                         long sheetHeight = 792);
// The paper of a job of level 1 (tvk$sheetw, tvk$sheeth), a line.
std::string SheetCode(long sheetWidth, long sheetHeight);
// Closes the job after its last page; harmless when a plug-in has closed
// it already (each step runs only where there is something to undo).
const std::string& TrailerClosing();

}  // namespace PsCoreProlog
