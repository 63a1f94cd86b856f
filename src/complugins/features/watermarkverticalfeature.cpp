/*
 * Keeps the data model's watermark setting in step with a per-user watermark file.
 * IntegrateSourceData has to run before a list can load, since it keeps the integrator;
 * UpdateCurrentSettings then supplies the feature services the change handlers need.
 * RefreshWatermarkValues is the centre: it walks the file through the store's queries, makes a
 * value for each named watermark and settles the current id and current value, which
 * SetWatermarkValue and SetWatermarkTypeFeature write to the settings. User actions come in
 * through ProcessNotification, either as events or as bundles of setting changes. Both data model
 * pointers are borrowed, and ClearDataModelPointers drops them.
 */
#include "complugins/features/watermarkverticalfeature.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

#include "complugins/compluginsexceptions.h"
#include "complugins/features/watermarkfeatureids.h"
#include "complugins/features/watermarktypecondition.h"
#include "complugins/workflow/workflowobject.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/eventwithfeaturenotification.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/tables/valueenums.h"
#include "renderingutilities/watermark/watermarkstore.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/number.h"
#include "toolbelt/productdata.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/throwexception.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/user.h"
#include "win/promptservice.h"
#include "win/widetoint.h"

using namespace DataModelIds;
using namespace DataModelValues;
namespace wmf = WatermarkFeatureIds;

namespace {

const char* const kWatermarkFeatureSource = "complugins/features/watermarkverticalfeature";

// The user-interface texts: the draft watermark's name, and the display
// names of no watermark and of the first default watermark.
constexpr std::uint32_t kDraftWatermarkText = 58;
constexpr std::uint32_t kNoWatermarkText = 1044;
constexpr std::uint32_t kFirstDefaultWatermarkText = 1910;
// The delete-failure box: its message and its caption's two lines.
constexpr std::uint32_t kDeleteFailedText = 3757;
constexpr std::uint32_t kDeleteCaptionText = 2804;
constexpr std::uint32_t kDeleteCaptionSecondText = 759;

// The store's name buffers: room for 1024 characters.
constexpr unsigned long kWatermarkNameLength = 1024;

const auto kWatermarkNoAssert = static_cast<UnsupportedFeatureAssertEnum>(4);

ValueId WatermarkFeatureValue(std::int32_t value)
{
    // Values are kept in the feature as plain 32-bit integers, the ones made at run time included,
    // so they are cast back to the enum type here.
    return ValueId(static_cast<tagValueEnum>(value));
}

SettingIdentifier WatermarkMediaSize(tagFeatureEnum collection)
{
    return SettingIdentifier(collection, FEATURE_ENUM_MEDIA_COL, wmf::kMediaSizeOption);
}

// The watermark name of the id in the file, empty when it has none.
CXString WatermarkNameOfId(const WCHAR* iniPath, std::int32_t id, int& next)
{
    // The buffer starts zeroed and next starts at -2, so a store call that writes neither gives an
    // empty name and an answer below every valid id. The walks rely on this: -2 is not greater
    // than the id just asked for, so they end.
    WCHAR name[kWatermarkNameLength] = {};
    next = -2;
    xWmFindWatermark(iniPath, id, name, kWatermarkNameLength, &next);
    return CXString(name);
}

// Whether the file holds the first default watermark (id 65537) itself.
bool HasFirstDefaultWatermark(const WCHAR* iniPath)
{
    // The following id is of no interest here; only the name decides. A section for 65537 with an
    // empty name therefore counts as no section.
    int next = -2;
    return !WatermarkNameOfId(iniPath, WatermarkVerticalFeature::kFirstDefaultWatermarkId, next).IsEmpty();
}

// The type of the watermark of the id; the first default watermark without
// a section of its own is a text watermark.
XWMTYPE_ENUM WatermarkTypeOfId(const WCHAR* iniPath, std::int32_t id, bool hasFirstDefault)
{
    // Asked for 65537 without a section, the store's own answer is not used, because the built-in
    // default needs no entry in the file. With hasFirstDefault true, the section's own type
    // counts.
    if (id == WatermarkVerticalFeature::kFirstDefaultWatermarkId && !hasFirstDefault) {
        return XWMTYPE_TEXT;
    }
    return xWmGetType(iniPath, id);
}

}  // namespace

// An unspecified enum in the value fields means "not made yet", and RefreshWatermarkValues tests
// for it to create the two fixed values once. The invalid handle makes HasPrinterHandle answer
// false until Initialize has been given a printer.
WatermarkVerticalFeature::WatermarkVerticalFeature(const ProductData* ownerProductData)
    : m_hPrinter(INVALID_HANDLE_VALUE),
      m_eDrawModeDefault(VAL_BLENDED),
      m_eCurrentWatermarkValue(VALUE_ENUM_UNSPECIFIED),
      m_eNoWatermarkValue(VALUE_ENUM_UNSPECIFIED),
      m_eFirstDefaultWatermarkValue(VALUE_ENUM_UNSPECIFIED),
      m_eDraftWatermarkValue(VALUE_ENUM_UNSPECIFIED),
      m_eFirstPageDefault(VAL_WM_FIRST_PAGE_ONLY_OFF),
      m_pOwnerProductData(ownerProductData),
      m_eGraphicsMode(VALUE_ENUM_UNSPECIFIED),
      m_eJobDrawMode(VAL_BLENDED),
      m_eJobFirstPage(VAL_WM_FIRST_PAGE_ONLY_OFF),
      m_eControllerFamily(VALUE_ENUM_UNSPECIFIED),
      m_ePageLayout(VAL_1_UP),
      m_eOrientation(VAL_MS_LANDSCAPE)
{
}

