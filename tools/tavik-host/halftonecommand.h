// tavik-host halftone [--pdl pcl|pclxl] [--color] [--settings FILE.xml]
// [--printer-data NAME=VALUE]... [K=V ...] [-o FILE] [--trc-out FILE]: the
// PCL halftone and tone curve the watermark engine would be given for one
// job on a PCL 5 printer (the default; driver capability 0x80) or a PCL XL
// printer (0x40) of the fixture product TAVIK_PRODUCT names: a monochrome
// job, or a colour one with --color. The job's DEVMODE is the printer's
// default with the core part of PCL printers; K=V sets a core-driver
// feature ("tkdv-ms-uni-halftone=ms-hi-contrast",
// "tkdv-ms-resolution=1200 x 1200 x 3"), a setting of the private block
// (a member of a collection as its keyword path joined by "/":
// "fax-out-col/output-quality=fine"; a value the product's devices do not
// offer is refused), or "entry.2=NAME", the printing application.
// --settings makes FILE the product's halftone settings file (product file
// 24); --printer-data writes a value of the printer's data first (a decimal
// number: a DWORD; "hex:..." binary bytes). The command names the
// tamarack and halcyon fixture products as the owners of their built-in
// halftones in the machine's product-id lists.
//
// Prints "size W H", "trc N" (0 or 256), "key KEY" (the cache key of the
// job) and, per report the test overrides wrote, "report NAME binary N" or
// "report NAME text TEXT"; -o and --trc-out write the halftone's and the
// tone curve's bytes. Returns 0; a bad argument or setting gets one line
// on err and 1.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

int RunHalftoneCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);
