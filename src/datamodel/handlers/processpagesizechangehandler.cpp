/*
 * Resolves a changed paper size or size option to a single page size and brings the other half of
 * the pair into line. A bundle of changes is first reduced to a set of identifiers, which is then
 * worked off one size and option pair at a time. For each pair, candidates are gathered from the
 * option or the dimensions and narrowed to at most one, which is written; with none left, the pair
 * is cleared. Whether a size lacking from the options may join under its own name depends on
 * m_offeredForDevice, which is kept from one notification to the next.
 */
#include "datamodel/handlers/processpagesizechangehandler.h"

#include <algorithm>
#include <vector>

#include "complugins/featureservices/applicationfeatureservicesbase.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/rulehandlersupport.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/tables/valueenums.h"

using namespace DataModelIds;

namespace {

constexpr tagFeatureEnum kSizeMediaCol = FEATURE_ENUM_MEDIA_COL;
constexpr tagFeatureEnum kSizeMediaSize = static_cast<tagFeatureEnum>(164);
constexpr tagFeatureEnum kSizeOption = static_cast<tagFeatureEnum>(168);
constexpr tagFeatureEnum kSizeX = static_cast<tagFeatureEnum>(172);
constexpr tagFeatureEnum kSizeY = static_cast<tagFeatureEnum>(173);
constexpr tagFeatureEnum kSizeMediaType = static_cast<tagFeatureEnum>(175);
constexpr tagFeatureEnum kSizeCoverFront = static_cast<tagFeatureEnum>(197);
constexpr tagFeatureEnum kSizeCoverBack = static_cast<tagFeatureEnum>(198);
constexpr tagFeatureEnum kSizeEffectiveCol = static_cast<tagFeatureEnum>(477);
constexpr tagFeatureEnum kSizeUiMediaSelected = static_cast<tagFeatureEnum>(2452);

constexpr auto kSizeNoAssert = static_cast<UnsupportedFeatureAssertEnum>(0);

// The item whose effective media collection holds the member, when the
// media collection lies directly in a "tkdv-effective-col".
bool GetEffectiveItem(const SettingIdentifier& member, SettingIdentifier& item)
{
    // For a member at front cover, effective collection, media collection, option, this walks up
    // three parents and yields the front cover. An effective collection that nothing holds yields
    // an empty identifier and still returns true. On false the item is left untouched.
    const TvkUniquePtr<SettingIdentifier> mediaCol = member.GetSettingParent();
    if (!mediaCol || mediaCol->GetContextFeatureEnum() != kSizeEffectiveCol) {
        return false;
    }
    const TvkUniquePtr<SettingIdentifier> effective = mediaCol->GetSettingParent();
    const TvkUniquePtr<SettingIdentifier> holder = effective ? effective->GetSettingParent() : nullptr;
    item = holder ? *holder : SettingIdentifier();
    return true;
}

}  // namespace

ProcessPageSizeChangeHandler::ProcessPageSizeChangeHandler(ApplicationFeatureServicesBase* applicationServices)
    : m_pApplicationServices(applicationServices)
{
}

ProcessPageSizeChangeHandler::~ProcessPageSizeChangeHandler() = default;

void ProcessPageSizeChangeHandler::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    // The two dimensions are watched besides the size collection that holds them;
    // ProcessNotification folds a change of either onto that collection.
    const SettingIdentifier watched[] = {
        SettingIdentifier(FEATURE_ENUM_ANY, kSizeMediaCol, kSizeMediaSize),
        SettingIdentifier(FEATURE_ENUM_ANY, kSizeMediaCol, kSizeMediaSize, kSizeX),
        SettingIdentifier(FEATURE_ENUM_ANY, kSizeMediaCol, kSizeMediaSize, kSizeY),
        SettingIdentifier(FEATURE_ENUM_ANY, kSizeMediaCol, kSizeOption),
    };
    for (const SettingIdentifier& setting : watched) {
        observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT), setting,
                                            FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_FEATURE_SYNC);
    }
}

