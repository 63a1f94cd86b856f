// MediaHandler as a data source: its registrations, the media capabilities
// and defaults every data model has, and which media attributes follow the
// device's media types.
#include <algorithm>
#include <initializer_list>

#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optioncapability.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/mediahandler.h"
#include "datamodel/handlers/mediaruleids.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/observermanager/featurechangeobservermanager.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/textresourceloader.h"

using namespace DataModelIds;
using namespace MediaRuleIds;

namespace {

constexpr std::uint32_t kMixedSizesDisplayResource = 2976;
// Fallback page dimensions, used by SetMediaDefaults when there are no application services to
// look the page up in. They are in micrometres: Letter's 8.5 by 11 inches give 8.5 * 25400 =
// 215900 and 11 * 25400 = 279400, A4's 210 by 297 mm give 210000 and 297000.
constexpr int kLetterWidthMicrometres = 215900;
constexpr int kLetterLengthMicrometres = 279400;
constexpr int kA4WidthMicrometres = 210000;
constexpr int kA4LengthMicrometres = 297000;

// Builds the FeatureId vector that the capability calls take from a braced list of tags. Order and
// duplicates are kept as written.
std::vector<FeatureId> Features(std::initializer_list<tagFeatureEnum> features)
{
    std::vector<FeatureId> list;
    for (tagFeatureEnum f : features) {
        list.emplace_back(f);
    }
    return list;
}

std::vector<ValueId> Values(std::initializer_list<int> values)
{
    std::vector<ValueId> list;
    for (int v : values) {
        list.emplace_back(V(v));
    }
    return list;
}

// The media types that make an attribute follow the media type.
const std::initializer_list<int> kWeightMediaTypes = {6814, 6807, 6863, 6822, 6851, 6878, 6853,
                                                      6854, 6855, 6820, 6859, 6860, 6861};
// Overlaps kWeightMediaTypes in 6820, 6859, 6860 and 6861. A device that lists 6820 makes both
// weight and coating follow the media type, while one that lists just 6856 makes only coating
// follow it.
const std::initializer_list<int> kCoatingMediaTypes = {6856, 6857, 6820, 6859, 6860, 6861};
constexpr int kPrePunched = 6833;
constexpr int kRoughSurface = 6864;

// True as soon as one of the values is supported; the rest are then not asked for. An empty list
// gives false.
bool ListsAny(const OptionCapability& capability, std::initializer_list<int> values)
{
    return std::any_of(values.begin(), values.end(),
                       [&capability](int v) { return capability.ValueIsSupported(ValueId(V(v))); });
}

}  // namespace

// Subscribes to what can alter the media capabilities. Apart from the installable options, the
// subjects are watched in the capabilities instance, not in the current settings; kAny as the
// first step leaves the context open.
void MediaHandler::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    m_pObserverInterfaces = &observerInterfaces;
    const SettingsInstanceId capabilities(SETTINGS_CAPABILITIES);
    const SettingsInstanceId current(SETTINGS_CURRENT);
    const FeatureChangeId supported(FEAT_CHANGE_SUPPORTED_CHANGED);
    const std::uint32_t sync = OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC;
    observerInterfaces.RegisterObserver(*this, capabilities, SettingIdentifier(kAny, kMediaCol), supported, sync);
    observerInterfaces.RegisterObserver(*this, capabilities, SettingIdentifier(kAny, kMedia), supported, sync);
    observerInterfaces.RegisterObserver(*this, capabilities, SettingIdentifier(kAny, kMediaSizeOption), supported, sync);
    observerInterfaces.RegisterObserver(*this, capabilities, SettingIdentifier(kAny, kMediaType), supported, sync);
    observerInterfaces.RegisterObserver(*this, capabilities, SettingIdentifier(kAny),
                                        FeatureChangeId(FEAT_CHANGE_USER_DEFINABLE_FEATURES_CHANGED), sync);
    observerInterfaces.RegisterObserver(*this, capabilities, SettingIdentifier(kAny, kMediaCol, kMediaSizeOption),
                                        FeatureChangeId(FEAT_CHANGE_REQUIRED_CHANGED), sync);
    // The one subscription here that uses the values-supported priority: it concerns a changed
    // value of the media type, whereas the others concern which features are supported, required
    // or user-definable.
    observerInterfaces.RegisterObserver(*this, capabilities, SettingIdentifier(kAny, kMediaCol, kMediaType),
                                        FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                        OBSERVER_PRIORITY_VALUES_SUPPORTED_SYNC);
    for (tagFeatureEnum option : {kInstallableOutputDeliveryUnit, kInstallableProductivityPack,
                                  kInstallablePrintEngine}) {
        // What is installed is read from the current settings, hence the other settings instance.
        // No change kind is given, so the registration is not narrowed to one kind as those above
        // are.
        observerInterfaces.RegisterObserver(*this, current, SettingIdentifier(kInstallableOptionsActualCol, option),
                                            sync);
    }
}

