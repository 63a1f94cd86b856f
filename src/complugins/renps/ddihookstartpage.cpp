// The first-page and per-page steps of OEMStartPage: the temporary spool
// file of a relaying workflow and the driver's collation of copies.
//
// The temporary spool file is made here, new (O_EXCL), readable and
// writable by its owner only, in the user's own temporary folder of the
// state folder and never through a link; its path becomes job-data item 6
// and item 5 says the job is spooled to it. The port the printer prints to
// is only tested: a port naming an existing regular file is a file port
// (nothing is spooled); no file is ever made in its name.
#include <memory>

#include "complugins/devmode/msdevmodebase.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/renps/ddihook.h"
#include "complugins/renps/renps.h"
#include "toolbelt/application.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/productdata.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/trace.h"
#include "win/windows.h"
#include "complugins/renps/xoempdevps.h"

namespace {

// Numbers of the PDEV's job-data items, used with GetLong, SetLong, GetString and SetString. They
// are a separate numbering from the setting ids and option values below.
constexpr std::int32_t kStartPageSpoolToFileItem = 5;
constexpr std::int32_t kStartPageSpoolPathItem = 6;
constexpr std::int32_t kStartPageHardDriveItem = 56;
constexpr std::int32_t kStartPageDriverCollationItem = 57;
constexpr std::int32_t kStartPagePortItem = 101;

// Option values that settings are compared with. 5001 does double duty: it is an option left
// unspecified and also what the helpers below return when a setting cannot be read, so later
// decisions treat the two alike.
constexpr std::int32_t kStartPageUnspecified = 5001;
constexpr std::int32_t kStartPageCollated = 5410;
constexpr std::int32_t kStartPageOneSided = 5420;
constexpr std::int32_t kStartPageOneUp = 7240;
constexpr std::int32_t kStartPageFax = 7894;
constexpr std::int32_t kStartPageAutoScale = 7260;
constexpr std::int32_t kStartPageManualScale = 7262;
constexpr std::int32_t kStartPageHonorLastOutputSize = 9685;
constexpr std::int32_t kStartPageMixedSizes = 6732;

// Settings of the private block.
constexpr std::int32_t kStartPageJobType = 36;
constexpr std::int32_t kStartPageSheetCollate = 45;
constexpr std::int32_t kStartPageScalingFitTo = 160;
constexpr std::int32_t kStartPageMediaSizeOption = 168;
constexpr std::int32_t kStartPageMediaColour = 174;
constexpr std::int32_t kStartPageMediaType = 175;
constexpr std::int32_t kStartPageInputTray = 193;
constexpr std::int32_t kStartPageMediaCol = 210;
constexpr std::int32_t kStartPagePageLayout = 215;
constexpr std::int32_t kStartPageBooklet = 216;
constexpr std::int32_t kStartPageFitForceToPage = 219;
constexpr std::int32_t kStartPageEffectiveCol = 477;
constexpr std::int32_t kStartPageHonorOutputSize = 751;

// The core driver's settings (FEAT_MS_COPIES, FEAT_MS_COLLATION,
// FEAT_MS_INTERNAL_SIDES_IMAGED, FEAT_MS_INTERNAL_INPUT_TRAY_DEFSOURCE,
// FEAT_MS_PS_OUTPUT_FORMAT).
constexpr std::int32_t kStartPageMsCopies = 5;
constexpr std::int32_t kStartPageMsCollation = 6;
constexpr std::int32_t kStartPageMsSides = 10;
constexpr std::int32_t kStartPageMsInputTray = 7;
constexpr std::int32_t kStartPageMsOutputFormat = 24;

// A core-driver setting as value enumerator (asValueEnum 1) or DEVMODE
// value (0); the fallback when the core offers none.
std::int32_t StartPageMsValue(MsFeatureManager& manager, std::int32_t feature, std::int32_t asValueEnum,
                              std::int32_t fallback)
{
    // A missing layer, a feature the core does not list or support, and a TavikException all end
    // in the fallback, so a failed reading does not stop the page. The caller cannot tell a
    // fallback from a real reading, so it must pass a value that suits the test that follows:
    // sides fall back to one-sided, collation to unspecified.
    try {
        MsDevmodeBase* layer = manager.GetAccessLayer();
        if (layer == nullptr || layer->FindFeatureListEntry(feature) == nullptr || !layer->IsMsFeatureSupported(feature)) {
            return fallback;
        }
        return layer->GetMsFeatureValue(feature, asValueEnum);
    } catch (const TavikException&) {
        return fallback;
    }
}

std::int32_t StartPageOption(const AttributeBytesIndexedList* list, std::int32_t feature)
{
    // Accepts null, so a job without a media-col reads as unspecified and the callers need no test
    // of their own.
    return list != nullptr ? list->GetOptionValue(AttributeBytesFeatureId(feature)) : kStartPageUnspecified;
}

// The media-col of the job's own settings and that of its effective collection.
std::unique_ptr<AttributeBytesIndexedList> StartPageOwnMediaCol(XDevmode& devmode)
{
    return devmode.GetCollectionFromAttributeBytes(AttributeBytesFeatureId(kStartPageMediaCol));
}

std::unique_ptr<AttributeBytesIndexedList> StartPageEffectiveMediaCol(XDevmode& devmode)
{
    // The media-col sits one level down: setting 477 is fetched first and 210 is looked up inside
    // it. The outer collection is released on return; the caller owns the inner one and gets null
    // when the outer one is absent.
    const std::unique_ptr<AttributeBytesIndexedList> effective =
        devmode.GetCollectionFromAttributeBytes(AttributeBytesFeatureId(kStartPageEffectiveCol));
    return effective != nullptr ? effective->GetCollection(AttributeBytesFeatureId(kStartPageMediaCol)) : nullptr;
}

// The port prints into a file of its own: a path to an existing regular
// file.
bool StartPagePortIsFile(const CXString& port)
{
    return OperatingSystem::IsAbsolutePathToRegularFile(port);
}

// Makes the temporary spool file in the spool writer's own spool folder and
// records it as items 5 and 6; traced and left out when no safe folder or
// file can be had (the job then goes to the spooler unspooled).
void StartPageMakeSpoolFile(XOemPdevPs& pdev)
{
    const CXString folder = RenBase::GetSpoolFolder();
    if (folder.IsEmpty()) {
        TavikTrace::Write(CXString("RenPS: the temporary spool folder is not the user's own real folder; the job is "
                                   "not spooled to a file"));
        return;
    }
    // The prefix joins the two halves of the current system time as decimal numbers, so file names
    // of different jobs differ by their time of making.
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const CXString prefix = TavikUtilities::formatString("%u%u", static_cast<unsigned>(now.dwHighDateTime),
                                                         static_cast<unsigned>(now.dwLowDateTime));
    const CXString path = OperatingSystem::GetTempFileNameW(folder, prefix, CXString(".prn"));
    if (path.IsEmpty()) {
        TavikTrace::Write(CXString("RenPS: no temporary spool file could be made; the job is not spooled to one"));
        return;
    }
    // Written after the file exists. The two returns above leave items 5 and 6 as they were, so
    // the path recorded here belongs to a file that was really made.
    pdev.SetLong(kStartPageSpoolToFileItem, 1);
    pdev.SetString(kStartPageSpoolPathItem, path);
}

// The temporary spool file of a relaying workflow, unless the printer
// prints into a file or to "NUL".
void StartPageTemporarySpoolFile(XOemPdevPs& pdev)
{
    CXString port;
    // The result is not tested: a port that cannot be read stays empty, is then neither a file nor
    // "NUL", and the spool file is made.
    pdev.GetString(kStartPagePortItem, port);
    CXString trimmed = port;
    trimmed.Trim();
    // The trimmed copy serves the emptiness test alone; the search and the file test see the port
    // name as stored. A name containing the Roamline text skips the file test, so such a port gets
    // a spool file even if a regular file has that path.
    if (!trimmed.IsEmpty() && port.Find(CXString("Tavik Roamline Port")) < 0 && StartPagePortIsFile(port)) {
        return;
    }
    if (port.CompareNoCase(CXString("NUL")) == 0) {
        return;
    }
    StartPageMakeSpoolFile(pdev);
}

}  // namespace

