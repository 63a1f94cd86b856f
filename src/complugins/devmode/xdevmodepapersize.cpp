// XDevmode::ResolvePaperSize: the public DEVMODE's paper fields made to
// agree with one page size of the application feature services.
#include "complugins/devmode/xdevmode.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "complugins/featureservices/applicationfeatureservices.h"
#include "datamodel/attributes/pagesize.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/cforms.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printer.h"

using namespace DataModelIds;

namespace {

// Paper numbers as dmPaperSize holds them. ResolvePaperSize compares against them directly, so
// they must stay equal to the values used in the public DEVMODE.
constexpr SHORT kPaperLetter = 1;
constexpr SHORT kPaperTabloid = 3;
constexpr SHORT kPaperA4 = 9;
constexpr SHORT kPaper11x17 = 17;
constexpr SHORT kPaperUser = 256;
constexpr SHORT kPaperLastPredefined = 118;
constexpr std::int32_t kPaperExcelFormIdFallback = 720;
// Compared with the default units of the services: a match picks kPaperSizeLetter for the final
// fallback, anything else picks kPaperSizeA4.
constexpr auto kPaperSizeInches = static_cast<tagValueEnum>(7492);
constexpr auto kPaperSizeLetter = static_cast<tagValueEnum>(6430);
constexpr auto kPaperSizeA4 = static_cast<tagValueEnum>(6436);
constexpr DWORD kPaperDimensionBits = DM_PAPERLENGTH | DM_PAPERWIDTH;

// Both dimension bits are required. Paper number 256 with only one of them set counts as an
// ordinary number and is still looked up as such.
bool HasCustomPaperSize(const DEVMODEW& devmode)
{
    return devmode.dmPaperSize == kPaperUser && (devmode.dmFields & kPaperDimensionBits) == kPaperDimensionBits;
}

bool IsCustomPageSizeType(PageSizeTypeEnum type)
{
    return type == PAGE_SIZE_TYPE_TAVIK_CUSTOM || type == PAGE_SIZE_TYPE_TRANSIENT;
}

// The form name up to its terminator, never past its 32 characters.
CXString ReadFormName(const DEVMODEW& devmode)
{
    std::u16string name;
    for (std::size_t i = 0; i < CCHFORMNAME && devmode.dmFormName[i] != u'\0'; ++i) {
        name.push_back(devmode.dmFormName[i]);
    }
    return CXString(std::move(name));
}

// At most 31 characters and a terminator; the rest of the field zeroed.
void WriteFormName(DEVMODEW& devmode, const CXString& name)
{
    // Zeroing the whole field first supplies the terminator: a 40-character name is cut to 31, and
    // the 32nd position keeps its zero.
    std::memset(devmode.dmFormName, 0, sizeof devmode.dmFormName);
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(name.GetLength()), CCHFORMNAME - 1);
    std::copy_n(name.Str().data(), length, devmode.dmFormName);
}

SHORT PaperFieldTenths(const Dimension& length)
{
    const std::int32_t tenths = length.GetValue(DU_TENTHS_OF_MILLIMETRE).GetIntValue(0.499999);
    // The clamp comes before the narrowing, so a length of 40000 tenths is stored as 32767 instead
    // of wrapping to -25536.
    return static_cast<SHORT>(std::clamp<std::int32_t>(tenths, 0, 0x7FFF));
}

void WritePaperDimensions(DEVMODEW& devmode, const PageSize& size)
{
    devmode.dmPaperWidth = PaperFieldTenths(size.GetWidth());
    devmode.dmPaperLength = PaperFieldTenths(size.GetLength());
}

CXString FormNameOf(const PageSize& size)
{
    return !size.GetMsFormName().IsEmpty() ? size.GetMsFormName() : size.GetDisplayString();
}

// Where the printer's device settings ask for it, a number beyond the
// predefined papers that the spreadsheet program gives for a built-in or
// printer form becomes the locale's standard paper.
void ApplyExcelFormIdFallback(HANDLE printer, DEVMODEW& devmode)
{
    const Printer device(printer);
    const AttributeBytesFeatureId fallback(kPaperExcelFormIdFallback);
    if (!DeviceSettingsManager(device).GetBooleanValueFromAttributeBytes(fallback)) {
        return;
    }
    // A private, short-lived reader of the block. The result of the attachment need not be tested,
    // because without a readable application name GetStringValue answers false and the paper
    // number stays as it is.
    XDevmode privateBlock;
    privateBlock.AttachDevmode(&devmode);
    CXString application;
    if (!privateBlock.GetStringValue(XDevmode::kEntryApplicationName, application) ||
        application.Compare(CXString("excel.exe")) != 0) {
        return;
    }
    const CForms forms(printer, true);
    const std::size_t number = static_cast<std::size_t>(devmode.dmPaperSize);
    // The paper number is a 1-based position in the form list, so 120 looks at index 119. The
    // range test must come before the indexing. A form flagged kUserForm keeps its number.
    if (number >= 1 && number <= forms.GetCount() && forms.GetForms()[number - 1].dwFlags != CForms::kUserForm) {
        devmode.dmPaperSize = OperatingSystem::IsMetricCountry() ? kPaperA4 : kPaperLetter;
    }
}

