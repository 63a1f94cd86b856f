// The job's tray, media type and media colour, brought into line before the
// generators write media commands: the tray the application chose, the
// media type of the driver's settings and what the device reports as
// loaded must agree. What changed is written back into the job's settings
// while their serialised state still fits the private block's share for it.
#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesnamespaces.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/tavikexception.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/injection/xpsinsertioncode.h"

namespace {

// The most a serialised settings state may take in the private block.
constexpr std::size_t kXpsMediaWriteBackLimit = 5400;

AttributeBytesFeatureId XpsMediaFeature(std::int32_t feature)
{
    return AttributeBytesFeatureId(feature);
}

// The lower bound is inclusive and the upper one exclusive, so kUnspecified itself passes. Callers
// that need a concrete value must rule it out separately.
bool XpsMediaInRange(std::int32_t value)
{
    return value >= XpsIds::kUnspecified && value < XpsIds::kFirstRunTimeValue;
}

void XpsMediaSetOption(AttributeBytesIndexedList& list, std::int32_t feature, std::int32_t value)
{
    list.SetAttributeBytes(XpsMediaFeature(feature),
                           AttributeBytesOptionValue(std::make_unique<AttributeBytesValueId>(value), true));
}

void XpsMediaSetCollection(AttributeBytesIndexedList& list, std::int32_t feature,
                           const AttributeBytesIndexedList& members)
{
    // A collection is stored as a list value holding one raw list, so nested collections are built
    // from the inside out: the inner members first, then the list that holds them.
    AttributeBytesRawList raw;
    raw.ImportFromIndexedList(members);
    list.SetAttributeBytes(XpsMediaFeature(feature), AttributeBytesListValue(1, raw));
}

// The value of the media-type feature named like the tray's value;
// unspecified when there is none.
std::int32_t XpsMediaTypeNamedLike(std::int32_t tray)
{
    // The id is checked before a ValueId is built from it, because a tray number need not be a
    // known value.
    if (!ValueId::DoesValueIdExist(static_cast<DataModelIds::tagValueEnum>(tray))) {
        return XpsIds::kUnspecified;
    }
    const CXString name = ValueId(static_cast<DataModelIds::tagValueEnum>(tray)).GetValueName();
    // The link between tray and media type is the value name alone: the tray's name is looked up
    // among the values of the media-type feature, and a match gives that value's id.
    const FeatureId mediaType(static_cast<DataModelIds::tagFeatureEnum>(XpsIds::kMediaType));
    if (name.IsEmpty() || !ValueId::DoesValueIdExist(mediaType, name)) {
        return XpsIds::kUnspecified;
    }
    return ValueId::GetValueIdForStringValue(mediaType, name).GetValueEnum();
}

}  // namespace

