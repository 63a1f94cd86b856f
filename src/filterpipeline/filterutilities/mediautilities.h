// Page by page, whether a filter turns a page by 180 degrees inside the
// device's paper path (the intelligent rotation and the subsequent rotation
// of the driver's settings), whether a paper size can only be fed short edge
// first, and whether N-up or booklet turn the sheet's effective orientation
// by 90 degrees. The settings are read once, from the filter print ticket's
// attribute bytes, when the object is made; the pages are then fed in order.
// Device queries made for the job's user run while the calling thread acts
// for that user. Sizes of pages are in micrometres, paper sizes and device
// extents in tenths of a millimetre.
#pragma once

#include <cstdint>

#include "datamodel/attributes/datamodelids.h"
#include "filterpipeline/filterutilities/pagemediasizeptpchelper.h"
#include "filterpipeline/filterutilities/printschemarecords.h"
#include "toolbelt/cxstring.h"
#include "win/sizetypes.h"

class XpsFilterPrintTicket;

class MediaUtilities {
public:
    using ValueEnum = DataModelIds::tagValueEnum;

    // What callers pass for "tkdv-booklet" off and on (the setting + 5110);
    // neither number has a dictionary entry.
    static constexpr ValueEnum kBookletOff = static_cast<ValueEnum>(5110);
    static constexpr ValueEnum kBookletOn = static_cast<ValueEnum>(5111);

    // Reads the rotation settings of the ticket (not owned; it must outlive
    // the object); a null ticket leaves every setting at its default.
    explicit MediaUtilities(XpsFilterPrintTicket* printTicket);
    MediaUtilities(const MediaUtilities& other) = default;
    MediaUtilities& operator=(const MediaUtilities& other) = default;
    ~MediaUtilities();

    // Reads the settings again, and the printer's paper list when
    // "tkdv-sizes-to-rotate" names a size; the back-side flag becomes front.
    void InitializeRotationData();
    void Set1stpageOrientation(PrintSchema::PageOrientation::EOrientationOption orientation);

    // The page's turn from the ticket's own orientation and sizes (pages
    // counted from 1). Page 1 records the job's first orientation and is
    // never turned by the intelligent rule.
    bool IsInternalRotate180NeededForNormalJob(unsigned pageNumber, void* userToken);
    // The same from facts the caller gives: sides ("one-sided",
    // "two-sided-long-edge", "two-sided-short-edge"), reference and page
    // orientation ("ms-portrait"/"ms-landscape"), reference and page feed edge
    // ("long-edge-first"/"short-edge-first"), the page's and the previous
    // page's size. Equal-sized two-sided pages without a media override
    // alternate front and back.
    bool IsInternalRotate180Needed(unsigned pageNumber, void* userToken, ValueEnum sides,
                                   ValueEnum referenceOrientation, ValueEnum pageOrientation,
                                   ValueEnum referenceFeedEdge, ValueEnum pageFeedEdge,
                                   PrintSchema::PageMediaSize::PageMediaSizeData pageSize,
                                   PrintSchema::PageMediaSize::PageMediaSizeData previousPageSize);
    // The decision table of the 180-degree turn.
    bool Is180RotationNeeded(ValueEnum bindingEdge, ValueEnum sides, ValueEnum referenceOrientation,
                             ValueEnum pageOrientation, ValueEnum referenceFeedEdge, ValueEnum pageFeedEdge,
                             bool backSide) const;

    // Whether the size (cx wide, cy high) can only be fed short edge first on
    // the printer, whose extents are asked while acting for the user (a
    // printer without a name has minimum width 0, maximum width 2970,
    // minimum length 1400 and maximum length 0). Envelopes of the paper list
    // never are under three controller families.
    bool IsSefOnlyPaperSize(tagSIZE size, void* userToken);
    bool IsSefOnlyPaperSizeHelper(tagSIZE size, int minimumWidth, int maximumWidth, int minimumLength,
                                  int maximumLength) const;
    // A paper of the list of exactly this size and of the maker's envelope kind.
    bool IsEnvelopeSize(tagSIZE size) const;

    bool GetProcessing2ndSideFlag() const { return m_bProcessing2ndSide; }
    void SetProcessing2ndSideFlag(bool backSide) { m_bProcessing2ndSide = backSide; }

    // 2, 4, 6, 9, 16 -> the "tkdv-page-layout" value; any other count "1-up".
    static ValueEnum GetValueEnumFromNUpCount(int pagesPerSheet);
    // "Landscape" -> "ms-landscape"; anything else "ms-portrait" (exact match).
    static ValueEnum GetValueEnumFromPageOrientation(const WCHAR* optionName);
    // "2-up" always; "6-up" when width * 0.5 > height / 3.
    static bool DoesNupNeedInternalRotate90(ValueEnum layout, int width, int height);
    // Portrait and landscape swap when booklet is on or the layout turns the
    // sheet; otherwise the orientation comes back unchanged.
    static ValueEnum GetEffectiveOrientation(ValueEnum orientation, ValueEnum layout, ValueEnum booklet, int width,
                                             int height);

private:
    // The subsequent-rotation step over the result so far.
    bool ApplySubsequentRotation(bool result, bool pageIsPortrait, bool pageIsLandscape, tagSIZE testSize,
                                 tagSIZE lookupSize, void* userToken);
    // The size the short-edge-feed test uses: the output size when the
    // ticket gives one, else the page's, in tenths of a millimetre.
    tagSIZE TestSize(const PrintSchema::PageMediaSize::PageMediaSizeData& pageSize) const;

    ValueEnum m_eFirstPageFeedEdge = DataModelIds::VALUE_ENUM_UNSPECIFIED;
    ValueEnum m_eSheetMediaType = DataModelIds::VALUE_ENUM_UNSPECIFIED;
    ValueEnum m_eSheetMediaColor = DataModelIds::VALUE_ENUM_UNSPECIFIED;
    ValueEnum m_eSheetInputTray = DataModelIds::VALUE_ENUM_UNSPECIFIED;
    PrintSchema::OutputPaperSize::OutputPaperSizeData m_outputPaperSize;
    PrintSchema::PageMediaSize::PageMediaSizeData m_pageMediaSize;
    PrintSchema::PageOrientation::EOrientationOption m_eOrientationOption = PrintSchema::PageOrientation::Portrait;
    ValueEnum m_eControllerFamily = DataModelIds::VALUE_ENUM_UNSPECIFIED;
    ValueEnum m_eIntelligentRotation;
    ValueEnum m_eSubsequentRotation;
    ValueEnum m_eRotationOrientation;
    ValueEnum m_eSizesToRotate = DataModelIds::VALUE_ENUM_UNSPECIFIED;
    ValueEnum m_eFeedOrientation;
    // Unspecified until page 1 is evaluated or Set1stpageOrientation is called.
    ValueEnum m_eFirstPageOrientation = DataModelIds::VALUE_ENUM_UNSPECIFIED;
    ValueEnum m_eBindingEdge;
    bool m_bProcessing2ndSide = false;
    std::int32_t m_sizeToRotate[2] = {0, 0};
    FormsInfoList m_vecForms;
    std::uint32_t m_uPageNumber = 1;
    CXString m_strPrinterName;
    XpsFilterPrintTicket* m_pPrintTicket;
};
