// What the code asks of the operating system's settings.
#pragma once

class OperatingSystem {
public:
    // True when the user's paper sizes are the inch sizes (Letter, Legal).
    // TAVIK_PAPER_SIZES = "english" or "metric" decides; otherwise a locale
    // (LC_ALL, else LC_PAPER, else LANG) of the United States or Canada means
    // inch sizes, and anything else metric.
    static bool UseEnglishPaperSizes();
};
