/*
 * Decides page by page whether a page is turned by 180 degrees, and works out the orientation that
 * N-up and booklet layouts give a sheet. The constructor sets fallback settings, which
 * InitializeRotationData replaces from the print ticket. Both page methods form a first answer
 * from the intelligent-rotation rule and pass it through ApplySubsequentRotation, which can keep,
 * force or invert it. Pages must be evaluated in order, because the first page's orientation, the
 * resolved binding edge and the front/back flag are carried in the object from page to page.
 */
#include "filterpipeline/filterutilities/mediautilities.h"

#include <cstdint>
#include <string_view>

#include "datamodel/tables/valueenums.h"
#include "filterpipeline/filterutilities/filterfeatureids.h"
#include "filterpipeline/filterutilities/xpsfilterprintticket.h"
#include "spooler/devicecapabilities.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/dimension.h"
#include "toolbelt/setthreadtokenwrapper.h"
#include "win/devicecapabilities.h"

namespace {

using ValueEnum = DataModelIds::tagValueEnum;
namespace V = DataModelValues;

ValueEnum MediaValue(std::int32_t value)
{
    return static_cast<ValueEnum>(value);
}

// Micrometres to tenths of a millimetre, truncating toward zero.
tagSIZE MediaTenthsOfSize(std::int32_t width, std::int32_t height)
{
    // 215900 by 279400 micrometres becomes 2159 by 2794; 209999 becomes 2099, since the remainder
    // is dropped. The results are later compared with the paper list for exact equality, so a
    // change of rounding here changes which forms are found.
    return tagSIZE{width / 100, height / 100};
}

// An extent answer: the width in the low 16 bits, the length in the high
// 16 bits, each a signed number.
void MediaSplitExtent(int answer, int& width, int& length)
{
    // Going through an unsigned number keeps sign bits out of the shift. An answer of 0x10DE0B9A
    // splits into width 0x0B9A = 2970 and length 0x10DE = 4318, that is 297.0 by 431.8 mm.
    const auto bits = static_cast<std::uint32_t>(answer);
    width = static_cast<std::int16_t>(bits & 0xFFFFu);
    length = static_cast<std::int16_t>(bits >> 16);
}

bool MediaIsPortrait(ValueEnum orientation)
{
    return orientation == V::VAL_MS_PORTRAIT;
}

}  // namespace

MediaUtilities::MediaUtilities(XpsFilterPrintTicket* printTicket) : m_pPrintTicket(printTicket)
{
    // These five members have no initializer in the class, and InitializeRotationData returns
    // early for a null ticket, so they must be set before it is called.
    m_eIntelligentRotation = MediaValue(V::VAL_INTELLIGENT_ROTATION_ENABLE);
    m_eSubsequentRotation = MediaValue(V::VAL_SUBSEQUENT_ROTATION_DISABLE);
    m_eRotationOrientation = MediaValue(V::VAL_ORIENTATION_PORTRAIT_AND_LANDSCAPE);
    m_eFeedOrientation = MediaValue(V::VAL_LONG_EDGE_FIRST);
    m_eBindingEdge = MediaValue(V::VAL_BIND_AUTOMATIC);
    InitializeRotationData();
}

MediaUtilities::~MediaUtilities() = default;

