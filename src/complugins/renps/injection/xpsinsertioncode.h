// The per-job insertion-code object: RenPs::Command makes one whenever it
// builds the job's insertion list, lets it gather the job's settings once
// (LoadJobSettings) and asks it for the snippets of the device's controller
// family (GenerateInsertionCode); the job-level PJL header and the shared
// snippet helpers live here too. Nothing survives the call of Command: what
// later injection points need is in the list and in the PDEV.
//
// Sources (one class, several files):
//   xpsinsertioncode.cpp           state, settings, dispatch, fit to page
//   xpsinsertioncodejobheader.cpp  the job-level PJL header and markers
//   xpsinsertioncodepassword.cpp   the job password as header lines take it
//   xpsinsertioncodehelpers.cpp    wrappers, items, copies, rotation
//   xpsinsertioncodesnippets.cpp   feature snippets, driver information
//   xpsinsertioncodemedia.cpp      the tray, media type and colour of the job
//   xpsinsertioncodecolor.cpp      colour settings, intents and adjustments
//   xpsinsertioncodemediatype.cpp  the media type as a media class
//   xpsinsertioncodetkpt.cpp       the job-ticket devices' generator
//   xpsinsertioncodeobelisk*.cpp   the obelisk and ludgate family's generator
//   xpsinsertioncodebasalt*.cpp    the basalt family's PJL header and generator
//   xpsinsertioncodetamarack*.cpp  the tamarack family's generator and its templates
//   xpsinsertioncodeuniversal.cpp  the family's universal driver configuration
//   xpsinsertioncodehalcyon*.cpp   the halcyon family's generator
//   xpsinsertioncodequilln.cpp     the quilln family's generator
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "complugins/renps/injection/pdlinsertion.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "win/printoem.h"
#include "win/windows.h"

class ApplicationFeatureServices;
class AttributeBytesIndexedList;
class AttributeBytesReader;
class MsFeatureManager;
class PdlInsertionList;
class ProductData;
class WorkflowObject;
class XDevmode;
class XOemPdevPs;

// The feature and value numbers the insertion code reads.
namespace XpsIds {
constexpr std::int32_t kJobType = 36;
constexpr std::int32_t kSides = 46;
constexpr std::int32_t kPrintQualityLevel = 52;
constexpr std::int32_t kSaveDisposition = 63;
constexpr std::int32_t kSaveName = 65;
constexpr std::int32_t kSaveLocation = 66;
constexpr std::int32_t kJobName = 78;
constexpr std::int32_t kAdjustLightness = 120;
constexpr std::int32_t kAdjustContrast = 121;
constexpr std::int32_t kAdjustSaturation = 122;
constexpr std::int32_t kAdjustCyanRed = 140;
constexpr std::int32_t kAdjustMagentaGreen = 141;
constexpr std::int32_t kAdjustYellowBlue = 142;
constexpr std::int32_t kFinishings = 144;
constexpr std::int32_t kTonerSaver = 150;
constexpr std::int32_t kScalingFitTo = 160;
constexpr std::int32_t kAnchorPoint = 161;
constexpr std::int32_t kMediaSize = 164;
constexpr std::int32_t kXDimension = 172;
constexpr std::int32_t kYDimension = 173;
constexpr std::int32_t kMediaColor = 174;
constexpr std::int32_t kMediaType = 175;
constexpr std::int32_t kInputTray = 193;
constexpr std::int32_t kJobSaveDisposition = 202;
constexpr std::int32_t kSaveInfo = 203;
constexpr std::int32_t kMediaCol = 210;
constexpr std::int32_t kPageLayout = 215;
constexpr std::int32_t kFitForceToPage = 219;
constexpr std::int32_t kEffectiveCol = 477;
constexpr std::int32_t kSaveContext = 635;
constexpr std::int32_t kSavePassword = 640;
constexpr std::int32_t kJobSheets = 706;
constexpr std::int32_t kAdvSmartProof = 800;
constexpr std::int32_t kJobHoldUntilTime = 827;
constexpr std::int32_t kJobPasswordOverride = 960;
constexpr std::int32_t kJobPasswordBackup = 965;
constexpr std::int32_t kJobNameOverride = 1015;
constexpr std::int32_t kAttributesCharset = 1086;

constexpr std::int32_t kUnspecified = 5001;
constexpr std::int32_t kMsPortrait = 5010;
constexpr std::int32_t kOneSided = 5420;
constexpr std::int32_t kUncollated = 5411;
constexpr std::int32_t kEnhanced = 5470;
constexpr std::int32_t kStandardQuality = 5471;
constexpr std::int32_t kSaveOnly = 5531;
constexpr std::int32_t kPrintSave = 5532;
constexpr std::int32_t kUseReady = 6776;
constexpr std::int32_t kMediaColorSystemDefault = 6775;
constexpr std::int32_t kEnvelope = 6806;
constexpr std::int32_t kTonerStandard = 7060;
constexpr std::int32_t kTonerNone = 7061;
constexpr std::int32_t kAutomaticTray = 7165;
constexpr std::int32_t kOneUp = 7240;
constexpr std::int32_t kNoScale = 7261;
constexpr std::int32_t kManualScale = 7262;
constexpr std::int32_t kNormalPrint = 7890;
constexpr std::int32_t kSecurePrint = 7891;
constexpr std::int32_t kDelayedPrint = 7893;
constexpr std::int32_t kFax = 7894;
constexpr std::int32_t kProofPrint = 7899;
constexpr std::int32_t kSavedPrint = 7900;
constexpr std::int32_t kPrivateContext = 8786;
constexpr std::int32_t kJobSheetsNone = 9585;
constexpr std::int32_t kJobStartSheet = 9587;
constexpr std::int32_t kSmartProofEnabled = 9790;
constexpr std::int32_t kUtf8Charset = 11114;
// Values from here on are made at run time, not data-model values.
constexpr std::int32_t kFirstRunTimeValue = 11293;

constexpr std::int32_t kFamilyTamarack = 8430;
constexpr std::int32_t kFamilyHalcyon = 8431;
constexpr std::int32_t kFamilyQuilln = 8432;
constexpr std::int32_t kFamilyBasalt = 8433;
constexpr std::int32_t kFamilyObelisk = 8434;
constexpr std::int32_t kFamilyLudgate = 11159;
}  // namespace XpsIds

