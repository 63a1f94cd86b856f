/*
 * Carries print settings from the data model or a saved settings list into a DEVMODE, which it
 * reaches through a layer object, and reads single values back. Both bulk writers walk the layer's
 * feature list, write the rows that the requested kind selects, and then handle settings derived
 * from other features: input bin, edge-to-edge and sides. The data-model writer also sets the
 * paper size, last. Single writes go through SetMsFeatureValue or SetMsOptionFeatureValue, which
 * keep the two colour settings in step. Layer, services and XDevmode must share one DEVMODE, so a
 * new one goes in through SetDevmode.
 */
#include "complugins/devmode/msdevmodevaluemapper.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "complugins/compluginsexceptions.h"
#include "complugins/devmode/msdevmodebase.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/pagesize.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/mediahandler.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/productdata.h"
#include "toolbelt/throwexception.h"

using namespace DataModelIds;

namespace {

const char* const kMapperSource = "msdevmodevaluemapper";

constexpr auto MapperFeature(int feature) { return static_cast<tagFeatureEnum>(feature); }
constexpr auto MapperValue(int value) { return static_cast<tagValueEnum>(value); }

// These numbers are passed to the layer, while the tagFeatureEnum constants below are asked of the
// data model or the saved list. A feature-list row with inDataModel 1 uses one number for both.
constexpr std::int32_t kMapperInputBin = 7;
constexpr std::int32_t kMapperColorMode = 9;
constexpr std::int32_t kMapperSidesImaged = 10;
constexpr std::int32_t kMapperUniColorPrintingMode = 34;
constexpr std::int32_t kMapperEdgeToEdge = 35;
constexpr tagFeatureEnum kMapperSides = MapperFeature(46);
constexpr tagFeatureEnum kMapperTonerSaver = MapperFeature(150);
constexpr tagFeatureEnum kMapperMediaSizeOption = MapperFeature(168);
constexpr tagFeatureEnum kMapperInputTray = MapperFeature(193);
constexpr tagFeatureEnum kMapperPaperSourceCol = MapperFeature(201);
constexpr tagFeatureEnum kMapperMediaCol = MapperFeature(210);
constexpr tagFeatureEnum kMapperMargins = MapperFeature(311);
constexpr tagFeatureEnum kMapperApplicationCol = MapperFeature(478);

constexpr std::int32_t kMapperUnspecified = 5001;
constexpr std::int32_t kMapperOneSided = 5420;
constexpr std::int32_t kMapperTwoSidedLongEdge = 5421;
constexpr std::int32_t kMapperTwoSidedShortEdge = 5422;
constexpr std::int32_t kMapperEdgeToEdgeOff = 5260;
constexpr std::int32_t kMapperEdgeToEdgeOn = 5261;
constexpr std::int32_t kMapperMonochromeGrayscale = 5971;
constexpr std::int32_t kMapperMonochromeCustom = 5972;
constexpr std::int32_t kMapperMixedSizes = 6732;
constexpr std::int32_t kMapperTonerSaverStandard = 7060;
constexpr std::int32_t kMapperTrayAutomatic = 7165;
constexpr std::int32_t kMapperMarginsStandard = 8010;
constexpr std::int32_t kMapperMarginsNone = 8011;
constexpr std::int32_t kMapperFormSourceBin = 15;
constexpr SHORT kMapperUserPaper = 256;
constexpr DWORD kMapperDimensionBits = DM_PAPERLENGTH | DM_PAPERWIDTH;

constexpr auto kMapperNoAssert = static_cast<UnsupportedFeatureAssertEnum>(4);

std::int16_t MapperTenths(const Dimension& length)
{
    // DEVMODE lengths are 16-bit tenths of a millimetre: 215.9 mm becomes 2159, while 3500 mm
    // would be 35000 and is held at 32767 instead of wrapping to a negative number.
    const std::int32_t tenths = length.GetValue(DU_TENTHS_OF_MILLIMETRE).GetIntValue(0.499999);
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(tenths, 0, std::numeric_limits<std::int16_t>::max()));
}

