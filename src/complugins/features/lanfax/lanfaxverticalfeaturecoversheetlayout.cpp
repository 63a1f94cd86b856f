// The fax cover sheet's layout, shared by its GDI and PostScript outputs:
// the page's size in device units, the sender block, the recipients and
// the note, each text drawn by the output's own text call.
#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "datamodel/tables/valueenums.h"
#include "gdi/wingdi.h"
#include "toolbelt/dimension.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/textresourceloader.h"
#include "win/muldiv.h"

using namespace DataModelValues;

namespace {

// The texts of the page.
constexpr std::uint32_t kCoverLayoutTitleText = 3470;
constexpr std::uint32_t kCoverLayoutVoiceText = 2632;
constexpr std::uint32_t kCoverLayoutFaxText = 1366;
constexpr std::uint32_t kCoverLayoutRecipientsText = 619;
constexpr std::uint32_t kCoverLayoutNoteText = 3476;
// The recipients block: a 32-bit count, then the records.
constexpr std::size_t kCoverLayoutRecordBytes = 504;
constexpr std::size_t kCoverLayoutNameOffset = 4;
constexpr std::size_t kCoverLayoutNameUnits = 32;
// The last line of a list cut short: the number of recipients left out.
constexpr char kCoverLayoutMoreText[] = "and %u more";

// A zero-terminated text field of a record, within its width.
CXString CoverLayoutField(const char16_t* field, std::size_t width)
{
    std::size_t length = 0;
    while (length < width && field[length] != 0) {
        ++length;
    }
    return CXString(std::u16string(field, length));
}

void CoverLayoutOffset(RECT& rect, LONG dy)
{
    rect.top += dy;
    rect.bottom += dy;
}

// The two fonts of the page, selected in turn; the DC's own font comes
// back and both go when the page is drawn.
class CoverLayoutFonts {
public:
    CoverLayoutFonts(HDC dc, int dpi, const char16_t* face) : m_dc(dc)
    {
        LOGFONTW font{};
        font.lfHeight = -MulDiv(10, dpi, 72);
        std::u16string(face).copy(font.lfFaceName, LF_FACESIZE - 1);
        font.lfWeight = FW_NORMAL;
        m_normal = CreateFontIndirectW(&font);
        font.lfWeight = FW_BOLD;
        m_bold = CreateFontIndirectW(&font);
        m_previous = SelectObject(dc, m_bold);
        m_boldHeight = LineHeight();
        SelectObject(dc, m_normal);
        m_normalHeight = LineHeight();
    }
    ~CoverLayoutFonts()
    {
        SelectObject(m_dc, m_previous);
        DeleteObject(m_normal);
        DeleteObject(m_bold);
    }
    CoverLayoutFonts(const CoverLayoutFonts&) = delete;
    CoverLayoutFonts& operator=(const CoverLayoutFonts&) = delete;
    void Normal() { SelectObject(m_dc, m_normal); }
    void Bold() { SelectObject(m_dc, m_bold); }
    LONG N() const { return m_normalHeight; }
    LONG D() const { return m_boldHeight; }

private:
    LONG LineHeight() const
    {
        TEXTMETRICW metrics{};
        GetTextMetricsW(m_dc, &metrics);
        return metrics.tmHeight + metrics.tmExternalLeading;
    }

    HDC m_dc;
    HFONT m_normal = nullptr;
    HFONT m_bold = nullptr;
    HGDIOBJ m_previous = nullptr;
    LONG m_normalHeight = 0;
    LONG m_boldHeight = 0;
};

// The height DrawTextW gives the text broken into the column's width; 0
// for no text.
LONG CoverLayoutHeight(HDC dc, const CXString& text, const RECT& column)
{
    if (text.IsEmpty()) {
        return 0;
    }
    RECT place = column;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.Str().size()), &place, DT_CALCRECT | DT_WORDBREAK);
    return place.bottom - place.top;
}

// The largest count from 0 to `most` whose text (`text` of the count,
// never shorter for a larger one) the height holds in the column; a count
// of 0 is always held. A long text is measured a few times near the
// answer: the search starts from a guess of the whole text's height, as
// lines are of about one length, and widens its step from there until it
// brackets the answer, which it then halves.
template <class Text>
std::size_t CoverLayoutLargest(HDC dc, const RECT& column, LONG height, std::size_t most, const Text& text)
{
    const LONG whole = CoverLayoutHeight(dc, text(most), column);
    if (whole <= std::max<LONG>(height, 0)) {
        return most;
    }
    const auto holds = [&](std::size_t count) {
        return count == 0 || CoverLayoutHeight(dc, text(count), column) <= height;
    };
    // Held: `fits`; not held: `over`.
    std::size_t fits = 0;
    std::size_t over = most;
    const std::size_t guess =
        static_cast<std::size_t>(static_cast<double>(most) * static_cast<double>(std::max<LONG>(height, 0)) / whole);
    std::size_t step = 1;
    if (holds(guess)) {
        fits = guess;
        while (fits + step < over) {
            if (!holds(fits + step)) {
                over = fits + step;
                break;
            }
            fits += step;
            step *= 2;
        }
    } else {
        over = guess;
        while (over > step && !holds(over - step)) {
            over -= step;
            step *= 2;
        }
        fits = over > step ? over - step : 0;
    }
    while (over - fits > 1) {
        const std::size_t middle = fits + (over - fits) / 2;
        if (holds(middle)) {
            fits = middle;
        } else {
            over = middle;
        }
    }
    return fits;
}