// The MS features (public DEVMODE fields and core-driver settings) read.
namespace XpsMsFeatures {
constexpr std::int32_t kOrientation = 3;
constexpr std::int32_t kCopies = 5;
constexpr std::int32_t kCollation = 6;
constexpr std::int32_t kInputTrayDefaultSource = 7;
constexpr std::int32_t kSidesImaged = 10;
constexpr std::int32_t kPaperSize = 12;
constexpr std::int32_t kPaperWidth = 13;
constexpr std::int32_t kPaperLength = 14;
constexpr std::int32_t kNup = 19;
constexpr std::int32_t kPsOutputFormat = 24;
constexpr std::int32_t kPsNegativeImage = 28;
}  // namespace XpsMsFeatures

// The product settings kept in one place: the job-attribute models (the
// maker's model codes of the four products that take the job's attributes
// as PJL comment lines) and the product of the model-independent driver
// configuration.
struct JobAttributeModels {
    // The product id is one of the four.
    static bool IsListed(const CXString& productUniqueId);
    // Listed, or the product takes jobs through the device's own job API.
    static bool IsJobAttributeModel(const ProductData& product);
    static const char* const kModelIndependentProductId;
    static const char* const kUniversalDriverProductId;
};

class XPSInsertionCode {
public:
    // What the device's cache holds for a tray-related setting (8 media type
    // of the selected tray, 9 media colour, 10 input tray); nothing when the
    // workflow keeps no device data for the printer.
    using CachedDeviceSettingSource = std::function<std::optional<std::int32_t>(HANDLE printer, std::int32_t setting)>;
    // The device's cached boolean of that number (1: the device makes covers
    // of its own); false when the workflow keeps none.
    using CachedDeviceBooleanSource = std::function<bool(HANDLE printer, std::int32_t number)>;

    explicit XPSInsertionCode(WorkflowObject* workflow);
    XPSInsertionCode(const XPSInsertionCode&) = delete;
    XPSInsertionCode& operator=(const XPSInsertionCode&) = delete;

