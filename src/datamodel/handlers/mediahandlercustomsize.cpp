// MediaHandler's custom-size checks, dimension clamping and automatic scale.
#include <algorithm>
#include <cmath>

#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optioncapability.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/customsizedimensionsdefaulthandler.h"
#include "datamodel/handlers/mediahandler.h"
#include "datamodel/handlers/mediaruleids.h"
#include "datamodel/handlers/namedpaperimporteventhandler.h"
#include "toolbelt/number.h"

using namespace DataModelIds;
using namespace MediaRuleIds;

namespace {

constexpr auto kCustomSizeNoAssert = static_cast<UnsupportedFeatureAssertEnum>(0);
// Passed to each integer conversion and equivalence test here, so both sides of a comparison are
// rounded alike.
constexpr double kCustomSizeRounding = 0.499999;
// Sizes are compared in whole hundredths of an inch; a value within a tenth
// of an inch of a bound counts as on it.
constexpr int kCustomSizeCompareUnit = DU_HUNDREDTHS_OF_INCH;
constexpr int kCustomSizeEquivalentUnit = DU_TENTHS_OF_INCH;

std::int32_t WholeUnits(const Dimension& d, int unit)
{
    return d.GetValue(unit).GetIntValue(kCustomSizeRounding);
}

// FitsLoosely and Correction share this test, so a value let in only by tolerance is also one that
// Correction can move onto the bound.
bool Equivalent(const Dimension& a, const Dimension& b)
{
    return a.IsEquivalent(b, kCustomSizeEquivalentUnit, 0, kCustomSizeRounding);
}

// Both bounds belong to the range. Nothing here checks that min is not above max.
struct SizeRange {
    Dimension min;
    Dimension max;
};

// Within the range, or equivalent to the bound it passes.
bool FitsLoosely(const Dimension& v, const SizeRange& r)
{
    // The comparisons are strict, so a value that rounds to the same hundredth as a bound is
    // decided by Equivalent. With a minimum of 3 inches, 3.05 inches gives 305 > 300 and passes on
    // the number alone, while 2.96 inches gives 296 and needs Equivalent.
    const std::int32_t value = WholeUnits(v, kCustomSizeCompareUnit);
    return (value > WholeUnits(r.min, kCustomSizeCompareUnit) || Equivalent(v, r.min)) &&
           (value < WholeUnits(r.max, kCustomSizeCompareUnit) || Equivalent(v, r.max));
}

bool FitsInclusive(const Dimension& v, const SizeRange& r)
{
    // There is no tolerance beyond the rounding to hundredths. IsMediaSizeInRange uses this test
    // because it only answers and, unlike IsCustomSizeValid, has no setting to move onto the
    // bound.
    const std::int32_t value = WholeUnits(v, kCustomSizeCompareUnit);
    return WholeUnits(r.min, kCustomSizeCompareUnit) <= value && value <= WholeUnits(r.max, kCustomSizeCompareUnit);
}

// The bound a value just outside the range is moved onto; none when inside.
bool Correction(const Dimension& v, const SizeRange& r, Dimension& corrected)
{
    // The unrounded dimensions are compared, so a value is corrected even when it differs from the
    // bound by less than a hundredth of an inch. The output is written only when the result is
    // true, so callers must not read it otherwise.
    if (v < r.min && Equivalent(v, r.min)) {
        corrected = r.min;
        return true;
    }
    if (r.max < v && Equivalent(v, r.max)) {
        corrected = r.max;
        return true;
    }
    return false;
}

std::int32_t CustomSizeCheckMicrometres(const Dimension& d)
{
    return d.GetValue(DU_MICROMETRES).GetIntValue(kCustomSizeRounding);
}

// number * numerator / denominator rounded to the nearest integer, as the
// platform's multiply-divide does.
int RoundedMulDiv(std::int32_t number, std::int32_t numerator, std::int32_t denominator)
{
    // The product is formed in double because micrometres times 100 passes the 32-bit limit above
    // about 21 metres. Halves round away from zero: 210000 * 100 / 297000 is 70.7 and gives 71.
    // The denominator must not be zero; CalculateAutoScale tests it first.
    return static_cast<int>(std::llround(static_cast<double>(number) * numerator / denominator));
}

}  // namespace