WatermarkVerticalFeature::~WatermarkVerticalFeature()
{
    m_typeMap.clear();
    m_typeConditions.clear();
}

ValueId WatermarkVerticalFeature::GetNoWatermarkValue() const
{
    return WatermarkFeatureValue(m_eNoWatermarkValue);
}

ValueId WatermarkVerticalFeature::GetFirstDefaultWatermarkValue() const
{
    return WatermarkFeatureValue(m_eFirstDefaultWatermarkValue);
}

ValueId WatermarkVerticalFeature::GetDraftWatermarkValue() const
{
    return WatermarkFeatureValue(m_eDraftWatermarkValue);
}

// The inverse of GetWatermarkValueName: a value named "65537" gives 65537. An unspecified value
// gives -1 and not 0, so it stays distinct from "no watermark", while the tests for ids above 0
// still reject it.
std::int32_t WatermarkVerticalFeature::GetWatermarkIdOfValue(const ValueId& value)
{
    if (value.GetValueEnum() == VALUE_ENUM_UNSPECIFIED) {
        return -1;
    }
    return WideToInt(value.GetValueName().c_str());
}

CXString WatermarkVerticalFeature::GetWatermarkValueName(std::int32_t id)
{
    // These digits are the key under which the data model knows the watermark, and
    // GetWatermarkIdOfValue reads them back with WideToInt. Grouping marks or decimals in the text
    // would break that round trip, so both methods have to change together.
    return Number(static_cast<int>(id)).GetStringValue(0, 0.499999, false, false, true);
}

bool WatermarkVerticalFeature::HasPrinterHandle() const
{
    return m_hPrinter != nullptr && m_hPrinter != INVALID_HANDLE_VALUE;
}

void WatermarkVerticalFeature::Initialize(HANDLE printer, bool pdlConstraints)
{
    // Dropped before the handle is checked, so the services are forgotten even when the call ends
    // in the exception. The printer and switch of an earlier call are kept in that case.
    m_pFeatureServices = nullptr;
    if (printer == nullptr || printer == INVALID_HANDLE_VALUE) {
        ThrowTavikException<ExceptionInvalidPrinterHandle>(kWatermarkFeatureSource, __LINE__,
                                                           "WatermarkVerticalFeature::Initialize");
    }
    m_hPrinter = printer;
    m_bPdlConstraints = pdlConstraints;
}

// ---- The watermark file ----

void WatermarkVerticalFeature::EnsureUserDataDirectory(std::int32_t event)
{
    if (event != 10500 && event != 10501 && event != 1 && event != 3 && event != 9) {
        return;
    }
    try {
        const CXString folder = User("PrinterDriver").GetUserApplicationDirectory();
        // With an empty folder the joined path would be just "/Tavik", a directory at a root and
        // not one below the user's folder, so nothing is made.
        if (!folder.IsEmpty()) {
            OperatingSystem::CreateOwnerOnlyDirectory(folder + CXString("/Tavik"));
        }
    } catch (const ExceptionUserFailure&) {
        // Without the user's folder the watermark file is not kept either.
    }
}

CXString WatermarkVerticalFeature::GetWatermarkIniPath()
{
    // Only the path text is cached. Whether the file exists is checked on each call, so a file
    // removed while the feature lives is made and seeded again at the next query. A failed lookup
    // leaves the path empty, and the next call tries the lookup again.
    if (m_iniPath.IsEmpty()) {
        try {
            const CXString folder = User("PrinterDriver").GetUserApplicationDirectory();
            // Without the user's folder there is no file to name: as when
            // the store fails.
            if (folder.IsEmpty()) {
                return m_iniPath;
            }
            m_iniPath = TavikUtilities::formatString("%s/Tavik/TvkWmV5.ini", folder);
        } catch (const ExceptionUserFailure&) {
            m_iniPath.Empty();
            return m_iniPath;
        }
    }
    try {
        if (!m_fileSystem.FileExists(m_iniPath)) {
            // The folder is everything before the last slash: "X/Tavik/TvkWmV5.ini" gives
            // "X/Tavik". Seeding depends on a true answer from the directory call, so no
            // watermarks are written when the folder is reported as not available.
            const CXString folder = m_iniPath.Left(m_iniPath.ReverseFind(u'/'));
            if (m_fileSystem.CreateDirectoryW(folder)) {
                Add3PreExistingWm(m_iniPath);
            }
        }
    } catch (const ExceptionOperatingSystemFailure&) {
        // The path stays: the file is read as far as it can be.
    }
    return m_iniPath;
}

const WCHAR* WatermarkVerticalFeature::IniPathArgument()
{
    // Called for its effect on m_iniPath. GetWatermarkIniPath returns a copy, and a pointer into
    // that temporary would dangle once the statement ends; hence the pointer below is taken from
    // the member.
    GetWatermarkIniPath();
    // The cached path, which stays as it is until the feature goes.
    return m_iniPath.IsEmpty() ? nullptr : m_iniPath.c_str();
}

