// RenPs's PDEV calls: EnablePDEV makes the PDEV and decides whether the
// core driver may journal the job, ResetPDEV hands a job's state to a new
// PDEV, DisablePDEV deletes it.
#include <cstring>
#include <string>
#include <utility>

#include "complugins/compluginsexceptions.h"
#include "complugins/devmode/msdevmodebase.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/renps/renps.h"
#include "toolbelt/application.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/exceptionboundary.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/trace.h"
#include "workflow/workflowbase/workflowbase.h"
#include "complugins/renps/xoempdevps.h"

namespace {

constexpr const char* kRenPsPdevSource = "renps";
// The core driver's settings EnablePDEV asks its manager for
// (FEAT_MS_ADV_PRINTING_FEATURES, FEAT_MS_PS_OUTPUT_FORMAT).
constexpr std::int32_t kRenPsMsAdvancedPrintingFeatures = 23;
constexpr std::int32_t kRenPsMsPsOutputFormat = 24;
// FEAT_MS_TRUE_TYPE_OPTION to ms-download and
// FEAT_MS_PS_TRUE_TYPE_DOWNLOAD_OPTION to ms-native.
constexpr std::int32_t kRenPsMsTrueTypeOption = 11;
constexpr std::int32_t kRenPsMsDownload = 5051;
constexpr std::int32_t kRenPsMsTrueTypeDownloadOption = 29;
constexpr std::int32_t kRenPsMsNative = 5213;
constexpr std::int32_t kRenPsMsOff = 5150;
// Doubles as the answer of RenPsOutputFormat and RenPsHardDrive when they cannot tell, so later
// decisions treat "unknown" and "unspecified" alike.
constexpr std::int32_t kRenPsUnspecified = 5001;
// The device settings' "installable-options-actual-col" and its
// "installable-hard-drive-actual".
constexpr std::int32_t kRenPsInstalledOptions = 926;
constexpr std::int32_t kRenPsHardDrive = 270;

// Called from inside catch blocks, so the exception being handled is still the current one when it
// is reported.
void RenPsPdevReport(const char* context, int line)
{
    ReportCurrentException(false, kRenPsPdevSource, line, context);
}

// Copies the whole DEVMODE, the driver's private part included: a dmSize of 220 and a
// dmDriverExtra of 1000 give 1220 bytes. The memory behind the pointer must be as long as these
// two fields say. A null pointer gives an empty buffer, which ResetPDEV tests for by size.
ByteBuffer RenPsDevmodeBytes(const DEVMODEW* devmode)
{
    if (devmode == nullptr) {
        return ByteBuffer();
    }
    return ByteBuffer(reinterpret_cast<const std::uint8_t*>(devmode),
                      std::size_t{devmode->dmSize} + devmode->dmDriverExtra);
}

// Whether the core driver's advanced printing features are switched off;
// false when its manager cannot tell.
bool RenPsAdvancedFeaturesOff(HANDLE printer, XDevmode& devmode, IPrintCoreHelperPS* coreHelper)
{
    // Only a TavikException becomes an answer here; anything else travels on to EnablePDEV's own
    // catch and fails the call.
    try {
        const std::unique_ptr<MsFeatureManager> manager = CreateMsFeatureManager(printer, devmode, coreHelper);
        MsDevmodeBase* layer = manager != nullptr ? manager->GetAccessLayer() : nullptr;
        // Support is asked first, so the value is not requested from a core driver that lacks the
        // setting.
        return layer != nullptr && layer->IsMsFeatureSupported(kRenPsMsAdvancedPrintingFeatures) &&
               layer->GetMsFeatureValue(kRenPsMsAdvancedPrintingFeatures, 1) == kRenPsMsOff;
    } catch (const TavikException&) {
        return false;
    }
}

// The core driver's output format (the manager's value enumerator);
// unspecified when the core offers none or it cannot be read.
std::int32_t RenPsOutputFormat(HANDLE printer, XDevmode& devmode, IPrintCoreHelperPS* coreHelper)
{
    try {
        const std::unique_ptr<MsFeatureManager> manager = CreateMsFeatureManager(printer, devmode, coreHelper);
        MsDevmodeBase* layer = manager != nullptr ? manager->GetAccessLayer() : nullptr;
        return layer != nullptr && layer->IsMsFeatureSupported(kRenPsMsPsOutputFormat)
                   ? layer->GetMsFeatureValue(kRenPsMsPsOutputFormat, 1)
                   : kRenPsUnspecified;
    } catch (const TavikException&) {
        return kRenPsUnspecified;
    }
}

// The device's hard drive as its settings report it; unspecified without one.
std::int32_t RenPsHardDrive(HANDLE printer)
{
    const Printer device(printer);
    const DeviceSettingsManager settings(device);
    const std::unique_ptr<AttributeBytesIndexedList> options =
        settings.GetAttributeBytesIndexedListRef().GetCollection(AttributeBytesFeatureId(kRenPsInstalledOptions));
    bool found = false;
    const std::int32_t hardDrive =
        options != nullptr ? options->GetOptionValue(AttributeBytesFeatureId(kRenPsHardDrive), &found) : 0;
    // Without an options list found stays false, so the 0 above does not get out as if it were a
    // reported value.
    return found ? hardDrive : kRenPsUnspecified;
}

}  // namespace

