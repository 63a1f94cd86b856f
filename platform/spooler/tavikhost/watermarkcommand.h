// tavik-host watermark [--pdl ps] [--text TEXT] [-o FILE]: draws a text
// watermark of the user's watermark file (Tavik/TvkWmV5.ini in the user's
// application-data folder, made with the three default watermarks when
// missing) on a printer DC of a 600-dpi Letter page, for PostScript with its
// own portrait page matrix, and writes the PostScript program to FILE or to
// out. --text saves a new text definition like the defaults holding TEXT and
// draws it; otherwise the watermark 1 is drawn. With -o the line
// "watermark ID NAME" goes to out.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// 0 when drawn; a bad argument or a failure gets one line on err and 1.
int RunWatermarkCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);
