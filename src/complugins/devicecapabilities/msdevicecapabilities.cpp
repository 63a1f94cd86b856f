/*
 * Takes the answer object through its life as a data source and holds the helpers its builders
 * share. IntegrateSourceData binds the integrator and loads the stored answers; until then
 * RebuildAnswers does nothing. RegisterForCurrentSettingsChanges and UpdateCurrentSettings each
 * rebuild a group of answers and register for later changes, the second once the feature services
 * are known. StartAnswer supplies a buffer and FinishAnswer seals it with a CRC; FinishAnswer and
 * DropAnswer record changes in m_uiCacheStateMask. The layout table ties each answer to its value
 * name, bit and offsets.
 */
#include "complugins/devicecapabilities/msdevicecapabilities.h"

#include <algorithm>
#include <cstring>

#include "complugins/devicecapabilities/msdevicecapabilitiesids.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/handlers/mediahandler.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "toolbelt/cforms.h"
#include "toolbelt/crc32.h"
#include "toolbelt/datacache.h"
#include "toolbelt/productstringloader.h"

using namespace DevCapsIds;
using namespace DataModelIds;

namespace {

// The largest size_t, which can't be a real offset; it marks the answers that are one fixed
// record, "VOraCaps" and "XStaple".
constexpr std::size_t kNoCount = static_cast<std::size_t>(-1);

// In the order of MSDeviceCapabilities::AnswerKind.
const MSDeviceCapabilities::AnswerLayout kDevCapsAnswerLayouts[MSDeviceCapabilities::kAnswerCount] = {
    {"XPaperCaps", MSDeviceCapabilities::kBitPapers, sizeof(DevCapsPaperHeader), sizeof(_tag_FormsInfoRec), 4, 12},
    {"XMediaCaps", MSDeviceCapabilities::kBitMediaTypes, sizeof(DevCapsListHeader), sizeof(DevCapsNamedValueRec), 0,
     4},
    {"XMediaColor", MSDeviceCapabilities::kBitMediaColors, sizeof(DevCapsListHeader), sizeof(DevCapsNamedValueRec), 0,
     4},
    {"XPrintQualityLevel", MSDeviceCapabilities::kBitPrintQualityLevels, sizeof(DevCapsListHeader),
     sizeof(DevCapsTwoValuesNamedRec), 0, 4},
    {"XStaplingOptions", MSDeviceCapabilities::kBitStaplingOptions, sizeof(DevCapsListHeader),
     sizeof(DevCapsTwoValuesNamedRec), 0, 4},
    {"XMediaReady", MSDeviceCapabilities::kBitMediaReady, sizeof(DevCapsListHeader), sizeof(DevCapsMediaReadyRec), 0,
     4},
    {"XBinCaps", MSDeviceCapabilities::kBitBins, sizeof(DevCapsListHeader), sizeof(_tag_InputBinCapsRec), 0, 4},
    {"XDependentFilesCaps", MSDeviceCapabilities::kBitDependentFiles, sizeof(DevCapsListHeader),
     sizeof(DevCapsFileNameRec), 0, 4},
    {"VOraCaps", MSDeviceCapabilities::kBitDeviceRecord, sizeof(DevCapsDeviceRec), 0, 0, kNoCount},
    {"XStaple", MSDeviceCapabilities::kBitStaple, sizeof(DevCapsStapleRec), 0, 0, kNoCount},
    {"XResolutions", MSDeviceCapabilities::kBitResolutions, sizeof(DevCapsResolutionHeader),
     sizeof(DevCapsResolutionRec), 0, 4},
};

// The media-collection members, asked for under "media-col".
bool IsDevCapsMediaColMember(tagFeatureEnum feature)
{
    static const int kMembers[] = {163, 164, 168, 174, 175, 176, 177, 178, 179, 180, 181, 182,
                                   183, 184, 185, 193, 238, 443, 444, 483, 578, 711, 732};
    return std::find(std::begin(kMembers), std::end(kMembers), static_cast<int>(feature)) != std::end(kMembers);
}

// Copies the word out because a blob has no guaranteed alignment. Nothing is checked here: the
// caller must know that offset + 4 lies within the blob.
std::uint32_t ReadDevCapsWord(const ByteBuffer& blob, std::size_t offset)
{
    std::uint32_t word = 0;
    std::memcpy(&word, blob.GetData() + offset, sizeof word);
    return word;
}

constexpr auto kDevCapsNoAssert = static_cast<UnsupportedFeatureAssertEnum>(4);

}  // namespace

