/*
 * Declares the page-layout features with their capabilities and defaults, then answers
 * notifications by rewriting the custom-size margins. SetDriverContext has to run before
 * IntegrateSourceData, which reads the offered flag and the product it stores. IntegrateSourceData
 * in turn keeps the integrator that ProcessNotification works through, and UpdateCurrentSettings
 * supplies the services needed to write current settings. The margin itself is not stored: it is
 * derived again from the default settings for each notification.
 */
#include "complugins/featureservices/layoutfeaturemanager.h"

#include <initializer_list>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/mediahandler.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "toolbelt/dimension.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/productdata.h"

using namespace DataModelIds;

namespace {

constexpr auto LayoutFeature(int feature) { return static_cast<tagFeatureEnum>(feature); }
constexpr auto LayoutValue(int value) { return static_cast<tagValueEnum>(value); }

constexpr tagFeatureEnum kLayoutImageOrder = LayoutFeature(51);
constexpr tagFeatureEnum kLayoutScalingFitTo = LayoutFeature(160);
constexpr tagFeatureEnum kLayoutPageLayout = LayoutFeature(215);
constexpr tagFeatureEnum kLayoutBooklet = LayoutFeature(216);
constexpr tagFeatureEnum kLayoutOutlines = LayoutFeature(217);
constexpr tagFeatureEnum kLayoutDriverPdl = LayoutFeature(231);
constexpr tagFeatureEnum kLayoutControllerFamily = LayoutFeature(285);
constexpr tagFeatureEnum kLayoutMargins = LayoutFeature(311);
constexpr tagFeatureEnum kLayoutGutter = LayoutFeature(312);
constexpr tagFeatureEnum kLayoutCreep = LayoutFeature(313);
constexpr tagFeatureEnum kLayoutCustomMarginLeft = LayoutFeature(422);
constexpr tagFeatureEnum kLayoutCustomMarginRight = LayoutFeature(423);
constexpr tagFeatureEnum kLayoutCustomMarginTop = LayoutFeature(424);
constexpr tagFeatureEnum kLayoutCustomMarginBottom = LayoutFeature(425);
constexpr tagFeatureEnum kLayoutBookletMargins = LayoutFeature(813);

constexpr tagValueEnum kLayoutLeftHandFold = LayoutValue(5460);
constexpr tagValueEnum kLayoutRightHandFold = LayoutValue(5461);
constexpr tagValueEnum kLayoutOneUp = LayoutValue(7240);
constexpr tagValueEnum kLayoutOutlinesOn = LayoutValue(7610);
constexpr tagValueEnum kLayoutOutlinesOff = LayoutValue(7611);
constexpr tagValueEnum kLayoutMarginsStandard = LayoutValue(8010);
constexpr tagValueEnum kLayoutMarginsNone = LayoutValue(8011);
constexpr tagValueEnum kLayoutPdlPostScript = LayoutValue(7363);
constexpr tagValueEnum kLayoutPdlXps = LayoutValue(7364);
constexpr tagValueEnum kLayoutPdlPdf = LayoutValue(7365);
constexpr tagValueEnum kLayoutFamilyTamarack = LayoutValue(8430);
constexpr tagValueEnum kLayoutFamilyQuilln = LayoutValue(8432);

constexpr std::int32_t kLayoutMarginOtherFamilies = 1152;  // 0.16 in
constexpr std::int32_t kLayoutMarginTamarack = 1500;       // 15 points

// The driver's page description languages, its base driver, and the bits
// that offer N-up and booklet (PostScript) or take them away (PCL 5, XPS).
constexpr std::uint64_t kLayoutPdlMask = 0x807C0;
constexpr std::uint64_t kLayoutBaseDriverMask = 15;
constexpr std::uint64_t kLayoutPostScriptBit = 0x200;
// 0x80000 and 0x400 together. Both bits, like 0x200, lie inside kLayoutPdlMask, so a single driver
// answer is enough for the whole test.
constexpr std::uint64_t kLayoutExcludingBits = 0x80400;

constexpr tagFeatureEnum kLayoutCustomMargins[] = {kLayoutCustomMarginLeft, kLayoutCustomMarginRight,
                                                   kLayoutCustomMarginTop, kLayoutCustomMarginBottom};

// The range constructor builds a FeatureId from each enumerator and keeps the order given.
std::vector<FeatureId> LayoutFeatureList(std::initializer_list<tagFeatureEnum> features)
{
    return std::vector<FeatureId>(features.begin(), features.end());
}

std::vector<ValueId> LayoutValueList(std::initializer_list<tagValueEnum> values)
{
    return std::vector<ValueId>(values.begin(), values.end());
}

}  // namespace