    // ---- The job's settings, once per build ----
    void LoadJobSettings(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings, MsFeatureManager& manager,
                         PdlInsertionList& list, const CXString& userName, ApplicationFeatureServices* services);
    // The generator of the device's family, then the paper fields recorded
    // in the PDEV. Always true.
    bool GenerateInsertionCode(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings, MsFeatureManager& manager,
                               PdlInsertionList& list);

    // ---- The job-level PJL header and its markers ----
    bool AddJobNameLines(PdlInsertionList& list);
    bool AddJobStartMarker(PdlInsertionList& list, bool jobAttributes);
    bool AddJobAttributes(HANDLE printer, XOemPdevPs& pdev, AttributeBytesReader& settings, MsFeatureManager& manager,
                          PdlInsertionList& list);
    bool AddJobEndMarker(PdlInsertionList& list, bool jobAttributes);

    // ---- The shared helpers ----
    // One row of a generator's built-in snippet table: the option value
    // that selects it, the PPD-style feature and option keywords of its DSC
    // comment and its PostScript (which may hold double quotes and the two
    // characters backslash and n, both undone when it is emitted).
    struct FeatureSnippetRow {
        std::int32_t value;
        const char* featureKeyword;
        const char* optionKeyword;
        const char* code;
    };
    // The snippet of one feature: the product's own commands for the
    // feature and for its option (with useProductCommands), else the table's
    // row for the option, wrapped in feature comments (wrap mode 0) or as it
    // is (1). Items carry the feature as key, mode 3 and the index.
    void AddFeatureSnippet(bool useProductCommands, std::int32_t wrapMode, AttributeBytesReader& settings,
                           std::int32_t feature, const FeatureSnippetRow* table, std::size_t rowCount,
                           PdlInsertionList& list, std::int32_t index);
    template <std::size_t N>
    void AddFeatureSnippet(bool useProductCommands, std::int32_t wrapMode, AttributeBytesReader& settings,
                           std::int32_t feature, const FeatureSnippetRow (&table)[N], PdlInsertionList& list,
                           std::int32_t index)
    {
        AddFeatureSnippet(useProductCommands, wrapMode, settings, feature, table, N, list, index);
    }
    // The driver-information comments at PSINJECT_COMMENTS (driver, product
    // data version, build and notices, system and data type, the tray
    // mapping in force) and the colour-management line of every page setup.
    void AddDriverInfoComments(HANDLE printer, PdlInsertionList& list, MsFeatureManager& manager);
    // The notice lines of the build comment when the product names none
    // (its information entries "CopyrightNotice" and "TrademarkNotice").
    static const char* const kDefaultCopyrightNotice;
    static const char* const kDefaultTrademarkNotice;
    static CXString WrapInBeginFeature(const CXString& feature, const CXString& option, const CXString& code);
    static CXString WrapInBeginNonPPDFeature(const CXString& feature, const CXString& option, const CXString& code);
    bool GetJobPasswordOverride(XOemPdevPs& pdev, AttributeBytesReader& settings, CXString& out) const;
    bool IsSeparatorPageSelected(HANDLE printer) const;
    std::int32_t GetDeviceCopyCount(XOemPdevPs& pdev, MsFeatureManager& manager) const;
    std::int32_t GetJobCopyCount(XOemPdevPs& pdev, MsFeatureManager& manager) const;
    std::int32_t GetDeviceCollation(XOemPdevPs& pdev, MsFeatureManager& manager) const;
    // The rotation of the page by 180 degrees (width and length in points).
    void AddRotate180Commands(AttributeBytesReader& settings, PdlInsertion& item, PdlInsertionList& list,
                              double widthPoints, double lengthPoints, bool rotate) const;
    bool GetFinishingPdlCommand(std::int32_t finishing, const CXString& extra, ByteBuffer& out) const;
    // The per-page diagnostic line; it is sent only where the utility
    // library's diagnostic messages are on, which this platform has none of.
    bool SendPageDiagnostics(HANDLE printer, XOemPdevPs* pdev, AttributeBytesReader* settings,
                             MsFeatureManager* manager, ApplicationFeatureServices* services);

    // ---- The job's tray, media type and media colour ----
    void ReconcileMediaSettings(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings, MsFeatureManager& manager);
    void SetCachedDeviceSettingSource(CachedDeviceSettingSource source) { m_cachedDeviceSetting = std::move(source); }
    void SetCachedDeviceBooleanSource(CachedDeviceBooleanSource source) { m_cachedDeviceBoolean = std::move(source); }