// ---- Layouts ----

const MSDeviceCapabilities::AnswerLayout& MSDeviceCapabilities::GetAnswerLayout(AnswerKind answer)
{
    // The enum value is the row number, so the table and AnswerKind must change together.
    // kAnswerCount, which GetAnswerForIndex returns for an unknown index, is one past the last row
    // and must be filtered out before this call.
    return kDevCapsAnswerLayouts[answer];
}

// Several indexes share one answer because they read different fields of the same records:
// DC_PAPERS, DC_PAPERSIZE and DC_PAPERNAMES all lead to "XPaperCaps". A new index needs a case
// here, or it counts as having no cached value.
MSDeviceCapabilities::AnswerKind MSDeviceCapabilities::GetAnswerForIndex(std::uint16_t index)
{
    switch (index) {
    case DC_PAPERS:
    case DC_PAPERSIZE:
    case DC_PAPERNAMES:
    case DCX_PAPERRECORDS:
    case DCX_PAPERNAMESMULTISZ:
        return kAnswerPapers;
    case DC_BINS:
    case DC_BINNAMES:
    case DCX_BINNAMESMULTISZ:
    case DCX_BINPAIRS:
    case DCX_BINVALUES:
        return kAnswerBins;
    case DC_MEDIATYPENAMES:
    case DC_MEDIATYPES:
        return kAnswerMediaTypes;
    case DCX_MEDIACOLORS:
        return kAnswerMediaColors;
    case DCX_PRINTQUALITYLEVELS:
        return kAnswerPrintQualityLevels;
    case DCX_STAPLINGOPTIONS:
        return kAnswerStaplingOptions;
    case DC_MEDIAREADY:
    case DCX_MEDIAREADYMULTISZ:
        return kAnswerMediaReady;
    case DC_FILEDEPENDENCIES:
        return kAnswerDependentFiles;
    case DC_MINEXTENT:
    case DC_MAXEXTENT:
    case DC_DUPLEX:
    case DC_COPIES:
    case DC_PRINTRATE:
    case DC_PRINTRATEUNIT:
    case DC_PRINTERMEM:
    case DC_PRINTRATEPPM:
    case DC_COLORDEVICE:
    case DCX_TRAYMAPPING:
    case DCX_COLORVALUE:
    case DCX_COLLATEVALUE:
        return kAnswerDeviceRecord;
    case DC_STAPLE:
        return kAnswerStaple;
    case DC_ENUMRESOLUTIONS:
    case DCX_RESOLUTIONRECORDS:
        return kAnswerResolutions;
    default:
        return kAnswerCount;
    }
}

bool MSDeviceCapabilities::IsAnswerBlobValid(AnswerKind answer, const ByteBuffer& blob)
{
    const AnswerLayout& layout = GetAnswerLayout(answer);
    // Has to come before the count is read, since the count lies inside the header.
    if (blob.GetSize() < layout.headerSize) {
        return false;
    }
    if (layout.countOffset == kNoCount) {
        return true;
    }
    // Computed in 64 bits so that a huge count from outside can't wrap to a small size and pass.
    // For example, a bin answer with 3 records needs 8 + 3 * 56 = 176 bytes; a blob of 175 is
    // refused, while a longer one is accepted.
    const std::uint64_t needed =
        layout.headerSize + std::uint64_t{ReadDevCapsWord(blob, layout.countOffset)} * layout.recordSize;
    return needed <= blob.GetSize();
}

// Reads the count without a size check, so IsAnswerBlobValid must have accepted the blob first.
std::uint32_t MSDeviceCapabilities::GetAnswerRecordCount(AnswerKind answer, const ByteBuffer& blob)
{
    const AnswerLayout& layout = GetAnswerLayout(answer);
    return layout.countOffset == kNoCount ? 1 : ReadDevCapsWord(blob, layout.countOffset);
}

// ---- Life ----

MSDeviceCapabilities::MSDeviceCapabilities()
{
    ClearCachedBlobs();
}

MSDeviceCapabilities::~MSDeviceCapabilities() = default;

std::uint8_t MSDeviceCapabilities::ExchangeDeferWrites(std::uint8_t defer)
{
    // After the swap the parameter holds the previous value, which lets a caller put it back
    // later.
    std::swap(defer, m_bDeferWrites);
    return defer;
}