// Works in three steps: reads type, colour and tray into the members, adjusts them to the tray's
// name and the device's answers, then writes back only what changed. The members are reset first
// so that nothing from an earlier call survives a missing setting. A null devmode, collection or
// services pointer skips the steps that need it.
void XPSInsertionCode::ReconcileMediaSettings(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings,
                                              MsFeatureManager& manager)
{
    m_bTrayMediaKnown = false;
    bool typeChanged = false;
    bool colorChanged = false;
    bool trayChanged = false;
    m_mediaType = XpsIds::kUnspecified;
    m_mediaColor = XpsIds::kUnspecified;
    m_inputTray = XpsIds::kUnspecified;

    CXString newName;
    // The media type comes from the media collection nested in the effective collection, while the
    // colour comes from the top-level one. The write-back below keeps the same split.
    const auto effective = settings.GetCollectionFromAttributeBytes(XpsMediaFeature(XpsIds::kEffectiveCol));
    std::unique_ptr<AttributeBytesIndexedList> effectiveMedia =
        effective != nullptr ? effective->GetCollection(XpsMediaFeature(XpsIds::kMediaCol)) : nullptr;
    if (effectiveMedia != nullptr) {
        m_mediaType = effectiveMedia->GetOptionValueOrNewId(XpsMediaFeature(XpsIds::kMediaType), newName);
    }
    std::unique_ptr<AttributeBytesIndexedList> media =
        settings.GetCollectionFromAttributeBytes(XpsMediaFeature(XpsIds::kMediaCol));
    if (media != nullptr) {
        m_mediaColor = media->GetOptionValueOrNewId(XpsMediaFeature(XpsIds::kMediaColor), newName);
    }
    DEVMODEW* devmode = settings.GetDevmode();
    // A fax job takes its tray from the media collection; other jobs take it from the devmode's
    // bin number.
    if (settings.GetOptionValueFromAttributeBytes(XpsMediaFeature(XpsIds::kJobType)) == XpsIds::kFax) {
        m_inputTray = media != nullptr ? media->GetOptionValue(XpsMediaFeature(XpsIds::kInputTray)) : XpsIds::kUnspecified;
    } else if (devmode != nullptr) {
        try {
            // dmDefaultSource is a signed short, so the cast keeps the bit pattern of high bin
            // numbers: -1 is looked up as 65535.
            m_inputTray = manager.GetValuEnumFromMsInputBinId(static_cast<std::uint16_t>(devmode->dmDefaultSource));
        } catch (const TavikException&) {
            // No tray of the services has the bin: the tray stays open.
            m_inputTray = XpsIds::kUnspecified;
        }
    }

    // An empty result means there is no callback or it had no answer. The callers then leave the
    // value they were about to adjust as it is.
    const auto device = [&](std::int32_t setting) -> std::optional<std::int32_t> {
        if (!m_cachedDeviceSetting) {
            return std::nullopt;
        }
        return m_cachedDeviceSetting(printer, setting);
    };
    const auto open = [](std::int32_t value) { return value == XpsIds::kUseReady || value == XpsIds::kUnspecified; };

    // With no tray or the automatic one there is no particular tray to match, so type and colour
    // stay as the settings gave them.
    if (m_pServices != nullptr && m_inputTray != XpsIds::kUnspecified && m_inputTray != XpsIds::kAutomaticTray) {
        const std::int32_t named = XpsMediaTypeNamedLike(m_inputTray);
        if (named == XpsIds::kUnspecified) {
            if (m_controllerFamily != XpsIds::kFamilyTamarack) {
                if (const auto answer = device(8)) {
                    const std::int32_t type = XpsMediaInRange(*answer) ? *answer : XpsIds::kUnspecified;
                    // Only a concrete type is replaced by the device's; an open one stays open.
                    // With 6806 in the settings and 6800 as an accepted answer, the type becomes
                    // 6800, while kUseReady would stay.
                    if (type != m_mediaType && !open(m_mediaType)) {
                        m_mediaType = type;
                        typeChanged = true;
                    }
                }
                if (const auto answer = device(9)) {
                    // Unlike the type, a colour outside the range falls back to the system
                    // default, not to unspecified.
                    const std::int32_t color = XpsMediaInRange(*answer) ? *answer : XpsIds::kMediaColorSystemDefault;
                    if (color != m_mediaColor && !open(m_mediaColor)) {
                        m_mediaColor = color;
                        colorChanged = true;
                    }
                }
            }
        } else {
            // A tray named like a media type decides the type by itself, so here even an open type
            // is overwritten and the device is asked only for the tray.
            m_bTrayMediaKnown = true;
            if (named != m_mediaType) {
                m_mediaType = named;
                typeChanged = true;
            }
            if (const auto answer = device(10)) {
                const std::int32_t tray = XpsMediaInRange(*answer) && *answer != XpsIds::kUnspecified
                                              ? *answer
                                              : XpsIds::kAutomaticTray;
                if (tray != m_inputTray) {
                    m_inputTray = tray;
                    trayChanged = true;
                }
            }
        }
    }

    // From the second page on an envelope stays one only while the page
    // keeps the envelope's paper.
    if (pdev.m_jobPageCount > 1 && m_mediaType == XpsIds::kEnvelope && devmode != nullptr) {
        bool paperChanged = false;
        // Either flag means the size is given by measurements, so length and width are compared;
        // otherwise the paper code decides.
        if ((devmode->dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) != 0) {
            paperChanged = !pdev.m_pagePaper.customSize || pdev.m_pagePaper.length != devmode->dmPaperLength ||
                           pdev.m_pagePaper.width != devmode->dmPaperWidth;
        } else {
            paperChanged = pdev.m_pagePaper.msPaperSize != devmode->dmPaperSize;
        }
        if (paperChanged) {
            // The envelope type is dropped first, so that a missing, open or out-of-range answer
            // leaves the type unspecified instead of envelope.
            m_mediaType = XpsIds::kUnspecified;
            if (const auto answer = device(8)) {
                if (XpsMediaInRange(*answer) && !open(*answer)) {
                    m_mediaType = *answer;
                }
            }
            typeChanged = true;
        }
    }

    if (typeChanged || colorChanged || trayChanged) {
        AttributeBytesIndexedList list = settings.GetAttributeBytesIndexedListRef();
        if (typeChanged) {
            // Each level starts from the existing collection when there is one, so its other
            // members go back along with the new type.
            AttributeBytesIndexedList typeMedia = effectiveMedia != nullptr ? *effectiveMedia : AttributeBytesIndexedList();
            XpsMediaSetOption(typeMedia, XpsIds::kMediaType, m_mediaType);
            AttributeBytesIndexedList effectiveCol = effective != nullptr ? *effective : AttributeBytesIndexedList();
            XpsMediaSetCollection(effectiveCol, XpsIds::kMediaCol, typeMedia);
            XpsMediaSetCollection(list, XpsIds::kEffectiveCol, effectiveCol);
        }
        // Colour and tray share this one collection, so both changes are gathered here before it
        // is stored once.
        AttributeBytesIndexedList topMedia = media != nullptr ? *media : AttributeBytesIndexedList();
        if (colorChanged) {
            XpsMediaSetOption(topMedia, XpsIds::kMediaColor, m_mediaColor);
        }
        if (trayChanged) {
            XpsMediaSetOption(topMedia, XpsIds::kInputTray, m_inputTray);
            // The devmode's bin must follow the new tray, and DM_DEFAULTSOURCE marks that field as
            // set. This happens before the size check, so it does not depend on the state being
            // stored.
            if (devmode != nullptr && m_pServices != nullptr) {
                devmode->dmDefaultSource = static_cast<std::int16_t>(m_pServices->GetMsBinIdForTrayValue(
                    ValueId(static_cast<DataModelIds::tagValueEnum>(m_inputTray)), false));
                devmode->dmFields |= DM_DEFAULTSOURCE;
            }
        }
        if (colorChanged || trayChanged) {
            XpsMediaSetCollection(list, XpsIds::kMediaCol, topMedia);
        }
        AttributeBytesRawList raw;
        raw.ImportFromIndexedList(list);
        AttributeBytesNameSpaces nameSpaces;
        nameSpaces.SetNameSpaceAttributes(PersistentAttributes::GetDataModelDocPropNameSpaceId(), raw);
        const ByteBuffer state = PersistentAttributes(nameSpaces).GetPersistentAttributesState();
        // A larger state is not stored; this job still takes the settings
        // from the fields above.
        if (state.GetSize() <= kXpsMediaWriteBackLimit) {
            // The limit is inclusive: a state of 5400 bytes is written, one of 5401 is not.
            settings.SetBytesValueAndWrite(XDevmode::kEntryPersistedSettings, state);
        }
    }

    // Handed over on every call, changed or not. The colour is not passed on here and stays in
    // m_mediaColor.
    pdev.m_mediaType = m_mediaType;
    pdev.m_inputTray = m_inputTray;
}