// The base class integrates first, then the capabilities are declared and the defaults set last,
// so that features given a default, such as kHonorOutputSize and kAnchorPoint, have been declared
// by then.
void MediaHandler::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    StandardDataSource::IntegrateSourceData(integrator);
    DeclareMediaCapabilities(integrator);
    SetMediaDefaults(integrator);
}

// Declares the media features level by level, then the values and ranges they accept. Each list
// call names only the direct children of one collection, so a deep setting needs one call per
// level: kApplicationCol at the root, kMediaCol inside it, kMediaSize inside that and kXDimension
// inside that. Leaving out a level would leave the path below it without a declared parent.
void MediaHandler::DeclareMediaCapabilities(SourceDataIntegratorInterfaces& integrator)
{
    ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
    const SettingIdentifier root;

    // The user's custom sizes come first, then the value of a document
    // with several sizes.
    std::vector<ValueId> sizes;
    // Without application services there is no page size dictionary, and kMixedSizes is then the
    // only size declared here. With two custom sizes in the dictionary the list has three values,
    // kMixedSizes last.
    if (m_pApplicationServices != nullptr) {
        PageSizeDictionary& device = *m_pApplicationServices->GetDevicePageSizeDictionary(true);
        for (const PageSizeDictionaryEntry* entry : device.GetPageSizeEntryRefs(PAGE_SIZE_TYPE_TAVIK_CUSTOM)) {
            sizes.push_back(entry->GetValueId());
        }
    }
    sizes.emplace_back(kMixedSizes);
    caps.AddOptionsCapability(SettingIdentifier(kMediaCol, kMediaSizeOption), sizes, true);
    const CXString mixedSizes = TextResourceLoader::LoadStringW(kMixedSizesDisplayResource);
    // An empty text means the resource gave nothing to show, so the value keeps the display string
    // it has. The renaming comes after the call that declares kMixedSizes as an option.
    if (!mixedSizes.IsEmpty()) {
        caps.ChangeValueDisplayString(ValueId(kMixedSizes), mixedSizes);
    }

    caps.AddListOfFeaturesSupportedCapability(root,
                                              Features({kCustomWidth, kCustomLength, kCustomUnits, kCustomName,
                                                        kApplicationCol, kLastUiAppMediaSizeOption, kHonorOutputSize,
                                                        kMediaCol, kAnchorPoint}),
                                              true);
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kMediaCol), Features({kMediaSizeUnits}), true);
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kApplicationCol, kMediaCol),
                                              Features({kMediaSize, kMediaSizeOption, kMediaSizeUnits}), false);
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kApplicationCol, kMediaCol, kMediaSize),
                                              Features({kXDimension, kYDimension}), false);
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kApplicationCol), Features({kMediaCol}), false);
    caps.AddListOfFeaturesSupportingUserDefinedValuesCapability(SettingIdentifier(kApplicationCol, kMediaCol),
                                                                Features({kMediaSizeOption}), false);
    // A size option has to come with its units in the application's collection, and the next call
    // asks the same of the effective collection. SetMediaDefaults fills the size option and
    // dimensions of these same two collections.
    caps.AddListOfFeaturesRequiredCapability(SettingIdentifier(kApplicationCol, kMediaCol),
                                             Features({kMediaSizeOption, kMediaSizeUnits}), false);
    caps.AddListOfFeaturesRequiredCapability(SettingIdentifier(kEffectiveCol, kMediaCol),
                                             Features({kMediaSizeOption, kMediaSizeUnits}), true);
    caps.AddListOfFeaturesRequiredCapability(SettingIdentifier(kMediaCol), Features({kAnchorPoint}), true);
    // One list serves both the custom size units and the media size units, so the two settings
    // accept the same units in the same order.
    const std::vector<ValueId> units = Values({7492, 7491});
    caps.AddOptionsCapability(SettingIdentifier(kCustomUnits), units, true);
    caps.AddOptionsCapability(SettingIdentifier(kMediaCol, kMediaSizeUnits), units, true);
    caps.AddOptionsCapability(SettingIdentifier(kAnchorPoint),
                              Values({7460, 7462, 7463, 7465, 7467, 7466, 7461, 7464, 7468}), true);
    caps.AddOptionsCapability(SettingIdentifier(kHonorOutputSize), Values({9685, 9686}), true);
    caps.AddIntegerRangeCapability(SettingIdentifier(kCustomName), 1, 31);
    // Custom width and length share the limits 1 to 1000 inches, which is 25400 to 25400000 in the
    // micrometres used for the default sizes. The value must stay in step with the length range
    // below if a page may be turned.
    caps.AddDimensionRangeCapability(SettingIdentifier(kCustomWidth), Dimension(1.0, DU_INCHES),
                                     Dimension(1000.0, DU_INCHES));
    caps.AddDimensionRangeCapability(SettingIdentifier(kCustomLength), Dimension(1.0, DU_INCHES),
                                     Dimension(1000.0, DU_INCHES));
}