std::uint8_t MSDeviceCapabilities::ExchangeForceWrites(std::uint8_t force)
{
    std::swap(force, m_bForceWrites);
    return force;
}

// ---- Data source ----

void MSDeviceCapabilities::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    // Watches whether these two features are supported at all, not their values; the value changes
    // are registered for in RegisterForCurrentSettingsChanges.
    for (const tagFeatureEnum feature : {kSheetCollate, kPclPaperSourceCol}) {
        observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES),
                                            SettingIdentifier(feature),
                                            FeatureChangeId(FEAT_CHANGE_SUPPORTED_CHANGED),
                                            OBSERVER_PRIORITY_FEATURE_READ_ONLY);
    }
}

void MSDeviceCapabilities::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    m_bInitializationFinished = false;
    // Services from an earlier round are forgotten, so GetIntegerSetting gives 0 until
    // UpdateCurrentSettings supplies new ones.
    m_pFeatureServices = nullptr;
    m_pIntegrator = &integrator;
    LoadAllCapabilityCaches(0, 1, true, false);
    bool formsSettled = false;
    if (m_pCache) {
        const std::unique_ptr<ByteBuffer> word = GetCachedBytes("XFormsDatabase", false);
        // The word comes from printer data, so it counts only at exactly four bytes; any other
        // size leaves the forms unsettled.
        if (word && word->GetSize() == 4) {
            m_uiFormsDatabaseWord = ReadDevCapsWord(*word, 0);
            if ((m_uiFormsDatabaseWord & kStateFormsSettled) != 0) {
                m_uiStateFlags |= kStateFormsSettled;
                formsSettled = true;
            }
        }
    }
    // Only the spooler adds forms to the printer; elsewhere they are taken
    // as they are.
    if (RunsInSpooler()) {
        // The local formsSettled stays false after the forms are added, so the step below matches
        // against the printer's forms instead of taking the shortcut through the cached paper
        // answer.
        if (!formsSettled) {
            AddMissingFormsToSpooler();
        }
    } else {
        m_uiStateFlags |= kStateFormsSettled;
        formsSettled = true;
    }
    // Only E_NOTIMPL skips the matching; any other result, failures included, goes on to it.
    if (LoadAllCapabilityCaches(2, 0, true, false) != E_NOTIMPL) {
        // The cached names and numbers are tried only when the forms were settled, the papers are
        // not stale and the workflow type is 1. The order matters: ApplyCachedPaperNamesAndIds
        // changes the model, so it must run last, and the full matching follows only if it returns
        // false.
        if (!formsSettled || m_bPapersStale || m_iWorkflowType != 1 ||
            !ApplyCachedPaperNamesAndIds(Capabilities())) {
            MatchSpoolerFormsToPageSizes(Capabilities());
        }
    }
}

void MSDeviceCapabilities::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    // By default the mask is papers, bins and resolutions, 0x2000 | 0x4000 | 0x800 = 0x6800. The
    // remaining answers wait for UpdateCurrentSettings.
    RebuildAnswers(m_uiRegistrationRebuildMask);
    const SettingsInstanceId capabilities(SETTINGS_CAPABILITIES);
    const SettingsInstanceId current(SETTINGS_CURRENT);
    const FeatureChangeId valueChanged(FEAT_CHANGE_VALUE_CHANGED);
    // All registrations below share the change kind and priority and differ only in the settings
    // instance and the setting.
    const auto observe = [&](const SettingsInstanceId& instance, const SettingIdentifier& setting) {
        observerInterfaces.RegisterObserver(*this, instance, setting, valueChanged,
                                            OBSERVER_PRIORITY_FEATURE_READ_ONLY);
    };
    observe(capabilities, SettingIdentifier(kEffectiveCol, kMediaCol, kMediaSizeOption));
    observe(capabilities, SettingIdentifier(kMediaCol, kInputTray));
    observe(capabilities, SettingIdentifier(kEffectiveCol, kMediaCol, kMediaType));
    observe(capabilities, SettingIdentifier(kEffectiveCol, kMediaCol, kMediaColor));
    for (const tagFeatureEnum feature :
         {kSheetCollate, kColorSupported, kSides, kPrinterResolution, kDeviceStaple, kPrintQualityLevel}) {
        observe(capabilities, SettingIdentifier(feature));
    }
    // Quality level, finishings and device staple are watched in both instances, because either
    // the offered capability or the current setting can change by itself.
    observe(current, SettingIdentifier(kPrintQualityLevel));
    observe(capabilities, SettingIdentifier(kFinishings));
    observe(current, SettingIdentifier(kFinishings));
    observe(current, SettingIdentifier(kDeviceStaple));
    // The index 0 ties this registration to the first entry of the input trays collection.
    observe(current, SettingIdentifier(kInputTraysCol, 0u, kTrayFuserPosition));
    observe(current, SettingIdentifier(kInstallableOptionsCol, kDuplexUnit));
}