    // A name as PJL and PostScript comment lines may carry it: no CR, LF,
    // ESC, double quote or other control character.
    static CXString CleanHeaderName(const CXString& name);
    // The job password as the header lines carry it, scrambled for the
    // device; false, with a trace line, when there is none the lines may
    // carry (empty, or a scrambled form that holds a character a line
    // cannot take).
    static bool ScrambleHeaderPassword(const CXString& password, CXString& out);
    // The fewest characters of a password the header lines carry.
    static constexpr int kShortestHeaderPassword = 4;
    // Why the header lines cannot hold a job for its password.
    enum class HeldJobRefusal { kNoPassword, kTooShort, kTooLong, kNotCarried };
    // For a password that did not make a header line: none, too short (for
    // the lines that need kShortestHeaderPassword), else not carried.
    static HeldJobRefusal HeldJobRefusalOf(const CXString& password);
    // Refuses a job the device was to hold for a password its header cannot
    // carry, rather than let it go out unheld: what the job still writes is
    // discarded, as for a job cancelled at its start, and the job's status
    // text gives the reason.
    void RefuseHeldJob(HANDLE printer, XOemPdevPs& pdev, HeldJobRefusal refusal) const;

    // ---- Colour settings and colour snippets (xpsinsertioncodecolor.cpp) ----
    // The colour device flag, colour mode, colour effects and colour
    // adjustment set of the job; never throws.
    void GetColorSettings(AttributeBytesReader& settings, MsFeatureManager& manager);
    // Fills the three image-assist markers, or empties them when image
    // assist does not apply to the job.
    void GetImageAssistMarkers(HANDLE printer, const AttributeBytesReader& settings);
    // The source is the feature of a collection of the settings, or
    // kColorSourceJob for the settings' own top-level list; the class is
    // 0 RGB, 1 CMYK, 2 Spot, 3 CIE, 4 Gray.
    static constexpr std::int32_t kColorSourceJob = 2;
    void AddCustomColorAdjustments(AttributeBytesReader& settings, PdlInsertionList& list, std::int32_t source);
    void AddColorIntents(AttributeBytesReader& settings, PdlInsertionList& list, std::int32_t source,
                         std::int32_t colorClass, bool defaultCmyk);

    // ---- The media type as a media class (xpsinsertioncodemediatype.cpp) ----
    // 1 when an item of the media type was added to the list, else 0.
    int AddMediaTypeCommand(PdlInsertion& item, PdlInsertionList& list, std::int32_t mediaType);

    // ---- The job-ticket devices' generator (xpsinsertioncodetkpt.cpp) ----
    bool GenerateForTkptDevices(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings, MsFeatureManager& manager,
                                PdlInsertionList& list);

    // The job's output size (the effective media) and document size (the
    // public DEVMODE's paper) as the device's paper list knows them
    // (xpsinsertioncodepagesize.cpp).
    struct MediaSizeRecord {
        std::uint16_t msPaperId = 256;
        std::uint16_t second = 256;
        std::int32_t width = 0;   // tenths of a millimetre
        std::int32_t length = 0;
        std::int32_t mediaSize = XpsIds::kUnspecified;
        std::int32_t pageSizeType = 25007;
    };
    struct PageSizes {
        bool honourOutputSize = false;
        MediaSizeRecord output;
        MediaSizeRecord document;
        bool outputNotInList = true;
        bool documentNotInList = true;
        CXString outputName;
        CXString documentName;
        CXString note;
    };
    struct EffectivePageSize {
        MediaSizeRecord record;
        bool notInDeviceList = true;
        bool envelope = false;  // the record's page-size type is 25002
        CXString name;
        CXString note;
    };
    PageSizes GetOutputAndDocumentPageSizes(HANDLE printer, XDevmode& settings) const;
    // The job settings are those the manager was made over.
    EffectivePageSize GetEffectivePageSize(HANDLE printer, XDevmode& settings, MsFeatureManager& manager) const;

    // A name as it may stand inside a PostScript string literal: backslash
    // and both parentheses escaped, control characters left out, so that a
    // name the user typed can never end the string early.
    static CXString EscapePostScriptString(const CXString& name);

