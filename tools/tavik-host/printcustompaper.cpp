/*
 * Turns custom width and length settings into the paper fields of a job's DEVMODE. Both sides
 * start from the custom size's dictionary entry, the settings overwrite them in tenths of a
 * millimetre, and the printer's range then fits or refuses the pair. The DEVMODE is written only
 * after the last check, so a refusal leaves it as it was and the note empty.
 */
#include "printcustompaper.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "complugins/ptpcprovider/customsizerange.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/attributes/valueid.h"
#include "hostfailure.h"
#include "printabletext.h"
#include "toolbelt/dimension.h"
#include "win/devmode.h"

namespace {

constexpr const char* kCustomPaperWidthSetting = "tkdv-media-size-custom-width=";
constexpr const char* kCustomPaperLengthSetting = "tkdv-media-size-custom-length=";
constexpr const char* kCustomPaperOption = "TavikCustom";
// The DEVMODE's user-defined paper.
constexpr std::int16_t kCustomPaperUserPaper = 256;

bool CustomPaperStarts(const std::string& text, const char* prefix)
{
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // not scanned.
    return text.rfind(prefix, 0) == 0;
}

// A length of the command line in tenths of a millimetre, within what the
// range check compares (a negative one stays negative); false when it is no
// length.
bool CustomPaperTenths(const std::string& text, std::int32_t& tenths)
{
    Dimension length;
    if (!length.SetValue(CXString::FromUtf8(text), DU_CPSS_LENGTH_UNIT)) {
        return false;
    }
    // Given 21006 hundredths of a millimetre, this is 2100.6 tenths, rounded to 2101.
    const double value = std::round(length.GetValue(DU_TENTHS_OF_MILLIMETRE).GetDoubleValue());
    // Converting a double outside the range of int32 is undefined, so the value is clamped before
    // the cast.
    tenths = static_cast<std::int32_t>(std::clamp(value, -1.0e9, 1.0e9));
    return true;
}

// The refusal of a size below the range: the settings as given, and the
// range in the settings' hundredths of a millimetre and in millimetres.
std::string CustomPaperRefusal(const std::vector<std::string>& settings, const CustomSizeRange& range)
{
    std::string given;
    for (const std::string& setting : settings) {
        given += (given.empty() ? "" : " ") + QuotedInput(setting);
    }
    // Widened before the multiplication: a side clamped to 1000000000 tenths would overflow 32
    // bits when multiplied by 10.
    const auto hundredths = [](std::int32_t tenths) { return std::to_string(static_cast<std::int64_t>(tenths) * 10); };
    return given + " makes a custom size smaller than the printer's smallest: it takes widths of " +
           hundredths(range.SmallestWidth()) + " to " + hundredths(range.LargestWidth()) + " and lengths of " +
           hundredths(range.SmallestLength()) + " to " + hundredths(range.LargestLength()) +
           " hundredths of a millimetre (" + CustomSizeRange::Millimetres(range.SmallestWidth(), range.SmallestLength()) +
           " to " + CustomSizeRange::Millimetres(range.LargestWidth(), range.LargestLength()) + ")";
}

}  // namespace

bool IsPrintCustomSizeSetting(const std::string& argument)
{
    return CustomPaperStarts(argument, kCustomPaperWidthSetting) ||
           CustomPaperStarts(argument, kCustomPaperLengthSetting);
}

std::string SetPrintCustomPaper(std::vector<std::uint8_t>& devmode, const std::string& printerName,
                                const std::vector<std::string>& settings, const std::vector<std::string>& mediaSizes,
                                std::string& note)
{
    note.clear();
    // An empty list passes, and so does the custom option given more than once.
    for (const std::string& size : mediaSizes) {
        if (size != kCustomPaperOption) {
            return "tkdv-media-size-custom-width and tkdv-media-size-custom-length give the custom size, "
                   "tkdv-media-size-option=TavikCustom, not \"" + PrintableText(size) + "\"";
        }
    }
    // The sides not given: the custom size's own.
    const PageSizeDictionary sizes(nullptr, true);
    const PageSizeDictionaryEntry& custom = sizes.GetPageSizeEntryRef(
        ValueId(FeatureId(static_cast<DataModelIds::tagFeatureEnum>(168)), CXString(kCustomPaperOption)));
    auto width = static_cast<std::int32_t>(custom.GetWidth().GetValue(DU_TENTHS_OF_MILLIMETRE).GetIntValue(0.499999));
    auto length = static_cast<std::int32_t>(custom.GetLength().GetValue(DU_TENTHS_OF_MILLIMETRE).GetIntValue(0.499999));
    // A side set twice keeps its last value.
    for (const std::string& setting : settings) {
        // What is not a width is taken for a length, so settings must hold only arguments that
        // IsPrintCustomSizeSetting accepts.
        const bool isWidth = CustomPaperStarts(setting, kCustomPaperWidthSetting);
        const std::string text = setting.substr(std::strlen(isWidth ? kCustomPaperWidthSetting : kCustomPaperLengthSetting));
        if (!CustomPaperTenths(text, isWidth ? width : length)) {
            return setting.substr(0, setting.find('=')) + ": \"" + PrintableText(text) + "\" is not a length";
        }
    }
    // The cast below needs a whole DEVMODEW; in a shorter buffer the writes would run past its
    // end.
    if (devmode.size() < sizeof(DEVMODEW)) {
        return "the job's DEVMODE has no paper fields";
    }
    auto* dm = reinterpret_cast<DEVMODEW*>(devmode.data());
    // The range is worked out while the DEVMODE still has its earlier paper, before the fields
    // below change.
    const CustomSizeRange range = CustomSizeRange::OfPrinter(CXString::FromUtf8(printerName), dm);
    const CustomSizeRange::Fitting fitting = range.FitSize(width, length);
    const std::string said = range.Describe("the custom size", width, length, fitting);
    if (fitting.fit == CustomSizeRange::Fit::kSmaller) {
        return CustomPaperRefusal(settings, range);
    }
    note = said;
    dm->dmPaperSize = kCustomPaperUserPaper;
    // The fitted sides are stored, not the requested ones, which may exceed the range.
    dm->dmPaperWidth = static_cast<std::int16_t>(fitting.width);
    dm->dmPaperLength = static_cast<std::int16_t>(fitting.length);
    // An earlier form's name would contradict the custom paper, so both the name and its field bit
    // go.
    std::memset(dm->dmFormName, 0, sizeof dm->dmFormName);
    // A DEVMODE member counts only when its bit in dmFields is set.
    dm->dmFields |= DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
    dm->dmFields &= ~DM_FORMNAME;
    return std::string();
}