void MSDeviceCapabilities::UpdateCurrentSettings(FeatureServices& services)
{
    // Stored before the rebuild because GetIntegerSetting returns 0 for every feature while the
    // services are null.
    m_pFeatureServices = &services;
    // Adds up to 0x3891FF, which shares no bit with the default registration mask 0x6800, so those
    // answers are not built twice. Media ready, 0x20000, is in neither mask.
    std::uint32_t mask = kBitStaplingOptions | kBitPrintQualityLevels | kBitMediaColors | kBitMediaTypes |
                         kBitDependentFiles | kBitDeviceRecord;
    if (LoadCapabilityCache(DC_STAPLE, 0, 0) != S_OK && !IsFeatureAvailable(FeatureId(kDeviceStaple))) {
        mask |= kBitStaple;
    }
    RebuildAnswers(mask);
    if (m_pFeatureServices != nullptr) {
        for (const EventEnum event : {EVENT_DEVICE_DATA_MODEL_UPDATE_COMPLETE, EVENT_CURRENT_SETTINGS_FULLY_INITIALIZED,
                                      EVENT_DRIVER_UI_MAIN_OK, EVENT_DRIVER_UI_MAIN_CANCEL}) {
            m_pFeatureServices->RegisterObserver(*this, EventId(event), OBSERVER_PRIORITY_EVENT_DEFAULT);
        }
    }
}

void MSDeviceCapabilities::RebuildAnswers(std::uint32_t mask)
{
    if (m_pIntegrator == nullptr) {
        return;
    }
    if ((mask & kBitPapers) != 0) {
        BuildPaperCaps();
    }
    if ((mask & kBitBins) != 0) {
        BuildBinCaps();
    }
    if ((mask & kBitMediaTypes) != 0) {
        BuildMediaTypeCaps();
    }
    if ((mask & kBitMediaColors) != 0) {
        BuildMediaColorCaps();
    }
    if ((mask & kBitPrintQualityLevels) != 0) {
        BuildPrintQualityLevels();
    }
    if ((mask & kBitStaplingOptions) != 0) {
        BuildStaplingCapabilities();
    }
    if ((mask & kBitMediaReady) != 0) {
        BuildMediaReady();
    }
    if ((mask & kBitDependentFiles) != 0) {
        CacheDependentFiles();
    }
    // The device record owns nine bits, 0x1FF, with the same values as the presence bits 0x1 to
    // 0x100. Any one of them rebuilds the whole record: a mask of 0x2, for colour alone, is
    // enough.
    if ((mask & kBitDeviceRecord) != 0) {
        BuildDevCaps();
    }
    if ((mask & kBitResolutions) != 0) {
        CacheResolutions();
    }
    if ((mask & kBitStaple) != 0) {
        BuildStapleCaps();
    }
}

// ---- Model queries ----

ICapabilitiesIntegrator& MSDeviceCapabilities::Capabilities() const
{
    // Dereferences the integrator unchecked, so each caller must first make sure that one is
    // bound, as the queries below do.
    return m_pIntegrator->GetCapabilitiesIntegrator();
}

MediaHandler& MSDeviceCapabilities::Media() const
{
    return Capabilities().GetMediaHandler();
}

bool MSDeviceCapabilities::IsFeatureAvailable(const FeatureId& feature) const
{
    if (m_pIntegrator == nullptr) {
        return false;
    }
    const tagFeatureEnum number = feature.GetFeatureEnum();
    // A media-collection member is looked up by its path under kMediaCol, any other feature by its
    // number alone.
    const SettingIdentifier setting =
        IsDevCapsMediaColMember(number) ? SettingIdentifier(kMediaCol, number) : SettingIdentifier(number);
    return Capabilities().IsFeatureSupported(setting, true, true);
}