// Picks the default page from the operating system's paper convention and writes it, with matching
// dimensions, to the effective and the application's collections. Both start out equal, and
// kHonorOutputSize starts as false.
void MediaHandler::SetMediaDefaults(SourceDataIntegratorInterfaces& integrator)
{
    const bool letter = OperatingSystem::UseEnglishPaperSizes();
    const ValueId page(letter ? kLetter : kA4);
    Dimension width(letter ? kLetterWidthMicrometres : kA4WidthMicrometres, DU_MICROMETRES);
    Dimension length(letter ? kLetterLengthMicrometres : kA4LengthMicrometres, DU_MICROMETRES);
    if (m_pApplicationServices != nullptr) {
        // The dictionary's dimensions replace the constants, so the defaults agree with the
        // device's own entry for the page. On an English-size system the lookup is for kLetter,
        // and 215900 by 279400 stays in force only if this block is skipped.
        const PageSizeDictionaryEntry& entry =
            m_pApplicationServices->GetDevicePageSizeDictionary(true)->GetPageSizeEntryRef(page);
        width = entry.GetWidth();
        length = entry.GetLength();
    }

    const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
    defaults.GetOptionFeature(FeatureId(kHonorOutputSize)).SetValue(ValueId(kHonorOutputSizeFalse));
    defaults.GetOptionFeature(FeatureId(kAnchorPoint)).SetValue(ValueId(kAnchorCenter));
    // Writes the size option and both dimensions together. Setting one without the others would
    // leave a default whose named size and measured size disagree.
    const auto setSize = [&](const ListOfFeaturesRef& settings, const SettingIdentifier& mediaCol) {
        settings.GetOptionFeatureFromContext(SettingIdentifier(mediaCol, kMediaSizeOption)).SetValue(page);
        settings.GetDimensionFeatureFromContext(SettingIdentifier(mediaCol, kMediaSize, kXDimension)).SetValue(width);
        settings.GetDimensionFeatureFromContext(SettingIdentifier(mediaCol, kMediaSize, kYDimension)).SetValue(length);
    };
    setSize(defaults, SettingIdentifier(kEffectiveCol, kMediaCol));
    setSize(defaults, SettingIdentifier(kApplicationCol, kMediaCol));
    // The job's own "media-col" gets no supplemental default: a media
    // collection the current settings then create takes that default as an
    // unspecified parent, which hides the members written into it.
}

