// The installation of the printers tavik-host's commands print on, as the
// driver's installer adds a printer to the print system: the driver's
// capability word and workflow plug-in, its configuration file naming the
// model of one product, the phone-book library beside the driver, and the
// user-interface plug-in bound, so that the printer's initialisation event
// publishes its default DEVMODE and keeps the model's id in the printer's
// driver data ("xModelId").
//
// The whole installation is one step under the printer's installation lock
// (the driver's configuration file, which every printer's installation
// reads, under the driver's lock besides): a command of another process
// that comes meanwhile waits for it and then finds the printer installed,
// its defaults published, never half-way.
//
// The commands' own printer follows the product a command is asked for: a
// printer installed for another product is taken out of the print system
// (its deletion event lets the driver drop the printer's stored settings)
// and installed anew for this one, with a line saying so. A printer the
// user installed (tavik-host device ... install NAME) keeps its model.
#pragma once

#include <cstdint>
#include <string>

namespace fixtureproducts {
struct FixtureProduct;
}

// The workflow plug-in the printers' driver names (flowplugC).
constexpr std::uint32_t kHostPrinterWorkflowType = 3;

// Installs printer NAME for the product modelId unless it is installed;
// an installed printer keeps what it has, its model too. Empty on success,
// else the one-line reason a step failed.
std::string InstallHostPrinter(const std::string& printerName, const char* modelId);

// The command's own printer, installed for the product modelId: as
// InstallHostPrinter, but a printer installed for another product is
// installed anew for this one, its stored printing defaults and
// preferences reset; note then holds the line that says so ("the printer
// "NAME" was installed for OLD: installed anew for NEW; its printing
// defaults and preferences were reset"), else it is left empty.
std::string InstallCommandPrinter(const std::string& printerName, const char* modelId, std::string& note);

// As InstallCommandPrinter for a command that reads the printer without
// installing it (devmode): a printer that is not installed stays so. The
// product becomes the installed model of the machine's product catalogue
// before a printer is installed anew for it, as the installing commands
// make it.
std::string FollowCommandPrinterProduct(const std::string& printerName, const fixtureproducts::FixtureProduct& product,
                                        std::string& note);