// Tries the most specific key first and moves on only while nothing was found: paper number, then
// form name, then dimensions. A custom size (256 with both dimension bits) skips the first two,
// since neither its number nor its name identifies a sheet.
std::vector<PageSize> FindCandidatePageSizes(const DEVMODEW& devmode, ApplicationFeatureServices& services)
{
    const bool custom = HasCustomPaperSize(devmode);
    const CXString formName = ReadFormName(devmode);
    std::vector<PageSize> sizes;
    if ((devmode.dmFields & DM_PAPERSIZE) != 0 && !custom) {
        sizes = services.FindPageSizesForMsPaperId(devmode.dmPaperSize, false);
        if (sizes.empty() && !formName.IsEmpty()) {
            sizes = services.FindPageSizesByName(formName);
        }
    }
    // This serves a DEVMODE that names its form without setting DM_PAPERSIZE.
    if (sizes.empty() && (devmode.dmFields & DM_FORMNAME) != 0 && !custom) {
        sizes = services.FindPageSizesByName(formName);
    }
    // A DEVMODE without both dimensions has none to search by (and none to
    // make a custom size of).
    if (sizes.empty() && devmode.dmPaperWidth > 0 && devmode.dmPaperLength > 0) {
        sizes = services.FindPageSizesByDimensions(Dimension(devmode.dmPaperWidth, DU_TENTHS_OF_MILLIMETRE),
                                                   Dimension(devmode.dmPaperLength, DU_TENTHS_OF_MILLIMETRE), true,
                                                   true);
    }
    return sizes;
}

}  // namespace

bool XDevmode::ResolvePaperSize(HANDLE printer, DEVMODEW* devmode, ApplicationFeatureServices* services)
{
    if (devmode == nullptr) {
        return false;
    }
    DEVMODEW& dm = *devmode;
    if (dm.dmPaperSize > kPaperLastPredefined) {
        ApplyExcelFormIdFallback(printer, dm);
    }
    // Numbers 3 and 17 both mean an 11 by 17 inch sheet. Folding them into 17 before the search
    // lets one number stand for both.
    if (dm.dmPaperSize == kPaperTabloid) {
        dm.dmPaperSize = kPaper11x17;
    }
    // The smaller dimension becomes the width, so 2794 by 2159 turns into 2159 by 2794. This has
    // to precede the search by dimensions, which passes the two on in this order.
    if (dm.dmPaperWidth > dm.dmPaperLength) {
        std::swap(dm.dmPaperWidth, dm.dmPaperLength);
    }
    if (services == nullptr) {
        return false;
    }

    const std::vector<PageSize> sizes = FindCandidatePageSizes(dm, *services);
    if (!sizes.empty()) {
        // With several candidates the first one decides, so the order in which the services return
        // them matters.
        const PageSize& size = sizes.front();
        // A page size without a paper number (0) leaves dmPaperSize and its bit as they were; its
        // dimensions are still written below.
        if (size.GetMsId() != 0) {
            if (HasCustomPaperSize(dm)) {
                // Only the bit goes; dmPaperSize stays 256. The later HasCustomPaperSize test
                // depends on that, as it needs the number and both dimension bits.
                dm.dmFields &= ~DM_PAPERSIZE;
            } else {
                dm.dmPaperSize = static_cast<SHORT>(size.GetMsId());
                dm.dmFields |= DM_PAPERSIZE;
            }
        }
        WritePaperDimensions(dm, size);
        const bool customType = IsCustomPageSizeType(size.GetType());
        // For these types the dimensions describe the sheet, so they are marked valid even if the
        // caller had not set their bits.
        if (customType) {
            dm.dmFields |= kPaperDimensionBits;
        }
        if (HasCustomPaperSize(dm) || customType) {
            // A custom sheet must not keep the name of an earlier form, or a later lookup by name
            // could find the wrong paper. Text and bit are therefore cleared together.
            WriteFormName(dm, CXString());
            dm.dmFields &= ~DM_FORMNAME;
        } else {
            WriteFormName(dm, FormNameOf(size));
        }
        return true;
    }

    // Nothing matched: the locale's standard paper.
    const PageSize standard = services->GetPageSize(
        ValueId(services->GetDefaultUnits().GetValueEnum() == kPaperSizeInches ? kPaperSizeLetter : kPaperSizeA4));
    dm.dmPaperSize = static_cast<SHORT>(standard.GetMsId());
    WritePaperDimensions(dm, standard);
    WriteFormName(dm, FormNameOf(standard));
    // The dimensions and the form name are filled in, but their bits are cleared, so the paper
    // number alone is marked as selecting the sheet.
    dm.dmFields &= ~(DM_FORMNAME | kPaperDimensionBits);
    dm.dmFields |= DM_PAPERSIZE;
    return true;
}
