// What a job's DEVMODE asks of the core PostScript driver beyond the layout
// of its pages (pscorelayout.h): the core's own PostScript options of its
// private part (spooler/coredriverdevmode.h; the keywords of the core
// helper, pscorehelpers.h) and the public fields it turns into code.
//
//   page order ("%PageOrder")      BackToFront sends the sheets out last to
//                                  first (pscorepageorder.h); not a booklet's
//   "%OutputPSLevel"               the level the job's own code keeps to: 1, 2
//                                  or 3 ("%%LanguageLevel:")
//   "%PSErrorHandler"              an error handler ahead of the job that
//                                  prints a PostScript error on a page
//   "%Mirroring", "%Negative"      the page mirrored left to right on the
//                                  sheet; black and white swapped (an
//                                  inverted transfer)
//   "%OutputFormat"                Speed and Portability print alike (each
//                                  page carries the glyphs it draws); EPS ("%!PS-Adobe-
//                                  3.0 EPSF-3.0") and Archive are made for no
//                                  device: the core asks the device nothing
//                                  (no page device requests, no error
//                                  handler)
//   dmTTOption, "%TTDownloadFormat" the application's TrueType text: the
//                                  device's font (substitute device font), or
//                                  the face sent in the stream
//                                  (pscoretruetype.h)
//   dmDefaultSource, dmMediaType   the input slot and media type asked of the
//                                  device (pscoremediafeatures.h)
//   dmICMMethod, dmICMIntent       colour matched by the device: the core
//                                  asks it for the rendering intent
//   dmDuplex                       two-sided sheets (copies, collation and
//                                  sides are asked in the setup)
// A DEVMODE the core cannot read, or one without its part, asks for none of
// these (level 2, Speed, substitute device font).
#pragma once

#include <cstdint>
#include <vector>

struct PsCoreJobOptions {
    static PsCoreJobOptions FromDevmode(const std::vector<std::uint8_t>& devmode);

    enum tagOutputFormatEnum { FORMAT_SPEED, FORMAT_PORTABILITY, FORMAT_EPS, FORMAT_ARCHIVE };
    enum tagTrueTypeEnum { TRUETYPE_AUTOMATIC, TRUETYPE_OUTLINE, TRUETYPE_BITMAP, TRUETYPE_NATIVE };

    bool backToFront = false;
    bool twoSided = false;
    int languageLevel = 2;
    bool errorHandler = false;
    bool mirror = false;
    bool negative = false;
    tagOutputFormatEnum outputFormat = FORMAT_SPEED;
    // The application's TrueType text is sent as a face of the stream
    // (DMTT_DOWNLOAD or DMTT_DOWNLOAD_OUTLINE), in this form.
    bool downloadTrueType = false;
    tagTrueTypeEnum trueTypeFormat = TRUETYPE_AUTOMATIC;
    // The DEVMODE's paper source and media type, 0 when it names none.
    int paperSource = 0;
    std::uint32_t mediaType = 0;
    // The rendering intent the device is asked for (DMICM_ 1 to 4), 0 when
    // colour is not matched by the device.
    std::uint32_t deviceRenderingIntent = 0;

    // A document for no device: EPS and Archive.
    bool IsForNoDevice() const { return outputFormat == FORMAT_EPS || outputFormat == FORMAT_ARCHIVE; }
};
