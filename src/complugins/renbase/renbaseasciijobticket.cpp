// The text job header: "%TVK" lines from "%TVKbegin: 001.0300" to "%TVKend",
// each ended by a line feed alone, derived from the job's settings.
#include <string>

#include "complugins/renbase/renbase.h"
#include "complugins/renbase/renbasefeatures.h"
#include "complugins/renbase/renbasesettings.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "toolbelt/formatstring.h"

using namespace RenBaseIds;
using namespace RenBaseSettings;

namespace {

struct AsciiWord {
    const char* value;
    const char* word;
};

constexpr AsciiWord kAsciiPlex[] = {
    {"one-sided", "simplex"}, {"two-sided-long-edge", "duplex"}, {"two-sided-short-edge", "duplex(tumble)"}};
constexpr AsciiWord kAsciiStitching[] = {
    {"20", "SinglePortrait"},      {"21", "SingleLandscape"},       {"22", "RightSinglePortrait"},
    {"23", "RightSingleLandscape"}, {"28", "DualLandscape"},          {"29", "DualPortrait"},
    {"30", "RightDualLandscape"},  {"31", "RightDualPortrait"}};
constexpr AsciiWord kAsciiBinding[] = {{"50", "left"}, {"52", "right"}};
constexpr AsciiWord kAsciiRotation[] = {
    {"rotate-0", "0"}, {"rotate-90", "90"}, {"rotate-180", "180"}, {"rotate-270", "270"}};
constexpr AsciiWord kAsciiDisposition[] = {{"none", "PRINT"}, {"save-only", "SAVE"}, {"print-save", "PRINT&SAVE"}};
// The highlight colorant has no "yellow" of its own.
constexpr AsciiWord kAsciiHighlightColorant[] = {
    {"red", "red"},         {"green", "green"}, {"blue", "blue"},   {"cyan", "cyan"},   {"magenta", "magenta"},
    {"black", "black"},     {"cardinal", "cardinal"}, {"royal", "royal"}, {"ruby", "ruby"}, {"violet", "violet"},
    {"brown", "brown"},     {"other", "other"}};
constexpr AsciiWord kAsciiHighlightMapColor[] = {
    {"red", "red"},         {"green", "green"}, {"blue", "blue"},   {"cyan", "cyan"},   {"magenta", "magenta"},
    {"black", "black"},     {"cardinal", "cardinal"}, {"royal", "royal"}, {"ruby", "ruby"}, {"violet", "violet"},
    {"brown", "brown"},     {"yellow", "yellow"},     {"other", "other"}};
constexpr AsciiWord kAsciiHighlightMap[] = {
    {"object-based", "Automatic"},       {"pictorial", "Pictorial"},
    {"presentation", "Presentation"},    {"color-tables", "PictorialTable"},
    {"color-to-highlight", "ColorToHighlight"}, {"monochrome-grayscale", "Monochrome"}};
constexpr AsciiWord kAsciiMismatch[] = {{"use-ready", "selectCurrent"}, {"hold", "hold"}, {"abort", "abort"}};
constexpr AsciiWord kAsciiPaperColor[] = {
    {"no-color", "noColor"}, {"white", "white"}, {"pink", "pink"}, {"yellow", "yellow"}, {"blue", "blue"},
    {"green", "green"},      {"buff", "buff"},   {"goldenrod", "goldenrod"}, {"red", "red"}, {"gray", "gray"},
    {"ivory", "ivory"},      {"orange", "orange"}};

// The keyword of an option value; empty for "unspecified".
CXString AsciiKeyword(tagValueEnum value)
{
    if (value == kUnspecified) {
        return CXString();
    }
    return ValueId(value).GetValueName();
}

template <std::size_t N>
const char* AsciiLookUp(const AsciiWord (&table)[N], const CXString& keyword)
{
    for (const AsciiWord& row : table) {
        if (keyword == CXString(row.value)) {
            return row.word;
        }
    }
    return nullptr;
}

// The header under construction: a line is key and text; text from the
// settings loses its control characters and has "?" for anything outside
// ASCII, so it can neither end a line nor start one of its own.
class AsciiHeader {
public:
    void Line(const char* key, const CXString& text)
    {
        m_bytes.Append(key, std::char_traits<char>::length(key));
        CXString printable;
        for (const char16_t unit : text.Str()) {
            if (unit >= 0x20 && unit != 0x7F) {
                printable += unit;
            }
        }
        m_bytes.appendAscii(printable);
        m_bytes.Append("\n", 1);
    }
    void Line(const char* key, const char* word) { Line(key, CXString(word)); }
    ByteBuffer& Bytes() { return m_bytes; }

private:
    ByteBuffer m_bytes;
};

// Line 24's text for the media type, holes and tab count.
CXString AsciiPreFinish(const CXString& type, bool drilled, std::int32_t tabs)
{
    const CXString count = tabs != 0 ? TavikUtilities::formatString("%ld", tabs) : CXString("0");
    if (type == CXString("stationery") || type == CXString("transparency")) {
        return drilled ? CXString("PlainDrilled 3 0") : CXString("Plain 0 0");
    }
    if (type == CXString("pre-cut-tabs") || type == CXString("full-cut-tabs")) {
        return (drilled ? CXString("DrilledPreCutTab 3 ") : CXString("PlainPreCutTab 0 ")) + count;
    }
    if (type == CXString("pre-printed")) {
        return drilled ? CXString("PreprintedDrilled 3 0") : CXString("Preprinted 0 0");
    }
    return type + (drilled ? CXString(" 3 ") : CXString(" 0 ")) + count;
}

}  // namespace

