// The fontconfig and FreeType entry points the face code calls, mapped on
// the first face asked for (see win/lazylibrary.h): call them as
// libfontconfig::FcInit() and libfreetype::FT_New_Face() and so on, after
// the library's Load.
#pragma once

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include "win/lazylibrary.h"

#define TAVIK_LIBFONTCONFIG_ENTRIES(X)                                                                     \
    X(FcInit) X(FcFini) X(FcPatternCreate) X(FcPatternDestroy) X(FcPatternAddString) X(FcPatternAddInteger) \
    X(FcPatternAddBool) X(FcPatternGetString) X(FcConfigSubstitute) X(FcDefaultSubstitute) X(FcFontMatch)

#define TAVIK_LIBFREETYPE_ENTRIES(X)                                                                       \
    X(FT_Init_FreeType) X(FT_New_Face) X(FT_Get_Sfnt_Table) X(FT_Get_Char_Index) X(FT_Load_Glyph)          \
    X(FT_Outline_Decompose)

TAVIK_LAZY_LIBRARY(libfontconfig, TAVIK_LIBFONTCONFIG_SONAME, TAVIK_LIBFONTCONFIG_ENTRIES)
TAVIK_LAZY_LIBRARY(libfreetype, TAVIK_LIBFREETYPE_SONAME, TAVIK_LIBFREETYPE_ENTRIES)