LayoutFeatureManager::LayoutFeatureManager() = default;

// The three pointers the manager holds are borrowed, so nothing is released here.
LayoutFeatureManager::~LayoutFeatureManager() = default;

// The product pointer is stored ahead of the force branch, so both paths bind it. It has to stay
// valid until IntegrateSourceData has read the controller family from it.
void LayoutFeatureManager::SetDriverContext(HANDLE printer, bool force, ProductData* productData)
{
    m_pProductData = productData;
    // The printer is not queried on this path, so both capability words keep their earlier values,
    // 0 in a fresh manager.
    if (force) {
        m_bLayoutFeaturesOffered = 1;
        m_bContextBound = 1;
        return;
    }
    m_ullDriverCapabilityBits = PrintDriver::GetDriverCapability(printer, kLayoutPdlMask);
    // Kept for GetDriverClassBits only; the decision below rests on the first word alone.
    m_ullDriverClassBits = PrintDriver::GetDriverCapability(printer, kLayoutBaseDriverMask);
    // An answer of 0x200 offers N-up and booklet; 0x600 does not, because the XPS bit is set too,
    // and 0x40 does not, because the PostScript bit is missing.
    if ((m_ullDriverCapabilityBits & kLayoutPostScriptBit) != 0 &&
        (m_ullDriverCapabilityBits & kLayoutExcludingBits) == 0) {
        m_bLayoutFeaturesOffered = 1;
    }
    // Set even when nothing is offered: IsContextBound tells that the decision has been made, not
    // how it went.
    m_bContextBound = 1;
}

std::int32_t LayoutFeatureManager::GetCustomSizeMargin(tagValueEnum pdl, tagValueEnum family)
{
    // The language is tested before the family, so any other or unspecified language gives 0 even
    // for the family that would otherwise get 1500.
    if (pdl != kLayoutPdlPostScript && pdl != kLayoutPdlXps && pdl != kLayoutPdlPdf) {
        return 0;
    }
    return family == kLayoutFamilyTamarack ? kLayoutMarginTamarack : kLayoutMarginOtherFamilies;
}

void LayoutFeatureManager::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_DEFAULT), SettingIdentifier(kLayoutDriverPdl),
                                        FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_FEATURE_DEFAULT);
}

void LayoutFeatureManager::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    // Names the same settings instance, feature, change kind and priority as the registration in
    // RegisterForIntegrateSourceDataChanges; change the two together.
    observerInterfaces.UnregisterObserver(*this, SettingsInstanceId(SETTINGS_DEFAULT),
                                          SettingIdentifier(kLayoutDriverPdl),
                                          FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_FEATURE_DEFAULT);
    // Watching the left margin is enough, since the handler rewrites all four from that one
    // notification.
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                        SettingIdentifier(kLayoutCustomMarginLeft), OBSERVER_PRIORITY_FEATURE_DEFAULT);
}

// Until this has run, ProcessNotification leaves changes of the current settings alone. The
// pointer is borrowed and has to outlive the notifications.
void LayoutFeatureManager::UpdateCurrentSettings(FeatureServices& services)
{
    m_pFeatureServices = &services;
}