// The bin of a tray value: 15 for no tray and "automatic", and for a tray
// that maps to no bin.
template <class Lookup>
std::int32_t MapperBinOfTray(std::int32_t tray, Lookup lookup)
{
    // Neither value names a particular tray, so the lookup is not asked. The callers supply it
    // because one maps trays through the media handler and the other through the services.
    if (tray == kMapperUnspecified || tray == kMapperTrayAutomatic) {
        return kMapperFormSourceBin;
    }
    const std::uint32_t bin = lookup(ValueId(MapperValue(tray)));
    return bin == 0 ? kMapperFormSourceBin : static_cast<std::int32_t>(bin);
}

bool IsMapperCustomSize(const DEVMODEW& dm)
{
    // The paper id alone is not enough: unless both dimension bits are set, the width and length
    // do not count as a custom size.
    return dm.dmPaperSize == kMapperUserPaper && (dm.dmFields & kMapperDimensionBits) == kMapperDimensionBits;
}

void SetMapperFormName(DEVMODEW& dm, const CXString& name)
{
    // Clearing the whole field removes the tail of a longer old name and supplies the terminator,
    // since at most CCHFORMNAME - 1 units are copied. An empty name just clears the field.
    std::memset(dm.dmFormName, 0, sizeof dm.dmFormName);
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(name.GetLength()), CCHFORMNAME - 1);
    std::memcpy(dm.dmFormName, name.Str().data(), length * sizeof(WCHAR));
}

}  // namespace

MsDevmodeValueMapper::MsDevmodeValueMapper(MsDevmodeBase* layer, XDevmode* devmode,
                                           ApplicationFeatureServices* services)
    : m_pLayer(layer), m_pXDevmode(devmode), m_pServices(services)
{
}

MsDevmodeValueMapper::~MsDevmodeValueMapper() = default;

CXString MsDevmodeValueMapper::GetDevmodeFormName(const DEVMODEW& devmode)
{
    // The field may be full and have no terminator, so the scan stops at CCHFORMNAME. Such a
    // 32-unit name comes back whole, and SetMsPaperSizeFeaturesCurrentValues refuses it as too
    // long.
    std::size_t length = 0;
    while (length < CCHFORMNAME && devmode.dmFormName[length] != 0) {
        ++length;
    }
    return CXString(devmode.dmFormName, length);
}

bool MsDevmodeValueMapper::KindSelects(std::int32_t kind, std::int32_t publicField)
{
    switch (kind) {
    case kWritePublicFields:
        return publicField == 1;
    case kWritePrivateSettings:
        return publicField == 0;
    default:
        // Any kind other than the two above selects every row.
        return true;
    }
}

// ---- Reads ----

std::int32_t MsDevmodeValueMapper::GetMsOptionFeatureDefault(std::int32_t feature, bool& found)
{
    return m_pLayer->GetMsOptionFeatureDefaultValue(feature, 0, found);
}

std::int32_t MsDevmodeValueMapper::GetMsOptionFeatureAltDefault(std::int32_t feature, bool& found)
{
    // Differs from GetMsOptionFeatureDefault only in the 1, which asks for a value enum instead of
    // the DEVMODE's own number.
    return m_pLayer->GetMsOptionFeatureDefaultValue(feature, 1, found);
}

std::int32_t MsDevmodeValueMapper::GetMsOptionFeatureDefaultValue(std::int32_t feature, std::int32_t asValueEnum,
                                                                  bool& found)
{
    return m_pLayer->GetMsOptionFeatureDefaultValue(feature, asValueEnum, found);
}

std::int32_t MsDevmodeValueMapper::GetMsOptionFeatureValue(std::int32_t feature)
{
    return m_pLayer->GetMsFeatureValue(feature, 1);
}

