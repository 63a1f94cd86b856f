// The object an XPS filter asks for its job's settings: duplex, orientation
// and page media size from the tickets' Print Schema keywords (looked up from
// the feature's scope outward), the rest from the driver's own settings in
// the tickets' attribute bytes. Each answer is read once per ticket change
// and kept in the object; records come back by reference and change at the
// next call of the same getter after the tickets changed.
//
// Each getter takes found (may be null: whether the answer is the ticket's)
// and hr (may be null: the status, S_FALSE meaning defaults were answered).
// A kept answer is reported with the status of the read it came from, so
// defaults or an absent keyword read once are not reported as found later.
// Without hr, GetDuplex, GetOrientation, GetPageMediaSize and
// GetOutputPaperSize throw TavikComException for a failing status (with
// neither, an absent keyword throws 0x80070490); the other getters never
// throw.
#pragma once

#include "filterpipeline/filterutilities/printschemarecords.h"
#include "filterpipeline/filterutilities/xpsfilterprintticketwatermarkimpl.h"

class XpsFilterPrintTicket : public XpsFilterPrintTicketWatermarkImpl {
public:
    XpsFilterPrintTicket();
    ~XpsFilterPrintTicket() override;

    PrintSchema::JobDuplexAllDocumentsContiguously::EDuplexOption GetDuplex(bool* found, HRESULT* hr);
    PrintSchema::PageOrientation::EOrientationOption GetOrientation(bool* found, HRESULT* hr);
    const PrintSchema::PageScaling::PageScalingData& GetPageScaling(bool* found, HRESULT* hr);
    // Builds the data model's page-size table at every call, also when it
    // answers from what it kept: callers that need the size repeatedly keep
    // the record.
    const PrintSchema::PageMediaSize::PageMediaSizeData& GetPageMediaSize(bool* found, HRESULT* hr);
    const PrintSchema::Binding::BindingData& GetBookletBinding(bool* found, HRESULT* hr);
    const PrintSchema::NUp::NUpData& GetNUp(bool* found, HRESULT* hr);
    const PrintSchema::OutputPaperSize::OutputPaperSizeData& GetOutputPaperSize(bool* found, HRESULT* hr);
    PrintSchema::PrintPreview::EPrintPreviewOption GetPrintPreview(bool* found, HRESULT* hr);

private:
    // True when the getter whose marker it is must read afresh.
    bool IsStale(std::int32_t marker) const;
    // The answer of a getter that can fail, by standard status processing.
    static void ReportStatus(HRESULT status, bool* found, HRESULT* hr, const char* method);
    bool HasAttributeBytes();
    // The media size option of the effective output size, unspecified when none.
    std::int32_t OutputSizeOption(std::unique_ptr<AttributeBytesIndexedList>* mediaCol);

    std::int32_t m_iOrientationMarker = -1;
    PrintSchema::PageOrientation::EOrientationOption m_eOrientation = PrintSchema::PageOrientation::Portrait;
    std::int32_t m_iDuplexMarker = -1;
    PrintSchema::JobDuplexAllDocumentsContiguously::EDuplexOption m_eDuplex =
        PrintSchema::JobDuplexAllDocumentsContiguously::OneSided;
    std::int32_t m_iPageScalingMarker = -1;
    PrintSchema::PageScaling::PageScalingData m_pageScaling;
    bool m_bPageScalingDefaults = false;
    std::int32_t m_iBookletBindingMarker = -1;
    PrintSchema::Binding::BindingData m_bookletBinding;
    std::int32_t m_iNUpMarker = -1;
    PrintSchema::NUp::NUpData m_nUp;
    std::int32_t m_iPageMediaSizeMarker = -1;
    PrintSchema::PageMediaSize::PageMediaSizeData m_pageMediaSize;
    HRESULT m_hrPageMediaSizeStatus = S_FALSE;
    std::int32_t m_iOutputPaperSizeMarker = -1;
    PrintSchema::OutputPaperSize::OutputPaperSizeData m_outputPaperSize;
    HRESULT m_hrOutputPaperSizeStatus = S_FALSE;
    std::int32_t m_iPrintPreviewMarker = -1;
    PrintSchema::PrintPreview::EPrintPreviewOption m_ePrintPreview = PrintSchema::PrintPreview::PrintPreviewOn;
    bool m_bPrintPreviewDefaults = false;
};
