/*
 * Keeps one page size as an entry and turns a pair of sides into the text shown for them. The
 * constructor and SetDimensions both finish in OrderSides, so no entry has a width greater than
 * its length. The constructor also takes its default display string from
 * GetPageSizeStringFromDimensions, which orders its own copies of the sides, picks unit and
 * format, and looks in a process-wide map under a lock before it formats anything. Equality is
 * looser than the stored data, as it compares sides and margins in whole millimetres.
 */
#include "datamodel/attributes/pagesizedictionaryentry.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

#include "toolbelt/formatstring.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/textresourceloader.h"

namespace {

constexpr std::int32_t kUnitsMillimetres = 7491;  // drv-units-millimeters
constexpr std::int32_t kUnitsInches = 7492;       // drv-units-inches
constexpr std::uint32_t kInchesFormatResource = 1838;
constexpr std::uint32_t kMillimetresFormatResource = 1859;
// Just under one half, so that a value exactly halfway goes down: 215.5 plus this is 215.999999,
// which truncates to 215.
constexpr double kRoundingOffset = 0.499999;

// Sides compare in whole millimetres.
bool SameInWholeMillimetres(const Dimension& a, const Dimension& b)
{
    return a.IsEquivalent(b, DU_MILLIMETRES, 0, kRoundingOffset);
}

// A side within 19 thousandths of a tenth of an inch becomes that tenth, so
// that sizes defined in millimetres close to an inch size read as it.
void SnapToTenthOfAnInch(Dimension& side)
{
    // Both readings come from the side as given. For 216 mm they are 8504 and 85, the difference
    // is 4, and the side becomes 8500 thousandths, or 8.5 in.
    const std::int64_t thousandths = side.GetValue(DU_THOUSANDTHS_OF_INCH).GetIntValue(kRoundingOffset);
    const std::int64_t tenths = side.GetValue(DU_TENTHS_OF_INCH).GetIntValue(kRoundingOffset);
    const std::int64_t difference = thousandths - 100 * tenths;
    // Quarter inches must survive: 7.25 in reads as 7250 and 72, and the difference of 50 leaves
    // the side as it is.
    if (difference >= -19 && difference <= 19) {
        side = Dimension(static_cast<double>(100 * tenths), DU_THOUSANDTHS_OF_INCH);
    }
}

// The display texts written so far, by what they depend on. Every
// dictionary writes one for each of its entries, and dictionaries are made
// many times per job over the same table of sizes. Process-wide behind a
// lock rather than per thread: a per-thread object would keep the library
// loaded until its thread ends.
struct DisplayTextKey {
    Dimension shortSide;
    Dimension longSide;
    bool inches = false;
    CXString format;
    // Orders by the first field that differs. Whatever affects the text must take part here, or
    // the map would hand out a text made for another size or format.
    bool operator<(const DisplayTextKey& other) const
    {
        if (shortSide != other.shortSide) {
            return shortSide < other.shortSide;
        }
        if (longSide != other.longSide) {
            return longSide < other.longSide;
        }
        if (inches != other.inches) {
            return !inches;
        }
        return format.Str() < other.format.Str();
    }
};
struct DisplayTexts {
    std::mutex lock;
    std::map<DisplayTextKey, CXString> texts;
};
constexpr std::size_t kDisplayTextsKept = 1024;  // the table's sizes in both units, with room to spare

DisplayTexts& KnownDisplayTexts()
{
    static DisplayTexts known;
    return known;
}

// Indexed by distance from PAGE_SIZE_TYPE_TAVIK_STANDARD, so the names must stand in the
// enumerators' numeric order.
const char* const kPageSizeTypeNames[] = {
    "PAGE_SIZE_TYPE_TAVIK_STANDARD", "PAGE_SIZE_TYPE_TAVIK_ENVELOPE", "PAGE_SIZE_TYPE_TAVIK_CUSTOM",
    "PAGE_SIZE_TYPE_MS_STANDARD",    "PAGE_SIZE_TYPE_MS_CUSTOM",      "PAGE_SIZE_TYPE_PRIVATE",
    "PAGE_SIZE_TYPE_TRANSIENT",      "PAGE_SIZE_TYPE_MS_DEVICE_CAPABILITIES",
};

}  // namespace