// Decides whether the driver collates. It takes an unspecified sheetCollate in every case; a known
// hard drive narrows it further. With hardDrive 5001 and sheetCollate 5001 the answer is true
// whatever the output format; with hardDrive 7858 an outputFormat of 5162 or 5163 turns it to
// false, while an unreadable format (5001) leaves it true. Any other hardDrive value gives false.
bool RenPs::DecideDriverCollation(std::int32_t hardDrive, std::int32_t sheetCollate, std::int32_t outputFormat)
{
    if (hardDrive == kRenPsUnspecified) {
        return sheetCollate == kRenPsUnspecified;
    }
    if (hardDrive == 7858) {
        return sheetCollate == kRenPsUnspecified && outputFormat != 5162 && outputFormat != 5163;
    }
    return false;
}

// Works on the facts alone, so EnablePDEV must have filled them all before calling. The tests up
// to the acrobat one can only raise the answer and may stand in any order; the last one takes it
// back and has to stay last.
bool RenPs::DecideDontJournal(const RenPsJournalingFacts& facts)
{
    bool dontJournal = false;
    if (facts.workflowType == 2 || facts.driverCollation) {
        dontJournal = true;
    }
    if (facts.watermarkNumber > 0) {
        dontJournal = true;
    }
    if (!facts.settingsListEmpty && facts.jobType == 7894) {
        dontJournal = true;
    }
    // With 2 copies and pageLayout 5001 the answer becomes true unless
    // modelRequiresDriverCollation is set. With pageLayout 7240 only the booklet test of these two
    // can raise it. A single copy skips both.
    if (facts.copies > 1 && !facts.photoWizard) {
        // Any layout but 1-up, an unspecified one included, makes the
        // copies the driver's.
        if (facts.pageLayout != 7240 && !facts.modelRequiresDriverCollation) {
            dontJournal = true;
        }
        // The booklet value counts only when the setting was really found in the DEVMODE.
        if (facts.bookletFound && facts.booklet) {
            dontJournal = true;
        }
    }
    if (facts.advancedFeaturesOff && !facts.photoWizard) {
        dontJournal = true;
    }
    if (facts.acrobat) {
        dontJournal = true;
    }
    // Excel's N-up jobs without a watermark journal again (the name is
    // compared as it is, letter case included).
    if (facts.applicationName == CXString("excel.exe") && facts.pageLayout != 7240 && facts.pageLayout != 5001 &&
        !facts.settingsListEmpty && facts.watermarkNumber == 0) {
        // This overrides every reason collected above, workflowType 2 and driverCollation
        // included. A job from "excel.exe" with driverCollation true, watermarkNumber 0 and a
        // pageLayout other than 7240 and 5001 therefore ends with false.
        dontJournal = false;
    }
    return dontJournal;
}