// Collation is decided in two stages that write the same PDEV fields. The first serves type 2
// workflows and rests on job-data items; the second rests on the product and, when it runs,
// overwrites the first one's results. The facts that DdiHookTrackCollatedSet needs are filled in
// the second stage alone.
void DdiHookPrepareFirstPage(PDEVOBJ pdevobj, XOemPdevPs& pdev, XDevmode& devmode, MsFeatureManager& manager)
{
    if (pdev.m_bWorkflowType2) {
        StartPageTemporarySpoolFile(pdev);
        std::int32_t enabled = 0;
        // A missing item 57 counts the same as 0: the capability flag is not set here and this
        // stage decides nothing.
        if (pdev.GetLong(kStartPageDriverCollationItem, enabled) && enabled != 0) {
            pdev.m_bDriverCollationCapable = true;
            std::int32_t hardDrive = kStartPageUnspecified;
            if (!pdev.GetLong(kStartPageHardDriveItem, hardDrive)) {
                hardDrive = kStartPageUnspecified;
            }
            pdev.m_sheetCollate = devmode.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kStartPageSheetCollate));
            pdev.m_outputFormat = StartPageMsValue(manager, kStartPageMsOutputFormat, 1, kStartPageUnspecified);
            pdev.m_hardDrive = hardDrive;
            pdev.m_bDriverCollation = RenPs::DecideDriverCollation(hardDrive, pdev.m_sheetCollate, pdev.m_outputFormat);
        }
    }
    const ProductData* product = pdev.m_pProductData;
    // For a product that neither requires nor supports driver collation, the first stage's
    // decision stands.
    if (product == nullptr || (!product->IsModelRequireDriverCollation() && !product->IsDriverCollationSupported())) {
        return;
    }
    const bool booklet = devmode.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(kStartPageBooklet));
    CXString application;
    devmode.GetStringValue(XDevmode::kEntryApplicationName, application);
    const bool acrobat = Application::IsApplicationFromAdobeAcrobatFamily(application);
    pdev.m_sheetCollate = devmode.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kStartPageSheetCollate));
    pdev.m_hardDrive = kStartPageUnspecified;
    pdev.m_outputFormat = StartPageMsValue(manager, kStartPageMsOutputFormat, 1, kStartPageUnspecified);
    // An unspecified sheet collation is enough by itself. Otherwise three things must hold
    // together: the model requires driver collation, the job is no booklet and the application
    // belongs to the Acrobat family. A booklet from Acrobat with collation specified therefore
    // returns just below.
    pdev.m_bDriverCollation = pdev.m_sheetCollate == kStartPageUnspecified ||
                              (product->IsModelRequireDriverCollation() && !booklet && acrobat);
    if (!pdev.m_bDriverCollation) {
        return;
    }
    RenPsCollationBlock& block = pdev.m_collation;
    XOemPdev::DriverCollation& facts = pdev.m_driverCollation;
    // Must be read before the core's copy count is set to 1 further down, or the job's real count
    // would be lost.
    facts.copies = StartPageMsValue(manager, kStartPageMsCopies, 1, pdevobj->pPublicDM != nullptr
                                                                        ? pdevobj->pPublicDM->dmCopies
                                                                        : 1);
    block.collation = StartPageMsValue(manager, kStartPageMsCollation, 1, kStartPageUnspecified);
    // Three copies with collation 5410 give true. One copy, or any other collation value, gives
    // false; the function then returns with the core's copy count untouched, and the per-page
    // tracking does nothing.
    facts.collatingCopies = facts.copies >= 2 && block.collation == kStartPageCollated;
    if (!facts.collatingCopies) {
        return;
    }
    // From here on, facts for the whole job are read once and kept in the PDEV, where
    // DdiHookTrackCollatedSet compares the later pages against them.
    facts.sides = StartPageMsValue(manager, kStartPageMsSides, 1, kStartPageOneSided);
    facts.pageLayout = devmode.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kStartPagePageLayout));
    block.booklet = booklet;
    const std::unique_ptr<AttributeBytesIndexedList> effectiveMedia = StartPageEffectiveMediaCol(devmode);
    block.mediaSizeOption = StartPageOption(effectiveMedia.get(), kStartPageMediaSizeOption);
    block.jobType = devmode.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kStartPageJobType));
    block.fitForceToPage = devmode.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kStartPageFitForceToPage));
    block.honorOutputSize =
        devmode.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kStartPageHonorOutputSize));
    // The default of 100 is the value the per-page step takes as unscaled, so a job without this
    // setting does not count as manually scaled.
    block.scalingFitTo =
        devmode.GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(kStartPageScalingFitTo), nullptr, 100);
    // The driver prints the copies itself: the core prints one.
    manager.SetMsFeatureValue(kStartPageMsCopies, 1);
    // Set here whatever the workflow type, so item 5 can be 1 without StartPageMakeSpoolFile
    // having recorded a path.
    pdev.SetLong(kStartPageSpoolToFileItem, 1);
}