bool WatermarkVerticalFeature::IsNamedWatermark(std::int32_t id)
{
    // Ids of 0 and below never count as named, whatever the file says, and for them the file is
    // not even looked up. This covers the -1 of an unspecified value.
    if (id <= 0) {
        return false;
    }
    int next = -2;
    return !WatermarkNameOfId(IniPathArgument(), id, next).IsEmpty();
}

// ---- The watermark values ----

ValueId WatermarkVerticalFeature::GetWatermarkValueForId(std::int32_t id, const CXString& displayName)
{
    // The two fixed ids reuse the values made in RefreshWatermarkValues with their resource texts.
    // If the file has its own section for 65537, its name therefore does not lead to a second
    // value: the walk gets the value that is already listed.
    if (id == kNoWatermarkId && m_eNoWatermarkValue != VALUE_ENUM_UNSPECIFIED) {
        return GetNoWatermarkValue();
    }
    if (id == kFirstDefaultWatermarkId && m_eFirstDefaultWatermarkValue != VALUE_ENUM_UNSPECIFIED) {
        return GetFirstDefaultWatermarkValue();
    }
    // The integrator must be set here. RefreshWatermarkValues tests the pointer before it calls;
    // any other caller has to make sure of it as well.
    return m_pSourceDataIntegrator->GetCapabilitiesIntegrator().GetValueIdForStringValue(FeatureId(wmf::kWatermark),
                                                                                         GetWatermarkValueName(id),
                                                                                         displayName);
}

// Both forms follow one pattern: the current value is first set to "none", then replaced if the
// current id turns up in the file, and what is still "none" at the end is settled by a fallback.
// The full form passes false to AddOptionsCapability to replace the list, the single form passes
// true to extend it. Callers set m_iCurrentWatermarkId beforehand, and may find it changed to 0
// afterwards. Without an integrator nothing happens at all.
void WatermarkVerticalFeature::RefreshWatermarkValues(bool oneWatermarkOnly, bool walkFile, bool addConstraint)
{
    if (m_pSourceDataIntegrator == nullptr) {
        return;
    }
    const bool enumerate = walkFile;
    const bool addTypeConstraint = addConstraint;
    ICapabilitiesIntegrator& caps = m_pSourceDataIntegrator->GetCapabilitiesIntegrator();
    const WCHAR* const iniPath = IniPathArgument();
    std::vector<ValueId> values;
    if (enumerate) {
        values.reserve(32);
    }
    const bool hasFirstDefault = HasFirstDefaultWatermark(iniPath);

    if (oneWatermarkOnly) {
        // The current watermark alone, added to what is offered.
        m_eCurrentWatermarkValue = m_eNoWatermarkValue;
        if (enumerate) {
            // The draft watermark is recognised by its name being equal to this loaded text. Its
            // value is remembered so that ProcessWatermarkSelection can later turn a choice back
            // to it.
            const CXString draftName = TextResourceLoader::LoadStringW(kDraftWatermarkText);
            int next = -2;
            const CXString name = WatermarkNameOfId(iniPath, m_iCurrentWatermarkId, next);
            if (!name.IsEmpty()) {
                const ValueId value = GetWatermarkValueForId(m_iCurrentWatermarkId, name);
                if (name == draftName) {
                    m_eDraftWatermarkValue = value.GetValueEnum();
                }
                values.push_back(value);
                m_eCurrentWatermarkValue = value.GetValueEnum();
            }
        }
        // Still "none" means the file gave no name for the current id. 65537 is valid without a
        // section and takes the fixed value; any other id is reset, so that id and value agree.
        // With id 7 gone from the file, the value is "none" and the id becomes 0.
        if (m_eCurrentWatermarkValue == m_eNoWatermarkValue) {
            if (m_iCurrentWatermarkId == kFirstDefaultWatermarkId) {
                m_eCurrentWatermarkValue = m_eFirstDefaultWatermarkValue;
            } else {
                m_iCurrentWatermarkId = kNoWatermarkId;
            }
        }
        caps.AddOptionsCapability(SettingIdentifier(wmf::kWatermark), values, true);
        for (const ValueId& value : values) {
            m_typeMap[value] = WatermarkTypeOfId(iniPath, GetWatermarkIdOfValue(value), hasFirstDefault);
        }
        if (addTypeConstraint) {
            AddBitmapTypeConstraint();
        }
        RefreshTypeConditions();
        return;
    }

    // Made on the first full load and reused afterwards, so the enum stays the same across
    // refreshes. This has to precede the lines below that list the value and take it as the
    // starting current value; they would otherwise work with an unspecified one.
    if (m_eNoWatermarkValue == VALUE_ENUM_UNSPECIFIED) {
        m_eNoWatermarkValue =
            caps.GetValueIdForStringValue(FeatureId(wmf::kWatermark), GetWatermarkValueName(kNoWatermarkId),
                                          TextResourceLoader::LoadStringW(kNoWatermarkText))
                .GetValueEnum();
    }
    values.push_back(GetNoWatermarkValue());
    if (m_eFirstDefaultWatermarkValue == VALUE_ENUM_UNSPECIFIED) {
        m_eFirstDefaultWatermarkValue =
            caps.GetValueIdForStringValue(FeatureId(wmf::kWatermark), GetWatermarkValueName(kFirstDefaultWatermarkId),
                                          TextResourceLoader::LoadStringW(kFirstDefaultWatermarkText))
                .GetValueEnum();
    }
    values.push_back(GetFirstDefaultWatermarkValue());
    m_eCurrentWatermarkValue = m_eNoWatermarkValue;

    if (enumerate) {
        const CXString draftName = TextResourceLoader::LoadStringW(kDraftWatermarkText);
        // Each answer names a later id, or none: the walk ends.
        int next = -2;
        // For a file with ids 1 and 2 the calls ask for 0, 1 and 2; the answer to 2 is not greater
        // than 2, so the walk stops. Since each step must go to a higher id, an answer that points
        // back or to the same id ends the loop too, and it cannot circle. Sections without a name
        // are stepped over but do not end the walk.
        for (std::int32_t id = 0;; id = next) {
            const CXString name = WatermarkNameOfId(iniPath, id, next);
            if (!name.IsEmpty()) {
                const ValueId value = GetWatermarkValueForId(id, name);
                if (name == draftName) {
                    m_eDraftWatermarkValue = value.GetValueEnum();
                }
                values.push_back(value);
                if (id == m_iCurrentWatermarkId) {
                    m_eCurrentWatermarkValue = value.GetValueEnum();
                }
            }
            if (next <= id) {
                break;
            }
        }
    }
    // Reached with "none" when the file was not walked, as in the spooler, or when the walk did
    // not meet the current id. The same fallback applies as in the single form.
    if (m_eCurrentWatermarkValue == m_eNoWatermarkValue) {
        if (m_iCurrentWatermarkId == kFirstDefaultWatermarkId) {
            m_eCurrentWatermarkValue = m_eFirstDefaultWatermarkValue;
        } else {
            m_iCurrentWatermarkId = kNoWatermarkId;
        }
    }
    caps.AddOptionsCapability(SettingIdentifier(wmf::kWatermark), values, false);

    for (const ValueId& value : values) {
        // An unspecified value has no id of its own; it would be looked up as -1 and put a
        // meaningless entry into the type map. A value listed twice, as 65537 is when the file has
        // a section for it, merely writes the same entry again.
        if (value.GetValueEnum() == VALUE_ENUM_UNSPECIFIED) {
            continue;
        }
        m_typeMap[value] = WatermarkTypeOfId(iniPath, GetWatermarkIdOfValue(value), hasFirstDefault);
    }
    if (addTypeConstraint) {
        AddBitmapTypeConstraint();
    }
    // Comes last because the conditions' value sets are filled from m_typeMap, which is complete
    // only after the loop above.
    RefreshTypeConditions();
}

