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
// ends a page; tvk$startpage sets the page's units: device pixels from the
// top left corner, y downwards, at tvk$res pixels per inch) and the N-up
// names (definenup with six operands, startnup with two, nupshowpage,
// finalpage, framenup, papermarg_nup, pgx_nup, pgy_nup) in their
// one-page-per-sheet form. nupv exists only once definenup has set an
// N-up layout: code inserted into the stream (a watermark's procedure)
// takes its presence for an N-up job, whose pages leave it a gsave to undo.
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
#pragma once

#include <string>

namespace PsCoreProlog {

// The two resources, lines ending in CR LF.
const std::string& ProcedureSets();
// Opens the job's setup: the state the trailer restores (ehsave) and the
// procedure set begun; resolution in pixels per inch.
std::string SetupOpening(int resolution);
// Closes the job after its last page; harmless when a plug-in has closed
// it already (each step runs only where there is something to undo).
const std::string& TrailerClosing();

}  // namespace PsCoreProlog