void MediaUtilities::InitializeRotationData()
{
    // Front/back tracking starts over here, but m_eFirstPageOrientation is left alone: an
    // orientation recorded from page 1 survives a second read of the ticket, and later pages are
    // still compared with it.
    m_bProcessing2ndSide = false;
    m_sizeToRotate[0] = 0;
    m_sizeToRotate[1] = 0;
    // Nothing else in the class writes these three, so they stay unspecified and serve as the "no
    // media override" values that IsInternalRotate180Needed compares a page with.
    m_eSheetMediaType = DataModelIds::VALUE_ENUM_UNSPECIFIED;
    m_eSheetMediaColor = DataModelIds::VALUE_ENUM_UNSPECIFIED;
    m_eSheetInputTray = DataModelIds::VALUE_ENUM_UNSPECIFIED;
    if (m_pPrintTicket == nullptr) {
        return;
    }
    XpsFilterPrintTicket& ticket = *m_pPrintTicket;
    // The found pointer is for a feature whose absence must be told apart from a value equal to
    // the default; only the sizes to rotate need that here.
    auto option = [&](std::int32_t feature, std::int32_t defaultValue, bool* found = nullptr) {
        return MediaValue(ticket.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(feature), found,
                                                                  defaultValue));
    };
    m_eControllerFamily = option(FilterFeatureIds::kPrinterControllerFamily, V::VAL_UNSPECIFIED);
    m_eFeedOrientation = option(FilterFeatureIds::kFeedOrientation, V::VAL_LONG_EDGE_FIRST);
    m_eIntelligentRotation = option(FilterFeatureIds::kIntelligentRotation, V::VAL_INTELLIGENT_ROTATION_ENABLE);
    m_eSubsequentRotation = option(FilterFeatureIds::kSubsequentRotation, V::VAL_SUBSEQUENT_ROTATION_DISABLE);
    m_eRotationOrientation = option(FilterFeatureIds::kRotationOrientation, V::VAL_ORIENTATION_PORTRAIT_AND_LANDSCAPE);
    // This also undoes the binding edge that IsInternalRotate180Needed may have resolved and
    // stored for earlier pages.
    m_eBindingEdge = option(FilterFeatureIds::kFinishingBindingEdge, V::VAL_BIND_AUTOMATIC);

    // The getters report an absent keyword through found, so that nothing
    // here throws: the ticket's defaults are the answer then.
    bool found = false;
    HRESULT hr = S_OK;
    m_eOrientationOption = ticket.GetOrientation(&found, &hr);
    m_pageMediaSize = ticket.GetPageMediaSize(&found, &hr);
    m_outputPaperSize = ticket.GetOutputPaperSize(&found, &hr);
    // An empty name is allowed: IsSefOnlyPaperSize then skips the device queries and works with
    // fixed extents.
    m_strPrinterName = ticket.GetPrinterName();

    bool sizesToRotateSet = false;
    m_eSizesToRotate = option(FilterFeatureIds::kSizesToRotate, V::VAL_UNSPECIFIED, &sizesToRotateSet);
    m_vecForms.clear();
    // Without a configured size, or when only short-edge-fed paper is to be turned, the list stays
    // empty. IsEnvelopeSize searches the same list and then finds nothing.
    if (sizesToRotateSet && m_eSizesToRotate != V::VAL_SEF_PAPER_ONLY) {
        {
            // GetPaperInfoForAnXpsFilter returns an empty list unless the thread is impersonating,
            // so the wrapper must exist before the call. The inner block ends the impersonation as
            // soon as the list is read.
            const SetThreadTokenWrapper actingForUser(ticket.GetUserToken());
            m_vecForms = PageMediaSizePtPcHelper::GetPaperInfoForAnXpsFilter(m_strPrinterName);
        }
        for (const _tag_FormsInfoRec& form : m_vecForms) {
            if (form.mediaSize == m_eSizesToRotate) {
                m_sizeToRotate[0] = form.width;
                m_sizeToRotate[1] = form.length;
                break;
            }
        }
    }
}

void MediaUtilities::Set1stpageOrientation(PrintSchema::PageOrientation::EOrientationOption orientation)
{
    // Every option other than Portrait is stored as landscape. Afterwards the first orientation
    // counts as known, so pages from 2 on can differ from it even if page 1 was not evaluated by
    // this object; evaluating page 1 overwrites the value.
    m_eFirstPageOrientation = MediaValue(orientation == PrintSchema::PageOrientation::Portrait ? V::VAL_MS_PORTRAIT
                                                                                               : V::VAL_MS_LANDSCAPE);
}

