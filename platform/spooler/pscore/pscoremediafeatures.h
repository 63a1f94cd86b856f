// The input slot and the media type a job's DEVMODE names (dmDefaultSource,
// dmMediaType), as the core PostScript driver asks the device for them in
// the job's setup: feature code of the printer's description, as a
// PostScript driver writes a PPD's *InputSlot and *MediaType code, so that
// the device gets them whether or not a plug-in's snippet asks too (the
// core's code comes after the plug-in's, so the device takes the core's).
// The stand-in printer's description is its stored bins and media types:
// the DC_BINS and DC_BINNAMES, DC_MEDIATYPES and DC_MEDIATYPENAMES answers
// of DeviceCapabilitiesW (spooler/devicecapabilities.h).
//
//   featurebegin{
//   %%BeginFeature: *InputSlot NAME
//   <</MediaPosition BIN /ManualFeed MANUAL>> setpagedevice
//   %%EndFeature
//   }featurecleanup
//
//   featurebegin{
//   %%BeginFeature: *MediaType NAME
//   <</MediaType (TEXT)>> setpagedevice
//   %%EndFeature
//   }featurecleanup
//
// BIN is the bin's number as the printer lists it (the DEVMODE's
// dmDefaultSource), MANUAL true for a manual bin (DMBIN_MANUAL 4,
// DMBIN_ENVMANUAL 6); TEXT the media type's name as the printer gives it, a
// PostScript string (its delimiters and every byte outside printable ASCII
// escaped, UTF-8); NAME that name as a DSC option keyword, every character
// but letters, digits, "-", "." and "_" made "_", at most 40 of them. The
// automatic bins (DMBIN_AUTO 7, DMBIN_FORMSOURCE 15: the form's source)
// ask for no slot, as the device picks the tray of the paper; a bin or a
// media type the printer does not list (or a printer that lists none) asks
// for nothing, and neither does dmMediaType 0. At language level 1 the
// dictionaries are written "(<<) cvx exec" and "(>>) cvx exec"
// (pscoreprolog.h).
#pragma once

#include <cstdint>
#include <string>

namespace PsCoreMediaFeatures {

std::string InputSlotCode(const std::u16string& printerName, int bin, int languageLevel);
std::string MediaTypeCode(const std::u16string& printerName, std::uint32_t mediaType, int languageLevel);

// A dictionary of the entries ("/Key value ..."): "<<entries>>", or at
// level 1 the form a level 1 scanner reads.
std::string Dictionary(const std::string& entries, int languageLevel);
// Bytes as a PostScript string, "(" and ")" included: the delimiters, the
// backslash and everything outside printable ASCII escaped (the media
// names and the text the drawing calls show).
std::string PostScriptString(const std::string& utf8);

}  // namespace PsCoreMediaFeatures
