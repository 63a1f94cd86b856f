// tavik-host print [--printer NAME] [--ticket TICKET.xml] [K=V ...] [--pages N
// | --document FILE.ps] [-o JOB.prn]: prints one job on a colour printer of
// the PostScript core (the printer of tavik-host devmode, or the installed
// printer NAME, from its own default DEVMODE and device settings) through the core
// PostScript driver and the rendering plug-in beside it, as an application
// does: CreateDC, StartDoc, the pages, EndDoc, DeleteDC. The printer's
// product is the fixture product TAVIK_PRODUCT names (fixtureproducts.h).
//
// The first job adds the printer to the print system with the driver's
// user-interface plug-in bound: its initialisation event publishes the
// printer's default DEVMODE, which the job (and every later one) starts
// from. The settings K=V become the job's DEVMODE as tavik-host devmode
// makes it;
// "tkdv-media-size-option=KEYWORD" also sets its paper, and "copies=N" the
// application's copies ("tkdv-ms-copies=N"). Or --ticket: the
// print ticket goes into the default DEVMODE of the printer of tavik-host
// printticket through its print-ticket provider, as that command carries
// one, and the job prints on that printer (a ticket or settings, not both). --pages N (1 to
// 999, default 1): page i shows "Page i of N" and a small 24-bit image.
// --document: the pages of a DSC document ("%!PS" first, "%%Page:"
// comments, printdocument.h), one a sheet at their size through the
// pass-through escape (printdocumentsheets.h), each in its own orientation
// (the device context turned between pages of the two shapes); its "%%Title:" names the
// job, else the file's name (as lp names a job), unless "job-name=NAME"
// does (the application's document name, which any job takes). --pages and
// --document are one or the other. The job stream goes to JOB.prn; without
// -o, to the device of NAME's port (its raw TCP port: "job ID: N pages,
// B bytes, sent to the device at HOST port P", or "the job was not printed:
// REASON" and the job in error in the print system), else to standard output;
// the line "job ID: N pages, B bytes" ("1 page") goes to standard output with -o, else
// to standard error. A bad setting or argument, a tray the printer's driver
// knows no bin of (printinputtray.h), a document that is missing,
// refused or reaches past the job's paper: one line on standard error and
// status 1; so is a ticket that is malformed or hostile, an unknown option
// and a job the driver cancels ("the job was cancelled: REASON").
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Whether printer NAME is installed: added to the print system, its driver
// data naming its driver (print --printer takes only such a printer).
bool IsInstalledPrintPrinter(const std::string& printerName);

// The refusal of a printer name no installed printer has: "no printer
// "Ofice" is installed", with the installed printer near it when one is
// close (hostsuggestion.h): (did you mean "Office"?).
std::string NotInstalledPrinter(const std::string& printerName);

int RunPrintCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);