// Accepts the size upright or turned by a quarter, and is more than a query: a side lying just
// outside its bound is written back as the bound. When the result is false, no setting has been
// written.
bool MediaHandler::IsCustomSizeValid(const SettingIdentifier& context)
{
    FeatureServices& services = RequiredFeatureServices("MediaHandler::IsCustomSizeValid");
    DimensionFeatureRef widthRef = services.GetDimensionFeature(SettingIdentifier(context, kCustomWidth));
    DimensionFeatureRef lengthRef = services.GetDimensionFeature(SettingIdentifier(context, kCustomLength));
    Dimension width;
    Dimension length;
    widthRef.GetValue(width, kCustomSizeNoAssert);
    lengthRef.GetValue(length, kCustomSizeNoAssert);

    SizeRange widths;
    SizeRange lengths;
    // Wrap covers have fixed limits, written with the shorter side as the width, and the device's
    // ranges are not asked for.
    if (!context.IsFeatJob() && context.GetLeafFeatureEnum() == kWrapCoverCol) {
        widths = {Dimension(257, DU_MILLIMETRES), Dimension(330, DU_MILLIMETRES)};
        lengths = {Dimension(364, DU_MILLIMETRES), Dimension(488, DU_MILLIMETRES)};
    } else {
        // The ranges are those of the general media collection, whatever context was passed in.
        ICapabilitiesIntegrator& caps = RequiredCapabilities("MediaHandler::IsCustomSizeValid");
        caps.GetDimensionRange(SettingIdentifier(kMediaCol, kMediaSize, kXDimension), widths.min, widths.max, false);
        caps.GetDimensionRange(SettingIdentifier(kMediaCol, kMediaSize, kYDimension), lengths.min, lengths.max, false);
    }

    // Must be given the pair of ranges that matched, since each side is corrected against the
    // range it was tested with. A wrap cover 256 mm wide is equivalent to the 257 mm minimum, so
    // its width is stored as 257 mm.
    const auto accept = [&](const SizeRange& widthRange, const SizeRange& lengthRange) {
        Dimension corrected;
        if (Correction(width, widthRange, corrected)) {
            widthRef.SetValue(corrected);
        }
        if (Correction(length, lengthRange, corrected)) {
            lengthRef.SetValue(corrected);
        }
        return true;
    };
    if (FitsLoosely(width, widths) && FitsLoosely(length, lengths)) {
        return accept(widths, lengths);
    }
    // Only the ranges are exchanged; the stored width and length keep their places. A wrap cover
    // of 400 mm by 300 mm fails upright because 400 > 330, but fits here with 400 in 364 to 488
    // and 300 in 257 to 330.
    if (FitsLoosely(width, lengths) && FitsLoosely(length, widths)) {
        return accept(lengths, widths);
    }
    return false;
}

bool MediaHandler::IsMediaSizeInRange(const ValueId& value)
{
    // Neither value stands for one measurable size, so both are accepted before a page size is
    // looked up.
    if (value.GetValueEnum() == VALUE_ENUM_UNSPECIFIED || value.GetValueEnum() == kMixedSizes) {
        return true;
    }
    const PageSize size = RequiredServices("MediaHandler::IsMediaSizeInRange").GetPageSize(value);
    FeatureServices& services = RequiredFeatureServices("MediaHandler::IsMediaSizeInRange");
    if (size.GetType() == PAGE_SIZE_TYPE_TAVIK_STANDARD || size.GetType() == PAGE_SIZE_TYPE_TAVIK_ENVELOPE) {
        const std::unique_ptr<const OptionCapability> sizes =
            services.GetOptionFeature(SettingIdentifier(kMediaCol, kMediaSizeOption)).GetOptionCapabilities();
        // Support by the device settles the matter without measuring. A standard size or envelope
        // that is not listed is not refused yet; it goes on to the range test below.
        if (sizes->ValueIsSupported(value)) {
            return true;
        }
    }
    ICapabilitiesIntegrator& caps = RequiredCapabilities("MediaHandler::IsMediaSizeInRange");
    SizeRange widths;
    SizeRange lengths;
    caps.GetDimensionRange(SettingIdentifier(kMediaCol, kMediaSize, kXDimension), widths.min, widths.max, false);
    caps.GetDimensionRange(SettingIdentifier(kMediaCol, kMediaSize, kYDimension), lengths.min, lengths.max, false);
    const Dimension& w = size.GetWidth();
    const Dimension& l = size.GetLength();
    return (FitsInclusive(w, widths) && FitsInclusive(l, lengths)) ||
           (FitsInclusive(w, lengths) && FitsInclusive(l, widths));
}