void ProcessPageSizeChangeHandler::ProcessNotification(const INotification& notification,
                                                       std::uint32_t /*deliveryNumber*/)
{
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    // Without the plug-in's page sizes nothing can be resolved, and sizes
    // are not to be cleared for want of them.
    if (bundle == nullptr || m_pApplicationServices == nullptr || GetFeatureServices() == nullptr ||
        GetCapabilitiesIntegrator() == nullptr) {
        return;
    }
    // A set, so that one pair is not resolved once for each report: when x and y of the same size
    // both change, their common parent is entered only once.
    std::set<SettingIdentifier> changed;
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        if (change == nullptr) {
            continue;
        }
        const SettingIdentifier& setting = change->GetSettingIdWithContext();
        const tagFeatureEnum leaf = setting.GetLeafFeatureEnum();
        // Stock lists are not resolved here.
        if (RuleHandlerSupport::IsSizeChangeLeftToOthers(setting)) {
            continue;
        }
        // A dimension stands for the size it belongs to, so its parent is entered and the later
        // steps meet only the size or the option.
        if (leaf == kSizeX || leaf == kSizeY) {
            const TvkUniquePtr<SettingIdentifier> parent = setting.GetSettingParent();
            if (parent) {
                changed.insert(*parent);
            }
            continue;
        }
        changed.insert(setting);
    }
    ProcessChangedPageSizes(changed);
}

void ProcessPageSizeChangeHandler::ProcessChangedPageSizes(std::set<SettingIdentifier>& changed)
{
    // The element is copied because the erasures below destroy it in the set. Each pass removes at
    // least that element, either directly or as one of the pair, so the loop ends.
    while (!changed.empty()) {
        const SettingIdentifier first = *changed.begin();
        const tagFeatureEnum leaf = first.GetLeafFeatureEnum();
        // This test has to come before the identifiers are built: SetFeatureId would otherwise
        // turn an unrelated setting into a size and an option.
        if (leaf != kSizeMediaSize && leaf != kSizeOption) {
            changed.erase(first);
            continue;
        }
        SettingIdentifier size = first;
        size.SetFeatureId(kSizeMediaSize);
        SettingIdentifier option = first;
        option.SetFeatureId(kSizeOption);
        // If both halves changed, the size is named as the changed one, so the dimensions lead and
        // the option only helps to choose among the matches. A custom option is the exception and
        // is still looked up first.
        ProcessPageSizeChange(changed.count(size) != 0 ? size : option, size, option);
        changed.erase(size);
        changed.erase(option);
    }
}

bool ProcessPageSizeChangeHandler::OffersDeviceSizes(const std::vector<ValueId>& options)
{
    // Values offered here once, which the capabilities have since dropped
    // (a model built again), are forgotten.
    m_offeredForDevice.erase(std::remove_if(m_offeredForDevice.begin(), m_offeredForDevice.end(),
                                            [&options](const ValueId& value) {
                                                return std::find(options.begin(), options.end(), value) ==
                                                       options.end();
                                            }),
                             m_offeredForDevice.end());
    const PageSizeDictionary* sizes = m_pApplicationServices->GetDevicePageSizeDictionary(true);
    // An empty list gives false, as does one with only mixed sizes, custom and a size recorded
    // here. One further value is enough for true, unless the dictionary lists it under one of the
    // four types excluded below. A value the dictionary does not know, or any such value when
    // there is no dictionary, counts as named by the device.
    return std::any_of(options.begin(), options.end(), [this, sizes](const ValueId& value) {
        const std::int32_t number = value.GetValueEnum();
        if (number == DataModelValues::VAL_MIXED_SIZES || number == DataModelValues::VAL_TAVIKCUSTOM ||
            std::find(m_offeredForDevice.begin(), m_offeredForDevice.end(), value) != m_offeredForDevice.end()) {
            return false;
        }
        // The user's custom sizes and the sizes made for one document
        // are every model's own, not the device's.
        if (sizes != nullptr && sizes->Exists(value)) {
            const PageSizeTypeEnum type = sizes->GetPageSizeEntryRef(value).GetType();
            return type != PAGE_SIZE_TYPE_TAVIK_CUSTOM && type != PAGE_SIZE_TYPE_TRANSIENT &&
                   type != PAGE_SIZE_TYPE_MS_CUSTOM && type != PAGE_SIZE_TYPE_MS_DEVICE_CAPABILITIES;
        }
        return true;
    });
}