ValueId WatermarkVerticalFeature::GetWatermarkValue()
{
    if (m_pFeatureServices == nullptr) {
        return ValueId(VALUE_ENUM_UNSPECIFIED);
    }
    return m_pFeatureServices->GetFeatures().GetOptionFeature(FeatureId(wmf::kWatermark)).GetValue();
}

void WatermarkVerticalFeature::SetWatermarkValue(const ListOfFeaturesRef& features)
{
    // Writes whatever m_eCurrentWatermarkValue holds, so the caller must settle that field first,
    // by a refresh or by assigning it. The list passed in decides which settings are written.
    features.GetOptionFeature(FeatureId(wmf::kWatermark)).SetValue(WatermarkFeatureValue(m_eCurrentWatermarkValue));
}

void WatermarkVerticalFeature::SetWatermarkTypeFeature(const ListOfFeaturesRef& features)
{
    // The type follows from m_iCurrentWatermarkId and not from the watermark setting, so the id
    // has to be up to date before the call. Ids 0 and -1 skip the lookup and keep "none", as does
    // a store type other than bitmap or text.
    std::int32_t type = VAL_WM_TYPE_NONE;
    if (m_iCurrentWatermarkId > 0) {
        // As the type map has it: the first default watermark is a text one
        // while the file has no section for it (the store alone would call
        // an id without a section a bitmap).
        const WCHAR* const iniPath = IniPathArgument();
        switch (WatermarkTypeOfId(iniPath, m_iCurrentWatermarkId, HasFirstDefaultWatermark(iniPath))) {
        case XWMTYPE_BITMAP:
            type = VAL_WM_TYPE_BITMAP;
            break;
        case XWMTYPE_TEXT:
            type = VAL_WM_TYPE_TEXT;
            break;
        default:
            break;
        }
    }
    features.GetOptionFeature(FeatureId(wmf::kWatermarkType)).SetValue(WatermarkFeatureValue(type));
}

void WatermarkVerticalFeature::SetWatermarkDefaults()
{
    const ListOfFeaturesRef defaults = m_pSourceDataIntegrator->GetDefaultSettings();
    // Needs a loaded list: m_eNoWatermarkValue is unspecified until RefreshWatermarkValues has
    // made it, and the default written below would be unspecified too. IntegrateSourceData
    // therefore calls this method as its last step.
    m_eCurrentWatermarkValue = m_eNoWatermarkValue;
    defaults.GetOptionFeature(FeatureId(wmf::kWatermark)).SetValue(GetNoWatermarkValue());
    SetWatermarkTypeFeature(defaults);
    defaults.GetOptionFeature(FeatureId(wmf::kWatermarkDrawMode)).SetValue(WatermarkFeatureValue(m_eDrawModeDefault));
    defaults.GetOptionFeature(FeatureId(wmf::kWatermarkFirstPage)).SetValue(WatermarkFeatureValue(m_eFirstPageDefault));
    defaults.GetBooleanFeature(FeatureId(wmf::kDefaultButtonClickStatus)).SetValue(false);
}

