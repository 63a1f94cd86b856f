/*
 * Works out whether the device can staple and keeps the settings that depend on it in step with
 * the installed finisher. IntegrateSourceData comes first: it declares the capability, starts it
 * as not capable and keeps the integrator. UpdateCurrentSettings then supplies the feature
 * services and decides the real value. From there ProcessNotification drives everything: a new
 * finisher may take the "110" booklet out of the finishings, the capability is decided again, and
 * the stapling features are synchronised through m_stapling. Until the two stored pointers are
 * set, the steps that need them do nothing.
 */
#include "complugins/features/finishingverticalfeature.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/featureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "deviceinterface/finisherdatabase.h"
#include "deviceinterface/productidlists.h"
#include "toolbelt/printer.h"

using namespace DataModelIds;

namespace {

constexpr auto FinishingFeature(int feature) { return static_cast<tagFeatureEnum>(feature); }
constexpr auto FinishingValue(int value) { return static_cast<tagValueEnum>(value); }

constexpr tagFeatureEnum kFinishingFinishings = FinishingFeature(144);
constexpr tagFeatureEnum kFinishingDeviceStaple = FinishingFeature(252);
constexpr tagFeatureEnum kFinishingOutputDeliveryUnit = FinishingFeature(263);
constexpr tagFeatureEnum kFinishingBookletModule = FinishingFeature(265);
constexpr tagFeatureEnum kFinishingUniversalModels = FinishingFeature(574);
constexpr tagFeatureEnum kFinishingInstallableOptionsCol = FinishingFeature(926);

constexpr tagValueEnum kFinishingStaplingCapable = FinishingValue(7720);
constexpr tagValueEnum kFinishingNotStaplingCapable = FinishingValue(7721);
constexpr tagValueEnum kFinishingGenericInstalled = FinishingValue(7787);
constexpr tagValueEnum kFinishingBooklet110 = FinishingValue(6277);
constexpr tagValueEnum kFinishingBookletNotInstalled = FinishingValue(7836);
constexpr tagValueEnum kFinishingFamilyM = FinishingValue(8840);
constexpr tagValueEnum kFinishingFamilyD = FinishingValue(8843);
constexpr const char* kFinishingUniversalProductId = "UNIV";

// The finishings values that count as stapling for the generic finisher:
// "20" to "23", "28" to "35", "2000", "40" to "47", "259" to "266".
constexpr std::int32_t kStaplingFinishings[] = {
    6254, 6255, 6256, 6257,                          // 20 to 23
    6258, 6259, 6260, 6261, 6262, 6263, 6264, 6265,  // 28 to 35
    6285,                                            // 2000
    6291, 6292, 6293, 6294, 6295, 6296, 6297, 6298,  // 40 to 47
    11257, 11258, 11259, 11260, 11261, 11262,        // 259, 260, 264, 263, 266, 265
    11281, 11282,                                    // 261, 262
};

// The finishers of "installable-output-delivery-unit-actual" that always staple.
constexpr std::int32_t kStaplingFinishers[] = {
    7793,   // oct-mailbox-stapler
    7794,   // sct-mailbox-stapler
    7795,   // basic-office-finisher
    7796,   // office-finisher
    7797,   // advanced-office-finisher
    7798,   // standard-finisher
    7799,   // professional-finisher
    7803,   // hcss
    7804,   // hvf
    7805,   // hvf-bm
    7807,   // d-class-finisher
    7808,   // d-class-finisher-advanced
    7809,   // d-class-finisher-professional
    7810,   // d-class-finisher-production
    7811,   // c-class-finisher-advanced
    7812,   // c-class-finisher-professional
    7815,   // standard-finisher-sb
    7817,   // dfa-compliant-sb
    7820,   // ehcss-80
    7822,   // css
    7824,   // professional-mff
    7825,   // bfm
    7827,   // bfm-bfm
    7828,   // bfm-ftm
    7829,   // bfm-bfm-ftm
    7864,   // b-type-finisher
    7865,   // c-type-finisher
    7866,   // c-type-finisher-booklet-maker
    7872,   // sbm-folder
    7874,   // qz-advanced
    7875,   // qz-professional
    7942,   // professional-plus-mff
    7944,   // bfm-ftms
    7946,   // bfm-ftms-ftms
    7947,   // bfm-bfm-ftms
    7948,   // qz-professional-2
    7951,   // d3-class-finisher-hcs-hcs
    7956,   // bfm-psk
    7957,   // bfm-psk-psk
    7958,   // bfm-psk-psk-psk
    7959,   // bfm-psk-psk-psk-psk
    7960,   // bfm-bfm-psk
    7961,   // bfm-bfm-psk-psk
    7962,   // bfm-bfm-psk-psk-psk
    7963,   // bfm-bfm-psk-psk-psk-psk
    8886,   // d-booklet-maker
    8887,   // d-booklet-maker-fold
    8888,   // a-type-finisher
    8889,   // type-sb
    8890,   // type-sb-booklet-maker
    8891,   // d3-class-finisher
    8892,   // d3-class-finisher-hcs
    8893,   // professional-mff-tarnwick
    8895,   // office-finisher-booklet-maker
    8896,   // ab-type-finisher
    8897,   // ga-type-finisher
    8898,   // a4-type-finisher
    9890,   // d-fold
    10287,  // standard-finisher-ftm
    10288,  // booklet-finisher
    10289,  // hcs-standard-finisher
    10292,  // hcs-booklet-finisher
    10293,  // hcs-standard-finisher-ftm
    10341,  // hcs-hcs-standard-finisher
    10342,  // hcs-hcs-booklet-maker-finisher
    10609,  // hcs-hcs-standard-finisher-ftm
    11015,  // hcs-advanced-finisher
    11016,  // hcs-professional-finisher
    11059,  // br-finisher
    11060,  // br-finisher-booklet-maker
    11184,  // pr-finisher
    11185,  // pr-finisher-ftm
    11186,  // pr-finisher-booklet-maker
    11187,  // hcs-pr-finisher
    11188,  // hcs-pr-finisher-booklet-maker
    11189,  // hcs-pr-finisher-ftm
    11190,  // hcs-hcs-pr-finisher
    11191,  // hcs-hcs-pr-finisher-booklet-maker
    11192,  // hcs-hcs-pr-finisher-ftm
    11263,  // office-finisher-staple-free-staple
    11264,  // office-finisher-staple-free-staple-booklet-maker
};
// The count guards the table against a lost or doubled line, so it has to be changed together with
// the entries.
static_assert(std::size(kStaplingFinishers) == 81);

bool FinishingTableHolds(const std::int32_t* first, const std::int32_t* last, tagValueEnum value)
{
    // The last pointer is one past the end, as std::end gives it, so finding nothing returns
    // exactly last.
    return std::find(first, last, static_cast<std::int32_t>(value)) != last;
}

// The unit is a member of the installable options collection, so it is addressed by collection and
// feature together. The setting is built on first use and shared by the registration and the
// lookups.
const SettingIdentifier& FinishingUnitSetting()
{
    static const SettingIdentifier setting(kFinishingInstallableOptionsCol, kFinishingOutputDeliveryUnit);
    return setting;
}

// Both forms of "no printer" are tested because the default constructor stores
// INVALID_HANDLE_VALUE while a caller may pass null.
bool IsValidFinishingPrinter(HANDLE printer) { return printer != nullptr && printer != INVALID_HANDLE_VALUE; }

}  // namespace

