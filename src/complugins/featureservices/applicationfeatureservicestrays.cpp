// ApplicationFeatureServices: trays and their bins, tray mappings and the
// device's resolutions. The tray work is the tray handler's; here are the
// fixed answers for the "automatic" tray and bin 15, and the answers when
// there is no handler.
#include "complugins/featureservices/applicationfeatureservices.h"

#include <algorithm>

#include "complugins/devicecapabilities/mscacheddevicecapabilities.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/featureservices/trayhandler.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/resolutionfeatureref.h"
#include "toolbelt/productstringloader.h"

using namespace DataModelIds;

namespace {

constexpr auto kServicesAutomaticTray = static_cast<tagValueEnum>(7165);
constexpr auto kServicesPrinterResolution = static_cast<tagFeatureEnum>(94);
constexpr std::uint32_t kServicesFormSourceBin = 15;
constexpr std::int32_t kServicesDotsPerInch = 3;
constexpr std::int32_t kServicesDefaultDpi = 600;

}  // namespace

// For look-ups that depend on tray names or bins: the names are loaded before the handler is
// handed out. The result is null when there is no handler, and each caller has its own answer for
// that. The setters take the handler directly and skip the loading.
TrayHandler* ApplicationFeatureServices::LoadedTrayHandler()
{
    TrayHandler* handler = GetTrayHandler(false);
    if (handler != nullptr) {
        handler->EnsureTrayNamesLoaded();
    }
    return handler;
}

// ---- Bins and tray values ----

std::uint32_t ApplicationFeatureServices::GetMsBinIdForTrayValue(const ValueId& tray, bool ignoreUserMappings)
{
    TrayHandler* handler = LoadedTrayHandler();
    // A result of 0 also stands for "no handler", so it does not prove that a bin 0 exists.
    return handler != nullptr ? handler->GetMsBinIdForTrayValue(tray, ignoreUserMappings) : 0;
}

ValueId ApplicationFeatureServices::GetTrayValueForMsBinId(std::uint32_t msBinId)
{
    TrayHandler* handler = LoadedTrayHandler();
    if (handler == nullptr) {
        return ValueId(VALUE_ENUM_UNSPECIFIED);
    }
    // The automatic tray is set beforehand, so it is the answer for bin 15 without a look-up, and
    // also for another bin if the look-up leaves the variable alone.
    tagValueEnum tray = kServicesAutomaticTray;
    if (msBinId != kServicesFormSourceBin) {
        handler->FindTrayValueForMsBinId(msBinId, tray);
    }
    return ValueId(tray);
}

tagValueEnum ApplicationFeatureServices::GetTrayValueEnumForMsBinId(std::uint32_t msBinId)
{
    TrayHandler* handler = LoadedTrayHandler();
    // Starts from unspecified, and bin 15 is looked up like the rest. A caller that must notice an
    // unknown bin uses this method; GetTrayValueForMsBinId answers with the automatic tray
    // instead.
    tagValueEnum tray = VALUE_ENUM_UNSPECIFIED;
    if (handler != nullptr) {
        handler->FindTrayValueForMsBinId(msBinId, tray);
    }
    return tray;
}

bool ApplicationFeatureServices::IsMsBinIdMapped(std::uint32_t msBinId)
{
    TrayHandler* handler = GetTrayHandler(false);
    if (handler == nullptr) {
        return false;
    }
    // Bin 15 is answered before the tray names are loaded, which is why this method does not start
    // from LoadedTrayHandler. Without a handler, even bin 15 is not mapped.
    if (msBinId == kServicesFormSourceBin) {
        return true;
    }
    handler->EnsureTrayNamesLoaded();
    return handler->HasMsBinId(msBinId);
}

bool ApplicationFeatureServices::IsTrayValueMapped(const ValueId& tray)
{
    TrayHandler* handler = GetTrayHandler(false);
    if (handler == nullptr) {
        return false;
    }
    // The counterpart of the bin 15 case in IsMsBinIdMapped: the automatic tray counts as mapped
    // as soon as there is a handler, with no names loaded.
    if (tray.GetValueEnum() == kServicesAutomaticTray) {
        return true;
    }
    handler->EnsureTrayNamesLoaded();
    return handler->HasTrayValue(tray);
}

