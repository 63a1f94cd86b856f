// The PostScript rendering plug-in's device object, one per device context
// of the core driver (RenPs::EnablePDEV makes it, DisablePDEV deletes it):
// the job's data store of its base, the core driver's saved DDI entry
// points, the page and job counts of the hooks, the insertion list, the
// journaling decision and the private escapes the other driver parts use
// to reach the job data and the job's settings.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "complugins/devmode/xoempdev.h"
#include "complugins/renps/settings/keptsettingslist.h"
#include "complugins/renps/features/pagerotationreaders.h"
#include "complugins/renps/features/lanfaxverticalfeature.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "complugins/renps/jpeg/psjpeg.h"
#include "complugins/renps/features/watermarkverticalfeature.h"
#include "toolbelt/bytebuffer.h"
#include "win/printoem.h"

class MsFeatureManager;
class ProductData;
class RenBase;
class XDevmode;

// What the first page decides and every page remembers for driver
// collation: the driver prints each copy of a collated job itself, so it
// must know where a new set of pages starts (a change of paper or media).
// Whether the driver collates, the copies, sides and layout are the
// device object's driver-collation facts (XOemPdev::m_driverCollation),
// which the spool writer reads; this block holds the rest.
struct RenPsCollationBlock {
    std::int32_t collation = 5001;
    std::uint32_t pageIndex = 0;
    std::uint32_t pagesInSet = 0;
    bool booklet = false;
    std::int32_t tray = 5001;
    std::int32_t mediaType = 5001;
    std::int32_t mediaColour = 5001;
    bool customSize = false;
    std::int32_t paperSize = -1;
    std::int32_t paperLength = -1;
    std::int32_t paperWidth = -1;
    std::int32_t previousPaperSize = -1;
    std::int32_t honorOutputSize = 5001;
    std::int32_t fitForceToPage = 5001;
    std::int32_t mediaSizeOption = 5001;
    std::int32_t jobType = 5001;
    std::int32_t scalingFitTo = 100;
    bool paperSizeDiffers = false;
};

class XOemPdevPs : public XOemPdev {
public:
    // The escapes of the job data and of the job's settings.
    static constexpr ULONG kEscapePagesWithContent = 0xF43574AD;
    static constexpr ULONG kEscapeFirstPrivate = 0xF43574A0;
    static constexpr std::int32_t kPagesWithContentItem = 48;
    // What the print-time validation's constraints changed in the job's
    // settings, as ValidationRuleChanges gives it (a string item, empty
    // when they changed nothing); set at the start of every stream.
    static constexpr std::int32_t kValidationRuleChangesItem = 60;
    // The driver-kind bit of the PostScript driver.
    static constexpr std::uint32_t kDriverKindPostScript = 0x200;

    XOemPdevPs();
    ~XOemPdevPs() override;

    // 1 done, E_FAIL refused, E_NOTIMPL not a job-data escape. Never reads
    // or writes past the sizes given.
    std::int32_t HandleJobDataEscape(ULONG escape, ULONG inputSize, const void* input, ULONG outputSize,
                                     void* output);

    // The job's usage record, sent at the document's end only when the
    // user shares diagnostic data (the device setting); failures surface as
    // exceptions.
    void SendJobTelemetry(HANDLE printer, const DEVMODEW* devmode);

    // The saved entry point of the hook-table row (0 to 17).
    PFN CoreFunction(std::size_t row) const { return m_coreFunctions[row]; }