// ---- Population ----

void WatermarkVerticalFeature::ReadCollationFacts(const ProductData* productData)
{
    // A null product makes both facts false, and ApplyCollationRule then returns without touching
    // the collation setting.
    m_bDriverCollationRequired = productData != nullptr && productData->IsModelRequireDriverCollation();
    m_bDriverCollationSupported = productData != nullptr && productData->IsDriverCollationSupported();
}

void WatermarkVerticalFeature::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    // Kept before anything else, because LoadWatermarkList further down does nothing while this
    // pointer is null. It is borrowed and not deleted here.
    m_pSourceDataIntegrator = &integrator;
    ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
    const std::vector<FeatureId> watermarkFeatures{FeatureId(wmf::kWatermark), FeatureId(wmf::kWatermarkType),
                                                   FeatureId(wmf::kWatermarkDrawMode),
                                                   FeatureId(wmf::kWatermarkFirstPage)};
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(wmf::kDefaultButtonClickStatus)}, true);
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), watermarkFeatures, true);
    caps.AddListOfFeaturesRequiredCapability(SettingIdentifier(), watermarkFeatures, true);
    // The values of this feature are made at run time from the ids in the user's file, so it is
    // declared as one that accepts user-defined values.
    caps.AddListOfFeaturesSupportingUserDefinedValuesCapability(SettingIdentifier(), {FeatureId(wmf::kWatermark)},
                                                                true);

    // Starts out with no values; the load below fills the list, as its values depend on the file
    // and on the process the code runs in. The other three features have fixed choices.
    caps.AddOptionsCapability(SettingIdentifier(wmf::kWatermark), {}, false);
    caps.AddOptionsCapability(SettingIdentifier(wmf::kWatermarkType),
                              {WatermarkFeatureValue(VAL_WM_TYPE_NONE), WatermarkFeatureValue(VAL_WM_TYPE_BITMAP),
                               WatermarkFeatureValue(VAL_WM_TYPE_TEXT)},
                              false);
    caps.AddOptionsCapability(SettingIdentifier(wmf::kWatermarkDrawMode),
                              {WatermarkFeatureValue(VAL_BACKGROUND), WatermarkFeatureValue(VAL_FOREGROUND),
                               WatermarkFeatureValue(VAL_BLENDED)},
                              false);
    caps.AddOptionsCapability(SettingIdentifier(wmf::kWatermarkFirstPage),
                              {WatermarkFeatureValue(VAL_WM_FIRST_PAGE_ONLY_OFF),
                               WatermarkFeatureValue(VAL_WM_FIRST_PAGE_ONLY_ON)},
                              false);

    // The spooler shows no watermark choice: ids 0 and 65537 only.
    const bool spooler = DriverLoadedContext::IsSpoolerContext();
    // The one flag also leaves out the bitmap-type constraint in the spooler. The file is not
    // walked there, but it is still asked about 65537, because the type recorded for that id
    // depends on whether it has a section.
    LoadWatermarkList(!spooler, !spooler);

    // The collation facts come from the printer's product, else from the
    // product the owner gave; the workflow object is released on the way
    // out, whatever happens.
    std::optional<WorkflowObject> workflow;
    if (HasPrinterHandle()) {
        workflow.emplace();
        workflow->LoadWorkflowObject(m_hPrinter);
        // Just two booleans are copied out of the product data, so nothing refers to the workflow
        // object after it is released at the end of this method.
        ReadCollationFacts(workflow->GetProductDataObj());
    } else {
        ReadCollationFacts(m_pOwnerProductData);
    }
    AddWatermarkConstraints();
    SetWatermarkDefaults();
}

void WatermarkVerticalFeature::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    const SettingsInstanceId current(SETTINGS_CURRENT);
    const FeatureChangeId changed(FEAT_CHANGE_VALUE_CHANGED);
    // Media size is watched under both collections because ProcessNotification compares the two,
    // and a change on either side can alter the result. A setting added to this list without a
    // branch of its own there ends up in ProcessWatermarkSelection, which is where the watermark
    // and the saved-watermark setting are meant to arrive.
    for (const SettingIdentifier& setting :
         {SettingIdentifier(wmf::kWatermark),
          SettingIdentifier(FEATURE_ENUM_ANY, wmf::kEffectiveCol, FEATURE_ENUM_MEDIA_COL, wmf::kMediaSizeOption),
          SettingIdentifier(FEATURE_ENUM_ANY, wmf::kApplicationCol, FEATURE_ENUM_MEDIA_COL, wmf::kMediaSizeOption),
          SettingIdentifier(wmf::kSavedWatermarkSetting), SettingIdentifier(wmf::kMsCollation),
          SettingIdentifier(wmf::kMsCopies)}) {
        observerInterfaces.RegisterObserver(*this, current, setting, changed, OBSERVER_PRIORITY_FEATURE_DEFAULT);
    }
}

