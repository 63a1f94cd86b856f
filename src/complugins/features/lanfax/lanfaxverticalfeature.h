// The LAN fax feature: the data source and observer that lets a print job go
// to the device's fax service, with recipients from personal, shared,
// device and directory phone books, an optional cover sheet and a fax
// passcode.
//
// Population: the feature watches the job type's capabilities; the first
// time they offer "fax" it declares the fax features, values and list
// members, adds the fax constraints (fixed rules, the controller family's
// rows, the cover-sheet watermark controls) and writes the fax defaults.
// That happens once per data model: later changes of the job type's
// capabilities that still offer fax add nothing again. Once the current
// settings are up it loads the user's fax preferences and the printer's
// directory settings and follows the settings and user-interface events
// it registered for; each preference is stored as soon as it changes.
//
// The job data file (lanfaxverticalfeaturedatafile.cpp) is outside input:
// it is read only when it is the user's own regular file in the user's own
// folder (never through a link), within the writers' caps.
//
// The fax passcode is kept in the printer's data cache sealed under the
// user's key. A job carries it only sealed with "tavik-simple-1" for the
// device; its clear text lives only in "tkdv-priv-ui-lanfax-passcode", a
// secret feature that is never stored, and it is never traced.
//
// Source files by area: lanfaxverticalfeature.cpp (members and population),
// ...constraints.cpp and ...families.cpp (capabilities, constraints and the
// families' rows), ...defaults.cpp (defaults and preferences),
// ...datafile.cpp (printer context and job data file), ...notifications.cpp
// (changes), ...uievents.cpp (the user interface's events and buttons),
// ...coversheet.cpp (cover-sheet watermark and size), ...coversheetpage.cpp
// (the cover-sheet page printed and cut out) with ...coversheetlayout.cpp
// (its layout), ...directory.cpp (directory settings and the fax passcode).
//
// This is the common form: the rendering plug-in builds its own variant of
// the class in place of this one.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "complugins/features/lanfax/lanfaxjobrecords.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/cextescape.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/datasource.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/number.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/utf8ini.h"
#include "win/devmode.h"
#include "win/geometrytypes.h"
#include "win/windows.h"

class ApplicationFeatureServices;
class AttributeBytesIndexedList;
class EventNotification;
struct IPrintCoreHelper;
class FeatureChangeNotification;
class FeatureServices;
class ICapabilitiesIntegrator;
class ListOfFeaturesRef;
class ProductData;
struct PDLMACRO;
class SourceDataIntegratorInterfaces;

class LanFaxVerticalFeature : public IObserver, public DataSource {
public:
    // One row of a controller family's fax rules: while a fax job is chosen
    // the feature must take the value (an integer row: the number). clear:
    // the rule also clears the control; message: the info button's text
    // (0: none).
    struct ValueRow {
        DataModelIds::tagFeatureEnum feature;
        std::int32_t value;
        bool clear;
        unsigned int message;
    };
    using IntegerRow = ValueRow;

    // A controller family's fax data; each list may be empty.
    struct FamilyRules {
        std::vector<std::int32_t> paperSizes;
        std::vector<ValueRow> valueRows;
        std::vector<IntegerRow> integerRows;
    };

    // Where "XFaxPasscode" lives in the printer's data cache (key: the LAN
    // fax preferences key): the user-interface side writes it there.
    static constexpr std::int32_t kPasscodeCacheRoot = 20;
    static constexpr std::uint32_t kPasscodeCacheTag = 0;
    static constexpr const char* kPasscodeCacheValue = "XFaxPasscode";
    // The source the feature's traces and execution contexts name.
    static constexpr const char* kSourceFile = "complugins/features/lanfax/lanfaxverticalfeature";

    // The product data is not owned and may be null: the configuration side
    // has none, the user-interface side and tests hand the installed
    // model's.
    explicit LanFaxVerticalFeature(ProductData* productData = nullptr);
    ~LanFaxVerticalFeature() override;
    LanFaxVerticalFeature(const LanFaxVerticalFeature&) = delete;
    LanFaxVerticalFeature& operator=(const LanFaxVerticalFeature&) = delete;