std::int32_t MsDevmodeValueMapper::GetMsFeatureValue(std::int32_t feature)
{
    return m_pLayer->GetMsFeatureValue(feature, 1);
}

std::int32_t MsDevmodeValueMapper::GetValuEnumFromMsInputBinId(std::uint32_t msBinId)
{
    // 0 stands both for missing services and for a bin without a tray value, and both throw, so a
    // caller never receives 0. The opposite direction, MapperBinOfTray, falls back to bin 15
    // instead.
    const std::int32_t value = m_pServices != nullptr ? m_pServices->GetTrayValueForMsBinId(msBinId).GetValueEnum() : 0;
    if (value == 0) {
        ThrowTavikException<ExceptionMicrosoftDevmodeValueMappingFailed>(
            kMapperSource, __LINE__, "MsDevmodeValueMapper::GetValuEnumFromMsInputBinId");
    }
    return value;
}

// ---- Writes ----

void MsDevmodeValueMapper::SetMsPaperSize(PageSizeTypeEnum type, std::int32_t msPaperId, std::int16_t width,
                                          std::int16_t length, const CXString& formName)
{
    SetMsPaperSizeFeaturesCurrentValues(type, msPaperId, width, length, formName, true);
}

void MsDevmodeValueMapper::SetMsPaperSizeFeaturesCurrentValues(PageSizeTypeEnum type, std::int32_t msPaperId,
                                                               std::int16_t width, std::int16_t length,
                                                               const CXString& formName, bool commit)
{
    const char* const method = "MsDevmodeValueMapper::SetMsPaperSizeFeaturesCurrentValues";
    // Both checks come before any field changes.
    const bool bothSides = width != 0 && length != 0;
    const bool noSide = width == 0 && length == 0;
    // An id may come without dimensions but not with just one, and without an id both are needed.
    // Id 9 with 0 x 0 passes, id 0 with 2100 x 2970 passes, and id 9 with 2100 x 0 throws.
    if (msPaperId == 0 ? !bothSides : !(bothSides || noSide)) {
        ThrowTavikException<ExceptionInvalidPaperSizeData>(kMapperSource, __LINE__, method);
    }
    // 31 units is the longest name that leaves room for the terminator in the 32-unit field.
    if (formName.GetLength() >= static_cast<int>(CCHFORMNAME)) {
        ThrowTavikException<ExceptionInvalidFormName>(kMapperSource, __LINE__, method);
    }
    DEVMODEW& dm = *m_pLayer->GetDevmode();
    // The test sees the DEVMODE as it was before the call: one that already holds a custom size
    // stays in that form whatever type is passed. The paper id and form name arguments are not
    // stored on this branch.
    if (IsMapperCustomSize(dm) || type == PAGE_SIZE_TYPE_TRANSIENT) {
        dm.dmPaperSize = kMapperUserPaper;
        dm.dmPaperWidth = width;
        dm.dmPaperLength = length;
        dm.dmFields |= kMapperDimensionBits;
        SetMapperFormName(dm, CXString());
        // With these bits off, the dimensions alone describe the sheet. IsMapperCustomSize does
        // not look at DM_PAPERSIZE, so clearing it does not hide the custom size from a later
        // call.
        dm.dmFields &= ~(DM_FORMNAME | DM_PAPERSIZE);
    } else {
        // Kept before the id is overwritten, because the form name is replaced only when the id
        // changes: writing 9 over 9 leaves the name as it was.
        const SHORT previous = dm.dmPaperSize;
        dm.dmPaperSize = static_cast<SHORT>(msPaperId);
        dm.dmFields |= DM_PAPERSIZE;
        dm.dmPaperLength = length;
        dm.dmPaperWidth = width;
        if (type == PAGE_SIZE_TYPE_TAVIK_CUSTOM) {
            // The bits are set even when the id stays the same, so that new dimensions under one
            // id take effect.
            dm.dmFields |= kMapperDimensionBits;
            if (dm.dmPaperSize != previous) {
                SetMapperFormName(dm, CXString());
                dm.dmFields &= ~DM_FORMNAME;
            }
        } else if (dm.dmPaperSize != previous) {
            // The dimension bits must go when a new id comes in, because dimensions marked as
            // valid override the size that dmPaperSize names. The numbers stay in the fields but
            // no longer count.
            dm.dmFields &= ~kMapperDimensionBits;
            SetMapperFormName(dm, formName);
            dm.dmFields |= DM_FORMNAME;
        }
    }
    // Without commit the fields stay just as written above, and resolving them is left to the
    // caller.
    if (commit) {
        ResolveMsPaperSize();
    }
}

