// The application's TrueType text sent in the stream as its face, when the
// DEVMODE asks the core to download TrueType fonts (dmTTOption
// DMTT_DOWNLOAD, pscorejoboptions.h); substituted, the text is set in the
// device's Helvetica as before.
//
// The face is the one the platform's drawing code gives the driver's font
// (the application's Arial: Liberation Sans, platform/gdi), its glyphs made
// of its FreeType outlines through the drawing code's paths. The core's
// "%TTDownloadFormat" chooses the font's form:
//   Outline, Automatic, NativeTrueType: a Type 3 font of the outlines,
//     /TvkNAME (NAME the face's file name, "LiberationSans-Regular"), glyph
//     units of a thousandth of the em, each glyph its outline filled
//     (nonzero winding) under setcachedevice; a font any level draws;
//   Bitmap: a Type 3 font of the glyphs rasterised at the size the text
//     takes in device pixels, /TvkNAME-BSIZE (one font a size), each glyph
//     an imagemask of its pixels, one glyph unit a device pixel.
// Both are encoded by character code: the text's characters as the core
// writes them (ISO Latin-1, "?" for others), glyph /cCODE.
//
// Every page that draws text carries what it draws with: the font's
// definition, guarded by FontDirectory (made once in the job, wherever it
// first comes), and the glyphs of its text that the font lacks, each
// guarded alike. So each page stands on its own: psselect takes any of
// them, and the pages of a job sent back to front still find their glyphs.
// The text is then shown as before, at the size of the driver's font
// (tvk$ttfont: "pixels /NAME tvk$ttfont", pscoreprolog.h).
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

#include "pscorejoboptions.h"

class PsCoreTrueType {
public:
    // The code the text needs before it is shown in the font at the size
    // (pixels per em), appended to code, and the font's name; false when
    // the face cannot be had (the text then takes the device's font).
    // text: the bytes of the text as shown (Latin-1 codes).
    bool Prepare(const std::string& text, double pixels, PsCoreJobOptions::tagTrueTypeEnum format,
                 std::string& code, std::string& fontName);
    // A new page: its glyphs and fonts are written again where it draws.
    void StartPage() { m_pageGlyphs.clear(); }

private:
    struct Glyph {
        bool made = false;
        // The advance and the ink's box in glyph units, and the glyph's
        // drawing (a path, or an imagemask).
        long width = 0;
        long box[4] = {};
        std::string drawing;
    };
    bool Face();
    const Glyph& OutlineGlyph(unsigned char code);
    const Glyph& BitmapGlyph(unsigned char code, int pixels);
    std::string FontDefinition(const std::string& name, bool bitmap, int pixels) const;

    bool m_faceLooked = false;
    bool m_faceFound = false;
    std::string m_faceName;
    long m_ascent = 0;
    long m_descent = 0;
    long m_widest = 0;
    std::map<unsigned char, Glyph> m_outlines;
    std::map<std::pair<int, unsigned char>, Glyph> m_bitmaps;
    // The glyphs this page defined, by font.
    std::map<std::string, std::set<unsigned char>> m_pageGlyphs;
};