tagSIZE MediaUtilities::TestSize(const PrintSchema::PageMediaSize::PageMediaSizeData& pageSize) const
{
    // The output size wins because it is the paper that is really fed: a page scaled onto other
    // paper must be tested by that paper's size, not by its own.
    return m_outputPaperSize.fromOutputSize ? MediaTenthsOfSize(m_outputPaperSize.width, m_outputPaperSize.height)
                                            : MediaTenthsOfSize(pageSize.width, pageSize.height);
}

bool MediaUtilities::IsInternalRotate180NeededForNormalJob(unsigned pageNumber, void* userToken)
{
    m_uPageNumber = pageNumber;
    const bool portrait = m_eOrientationOption == PrintSchema::PageOrientation::Portrait;
    // The orientation comes from the last read of the ticket, not from an argument. For a later
    // page to differ from page 1, the ticket must have been read again in between or
    // Set1stpageOrientation must have given another value.
    const ValueEnum pageOrientation = MediaValue(portrait ? V::VAL_MS_PORTRAIT : V::VAL_MS_LANDSCAPE);
    if (pageNumber == 1) {
        m_eFirstPageOrientation = pageOrientation;
    }
    const tagSIZE testSize = TestSize(m_pageMediaSize);
    const bool sef = IsSefOnlyPaperSize(testSize, userToken) || m_eFeedOrientation == V::VAL_SHORT_EDGE_FIRST;
    // Until the first page's orientation is known (page 1 evaluated, or
    // given by Set1stpageOrientation) no page differs from it.
    const bool result = m_eIntelligentRotation == V::VAL_INTELLIGENT_ROTATION_ENABLE && sef && pageNumber > 1 &&
                        m_eFirstPageOrientation != DataModelIds::VALUE_ENUM_UNSPECIFIED &&
                        pageOrientation != m_eFirstPageOrientation;
    // Two sizes go along: the short-edge test uses the output paper where there is one, while the
    // search for a named size uses the page's own size.
    return ApplySubsequentRotation(result, portrait, !portrait, testSize,
                                   MediaTenthsOfSize(m_pageMediaSize.width, m_pageMediaSize.height), userToken);
}