// Subscribes to value changes of the settings that describe a medium, in any context. The
// attribute subscriptions are made for all members of the list at first;
// DecideWhichAttributesFollowMediaType later takes back some that the device's media types do not
// call for.
void MediaHandler::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    const SettingsInstanceId current(SETTINGS_CURRENT);
    const FeatureChangeId valueChanged(FEAT_CHANGE_VALUE_CHANGED);
    const std::uint32_t sync = OBSERVER_PRIORITY_FEATURE_SYNC;
    // Fixes the settings instance, change kind and priority for the subscriptions below. An
    // observer is withdrawn by naming these again, so a change here has to be repeated in
    // DecideWhichAttributesFollowMediaType.
    const auto reg = [&](SettingIdentifier&& setting) {
        observerInterfaces.RegisterObserver(*this, current, std::move(setting), valueChanged, sync);
    };
    reg(SettingIdentifier(kAny, kMediaCol));
    reg(SettingIdentifier(kAny, kMedia));
    reg(SettingIdentifier(kAny, kMediaCol, kMediaKey));
    reg(SettingIdentifier(kAny, kUseMediaByName));
    reg(SettingIdentifier(kAny, kMediaOrMediaKeyName));
    reg(SettingIdentifier(kAny, kFitForceToPage));
    reg(SettingIdentifier(kAny, kMediaCol, kMediaSize));
    reg(SettingIdentifier(SettingIdentifier(kAny, kMediaCol), kMediaSize, kXDimension));
    reg(SettingIdentifier(SettingIdentifier(kAny, kMediaCol), kMediaSize, kYDimension));
    for (tagFeatureEnum member : {kMediaSizeOption, kMediaColor, kMediaType, kMediaOrderCount, kMediaHoleCount,
                                  kMediaWeightMetric, kMediaPrePrinted, kMediaRecycled, kMediaTooth, kSidesCoated,
                                  kMediaCoating, kMediaFrontCoating, kMediaBackCoating}) {
        reg(SettingIdentifier(kAny, kMediaCol, member));
    }
    // Registered without a change kind, so it cannot go through the helper above.
    // UnregisterForCurrentSettingsChanges names the same setting and priority to take it back.
    observerInterfaces.RegisterObserver(*this, current,
                                        SettingIdentifier(kInstallableOptionsActualCol, kInstallableInserterUnit), sync);
    reg(SettingIdentifier(kMediaCol, kMediaSizeUnits));
}

void MediaHandler::UnregisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    observerInterfaces.UnregisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                          SettingIdentifier(kInstallableOptionsActualCol, kInstallableInserterUnit),
                                          OBSERVER_PRIORITY_FEATURE_SYNC);
}

// Prepares the handler for a set of current settings: the base class goes first, the application
// services then get the interfaces, and the attribute flags are set before the closing
// notification goes out.
void MediaHandler::UpdateCurrentSettings(FeatureServices& services)
{
    StandardDataSource::UpdateCurrentSettings(services);
    if (m_pApplicationServices != nullptr) {
        m_pApplicationServices->SetDataModelInterfaces(&services, GetCapabilitiesIntegrator(),
                                                       GetSourceDataIntegrator(), m_pDataModelServices);
    }
    DecideWhichAttributesFollowMediaType(services);
    // Announces a value change of kHonorOutputSize although nothing is written here, so that
    // observers of the setting work from its present value once.
    const FeatureChangeNotification honor{SettingsInstanceId(SETTINGS_CURRENT), SettingIdentifier(kHonorOutputSize),
                                          FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED)};
    m_pObserverManager->SendNotification(honor, honor.GetObserverSubject());
}

