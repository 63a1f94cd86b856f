// The custom size of print's command line: tkdv-media-size-custom-width and
// tkdv-media-size-custom-length (lengths as the command line gives them,
// hundredths of a millimetre) make the job's paper the custom size, a
// DEVMODE paper of its own (256), fitted into the printer's range of custom
// sizes; the side not given is the custom size's default.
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
// smaller than the printer's smallest, or a paper option of another size.
std::string SetPrintCustomPaper(std::vector<std::uint8_t>& devmode, const std::string& printerName,
                                const std::vector<std::string>& settings, const std::vector<std::string>& mediaSizes,
                                std::string& note);