bool MediaUtilities::IsInternalRotate180Needed(unsigned pageNumber, void* userToken, ValueEnum sides,
                                               ValueEnum referenceOrientation, ValueEnum pageOrientation,
                                               ValueEnum referenceFeedEdge, ValueEnum pageFeedEdge,
                                               PrintSchema::PageMediaSize::PageMediaSizeData pageSize,
                                               PrintSchema::PageMediaSize::PageMediaSizeData previousPageSize)
{
    m_uPageNumber = pageNumber;
    const tagSIZE testSize = TestSize(pageSize);
    const bool sef = IsSefOnlyPaperSize(testSize, userToken) || pageFeedEdge == V::VAL_SHORT_EDGE_FIRST;
    bool result = false;
    if (m_eIntelligentRotation == V::VAL_INTELLIGENT_ROTATION_ENABLE) {
        const ValueEnum shortEdgeFirst = MediaValue(V::VAL_SHORT_EDGE_FIRST);
        // On page 1 a short-edge-only size changes the reference edge along with the page edge, so
        // the two are equal and only the orientations can call for a turn. On later pages just the
        // page edge is changed: a long-edge reference then differs from it, and
        // Is180RotationNeeded takes its mixed-feed branch.
        if (pageNumber == 1) {
            m_eFirstPageFeedEdge = sef ? shortEdgeFirst : referenceFeedEdge;
            if (sef) {
                referenceFeedEdge = shortEdgeFirst;
            }
        }
        if (sef) {
            pageFeedEdge = shortEdgeFirst;
        }
        // The automatic setting is resolved once and stored in the member, so the first page that
        // resolves it decides for the pages after it. If page 1 is one-sided and fed short edge
        // first, the edge becomes short and stays short for a later long-edge page. For any other
        // value of sides it remains unresolved.
        if (m_eBindingEdge == V::VAL_BIND_AUTOMATIC || m_eBindingEdge == V::VAL_UNSPECIFIED) {
            if (sides == V::VAL_SIDES_ONE_SIDED || sides == V::VAL_TWO_SIDED_LONG_EDGE) {
                m_eBindingEdge = MediaValue(sef ? V::VAL_BIND_ON_SHORT_EDGE : V::VAL_BIND_ON_LONG_EDGE);
            } else if (sides == V::VAL_TWO_SIDED_SHORT_EDGE) {
                m_eBindingEdge = MediaValue(V::VAL_BIND_ON_SHORT_EDGE);
            }
        }
        bool backSide = false;
        const bool twoSided = sides == V::VAL_TWO_SIDED_LONG_EDGE || sides == V::VAL_TWO_SIDED_SHORT_EDGE;
        // Four two-sided pages of equal size give front, back, front, back: page 1 clears the flag
        // and each later page flips it. If page 3 has another size, the flag is cleared, page 3 is
        // a front and an equal page 4 is its back.
        if (pageNumber >= 2 && twoSided && pageSize.width == previousPageSize.width &&
            pageSize.height == previousPageSize.height) {
            ValueEnum mediaType = DataModelIds::VALUE_ENUM_UNSPECIFIED;
            ValueEnum mediaColor = DataModelIds::VALUE_ENUM_UNSPECIFIED;
            ValueEnum inputTray = DataModelIds::VALUE_ENUM_UNSPECIFIED;
            if (m_pPrintTicket != nullptr) {
                const auto mediaCol = m_pPrintTicket->GetAttributeBytesIndexedListRef().GetCollection(
                    AttributeBytesFeatureId(FilterFeatureIds::kMediaCol));
                // Without a media collection the three values remain unspecified, which matches
                // the sheet values below and lets the page continue the front/back sequence.
                if (mediaCol != nullptr) {
                    mediaType = MediaValue(mediaCol->GetOptionValue(AttributeBytesFeatureId(FilterFeatureIds::kMediaType)));
                    mediaColor =
                        MediaValue(mediaCol->GetOptionValue(AttributeBytesFeatureId(FilterFeatureIds::kMediaColor)));
                    inputTray = MediaValue(mediaCol->GetOptionValue(AttributeBytesFeatureId(FilterFeatureIds::kInputTray)));
                }
            }
            // All three must match; a page with its own media type, color or tray is taken as the
            // front of a new sheet.
            if (mediaType == m_eSheetMediaType && mediaColor == m_eSheetMediaColor && inputTray == m_eSheetInputTray) {
                m_bProcessing2ndSide = !m_bProcessing2ndSide;
                backSide = m_bProcessing2ndSide;
            } else {
                m_bProcessing2ndSide = false;
            }
        } else {
            m_bProcessing2ndSide = false;
        }
        result = Is180RotationNeeded(m_eBindingEdge, sides, referenceOrientation, pageOrientation, referenceFeedEdge,
                                     pageFeedEdge, backSide);
    }
    // Portrait and landscape are tested separately, so an orientation that is neither can match
    // only the setting that covers both.
    return ApplySubsequentRotation(result, MediaIsPortrait(pageOrientation), pageOrientation == V::VAL_MS_LANDSCAPE,
                                   testSize, MediaTenthsOfSize(pageSize.width, pageSize.height), userToken);
}

