/*
 * Answers an XPS filter's questions about its job's settings and keeps the answers until the
 * tickets change. Each getter compares its own marker with the change counter, reads afresh when
 * they differ, and reports through found and hr. Duplex, orientation and page media size come from
 * ticket keywords, the rest from attribute bytes, with the output paper size falling back on the
 * page media size. ReportStatus can throw when hr is null, FilterReportDefaults does not. Until
 * Initialize has run, the counter is uninitialised and nothing counts as kept.
 */
#include "filterpipeline/filterutilities/xpsfilterprintticket.h"

#include <initializer_list>

#include "datamodel/attributes/pagesizedictionary.h"
#include "filterpipeline/filterutilities/filterfeatureids.h"
#include "filterpipeline/filterutilities/printschemastrings.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/dimension.h"
#include "toolbelt/tavikcomexception.h"
#include "win/winnls.h"

namespace {

const char* const kXpsFilterPrintTicketSource = "filterpipeline/filterutilities/xpsfilterprintticket";
// Shared by both length conversions below, so that paper sizes and booklet gutters are rounded
// alike.
constexpr double kFilterRoundingOffset = 0.499999;

AttributeBytesFeatureId FilterFeature(std::int32_t feature)
{
    return AttributeBytesFeatureId(feature);
}

// The index of the first name the option equals (case-sensitively), or -1.
int FilterOptionIndex(BSTR option, std::initializer_list<const WCHAR*> names)
{
    int index = 0;
    for (const WCHAR* name : names) {
        // VARCMP_EQ is 1, not 0, so the result must be compared with the constant; a test for zero
        // would pick a name that sorts after the option.
        if (VarBstrCmp(option, CComBSTR(name), LOCALE_USER_DEFAULT, 0) == VARCMP_EQ) {
            return index;
        }
        ++index;
    }
    return -1;
}

std::int32_t FilterMicrometres(const Dimension& length)
{
    return length.GetValue(DU_MICROMETRES).GetIntValue(kFilterRoundingOffset);
}

// Takes a length in micrometres to whole units of another measure: 25400, which is one inch,
// becomes 72 in DU_POINTS and 96 in DU_XPS_PAGE_UNITS.
std::int32_t FilterMicrometresIn(std::int32_t micrometres, int unit)
{
    return Dimension(micrometres, DU_MICROMETRES).GetValue(unit).GetIntValue(kFilterRoundingOffset);
}

// A value without a case of its own gives the top left corner, so a new anchor value that is not
// added here is silently taken as top left.
PrintSchema::PageScaling::EOffsetAlignment FilterAlignmentOfAnchor(std::int32_t anchor)
{
    using namespace PrintSchema::PageScaling;
    switch (anchor) {
        case DataModelValues::VAL_DRV_ANCHOR_POINT_BOTTOM:
            return AnchorBottom;
        case DataModelValues::VAL_DRV_ANCHOR_POINT_BOTTOM_LEFT:
            return AnchorBottomLeft;
        case DataModelValues::VAL_DRV_ANCHOR_POINT_BOTTOM_RIGHT:
            return AnchorBottomRight;
        case DataModelValues::VAL_DRV_ANCHOR_POINT_CENTER:
            return AnchorCenter;
        case DataModelValues::VAL_DRV_ANCHOR_POINT_LEFT:
            return AnchorLeft;
        case DataModelValues::VAL_DRV_ANCHOR_POINT_RIGHT:
            return AnchorRight;
        case DataModelValues::VAL_DRV_ANCHOR_POINT_TOP:
            return AnchorTop;
        case DataModelValues::VAL_DRV_ANCHOR_POINT_TOP_RIGHT:
            return AnchorTopRight;
        default:
            return AnchorTopLeft;
    }
}

// A layout without a case, VAL_1_UP included, counts as one page per sheet, so the result is at
// least 1.
std::int32_t FilterPagesPerSheet(std::int32_t layout)
{
    switch (layout) {
        case DataModelValues::VAL_2_UP:
            return 2;
        case DataModelValues::VAL_4_UP:
            return 4;
        case DataModelValues::VAL_6_UP:
            return 6;
        case DataModelValues::VAL_9_UP:
            return 9;
        case DataModelValues::VAL_16_UP:
            return 16;
        default:
            return 1;
    }
}

// Sets found to true for defaults as well; S_FALSE in hr is the one sign of them, so a caller that
// must tell the two apart has to pass hr.
void FilterReportDefaults(bool defaults, bool* found, HRESULT* hr)
{
    if (found != nullptr) {
        *found = true;
    }
    if (hr != nullptr) {
        *hr = defaults ? S_FALSE : S_OK;
    }
}

}  // namespace

