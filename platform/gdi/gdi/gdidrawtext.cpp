// DrawTextW: the text broken into lines on the selected font's advances,
// each line drawn by TextOutW.
#include <algorithm>
#include <string>
#include <vector>

#include "gdi/wingdi.h"

namespace {

struct DrawTextLine {
    std::u16string text;
    LONG width = 0;
};

LONG DrawTextWidth(HDC dc, const std::u16string& text)
{
    SIZE size{0, 0};
    if (!text.empty() && !GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size)) {
        return 0;
    }
    return size.cx;
}

// One paragraph (no line feed in it) into lines no wider than the width
// where the blanks allow.
void DrawTextBreak(HDC dc, const std::u16string& paragraph, LONG width, bool wordBreak, std::vector<DrawTextLine>& lines)
{
    if (!wordBreak) {
        lines.push_back({paragraph, DrawTextWidth(dc, paragraph)});
        return;
    }
    std::u16string line;
    std::size_t at = 0;
    bool any = false;
    while (at < paragraph.size()) {
        const std::size_t blanks = paragraph.find_first_not_of(u' ', at);
        if (blanks == std::u16string::npos) {
            break;
        }
        const std::size_t end = std::min(paragraph.find(u' ', blanks), paragraph.size());
        const std::u16string word = paragraph.substr(blanks, end - blanks);
        // Blanks ahead of the first word of the paragraph stay.
        const std::u16string joined = line.empty() && !any ? paragraph.substr(0, end) : line + paragraph.substr(at, end - at);
        if (!line.empty() && DrawTextWidth(dc, joined) > width) {
            lines.push_back({line, DrawTextWidth(dc, line)});
            line = word;
        } else {
            line = joined;
        }
        any = true;
        at = end;
    }
    lines.push_back({line, DrawTextWidth(dc, line)});
}

}  // namespace

int DrawTextW(HDC dc, LPCWSTR text, int count, RECT* rect, UINT format)
{
    if (rect == nullptr || (text == nullptr && count != 0)) {
        return 0;
    }
    if (count < 0) {
        count = 0;
        while (text[count] != 0) {
            ++count;
        }
    }
    TEXTMETRICW metrics{};
    if (!GetTextMetricsW(dc, &metrics)) {
        return 0;
    }
    const std::u16string whole(text, static_cast<std::size_t>(count));
    std::vector<DrawTextLine> lines;
    const bool wordBreak = (format & DT_WORDBREAK) != 0;
    const LONG width = rect->right - rect->left;
    for (std::size_t start = 0;;) {
        const std::size_t feed = whole.find(u'\n', start);
        std::u16string paragraph = whole.substr(start, feed == std::u16string::npos ? std::u16string::npos : feed - start);
        if (!paragraph.empty() && paragraph.back() == u'\r') {
            paragraph.pop_back();
        }
        DrawTextBreak(dc, paragraph, width, wordBreak, lines);
        if (feed == std::u16string::npos) {
            break;
        }
        start = feed + 1;
    }
    // A text ending in a line feed has no empty line after it.
    if (lines.size() > 1 && lines.back().text.empty() && !whole.empty() && whole.back() == u'\n') {
        lines.pop_back();
    }
    const int height = static_cast<int>(lines.size()) * metrics.tmHeight;
    if ((format & DT_CALCRECT) != 0) {
        LONG widest = 0;
        for (const DrawTextLine& line : lines) {
            widest = std::max(widest, line.width);
        }
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }
    int y = rect->top;
    for (const DrawTextLine& line : lines) {
        if (!line.text.empty() &&
            !TextOutW(dc, rect->left, y, line.text.data(), static_cast<int>(line.text.size()))) {
            return 0;
        }
        y += metrics.tmHeight;
    }
    return height == 0 ? 1 : height;
}