FinishingVerticalFeature::FinishingVerticalFeature() : m_hPrinter(INVALID_HANDLE_VALUE) {}

FinishingVerticalFeature::FinishingVerticalFeature(HANDLE printer, const ProductData& productData)
    : m_hPrinter(printer), m_productData(productData)
{
}

FinishingVerticalFeature::~FinishingVerticalFeature() = default;

bool FinishingVerticalFeature::IsStaplingFinishing(tagValueEnum finishing)
{
    // Consulted for the generic finisher, whose own value does not tell whether it staples.
    return FinishingTableHolds(std::begin(kStaplingFinishings), std::end(kStaplingFinishings), finishing);
}

bool FinishingVerticalFeature::IsAlwaysStaplingFinisher(tagValueEnum finisher)
{
    // A finisher missing from this table counts as unable to staple, so a new stapling unit has to
    // be added there to be recognised.
    return FinishingTableHolds(std::begin(kStaplingFinishers), std::end(kStaplingFinishers), finisher);
}

void FinishingVerticalFeature::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    // Stored before anything else because IsFinishingValueSupported, called at the end of this
    // method, reads it for a generic finisher and would answer false without it.
    // UpdateStapleCapability uses it later as well, so the integrator has to outlive the
    // integration.
    m_pIntegrator = &integrator;
    ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(kFinishingDeviceStaple)}, true);
    caps.AddOptionsCapability(SettingIdentifier(kFinishingDeviceStaple),
                              {ValueId(kFinishingStaplingCapable), ValueId(kFinishingNotStaplingCapable)}, false);
    // The default is written only if the capability was really accepted. "Not capable" is the
    // starting value; UpdateCurrentSettings replaces it once the current settings are known.
    if (caps.IsFeatureSupported(SettingIdentifier(kFinishingDeviceStaple), true, true)) {
        integrator.GetDefaultSettings()
            .GetOptionFeature(FeatureId(kFinishingDeviceStaple))
            .SetValue(ValueId(kFinishingNotStaplingCapable), true, false);
    }
    // The driver's stapling features, for the unit the device reports.
    const ValueId unit = integrator.GetDefaultSettings().GetOptionFeatureFromContext(FinishingUnitSetting()).GetValue();
    // The argument tells Offer whether the unit staples at all; with false it returns at once and
    // none of the features is declared.
    m_stapling.Offer(integrator, m_productData, IsFinishingValueSupported(unit.GetValueEnum()));
}