PageSizeDictionaryEntry::PageSizeDictionaryEntry(const ValueId& value, const Dimension& width,
                                                 const Dimension& length, const ValueId& displayUnits,
                                                 const CXString& overrideDisplayString, int msId,
                                                 const CXString& msFormName, const Dimension& margin1,
                                                 const Dimension& margin2, const Dimension& margin3,
                                                 const Dimension& margin4, DataModelIds::PageSizeTypeEnum type,
                                                 const CXString& adobeName, const CXString& msOptionName,
                                                 bool predefinedMsOptionName, bool localised)
    : m_width(width),
      m_length(length),
      m_value(value),
      m_displayUnits(displayUnits),
      m_defaultDisplayString(GetPageSizeStringFromDimensions(width, length, displayUnits, localised)),
      m_overrideDisplayString(overrideDisplayString),
      m_msId(msId),
      m_msFormName(msFormName),
      m_margin1(margin1),
      m_margin2(margin2),
      m_margin3(margin3),
      m_margin4(margin4),
      m_type(type),
      m_adobeName(adobeName),
      m_msOptionName(msOptionName),
      m_predefinedMsOptionName(predefinedMsOptionName)
{
    // The members hold the sides as given up to here: 297 by 210 mm becomes width 210 and length
    // 297. The display string does not depend on this step.
    OrderSides();
}

PageSizeDictionaryEntry& PageSizeDictionaryEntry::operator=(const PageSizeDictionaryEntry& other)
{
    if (this == &other) {
        return *this;
    }
    // The texts are copied first, so a failing copy leaves this entry whole.
    CXString defaultDisplayString = other.m_defaultDisplayString;
    CXString overrideDisplayString = other.m_overrideDisplayString;
    CXString msFormName = other.m_msFormName;
    // No OrderSides is needed, since the other entry already keeps its shorter side as the width.
    m_width = other.m_width;
    m_length = other.m_length;
    m_value = other.m_value;
    m_displayUnits = other.m_displayUnits;
    m_defaultDisplayString = std::move(defaultDisplayString);
    m_overrideDisplayString = std::move(overrideDisplayString);
    m_msId = other.m_msId;
    m_msFormName = std::move(msFormName);
    m_margin1 = other.m_margin1;
    m_margin2 = other.m_margin2;
    m_margin3 = other.m_margin3;
    m_margin4 = other.m_margin4;
    m_type = other.m_type;
    m_flaggedForDeletion = other.m_flaggedForDeletion;
    return *this;
}

bool PageSizeDictionaryEntry::operator==(const PageSizeDictionaryEntry& other) const
{
    // Rounding alone would merge near sizes: lengths of 456900 and 457200 micrometres are both 457
    // mm. The value's enumerator still tells such entries apart.
    return m_value.GetValueEnum() == other.m_value.GetValueEnum() && SameInWholeMillimetres(m_width, other.m_width) &&
           SameInWholeMillimetres(m_length, other.m_length) && SameInWholeMillimetres(m_margin1, other.m_margin1) &&
           SameInWholeMillimetres(m_margin2, other.m_margin2) && SameInWholeMillimetres(m_margin3, other.m_margin3) &&
           SameInWholeMillimetres(m_margin4, other.m_margin4) && m_displayUnits == other.m_displayUnits &&
           m_defaultDisplayString.compare(other.m_defaultDisplayString) == 0 &&
           m_overrideDisplayString.compare(other.m_overrideDisplayString) == 0 &&
           m_msFormName.compare(other.m_msFormName) == 0 && m_msId == other.m_msId && m_type == other.m_type &&
           m_flaggedForDeletion == other.m_flaggedForDeletion;
}

void PageSizeDictionaryEntry::GetMargins(Dimension& margin1, Dimension& margin2, Dimension& margin3,
                                         Dimension& margin4) const
{
    margin1 = m_margin1;
    margin2 = m_margin2;
    margin3 = m_margin3;
    margin4 = m_margin4;
}

void PageSizeDictionaryEntry::SetDimensions(const Dimension& width, const Dimension& length)
{
    m_width = width;
    m_length = length;
    OrderSides();
}