    bool m_bColorDevice = false;
    std::int32_t m_colorMode = 5971;
    std::int32_t m_colorEffects = 5971;
    std::int32_t m_colorAdjustmentSet = XpsIds::kUnspecified;
    bool m_bCustomColorCorrection = false;
    CXString m_imageAssistMarkers[3];

    ProductData* GetProductData() const;
    // The first entry of "save-info" in "job-save-disposition"; null when
    // there is none.
    static std::unique_ptr<AttributeBytesIndexedList> FirstSaveInfo(const AttributeBytesReader& settings);

    // ---- The obelisk and ludgate family ----
    // What the colour setup asks of the shared colour emitters: the intent
    // classes in order (0 RGB, 1 CMYK, 2 Spot, 3 CIE, 4 Gray), their
    // source (2 the job's own settings, or the custom configuration's
    // collection), the default-CMYK flag, and whether the custom
    // adjustments follow.
    struct ObeliskColorRuns {
        std::vector<std::int32_t> intentClasses;
        std::int32_t source = 2;
        bool defaultCmyk = false;
        bool customAdjustments = false;
        // Host colour management: no adjustments, emitters or settings page.
        bool hostManaged = false;
    };
    // The page-device settings as an entry of the combined setpagedevice
    // and a snippet of its fallback each; empty where a setting does not
    // apply.
    struct ObeliskPageDevice {
        enum Setting {
            kCopies, kCollation, kPageDelivery, kJobOffset, kStapling, kPunching, kBooklet, kFold,
            kColorTrapping, kBlackTrapping, kEdgeEnhancement, kLineThickening, kBlackEnhancement,
            kPageSize, kMediaColor, kMediaType, kInputSlot, kOutputBin, kSides, kSettingCount
        };
        CXString entry[kSettingCount];
        CXString snippet[kSettingCount];
        std::int32_t leadingEdge = -1;
        std::int32_t sides = XpsIds::kOneSided;
        double widthPoints = 0;
        double lengthPoints = 0;
    };
    bool InsertObeliskLudgateCode(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings, MsFeatureManager& manager,
                                  PdlInsertionList& list);
    // The job comments at the start of the stream and in the header
    // comments: owner, job name, job type, start sheet, anti-wrinkle,
    // content orientation, colour mode, print aspect and print mode.
    void AddObeliskJobComments(HANDLE printer, XOemPdevPs& pdev, AttributeBytesReader& settings,
                               MsFeatureManager& manager, PdlInsertionList& list, bool colorDevice,
                               std::int32_t adjustmentSet);
    void AddObeliskAccounting(HANDLE printer, XOemPdevPs& pdev, AttributeBytesReader& settings,
                              PdlInsertionList& list) const;
    // The covers' comments are left out while the device's stored settings
    // say it handles covers itself (the cached device boolean 1, see
    // AddOidInterleaveAndCovers).
    void AddObeliskInterleaveAndCovers(HANDLE printer, AttributeBytesReader& settings, MsFeatureManager& manager,
                                       PdlInsertionList& list) const;
    // The colour transform, adjustments and print-settings page; the
    // answer says which emitter runs follow the transform.
    ObeliskColorRuns AddObeliskColorSetup(HANDLE printer, XOemPdevPs& pdev, AttributeBytesReader& settings,
                                          MsFeatureManager& manager, PdlInsertionList& list,
                                          std::int32_t adjustmentSet);
    void AddObeliskPrintSettingsPage(AttributeBytesReader& settings, const ObeliskColorRuns& runs,
                                     PdlInsertionList& list) const;
    // Whether the job may print in colour (its name carries the colour
    // code where the device asks for one).
    bool IsObeliskColorPermitted(HANDLE printer, XOemPdevPs& pdev, MsFeatureManager& manager) const;
    void AddObeliskImageOptions(AttributeBytesReader& settings, PdlInsertionList& list) const;
    void GetObeliskPageDeviceFirstHalf(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings,
                                       MsFeatureManager& manager, ObeliskPageDevice& out);
    void GetObeliskPageDeviceSecondHalf(AttributeBytesReader& settings, MsFeatureManager& manager,
                                        ObeliskPageDevice& out) const;
    void GetObeliskImageProcessing(AttributeBytesReader& settings, ObeliskPageDevice& out) const;
    // The colour-portal block, the page-level block and the marker item.
    void AddObeliskPageDeviceBlocks(const ObeliskPageDevice& device, const CXString markers[3],
                                    PdlInsertionList& list) const;
    // The job's OID comment lines each behind the prefix ("%%" in the
    // stream's comments, "@PJL COMMENT " in the PJL header): the job type
    // block and the start sheet; empty when there is none. A password given
    // is carried in place of the job's own. A job to be held (secure print,
    // a private saved job) whose password the lines cannot carry is refused
    // (RefuseHeldJob).
    CXString GetOidJobTypeText(HANDLE printer, XOemPdevPs& pdev, AttributeBytesReader& settings,
                               const CXString& prefix, const CXString* password = nullptr) const;
    CXString GetOidStartSheetText(HANDLE printer, AttributeBytesReader& settings, const CXString& prefix) const;
    // A proof of one copy with smart proof on is announced as a normal print.
    void CorrectProofJobType(XOemPdevPs& pdev, AttributeBytesReader& settings, MsFeatureManager& manager);
    // The option names of the family's media colour and media type tables
    // ("Unspecified" and "System-Default" for a value they lack).
    static CXString GetObeliskMediaColorName(std::int32_t value);
    static CXString GetObeliskMediaTypeName(std::int32_t value);
    // A colour-permission answer when set (tests); else the rendering base's.
    std::optional<bool> m_colorPermittedOverride;

