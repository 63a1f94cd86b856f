#include "datamodel/specialpages/covers.h"

#include <memory>
#include <utility>

#include "datamodel/attributes/optionvalue.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/setofsettingids.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/specialpages/coversummaryitem.h"
#include "datamodel/specialpages/specialpagessummaryitemlist.h"

using namespace DataModelIds;

namespace {

constexpr tagFeatureEnum kCoversFront = static_cast<tagFeatureEnum>(197);
constexpr tagFeatureEnum kCoversBack = static_cast<tagFeatureEnum>(198);
constexpr tagFeatureEnum kCoversOption = static_cast<tagFeatureEnum>(272);
constexpr tagFeatureEnum kCoversImportEnabled = static_cast<tagFeatureEnum>(2426);
constexpr tagValueEnum kCoverNone = static_cast<tagValueEnum>(7760);
constexpr tagValueEnum kCoverFrontOnly = static_cast<tagValueEnum>(7761);
constexpr tagValueEnum kCoverBackOnly = static_cast<tagValueEnum>(7762);
constexpr tagValueEnum kCoverBothSame = static_cast<tagValueEnum>(7763);
constexpr tagValueEnum kCoverBothDifferent = static_cast<tagValueEnum>(7764);

const SettingIdentifier& CoverFront()
{
    return SettingIdentifier::GetConstantFeatureIdWithContext(kCoversFront);
}

const SettingIdentifier& CoverBack()
{
    return SettingIdentifier::GetConstantFeatureIdWithContext(kCoversBack);
}

// The three value registrations: the option and everything below either
// cover.
std::vector<SettingIdentifier> CoverValueSettings()
{
    return {SettingIdentifier(kCoversOption), SettingIdentifier(kCoversFront, FEATURE_ENUM_ANY),
            SettingIdentifier(kCoversBack, FEATURE_ENUM_ANY)};
}

std::vector<SettingIdentifier> CoverSupportSettings()
{
    return {SettingIdentifier(kCoversFront), SettingIdentifier(kCoversBack), SettingIdentifier(kCoversOption)};
}

}  // namespace

Covers::Covers(FeatureServices& services, Settings& settings)
    : m_pServices(&services),
      m_pSettings(&settings),
      m_settingsInstance(settings.GetSettingsInstanceId()),
      m_bOptionsSupported(services.IsFeatureSupported(SettingIdentifier(kCoversOption), true)),
      m_bFrontSupported(services.IsFeatureSupported(CoverFront(), true)),
      m_bBackSupported(services.IsFeatureSupported(CoverBack(), true)),
      m_frontCover(settings, CoverFront(), CoverItem::WHICH_COVER_FRONT),
      m_backCover(settings, CoverBack(), CoverItem::WHICH_COVER_BACK),
      m_initialFrontCover(m_frontCover),
      m_initialBackCover(m_backCover)
{
    RegisterForFeatureSupportChangeNotifications();
    RegisterForChangeNotifications();
}

Covers::Covers(const Covers& other)
    : IObserver(other),
      m_pServices(other.m_pServices),
      m_pSettings(other.m_pSettings),
      m_settingsInstance(other.m_settingsInstance),
      m_bOptionsSupported(other.m_bOptionsSupported),
      m_bFrontSupported(other.m_bFrontSupported),
      m_bBackSupported(other.m_bBackSupported),
      m_bOptionsSyncPending(other.m_bOptionsSyncPending),
      m_frontCover(other.m_frontCover),
      m_backCover(other.m_backCover),
      m_initialFrontCover(other.m_initialFrontCover),
      m_initialBackCover(other.m_initialBackCover)
{
    RegisterForFeatureSupportChangeNotifications();
    RegisterForChangeNotifications();
}

Covers& Covers::operator=(const Covers& other)
{
    if (this != &other) {
        m_bOptionsSupported = other.m_bOptionsSupported;
        m_bFrontSupported = other.m_bFrontSupported;
        m_bBackSupported = other.m_bBackSupported;
        m_bOptionsSyncPending = other.m_bOptionsSyncPending;
        m_frontCover = other.m_frontCover;
        m_backCover = other.m_backCover;
        m_initialFrontCover = other.m_initialFrontCover;
        m_initialBackCover = other.m_initialBackCover;
    }
    return *this;
}

