// tavik-host sheets [--no-core-helper] [--device [--shared] [--hex]] [K=V ...]: a
// person at the driver's property sheets of the printer of tavik-host print
// (installed as that command installs it), through the core
// user-interface driver and the plug-in beside the program. The document
// pages open over the printer's default DEVMODE (--device: the device
// pages); each K=V is a user change of the model the pages show, as
// tavik-host devmode takes them; then OK is pressed and the pages close.
// --no-core-helper plays an older core driver that has no IPrintCoreHelper:
// the plug-in then works on the core's own items of the open pages.
//
// Document pages: one line "optitem SEL CHECKED WHO" per item the plug-in
// sent the core (DrvUpdateUISetting): the item's selection, "C" when its
// extended check box is checked else "0", and "dmpub=N", "res=N" or
// "text=TEXT" for the item's public id, resource number or name; then the
// DEVMODE the pages leave, as tavik-host devmode prints it.
//
// Device pages: the device-capability answers are built first when the
// printer's data holds none, as tavik-host devcaps does; after the pages
// opened, "dsdriver NAME TYPE VALUE" per value of the printer's directory
// properties ("DsDriver"), after they closed "published NAME TYPE VALUE" per
// value of the printer's published record, each list sorted by name (TYPE
// the registry type). VALUE as a person reads it: a text (1, 2) and each
// text of a multi-string (7) a word, in double quotes when it holds a blank
// ("dsdriver printMediaReady 7 Letter A4 "210 x 297 mm""), a number (4) in
// decimal, a binary value (3) its bytes in hexadecimal; --hex gives every
// value's bytes in hexadecimal, as a script that checks their layout reads
// them. --shared first marks the printer's queue shared and published in
// the directory.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Prints the lines above to out and returns 0; a bad argument or change, or
// pages that do not open, get one line on err and 1.
int RunSheetsCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);