// ---- Names and media types ----

CXString ApplicationFeatureServices::GetTrayNameForMsBinId(std::uint32_t msBinId)
{
    TrayHandler* handler = LoadedTrayHandler();
    return handler != nullptr ? handler->GetTrayNameForMsBinId(msBinId) : CXString();
}

CXString ApplicationFeatureServices::GetTrayDisplayName(const ValueId& tray, bool ignoreUserMappings)
{
    TrayHandler* handler = LoadedTrayHandler();
    return handler != nullptr ? handler->GetTrayName(tray, ignoreUserMappings) : CXString();
}

tagValueEnum ApplicationFeatureServices::GetTrayMediaType(const ValueId& tray)
{
    // The media type is asked for without loading the tray names first. Unspecified is the answer
    // when there is no handler.
    TrayHandler* handler = GetTrayHandler(false);
    return handler != nullptr ? handler->GetTrayMediaType(tray) : VALUE_ENUM_UNSPECIFIED;
}

bool ApplicationFeatureServices::IsTrayMediaType(const ValueId& tray)
{
    TrayHandler* handler = GetTrayHandler(false);
    return handler != nullptr && handler->IsTrayMediaType(tray);
}

void ApplicationFeatureServices::ResetTrayName(const ValueId& tray, std::uint32_t msBinId)
{
    if (TrayHandler* handler = GetTrayHandler(false)) {
        // Resetting means storing the product's own text for the tray value as its name, by the
        // same handler call as SetTrayNameForValue. Without product strings the name passed is
        // empty.
        handler->SetTrayNameForValue(
            tray, msBinId, m_pProductStrings != nullptr ? m_pProductStrings->GetStringForValue(tray.GetValueEnum())
                                                        : CXString());
    }
}

void ApplicationFeatureServices::SetTrayNameForValue(const ValueId& tray, std::uint32_t msBinId, const CXString& name)
{
    if (TrayHandler* handler = GetTrayHandler(false)) {
        handler->SetTrayNameForValue(tray, msBinId, name);
    }
}

void ApplicationFeatureServices::SetTrayNameForMsBinId(tagValueEnum tray, std::uint32_t msBinId, const CXString& name)
{
    if (TrayHandler* handler = GetTrayHandler(false)) {
        handler->SetTrayName(tray, msBinId, name);
    }
}

void ApplicationFeatureServices::RebuildTrayMappings()
{
    if (TrayHandler* handler = GetTrayHandler(false)) {
        handler->UpdateTrayCapabilities();
    }
}

// ---- User mappings ----

bool ApplicationFeatureServices::IsTrayMappingEnabled()
{
    TrayHandler* handler = GetTrayHandler(false);
    if (handler == nullptr) {
        return false;
    }
    // Loaded before the test, since the handler's list could otherwise be empty only because
    // nobody had read it yet. Mapping counts as enabled when there is at least one entry.
    handler->LoadUserTrayMappings();
    return !handler->GetUserMappings().empty();
}

void ApplicationFeatureServices::GetTrayMappings(std::vector<_tag_InputBinRec>& mappings)
{
    if (TrayHandler* handler = LoadedTrayHandler()) {
        // Replaces the caller's list and does not add to it. Without a handler the list keeps what
        // it held, so callers should pass an empty one.
        mappings = handler->GetUserMappings();
    }
}

bool ApplicationFeatureServices::SetTrayMappings(const CXString& mappingName,
                                                 const std::vector<_tag_InputBinRec>& mappings)
{
    TrayHandler* handler = GetTrayHandler(false);
    if (handler == nullptr) {
        return false;
    }
    // The save call receives only the name, so the new mappings must be in the handler before it.
    // If saving fails the result is false, but the handler keeps the new mappings and name.
    handler->SetUserMappings(mappings);
    handler->SetMappingName(mappingName);
    return handler->SaveUserTrayMappings(mappingName);
}