void FinishingVerticalFeature::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    // These three settings are the inputs of the stapling decision: the unit, the finishings a
    // generic unit is judged by, and the model chosen in the universal driver.
    for (const SettingIdentifier& watched :
         {FinishingUnitSetting(), SettingIdentifier(kFinishingFinishings), SettingIdentifier(kFinishingUniversalModels)}) {
        observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT), watched,
                                            FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_FEATURE_SYNC);
    }
    // The features are watched one by one, so that a choice or a clearing reaches
    // m_stapling.Follow.
    for (const tagFeatureEnum stapling : FinishingStaplingFeatures::Features()) {
        observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT), SettingIdentifier(stapling),
                                            FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_FEATURE_SYNC);
    }
}

void FinishingVerticalFeature::UpdateCurrentSettings(FeatureServices& services)
{
    // Notifications that arrive before this point find a null pointer and change nothing, so the
    // first synchronisation happens here.
    m_pFeatureServices = &services;
    // The current settings hold what the device reports now; a unit
    // installed from the start is no change, so its stapling is decided
    // here, and the stapling features start from the finishings.
    UpdateStapleCapability(services.GetFeatures());
    m_stapling.FollowFinishings(services);
}

void FinishingVerticalFeature::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    bool updateStaple = false;
    bool finishingsChanged = false;
    std::vector<tagFeatureEnum> staplingChanged;
    // The changes are gathered first and acted on after the loop, so a bundle that reports both
    // the unit and the finishings leads to one capability update and one Follow call.
    const auto take = [&](const INotification& one) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&one);
        // Other notification types, other settings instances and other kinds of change are
        // ignored, even when they arrive inside a bundle.
        if (change == nullptr || change->GetSettingsInstanceId().GetSettingsEnum() != SETTINGS_CURRENT ||
            change->GetFeatureChangeId().GetFeatureChangeEnum() != FEAT_CHANGE_VALUE_CHANGED) {
            return;
        }
        const tagFeatureEnum leaf = change->GetSettingIdWithContext().GetLeafFeatureEnum();
        if (leaf == kFinishingOutputDeliveryUnit) {
            // This runs while the changes are still being gathered, so the capability update and
            // Follow below already see the finishings without "110".
            RemoveUnsupportedFinishing();
        }
        // A change of a stapling feature alone does not get here: the capability depends on what
        // is installed and offered, not on what the user chose.
        updateStaple = updateStaple || leaf == kFinishingFinishings || leaf == kFinishingOutputDeliveryUnit ||
                       leaf == kFinishingUniversalModels;
        finishingsChanged = finishingsChanged || leaf == kFinishingFinishings;
        if (FinishingStaplingFeatures::IsStaplingFeature(leaf)) {
            // The order of arrival is kept, because Follow searches from the end to find the
            // latest choice.
            staplingChanged.push_back(leaf);
        }
    };
    // A notification comes either alone or as a bundle of several; both go through the same
    // filter.
    if (const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification)) {
        for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
            take(it.GetNext());
        }
    } else {
        take(notification);
    }
    if (updateStaple && m_pFeatureServices != nullptr) {
        UpdateStapleCapability(m_pFeatureServices->GetFeatures());
    }
    // For a bundle with feature 319 and the finishings, Follow gets the list {319} and true, and
    // decides itself which of the two leads.
    if (m_pFeatureServices != nullptr && (finishingsChanged || !staplingChanged.empty())) {
        m_stapling.Follow(*m_pFeatureServices, staplingChanged, finishingsChanged);
    }
}

