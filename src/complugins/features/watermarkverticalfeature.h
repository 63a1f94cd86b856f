// The watermark feature: the data source and observer that turns the user's
// watermark file into the data model's watermark settings. Each watermark of
// the file becomes a run-time value of "tkdv-watermark" (155) named by its
// decimal id and shown by its name; ids 0 (no watermark) and 65537 (the
// first default watermark) are always offered. The feature also declares
// the watermark type, draw mode and first-page options with their defaults,
// adds the watermark constraints, keeps the type in step with the selected
// watermark, works out whether the driver must collate, and watches the
// media sizes and the saved draft-watermark choice.
//
// The file, "Tavik/TvkWmV5.ini" in the user's application-data folder, is
// read only through the watermark store's queries; a missing one is made and
// seeded with the three default watermarks.
//
// This is the common form. The user-interface plug-in gives it a printer
// with Initialize; without one (the data-source provider never gives it) the
// driver capability flags stay 0 and the collation facts come from the
// product data the owner hands to the constructor, else they are false.
#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "complugins/features/watermarktypeconditionentry.h"
#include "datamodel/attributes/valueid.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/datasource.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/operatingsystem.h"
#include "win/devmode.h"
#include "win/windows.h"

class EventNotification;
class FeatureServices;
struct IPrintCoreHelper;
class ListOfFeaturesRef;
class ProductData;
class SourceDataIntegratorInterfaces;
class WatermarkTypeCondition;

class WatermarkVerticalFeature : public IObserver, public DataSource {
public:
    // The owner's product data is not owned and may be null.
    explicit WatermarkVerticalFeature(const ProductData* ownerProductData = nullptr);
    ~WatermarkVerticalFeature() override;
    WatermarkVerticalFeature(const WatermarkVerticalFeature&) = delete;
    WatermarkVerticalFeature& operator=(const WatermarkVerticalFeature&) = delete;
    // Forgets the data model's integrator and feature services it was
    // given: the property sheets' model goes when the sheets close.
    void ClearDataModelPointers()
    {
        m_pSourceDataIntegrator = nullptr;
        m_pFeatureServices = nullptr;
    }
    bool HoldsDataModelPointers() const { return m_pSourceDataIntegrator != nullptr || m_pFeatureServices != nullptr; }

    // ---- IObserver ----
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    // ---- DataSource ----
    // Declares the watermark features, loads the watermark list, adds the
    // constraints and writes the defaults. A printer given by Initialize
    // whose workflow object cannot be loaded throws
    // ExceptionWorkflowObjectNotInitialized.
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    // Keeps the services and registers for the user-interface events; sets
    // nothing.
    void UpdateCurrentSettings(FeatureServices& services) override;
    // Ends the saved-watermark registration; the others stay for the
    // model's life.
    void UnregisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;

    // Forgets the kept feature services, then keeps the printer and the
    // switch; ExceptionInvalidPrinterHandle for a null handle or one with
    // all bits set. With the switch off the page-description-language
    // constraints are left out.
    void Initialize(HANDLE printer, bool pdlConstraints);
    // At the events that set a printer or a connection up (10500, 10501,
    // 1, 3 and 9): makes the user's folder of the system's files (Tavik in
    // the user's application-data folder, for the user only), where the
    // watermark file is kept. Other events change nothing.
    void EnsureUserDataDirectory(std::int32_t event);
    // At the start of a document, outside the spooler
    // (watermarkverticalfeatureprinttime.cpp): the feature is made ready
    // again for the printer and the job's watermark goes to the rendering
    // side (PrepareJobWatermark over the job's DEVMODE). Answers 0.
    std::int32_t OnStartDocPost(HANDLE printer, HDC dc, IPrintCoreHelper* core, ULONG inputSize, void* input,
                                ULONG outputSize, void* output);
    // The job's watermark as the watermark engine's macro for the printer's
    // language, sent to the rendering plug-in by escape 0xF4357504 with the
    // draw flags the job's settings ask for. S_OK when there is nothing to
    // do (no printer, DC or DEVMODE, a job the driver did not mark, the
    // cover sheet, no language, no watermark) and when the macro was taken;
    // E_FAIL when the printer has no name, the workflow cannot be had, the
    // engine makes no macro or the rendering side refuses it (the job then
    // prints without it). The DEVMODE's paper fields are put back on every
    // way out; the default source the private block holds stays.
    HRESULT PrepareJobWatermark(HANDLE printer, HDC dc, DEVMODEW* devmode, IPrintCoreHelper* core);
    // Reads the job's watermark id and what its drawing depends on into the
    // feature; without a watermark (no settings, id 0) only the application
    // name is emptied. Under a core-driver booklet the DEVMODE's paper
    // becomes the booklet's sheet when it fits the DEVMODE's fields.
    void ReadJobWatermarkSettings(HANDLE printer, DEVMODEW* devmode, IPrintCoreHelper* core);
    // The draw flags of the job read by ReadJobWatermarkSettings.
    std::uint32_t GetJobDrawFlags(HANDLE printer, HDC dc, DEVMODEW* devmode, IPrintCoreHelper* core,
                                  std::int32_t orientation, std::int32_t effectiveOrientation);
    // The escape's code, and the value job-data item 12 holds for a job the
    // user-interface plug-in marked for its watermark.
    static constexpr ULONG kWatermarkMacroEscape = 0xF4357504;
    static constexpr std::int32_t kJobMarker = 0x474B5321;