bool ApplicationFeatureServices::SaveTrayMappings(const CXString& mappingName)
{
    TrayHandler* handler = GetTrayHandler(false);
    // Saves under the given name without setting it as the handler's mapping name, which
    // SetTrayMappings does.
    return handler != nullptr && handler->SaveUserTrayMappings(mappingName);
}

CXString ApplicationFeatureServices::GetTrayMappingName()
{
    TrayHandler* handler = LoadedTrayHandler();
    // A name is reported only together with mappings, so one left in the handler after its
    // mappings are gone does not show.
    return handler != nullptr && !handler->GetUserMappings().empty() ? handler->GetMappingName() : CXString();
}

CXString ApplicationFeatureServices::DescribeTrayMapping(std::uint32_t msBinId)
{
    TrayHandler* handler = LoadedTrayHandler();
    if (handler == nullptr) {
        return CXString("No mapping debug entries");
    }
    return DescribeTrayMappingRecord(handler->FindUserMapping(msBinId), msBinId);
}

// ---- Resolutions ----

void ApplicationFeatureServices::LoadResolutionRecords(bool createHolder)
{
    // The same rule as for the papers: with feature services present the records count as loaded
    // and the device is not asked, so m_deviceResolutions can stay empty.
    m_bDeviceResolutionsLoaded = m_bDeviceResolutionsLoaded || m_pFeatureServices != nullptr;
    if (m_bDeviceResolutionsLoaded || !IsPrinterHandleValid()) {
        return;
    }
    if (XDevmode* devmode = GetXDevmode(createHolder)) {
        MsCachedDeviceCapabilities cached(devmode, GetMSDeviceCapabilities()->GetDevmodeBlobMode());
        m_deviceResolutions = cached.GetResolutionEnums(m_hPrinter);
        // An empty answer is not remembered as loaded, so the next call tries again.
        m_bDeviceResolutionsLoaded = !m_deviceResolutions.empty();
    }
}

Resolution ApplicationFeatureServices::GetDefaultResolution()
{
    // 600 x 600 dots per inch is the answer if no source below supplies another.
    Resolution resolution(kServicesDefaultDpi, kServicesDefaultDpi, kServicesDotsPerInch);
    // The source data integrator takes precedence, and the device's records are not read when it
    // is there.
    if (m_pSourceDataIntegrator != nullptr) {
        m_pSourceDataIntegrator->GetDefaultSettings()
            .GetResolutionFeature(FeatureId(kServicesPrinterResolution))
            .GetDefaultValue(resolution, static_cast<UnsupportedFeatureAssertEnum>(4));
        return resolution;
    }
    LoadResolutionRecords(true);
    // The first record of kind 0 wins, so the order in which the device lists its resolutions
    // matters.
    const auto found = std::find_if(m_deviceResolutions.begin(), m_deviceResolutions.end(),
                                    [](const DevCapsResolutionRec& record) { return record.kind == 0; });
    if (found != m_deviceResolutions.end()) {
        resolution = Resolution(found->x, found->y, kServicesDotsPerInch);
    }
    return resolution;
}

bool ApplicationFeatureServices::IsResolutionSupported(const Resolution& resolution)
{
    // With an integrator whole Resolution objects are compared, and the device's records play no
    // part.
    if (ICapabilitiesIntegrator* capabilities = GetCapabilitiesIntegrator()) {
        std::vector<Resolution> supported;
        capabilities->GetResolutions(SettingIdentifier(kServicesPrinterResolution), supported);
        return std::find(supported.begin(), supported.end(), resolution) != supported.end();
    }
    LoadResolutionRecords(true);
    return std::any_of(m_deviceResolutions.begin(), m_deviceResolutions.end(),
                       [&resolution](const DevCapsResolutionRec& r) {
                           // x is the cross-feed and y the feed direction, so a record of 600 x
                           // 1200 does not support 1200 x 600. The unit is not compared here.
                           return r.x == resolution.GetCrossFeedValue() && r.y == resolution.GetFeedValue();
                       });
}