    // ---- The basalt family (xpsinsertioncodebasalt*.cpp) ----
    // What the PostScript generator settles first (xpsinsertioncodebasalt.h).
    struct BasaltJob;
    // The PJL job header; always true. A device that prints only secure
    // jobs makes the job a secure print, and a proof of one copy becomes a
    // normal print; the PostScript generator that follows sees both.
    bool GenerateBasaltPjlHeader(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings, MsFeatureManager& manager,
                                 PdlInsertionList& list);
    void AddBasaltLegacyHeader(HANDLE printer, XOemPdevPs& pdev, AttributeBytesReader& settings,
                               MsFeatureManager& manager, PdlInsertionList& list);
    void AddBasaltJobModeHeader(HANDLE printer, XOemPdevPs& pdev, AttributeBytesReader& settings,
                                const AttributeBytesReader& device, bool separator, PdlInsertionList& list);
    void AddBasaltAccounting(HANDLE printer, XOemPdevPs& pdev, AttributeBytesReader& settings,
                             PdlInsertionList& list) const;
    // The PostScript generator, in its groups' order.
    void GenerateForBasalt(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings, MsFeatureManager& manager,
                           PdlInsertionList& list);
    // Copies, job offset, gloss and covers.
    void AddBasaltJobSnippets(XOemPdevPs& pdev, AttributeBytesReader& settings, MsFeatureManager& manager,
                              PdlInsertionList& list, BasaltJob& job) const;
    // The tray selection and the media mismatch policy.
    void AddBasaltTraySelection(AttributeBytesReader& settings, MsFeatureManager& manager, PdlInsertionList& list,
                                BasaltJob& job) const;
    void AddBasaltColor(HANDLE printer, XOemPdevPs& pdev, AttributeBytesReader& settings, MsFeatureManager& manager,
                        PdlInsertionList& list);
    // Media type and colour, tab stock, page size, sides, feed edge, collation.
    void AddBasaltMedia(XOemPdevPs& pdev, AttributeBytesReader& settings, MsFeatureManager& manager,
                        PdlInsertionList& list, const BasaltJob& job);
    // Staple, punch and folds, then the output and closing snippets.
    void AddBasaltFinishing(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings, MsFeatureManager& manager,
                            PdlInsertionList& list, const BasaltJob& job);
    void AddBasaltOutput(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings, MsFeatureManager& manager,
                         PdlInsertionList& list, const BasaltJob& job);
    // The device's widest paper in tenths of a millimetre; 0 when unknown.
    std::int32_t GetBasaltMaximumPaperWidth(HANDLE printer) const;
    // The widest paper when set (tests); else the device's cached answer.
    std::optional<std::int32_t> m_maximumPaperWidthOverride;

