// The font of a pop-up's text control, as a record: an 8-point font made
// from the control's own, each attribute switch 2 keeping the control's
// setting, 0 turning it on and 1 off.
#pragma once

struct ControlFont {
    // Negative: the character height in pixels.
    int height = 0;
    int weight = 400;
    bool underline = false;
    bool italic = false;

    bool IsBold() const { return weight >= 700; }
    bool operator==(const ControlFont&) const = default;
};

// The switches' values.
constexpr int kFontAttributeOn = 0;
constexpr int kFontAttributeOff = 1;
constexpr int kFontAttributeKept = 2;

// The font set on a control whose font is current, on a screen of that
// many vertical pixels per inch: height -(8 x dpi / 72), weight 700 when
// bold, else 400.
ControlFont SetControlFont(const ControlFont& current, int underline, int italic, int bold, int pixelsPerInchY = 96);
