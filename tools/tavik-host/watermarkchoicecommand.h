// tavik-host watermark --list | --delete ID, beside what watermarkcommand.h
// does: the user's watermarks as the values of "tkdv-watermark" that the
// settings model of tavik-host devmode offers (the document sheets' model
// with the watermark feature), and that model's delete button.
//
// --list prints one line "ID TYPE NAME" a value, TYPE none, bitmap or text
// from the watermark feature's type map, 0 and 65537 first. --delete ID
// chooses the watermark and presses the delete button (event 21009): the
// watermark leaves the user's file. An id the model does not offer, or one
// that stays, gets one line on err and 1, and the file is left as it was.
// Any other arguments go to RunWatermarkCommand.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

int RunWatermarkChoiceCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);