void WatermarkVerticalFeature::UpdateCurrentSettings(FeatureServices& services)
{
    // From here on, setting changes are acted upon; before this, ProcessNotification drops each
    // bundle. The object is borrowed until ClearDataModelPointers or Initialize forgets it.
    m_pFeatureServices = &services;
    for (const EventEnum event :
         {EVENT_DRIVER_UI_ADD, EVENT_DRIVER_UI_MODIFY, EVENT_DRIVER_UI_WM_REMOVE, EVENT_DRIVER_UI_TAB_ACTIVATED,
          EVENT_UPDATE_WATERMARK_LIST_NEW, EVENT_UPDATE_WATERMARK_LIST_UPDATE, EVENT_DRIVER_DEFAULT_ALL,
          EVENT_DRIVER_UI_MAIN_OK, EVENT_DRIVER_UI_MAIN_CANCEL, EVENT_DRIVER_UI_MAIN_APPLY}) {
        services.RegisterObserver(*this, EventId(event), OBSERVER_PRIORITY_EVENT_DEFAULT);
    }
}

void WatermarkVerticalFeature::UnregisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    observerInterfaces.UnregisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                          SettingIdentifier(wmf::kSavedWatermarkSetting),
                                          FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                          OBSERVER_PRIORITY_FEATURE_DEFAULT);
}

// ---- Changes ----

void WatermarkVerticalFeature::ApplyCollationRule()
{
    // One of the two facts is enough to go on. If the driver neither must nor can collate, the
    // setting is left exactly as it is.
    if ((!m_bDriverCollationRequired && !m_bDriverCollationSupported) || m_pFeatureServices == nullptr) {
        return;
    }
    const ListOfFeaturesRef features = m_pFeatureServices->GetFeatures();
    std::int32_t copies = 1;
    bool copiesRead = false;
    ValueId collation(VALUE_ENUM_UNSPECIFIED);
    if (m_pFeatureServices->IsFeatureSupported(SettingIdentifier(wmf::kMsCopies), true)) {
        copiesRead = features.GetIntegerFeature(FeatureId(wmf::kMsCopies)).GetValue(copies, kWatermarkNoAssert);
    }
    if (m_pFeatureServices->IsFeatureSupported(SettingIdentifier(wmf::kMsCollation), true)) {
        collation = features.GetOptionFeature(FeatureId(wmf::kMsCollation)).GetValue();
    }
    // Driver collation is asked for only with more than one copy and collation on: 3 copies
    // collated gives enabled, 1 copy collated or 3 uncollated gives disabled. If copies are
    // unsupported or cannot be read, copiesRead stays false and the result is disabled.
    const bool collating = copiesRead && copies > 1 && collation.GetValueEnum() == VAL_COLLATED;
    features.GetOptionFeature(FeatureId(wmf::kDriverCollateRequired))
        .SetValue(WatermarkFeatureValue(collating ? VAL_TKDV_DRIVER_COLLATE_REQ_ENABLED
                                                  : VAL_TKDV_DRIVER_COLLATE_REQ_DISABLED));
}

void WatermarkVerticalFeature::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    // Events are tried first and do not depend on the feature services here, since remembering the
    // tab's window needs none. Each event case that does use the services tests for them itself.
    if (const auto* event = dynamic_cast<const EventNotification*>(&notification)) {
        ProcessWatermarkEvent(*event);
        return;
    }
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    if (bundle == nullptr || m_pFeatureServices == nullptr) {
        return;
    }
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        // GetNext also moves the iterator on, so it has to run in each round before any continue.
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        if (change == nullptr || change->GetSettingsInstanceId().GetSettingsEnum() != SETTINGS_CURRENT ||
            change->GetFeatureChangeId().GetFeatureChangeEnum() != FEAT_CHANGE_VALUE_CHANGED) {
            continue;
        }
        // Only the leaf is compared, so a media size change in either collection reaches the same
        // branch whatever feature stands above it.
        const tagFeatureEnum leaf = change->GetSettingIdWithContext().GetLeafFeatureEnum();
        if (leaf == wmf::kMsCopies || leaf == wmf::kMsCollation) {
            ApplyCollationRule();
        } else if (leaf == wmf::kMediaSizeOption) {
            const ListOfFeaturesRef features = m_pFeatureServices->GetFeatures();
            const bool same = features.GetOptionFeatureFromContext(WatermarkMediaSize(wmf::kEffectiveCol)).GetValue() ==
                              features.GetOptionFeatureFromContext(WatermarkMediaSize(wmf::kApplicationCol)).GetValue();
            features.GetBooleanFeature(FeatureId(wmf::kSelectEnabled)).SetValue(same);
        } else {
            ProcessWatermarkSelection();
        }
    }
}