void MsDevmodeValueMapper::ResolveMsPaperSize()
{
    XDevmode::ResolvePaperSize(m_pLayer->GetPrinterHandle(), m_pLayer->GetDevmode(), m_pServices);
}

void MsDevmodeValueMapper::SyncPaperSizeFromDevmode(DEVMODEW* devmode)
{
    // Works on the DEVMODE passed in, not on the layer's, and does nothing for null. The layer may
    // be absent here; the resolver then gets a null printer handle.
    if (devmode != nullptr) {
        XDevmode::ResolvePaperSize(m_pLayer != nullptr ? m_pLayer->GetPrinterHandle() : nullptr, devmode, m_pServices);
    }
}

void MsDevmodeValueMapper::SetMsOptionFeatureValue(std::int32_t feature, std::int32_t valueEnum)
{
    // The requested feature is written first, then its colour partner. The partner goes straight
    // to the layer and not through this method, so the two cannot set each other off in a loop.
    m_pLayer->SetMsFeatureValue(feature, valueEnum, 1);
    SyncMsColorModeFeatures(feature, valueEnum);
}

void MsDevmodeValueMapper::SetMsFeatureValue(std::int32_t feature, std::int32_t value)
{
    m_pLayer->SetMsFeatureValue(feature, value, 1);
    SyncMsColorModeFeatures(feature, value);
}

void MsDevmodeValueMapper::SyncMsColorModeFeatures(std::int32_t feature, std::int32_t valueEnum)
{
    // The partner is written only if the layer lists it. Monochrome 5971 becomes 5972 on feature
    // 34 when custom halftoning is supported and the toner saver is standard; otherwise the value
    // passes unchanged. The null tests must stay ahead of the calls they guard.
    if (feature == kMapperColorMode && m_pLayer->FindFeatureListEntry(kMapperUniColorPrintingMode) != nullptr) {
        std::int32_t mode = valueEnum;
        // The custom halftone stands for monochrome while the toner saver
        // is at its standard setting.
        if (mode == kMapperMonochromeGrayscale && m_pServices != nullptr && m_pServices->m_pProductData != nullptr &&
            m_pServices->m_pProductData->DoesDriverSupportPCL5CustomHalftoning() && m_pXDevmode != nullptr &&
            m_pXDevmode->GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kMapperTonerSaver)) ==
                kMapperTonerSaverStandard) {
            mode = kMapperMonochromeCustom;
        }
        m_pLayer->SetMsFeatureValue(kMapperUniColorPrintingMode, mode, 1);
    } else if (feature == kMapperUniColorPrintingMode && m_pLayer->FindFeatureListEntry(kMapperColorMode) != nullptr) {
        // The way back undoes that substitution: 5972 on feature 34 gives 5971 on feature 9, and
        // other values are copied.
        m_pLayer->SetMsFeatureValue(kMapperColorMode,
                                    valueEnum == kMapperMonochromeCustom ? kMapperMonochromeGrayscale : valueEnum, 1);
    }
}