    // ---- IObserver (lanfaxverticalfeaturenotifications.cpp) ----
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    // ---- DataSource ----
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void UpdateCurrentSettings(FeatureServices& services) override;
    void UnregisterForCurrentSettingsChanges(DataModelObserverInterfaces& /*observerInterfaces*/) override {}
    bool ExportSettings(AttributeBytesNameSpacesId& /*nameSpace*/, AttributeBytesRawList& /*list*/) override
    {
        return false;
    }
    void Dump() const override {}
    using IObserver::Dump;

    // The user's cover-sheet watermark file, "Tavik/TvkFaxWmV5.ini" in the
    // user's application folder; empty (and asked again next time) while
    // that folder cannot be had.
    CXString GetFaxWatermarkIniPath();

    // ---- Capabilities and constraints (lanfaxverticalfeatureconstraints.cpp) ----
    // Only once per model, and only once the integrator is known.
    void AddModelConstraints();
    void AddFaxCollectionConstraints();
    void AddCommonConstraints(const FamilyRules* rules);
    // The family's data (lanfaxverticalfeaturefamilies.cpp); null for a
    // family without fax rules. oficio: a halcyon model of the oficio list.
    static const FamilyRules* GetFamilyRules(std::int32_t controllerFamily, bool oficio);

    // ---- Defaults and preferences (lanfaxverticalfeaturedefaults.cpp) ----
    void SetLanFaxDefaults();

    // ---- The printer and the job data file (lanfaxverticalfeaturedatafile.cpp) ----
    void SetPrinterContext(HANDLE printer);
    // The user-interface plug-in's form: the printer as above, the product
    // data (kept, not owned; null keeps those held) with their controller
    // family and product id, whether the printer context's fax constraints
    // apply, and whether a document event asks.
    void SetPrinterContext(HANDLE printer, ProductData* productData, bool printerContext, bool documentEventContext);
    // Names the data file of the printer (the name in the argument).
    void GetFaxDataFilePath(const CXString& printerName);
    // Names a job's own data file (the XPS path writes one per job): the
    // recipients and the cover-sheet note it holds are the job's, so the
    // flags that keep them in the file are cleared.
    void SetJobFaxDataFile(const CXString& path);
    // True when a file of version 5 or later was read.
    bool ReadFaxDataFile(bool readCoverNote, bool adjustDestinations);
    // The print-time form: the note and the e-mail always, the recipients
    // when asked; adjustNumbers rewrites a basalt device's commas as
    // hyphens. The two middle flags have no effect. A file that does not
    // read (missing, not the user's own, older than version 5) is trimmed
    // and the result is false.
    bool ReadFaxDataFile(bool readRecipients, bool unused1, bool unused2, bool adjustNumbers);
    void ApplyFaxDataToCurrentSettings(FeatureServices& services);
    void ApplyFaxDataToModel(FeatureServices& services);
    void PruneFaxDataFile();

    // ---- Changes and preferences (lanfaxverticalfeaturenotifications.cpp) ----
    // kind: 2 option (stored by its value's name), 5 string, 6 boolean.
    void StoreFaxPreference(DataModelIds::tagFeatureEnum leaf, std::int32_t kind, const SettingIdentifier& parent);

    // ---- The cover sheet (lanfaxverticalfeaturecoversheet.cpp) ----
    // The cover-sheet watermarks are values of "tkdv-lanfax-coversheet-
    // watermark" named by their numbers in the cover-sheet watermark file;
    // 0 (no watermark) and 65537 are always offered. The list events carry
    // the number as their parameter's value.
    static constexpr std::int32_t kNoneCoversheetWatermarkNumber = 0;
    static constexpr std::int32_t kOtherCoversheetWatermarkNumber = 65537;
    // The number of a watermark value (its name read as an integer), -1 for
    // "unspecified".
    static std::int32_t GetCoversheetWatermarkNumber(const ValueId& watermark);
    ValueId AddCoversheetWatermarkOptions(bool addOne, bool enumerate, std::int32_t number);
    ValueId GetCoversheetWatermarkValueId(std::int32_t number, const CXString& displayText);
    void SetCoversheetWatermarkType(const ListOfFeaturesRef& features, const ValueId& watermark);
    static void SetCoversheetWatermark(const ListOfFeaturesRef& features, const ValueId& watermark);
    void ApplyCoversheetWatermark(const ValueId& watermark);
    ValueId GetCoversheetWatermark() const;
    // Width and length in tenths of a millimetre.
    std::pair<std::int32_t, std::int32_t> GetCoversheetMediaSize(const ListOfFeaturesRef& features);
    void SetCoversheetMediaSize(const ListOfFeaturesRef& features);