void FinishingVerticalFeature::UpdateStapleCapability(const ListOfFeaturesRef& currentSettings)
{
    // Without the integrator there is no way to ask what was declared, so the setting keeps its
    // value.
    if (m_pIntegrator == nullptr) {
        return;
    }
    ICapabilitiesIntegrator& caps = m_pIntegrator->GetCapabilitiesIntegrator();
    const SettingIdentifier staple(kFinishingDeviceStaple);
    if (!caps.IsFeatureSupported(staple, true, true)) {
        return;
    }
    std::vector<ValueId> offered;
    caps.GetSupportedValues(staple, offered);
    bool capable = false;
    // If "capable" is not among the offered values, it must not be set, and the answer stays "not
    // capable" whatever unit is installed.
    if (std::find(offered.begin(), offered.end(), ValueId(kFinishingStaplingCapable)) != offered.end()) {
        const ValueId finisher = currentSettings.GetOptionFeatureFromContext(FinishingUnitSetting()).GetValue();
        const tagValueEnum model =
            currentSettings.GetOptionFeature(FeatureId(kFinishingUniversalModels)).GetValue().GetValueEnum();
        const bool familyModel = model == kFinishingFamilyM || model == kFinishingFamilyD;
        // A universal driver set to one of the two family models is treated as not capable even
        // with a stapling unit: model 8840 with product "UNIV" gives false for finisher 7796,
        // while a product that is not universal gives true for the same unit.
        capable = !(familyModel && IsUniversalDriverProduct()) && IsFinishingValueSupported(finisher.GetValueEnum());
    }
    // This setting is not among those registered above, so writing it does not bring the observer
    // back here.
    currentSettings.GetOptionFeature(FeatureId(kFinishingDeviceStaple))
        .SetValue(ValueId(capable ? kFinishingStaplingCapable : kFinishingNotStaplingCapable), true, false);
}

bool FinishingVerticalFeature::IsFinishingValueSupported(tagValueEnum finisher) const
{
    // The generic unit tells nothing about its abilities, so the offered finishings decide: a
    // device offering 6258 ("28") staples, one offering just 6250 ("3") does not. Other units are
    // answered from the fixed table.
    if (finisher == kFinishingGenericInstalled) {
        if (m_pIntegrator == nullptr) {
            return false;
        }
        std::vector<ValueId> finishings;
        m_pIntegrator->GetCapabilitiesIntegrator().GetSupportedValues(SettingIdentifier(kFinishingFinishings),
                                                                      finishings);
        return std::any_of(finishings.begin(), finishings.end(),
                           [](const ValueId& value) { return IsStaplingFinishing(value.GetValueEnum()); });
    }
    return IsAlwaysStaplingFinisher(finisher);
}