void PageSizeDictionaryEntry::SetMargins(const Dimension& margin1, const Dimension& margin2,
                                         const Dimension& margin3, const Dimension& margin4)
{
    m_margin1 = margin1;
    m_margin2 = margin2;
    m_margin3 = margin3;
    m_margin4 = margin4;
}

void PageSizeDictionaryEntry::OrderSides()
{
    if (m_length < m_width) {
        std::swap(m_width, m_length);
    }
}

CXString PageSizeDictionaryEntry::GetPageSizeStringFromDimensions(const Dimension& width, const Dimension& length,
                                                                  const ValueId& displayUnits, bool localised)
{
    Dimension shortSide = width;
    Dimension longSide = length;
    if (longSide < shortSide) {
        std::swap(shortSide, longSide);
    }
    const std::int32_t units = displayUnits.GetValueEnum();
    // The system is asked only when the units are neither of the two. Its answer enters the key,
    // so a later change of preference finds a different text instead of a stale one.
    const bool inches = units == kUnitsInches      ? true
                        : units == kUnitsMillimetres ? false
                                                     : OperatingSystem::UseEnglishPaperSizes();

    // The format is fetched before the lookup because it is part of the key; a resource text in
    // another language then gets its own entry.
    CXString format;
    if (inches) {
        format = localised ? TextResourceLoader::LoadStringW(kInchesFormatResource) : CXString("%s x %s");
    } else {
        format = localised ? TextResourceLoader::LoadStringW(kMillimetresFormatResource) : CXString("%s x %s mm");
    }
    // The text is a function of the two sides, the unit chosen and the
    // format alone (numbers are written the same in every locale), so it is
    // remembered by exactly these.
    DisplayTextKey key{shortSide, longSide, inches, format};
    DisplayTexts& known = KnownDisplayTexts();
    {
        const std::lock_guard<std::mutex> guard(known.lock);
        // The text is copied into the return value while the guard is still held, so a clear by
        // another thread cannot remove it midway.
        if (const auto found = known.texts.find(key); found != known.texts.end()) {
            return found->second;
        }
    }

    // Formatting runs without the lock, so other threads can go on reading. Two threads may both
    // miss the same key and build equal texts; the second emplace then changes nothing.
    CXString shortText;
    CXString longText;
    if (inches) {
        // The key already holds copies of the sides as given, so snapping these locals does not
        // alter what the next call will look for.
        SnapToTenthOfAnInch(shortSide);
        SnapToTenthOfAnInch(longSide);
        shortText = shortSide.GetStringValue(DU_INCHES, 2, kRoundingOffset, true, localised);
        longText = longSide.GetStringValue(DU_INCHES, 2, kRoundingOffset, true, localised);
    } else {
        shortText = shortSide.GetStringValue(DU_MILLIMETRES, 0, kRoundingOffset, false, localised);
        longText = longSide.GetStringValue(DU_MILLIMETRES, 0, kRoundingOffset, false, localised);
    }
    CXString text = TavikUtilities::formatString(format, shortText, longText);
    const std::lock_guard<std::mutex> guard(known.lock);
    // A full map is emptied at once: with 1024 texts kept, the next new one clears them and
    // becomes the sole entry. Lost texts are simply built again.
    if (known.texts.size() >= kDisplayTextsKept) {
        known.texts.clear();
    }
    known.texts.emplace(std::move(key), text);
    return text;
}

CXString PageSizeDictionaryEntry::GetPageSizeTypeDebugDisplayString(DataModelIds::PageSizeTypeEnum type)
{
    // Signed 64-bit arithmetic makes a number below the first enumerator negative rather than a
    // huge index. With eight names, offsets 0 to 7 are accepted and 8 gives the fallback.
    const std::int64_t offset = static_cast<std::int64_t>(type) - DataModelIds::PAGE_SIZE_TYPE_TAVIK_STANDARD;
    if (offset < 0 || offset >= static_cast<std::int64_t>(sizeof(kPageSizeTypeNames) / sizeof(kPageSizeTypeNames[0]))) {
        return "UNKNOWN!";
    }
    return kPageSizeTypeNames[offset];
}
