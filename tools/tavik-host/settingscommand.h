// tavik-host settings [--printer NAME] [--session preferences|defaults|properties]
// [--devmode FILE] [--read-only] [--out FILE] ACTION: the driver settings
// API as an application uses it, through the user-interface plug-in beside
// the program (docs/settings-api.md). The default printer "Tavik PostScript
// Colour" is installed on the fixture product TAVIK_PRODUCT names, as
// tavik-host print installs it; another NAME must be installed already. The session is the user's printing
// preferences unless --session or --devmode (a DEVMODE session on the
// file's DEVMODE) says otherwise; --read-only opens it with the read-only
// client code.
//
// Actions:
//   list              the supported keywords, one a line;
//   get KEY...        "KEY=VALUE" a line, " (default)" added when the value
//                     is not specified: the keyword entry, else the integer,
//                     else the boolean entry;
//   values KEY        the supported values a line, or "range MIN MAX" and
//                     "characters TEXT";
//   set KEY=VALUE...  in one mass-set bracket (keyword, else integer, else
//                     boolean entry), then Apply; prints "applied";
//   unset KEY...      in one mass-set bracket, then Apply; prints "applied";
//   defaults          RestoreDefaults, then Apply; prints "applied";
//   model OID         the model the product catalogue names for the device;
//   sysobjectids MODEL  the model's device identifiers, one a line;
//   models FAMILY     the models of a controller family, one a line;
//   controller, color-mode, pdls  (OID or --model MODEL) the controller
//                     family, the colour mode, the printer languages a line;
//   update-packs [FOLDER]  installs newer compatibility packs from the
//                     folder (else as the compatibility-pack settings say);
//                     prints "updated".
// --out FILE writes the session's DEVMODE after the action (the printer's
// stored one for the preferences and defaults sessions).
//
// A refusal of the API is one line on err, "tavik-host settings: ACTION
// KEY: 0xXXXXXXXX (WORDS)" (the code's words, DescribeResultCode; for a
// number out of range, the range), and status 1; so is a bad argument.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

int RunSettingsCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);