// The longest start of the text that the height holds in the column, cut
// after a whole word (DrawTextW breaks lines only between words).
CXString CoverLayoutCut(HDC dc, const CXString& text, const RECT& column, LONG height)
{
    const std::u16string& units = text.Str();
    const auto blank = [](char16_t unit) { return unit == u' ' || unit == u'\n' || unit == u'\r'; };
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (!blank(units[i]) && (i + 1 == units.size() || blank(units[i + 1]))) {
            ends.push_back(i + 1);
        }
    }
    const auto words = [&](std::size_t count) {
        return count == 0 ? CXString() : CXString(units.substr(0, ends[count - 1]));
    };
    if (CoverLayoutHeight(dc, text, column) <= height) {
        return text;
    }
    return words(CoverLayoutLargest(dc, column, height, ends.size(), words));
}

}  // namespace

void LanFaxVerticalFeature::CoverSheetPageSize(const DEVMODEW* devmode, int& dpi, LONG& width, LONG& height) const
{
    const LanFaxCoverSheetRecord* record = CoverSheetData();
    dpi = devmode->dmPrintQuality > 0 ? devmode->dmPrintQuality : 300;
    const auto inches = [](std::int32_t tenths) {
        return Dimension(tenths, DU_TENTHS_OF_MILLIMETRE).GetDoubleValue(DU_INCHES, 2, 0.499999);
    };
    width = record != nullptr ? static_cast<LONG>(inches(record->pageWidth) * dpi) : 0;
    height = record != nullptr ? static_cast<LONG>(inches(record->pageHeight) * dpi) : 0;
}

