// tavik-host ticket [--pjl] [--header] [KEYWORD=VALUE ...]: the job ticket a
// PostScript job of the job-ticket product travels with. Each KEYWORD=VALUE
// is a user change of the job's settings, written back into the printer's
// default DEVMODE (with "tkdv-print-tkif" on); a started job of the printer
// gives the job's id and document name; the rendering base then writes the
// ticket from the job's model. --pjl: the product takes "@PJL TKPT " lines;
// --header: the device's installed options ask for the text job header.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class DataModelFeatureServices;

// Writes the ticket (raw XML ending CR-LF, "@PJL TKPT " lines, or the text
// header) to out and returns 0; an unknown keyword or value, or a setting that cannot be given
// on the command line, writes one line to err and returns 1.
int RunTicketCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);

// Makes one KEYWORD=VALUE a user change of the model's job settings (a
// data model of the host's own, or the one a driver's pages show); why it
// cannot be one, or empty when it was made. An unknown keyword or value
// names the nearest one the model offers when one is close (hostsuggestion.h;
// of the keywords, those takes says yes to, when given); an unknown value
// lists every value the setting takes.
std::string ApplyUserChange(DataModelFeatureServices& model, const std::string& argument,
                            const std::function<bool(const std::string&)>& takes = {});
