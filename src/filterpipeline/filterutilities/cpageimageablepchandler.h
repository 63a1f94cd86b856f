// The Print Schema imageable area of a page: its media size turned to the
// ticket's orientation, less the margins the printer keeps on that paper
// for the ticket's DEVMODE (asked while the thread acts for the job's user;
// none when the margins in force are "tkdv-margins-none").
#pragma once

#include "filterpipeline/filterutilities/printschemarecords.h"
#include "win/windows.h"

class XpsFilterPrintTicket;

class CPageImageablePCHandler {
public:
    // The ticket is not owned and must outlive the handler.
    explicit CPageImageablePCHandler(XpsFilterPrintTicket* printTicket);
    CPageImageablePCHandler(const CPageImageablePCHandler& other) = default;
    CPageImageablePCHandler& operator=(const CPageImageablePCHandler& other) = default;
    virtual ~CPageImageablePCHandler();

    // S_OK when the printer gave its margins (or none were needed), E_FAIL
    // when it did not; the area is filled in either case. Null records give
    // E_POINTER. The ticket's DEVMODE is marked with the media type
    // 0xBAADF00D, which tells the driver's answer that a filter asks.
    HRESULT GetData(const WCHAR* printerName, void* userToken,
                    const PrintSchema::PageMediaSize::PageMediaSizeData* pageMediaSize,
                    PrintSchema::PageImageableSize::PageImageableData* imageable);
    HRESULT GetData(const WCHAR* printerName, void* userToken,
                    const PrintSchema::OutputPaperSize::OutputPaperSizeData* outputPaperSize,
                    PrintSchema::PageImageableSize::PageImageableData* imageable);

    XpsFilterPrintTicket* m_pPrintTicket;
};