// Sets the flags that say which attributes follow the media type, from the types the device lists,
// and withdraws the observers of attributes that do not. With 6833 as the only relevant type,
// drilling follows; weight, tooth and coating do not, so kMediaWeightMetric, kMediaTooth and
// kMediaFrontCoating lose their observers. m_pDataModelServices must be set before the call.
void MediaHandler::DecideWhichAttributesFollowMediaType(FeatureServices& services)
{
    std::vector<SettingIdentifier> contexts;
    m_pDataModelServices->GetAllContextsForFeature(FeatureId(kMediaType), contexts);
    // No context has a media type, so there is no list to judge by: flags and registrations stay
    // as they were.
    if (contexts.empty()) {
        return;
    }
    // The first context stands for the whole device; the lists of further contexts are not
    // consulted.
    const std::unique_ptr<const OptionCapability> mediaTypes =
        services.GetOptionFeature(SettingIdentifier(contexts.front(), kMediaType)).GetOptionCapabilities();
    m_bWeightFollowsMediaType = ListsAny(*mediaTypes, kWeightMediaTypes);
    m_bDrillingFollowsMediaType = ListsAny(*mediaTypes, {kPrePunched});
    // Pre-printing and recycling follow the media type whatever the device lists, which is why
    // neither has a withdraw call below.
    m_bPrePrintingFollowsMediaType = true;
    m_bRecyclingFollowsMediaType = true;
    m_bToothFollowsMediaType = ListsAny(*mediaTypes, {kRoughSurface});
    m_bCoatingFollowsMediaType = ListsAny(*mediaTypes, kCoatingMediaTypes);

    // Only takes registrations back. Instance, setting, change kind and priority repeat those used
    // in RegisterForCurrentSettingsChanges, so that they denote the same registration.
    const auto withdraw = [&](bool follows, tagFeatureEnum attribute) {
        if (!follows) {
            services.UnregisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                        SettingIdentifier(kAny, kMediaCol, attribute),
                                        FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_FEATURE_SYNC);
        }
    };
    withdraw(m_bWeightFollowsMediaType, kMediaWeightMetric);
    withdraw(m_bDrillingFollowsMediaType, kMediaHoleCount);
    withdraw(m_bToothFollowsMediaType, kMediaTooth);
    withdraw(m_bCoatingFollowsMediaType, kMediaFrontCoating);
}

// Makes the output size the application's size again and stops honouring a separate output size.
// With Letter in the application's collection and A4 in the effective one, both hold Letter
// afterwards and kHonorOutputSize is false. Only the size options are written here, not the
// dimensions. Without feature services nothing happens.
void MediaHandler::ResetOutputSizeToMatchApplicationSize()
{
    FeatureServices* services = GetFeatureServices();
    if (services == nullptr) {
        return;
    }
    const SettingIdentifier application(kApplicationCol, kMediaCol, kMediaSizeOption);
    // Read once before the writes, so both collections receive the same value even if the first
    // write sets other rules going.
    const ValueId size = services->GetOptionFeature(application).GetValue();
    services->GetOptionFeature(application).SetValue(size, true, false);
    services->GetOptionFeature(SettingIdentifier(kEffectiveCol, kMediaCol, kMediaSizeOption)).SetValue(size, true, false);
    services->GetOptionFeature(SettingIdentifier(kHonorOutputSize)).SetValue(ValueId(kHonorOutputSizeFalse), true, false);
}