void MsDevmodeValueMapper::ReplaceDuplexMark(std::int32_t sides)
{
    // The workflow marks dmDuplex -1 while it loads the administrator's
    // document defaults, so that the DEVMODE's duplex does not override
    // them; the mark is for that load alone and never stays in a DEVMODE
    // written from the settings.
    const DEVMODEW* devmode = m_pLayer->GetDevmode();
    // DMDUP_SIMPLEX (1), DMDUP_VERTICAL (2) and DMDUP_HORIZONTAL (3).
    const bool held = devmode->dmDuplex >= 1 && devmode->dmDuplex <= 3;
    // A dmDuplex of 2 is kept, and -1 is replaced with or without DM_DUPLEX. A 0 is replaced only
    // if DM_DUPLEX marks the field as valid; without the bit it is left alone.
    if (devmode->dmDuplex != -1 && (held || (devmode->dmFields & DM_DUPLEX) == 0)) {
        return;
    }
    // The caller may pass a default from the data model, so a value outside the three known ones
    // becomes one-sided instead of reaching the layer.
    const bool known = sides == kMapperOneSided || sides == kMapperTwoSidedLongEdge || sides == kMapperTwoSidedShortEdge;
    SetMsOptionFeatureValue(kMapperSidesImaged, known ? sides : kMapperOneSided);
}

void MsDevmodeValueMapper::SetApplicationFeatureServices(ApplicationFeatureServices* services)
{
    m_pServices = services;
}

bool MsDevmodeValueMapper::SetDevmode(DEVMODEW* devmode)
{
    // Layer, services and XDevmode each work on a DEVMODE, so all three are moved together; one
    // left behind would go on using the old buffer.
    m_pLayer->SetDevmode(devmode);
    if (m_pServices != nullptr) {
        // The services take the DEVMODE and make their XDevmode over it on
        // next use; the data model they serve stays bound.
        FeatureServices* const featureServices = m_pServices->GetFeatureServices();
        ICapabilitiesIntegrator* const capabilities = m_pServices->GetCapabilitiesIntegrator();
        SourceDataIntegratorInterfaces* const integrator = m_pServices->GetSourceDataIntegrator();
        DataModelFeatureServices* const dataModelServices = m_pServices->GetDataModelFeatureServices();
        // The four interfaces are read out before Rebind and handed back after it, so this order
        // matters. Capabilities are reloaded last, once the services have both the new DEVMODE and
        // the interfaces.
        m_pServices->Rebind(m_pServices->m_pProductData, m_pServices->GetProductStringLoader(), devmode,
                            m_pServices->GetPrinterHandle());
        m_pServices->SetDataModelInterfaces(featureServices, capabilities, integrator, dataModelServices);
        m_pServices->ResetAndReloadDeviceCapabilities();
    }
    // The result is also false when there is no XDevmode, although the layer and any services have
    // already been moved by then.
    return m_pXDevmode != nullptr && m_pXDevmode->AttachDevmode(devmode);
}

// ---- The data model into the DEVMODE ----