void WatermarkVerticalFeature::ProcessWatermarkEvent(const EventNotification& event)
{
    const EventEnum kind = event.GetEventId().GetEventEnum();
    // The event's parameter word: a watermark id or a window.
    const auto parameter = reinterpret_cast<std::intptr_t>(event.GetParam());
    // An event that carries a feature ends here in any case. A removal aimed at another feature is
    // thus ignored, and the switch below sees plain events only.
    if (const auto* withFeature = dynamic_cast<const EventWithFeatureNotification*>(&event)) {
        if (kind == EVENT_DRIVER_UI_WM_REMOVE && withFeature->GetFeatureEnum() == wmf::kWatermark) {
            OnUiButton(kButtonDelete);
        }
        return;
    }
    switch (kind) {
    case EVENT_DRIVER_DEFAULT_ALL:
        if (m_pFeatureServices != nullptr) {
            m_pFeatureServices->GetFeatures()
                .GetBooleanFeature(FeatureId(wmf::kDefaultButtonClickStatus))
                .SetValue(true);
        }
        break;
    case EVENT_DRIVER_UI_MAIN_OK:
        OnUiButton(kButtonOk);
        break;
    case EVENT_DRIVER_UI_MAIN_CANCEL:
        OnUiButton(kButtonCancel);
        break;
    case EVENT_DRIVER_UI_MAIN_APPLY:
        OnUiButton(kButtonApply);
        break;
    case EVENT_DRIVER_UI_TAB_ACTIVATED:
        // Kept without any test for the services: the window is used as the owner of the error
        // boxes, which may be needed even when no model is attached.
        m_hOwnerWindow = reinterpret_cast<HWND>(event.GetParam());
        break;
    case EVENT_UPDATE_WATERMARK_LIST_NEW:
        // The parameter is pointer-sized and the id is 32 bits wide. Without the upper bound,
        // 4294967297 would be cut down to 1 in a 64-bit process and select a different watermark.
        // Zero and negative numbers are no watermark that could have been added.
        if (parameter >= 1 && parameter <= INT32_MAX && m_pFeatureServices != nullptr) {
            m_iCurrentWatermarkId = static_cast<std::int32_t>(parameter);
            RefreshWatermarkValues(true, true, false);
            SetWatermarkValue(m_pFeatureServices->GetFeatures());
        }
        break;
    case EVENT_UPDATE_WATERMARK_LIST_UPDATE:
        if (parameter > INT32_MAX || parameter < INT32_MIN) {
            break;
        }
        m_iCurrentWatermarkId = static_cast<std::int32_t>(parameter);
        if (m_iCurrentWatermarkId >= 1 && m_pFeatureServices != nullptr) {
            // An update rebuilds the whole list, so changed names and types are read again; a new
            // watermark above only needs its own value appended. In both cases the refresh settles
            // the current value that SetWatermarkValue then writes.
            RefreshWatermarkValues(false, true, false);
            SetWatermarkValue(m_pFeatureServices->GetFeatures());
        }
        break;
    default:
        break;
    }
}

void WatermarkVerticalFeature::OnUiButton(std::int32_t button)
{
    try {
        if (button == kButtonOk || button == kButtonApply || button == kButtonCancel) {
            // After this, bundles are dropped and RefreshWatermarkValues returns at once, until
            // IntegrateSourceData and UpdateCurrentSettings supply new pointers.
            ClearDataModelPointers();
            return;
        }
        if (button != kButtonDelete || m_pFeatureServices == nullptr) {
            return;
        }
        const ListOfFeaturesRef features = m_pFeatureServices->GetFeatures();
        // What gets deleted is the watermark selected in the current settings; the event itself
        // supplies no id.
        const ValueId selected = GetWatermarkValue();
        m_eCurrentWatermarkValue = selected.GetValueEnum();
        m_iCurrentWatermarkId = GetWatermarkIdOfValue(selected);
        if (m_iCurrentWatermarkId == 1) {
            features.GetOptionFeature(FeatureId(wmf::kDraftWatermark))
                .SetValue(WatermarkFeatureValue(VAL_TKDV_PRIV_UI_DRAFT_WATERMAK_ON));
        }
        // Covers "no watermark" (0) and an unspecified setting (-1), neither of which has a
        // section to delete. 65537 does go on to the store.
        if (m_iCurrentWatermarkId <= 0) {
            return;
        }
        if (xWmDelete(IniPathArgument(), m_iCurrentWatermarkId) != 0) {
            // Has to be reset before the refresh. An id such as 7 would fall back to 0 by itself
            // once it is gone, but 65537 stays valid without a section, so the refresh would
            // select the first default watermark again.
            m_iCurrentWatermarkId = kNoWatermarkId;
            RefreshWatermarkValues(false, true, false);
            SetWatermarkValue(features);
            return;
        }
        const CXString caption = TavikUtilities::formatString("%s\n%s", TextResourceLoader::LoadStringW(kDeleteCaptionText),
                                                              TextResourceLoader::LoadStringW(kDeleteCaptionSecondText));
        UINT style = MB_ICONERROR;
        if (TextResourceLoader::IsRightToLeftLanguage()) {
            style |= MB_RTLREADING;
        }
        PromptService::Ask(m_hOwnerWindow, TextResourceLoader::LoadStringW(kDeleteFailedText).Str(), caption.Str(),
                           style);
    } catch (const TavikException& e) {
        TavikException::DisplayExceptionMessage(true, true, &e, kWatermarkFeatureSource, __LINE__,
                                                CXString("WatermarkVerticalFeature::OnUiButton"), m_hOwnerWindow);
    } catch (const std::exception& e) {
        TavikException::DisplayExceptionMessage(true, true, &e, kWatermarkFeatureSource, __LINE__,
                                                CXString("WatermarkVerticalFeature::OnUiButton"), m_hOwnerWindow);
    } catch (...) {
        TavikException::DisplayExceptionMessage(true, true, nullptr, kWatermarkFeatureSource, __LINE__,
                                                CXString("WatermarkVerticalFeature::OnUiButton"), m_hOwnerWindow);
    }
}