void ProcessPageSizeChangeHandler::ProcessPageSizeChange(const SettingIdentifier& changed,
                                                         const SettingIdentifier& size,
                                                         const SettingIdentifier& option)
{
    // Both pointers, and the application's services further down, are used without a test;
    // ProcessNotification has returned already if one of them is null.
    FeatureServices& services = *GetFeatureServices();
    ICapabilitiesIntegrator& capabilities = *GetCapabilitiesIntegrator();
    OptionFeatureRef optionRef = services.GetOptionFeature(option);
    ValueId value;
    const bool optionSpecified = optionRef.GetValue(value, kSizeNoAssert);
    DimensionFeatureRef xRef = services.GetDimensionFeature(SettingIdentifier(size, kSizeX));
    DimensionFeatureRef yRef = services.GetDimensionFeature(SettingIdentifier(size, kSizeY));
    Dimension x;
    Dimension y;
    const bool xGiven = xRef.GetValue(x, kSizeNoAssert);
    const bool yGiven = yRef.GetValue(y, kSizeNoAssert);
    const bool dimensionsGiven = xGiven && yGiven;
    const auto unspecifySize = [&services, &size] { services.GetFeature(size)->SetIsSpecified(false); };

    std::vector<PageSize> candidates;
    // Tells whether the dimensions are to be searched. An option that names an available page size
    // settles the matter without them, while a changed option with an unavailable value falls back
    // on them.
    bool bySize = true;
    if (changed == option || value.GetValueEnum() == DataModelValues::VAL_TAVIKCUSTOM) {
        if (!optionSpecified) {
            // A cleared option takes the size with it: no candidate is gathered, so the end of
            // this method unspecifies the dimensions too.
            bySize = false;
        } else if (value.GetValueEnum() == DataModelValues::VAL_MIXED_SIZES) {
            // Mixed sizes have no single width and height, so the dimensions go and the option
            // stays.
            if (dimensionsGiven) {
                unspecifySize();
            }
            return;
        } else if (m_pApplicationServices->IsPageSizeAvailable(value)) {
            candidates.push_back(m_pApplicationServices->GetPageSize(value));
            bySize = false;
        }
    }
    const Dimension zero;
    // A zero or negative dimension finds nothing and is treated like a size that fits no page.
    if (bySize && dimensionsGiven && x > zero && y > zero) {
        candidates = m_pApplicationServices->FindPageSizesByDimensions(x, y, true, true);
    }

    // The present option is tried before the exact dimensions, so a name that is among the matches
    // is kept even where another candidate fits more closely. Without this step, a size known
    // under two names could switch from one to the other.
    if (candidates.size() > 1 && optionSpecified) {
        const auto same = std::find_if(candidates.begin(), candidates.end(),
                                       [&value](const PageSize& page) { return page.GetValueId() == value; });
        if (same != candidates.end()) {
            candidates = {*same};
        }
    }
    // With 100 by 200 given and candidates of 100 by 200 and 101 by 200, only the first remains.
    // If none is exact, all of them stay for the next step.
    if (candidates.size() > 1 && dimensionsGiven) {
        std::vector<PageSize> exact;
        for (const PageSize& page : candidates) {
            if (page.GetWidth() == x && page.GetLength() == y) {
                exact.push_back(page);
            }
        }
        if (!exact.empty()) {
            candidates = exact;
        }
    }
    // Several candidates can only come from the search by dimensions, so x and y are both given
    // here. The media type of the same collection helps to decide, and an empty page size as the
    // answer leaves no candidate.
    if (candidates.size() > 1) {
        const TvkUniquePtr<SettingIdentifier> mediaCol = option.GetSettingParent();
        const ValueId mediaType =
            services.GetOptionFeature(SettingIdentifier(mediaCol ? *mediaCol : SettingIdentifier(), kSizeMediaType))
                .GetValue();
        const PageSize chosen = m_pApplicationServices->SelectPageSize(x, y, mediaType, false, &candidates);
        candidates.clear();
        if (chosen != PageSize()) {
            candidates.push_back(chosen);
        }
    }

    SettingIdentifier item;
    const bool effective = GetEffectiveItem(option, item);
    const SettingIdentifier itemOption(item, kSizeMediaCol, kSizeOption);
    if (!candidates.empty()) {
        PageSize page = candidates.front();
        services.BeginMassSet();
        // Values that agree already are not written again, since these are settings this handler
        // itself watches.
        if (!optionSpecified || !(value == page.GetValueId())) {
            optionRef.SetValue(page.GetValueId());
        }
        // The options are those of the plain media collection, whichever collection the change
        // came from.
        const SettingIdentifier offered(kSizeMediaCol, kSizeOption);
        std::vector<ValueId> options;
        capabilities.GetSupportedValues(offered, options);
        if (std::find(options.begin(), options.end(), page.GetValueId()) == options.end()) {
            const bool named = page.GetType() == PAGE_SIZE_TYPE_TAVIK_STANDARD ||
                               page.GetType() == PAGE_SIZE_TYPE_TAVIK_ENVELOPE;
            // OffersDeviceSizes has to run before the value is recorded, because it forgets
            // recorded values that the options lack, and this one is not among them yet. With
            // options of mixed sizes only, A4 joins by name; A5 then does so too, since the A4 in
            // the list is known to come from here.
            if (named && !OffersDeviceSizes(options)) {
                // Nothing says the device takes no such paper: the size
                // keeps its name and paper number and joins the options.
                m_offeredForDevice.push_back(page.GetValueId());
                options.push_back(page.GetValueId());
                capabilities.AddOptionsCapability(offered, options, false);
            } else {
                if (named) {
                    page.SetType(PAGE_SIZE_TYPE_TRANSIENT);
                    page.SetMsId(PageSizeDictionary::GetCustomSizeMsId(page.GetDisplayString()));
                }
                // Holds for a page that was transient from the start and for a named one just made
                // so. Other types missing from the options are not added.
                if (page.GetType() == PAGE_SIZE_TYPE_TRANSIENT) {
                    options.push_back(page.GetValueId());
                    capabilities.AddOptionsCapability(offered, options, false);
                }
            }
        }
        if (effective) {
            // The two covers have a flag of their own beneath the cover feature; every other
            // holder, and an empty item, uses the flag at the top.
            const tagFeatureEnum holder = item.GetLeafFeatureEnum();
            const SettingIdentifier flag = holder == kSizeCoverFront || holder == kSizeCoverBack
                                               ? SettingIdentifier(holder, kSizeUiMediaSelected)
                                               : SettingIdentifier(kSizeUiMediaSelected);
            bool selected = false;
            BooleanFeatureRef flagRef = services.GetBooleanFeature(flag);
            // The flag is reset once the item has its size, so one request is served once. If the
            // item's option is not supported, the flag stays set.
            if (services.IsFeatureSupported(flag, true) && flagRef.GetValue(selected, kSizeNoAssert) && selected &&
                services.IsFeatureSupported(itemOption, true)) {
                services.GetOptionFeature(itemOption).SetValue(page.GetValueId());
                flagRef.SetValue(false);
            }
        }
        services.GetFeature(size)->SetIsSpecified(true);
        if (!xGiven || !(x == page.GetWidth())) {
            xRef.SetValue(page.GetWidth());
        }
        if (!yGiven || !(y == page.GetLength())) {
            yRef.SetValue(page.GetLength());
        }
        services.EndMassSet();
        return;
    }

    // From here on no page size fits. Mixed sizes are left standing, as they need no dimensions.
    if (optionSpecified && value.GetValueEnum() != DataModelValues::VAL_MIXED_SIZES) {
        const std::unique_ptr<const OptionCapability> optionCapability = optionRef.GetOptionCapabilities();
        // A required option may not be left unspecified, so mixed sizes take its place; without a
        // capability it counts as not required.
        if (optionCapability && optionCapability->IsRequired()) {
            optionRef.SetValue(ValueId(static_cast<tagValueEnum>(DataModelValues::VAL_MIXED_SIZES)));
        } else {
            optionRef.SetIsSpecified(false);
        }
    }
    // A size with only one of its dimensions given is left as it is. The item's own option is
    // cleared without asking for the flag that the hand-back above needs.
    if (dimensionsGiven) {
        unspecifySize();
        if (effective && services.IsFeatureSupported(itemOption, true)) {
            services.GetOptionFeature(itemOption).SetIsSpecified(false);
        }
    }
}