    // The cached path of the watermark file; a missing file is made and
    // seeded. Empty when the user's folder cannot be had.
    CXString GetWatermarkIniPath();
    // Only once the integrator is known: offers ids 0, 65537 and, when
    // enumerating, every watermark of the file; records their types; adds
    // the bitmap-type constraint when asked; refreshes the type conditions.
    void LoadWatermarkList(bool enumerate, bool addTypeConstraint) { RefreshWatermarkValues(false, enumerate, addTypeConstraint); }
    // The same, or with oneWatermarkOnly the current watermark id's value
    // alone, added to the values offered (the list is not replaced).
    void RefreshWatermarkValues(bool oneWatermarkOnly, bool walkFile, bool addConstraint);
    // The main dialog's buttons: 0 OK, 1 Apply and 2 Cancel forget the data
    // model's integrator and feature services; 5 deletes the selected
    // watermark from the user's file (a watermark that cannot be deleted
    // stays and an error box says so); other numbers do nothing. Exceptions
    // are reported, never thrown.
    void OnUiButton(std::int32_t button);
    // The owner of the message boxes (the last activated tab's window).
    HWND GetOwnerWindow() const { return m_hOwnerWindow; }
    // The value of the id (made when new), with the name as display text.
    ValueId GetWatermarkValueForId(std::int32_t id, const CXString& displayName);
    // The current value of 155; "unspecified" without feature services.
    ValueId GetWatermarkValue();
    void SetWatermarkValue(const ListOfFeaturesRef& features);
    void SetWatermarkTypeFeature(const ListOfFeaturesRef& features);
    void SetWatermarkDefaults();
    // The fixed constraints (watermarkverticalfeatureconstraints.cpp).
    void AddWatermarkConstraints();

    // ---- The type conditions ----
    // Gives the bound condition a value set of its own, filled for its kind
    // and comparison, and keeps an entry for it.
    void RegisterTypeCondition(WatermarkTypeCondition& condition);
    // Refills every entry's set from the type map (left as it is while the
    // map is empty).
    void RefreshTypeConditions();
    const std::set<WatermarkTypeConditionEntry>& GetTypeConditions() const { return m_typeConditions; }

    // ---- What the feature knows ----
    const WatermarkTypeConditionEntry::TypeMap& GetTypeMap() const { return m_typeMap; }
    ValueId GetNoWatermarkValue() const;
    ValueId GetFirstDefaultWatermarkValue() const;
    ValueId GetDraftWatermarkValue() const;
    std::int32_t GetCurrentWatermarkId() const { return m_iCurrentWatermarkId; }
    bool IsDriverCollationRequired() const { return m_bDriverCollationRequired; }
    bool IsDriverCollationSupported() const { return m_bDriverCollationSupported; }
    std::uint64_t GetDriverCapabilityFlags() const { return m_ullDriverCapabilityFlags; }

    // The id a watermark value stands for: its value name read as a
    // number, -1 for "unspecified".
    static std::int32_t GetWatermarkIdOfValue(const ValueId& value);
    // The value name of a watermark id: its decimal digits.
    static CXString GetWatermarkValueName(std::int32_t id);

    // The buttons of OnUiButton.
    static constexpr std::int32_t kButtonOk = 0;
    static constexpr std::int32_t kButtonApply = 1;
    static constexpr std::int32_t kButtonCancel = 2;
    static constexpr std::int32_t kButtonDelete = 5;

    static constexpr std::int32_t kNoWatermarkId = 0;
    static constexpr std::int32_t kFirstDefaultWatermarkId = 65537;

private:
    bool HasPrinterHandle() const;
    // Null for an empty path: the store then reads nothing.
    const WCHAR* IniPathArgument();
    // Whether the file holds a watermark of the id with a non-empty name.
    bool IsNamedWatermark(std::int32_t id);
    void ReadCollationFacts(const ProductData* productData);
    void ApplyCollationRule();
    void ProcessWatermarkSelection();
    void ProcessWatermarkEvent(const EventNotification& event);
    void AddBitmapTypeConstraint();

    // Fields in the order of the feature's description.
    HANDLE m_hPrinter;
    bool m_bPdlConstraints = true;
    std::uint64_t m_ullDriverCapabilityFlags = 0;
    std::int32_t m_eDrawModeDefault;
    std::int32_t m_iCurrentWatermarkId = 0;
    std::int32_t m_eCurrentWatermarkValue;
    std::int32_t m_eNoWatermarkValue;
    std::int32_t m_eFirstDefaultWatermarkValue;
    std::int32_t m_eDraftWatermarkValue;
    std::int32_t m_eFirstPageDefault;
    CXString m_iniPath;
    bool m_bDriverCollationRequired = false;
    bool m_bDriverCollationSupported = false;
    SourceDataIntegratorInterfaces* m_pSourceDataIntegrator = nullptr;
    FeatureServices* m_pFeatureServices = nullptr;
    OperatingSystem m_fileSystem;
    std::set<WatermarkTypeConditionEntry> m_typeConditions;
    WatermarkTypeConditionEntry::TypeMap m_typeMap;
    // The owner's product data, for the collation facts without a printer.
    const ProductData* m_pOwnerProductData;
    // What the job's watermark depends on (ReadJobWatermarkSettings).
    std::int32_t m_eGraphicsMode;
    std::int32_t m_eJobDrawMode;
    std::int32_t m_eJobFirstPage;
    std::int32_t m_eControllerFamily;
    std::int32_t m_ePageLayout;
    std::int32_t m_eOrientation;
    bool m_bBooklet = false;
    bool m_bRightHandFold = false;
    CXString m_applicationName;
    HWND m_hOwnerWindow = nullptr;
};
