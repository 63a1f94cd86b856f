// The resolution a job prints at. The start of a document keeps only a
// resolution the printer's product supports (its print-time model's
// "printer-resolution"; 200 dpi only for fax jobs) and puts the product's
// default one in place of any other. The application's pages are drawn at
// the resolution of the DEVMODE its device context was made with, so a job
// whose DEVMODE asks for another would be drawn at one resolution and laid
// out at the other (its text half or double its size). print asks first,
// as a person's application asks DeviceCapabilities: a resolution the job
// would not print at is replaced before the device context is made, with a
// line saying so.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// For the job's DEVMODEs (the second one empty or a DEVMODE of the same
// job): empty when their resolution prints as asked; else, after both were
// given the default DEVMODE's resolution, the line to say
// ("tkdv-ms-resolution=1200 x 1200 x 3 became 600 x 600 x 3: ...").
std::string KeepPrintableResolution(const std::string& printerName, bool faxJob, std::vector<std::uint8_t>& devmode,
                                    std::vector<std::uint8_t>& other);