bool MediaUtilities::Is180RotationNeeded(ValueEnum bindingEdge, ValueEnum sides, ValueEnum referenceOrientation,
                                         ValueEnum pageOrientation, ValueEnum referenceFeedEdge,
                                         ValueEnum pageFeedEdge, bool backSide) const
{
    const bool sameOrientation = referenceOrientation == pageOrientation;
    // With equal feed edges only a change of orientation can ask for a turn. One-sided, bound on
    // the short edge, portrait reference and landscape page gives true; the same pages two-sided
    // on the long edge give false.
    if (referenceFeedEdge == pageFeedEdge) {
        if (sameOrientation) {
            return false;
        }
        if (sides == V::VAL_TWO_SIDED_SHORT_EDGE) {
            return true;
        }
        if (sides == V::VAL_SIDES_ONE_SIDED) {
            return bindingEdge == V::VAL_BIND_ON_SHORT_EDGE;
        }
        return false;
    }
    // From here on the feed edges differ. For short-edge duplex the orientation plays no part: a
    // long-edge page turns on its back, a short-edge page on its front.
    if (sides == V::VAL_TWO_SIDED_SHORT_EDGE) {
        if (pageFeedEdge == V::VAL_LONG_EDGE_FIRST) {
            return backSide;
        }
        if (pageFeedEdge == V::VAL_SHORT_EDGE_FIRST) {
            return !backSide;
        }
        return false;
    }
    if (sides == V::VAL_SIDES_ONE_SIDED && bindingEdge == V::VAL_BIND_ON_SHORT_EDGE) {
        return false;
    }
    // For a long-edge page the answer is true when sameOrientation and backSide differ, otherwise
    // when they agree. Same orientation on a front side thus gives true for a long-edge page and
    // false for a short-edge page.
    if (pageFeedEdge == V::VAL_LONG_EDGE_FIRST) {
        return sameOrientation ? !backSide : backSide;
    }
    return sameOrientation ? backSide : !backSide;
}

bool MediaUtilities::ApplySubsequentRotation(bool result, bool pageIsPortrait, bool pageIsLandscape,
                                             tagSIZE testSize, tagSIZE lookupSize, void* userToken)
{
    if (m_eSubsequentRotation != V::VAL_SUBSEQUENT_ROTATION_ENABLE) {
        return result;
    }
    const bool orientationMatches = m_eRotationOrientation == V::VAL_ORIENTATION_PORTRAIT_AND_LANDSCAPE ||
                                    (m_eRotationOrientation == V::VAL_ORIENTATION_PORTRAIT && pageIsPortrait) ||
                                    (m_eRotationOrientation == V::VAL_ORIENTATION_LANDSCAPE && pageIsLandscape);
    // These two general settings force the turn to true when the orientation matches, whatever the
    // intelligent rule said. The device is queried only for the short-edge setting, because the
    // test comes second in the condition.
    if (m_eSizesToRotate == V::VAL_ALL_PAPER_SIZES ||
        (m_eSizesToRotate == V::VAL_SEF_PAPER_ONLY && IsSefOnlyPaperSize(testSize, userToken))) {
        return orientationMatches ? true : result;
    }
    std::int32_t pageValue = V::VAL_UNSPECIFIED;
    // The first form of exactly this size gives the page's value, even if a later form of equal
    // size has another one.
    for (const _tag_FormsInfoRec& form : m_vecForms) {
        if (form.width == lookupSize.cx && form.length == lookupSize.cy) {
            pageValue = form.mediaSize;
            break;
        }
    }
    // A named size inverts the earlier answer instead of forcing it: a page the intelligent rule
    // already turned comes out unturned, and an unturned one is turned.
    if (pageValue == m_eSizesToRotate && orientationMatches) {
        return !result;
    }
    return result;
}

bool MediaUtilities::IsSefOnlyPaperSize(tagSIZE size, void* userToken)
{
    int minimumWidth = 0;
    int maximumWidth = 2970;
    int minimumLength = 1400;
    int maximumLength = 0;
    if (!m_strPrinterName.IsEmpty()) {
        const SetThreadTokenWrapper actingForUser(userToken);
        MediaSplitExtent(DeviceCapabilitiesW(m_strPrinterName.GetString(), nullptr, DC_MAXEXTENT, nullptr, nullptr),
                         maximumWidth, maximumLength);
        MediaSplitExtent(DeviceCapabilitiesW(m_strPrinterName.GetString(), nullptr, DC_MINEXTENT, nullptr, nullptr),
                         minimumWidth, minimumLength);
    }
    // Under these three families an envelope found in the paper list is never reported as
    // short-edge-only, whatever the extents say.
    if ((m_eControllerFamily == V::VAL_TKDV_HALCYON || m_eControllerFamily == V::VAL_TKDV_OBELISK ||
         m_eControllerFamily == V::VAL_TKDV_LUDGATE) &&
        IsEnvelopeSize(size)) {
        return false;
    }
    return IsSefOnlyPaperSizeHelper(size, minimumWidth, maximumWidth, minimumLength, maximumLength);
}