bool FinishingVerticalFeature::IsUniversalDriverProduct() const
{
    const CXString productId = m_productData.GetPrinterProductUniqueId();
    // A missing product id counts as universal too, so a driver that does not know its product
    // gets the family model rule.
    return productId.IsEmpty() || productId == CXString(kFinishingUniversalProductId) ||
           ProductIdLists::Contains(ProductIdLists::kUniversalDriver, productId);
}

bool FinishingVerticalFeature::IsProductWithoutFinishingRemoval(const tagValueEnum universalModel) const
{
    // Without a usable printer handle no product id can be read, and the answer false lets the
    // removal go ahead.
    if (!IsValidFinishingPrinter(m_hPrinter)) {
        return false;
    }
    // The id comes from the printer's own ini file here, not from m_productData as in
    // IsUniversalDriverProduct, so the two methods can judge by different ids.
    const CXString productId = Printer::GetPrinterProductUniqueIdFromIniFile(m_hPrinter);
    if (ProductIdLists::Contains(ProductIdLists::kUniversalDriver, productId)) {
        return true;
    }
    if (productId == CXString(kFinishingUniversalProductId)) {
        // The generic universal driver keeps "110" unless it drives the model it names.
        return m_productData.GetModelName() != ValueId(universalModel).GetDisplayString();
    }
    return false;
}

// Takes the "110" booklet out of the finishings when the newly installed unit cannot make it.
// Several conditions keep it instead, and each of them returns before the list is touched.
void FinishingVerticalFeature::RemoveUnsupportedFinishing()
{
    if (m_pFeatureServices == nullptr) {
        return;
    }
    FeatureServices& services = *m_pFeatureServices;
    const SettingIdentifier models(kFinishingUniversalModels);
    // The model setting need not exist in each driver; the unspecified value then stands in for
    // it.
    const tagValueEnum universalModel = services.IsFeatureSupported(models, true)
                                            ? services.GetOptionFeature(models).GetValue().GetValueEnum()
                                            : VALUE_ENUM_UNSPECIFIED;
    if (IsProductWithoutFinishingRemoval(universalModel)) {
        return;
    }
    const SettingIdentifier booklet(kFinishingInstallableOptionsCol, kFinishingBookletModule);
    bool bookletGiven = false;
    tagValueEnum bookletValue = VALUE_ENUM_UNSPECIFIED;
    // The module counts only when its value was explicitly specified. A default value says nothing
    // about the device, so it neither keeps nor removes the booklet.
    if (services.IsFeatureSupported(booklet, true) && services.GetFeature(booklet)->IsSpecified()) {
        bookletGiven = true;
        bookletValue = services.GetOptionFeature(booklet).GetValue().GetValueEnum();
    }
    FinisherDatabase finishers;
    finishers.initialize(m_productData);
    const FinisherDBEntry* finisher =
        finishers.getFinisher(services.GetOptionFeature(FinishingUnitSetting()).GetValue().GetValueEnum());
    // "110" stays when the unit is unknown to the database, when the unit supports it, or when a
    // booklet module is specified as anything but 7836. A known unit without "110" loses it both
    // with 7836 and with no module specified.
    if (finisher == nullptr || finisher->doesSupportValue(kFinishingBooklet110) ||
        (bookletGiven && bookletValue != kFinishingBookletNotInstalled)) {
        return;
    }
    ListOfValuesRef finishings = services.GetListOfValues(SettingIdentifier(kFinishingFinishings));
    // From the end, so that the items still to look at keep their places.
    for (unsigned int item = finishings.GetNumItems(); item-- > 0;) {
        if (finishings.GetOptionFeature(item).GetValue().GetValueEnum() == kFinishingBooklet110) {
            finishings.DeleteItem(item);
        }
    }
}