void LayoutFeatureManager::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    // Kept beyond this call: ProcessNotification reads the default settings and reaches the media
    // handler through it, so the integrator has to outlive the notifications.
    m_pSourceDataIntegrator = &integrator;
    ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
    const SettingIdentifier job;
    const bool offered = m_bLayoutFeaturesOffered != 0;

    std::vector<FeatureId> supported;
    // The four features that depend on the driver come first; the nine below are declared for any
    // driver. The list thus has 13 entries when offered and 9 otherwise.
    if (offered) {
        supported = LayoutFeatureList({kLayoutBooklet, kLayoutPageLayout, kLayoutOutlines, kLayoutBookletMargins});
    }
    for (const tagFeatureEnum feature :
         {kLayoutCustomMarginLeft, kLayoutCustomMarginRight, kLayoutCustomMarginTop, kLayoutCustomMarginBottom,
          kLayoutCreep, kLayoutGutter, kLayoutImageOrder, kLayoutMargins, kLayoutScalingFitTo}) {
        supported.emplace_back(feature);
    }
    caps.AddListOfFeaturesSupportedCapability(job, supported, true);
    caps.AddListOfFeaturesSupportedCapability(
        job, LayoutFeatureList({kLayoutCreep, kLayoutGutter, kLayoutImageOrder, kLayoutMargins}), true);

    // The defaults set further down lie inside these ranges: creep 0 in 0 to 353, gutter 8467 in 0
    // to 76200, scaling 100 in 1 to 999. Keep it so when changing either side. Scaling starts at
    // 1, so 0 is not a legal value.
    caps.AddIntegerRangeCapability(SettingIdentifier(kLayoutCreep), 0, 353);
    caps.AddIntegerRangeCapability(SettingIdentifier(kLayoutGutter), 0, 76200);
    caps.AddIntegerRangeCapability(SettingIdentifier(kLayoutScalingFitTo), 1, 999);

    caps.AddOptionsCapability(SettingIdentifier(kLayoutImageOrder),
                              LayoutValueList({kLayoutLeftHandFold, kLayoutRightHandFold}), true);
    caps.AddOptionsCapability(SettingIdentifier(kLayoutMargins),
                              LayoutValueList({kLayoutMarginsStandard, kLayoutMarginsNone}), true);

    // A reference into the integrator's settings: the local object is const, yet the SetValue
    // calls made through it change the defaults themselves.
    const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
    defaults.GetIntegerFeature(FeatureId(kLayoutCreep)).SetValue(0);
    defaults.GetIntegerFeature(FeatureId(kLayoutGutter)).SetValue(8467);
    defaults.GetOptionFeature(FeatureId(kLayoutImageOrder)).SetValue(ValueId(kLayoutLeftHandFold), true, false);
    defaults.GetIntegerFeature(FeatureId(kLayoutScalingFitTo)).SetValue(100);
    // The family comes from the bound product here; without a product the margins default to
    // standard.
    const bool productQuilln =
        m_pProductData != nullptr && m_pProductData->GetControllerFamily(true) == kLayoutFamilyQuilln;
    defaults.GetOptionFeature(FeatureId(kLayoutMargins))
        .SetValue(ValueId(productQuilln ? kLayoutMarginsNone : kLayoutMarginsStandard), true, false);

    // The features below were left out of the supported list in this case, so they get neither
    // capabilities nor defaults. Anything that every driver needs belongs above this return.
    if (!offered) {
        return;
    }
    caps.AddOptionsCapability(SettingIdentifier(kLayoutOutlines),
                              LayoutValueList({kLayoutOutlinesOn, kLayoutOutlinesOff}), true);
    caps.AddOptionsCapability(SettingIdentifier(kLayoutPageLayout),
                              LayoutValueList({kLayoutOneUp, LayoutValue(7241), LayoutValue(7242), LayoutValue(7243),
                                               LayoutValue(7244), LayoutValue(7245)}),
                              true);
    caps.AddOptionsCapability(SettingIdentifier(kLayoutBookletMargins),
                              LayoutValueList({kLayoutMarginsStandard, kLayoutMarginsNone}), true);
    // With booklet off, 7240 as page layout and outlines off, a job whose settings nobody touches
    // is laid out one page to a sheet.
    defaults.GetBooleanFeature(FeatureId(kLayoutBooklet)).SetValue(false);
    // Read from the default settings, not from the product as for the plain margins, so the
    // controller family default must already be in place. The two can differ: with no product
    // bound and 8432 in the defaults, plain margins are standard and booklet margins are none.
    const bool defaultQuilln =
        defaults.GetOptionFeature(FeatureId(kLayoutControllerFamily)).GetValue().GetValueEnum() == kLayoutFamilyQuilln;
    defaults.GetOptionFeature(FeatureId(kLayoutBookletMargins))
        .SetValue(ValueId(defaultQuilln ? kLayoutMarginsNone : kLayoutMarginsStandard), true, false);
    defaults.GetOptionFeature(FeatureId(kLayoutPageLayout)).SetValue(ValueId(kLayoutOneUp), true, false);
    defaults.GetOptionFeature(FeatureId(kLayoutOutlines)).SetValue(ValueId(kLayoutOutlinesOff), true, false);
}

