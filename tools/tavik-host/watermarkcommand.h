// tavik-host watermark [--pdl ps|pcl|pclxl] [--text TEXT | --image FILE]
// [-o FILE]: the watermark of the user's watermark file (Tavik/TvkWmV5.ini
// in the user's application-data folder, made with the three default
// watermarks when missing) as the page-description macro the rendering side
// sends, made for the device-like colour printer on a 600-dpi DEVMODE
// asking for colour, on the paper of the printer's default DEVMODE. --text
// saves a new text definition like the defaults holding TEXT, --image a new
// bitmap definition of FILE at scale 100; otherwise the watermark 1 is used.
// The macro's parts go to FILE or to out in the order they are sent:
// definition, per-page part, end-of-job part. With -o the watermark's id and
// name and the macro's header go to out.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// 0 when a macro was made; a bad argument, a watermark that makes no macro
// or a failure gets one line on err and 1.
int RunWatermarkCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);