void DdiHookTrackCollatedSet(PDEVOBJ pdevobj, XOemPdevPs& pdev, XDevmode& devmode, MsFeatureManager& manager)
{
    RenPsCollationBlock& block = pdev.m_collation;
    XOemPdev::DriverCollation& facts = pdev.m_driverCollation;
    if (!facts.collatingCopies) {
        return;
    }
    const std::unique_ptr<AttributeBytesIndexedList> ownMedia = StartPageOwnMediaCol(devmode);
    const std::unique_ptr<AttributeBytesIndexedList> effectiveMedia = StartPageEffectiveMediaCol(devmode);
    // The two media facts come from different collections: the type from the effective media-col,
    // the colour from the job's own.
    const std::int32_t mediaType = StartPageOption(effectiveMedia.get(), kStartPageMediaType);
    const std::int32_t mediaColour = StartPageOption(ownMedia.get(), kStartPageMediaColour);
    std::int32_t tray = kStartPageUnspecified;
    if (devmode.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kStartPageJobType)) == kStartPageFax) {
        tray = StartPageOption(ownMedia.get(), kStartPageInputTray);
    } else {
        // Read as the DEVMODE value because the bin id is what the conversion below takes. A bin
        // of 0, which is also the fallback, and a failed conversion both give the unspecified
        // tray.
        const std::int32_t bin = StartPageMsValue(manager, kStartPageMsInputTray, 0, 0);
        try {
            tray = bin != 0 ? manager.GetValuEnumFromMsInputBinId(static_cast<std::uint32_t>(bin)) : kStartPageUnspecified;
        } catch (const TavikException&) {
            tray = kStartPageUnspecified;
        }
    }
    bool sizeChange = false;
    const DEVMODEW* dm = pdevobj->pPublicDM;
    // Paper sizes are compared only while m_bRestart is set and there is a public DEVMODE; tray,
    // type and colour are compared on every call that gets this far.
    if (pdev.m_bRestart && dm != nullptr) {
        const bool fax = block.jobType == kStartPageFax;
        // A scaled job does not start a new set on a change of paper size. Automatic scaling
        // counts, and so does the last output size with one definite media size, both except for
        // fax jobs; manual scaling counts at a percentage other than 100, for fax too.
        const bool scaled =
            (!fax && (block.fitForceToPage == kStartPageAutoScale ||
                      (block.honorOutputSize == kStartPageHonorLastOutputSize &&
                       block.mediaSizeOption != kStartPageUnspecified && block.mediaSizeOption != kStartPageMixedSizes))) ||
            (block.fitForceToPage == kStartPageManualScale && block.scalingFitTo != 100);
        // pageIndex still counts the pages before this one, so the last test picks the page that
        // opens a sheet side: at four pages per side, pageIndex 0, 4 and 8 give 1, 5 and 9, each
        // leaving 1. Changes within a side are not looked at. The pages-per-sheet value is a
        // divisor and must not be 0.
        if (!scaled && facts.sides != kStartPageOneSided && !block.booklet && facts.pageLayout != kStartPageUnspecified &&
            facts.pageLayout != kStartPageOneUp &&
            (block.pageIndex + 1) % static_cast<std::uint32_t>(GetPagesPerSheet(facts.pageLayout)) == 1) {
            const bool custom = (dm->dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) != 0;
            if (custom) {
                // Going from a numbered size to a custom one is itself a change, whatever the
                // stored measures say; the other branch treats the way back likewise.
                sizeChange = !block.customSize || block.paperLength != dm->dmPaperLength ||
                             block.paperWidth != dm->dmPaperWidth;
                block.paperLength = dm->dmPaperLength;
                block.paperWidth = dm->dmPaperWidth;
            } else {
                sizeChange = block.customSize || block.paperSize != dm->dmPaperSize;
                block.paperSize = dm->dmPaperSize;
            }
            // Stored after both branches, since each compares with the kind of size seen before.
            block.customSize = custom;
        }
        // Unlike the comparison above, this one is made between successive pages, scaled or not. A
        // previous size of -1 means there is nothing to compare with yet.
        block.paperSizeDiffers = block.previousPaperSize != -1 && block.previousPaperSize != dm->dmPaperSize;
        block.previousPaperSize = dm->dmPaperSize;
    }
    const bool mediaChange = tray != block.tray || mediaType != block.mediaType || mediaColour != block.mediaColour;
    block.tray = tray;
    block.mediaType = mediaType;
    block.mediaColour = mediaColour;
    // The reset comes before the increment, so the page that brings the change is page 1 of its
    // set: trays A, A, B give pagesInSet 1, 2, 1 when the count starts at 0. pageIndex runs on
    // across sets.
    if (sizeChange || mediaChange) {
        block.pagesInSet = 0;
    }
    block.pageIndex += 1;
    block.pagesInSet += 1;
}