bool RenBase::GenerateAsciiJobTicket(DataModelManager& model, ByteBuffer& out)
{
    FeatureServices& s = model.GetFeatureServices();
    AsciiHeader header;
    const auto option = [&s](const SettingIdentifier& setting) { return AsciiKeyword(OptionOrDefault(s, setting)); };
    CXString text;
    header.Line("%TVKbegin: 001.0300", "");
    header.Line("%TVKtitle: ", String(s, Path(kJobName), text) ? text : CXString("Default job"));
    header.Line("%TVKsenderName: ", String(s, Path(kRequestingUserName), text) ? text : CXString("Default Sender"));
    if (String(s, Path(kJobRecipientName), text)) {
        header.Line("%TVKrecipientName: ", text);
    }
    if (String(s, Path(kJobSheetMessage), text)) {
        header.Line("%TVKmessage: ", text);
    }
    if (String(s, Path(kJobMessageToOperator), text)) {
        header.Line("%TVKjobStartMessage: ", text);
    }
    const CXString imposition = option(Path(kImpositionTemplate));
    if (imposition.IsEmpty() || imposition == CXString("none")) {
        header.Line("%TVKsignature: ", "False");
    } else if (imposition == CXString("signature")) {
        header.Line("%TVKsignature: ", "True");
    }
    std::int32_t copies = 0;
    if (Integer(s, Path(kCopies), copies)) {
        header.Line("%TVKcopyCount: ", TavikUtilities::formatString("%ld", copies));
    }
    const CXString sides = option(Path(kSides));
    if (const char* plex = AsciiLookUp(kAsciiPlex, sides)) {
        header.Line("%TVKrequirements: ", plex);
    }
    // The finishing block.
    const CXString finishingTemplate = option(Path(kFinishingsCol, kFinishingTemplate));
    if (!finishingTemplate.IsEmpty()) {
        header.Line("%TVKoutputLocation: FinishingBypass ", finishingTemplate);
    } else {
        const char* binding = nullptr;
        const char* stitching = nullptr;
        bool bookletMaker = false;
        if (!option(Path(kSeparatorSheets, kSeparatorSheetsType)).IsEmpty()) {
            header.Line("%TVKrequirements: slipSheeting", "");
        } else {
            // The list's first value decides.
            const CXString finishing =
                ItemCount(s, Path(kFinishings)) != 0 ? AsciiKeyword(ItemOption(s, Path(kFinishings), 0)) : CXString();
            binding = AsciiLookUp(kAsciiBinding, finishing);
            stitching = AsciiLookUp(kAsciiStitching, finishing);
            bookletMaker = finishing == CXString("13");
        }
        header.Line("%TVKbinding: ", binding != nullptr ? binding : "None");
        header.Line("%TVKedgeStitching: ", stitching != nullptr ? stitching : "None");
        header.Line("%TVKbookletMaker: ", bookletMaker ? "True" : "False");
    }
    const CXString collation = option(Path(kSheetCollate));
    if (collation == CXString("collated") || collation == CXString("uncollated")) {
        header.Line("%TVKrequirements: ", collation);
    }
    if (const char* degrees = AsciiLookUp(kAsciiRotation, option(Path(kPageRotation)))) {
        header.Line("%TVKrotation: ", degrees);
    }
    const auto shift = [&](const char* key, tagFeatureEnum feature) {
        Dimension length;
        if (DimensionValue(s, Path(feature), length)) {
            header.Line(key, TavikUtilities::formatString("%d", WholeNumber(length, DU_MILLIMETRES)));
        }
    };
    shift("%TVKxImageShift: ", kXSide1ImageShift);
    shift("%TVKyImageShift: ", kYSide1ImageShift);
    if (sides != CXString("one-sided")) {
        shift("%TVKx2ImageShift: ", kXSide2ImageShift);
        shift("%TVKy2ImageShift: ", kYSide2ImageShift);
    }
    if (const char* word = AsciiLookUp(kAsciiDisposition, option(Path(kJobSaveDisposition, kSaveDisposition)))) {
        header.Line("%TVKdisposition: ", word);
    }
    if (const char* word = AsciiLookUp(kAsciiHighlightColorant, option(Path(kHighlightColorant)))) {
        header.Line("%TVKhighlightPrintingColor: ", word);
    }
    if (const char* word = AsciiLookUp(kAsciiHighlightMapColor, option(Path(kHighlightMapColor)))) {
        header.Line("%TVKhighlightMappingColor: ", word);
    }
    if (const char* word = AsciiLookUp(kAsciiHighlightMap, option(Path(kHighlightMap)))) {
        header.Line("%TVKhighlightMappingAlgorithm: ", word);
    }
    if (const char* word = AsciiLookUp(kAsciiMismatch, option(Path(kHighlightColorantMismatch)))) {
        header.Line("%TVKmismatchedHighlightPrintingColor: ", word);
    }
    const CXString color = option(Path(kMediaCol, kMediaColor));
    if (!color.IsEmpty()) {
        const char* word = AsciiLookUp(kAsciiPaperColor, color);
        header.Line("%TVKdocumentPaperColors: ", word != nullptr ? CXString(word) : color);
    }
    const CXString mediaType = option(Path(kMediaCol, kMediaType));
    if (!mediaType.IsEmpty()) {
        header.Line("%TVKpaperType-opacity: ", mediaType == CXString("transparency") ? "transparency" : "opaque");
        std::int32_t tabs = 0;
        Integer(s, Path(kMediaCol, kMediaOrderCount), tabs);
        const bool drilled = option(Path(kMediaCol, kMediaHoleCount)) == CXString("3");
        header.Line("%TVKpaperType-preFinish: ", AsciiPreFinish(mediaType, drilled, tabs));
    }
    std::int32_t weight = 0;
    if (Integer(s, Path(kMediaCol, kMediaWeightMetric), weight)) {
        header.Line("%TVKpaperType-weight: ", TavikUtilities::formatString("%ld", weight));
    }
    header.Line("%TVKend", "");
    out.Append(header.Bytes());
    return true;
}