    // ---- The user interface's events (lanfaxverticalfeatureuievents.cpp) ----
    // The buttons: the fax dialog's confirmation, and the removal of the
    // selected cover-sheet watermark from the user's file. Other numbers do
    // nothing. Nothing thrown leaves: it is reported to the owner window.
    static constexpr std::int32_t kFaxDialogOkButton = 0;
    static constexpr std::int32_t kRemoveCoversheetWatermarkButton = 5;
    void OnUiButton(std::int32_t button);
    // The passcode typed in the dialog ("tkdv-priv-ui-lanfax-passcode") into
    // the job, sealed for the device with "tavik-simple-1", and into the
    // printer's data cache as "XFaxPasscode", sealed under the user's key;
    // an empty one clears the job's and overwrites the stored one. The
    // clear text is never stored or traced, and its copies are wiped.
    void StoreFaxPasscode();
    // What the cover-sheet watermark preview event's parameter points to:
    // the device context to draw into and the rectangle of the page.
    struct CoversheetPreviewTarget {
        HDC dc;
        RECT page;
    };
    // What the preview draws: the paper in tenths of a millimetre, the
    // watermark number (-1 for none chosen) and the draw flags.
    struct CoversheetPreview {
        SIZE paper;
        int number;
        unsigned long flags;
    };
    CoversheetPreview GetCoversheetPreview() const;
    // Draws the preview into the target; a failed drawing leaves it as it was.
    void DrawCoversheetWatermarkPreview(const CoversheetPreviewTarget& target);
    // The owner of the feature's message boxes, from the tab activation.
    HWND GetOwnerWindow() const { return m_hOwnerWindow; }

    // ---- The directory and the passcode (lanfaxverticalfeaturedirectory.cpp) ----
    void UpdateLDAPSettings(std::int32_t status);
    void LoadFaxPasscode();
    void AddObeliskConstraints();

    // ---- At print time (lanfaxverticalfeatureprinttime.cpp) ----
    // True when the job is a fax job ("tkdv-job-type" "fax" in its private
    // settings, and not a job the system prints by itself, job-data item 11
    // set); recipientsPresent then tells whether the fax data file names a
    // recipient whose record reads. False (no fax job) without a DC or a
    // DEVMODE.
    bool IsFaxJobWithoutRecipients(HDC dc, DEVMODEW* devmode, bool& recipientsPresent);
    // After the document started, outside the spooler: the fax flow of the
    // job (FaxJob) over the job's DEVMODE (job-data item 1), with the cover
    // sheet's texts loaded. 0, or below 0 when the job is to be cancelled.
    std::int32_t OnStartDocPost(ApplicationFeatureServices* services, HANDLE printer, HDC dc, IPrintCoreHelper* core,
                                ULONG inputSize, void* input, ULONG outputSize);
    // The fax flow of a job the document start marked (item 19) that is not
    // one the system prints itself (item 11): for a fax job on a PostScript,
    // PCL or PCL XL driver whose fax data file reads, the recipients, the
    // fax settings, the confirmation e-mail and the cover sheet go to the
    // rendering plug-in, the job held (paused) while the cover sheet is made
    // unless it was held already, and the fax data file is trimmed to what
    // the user keeps. An escape refused (answer below 0), or recipients the
    // device cannot take, make the result -1: the job is to be cancelled and
    // the data file stays. Failures are traced; the job is always released.
    std::int32_t FaxJob(HDC dc, ByteBuffer& devmode, ApplicationFeatureServices* services, IPrintCoreHelper* core);
    // Examines the job: whether it is a fax job, and when full its fax
    // collection and fax settings record (a new record, zero-filled, either
    // way); the persistence preferences whenever a fax collection is held.
    bool PrepareFaxJobData(DEVMODEW* devmode, bool full, IPrintCoreHelper* core);
    // The last examination's fax settings, null before one.
    const LanFaxSettingsRecord* GetFaxSettings() const;
    // A job the document events give up or finish without the flow: a fax
    // job's data file is trimmed to what the user keeps.
    void AbortJob(DEVMODEW* devmode, IPrintCoreHelper* core);