void MsDevmodeValueMapper::WriteDataModelSettingsToMsDevmode(FeatureServices& services, std::int32_t kind,
                                                             bool useDefaults)
{
    // The list's rows are written first and the derived settings after them, so a derived value
    // wins where a row wrote the same feature. The paper size comes last and ends by resolving the
    // DEVMODE.
    const ListOfFeaturesRef settings = services.GetFeatures();
    for (const MsDevmodeFeatureRow& row : m_pLayer->GetFeatureList()) {
        if (row.inDataModel != 1 || !KindSelects(kind, row.publicField)) {
            continue;
        }
        const FeatureId feature(MapperFeature(row.feature));
        // A row without a value table holds a plain integer; a row with one holds an option, whose
        // value is a value enum.
        if (row.valueTable == nullptr) {
            const IntegerFeatureRef integer = settings.GetIntegerFeature(feature);
            std::int32_t value = 0;
            // The default steps in only for an unspecified integer and only on request. The option
            // branch below applies the same rule to 5001.
            if (!integer.IsSpecified() && useDefaults) {
                integer.GetDefaultValue(value, kMapperNoAssert);
            } else {
                integer.GetValue(value, kMapperNoAssert);
            }
            SetMsFeatureValue(row.feature, value);
            continue;
        }
        const OptionFeatureRef option = settings.GetOptionFeature(feature);
        std::int32_t value = option.GetValue().GetValueEnum();
        if (value == kMapperUnspecified && useDefaults) {
            value = option.GetDefaultValue().GetValueEnum();
        }
        // An option that the data model does not support is not written, so the DEVMODE keeps what
        // it has.
        if (services.IsFeatureSupported(SettingIdentifier(feature.GetFeatureEnum()), true)) {
            SetMsOptionFeatureValue(row.feature, value);
        }
    }
    MediaHandler& media = services.GetMediaHandlerRef();
    // The tray in the media collection decides the bin only where the paper-source collection is
    // not supported. Tray 7165 gives bin 15, as does a tray for which the media handler answers 0.
    if (kind != kWritePrivateSettings && !services.IsFeatureSupported(SettingIdentifier(kMapperPaperSourceCol), true)) {
        const std::int32_t tray =
            settings.GetOptionFeatureFromContext(SettingIdentifier(kMapperMediaCol, kMapperInputTray))
                .GetValue()
                .GetValueEnum();
        SetMsFeatureValue(kMapperInputBin, MapperBinOfTray(tray, [&](const ValueId& value) {
                              return media.GetMsTrayId(value, false);
                          }));
    }
    // Only 8011 turns edge-to-edge on; any other margins value, unspecified included, writes 5260.
    // The saved-list writer differs: it leaves the setting alone unless the value is 8010 or 8011.
    if (kind != kWritePublicFields && m_pLayer->FindFeatureListEntry(kMapperEdgeToEdge) != nullptr &&
        services.IsFeatureSupported(SettingIdentifier(kMapperMargins), true)) {
        const bool none = settings.GetOptionFeature(FeatureId(kMapperMargins)).GetValue().GetValueEnum() ==
                          kMapperMarginsNone;
        SetMsOptionFeatureValue(kMapperEdgeToEdge, none ? kMapperEdgeToEdgeOn : kMapperEdgeToEdgeOff);
    }
    if (kind != kWritePrivateSettings) {
        const OptionFeatureRef sidesFeature = settings.GetOptionFeature(FeatureId(kMapperSides));
        const std::int32_t sides = sidesFeature.GetValue().GetValueEnum();
        if (sides != kMapperUnspecified) {
            SetMsOptionFeatureValue(kMapperSidesImaged, sides);
        } else {
            // With no sides chosen, a valid duplex already in the DEVMODE stays; the value passed
            // here only replaces a mark or an invalid entry. The default is asked for only if the
            // feature is supported.
            ReplaceDuplexMark(services.IsFeatureSupported(SettingIdentifier(kMapperSides), true)
                                  ? sidesFeature.GetDefaultValue().GetValueEnum()
                                  : kMapperOneSided);
        }
    }
    // The tests above rule out one kind, but this one names the kinds it accepts, so an unknown
    // kind gets no paper size.
    if (kind == kWriteAll || kind == kWritePublicFields) {
        const ValueId size =
            settings
                .GetOptionFeatureFromContext(
                    SettingIdentifier(kMapperApplicationCol, kMapperMediaCol, kMapperMediaSizeOption))
                .GetValue();
        // Neither value names a single sheet size, so the DEVMODE keeps its paper.
        if (size.GetValueEnum() != kMapperUnspecified && size.GetValueEnum() != kMapperMixedSizes) {
            const PageSize page = media.GetPageSize(size);
            // Id and dimensions are passed together because an id of 0 is accepted only with both
            // sides given.
            SetMsPaperSize(page.GetType(), page.GetMsId(), MapperTenths(page.GetWidth()),
                           MapperTenths(page.GetLength()), GetDevmodeFormName(*m_pLayer->GetDevmode()));
        }
    }
}

// ---- A saved list into the DEVMODE ----

