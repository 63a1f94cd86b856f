// The tray a job's DEVMODE names reaches the job only when the printer's
// driver knows the tray's bin: at the start of the document the driver sets
// a bin it does not know to the form's source, and the job prints from the
// automatic tray. tavik-host print refuses such a tray rather than print
// the job from another one without a word.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win/devmode.h"
#include "win/windows.h"

// Whether the printer's driver, over its stored device-capability answers,
// knows the bin (the form's source always).
bool PrintDriverKnowsBin(HANDLE printer, DEVMODEW* devmode, std::uint16_t bin);

// Empty when the DEVMODE asks for the automatic tray (the form's source or
// automatic selection) or for a bin that the printer's driver knows (among
// the trays its printer's device-capability answers name); otherwise the
// line that refuses the job, naming the tray as the settings gave it
// (changes, K=V) or, without one, by its bin number.
std::string PrintInputTrayRefusal(const char* printerName, std::vector<std::uint8_t>& devmode,
                                  const std::vector<std::string>& changes);