    // ---- The job data's hand-over (lanfaxverticalfeaturehandover.cpp) ----
    static constexpr ULONG kEscapeRecipients = 0xF43575CC;
    static constexpr ULONG kEscapeCoverSheet = 0xF43575CD;
    static constexpr ULONG kEscapeFaxSettings = 0xF43575CF;
    static constexpr ULONG kEscapeConfirmationEmail = 0xF43575D0;
    // The fax settings the user confirmed, from the data model the feature
    // serves, into the fax data file (version 6): the note, the recipients
    // (their type as its index) and the confirmation e-mail, each text with
    // its terminator within its cap. Nothing without a specified
    // "fax-out-col"; a file that is not the user's own stays as it is. The
    // note, the e-mail and the recipients held are cleared in every case.
    // Always false.
    bool SaveFaxDataFile();
    // Whether the fax data file names a recipient whose record reads (a
    // name and a fax number); false on any failure, which is traced.
    bool CheckForRecipients();
    // The recipients held, as the rendering plug-in takes them (escape
    // 0xF43575CC). False without recipients, for a mailbox that is negative
    // or above 999 (nothing is sent), or when the escape answers below 0.
    bool SendRecipients(HDC dc);
    // The confirmation e-mail in the system's code page, without a terminator
    // (escape 0xF43575D0); true without sending for an empty one, else
    // whether the escape answered 0 or more.
    bool SendConfirmationEmail(HDC dc);
    // The count of the recipients block held, 0 without one.
    std::int32_t RecipientCount() const;

    // ---- The cover-sheet page (lanfaxverticalfeaturecoversheetpage.cpp) ----
    // The job's fax settings and cover-sheet data (null: none), whether its
    // settings carry a cover-sheet watermark, and its graphics mode, as the
    // print-time flow reads them from the job.
    void SetCoverSheetJob(const LanFaxSettingsRecord& settings, const LanFaxCoverSheetRecord* coverSheet,
                          bool watermarkPresent, std::int32_t graphicsMode);
    // The job's recipients block (a count, then the records) and note.
    void SetCoverSheetRecipients(std::unique_ptr<ByteBuffer> recipients, const CXString& note);
    // The page in the printer's language into CoverSheetPdl: E_NOTIMPL
    // without a DC, a DEVMODE, fax settings or with the cover sheet off;
    // E_FAIL for a page size of 0, a printer or DC that cannot be had or a
    // page that cannot be cut out of the printed file. jobDevmode stays as
    // it is; services and core may be null.
    HRESULT CreateCoverSheet(HDC dc, const DEVMODEW* jobDevmode, ApplicationFeatureServices* services,
                             IPrintCoreHelper* core);
    // The cover-sheet watermark's macro for the DC, or null; the caller
    // frees it with Gen5xGenerateWmPDLCleanup.
    PDLMACRO* CreateWatermark(HDC dc, DEVMODEW* devmode, IPrintCoreHelper* core);
    // The page as GDI text (always true).
    bool DrawCoverSheetText(HDC dc, const DEVMODEW* devmode);
    // The page as PostScript through pass-through escapes (always true).
    bool WritePostScriptCoverSheet(HDC dc, const DEVMODEW* devmode, const PDLMACRO* watermark);
    // The PostScript writer's text: the text's outlines as path operators,
    // filled; DT_CALCRECT only measures.
    void DrawTextAsPostScriptPath(HDC dc, LPCWSTR text, int length, RECT* rect, UINT format);
    // The page body of the printed file between its language's markers,
    // joined with the watermark's parts (PostScript), into CoverSheetPdl;
    // S_OK when it was replaced, else E_FAIL and it stays.
    HRESULT ExtractCoverSheetPdl(const PDLMACRO* watermark, const CXString& temporaryPath, std::int32_t drawMode);
    const CoverSheetPdl* GetCoverSheetPdl() const { return m_pCoverSheetPdl.get(); }
    // The printer's language bits (0x200 PostScript, 0x80 PCL, 0x40 PCL XL).
    std::uint64_t GetPdlFlags() const { return m_driverCapability; }