Covers::~Covers()
{
    try {
        UnregisterForChangeNotifications();
        UnregisterForFeatureSupportChangeNotifications();
    } catch (...) {
        // The observer reference is weak: a registration left behind never
        // reaches a destroyed object.
    }
}

void Covers::RegisterForFeatureSupportChangeNotifications()
{
    for (const SettingIdentifier& setting : CoverSupportSettings()) {
        m_pServices->RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES), setting,
                                      FeatureChangeId(FEAT_CHANGE_SUPPORTED_CHANGED),
                                      OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC);
    }
    m_bSupportRegistered = true;
}

void Covers::UnregisterForFeatureSupportChangeNotifications()
{
    if (!m_bSupportRegistered) {
        return;
    }
    for (const SettingIdentifier& setting : CoverSupportSettings()) {
        m_pServices->UnregisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES), setting,
                                        FeatureChangeId(FEAT_CHANGE_SUPPORTED_CHANGED),
                                        OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC);
    }
    m_bSupportRegistered = false;
}

void Covers::RegisterForChangeNotifications()
{
    if (m_bValuesRegistered) {
        return;
    }
    // The covers of any settings instance follow that instance's own
    // changes, not those of the current settings.
    for (const SettingIdentifier& setting : CoverValueSettings()) {
        m_pServices->RegisterObserver(*this, m_settingsInstance, setting, FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                      OBSERVER_PRIORITY_PRIVILEGED);
    }
    m_bValuesRegistered = true;
}

void Covers::UnregisterForChangeNotifications()
{
    if (!m_bValuesRegistered) {
        return;
    }
    for (const SettingIdentifier& setting : CoverValueSettings()) {
        m_pServices->UnregisterObserver(*this, m_settingsInstance, setting, FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                        OBSERVER_PRIORITY_PRIVILEGED);
    }
    m_bValuesRegistered = false;
}

void Covers::RefreshFrontAndBackSupport() const
{
    m_bFrontSupported = m_pServices->IsFeatureSupported(CoverFront(), true);
    m_bBackSupported = m_pServices->IsFeatureSupported(CoverBack(), true);
}

bool Covers::IsCoverChosen(tagValueEnum onlyThisCover, bool supportKnown) const
{
    if (!supportKnown) {
        RefreshFrontAndBackSupport();
    }
    if (!m_bFrontSupported || !m_bBackSupported) {
        return false;
    }
    ValueId option;
    if (m_pSettings->GetOptionValue(SettingIdentifier(kCoversOption), option) == SETTING_ABSENT) {
        return false;
    }
    const tagValueEnum value = option.GetValueEnum();
    return value == onlyThisCover || value == kCoverBothSame || value == kCoverBothDifferent;
}

bool Covers::IsAFrontCover(bool supportKnown) const
{
    return IsCoverChosen(kCoverFrontOnly, supportKnown);
}

bool Covers::IsABackCover(bool supportKnown) const
{
    return IsCoverChosen(kCoverBackOnly, supportKnown);
}

void Covers::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    if (const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification)) {
        const SettingIdentifier option(kCoversOption);
        const FeatureId front(kCoversFront);
        const FeatureId back(kCoversBack);
        bool optionChanged = false;
        bool frontChanged = false;
        bool backChanged = false;
        bool optionSupportChanged = false;
        bool frontSupportChanged = false;
        bool backSupportChanged = false;
        for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
            const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
            if (change == nullptr) {
                continue;
            }
            const SettingIdentifier& setting = change->GetSettingIdWithContext();
            if (change->GetSettingsInstanceId() == m_settingsInstance) {
                if (setting == option) {
                    optionChanged = true;
                } else if (setting.Contains(front)) {
                    frontChanged = true;
                } else if (setting.Contains(back)) {
                    backChanged = true;
                }
            } else if (change->GetSettingsInstanceId() == SettingsInstanceId(SETTINGS_CAPABILITIES)) {
                if (setting == option) {
                    optionSupportChanged = true;
                } else if (setting == CoverFront()) {
                    frontSupportChanged = true;
                } else if (setting == CoverBack()) {
                    backSupportChanged = true;
                }
            }
        }
        if (optionSupportChanged) {
            m_bOptionsSupported = m_pServices->IsFeatureSupported(option, true);
        }
        if (frontSupportChanged) {
            m_bFrontSupported = m_pServices->IsFeatureSupported(CoverFront(), true);
        }
        if (backSupportChanged) {
            m_bBackSupported = m_pServices->IsFeatureSupported(CoverBack(), true);
        }
        if (optionChanged || (m_bOptionsSyncPending && AreAllSupported())) {
            SyncCollectionsToOption();
        } else if (frontChanged || backChanged) {
            SyncOptionToCollections(frontChanged, backChanged);
        }
    }
    ResetImportFlag();
}

