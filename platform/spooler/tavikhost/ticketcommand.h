// tavik-host ticket [--pjl] [KEYWORD=VALUE ...]: the TKIF job ticket of a
// model populated as a device's data source populates it, after each
// KEYWORD=VALUE was made a user change of the job's settings.
#pragma once

#include <cstdio>

class DataModelManager;
#include <string>
#include <vector>

// Writes the ticket (raw, or as "@PJL TKPT " lines with --pjl) to out and
// returns 0; an unknown keyword or value, or a setting that cannot be given
// on the command line, writes one line to err and returns 1.
int RunTicketCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);

// Makes one KEYWORD=VALUE a user change of the model's job settings; why it
// cannot be one, or empty when it was made.
std::string ApplyUserChange(DataModelManager& model, const std::string& argument);