// Answers whether the new name is taken and, on a real rename, marks the old size for deletion as
// a side effect. Calling it with two equal names marks nothing, and then reports true if that size
// is stored and unmarked.
bool MediaHandler::DoesCustomSizeNameAlreadyExist(CXString newName, CXString oldName)
{
    // Looking a name up makes no value: a name without one has no size.
    const FeatureId option(kMediaSizeOption);
    const auto valueOf = [&option](const CXString& name) {
        const CXString valueString = PageSizeDictionary::CreateCustomSizeValueString(name);
        return ValueId::DoesValueIdExist(option, valueString) ? ValueId(option, valueString) : ValueId();
    };
    const ValueId newValue = valueOf(newName);
    const ValueId oldValue = valueOf(oldName);
    PageSizeDictionary& device =
        *RequiredServices("MediaHandler::DoesCustomSizeNameAlreadyExist").GetDevicePageSizeDictionary(true);

    // Renaming gives the old size up.
    const bool oldStored = oldValue.GetValueEnum() != kTavikCustom && device.Exists(oldValue);
    if (newName != oldName && oldStored) {
        const PageSizeDictionaryEntry& stored = device.GetPageSizeEntryRef(oldValue);
        // The stored entry can be read only through a const reference, so a copy takes the flag
        // and replaces it.
        PageSizeDictionaryEntry flagged = stored;
        flagged.SetFlagForDeletion(true);
        device.ReplaceEntry(stored, flagged);
    }
    // An entry marked for deletion leaves its name free. After renaming A to B, A is still in the
    // dictionary but flagged, so a later rename back to A is not reported as a clash.
    return device.Exists(newValue) && !device.GetPageSizeEntryRef(newValue).IsFlaggedForDeletion();
}

void MediaHandler::NormalizeDimensionFeatureIfOutOfRange(const SettingIdentifier& setting)
{
    FeatureServices& services = RequiredFeatureServices("MediaHandler::NormalizeDimensionFeatureIfOutOfRange");
    DimensionFeatureRef dimension = services.GetDimensionFeature(setting);
    Dimension value;
    dimension.GetValue(value, kCustomSizeNoAssert);
    Dimension lower;
    Dimension upper;
    RequiredCapabilities("MediaHandler::NormalizeDimensionFeatureIfOutOfRange")
        .GetDimensionRange(setting, lower, upper, false);
    // The upper bound is applied last and would win if the bounds ever crossed. With a range of
    // 76200 to 330200, a value of 50000 becomes 76200.
    const std::int32_t clamped = std::min(std::max(CustomSizeCheckMicrometres(value), CustomSizeCheckMicrometres(lower)), CustomSizeCheckMicrometres(upper));
    // Written even when the value was in range, so the setting always ends up in whole
    // micrometres.
    dimension.SetValue(Dimension(clamped, DU_MICROMETRES));
}

// Gives the percentage at which the application's page fits the output page, comparing width with
// width and length with length, without trying a rotation. The result can exceed 100 when the
// output is larger.
int MediaHandler::CalculateAutoScale() const
{
    FeatureServices& services = RequiredFeatureServices("MediaHandler::CalculateAutoScale");
    ValueId output;
    ValueId application;
    services.GetOptionFeature(SettingIdentifier(kEffectiveCol, kMediaCol, kMediaSizeOption))
        .GetValue(output, kCustomSizeNoAssert);
    services.GetOptionFeature(SettingIdentifier(kApplicationCol, kMediaCol, kMediaSizeOption))
        .GetValue(application, kCustomSizeNoAssert);
    // Without one definite size on each side there is no ratio to form, so the answer is no
    // scaling.
    if (output.GetValueEnum() == kMixedSizes || output.GetValueEnum() == VALUE_ENUM_UNSPECIFIED ||
        application.GetValueEnum() == kMixedSizes) {
        return 100;
    }
    PageSizeDictionary& device =
        *RequiredServices("MediaHandler::CalculateAutoScale").GetDevicePageSizeDictionary(true);
    const PageSizeDictionaryEntry& out = device.GetPageSizeEntryRef(output);
    const PageSizeDictionaryEntry& app = device.GetPageSizeEntryRef(application);
    // A side of no length cannot be scaled from: that side asks for no scaling.
    const auto scale = [](const Dimension& to, const Dimension& from) {
        const std::int32_t divisor = CustomSizeCheckMicrometres(from);
        return divisor == 0 ? 100 : RoundedMulDiv(CustomSizeCheckMicrometres(to), 100, divisor);
    };
    // The smaller percentage keeps both sides on the page. From 210 x 297 mm to 148 x 210 mm the
    // sides give 70 and 71, so the result is 70.
    return std::min(scale(out.GetWidth(), app.GetWidth()), scale(out.GetLength(), app.GetLength()));
}

void MediaHandler::DefaultCustomSizeUnitsChanged(const ValueId& units) const
{
    CustomSizeDimensionsDefaultHandler::ApplyDefaultCustomSizeUnits(
        RequiredServices("MediaHandler::DefaultCustomSizeUnitsChanged"), GetSourceDataIntegrator(),
        GetFeatureServices(), units);
}

// The handler is made afresh for each call, so no state is carried from one import to the next. It
// receives the current settings before the import runs, and printerList is inverted on its way to
// PaperListPath.
void MediaHandler::StreamlineNamedPaperImport(bool printerList)
{
    NamedPaperImportEventHandler rule(m_pApplicationServices);
    rule.UpdateCurrentSettings(RequiredFeatureServices("MediaHandler::StreamlineNamedPaperImport"));
    rule.ProcessPaperImport(PaperListPath(!printerList));
}