ValueId Covers::GetCoverOption() const
{
    ValueId value;
    if (m_pSettings->GetOptionValue(SettingIdentifier(kCoversOption), value) != SETTING_SPECIFIED) {
        return ValueId(VALUE_ENUM_UNSPECIFIED);
    }
    return value;
}

void Covers::SetCoverOption(const ValueId& value)
{
    m_pSettings->SetLeafValue(SettingIdentifier(kCoversOption), std::make_unique<OptionValue>(value));
}

void Covers::CopyCover(const SettingIdentifier& from, const SettingIdentifier& to)
{
    std::unique_ptr<AttributeValue> cover;
    m_pSettings->GetAttributeValue(from, cover);
    m_pSettings->SetAttributeValue(std::move(cover), to);
}

bool Covers::IsCurrentSettings() const
{
    return m_settingsInstance == SettingsInstanceId(SETTINGS_CURRENT);
}

bool Covers::GetImportFlag() const
{
    const SettingIdentifier flag(kCoversImportEnabled);
    if (!m_pServices->IsFeatureSupported(flag, true)) {
        return false;
    }
    bool imported = false;
    if (IsCurrentSettings()) {
        m_pServices->GetBooleanFeature(flag).GetValue(imported, UnsupportedFeatureAssertEnum(4));
    } else {
        m_pSettings->GetBooleanValue(flag, imported);
    }
    return imported;
}

void Covers::ResetImportFlag()
{
    // Only a flag that is set is written: a write of its own would be an
    // undo step of its own.
    const SettingIdentifier flag(kCoversImportEnabled);
    bool imported = false;
    if (m_pSettings->GetBooleanValue(flag, imported) == SETTING_ABSENT || !imported) {
        return;
    }
    if (IsCurrentSettings()) {
        m_pServices->GetBooleanFeature(flag).SetValue(false);
    } else {
        m_pSettings->SetBooleanValue(flag, false);
    }
}

void Covers::SyncOptionToCollections(bool frontChanged, bool backChanged)
{
    m_bOptionsSyncPending = false;
    if (!AreAllSupported()) {
        return;
    }
    const bool frontOn = m_pSettings->IsSettingSpecified(CoverFront());
    const bool backOn = m_pSettings->IsSettingSpecified(CoverBack());
    const ValueId current = GetCoverOption();
    tagValueEnum next = kCoverNone;
    if (!frontOn) {
        next = backOn ? kCoverBackOnly : kCoverNone;
    } else if (!backOn) {
        next = kCoverFrontOnly;
    } else {
        const bool imported = GetImportFlag();
        const bool equal = m_pSettings->AreSubtreesEqual(CoverFront(), CoverBack());
        const tagValueEnum candidate =
            imported ? (equal ? kCoverBothSame : kCoverBothDifferent) : current.GetValueEnum();
        if (equal) {
            if (frontChanged && backChanged) {
                // Both covers were written at once: the user interface
                // refreshes its summary and the option stays.
                m_pServices->ProcessEvent(EventNotification(EventId(EVENT_UI_UPDATE_SUMMERY_EDIT_CONTENTS)));
                next = candidate;
            } else {
                next = candidate == kCoverBothSame ? kCoverBothSame : kCoverBothDifferent;
            }
        } else if (candidate == kCoverBothSame) {
            // The option asks for equal covers: the changed cover wins.
            if (backChanged && !frontChanged) {
                CopyCover(CoverBack(), CoverFront());
            } else {
                CopyCover(CoverFront(), CoverBack());
            }
            next = kCoverBothSame;
        } else {
            next = kCoverBothDifferent;
        }
    }
    SetCoverOption(ValueId(next));
}