    // ---- The tamarack family (xpsinsertioncodetamarack*.cpp) ----
    // The generator of the tamarack devices, which talk through their
    // procedure set "RRCustomProcs" and the page-device dictionary of the
    // job patch; always true.
    bool InsertTamarackCode(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings, MsFeatureManager& manager,
                            PdlInsertionList& list);
    // Job identification: the job type's corrections, the job name, the
    // user logging, client job id, application name, job patch and the
    // name the device gets.
    void AddTamarackJobIdentification(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings,
                                      MsFeatureManager& manager, PdlInsertionList& list);
    // Sides, colour access, print quality, the job type and margins.
    void AddTamarackJobType(XOemPdevPs& pdev, AttributeBytesReader& settings, MsFeatureManager& manager,
                            PdlInsertionList& list);
    // Output bin, finishing, covers, slip sheets, mismatch policy, colour
    // effects, job offset and collation.
    void AddTamarackFinishing(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings, MsFeatureManager& manager,
                              PdlInsertionList& list);
    // Image options, colour correction, adjustments and intents.
    void AddTamarackColor(AttributeBytesReader& settings, PdlInsertionList& list);
    // Tray, manual feed, media type, page size, rotation and the closing.
    void AddTamarackMedia(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings, MsFeatureManager& manager,
                          PdlInsertionList& list);
    // The page's half turn; a booklet keeps the answer (item 20) for its
    // imposition and gets no turn. Width and length in points.
    void AddTamarackRotation(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings, MsFeatureManager& manager,
                             PdlInsertionList& list, std::int32_t width, std::int32_t length);
    // The universal driver's configuration of the family: one block of
    // plain page-device requests (xpsinsertioncodeuniversal.cpp); always true.
    bool InsertTamarackUniversalCode(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings, MsFeatureManager& manager,
                                     PdlInsertionList& list);
    // The device's secure-print-only answer when set (tests); else the
    // printer's device settings.
    std::optional<bool> m_securePrintOnlyOverride;
    // ---- The halcyon family (xpsinsertioncodehalcyon*.cpp) ----
    // What the finishing settles: the four snippets (empty where none) and
    // the flags the feed edge and the covers read.
    struct HalcyonFinishing {
        CXString staple;
        CXString punch;
        CXString booklet;
        CXString fold;
        bool stapled = false;
        bool punched = false;
        bool bookletChosen = false;
        bool folded = false;
    };
    // What the page setup settles for the later steps.
    struct HalcyonPage {
        double widthPoints = 0;
        double lengthPoints = 0;
        bool envelope = false;
    };
    // The generator, in its steps' order; always true.
    bool GenerateForHalcyon(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings, MsFeatureManager& manager,
                            PdlInsertionList& list);
    // Owner, domain, job name, job type with its password, and start sheet.
    void AddHalcyonJobComments(HANDLE printer, XOemPdevPs& pdev, AttributeBytesReader& settings,
                               MsFeatureManager& manager, PdlInsertionList& list);
    // The colour model (colour devices), and the partner-PJL model's
    // orientation feature.
    void AddHalcyonColorModel(PdlInsertionList& list, bool colorPermitted) const;
    void AddHalcyonOrientationFeature(PdlInsertionList& list, std::int32_t orientation) const;
    // Lightness, resolution, print quality, page size, duplex, mismatch
    // policy, copies, collation and input slot.
    HalcyonPage AddHalcyonPageSetup(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings, MsFeatureManager& manager,
                                    PdlInsertionList& list);
    // Colour correction, output bin, page delivery, job offset, finishing,
    // media colour and type, feed edge, rotation and source profiles; the
    // answer is the finishing, which the covers read.
    HalcyonFinishing AddHalcyonOutput(HANDLE printer, XOemPdevPs& pdev, AttributeBytesReader& settings,
                                      MsFeatureManager& manager, PdlInsertionList& list, bool colorPermitted,
                                      const HalcyonPage& page);
    HalcyonFinishing GetHalcyonFinishing(AttributeBytesReader& settings, std::int32_t orientation) const;
    // The option names of the family's media colour and media type tables
    // ("Unspecified" and "System-Default" for a value they lack).
    static CXString GetHalcyonMediaColorName(std::int32_t value);
    static CXString GetHalcyonMediaTypeName(std::int32_t value);
    // The OID accounting lines behind the prefix ("%%", or "@PJL COMMENT "
    // for the job-attribute dialect); the accounting-information form puts
    // user and account into one line for a network system.
    void AddOidAccounting(HANDLE printer, XOemPdevPs& pdev, AttributeBytesReader& settings, PdlInsertionList& list,
                          const CXString& prefix, bool accountingInformationForm, std::int32_t index) const;
    // How a family writes its interleave and cover lines.
    struct OidCoverStyle {
        CXString prefix;  // "%%" or "@PJL COMMENT "
        std::int32_t index = 2;
        CXString (*mediaColorName)(std::int32_t) = nullptr;
        CXString (*mediaTypeName)(std::int32_t) = nullptr;
        // A booklet finishing was chosen: the back cover does not count.
        bool bookletFinishing = false;
        // "cardstock-lightweight" counts as "lightweight-cardstock".
        bool lightweightCardstock = false;
    };
    void AddOidInterleaveAndCovers(HANDLE printer, AttributeBytesReader& settings, MsFeatureManager& manager,
                                   PdlInsertionList& list, const OidCoverStyle& style) const;
    // The number a PDEV's copy count is pushed in front of.
    static const char* const kLanguageLevelCopiesCode;