// Fills a new XOemPdevPs step by step and gathers the journaling facts on the way, since many of
// them come from the same settings. The unique_ptr holds the PDEV until all steps are through, so
// an exception in any of them frees it and leaves *devOem null. On success the caller stores the
// pointer as pdevOEM, and DisablePDEV deletes it.
HRESULT RenPs::EnablePDEV(PDEVOBJ pdevobj, LPWSTR printerName, ULONG patternCount, HSURF* patterns,
                          ULONG gdiInfoSize, GDIINFO* gdiInfo, ULONG devInfoSize, DEVINFO* devInfo,
                          DRVENABLEDATA* ded, PDEVOEM* devOem)
{
    if (devOem != nullptr) {
        *devOem = nullptr;
    }
    try {
        // The handle is tested before anything else uses it: the workflow load, the hard drive
        // query and the core driver's manager all depend on it.
        if (pdevobj == nullptr || devOem == nullptr || !Printer::TestPrinterHandle(pdevobj->hPrinter)) {
            return E_FAIL;
        }
        auto pdev = std::make_unique<XOemPdevPs>();
        XDevmode devmode;
        if (pdevobj->pPublicDM != nullptr) {
            devmode.AttachDevmode(pdevobj->pPublicDM);
        }
        // The PDEV needs the workflow's product: a workflow that does not
        // load fails the call.
        GetWorkflowObject().LoadWorkflowObject(pdevobj->hPrinter);
        pdev->m_pProductData = GetWorkflowObject().GetProductDataObj();
        pdev->m_pCoreHelper = m_pCoreHelper;
        pdev->m_pRenBase = this;
        pdev->m_controllerFamily = pdev->m_pProductData->GetControllerFamily(false);
        TavikTrace::Write(TavikUtilities::formatString("RenPS: the job's product is %s (%s), controller family %d",
                                                       pdev->m_pProductData->GetPrinterProductUniqueId(),
                                                       pdev->m_pProductData->GetModelName(), pdev->m_controllerFamily));

        // Driver function numbers in the order of the m_coreFunctions slots: the core's function
        // with iFunc 19 lands in slot 0, the one with 76 in slot 17. Reordering this table moves
        // the stored pointers, so whoever reads the slots must change with it.
        static const ULONG kIndexes[18] = {19, 18, 20, 23, 14, 15, 16, 33, 32, 24, 35, 34, 69, 70, 74, 71, 68, 76};
        for (std::size_t row = 0; row < 18; ++row) {
            // The first entry with the number wins. A function the core does not offer, or a
            // missing table, leaves its slot untouched.
            for (ULONG i = 0; ded != nullptr && ded->pdrvfn != nullptr && i < ded->c; ++i) {
                if (ded->pdrvfn[i].iFunc == kIndexes[row]) {
                    pdev->m_coreFunctions[row] = ded->pdrvfn[i].pfn;
                    break;
                }
            }
        }
        // Stored under 1, where ResetPDEV later looks for the job's DEVMODE.
        pdev->SetBytes(1, RenPsDevmodeBytes(pdevobj->pPublicDM));

        RenPsJournalingFacts facts;
        facts.settingsListEmpty = devmode.GetAttributeBytesIndexedListRef().GetNumberOfAttributeBytes() == 0;
        // With an empty list, the application name, acrobat, pageLayout, watermarkNumber and
        // jobType facts keep their defaults.
        if (!facts.settingsListEmpty) {
            pdev->m_bHidePostScriptEscapes =
                devmode.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(50)) == 8120;
            devmode.GetStringValue(XDevmode::kEntryApplicationName, facts.applicationName);
            facts.acrobat = Application::IsApplicationFromAdobeAcrobatFamily(facts.applicationName);
            facts.pageLayout = devmode.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(215));
            const bool booklet = devmode.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(216));
            if (pdev->m_controllerFamily != 8432 && facts.acrobat) {
                // Can only add to what setting 50 decided: a flag that is already true stays true.
                pdev->m_bHidePostScriptEscapes |= facts.pageLayout != 7240 && facts.pageLayout != 5001 && !booklet;
            }
            facts.watermarkNumber = devmode.GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(155));
            facts.jobType = devmode.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(36));
        }
        // Gets m_bHidePostScriptEscapes as the settings alone decide it. Workflow type 2 and
        // driver collation can still set the flag further down, so moving this call would change
        // what it is handed.
        pdev->m_psJpeg.ProcessEnablePDEV(pdevobj->hPrinter, pdevobj->pPublicDM, this, pdev->m_bHidePostScriptEscapes,
                                         facts.acrobat);
        facts.workflowType = GetWorkflowObject().GetWorkFlowType();
        // Type 2 skips the collation questions altogether; DecideDontJournal counts that type as a
        // reason of its own, so facts.driverCollation is not needed for it.
        if (facts.workflowType == 2) {
            pdev->m_bWorkflowType2 = true;
            pdev->m_bHidePostScriptEscapes = true;
        } else if (pdev->m_pProductData->IsDriverCollationSupported()) {
            pdev->m_bDriverCollationCapable = true;
            pdev->m_hardDrive = RenPsHardDrive(pdevobj->hPrinter);
            pdev->m_sheetCollate = devmode.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(45));
            pdev->m_outputFormat = RenPsOutputFormat(pdevobj->hPrinter, devmode, m_pCoreHelper);
            facts.driverCollation =
                DecideDriverCollation(pdev->m_hardDrive, pdev->m_sheetCollate, pdev->m_outputFormat);
            pdev->m_bDriverCollation = facts.driverCollation;
            if (facts.driverCollation) {
                pdev->m_bHidePostScriptEscapes = true;
            }
        }
        // The workflow's own PDEV hook; what it answers changes nothing here.
        if (GetWorkflowObject().IsLoaded() && GetWorkflowObject().GetWorkflowPtr() != nullptr) {
            // The hook is lent a PDEV that is still owned here and only partly filled: the driver
            // helper, the watermark and fax fields and the journaling decision come after it.
            GetWorkflowObject().GetWorkflowPtr()->OnEnablePdev(pdevobj, devmode, pdev.get(), printerName, patternCount,
                                                               patterns, gdiInfoSize, gdiInfo, devInfoSize, devInfo,
                                                               ded);
        }
        TextResourceLoader::Initialize(pdevobj->hPrinter, true);
        pdev->m_pDriverHelper = m_pDriverHelper;
        pdev->m_bRestart = false;
        pdev->m_pWatermark->m_pSpoolWriter = m_pDriverHelper;
        pdev->m_pWatermark->m_driverKinds = pdev->m_driverKinds;
        pdev->m_pWatermark->m_watermarkNumber = facts.watermarkNumber;
        pdev->m_pLanFax->m_pSpoolWriter = m_pDriverHelper;
        pdev->m_pLanFax->m_driverKinds = pdev->m_driverKinds;
        pdev->m_pLanFax->m_veControllerFamily = pdev->m_controllerFamily;
        // Without settings m_veJobType keeps its own default instead of taking the one in facts.
        if (!facts.settingsListEmpty) {
            pdev->m_pLanFax->m_veJobType = facts.jobType;
        }
        pdev->m_pLanFax->m_bPrologReached = false;
        pdev->m_pLanFax->m_bCoverSheetDone = false;
        pdev->m_hFinishingPrinter = pdevobj->hPrinter;

        std::int32_t published = 0;
        // Both conditions are needed: the calling application uses the DLL and the DEVMODE's entry
        // reads 1. The result exempts the job from the copies and advanced-features tests of
        // DecideDontJournal.
        facts.photoWizard = Application::IsCallingApplicationUsingPhotoWizDll() &&
                            devmode.GetLongValue(XDevmode::kEntryPublishedDefault, published) && published == 1;
        // No public DEVMODE counts as one copy, which keeps the copies tests out of play.
        facts.copies = pdevobj->pPublicDM != nullptr ? pdevobj->pPublicDM->dmCopies : 1;
        facts.modelRequiresDriverCollation = pdev->m_pProductData->IsModelRequireDriverCollation();
        // Setting 216 is read again here because this time bookletFound is wanted too, to tell an
        // absent setting from one that is switched off.
        facts.booklet = devmode.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(216), &facts.bookletFound);
        facts.advancedFeaturesOff = RenPsAdvancedFeaturesOff(pdevobj->hPrinter, devmode, m_pCoreHelper);
        const bool dontJournal = DecideDontJournal(facts);
        if (devInfo != nullptr) {
            // Touches the one bit and keeps the core driver's others. It is cleared as well as
            // set, because the value passed in may already carry it and the decision has to hold
            // both ways.
            devInfo->flGraphicsCaps = dontJournal ? (devInfo->flGraphicsCaps | GCAPS_DONTJOURNAL)
                                                  : (devInfo->flGraphicsCaps & ~GCAPS_DONTJOURNAL);
        }
        // Recorded even when there is no devInfo to carry the bit.
        pdev->m_bEmfJournalingDisabled = dontJournal;
        // A device without fonts of its own: none offered, TrueType sent
        // as the core driver's downloaded native fonts.
        if (!pdev->m_pProductData->SupportsDeviceFonts()) {
            if (devInfo != nullptr) {
                devInfo->cFonts = 0;
            }
            if (pdevobj->pPublicDM != nullptr) {
                const std::unique_ptr<MsFeatureManager> manager =
                    CreateMsFeatureManager(pdevobj->hPrinter, devmode, m_pCoreHelper);
                // Only the settings the core driver offers.
                MsDevmodeBase* layer = manager != nullptr ? manager->GetAccessLayer() : nullptr;
                for (const auto& [feature, value] : {std::pair(kRenPsMsTrueTypeOption, kRenPsMsDownload),
                                                     std::pair(kRenPsMsTrueTypeDownloadOption, kRenPsMsNative)}) {
                    // A setting whose values the manager has no table of is
                    // left as the core driver has it.
                    try {
                        // The try sits inside the loop, so a missing table for the first setting
                        // does not keep the second from being set. Other exceptions still fail the
                        // whole call.
                        if (layer != nullptr && layer->IsMsFeatureSupported(feature)) {
                            layer->SetMsFeatureValue(feature, value, 1);
                        }
                    } catch (const ExceptionMicrosoftFeatureNotFound&) {
                        TavikTrace::Write(CXString("RenPs::EnablePDEV: the core's TrueType setting ") +
                                          CXString::FromUtf8(std::to_string(feature)) + " is left as it is");
                    }
                }
            }
        }

        XOemPdevPs* made = pdev.release();
        // DisablePDEV takes the same pointer out again before it deletes the PDEV, so the set does
        // not keep a dangling entry.
        Pdevs().Insert(made);
        *devOem = made;
        return S_OK;
    } catch (...) {
        RenPsPdevReport("RenPs::EnablePDEV", __LINE__);
        return E_FAIL;
    }
}