bool MediaUtilities::IsSefOnlyPaperSizeHelper(tagSIZE size, int minimumWidth, int maximumWidth, int minimumLength,
                                              int maximumLength) const
{
    // The smaller of the two maximum extents limits the side that lies across the feed. With a
    // maximum of 2970 by 4318, a 2970 by 4200 sheet exceeds 2970 with its height and must go short
    // edge first; 2100 by 2970 does not exceed it and passes unless its width is below the
    // minimum.
    const bool widthIsTheLimit = maximumLength > maximumWidth;
    const Dimension maximum(widthIsTheLimit ? maximumWidth : maximumLength, DU_TENTHS_OF_MILLIMETRE);
    const Dimension minimum(widthIsTheLimit ? minimumWidth : minimumLength, DU_TENTHS_OF_MILLIMETRE);
    const Dimension width(size.cx, DU_TENTHS_OF_MILLIMETRE);
    const Dimension height(size.cy, DU_TENTHS_OF_MILLIMETRE);
    return height > maximum || width < minimum;
}

bool MediaUtilities::IsEnvelopeSize(tagSIZE size) const
{
    for (const _tag_FormsInfoRec& form : m_vecForms) {
        // A form of equal size but another kind does not end the search, since an envelope of the
        // same size may follow it.
        if (form.width == size.cx && form.length == size.cy &&
            form.type == DataModelIds::PAGE_SIZE_TYPE_TAVIK_ENVELOPE) {
            return true;
        }
    }
    return false;
}

MediaUtilities::ValueEnum MediaUtilities::GetValueEnumFromNUpCount(int pagesPerSheet)
{
    switch (pagesPerSheet) {
        case 2:
            return MediaValue(V::VAL_2_UP);
        case 4:
            return MediaValue(V::VAL_4_UP);
        case 6:
            return MediaValue(V::VAL_6_UP);
        case 9:
            return MediaValue(V::VAL_9_UP);
        case 16:
            return MediaValue(V::VAL_16_UP);
        default:
            return MediaValue(V::VAL_1_UP);
    }
}

MediaUtilities::ValueEnum MediaUtilities::GetValueEnumFromPageOrientation(const WCHAR* optionName)
{
    // The null test must come first, because a string_view cannot be built from a null pointer.
    // The comparison is by content and case: "landscape" gives portrait.
    if (optionName != nullptr && std::u16string_view(optionName) == u"Landscape") {
        return MediaValue(V::VAL_MS_LANDSCAPE);
    }
    return MediaValue(V::VAL_MS_PORTRAIT);
}

bool MediaUtilities::DoesNupNeedInternalRotate90(ValueEnum layout, int width, int height)
{
    if (layout == V::VAL_2_UP) {
        return true;
    }
    if (layout == V::VAL_6_UP) {
        // True when the width is more than two thirds of the height: 2159 by 2794 gives 1079.5 >
        // 931.3 and turns, 2159 by 3556 gives 1079.5 < 1185.3 and does not. Doubles keep the
        // fractions that integer division would lose.
        return static_cast<double>(width) * 0.5 > static_cast<double>(height) / 3.0;
    }
    return false;
}

MediaUtilities::ValueEnum MediaUtilities::GetEffectiveOrientation(ValueEnum orientation, ValueEnum layout,
                                                                  ValueEnum booklet, int width, int height)
{
    // Booklet and layout together still swap only once. In a swap, anything that is not portrait
    // becomes portrait.
    if (booklet == kBookletOn || DoesNupNeedInternalRotate90(layout, width, height)) {
        return MediaValue(orientation == V::VAL_MS_PORTRAIT ? V::VAL_MS_LANDSCAPE : V::VAL_MS_PORTRAIT);
    }
    return orientation;
}