void Covers::SyncCollectionsToOption()
{
    m_bOptionsSyncPending = true;
    if (!AreAllSupported()) {
        return;
    }
    bool frontOn = false;
    bool backOn = false;
    switch (static_cast<std::int32_t>(GetCoverOption().GetValueEnum())) {
        case kCoverFrontOnly:
            frontOn = true;
            break;
        case kCoverBackOnly:
            backOn = true;
            break;
        case kCoverBothDifferent:
            frontOn = true;
            backOn = true;
            break;
        case kCoverBothSame:
            frontOn = true;
            backOn = true;
            if (!m_pSettings->AreSubtreesEqual(CoverFront(), CoverBack())) {
                if (m_pSettings->IsSettingSpecified(CoverBack()) && !m_pSettings->IsSettingSpecified(CoverFront())) {
                    CopyCover(CoverBack(), CoverFront());
                } else {
                    CopyCover(CoverFront(), CoverBack());
                }
            }
            break;
        default:
            break;
    }
    m_pSettings->SetSettingState(CoverFront(), frontOn);
    m_pSettings->SetSettingState(CoverBack(), backOn);
    m_bOptionsSyncPending = false;
}

void Covers::DeleteItem(const SpecialPageItem& item)
{
    const auto* cover = dynamic_cast<const CoverItem*>(&item);
    if (cover == nullptr) {
        return;
    }
    if (cover->GetWhichCover() == CoverItem::WHICH_COVER_FRONT) {
        RemoveCoverAndSetToDefaults(CoverFront());
        if (IsABackCover(true)) {
            SetCoverOption(ValueId(kCoverBackOnly));
            m_frontCover = m_initialFrontCover;
        } else {
            SetCoverOption(ValueId(kCoverNone));
        }
    } else {
        RemoveCoverAndSetToDefaults(CoverBack());
        if (IsAFrontCover(true)) {
            SetCoverOption(ValueId(kCoverFrontOnly));
            m_backCover = m_initialBackCover;
        } else {
            SetCoverOption(ValueId(kCoverNone));
        }
    }
}

bool Covers::DeleteItems(std::vector<const CoverSummaryItem*>& rows)
{
    for (const CoverSummaryItem* row : rows) {
        if (row != nullptr) {
            DeleteItem(row->GetCoverItem());
        }
    }
    return true;
}

void Covers::DeleteAllItems()
{
    *this = Covers(*m_pServices, *m_pSettings);
    RemoveCoverAndSetToDefaults(CoverFront());
    RemoveCoverAndSetToDefaults(CoverBack());
    SetCoverOption(ValueId(kCoverNone));
}

void Covers::RemoveCoverAndSetToDefaults(const SettingIdentifier& cover)
{
    const bool unspecified = false;
    m_pServices->BeginMassSet();
    try {
        // The driver defaults are those of the job; covers of another
        // instance are only switched off, the job's own cover stays.
        if (IsCurrentSettings()) {
            SetOfSettingIds settings;
            settings.InsertSetting(cover);
            m_pServices->SetToDefaultValues(settings, FPE_DRIVER_DEFAULTS_FEATURES, IOECONTEXT_EXCLUSIVE,
                                            IOEFE_INCLUSIVE);
        }
        m_pSettings->SetValueHelper(cover, nullptr, &unspecified, false, false, nullptr);
    } catch (...) {
        m_pServices->EndMassSet();
        throw;
    }
    m_pServices->EndMassSet();
}

void Covers::EnsurePaperSizeIsSpecified(const Dimension& width, const Dimension& height, bool onlyBlankCovers)
{
    RefreshFrontAndBackSupport();
    if (!m_bFrontSupported || !m_bBackSupported) {
        return;
    }
    if (IsAFrontCover(true) && (!onlyBlankCovers || m_frontCover.IsCoverBlank())) {
        m_frontCover.EnsurePaperSizeIsSpecified(width, height);
    }
    if (IsABackCover(true) && (!onlyBlankCovers || m_backCover.IsCoverBlank())) {
        m_backCover.EnsurePaperSizeIsSpecified(width, height);
    }
}

void Covers::AddSummaryItemsToSummaryItemList(SpecialPagesSummaryItemList& list) const
{
    if (m_pSettings->IsSettingSpecified(CoverFront())) {
        list.AddSummaryItem(std::make_unique<CoverSummaryItem>(m_frontCover));
    }
    if (m_pSettings->IsSettingSpecified(CoverBack())) {
        list.AddSummaryItem(std::make_unique<CoverSummaryItem>(m_backCover));
    }
}