    // ---- Printer events (lanfaxverticalfeatureprinterevent.cpp) ----
    // A printer being deleted has no handle any more: its name alone names
    // the fax data file and the user's LAN fax preferences.
    void SetPrinterName(const CXString& printerName);
    // The printer's set-up (3, 5, 10500, 10501): the user's LAN fax data
    // folder, the fax data file trimmed, the phone-book document types (3
    // and 5 only, and only when the driver's files hold the editor), the
    // user's default phone book when nothing is at its path, and the
    // editor's help path from the data model when the feature has one. Its
    // removal (2, 4, 10): the fax data file trimmed and the help path's key
    // removed. Other codes do nothing. Registry refusals are ignored.
    void RegisterPhoneBookFileTypes(std::int32_t code);
    // The phone-book editor's help path: "HelpPath" of this key, root 3.
    static constexpr std::int32_t kHelpPathRoot = 3;
    static constexpr const char* kHelpPathKey = "PhoneBookAppHelpPath";
    static constexpr const char* kHelpPathValue = "HelpPath";

    // ---- What the feature holds ----
    bool IsLanFaxSupported() const { return m_bLanFaxSupported; }
    // The block read from the job data file (a count, then the records),
    // null when none was read.
    const ByteBuffer* GetRecipients() const { return m_pRecipients.get(); }
    const CXString& GetCoverSheetNote() const { return m_strCoverSheetNote; }
    const CXString& GetConfirmationEmail() const { return m_strConfirmationEmail; }
    const CXString& GetFaxDataFile() const { return m_strFaxDataFilePath; }
    const CXString& GetHelpPath() const { return m_strHelpPath; }
    const ProductData* GetProductData() const { return m_pProductData; }
    std::int32_t GetControllerFamily() const { return m_veControllerFamily; }
    bool IsPrinterContext() const { return m_bPrinterContext; }
    // Forgets the data model's integrator and feature services it was
    // given: the property sheets' model goes when the sheets close.
    void ClearDataModelPointers()
    {
        m_pSourceDataIntegrator = nullptr;
        m_pFeatureServices = nullptr;
    }
    bool HoldsDataModelPointers() const { return m_pSourceDataIntegrator != nullptr || m_pFeatureServices != nullptr; }
    bool IsDocumentEventContext() const { return m_bDocumentEventContext; }
    ValueId GetNoneCoversheetWatermark() const;
    ValueId GetOtherCoversheetWatermark() const;

    // The two models without a directory, and the halcyon models of the
    // oficio list: product id lists of the machine's settings.
    static bool IsNoLdapModel(const CXString& productUniqueId);
    static bool IsOficioModel(const CXString& productUniqueId);

private:
    bool IsNoLdapModel() const { return IsNoLdapModel(m_strProductUniqueId); }
    // The data file's version when it is the user's own file, 0 otherwise.
    std::uint32_t ReadableFaxDataFileVersion() const;
    // The file's recipient records that read, as a block (a count, the
    // records with their type, one free record's room); null for a count
    // of 0.
    std::unique_ptr<ByteBuffer> ReadRecipientRecords(bool adjustDestinations) const;
    bool ReadFaxDataFileParts(bool readCoverNote, bool readRecipients, bool adjustDestinations);
    // The cover-sheet data of the job's fax collection (the cover sheet on
    // only), and whether it names a cover-sheet watermark.
    void MakeCoverSheetData();

    // The cover sheet's records, null when absent or short.
    const LanFaxSettingsRecord* FaxSettings() const;
    const LanFaxCoverSheetRecord* CoverSheetData() const;
    // The page's resolution and size in device units (inches rounded to
    // two places, times the resolution).
    void CoverSheetPageSize(const DEVMODEW* devmode, int& dpi, LONG& width, LONG& height) const;
    // The page's sender block, recipients and note, for either output.
    void DrawCoverSheetLayout(HDC dc, const DEVMODEW* devmode, bool postScript);
    // The recipients whose records the block holds: its count, at most the
    // records it has room for.
    std::size_t RecipientRecordsHeld() const;
    // The first `most` recipients' names in list order, joined by the
    // separator.
    CXString RecipientNames(const CXString& separator, std::size_t most = SIZE_MAX) const;
    // The recipients' list as the output draws it (PostScript: one run,
    // "; " between the names; GDI: a name a line, each with its
    // semicolon), as much of it as the height holds in the column (the
    // whole list for the largest LONG): a list cut short ends in a line
    // "and N more", N the names left out.
    CXString RecipientList(HDC dc, bool postScript, const RECT& column, LONG height) const;
    // The user's fax preferences into the current settings.
    void LoadFaxPreferences(FeatureServices& services);
    void ProcessFeatureChange(const FeatureChangeNotification& change);
    void ProcessEvent(const EventNotification& event);
    void ProcessJobTypeChange();
    void ProcessCoversheetWatermarkChange();
    void AddCapabilities();
    void AddWatermarkControlConstraints();
    // The integrator's capability store; the integrator must be known.
    ICapabilitiesIntegrator& Capabilities() const;
    // Whether the fax watermark file names the watermark (a name that is
    // not empty).
    bool IsNamedCoversheetWatermark(std::int32_t number);
    CXString GetPreferencesKey() const;