void WatermarkVerticalFeature::ProcessWatermarkSelection()
{
    // The caller has already made sure that the feature services are there; this method uses them
    // without a test.
    const ListOfFeaturesRef features = m_pFeatureServices->GetFeatures();
    const ValueId selected = GetWatermarkValue();
    m_eCurrentWatermarkValue = selected.GetValueEnum();
    m_iCurrentWatermarkId = GetWatermarkIdOfValue(selected);

    // The draft watermark is marked "on" while the file has none.
    const CXString draftName = TextResourceLoader::LoadStringW(kDraftWatermarkText);
    const WCHAR* const iniPath = IniPathArgument();
    bool draftFound = false;
    int next = 0;
    // The same rising walk as in RefreshWatermarkValues, but it compares names only and stops at
    // the first match. It reads the file anew, so a draft watermark deleted since the last refresh
    // is noticed.
    for (std::int32_t id = 0; !draftFound; id = next) {
        draftFound = WatermarkNameOfId(iniPath, id, next) == draftName;
        if (next <= id) {
            break;
        }
    }
    if (!draftFound) {
        features.GetOptionFeature(FeatureId(wmf::kDraftWatermark))
            .SetValue(WatermarkFeatureValue(VAL_TKDV_PRIV_UI_DRAFT_WATERMAK_ON));
    }

    ApplyCollationRule();

    // A saved "draft-on" turns a new choice back to the draft watermark,
    // once; without a draft watermark there is nothing to turn back to.
    OptionFeatureRef saved = features.GetOptionFeature(FeatureId(wmf::kSavedWatermarkSetting));
    // With draft-on saved, choosing 65537 is overwritten by the draft value and the saved setting
    // goes to draft-off, so the next choice stands. Choosing the draft watermark itself changes
    // nothing here and leaves draft-on in place.
    if (saved.GetValue().GetValueEnum() == VAL_DRAFT_ON && m_eDraftWatermarkValue != VALUE_ENUM_UNSPECIFIED &&
        selected.GetValueEnum() != m_eDraftWatermarkValue) {
        features.GetOptionFeature(FeatureId(wmf::kWatermark)).SetValue(GetDraftWatermarkValue());
        saved.SetValue(WatermarkFeatureValue(VAL_DRAFT_OFF));
    }

    // 0 and 65537 are exempt because they are valid without a section in the file. An unspecified
    // setting, read as -1, does come in here and ends as "none", just like an id whose section has
    // been deleted.
    if (m_iCurrentWatermarkId != kNoWatermarkId && m_iCurrentWatermarkId != kFirstDefaultWatermarkId &&
        !IsNamedWatermark(m_iCurrentWatermarkId)) {
        // A watermark that is gone from the file: back to none.
        m_eCurrentWatermarkValue = m_eNoWatermarkValue;
        m_iCurrentWatermarkId = GetWatermarkIdOfValue(GetNoWatermarkValue());
        const SettingsInstanceId any(SETTINGS_ANY);
        m_pFeatureServices->UnregisterObserver(*this, any, SettingIdentifier(wmf::kWatermark),
                                               OBSERVER_PRIORITY_FEATURE_DEFAULT);
        SetWatermarkValue(features);
        m_pFeatureServices->RegisterObserver(*this, any, SettingIdentifier(wmf::kWatermark),
                                             OBSERVER_PRIORITY_FEATURE_DEFAULT);
    }
    // The type follows in either case: left alone here it would still name
    // the gone watermark's type while no watermark is chosen.
    SetWatermarkTypeFeature(features);

    // Sent after the type has been written, so whoever handles the event finds watermark and type
    // in agreement.
    m_pFeatureServices->ProcessEvent(EventNotification(EventId(EVENT_WATERMARK_CHANGED)));
    // EVENT_DRIVER_DEFAULT_ALL sets this flag; it holds until the next pass through this method
    // clears it.
    features.GetBooleanFeature(FeatureId(wmf::kDefaultButtonClickStatus)).SetValue(false);
}

// ---- The type conditions ----

void WatermarkVerticalFeature::RegisterTypeCondition(WatermarkTypeCondition& condition)
{
    // Each registration creates a fresh value set, which the entry and the condition then share.
    // That sharing is what lets a later refill of the entry reach the condition without binding it
    // again.
    const WatermarkTypeConditionEntry entry(condition, MakeTvkShared<ValSet>());
    // The condition bound again, or a new one where a gone one was: the
    // entry of before gives way.
    m_typeConditions.erase(entry);
    entry.Fill(m_typeMap);
    // std::set leaves an equal element in place on insert. Without the erase before it, the old
    // entry would stay and keep refilling its old set, while the condition holds the new one and
    // would miss later changes of the list.
    m_typeConditions.insert(entry);
    condition.SetValSet(entry.GetValSet());
}

void WatermarkVerticalFeature::RefreshTypeConditions()
{
    if (m_typeMap.empty()) {
        return;
    }
    // Elements of a std::set are const, so the refill changes the value set the entry refers to
    // and not the entry itself; its place in the order is unaffected.
    for (const WatermarkTypeConditionEntry& entry : m_typeConditions) {
        entry.Fill(m_typeMap);
    }
}