    // ---- The quilln family (xpsinsertioncodequilln.cpp) ----
    bool GenerateForQuilln(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings, MsFeatureManager& manager,
                           PdlInsertionList& list);

    // ---- The state, in the order of its meaning ----
    std::uint32_t m_codePage = 0;
    std::int32_t m_jobType = XpsIds::kUnspecified;
    std::int32_t m_controllerFamily = 0;
    bool m_bJobAttributeModel = false;
    bool m_bPartnerEngine = false;
    CXString m_productUniqueId;
    CXString m_userName;
    CXString m_saveName;
    CXString m_jobName;
    // The job's name before the device's length limit cut it, and that
    // limit (a family that removes a prefix first cuts what is left).
    CXString m_jobNameUncut;
    int m_jobNameLimit = 32;
    std::int32_t m_colorAdjustments[6] = {0, 0, 0, 0, 0, 0};
    std::int32_t m_inputTray = XpsIds::kUnspecified;
    std::int32_t m_mediaColor = XpsIds::kUnspecified;
    std::int32_t m_mediaType = XpsIds::kUnspecified;
    bool m_bTrayMediaKnown = false;
    WorkflowObject* m_pWorkflow = nullptr;
    ApplicationFeatureServices* m_pServices = nullptr;
    // The product when no workflow object answers (tests).
    ProductData* m_pProductOverride = nullptr;
    // The separator-page answer when set (tests); else the printer's.
    std::optional<bool> m_separatorPageOverride;

private:
    // Adds one item of key 0 and mode 3 for the text.
    void AddHeaderItem(PdlInsertionList& list, const CXString& text, std::int32_t index = 1) const;
    void AddPartnerEngineAttributes(HANDLE printer, XOemPdevPs& pdev, AttributeBytesReader& settings,
                                    MsFeatureManager& manager, PdlInsertionList& list);
    void AddAttributeDialect(HANDLE printer, XOemPdevPs& pdev, AttributeBytesReader& settings,
                             MsFeatureManager& manager, PdlInsertionList& list);

    CachedDeviceSettingSource m_cachedDeviceSetting;
    CachedDeviceBooleanSource m_cachedDeviceBoolean;
};

// Turns a text into an item (8-bit text of the code page, no terminator):
// false, the item untouched, for a text that yields no byte.
bool StringToAnsiByteBuffer(PdlInsertion& item, std::int32_t key, const CXString& text, std::int32_t index,
                            std::int32_t mode, std::uint32_t codePage);

// The manager's value of an MS feature; the fallback when the printer's
// driver has no such feature or its value cannot be read, so that a setting
// the driver lacks reads as absent rather than as an error.
std::int32_t GetMsFeatureValueOr(MsFeatureManager& manager, std::int32_t feature, std::int32_t fallback);

// The text's UTF-16 code units as lower-case hexadecimal digits.
CXString ToHexString(const CXString& text);

// The fit-to-page initialisation at the start of the document setup,
// written straight into the stream when the job fits its pages.
void WriteFitToPageInit(IPrintOemDriverPS* helper, PDEVOBJ pdevobj, XOemPdevPs& pdev, MsFeatureManager& manager);