void LayoutFeatureManager::SetCustomSizeMargins(const ListOfFeaturesRef& settings, std::int32_t margin)
{
    for (const tagFeatureEnum feature : kLayoutCustomMargins) {
        settings.GetIntegerFeature(FeatureId(feature)).SetValue(margin);
    }
}

// Needs the integrator and does not check for it; ProcessNotification does so before calling.
// Language and family are read afresh each time, so the result follows whatever the defaults hold
// at that moment.
std::int32_t LayoutFeatureManager::GetCustomSizeMarginFromDefaults() const
{
    const ListOfFeaturesRef defaults = m_pSourceDataIntegrator->GetDefaultSettings();
    return GetCustomSizeMargin(defaults.GetOptionFeature(FeatureId(kLayoutDriverPdl)).GetValue().GetValueEnum(),
                               defaults.GetOptionFeature(FeatureId(kLayoutControllerFamily)).GetValue().GetValueEnum());
}

void LayoutFeatureManager::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    // A notification that arrives before IntegrateSourceData is dropped, as there are no defaults
    // to work from.
    if (m_pSourceDataIntegrator == nullptr) {
        return;
    }
    // Worked out once, ahead of any write, so all members of a bundle are handled with the same
    // margin.
    const std::int32_t margin = GetCustomSizeMarginFromDefaults();
    const auto take = [&](const INotification& one) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&one);
        // Anything other than a feature change refreshes the defaults. The features and the media
        // handler are set together so that both hold the same margin.
        if (change == nullptr) {
            SetCustomSizeMargins(m_pSourceDataIntegrator->GetDefaultSettings(), margin);
            // The unit has to be the one GetCustomSizeMargin answers in: 1500 becomes 15 points on
            // each edge.
            const Dimension m(margin, DU_HUNDREDTHS_OF_POINT);
            m_pSourceDataIntegrator->GetMediaHandler().SetDefaultMargins(m, m, m, m);
            return;
        }
        // The value the user entered is not read, only the fact that it changed. If the left
        // margin is set to 3000 while the defaults say PostScript and a family other than 8430,
        // all four margins become 1152.
        if (change->GetSettingsInstanceId().GetSettingsEnum() == SETTINGS_CURRENT &&
            change->GetSettingIdWithContext().GetLeafFeatureEnum() == kLayoutCustomMarginLeft &&
            m_pFeatureServices != nullptr) {
            SetCustomSizeMargins(m_pFeatureServices->GetFeatures(), margin);
        }
    };
    // A bundle has to be opened before its members reach the lambda; passed whole, it would count
    // as no feature change and reset the defaults. An empty bundle does nothing. GetNext also
    // moves the iterator on, which is why the loop has no step expression.
    if (const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification)) {
        for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
            take(it.GetNext());
        }
    } else {
        take(notification);
    }
}