    // Members in the order of the feature's description.
    bool m_bLanFaxSupported = false;
    CXString m_strAddDupRecPromptName;
    CXString m_strRemoveRecPromptName;
    CXString m_strPersistRecipientsName;
    CXString m_strPersistCoversheetNotesName;
    CXString m_strPersistConfirmationEmailName;
    CXString m_strFirstTimeName;
    CXString m_strPersonalPhonebookName;
    CXString m_strSharedPhonebookName;
    CXString m_strDefaultPhonebookOptionsName;
    CXString m_strPrinterName;
    CXString m_strPreferencesKey;
    // The print system here records no driver name: it stays empty.
    CXString m_strDriverName;
    CXString m_strPrinterPort;
    CXString m_strFaxDataFilePath;
    CXString m_strFaxWatermarkIniPath;
    CXString m_strCoverSheetNote;
    CXString m_strConfirmationEmail;
    bool m_bPersistRecipients = false;
    bool m_bPersistCoversheetNotes = false;
    bool m_bPersistConfirmationEmail = false;
    HANDLE m_hPrinter = nullptr;
    OperatingSystem m_oOperatingSystem;
    SourceDataIntegratorInterfaces* m_pSourceDataIntegrator = nullptr;
    FeatureServices* m_pFeatureServices = nullptr;
    std::unique_ptr<ByteBuffer> m_pRecipients;
    std::int32_t m_veControllerFamily;
    ProductData* m_pProductData;
    std::int32_t m_veNoneCoversheetWatermark;
    std::int32_t m_veOtherCoversheetWatermark;
    bool m_bPrinterContext = true;
    CXString m_strHelpPath;
    CXString m_strProductUniqueId;
    UTF8Ini m_oFaxDataIni;
    bool m_bDocumentEventContext = false;
    bool m_bTkptSupport = false;
    bool m_bDeviceAddressBook = false;
    Number m_oTkptSupportLevel;
    bool m_bColorDevice = false;
    bool m_bFaxJobSelected = false;
    bool m_bColorAdjustmentImported = false;
    bool m_bColorCorrectionImported = false;
    bool m_bCanWriteHkcu;
    // Beside the description: the printer's driver capability bits, the job
    // type last read, and whether this model has the fax capabilities and
    // constraints already.
    std::uint64_t m_driverCapability = 0;
    std::int32_t m_veJobType;
    bool m_bFaxCapabilitiesAdded = false;
    // Whether a job was examined at print time, and found a fax job.
    bool m_bFaxJobExamined = false;
    bool m_bFaxJob = false;
    // What the last examination of a job found: the core driver's graphics
    // mode (PCL drivers), the fax collection, the fax settings
    // (LanFaxSettingsRecord) and cover-sheet data (LanFaxCoverSheetRecord),
    // whether its settings carry a cover-sheet watermark; the watermark's
    // kind (7201 bitmap, 7202 text), the PostScript writer and the finished
    // page.
    std::int32_t m_veGraphicsMode = 5001;
    std::unique_ptr<AttributeBytesIndexedList> m_pFaxCollection;
    std::unique_ptr<ByteBuffer> m_pFaxSettings;
    // The owner of the feature's message boxes (the sheet's tab window).
    HWND m_hOwnerWindow = nullptr;
    std::unique_ptr<ByteBuffer> m_pCoverSheetData;
    bool m_bWatermarkPresent = false;
    std::int32_t m_veWatermarkKind = 0;
    std::unique_ptr<CExtEscape> m_pExtEscape;
    std::unique_ptr<CoverSheetPdl> m_pCoverSheetPdl;
};