// Macros and fax buffers are released while the PDEV is still whole; then it leaves Pdevs(), and
// only then is it deleted. Clearing pdevOEM at the end makes a second call harmless: it finds null
// and returns S_OK.
HRESULT RenPs::DisablePDEV(PDEVOBJ pdevobj)
{
    try {
        if (pdevobj == nullptr || pdevobj->pdevOEM == nullptr) {
            return S_OK;
        }
        // The cast relies on pdevOEM being exactly the XOemPdevPs pointer that EnablePDEV gave
        // out.
        auto* pdev = static_cast<XOemPdevPs*>(pdevobj->pdevOEM);
        if (pdev->m_pWatermark != nullptr) {
            pdev->m_pWatermark->ReleaseMacros();
        }
        if (pdev->m_pLanFax != nullptr) {
            pdev->m_pLanFax->ReleaseBuffers();
        }
        Pdevs().Erase(pdev);
        delete pdev;
        pdevobj->pdevOEM = nullptr;
        return S_OK;
    } catch (...) {
        RenPsPdevReport("RenPs::DisablePDEV", __LINE__);
        return E_FAIL;
    }
}

// Runs when a job goes on with a new PDEV that EnablePDEV has already set up. Job state is swapped
// or copied from the old one, and the few values the new PDEV decided for itself are saved first
// and put back. The old PDEV is not deleted here; that remains for its own DisablePDEV call.
HRESULT RenPs::ResetPDEV(PDEVOBJ oldPdevobj, PDEVOBJ newPdevobj)
{
    try {
        // Unlike in DisablePDEV, a missing PDEV is an error here, because there would be a job
        // with nowhere to come from or go to.
        if (oldPdevobj == nullptr || newPdevobj == nullptr || oldPdevobj->pdevOEM == nullptr ||
            newPdevobj->pdevOEM == nullptr) {
            return E_FAIL;
        }
        auto& from = *static_cast<XOemPdevPs*>(oldPdevobj->pdevOEM);
        auto& to = *static_cast<XOemPdevPs*>(newPdevobj->pdevOEM);
        // Has to precede the GetBytes call below, which expects the old job's DEVMODE under 1 and
        // not the one the new EnablePDEV stored there.
        to.SwapJobData(from);
        to.m_blankPageRun = from.m_blankPageRun;
        to.m_jobPageCount = from.m_jobPageCount;
        // The rotation state goes along; the current media type and tray
        // stay the new PDEV's.
        const PageRotationState current = to.m_rotation;
        // Replaces the whole state, so the two fields to keep are saved in a copy beforehand and
        // restored afterwards.
        to.m_rotation = from.m_rotation;
        to.m_rotation.currentMediaType = current.currentMediaType;
        to.m_rotation.currentInputTray = current.currentInputTray;
        to.SetPdlEncryptionDecided(from.IsPdlEncryptionDecided());
        to.SetPdlEncryptionSwitch(from.GetPdlEncryptionSwitch());
        to.SetJobPassword(from.GetJobPassword());
        to.m_insertionList.SwapJobState(from.m_insertionList);
        // Set after the swap, so the list ends in the rebuild state whatever the swap brought
        // over.
        to.m_insertionList.SetState(PdlInsertionList::kStateRebuild);
        TavikTrace::Write(CXString("RenPS: ResetPDEV hands the job over; the insertion list is rebuilt (state 4)"));
        to.m_psJpeg.TakeOver(newPdevobj, from.m_psJpeg);
        to.m_bDriverCollation = from.m_bDriverCollation;
        // The collation block but for what the new EnablePDEV and the first
        // page decided of the job's settings.
        to.m_driverCollation = from.m_driverCollation;
        const RenPsCollationBlock decided = to.m_collation;
        // Overwrites every field, hence the copy in decided. A field added to RenPsCollationBlock
        // will come from the old PDEV unless it is put back below as well.
        to.m_collation = from.m_collation;
        to.m_collation.collation = decided.collation;
        to.m_collation.honorOutputSize = decided.honorOutputSize;
        to.m_collation.fitForceToPage = decided.fitForceToPage;
        to.m_collation.mediaSizeOption = decided.mediaSizeOption;
        to.m_collation.jobType = decided.jobType;
        to.m_collation.scalingFitTo = decided.scalingFitTo;
        to.m_collation.paperSizeDiffers = decided.paperSizeDiffers;

        // The job's DEVMODE keeps the printer address entries of the old
        // one in the new DEVMODE.
        ByteBuffer jobDevmode;
        to.GetBytes(1, jobDevmode);
        // A separate copy: the entries written through b change these bytes, not the DEVMODE that
        // newPdevobj points to.
        ByteBuffer next = RenPsDevmodeBytes(newPdevobj->pPublicDM);
        if (jobDevmode.GetSize() != 0 && next.GetSize() != 0 &&
            IsDevmodeWithinBytes(jobDevmode.GetData(), jobDevmode.GetSize())) {
            XDevmode a(reinterpret_cast<DEVMODEW*>(jobDevmode.GetData()));
            XDevmode b(reinterpret_cast<DEVMODEW*>(next.GetData()));
            for (std::uint16_t key : {std::uint16_t{14}, std::uint16_t{15}, std::uint16_t{16}, std::uint16_t{18}}) {
                // An entry the old DEVMODE lacks leaves the new one's entry as it is.
                if (const ByteBuffer* value = a.GetBytesValue(key)) {
                    b.SetBytesValueAndWrite(key, *value);
                }
            }
        }
        if (to.m_pWatermark != nullptr && from.m_pWatermark != nullptr) {
            to.m_pWatermark->TakeOverMacros(*from.m_pWatermark);
        }
        if (to.m_pLanFax != nullptr && from.m_pLanFax != nullptr) {
            to.m_pLanFax->TakeOver(*from.m_pLanFax);
        }
        // Comes after the entries were merged, so the stored DEVMODE is the new one with the old
        // address entries. Without a public DEVMODE the job's stored one stays.
        if (next.GetSize() != 0) {
            to.SetBytes(1, next);
        }
        return S_OK;
    } catch (...) {
        RenPsPdevReport("RenPs::ResetPDEV", __LINE__);
        return E_FAIL;
    }
}