void LanFaxVerticalFeature::DrawCoverSheetLayout(HDC dc, const DEVMODEW* devmode, bool postScript)
{
    const LanFaxSettingsRecord* settings = FaxSettings();
    const LanFaxCoverSheetRecord* record = CoverSheetData();
    if (settings == nullptr || record == nullptr) {
        return;
    }
    int dpi = 0;
    LONG W = 0;
    LONG H = 0;
    CoverSheetPageSize(devmode, dpi, W, H);
    const LONG L = static_cast<LONG>(dpi * 0.25);
    const LONG T = static_cast<LONG>(dpi * 0.5);
    const LONG B = static_cast<LONG>(dpi * 0.75);
    const auto draw = [&](const CXString& text, RECT& rect, UINT format) {
        const std::u16string& units = text.Str();
        if (postScript) {
            DrawTextAsPostScriptPath(dc, units.data(), static_cast<int>(units.size()), &rect, format);
        } else {
            DrawTextW(dc, units.data(), static_cast<int>(units.size()), &rect, format);
        }
    };
    CoverLayoutFonts fonts(dc, dpi, postScript ? u"Helvetica" : u"Arial");
    const LONG N = fonts.N();
    const LONG D = fonts.D();

    RECT R{L, T, W - 3 * L, T + D};
    if (settings->senderInformation != VAL_LANFAX_SENDERINFO_HIDE) {
        fonts.Bold();
        draw(TextResourceLoader::LoadStringW(kCoverLayoutTitleText), R, DT_LEFT);
        CoverLayoutOffset(R, D);
        fonts.Normal();
        const CXString voice = CoverLayoutField(record->senderVoiceNumber, 47);
        const CXString fax = CoverLayoutField(record->senderFaxNumber, 47);
        const CXString lines[] = {
            CoverLayoutField(record->senderName, 32),
            CoverLayoutField(record->senderOrganization, 60),
            CoverLayoutField(record->senderEmail, 60),
            voice.IsEmpty() ? CXString()
                            : TextResourceLoader::LoadStringW(kCoverLayoutVoiceText) + CXString(": ") + voice,
            fax.IsEmpty() ? CXString() : TextResourceLoader::LoadStringW(kCoverLayoutFaxText) + CXString(": ") + fax,
        };
        for (const CXString& line : lines) {
            if (!line.IsEmpty()) {
                draw(line, R, DT_LEFT);
                CoverLayoutOffset(R, N);
            }
        }
        CoverLayoutOffset(R, N);
    }

    const bool recipientsShown = settings->recipientInformation != VAL_LANFAX_RECIPIENTINFO_HIDE;
    RECT P{R.left, R.top, R.right, H - B};
    CXString X;
    if (recipientsShown) {
        CoverLayoutOffset(P, N);
        if (settings->recipientInformation == VAL_LANFAX_RECIPIENTINFO_CUSTOM) {
            X = CoverLayoutField(record->customRecipientText, 32);
        } else {
            X = RecipientList(dc, postScript, P, std::numeric_limits<LONG>::max());
        }
        DrawTextW(dc, X.c_str(), static_cast<int>(X.Str().size()), &P, DT_CALCRECT | DT_WORDBREAK);
        P.right = R.right;
    }
    const CXString& note = m_strCoverSheetNote;
    // No line of the list or the note ends below the bottom margin.
    const LONG bottom = H - B;
    RECT Q{R.left, R.top, R.right, H - B};
    if (!note.IsEmpty()) {
        CoverLayoutOffset(Q, D + 3 * N);
        DrawTextW(dc, note.c_str(), static_cast<int>(note.Str().size()), &Q, DT_CALCRECT | DT_WORDBREAK);
        Q.right = R.right;
        Q.bottom = std::min(Q.bottom, H - B);
    }
    if (recipientsShown) {
        fonts.Bold();
        draw(TextResourceLoader::LoadStringW(kCoverLayoutRecipientsText), P, DT_LEFT);
        CoverLayoutOffset(P, D);
        fonts.Normal();
        // Below the list the note takes a line's gap, its heading and its
        // text, ending at the bottom margin at the latest. A list the page
        // cannot hold above them (or above the margin, without a note)
        // stops where they begin, two lines at least, its last line saying
        // how many recipients it leaves out; the note then follows it.
        const LONG noteRoom = note.IsEmpty() ? 0 : N + D + (Q.bottom - Q.top);
        if (P.bottom + noteRoom > bottom) {
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            const LONG room = std::max(bottom - noteRoom - P.top, 2 * metrics.tmHeight);
            if (settings->recipientInformation != VAL_LANFAX_RECIPIENTINFO_CUSTOM) {
                X = RecipientList(dc, postScript, P, room);
            }
            P.bottom = P.top + CoverLayoutHeight(dc, X, P);
        }
        Q.top = P.bottom;
        draw(X, P, DT_WORDBREAK);
    } else if (!postScript) {
        Q.top = P.top + N;
    }
    if (!note.IsEmpty()) {
        Q.bottom = Q.bottom - ((Q.bottom - Q.top) % N) - N / 2;
        CoverLayoutOffset(Q, N);
        fonts.Bold();
        draw(TextResourceLoader::LoadStringW(kCoverLayoutNoteText), Q, DT_LEFT);
        CoverLayoutOffset(Q, D);
        fonts.Normal();
        // A note longer than the page leaves is cut at the bottom margin.
        draw(CoverLayoutCut(dc, note, Q, bottom - Q.top), Q, postScript ? DT_WORDBREAK | DT_NOCLIP : DT_WORDBREAK);
    }
}

std::size_t LanFaxVerticalFeature::RecipientRecordsHeld() const
{
    if (m_pRecipients == nullptr || m_pRecipients->GetSize() < 4) {
        return 0;
    }
    std::uint32_t count = 0;
    std::memcpy(&count, m_pRecipients->GetData(), sizeof count);
    return std::min<std::size_t>(count, (m_pRecipients->GetSize() - 4) / kCoverLayoutRecordBytes);
}

CXString LanFaxVerticalFeature::RecipientNames(const CXString& separator, std::size_t most) const
{
    CXString names;
    const std::size_t count = std::min(RecipientRecordsHeld(), most);
    for (std::size_t i = 0; i < count; ++i) {
        char16_t name[kCoverLayoutNameUnits];
        std::memcpy(name, m_pRecipients->GetData() + 4 + i * kCoverLayoutRecordBytes + kCoverLayoutNameOffset,
                    sizeof name);
        if (i > 0) {
            names = names + separator;
        }
        names = names + CoverLayoutField(name, kCoverLayoutNameUnits);
    }
    return names;
}

CXString LanFaxVerticalFeature::RecipientList(HDC dc, bool postScript, const RECT& column, LONG height) const
{
    const std::size_t total = RecipientRecordsHeld();
    const CXString separator = postScript ? CXString("; ") : CXString(";\n");
    const auto list = [&](std::size_t shown) {
        CXString names = RecipientNames(separator, shown);
        if (shown == total) {
            return postScript || names.IsEmpty() ? names : names + CXString(";");
        }
        if (shown > 0) {
            names = names + CXString(";\n");
        }
        return names +
               TavikUtilities::formatString(CXString(kCoverLayoutMoreText), static_cast<unsigned>(total - shown));
    };
    return height == std::numeric_limits<LONG>::max() ? list(total)
                                                      : list(CoverLayoutLargest(dc, column, height, total, list));
}