XpsFilterPrintTicket::XpsFilterPrintTicket() = default;

XpsFilterPrintTicket::~XpsFilterPrintTicket() = default;

// The markers start at -1, and so does the counter. Without the IsInitialized test they would
// match before the first Initialize, and the members' initial values would pass for answers
// already read. After the first Initialize the counter is 0 and every marker still at -1 is stale.
bool XpsFilterPrintTicket::IsStale(std::int32_t marker) const
{
    return !GetChangeCounter().IsInitialized() || GetChangeCounter().Get() != marker;
}

// __LINE__ is the line of this call whichever getter reports, so the method name is what
// identifies the getter in a thrown exception.
void XpsFilterPrintTicket::ReportStatus(HRESULT status, bool* found, HRESULT* hr, const char* method)
{
    ReportStandardStatus(status, found, hr, kXpsFilterPrintTicketSource, __LINE__, method);
}

// Not a plain query: the first call after a ticket change makes the base rebuild the list, which
// is why this method is not const.
bool XpsFilterPrintTicket::HasAttributeBytes()
{
    return GetAttributeBytesIndexedListRef().GetNumberOfAttributeBytes() != 0;
}

// Goes from the effective collection to the media collection inside it and reads the size option
// there. If either collection is missing, the answer is VAL_UNSPECIFIED and mediaColOut receives
// null, so a caller may use the collection without a null check once the option is something else.
std::int32_t XpsFilterPrintTicket::OutputSizeOption(std::unique_ptr<AttributeBytesIndexedList>* mediaColOut)
{
    const AttributeBytesIndexedList& list = GetAttributeBytesIndexedListRef();
    const std::unique_ptr<AttributeBytesIndexedList> effective =
        list.GetCollection(FilterFeature(FilterFeatureIds::kEffectiveCol));
    std::unique_ptr<AttributeBytesIndexedList> mediaCol =
        effective != nullptr ? effective->GetCollection(FilterFeature(FilterFeatureIds::kMediaCol)) : nullptr;
    std::int32_t option = DataModelValues::VAL_UNSPECIFIED;
    if (mediaCol != nullptr) {
        CXString name;
        option = mediaCol->GetOptionValueOrNewId(FilterFeature(FilterFeatureIds::kMediaSizeOption), name);
    }
    // Handing the collection over comes after the option has been read from it, since the move
    // leaves mediaCol null.
    if (mediaColOut != nullptr) {
        *mediaColOut = std::move(mediaCol);
    }
    return option;
}

// A failed look-up answers OneSided but leaves the marker alone, so the next call searches the
// tickets again and reports the failure again. Therefore no status is kept beside the value: an
// answer that is not stale came from a successful read and is reported as S_OK.
PrintSchema::JobDuplexAllDocumentsContiguously::EDuplexOption XpsFilterPrintTicket::GetDuplex(bool* found,
                                                                                              HRESULT* hr)
{
    using namespace PrintSchema::JobDuplexAllDocumentsContiguously;
    HRESULT status = S_OK;
    if (IsStale(m_iDuplexMarker)) {
        CComBSTR option;
        status = XpsFilterGetFeatureOption(CXString("JobDuplexAllDocumentsContiguously"), &option);
        m_eDuplex = OneSided;
        if (SUCCEEDED(status)) {
            // The index is cast straight to the enumeration, so the names must stand in the order
            // of its enumerators. An option that is present but not listed gives -1 and becomes
            // OneSided, still with a success status.
            const int index = FilterOptionIndex(option, {u"OneSided", u"TwoSidedLongEdge", u"TwoSidedShortEdge"});
            m_eDuplex = index < 0 ? OneSided : static_cast<EDuplexOption>(index);
            m_iDuplexMarker = GetChangeCounter().Get();
        }
    }
    ReportStatus(status, found, hr, "XpsFilterPrintTicket::GetDuplex");
    return m_eDuplex;
}