    // ---- What EnablePDEV, ResetPDEV and the hooks keep ----
    std::array<PFN, 18> m_coreFunctions{};
    PdlInsertionList m_insertionList;
    bool m_bEmfJournalingDisabled = false;
    std::int32_t m_controllerFamily = 5001;
    IPrintCoreHelperPS* m_pCoreHelper = nullptr;
    IPrintOemDriverPS* m_pDriverHelper = nullptr;
    bool m_bRestart = false;
    // The watermark and LAN-fax objects: EnablePDEV fills them,
    // DisablePDEV frees their buffers and ResetPDEV moves them.
    std::unique_ptr<renps::WatermarkVerticalFeature> m_pWatermark;
    std::unique_ptr<renps::LanFaxVerticalFeature> m_pLanFax;
    HANDLE m_hFinishingPrinter = nullptr;
    PSJpeg m_psJpeg;
    bool m_bHidePostScriptEscapes = false;
    ProductData* m_pProductData = nullptr;
    // The plug-in whose EnablePDEV made the PDEV (it outlives its PDEVs):
    // the rendering base the hooks ask for the job's name.
    RenBase* m_pRenBase = nullptr;
    std::uint32_t m_driverKinds = kDriverKindPostScript;
    // The hooks' counts.
    std::uint32_t m_blankPageRun = 0;
    std::uint32_t m_jobPageCount = 0;
    bool m_bWorkflowType2 = false;
    bool m_bDriverCollationCapable = false;
    bool m_bDriverCollation = false;
    std::int32_t m_sheetCollate = 5001;
    std::int32_t m_hardDrive = 5001;
    std::int32_t m_outputFormat = 5001;
    // The page rotation readers' state of the job (its page number is the
    // job page count when a reader runs).
    PageRotationState m_rotation;
    RenPsCollationBlock m_collation;

    // The rotation escape: whether the next page is turned by 180 degrees
    // (1) or not (0), as the settings readers decide it for the product.
    static constexpr ULONG kEscapeRotatePage = 0xF4357633;
    // The paper the generators last built the list for (tenths of a
    // millimetre; -1 unknown), and the job's reconciled media type and tray.
    struct PagePaper {
        bool customSize = false;
        std::int32_t msPaperSize = -1;
        std::int32_t length = -1;
        std::int32_t width = -1;
    } m_pagePaper;
    std::int32_t m_mediaType = 5001;
    std::int32_t m_inputTray = 5001;
    // The settings list of job-data item 22 as last decoded from it
    // (XDevmodeWithCachingInPdev), and that of the DEVMODE the start of a
    // page last read (PageDevmodeSettings).
    KeptSettingsList m_derivedSettings;
    KeptSettingsList m_pageDevmodeSettings;
};

// Pages on one sheet of a page layout value (1 for 1-up and anything not
// an N-up value).
std::int32_t GetPagesPerSheet(std::int32_t pageLayout);

// The settings reader of the job's DEVMODE, its settings list decoded once
// per change of job-data item 1 and kept as item 22 (a state that does not
// read as a list is decoded again).
std::unique_ptr<XDevmode> XDevmodeWithCachingInPdev(PDEVOBJ pdevobj, XOemPdevPs* pdev);
// The same settings list for a reader that only reads it, without a new
// settings reader: decoded again only when item 22 changed (a null
// DEVMODE throws as there).
const AttributeBytesReader& SettingsListInPdev(PDEVOBJ pdevobj, XOemPdevPs* pdev);
// The settings list of the job's public DEVMODE (what a new XDevmode of it
// reads), decoded again only when that DEVMODE's bytes changed.
const AttributeBytesReader& PageDevmodeSettings(const DEVMODEW& devmode, XOemPdevPs& pdev);

// The manager of the core driver's settings for a DEVMODE: through the
// core helper when there is one, else read from the DEVMODE directly.
std::unique_ptr<MsFeatureManager> CreateMsFeatureManager(HANDLE printer, XDevmode& devmode,
                                                         IPrintCoreHelperPS* coreHelper);

// The settings-query escapes over the job's settings (0xF4357568 to
// 0xF4357571); E_NOTIMPL for any other code.
std::int32_t HandleSettingsQueryEscape(XDevmode& devmode, XOemPdevPs* pdev, ULONG escape, ULONG inputSize,
                                       const void* input, ULONG outputSize, void* output);