void MsDevmodeValueMapper::GetCurrentSettingsFromSavedSettingsAttributeBytesAndWriteToMsDevmode(
    AttributeBytesReader& reader, std::int32_t kind)
{
    const char* const method = "MsDevmodeValueMapper::GetCurrentSettingsFromSavedSettingsAttributeBytesAndWriteToMsDevmode";
    // One try block covers the whole list, so the first failure ends the work, and what was
    // written before it stays in the DEVMODE.
    try {
        for (const MsDevmodeFeatureRow& row : m_pLayer->GetFeatureList()) {
            if (row.inDataModel != 1 || !KindSelects(kind, row.publicField)) {
                continue;
            }
            const AttributeBytesFeatureId id(row.feature);
            if (row.valueTable == nullptr) {
                // A list without the setting leaves the field as it is.
                bool found = false;
                const std::int32_t value = reader.GetIntegerValueFromAttributeBytes(id, &found);
                if (found) {
                    SetMsFeatureValue(row.feature, value);
                }
                continue;
            }
            const std::int32_t value = reader.GetOptionValueFromAttributeBytes(id);
            // An unspecified option is skipped and no default takes its place, unlike in the
            // data-model writer with useDefaults. The layer's own support test decides here, as
            // there is no data model to ask.
            if (value != kMapperUnspecified && m_pLayer->IsMsFeatureSupported(row.feature)) {
                SetMsOptionFeatureValue(row.feature, value);
            }
        }
        // The tray counts only if the list gives no paper source. A list without a media
        // collection leaves the bin as it is, whereas a collection whose tray is unspecified gives
        // bin 15.
        if (kind != kWritePrivateSettings &&
            reader.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kMapperPaperSourceCol)) ==
                kMapperUnspecified) {
            if (const std::unique_ptr<AttributeBytesIndexedList> media =
                    reader.GetCollectionFromAttributeBytes(AttributeBytesFeatureId(kMapperMediaCol))) {
                const std::int32_t tray = media->GetOptionValue(AttributeBytesFeatureId(kMapperInputTray), nullptr);
                // Without services the lookup answers 0, which MapperBinOfTray turns into bin 15.
                SetMsFeatureValue(kMapperInputBin, MapperBinOfTray(tray, [&](const ValueId& value) {
                                      return m_pServices != nullptr ? m_pServices->GetMsBinIdForTrayValue(value, false)
                                                                    : 0u;
                                  }));
            }
        }
        if (kind != kWritePublicFields && m_pLayer->FindFeatureListEntry(kMapperEdgeToEdge) != nullptr &&
            m_pLayer->IsMsFeatureSupported(kMapperEdgeToEdge)) {
            const std::int32_t margins = reader.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kMapperMargins));
            // 8011 writes 5261 and 8010 writes 5260; for anything else the DEVMODE's setting
            // stays.
            if (margins == kMapperMarginsNone || margins == kMapperMarginsStandard) {
                SetMsOptionFeatureValue(kMapperEdgeToEdge,
                                        margins == kMapperMarginsNone ? kMapperEdgeToEdgeOn : kMapperEdgeToEdgeOff);
            }
        }
        if (kind != kWritePrivateSettings) {
            const std::int32_t sides = reader.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kMapperSides));
            if (sides != kMapperUnspecified) {
                SetMsOptionFeatureValue(kMapperSidesImaged, sides);
            } else {
                // One-sided stands in only for a mark or an invalid duplex, so a dmDuplex of 2
                // survives a list that does not specify sides.
                ReplaceDuplexMark(kMapperOneSided);
            }
        }
    } catch (const TavikException& e) {
        // The failure is reported here and not passed on, so the caller continues with a DEVMODE
        // that may be only partly written. Exceptions of unrelated types still leave the method.
        TavikException::DisplayExceptionMessage(
            false, true, &e, kMapperSource, __LINE__, CXString(method), nullptr, CXString(),
            CXString("Exception thrown while trying to write AttributeBytes data to Public Devmode."));
    }
}