// Keeps its answer by the same rule as GetDuplex: the marker moves on success, and a failure is
// looked up anew at the next call.
PrintSchema::PageOrientation::EOrientationOption XpsFilterPrintTicket::GetOrientation(bool* found, HRESULT* hr)
{
    using namespace PrintSchema::PageOrientation;
    HRESULT status = S_OK;
    if (IsStale(m_iOrientationMarker)) {
        CComBSTR option;
        status = XpsFilterGetFeatureOption(CXString("PageOrientation"), &option);
        m_eOrientation = Portrait;
        if (SUCCEEDED(status)) {
            // List order is enumerator order here too: "Landscape" gives 0 and "Portrait" 1. The
            // fallback is therefore named outright, as index 0 would turn the page.
            const int index =
                FilterOptionIndex(option, {u"Landscape", u"Portrait", u"ReverseLandscape", u"ReversePortrait"});
            m_eOrientation = index < 0 ? Portrait : static_cast<EOrientationOption>(index);
            m_iOrientationMarker = GetChangeCounter().Get();
        }
    }
    ReportStatus(status, found, hr, "XpsFilterPrintTicket::GetOrientation");
    return m_eOrientation;
}

// Unlike GetDuplex, this getter keeps failures too. The status is stored beside the size, so a
// failing look-up is not repeated until the tickets change, yet each call in between reports it,
// and throws it when hr is null.
const PrintSchema::PageMediaSize::PageMediaSizeData& XpsFilterPrintTicket::GetPageMediaSize(bool* found, HRESULT* hr)
{
    // Built at every call, as the callers expect of this getter.
    const PageSizeDictionary dictionary(nullptr, true);
    if (IsStale(m_iPageMediaSizeMarker)) {
        HRESULT status = S_OK;
        m_pageMediaSize = PrintSchema::PageMediaSize::PageMediaSizeData();
        status = S_FALSE;
        // Without attribute bytes the keyword is not looked up at all, even if a ticket holds one;
        // the default record goes out with S_FALSE.
        if (HasAttributeBytes()) {
            CComBSTR option;
            const HRESULT lookup = XpsFilterGetFeatureOption(CXString("PageMediaSize"), &option);
            if (FAILED(lookup)) {
                status = lookup;
            } else {
                CXString name = PrintSchemaStrings::Text(option);
                // The page-size table is searched under the second name for this size, so the
                // keyword has to be exchanged before the search.
                if (name.CompareNoCase(CXString("NorthAmericaTabloid")) == 0) {
                    name = "NorthAmerica11x17";
                }
                // With several entries of that name the last one decides. With none, the size
                // stays as the default record has it, and the status is S_OK all the same.
                for (const PageSizeDictionaryEntry* entry : dictionary.GetPageSizeOptionEntryRefs(name)) {
                    m_pageMediaSize.width = FilterMicrometres(entry->GetWidth());
                    m_pageMediaSize.height = FilterMicrometres(entry->GetLength());
                }
                status = S_OK;
            }
        }
        // Set whatever the outcome was, but after the reading: if something above throws, the
        // marker stays old and the next call starts over.
        m_iPageMediaSizeMarker = GetChangeCounter().Get();
        m_hrPageMediaSizeStatus = status;
    }
    // A kept answer is reported as it was read: defaults stay defaults.
    ReportStatus(m_hrPageMediaSizeStatus, found, hr, "XpsFilterPrintTicket::GetPageMediaSize");
    return m_pageMediaSize;
}

// Prefers the media size of the effective collection when the job is to honour the last output
// size, and otherwise copies the page media size. fromOutputSize in the record tells which of the
// two was used.
const PrintSchema::OutputPaperSize::OutputPaperSizeData& XpsFilterPrintTicket::GetOutputPaperSize(bool* found,
                                                                                                  HRESULT* hr)
{
    if (IsStale(m_iOutputPaperSizeMarker)) {
        HRESULT status = S_OK;
        m_outputPaperSize = PrintSchema::OutputPaperSize::OutputPaperSizeData();
        status = S_FALSE;
        if (HasAttributeBytes()) {
            bool fromOutputSize = false;
            if (GetOptionValueFromAttributeBytes(FilterFeature(FilterFeatureIds::kHonorOutputSize)) ==
                DataModelValues::VAL_HONOR_LAST_OUTPUT_SIZE_TRUE) {
                std::unique_ptr<AttributeBytesIndexedList> mediaCol;
                const std::int32_t option = OutputSizeOption(&mediaCol);
                // This test also guards the dereference below, because mediaCol can be null when
                // the option is unspecified. VAL_MIXED_SIZES passes here, although GetPageScaling
                // treats it like no size.
                if (option != DataModelValues::VAL_UNSPECIFIED) {
                    Dimension width;
                    Dimension height;
                    mediaCol->GetPaperSizeValues(FilterFeature(FilterFeatureIds::kMediaSize), width, height);
                    m_outputPaperSize.width = FilterMicrometres(width);
                    m_outputPaperSize.height = FilterMicrometres(height);
                    m_outputPaperSize.mediaSizeOption = option;
                    m_outputPaperSize.fromOutputSize = true;
                    status = S_OK;
                    fromOutputSize = true;
                }
            }
            if (!fromOutputSize) {
                bool pageFound = false;
                HRESULT pageStatus = S_OK;
                // Passing hr keeps this inner call from throwing a failing status; the failure is
                // kept and reported under this getter's name instead. As found is passed too, an
                // absent keyword arrives as S_FALSE rather than 0x80070490.
                const PrintSchema::PageMediaSize::PageMediaSizeData& page = GetPageMediaSize(&pageFound, &pageStatus);
                m_outputPaperSize.width = page.width;
                m_outputPaperSize.height = page.height;
                m_outputPaperSize.mediaSizeOption = DataModelValues::VAL_UNSPECIFIED;
                m_outputPaperSize.fromOutputSize = false;
                status = pageStatus;
            }
        }
        m_iOutputPaperSizeMarker = GetChangeCounter().Get();
        m_hrOutputPaperSizeStatus = status;
    }
    ReportStatus(m_hrOutputPaperSizeStatus, found, hr, "XpsFilterPrintTicket::GetOutputPaperSize");
    return m_outputPaperSize;
}