bool MSDeviceCapabilities::IsValueAvailable(const FeatureId& feature, const ValueId& value) const
{
    if (m_pIntegrator == nullptr) {
        return false;
    }
    // Fetches the whole list of supported values and searches it by equality; an empty list gives
    // false.
    std::vector<ValueId> values;
    Capabilities().GetSupportedValues(SettingIdentifier(feature.GetFeatureEnum()), values);
    return std::find(values.begin(), values.end(), value) != values.end();
}

// A result of 0 is ambiguous: it can be the setting's value, or mean that no feature services are
// bound yet.
std::int32_t MSDeviceCapabilities::GetIntegerSetting(const FeatureId& feature) const
{
    if (m_pFeatureServices == nullptr) {
        return 0;
    }
    std::int32_t value = 0;
    m_pFeatureServices->GetFeatures().GetIntegerFeature(feature).GetValue(value, kDevCapsNoAssert);
    return value;
}

CXString MSDeviceCapabilities::GetValueName(const ValueId& value) const
{
    CXString name;
    if (m_pIntegrator != nullptr) {
        name = Media().GetProductStringLoader().GetStringForValue(value.GetValueEnum());
    }
    // The fallback is asked only for a number that exists as a value; an unknown number without a
    // product string gives an empty name. Without an integrator the display string is the only
    // source.
    if (name.IsEmpty() && ValueId::DoesValueIdExist(value.GetValueEnum())) {
        name = value.GetDisplayString();
    }
    return name;
}

// ---- Answer buffers ----

ByteBuffer& MSDeviceCapabilities::StartAnswer(AnswerKind answer, std::size_t size)
{
    // Frees the previous buffer of this answer, so references and pointers to it end here. The
    // returned reference holds until the answer is started again or dropped.
    m_answers[answer] = std::make_unique<ByteBuffer>(size);
    return *m_answers[answer];
}

// Computes what FinishAnswer would store for the same bytes and seed, so the result can be
// compared with the CRC a blob carries. The blob must be long enough to contain its CRC field.
std::uint32_t MSDeviceCapabilities::CrcOfBlob(AnswerKind answer, const ByteBuffer& blob) const
{
    const std::size_t at = GetAnswerLayout(answer).crcOffset;
    // Works on a copy because the field has to be zeroed and the caller's blob must stay as it is.
    ByteBuffer zeroed = blob;
    std::memset(zeroed.GetData() + at, 0, sizeof(std::uint32_t));
    return Crc32::GetCrc(zeroed.GetData(), zeroed.GetSize(), m_uiCrcSeed);
}

// Must run after the last byte of the answer is written, since a later change would leave the
// stored CRC wrong. The answer must have been started, as the buffer is used without a null check.
void MSDeviceCapabilities::FinishAnswer(AnswerKind answer)
{
    ByteBuffer& blob = *m_answers[answer];
    const std::size_t at = GetAnswerLayout(answer).crcOffset;
    // The field counts as 0 in its own CRC; otherwise an old value in it would alter the result.
    // For papers it is at offset 4, behind formsCrc, and for the other answers at 0.
    std::memset(blob.GetData() + at, 0, sizeof(std::uint32_t));
    const std::uint32_t crc = Crc32::GetCrc(blob.GetData(), blob.GetSize(), m_uiCrcSeed);
    std::memcpy(blob.GetData() + at, &crc, sizeof crc);
    // Rebuilding identical bytes sets no bit and so asks for no new write. A bit that is already
    // set stays set, since nothing is cleared here.
    if (crc != m_crcs[answer].built) {
        m_uiCacheStateMask |= GetAnswerLayout(answer).bit;
        m_crcs[answer].built = crc;
    }
}

void MSDeviceCapabilities::DropAnswer(AnswerKind answer)
{
    m_answers[answer].reset();
    // Set without comparing CRCs, because no bytes are left to compute one from.
    m_uiCacheStateMask |= GetAnswerLayout(answer).bit;
}

bool MSDeviceCapabilities::HoldsRecords(AnswerKind answer) const
{
    const ByteBuffer* blob = m_answers[answer].get();
    // Validity is tested before the count, which may only be read from a valid blob. A list with a
    // count of 0 holds nothing, while a valid fixed record counts as 1 and so gives true.
    return blob != nullptr && IsAnswerBlobValid(answer, *blob) && GetAnswerRecordCount(answer, *blob) > 0;
}
