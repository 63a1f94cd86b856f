// The device's custom-size margins and the imageable areas of the
// product's PostScript data.
//
// The imageable-area lines come from a product file, which is outside
// input: only what the section's size limit holds is read, a line cut by
// that limit is dropped, and a line counts only when its six numbers are
// finite lengths from 0 to 5 m whose imageable box (corners in order) lies
// on the paper; no margin is longer than the paper's side.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "complugins/featureservices/layoutfeaturemanager.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/dimension.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "win/inifile.h"

namespace {

constexpr std::int32_t kImageableMarginLeft = 422;
constexpr std::int32_t kImageableMarginRight = 423;
constexpr std::int32_t kImageableMarginTop = 424;
constexpr std::int32_t kImageableMarginBottom = 425;
// The Windows paper number of the B5 envelope.
constexpr std::int32_t kImageableEnvelopeB5 = 34;
// B5 (176 x 250 mm) in points.
constexpr double kImageableB5WidthPoints = 499;
constexpr double kImageableB5LengthPoints = 709;

std::int32_t ImageableMicrometres(double length, int unit)
{
    return Dimension(length, unit).GetValue(DU_MICROMETRES).GetIntValue(0.499999);
}

bool ImageableSameMillimetres(const Dimension& a, const Dimension& b)
{
    return a.IsEquivalent(b, DU_MILLIMETRES, 0, 0.499999);
}

// The field as a length in points: the whole field one finite number from
// 0 to the limit.
bool ImageableNumber(std::u16string_view field, double& points)
{
    return ParsePrivateProfileNumber(field, points) && points >= 0.0 &&
           points <= LayoutFeatureManager::kImageableAreaMaxPoints;
}

// One line "W L llx lly urx ury" (x and equals signs count as blanks).
bool ImageableRecord(std::u16string line, LayoutFeatureManager::PaperSizeRecord& record)
{
    const std::vector<std::u16string> fields = SplitPrivateProfileFields(line, u"x=");
    if (fields.size() < 6) {
        return false;
    }
    double numbers[6];
    for (int i = 0; i < 6; ++i) {
        if (!ImageableNumber(fields[i], numbers[i])) {
            return false;
        }
    }
    const double width = numbers[0];
    const double length = numbers[1];
    // A box whose corners are out of order is no box.
    if (numbers[2] > numbers[4] || numbers[3] > numbers[5]) {
        return false;
    }
    // Margins in whole points; an imageable box beyond the paper gives none.
    // The point whole points add stops at the paper's side, which a box at
    // the opposite edge would otherwise carry a margin past.
    const double left = std::min(std::trunc(numbers[2] + 1), width);
    const double bottom = std::min(std::trunc(numbers[3] + 1), length);
    const double right = std::min(std::trunc(width - numbers[4] + 1), width);
    const double top = std::min(std::trunc(length - numbers[5] + 1), length);
    if (right < 0 || top < 0) {
        return false;
    }
    record.width = ImageableMicrometres(width, DU_POINTS);
    record.length = ImageableMicrometres(length, DU_POINTS);
    record.left = ImageableMicrometres(left, DU_POINTS);
    record.top = ImageableMicrometres(top, DU_POINTS);
    record.right = ImageableMicrometres(right, DU_POINTS);
    record.bottom = ImageableMicrometres(bottom, DU_POINTS);
    return true;
}

std::int64_t ImageableMarginSum(const LayoutFeatureManager::PaperSizeRecord& record)
{
    return std::int64_t{record.left} + record.top + record.right + record.bottom;
}

}  // namespace

void LayoutFeatureManager::GetDeviceCustomSizeMargins(HANDLE printer, RECT& margins)
{
    const Printer device(printer);
    const DeviceSettingsManager settings(device);
    const auto margin = [&settings](std::int32_t feature) {
        return ImageableMicrometres(settings.GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(feature)),
                                    DU_HUNDREDTHS_OF_POINT);
    };
    margins.left = margin(kImageableMarginLeft);
    margins.right = margin(kImageableMarginRight);
    margins.top = margin(kImageableMarginTop);
    margins.bottom = margin(kImageableMarginBottom);
}

std::vector<LayoutFeatureManager::PaperSizeRecord> LayoutFeatureManager::ReadImageableAreaTable(
    const CXString& path)
{
    std::vector<PaperSizeRecord> records;
    if (path.IsEmpty()) {
        return records;
    }
    std::vector<std::u16string> lines =
        GetPrivateProfileSectionLines(u"PostScript", kImageableAreaSectionBytes / sizeof(WCHAR), path.c_str());
    for (std::u16string& line : lines) {
        PaperSizeRecord record{};
        if (ImageableRecord(std::move(line), record)) {
            records.push_back(record);
        }
    }
    return records;
}

void LayoutFeatureManager::GetProductImageableAreaForPaper(const ProductData& productData, HANDLE printer,
                                                           std::int32_t msPaperId, const CFormRecord& paper,
                                                           RECT& margins)
{
    CXString path;
    productData.GetPath(kImageableAreaFileKind, path);
    const std::vector<PaperSizeRecord> records = ReadImageableAreaTable(path);

    const Dimension width(paper.width, DU_MICROMETRES);
    const Dimension length(paper.length, DU_MICROMETRES);
    const bool b5Sized = ImageableSameMillimetres(width, Dimension(kImageableB5WidthPoints, DU_POINTS)) &&
                         ImageableSameMillimetres(length, Dimension(kImageableB5LengthPoints, DU_POINTS));
    const bool envelope = b5Sized && msPaperId == kImageableEnvelopeB5;

    const PaperSizeRecord* chosen = nullptr;
    for (const PaperSizeRecord& record : records) {
        if (!ImageableSameMillimetres(width, Dimension(record.width, DU_MICROMETRES)) ||
            !ImageableSameMillimetres(length, Dimension(record.length, DU_MICROMETRES))) {
            continue;
        }
        if (chosen == nullptr) {
            chosen = &record;
            if (!b5Sized) {
                break;
            }
            continue;
        }
        // B5 sizes: the envelope takes the widest margins, paper the narrowest.
        const std::int64_t sum = ImageableMarginSum(record);
        const std::int64_t best = ImageableMarginSum(*chosen);
        if (envelope ? sum > best : sum < best) {
            chosen = &record;
        }
    }
    if (chosen == nullptr) {
        GetDeviceCustomSizeMargins(printer, margins);
        return;
    }
    margins.left = chosen->left;
    margins.top = chosen->top;
    margins.right = chosen->right;
    margins.bottom = chosen->bottom;
}

void LayoutFeatureManager::ComputeImageableArea(const ProductData& productData, HANDLE printer,
                                                std::int32_t msPaperId, const RECT& page, RECT& margins)
{
    CFormRecord paper{};
    paper.width = page.right;
    paper.length = page.bottom;
    GetProductImageableAreaForPaper(productData, printer, msPaperId, paper, margins);
}