// Collects everything in a local record and replaces the kept one at the end, so an exception
// halfway leaves the former record whole and its marker stale.
const PrintSchema::PageScaling::PageScalingData& XpsFilterPrintTicket::GetPageScaling(bool* found, HRESULT* hr)
{
    if (IsStale(m_iPageScalingMarker)) {
        bool defaults = false;
        PrintSchema::PageScaling::PageScalingData scaling;
        // These two starting values stand when there are no attribute bytes: 100 percent, and the
        // centre, which FilterAlignmentOfAnchor turns into AnchorCenter rather than its own top
        // left fallback.
        std::int32_t scale = 100;
        std::int32_t anchor = DataModelValues::VAL_DRV_ANCHOR_POINT_CENTER;
        if (HasAttributeBytes()) {
            scaling.fitForceToPageOption =
                GetOptionValueFromAttributeBytes(FilterFeature(FilterFeatureIds::kFitForceToPage));
            scale = GetIntegerValueFromAttributeBytes(FilterFeature(FilterFeatureIds::kScalingFitTo));
            // Any option other than VAL_NO_SCALE switches fitting on; the test further down may
            // switch it off again and so has to come later.
            scaling.fitToPage = scaling.fitForceToPageOption != DataModelValues::VAL_NO_SCALE;
            anchor = GetOptionValueFromAttributeBytes(FilterFeature(FilterFeatureIds::kAnchorPoint));
        } else {
            defaults = true;
        }
        scaling.offsetAlignment = FilterAlignmentOfAnchor(anchor);
        if (GetOptionValueFromAttributeBytes(FilterFeature(FilterFeatureIds::kHonorOutputSize)) ==
            DataModelValues::VAL_HONOR_LAST_OUTPUT_SIZE_TRUE) {
            const std::int32_t option = OutputSizeOption(nullptr);
            // Mixed or unspecified sizes give no single output size to fit pages to, so this
            // overrides the fit option read above. The option itself stays in the record
            // unchanged.
            if (option == DataModelValues::VAL_MIXED_SIZES || option == DataModelValues::VAL_UNSPECIFIED) {
                scaling.fitToPage = false;
            }
        }
        // One setting serves both directions, so the proportions of the page are kept.
        scaling.scaleWidthPercent = scale;
        scaling.scaleHeightPercent = scale;
        scaling.scalingMode = 5;
        scaling.pageRotationOption = GetOptionValueFromAttributeBytes(FilterFeature(FilterFeatureIds::kPageRotation),
                                                                      nullptr, DataModelValues::VAL_ROTATE_0);
        scaling.mirroredImageOption =
            GetOptionValueFromAttributeBytes(FilterFeature(FilterFeatureIds::kXpsMirroredImage), nullptr,
                                             DataModelValues::VAL_TKDV_MS_PS_MIRRORED_IMAGE_MS_OFF);
        m_pageScaling = scaling;
        m_iPageScalingMarker = GetChangeCounter().Get();
        // Kept with the record so that later calls still answer S_FALSE for defaults without
        // reading again.
        m_bPageScalingDefaults = defaults;
    }
    FilterReportDefaults(m_bPageScalingDefaults, found, hr);
    return m_pageScaling;
}

