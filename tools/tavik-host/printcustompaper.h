// The custom size of the K=V settings (devmode, printticket, print):
// tkdv-media-size-custom-width and tkdv-media-size-custom-length (lengths as
// the command line gives them, hundredths of a millimetre) make the
// DEVMODE's paper the custom size, a paper of its own (256), fitted into
// the range of custom sizes of the printer its job prints on; the side not
// given is the custom size's default.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Whether the argument is one of the two custom-size settings.
bool IsPrintCustomSizeSetting(const std::string& argument);

// Sets the DEVMODE's paper to the custom size of the settings (K=V, as
// given), for the printer. The paper options given on the command line
// (tkdv-media-size-option values) may only be "TavikCustom", the custom size
// as such. A size larger than the printer's largest prints on that largest:
// note says so. Returns the refusal, empty when the paper was set: a size
// smaller than the printer's smallest (the settings as given and the range
// the printer takes, in their hundredths of a millimetre and in
// millimetres), or a paper option of another size.
std::string SetPrintCustomPaper(std::vector<std::uint8_t>& devmode, const std::string& printerName,
                                const std::vector<std::string>& settings, const std::vector<std::string>& mediaSizes,
                                std::string& note);