// Gutter and creep are read on their own account, whether or not booklet printing is on. A setting
// that is not specified leaves its field as the default record has it.
const PrintSchema::Binding::BindingData& XpsFilterPrintTicket::GetBookletBinding(bool* found, HRESULT* hr)
{
    if (IsStale(m_iBookletBindingMarker)) {
        PrintSchema::Binding::BindingData binding;
        const AttributeBytesFeatureId booklet = FilterFeature(FilterFeatureIds::kBooklet);
        const std::int32_t imageOrder =
            GetOptionValueFromAttributeBytes(FilterFeature(FilterFeatureIds::kBookletImageOrder));
        if (IsSpecifiedInAttributeBytes(booklet) && GetBooleanValueFromAttributeBytes(booklet)) {
            // Reached when booklet is both specified and true. Any image order other than the
            // left-hand fold gives 2, an unspecified one included.
            binding.bindingEdge = imageOrder == DataModelValues::VAL_LEFT_HAND_FOLD ? 3 : 2;
        }
        const AttributeBytesFeatureId gutter = FilterFeature(FilterFeatureIds::kBookletGutterDimensionX);
        if (IsSpecifiedInAttributeBytes(gutter)) {
            // The gutter is stored in XPS page units but the creep below in points, both from
            // micrometres: a setting of 25400 gives 96 here and 72 there. Code that combines the
            // two fields must convert one of them first.
            binding.gutterDimension =
                FilterMicrometresIn(GetIntegerValueFromAttributeBytes(gutter), DU_XPS_PAGE_UNITS);
        }
        const AttributeBytesFeatureId creep = FilterFeature(FilterFeatureIds::kBookletGutterCreepX);
        if (IsSpecifiedInAttributeBytes(creep)) {
            binding.gutterCreep = FilterMicrometresIn(GetIntegerValueFromAttributeBytes(creep), DU_POINTS);
        }
        m_bookletBinding = binding;
        m_iBookletBindingMarker = GetChangeCounter().Get();
    }
    // Reports S_OK even when none of the settings was specified; callers cannot learn from hr that
    // the record holds defaults.
    FilterReportDefaults(false, found, hr);
    return m_bookletBinding;
}

// Has no test for attribute bytes: each look-up names its own fallback, such as VAL_1_UP, which
// becomes one page per sheet. The status is S_OK in either case.
const PrintSchema::NUp::NUpData& XpsFilterPrintTicket::GetNUp(bool* found, HRESULT* hr)
{
    if (IsStale(m_iNUpMarker)) {
        PrintSchema::NUp::NUpData nUp;
        nUp.pagesPerSheet = FilterPagesPerSheet(GetOptionValueFromAttributeBytes(
            FilterFeature(FilterFeatureIds::kPageLayout), nullptr, DataModelValues::VAL_1_UP));
        nUp.outlinesOption = GetOptionValueFromAttributeBytes(FilterFeature(FilterFeatureIds::kPageLayoutOutlines),
                                                              nullptr, DataModelValues::VAL_TKDV_PAGE_LAYOUT_OUTLINES_OFF);
        nUp.marginsOption = GetOptionValueFromAttributeBytes(FilterFeature(FilterFeatureIds::kMargins), nullptr,
                                                             DataModelValues::VAL_TKDV_MARGINS_STANDARD);
        m_nUp = nUp;
        m_iNUpMarker = GetChangeCounter().Get();
    }
    FilterReportDefaults(false, found, hr);
    return m_nUp;
}

// The preview is on when there are no attribute bytes, reported with S_FALSE.
PrintSchema::PrintPreview::EPrintPreviewOption XpsFilterPrintTicket::GetPrintPreview(bool* found, HRESULT* hr)
{
    using namespace PrintSchema::PrintPreview;
    if (IsStale(m_iPrintPreviewMarker)) {
        bool defaults = false;
        m_ePrintPreview = PrintPreviewOn;
        if (HasAttributeBytes()) {
            // Once attribute bytes exist, only the explicit ON value keeps the preview on; any
            // other value turns it off, so the default above does not apply to them.
            m_ePrintPreview = GetOptionValueFromAttributeBytes(FilterFeature(FilterFeatureIds::kPrintPreview)) ==
                                      DataModelValues::VAL_TKDV_PRINTPREVIEW_ON
                                  ? PrintPreviewOn
                                  : PrintPreviewOff;
        } else {
            defaults = true;
        }
        m_iPrintPreviewMarker = GetChangeCounter().Get();
        m_bPrintPreviewDefaults = defaults;
    }
    FilterReportDefaults(m_bPrintPreviewDefaults, found, hr);
    return m_ePrintPreview;
}
