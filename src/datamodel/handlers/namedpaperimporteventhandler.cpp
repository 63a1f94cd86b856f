/*
 * Fills in derived settings on each stock of a named paper list once an import event for that list
 * arrives. ProcessNotification turns the event into a list path, and ProcessPaperImport walks the
 * items, reads the imported attributes of each and writes back the effective size and type, the
 * weight option and the coating summary. The feature services stored by UpdateCurrentSettings
 * carry all reads and writes, so that call has to come before the first event. Values that cannot
 * be derived are written as empty ones, so nothing stale is left from an earlier import.
 */
#include "datamodel/handlers/namedpaperimporteventhandler.h"

#include "complugins/featureservices/applicationfeatureservicesbase.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/namedpaper/namedpaperfeatures.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/textresourceloader.h"

using namespace DataModelIds;
using namespace NamedPaperIds;

namespace {

constexpr std::uint32_t kWeightDisplayResource = 1687;
constexpr auto kImportHandlerNoAssert = static_cast<UnsupportedFeatureAssertEnum>(0);

// Either member may be an empty ValueId; ProcessPaperImport writes it all the same, which clears
// the setting.
struct CoatingSummary {
    ValueId sides;
    ValueId coating;
};

// The sides coated and the coating of a stock from its two coatings.
CoatingSummary SummariseCoating(const ValueId& front, const ValueId& back)
{
    const auto isNone = [](const ValueId& v) { return v.GetValueEnum() == kCoatingNone; };
    const auto isUnspecified = [](const ValueId& v) { return v.GetValueEnum() == kUnspecified; };
    // The front is tested for being unspecified before anything else. The back then settles the
    // number of sides alone, and its own coating is not passed on.
    if (isUnspecified(front)) {
        return {isUnspecified(back) ? ValueId() : ValueId(kOneSided), ValueId()};
    }
    if (isNone(front)) {
        return isNone(back) ? CoatingSummary{ValueId(kUncoated), ValueId()}
                            : CoatingSummary{ValueId(kOneSided), ValueId(kCoatingNone)};
    }
    if (isUnspecified(back) || isNone(back)) {
        return {ValueId(kOneSided), front};
    }
    // One coating has to stand for both sides and the front's is taken: a glossy front with a
    // matte back gives two-sided and glossy.
    return {ValueId(kTwoSided), front};
}

}  // namespace

NamedPaperImportEventHandler::NamedPaperImportEventHandler(ApplicationFeatureServicesBase* applicationServices)
    : m_pApplicationServices(applicationServices)
{
}

NamedPaperImportEventHandler::~NamedPaperImportEventHandler() = default;

void NamedPaperImportEventHandler::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    m_pIntegrator = &integrator;
    m_pCapabilitiesIntegrator = &integrator.GetCapabilitiesIntegrator();
}

void NamedPaperImportEventHandler::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    observerInterfaces.RegisterObserver(*this, EventId(EVENT_PRINTER_PAPER_IMPORT), OBSERVER_PRIORITY_EVENT_DEFAULT);
    observerInterfaces.RegisterObserver(*this, EventId(EVENT_USER_PAPER_IMPORT), OBSERVER_PRIORITY_EVENT_DEFAULT);
}

// Only the address is kept, so the services must stay alive for as long as import events can
// arrive, or be replaced by another call.
void NamedPaperImportEventHandler::UpdateCurrentSettings(FeatureServices& services)
{
    m_pFeatureServices = &services;
}

void NamedPaperImportEventHandler::ProcessNotification(const INotification& notification,
                                                       std::uint32_t /*deliveryNumber*/)
{
    const auto* event = dynamic_cast<const EventNotification*>(&notification);
    // An import event that arrives before UpdateCurrentSettings is dropped, not kept for later;
    // other kinds of notification fail the cast and end here too.
    if (event == nullptr || m_pFeatureServices == nullptr) {
        return;
    }
    if (event->GetEventId().GetEventEnum() == EVENT_PRINTER_PAPER_IMPORT) {
        ProcessPaperImport(PaperListPath(false));
    } else if (event->GetEventId().GetEventEnum() == EVENT_USER_PAPER_IMPORT) {
        ProcessPaperImport(PaperListPath(true));
    }
}

// Uses m_pFeatureServices without a test. ProcessNotification makes that test first; a direct
// caller must make sure UpdateCurrentSettings has run.
void NamedPaperImportEventHandler::ProcessPaperImport(const SettingIdentifier& list)
{
    FeatureServices& services = *m_pFeatureServices;
    // Read once, since the loop changes settings of the items but neither adds nor removes items.
    // An empty list gives 0 and nothing is written.
    const unsigned int count = services.GetListOfValues(list).GetNumItems();
    const CXString weightFormat = TextResourceLoader::LoadStringW(kWeightDisplayResource);
    const auto option = [&services](const SettingIdentifier& path) { return services.GetOptionFeature(path).GetValue(); };
    const auto write = [&services](const SettingIdentifier& path, const ValueId& value) {
        services.GetOptionFeature(path).SetValue(value, true, false);
    };
    for (unsigned int i = 0; i < count; ++i) {
        SettingIdentifier base = list;
        base.PushListOfValuesItemId(i);
        const SettingIdentifier media(base, kMediaCol);
        // All attributes are read before the first write, so every derived value comes from the
        // stock as it was imported and not from a value changed further down.
        Dimension x;
        Dimension y;
        const bool xSpecified =
            services.GetDimensionFeature(SettingIdentifier(media, kMediaSize, kXDimension)).GetValue(x, kImportHandlerNoAssert);
        services.GetDimensionFeature(SettingIdentifier(media, kMediaSize, kYDimension)).GetValue(y, kImportHandlerNoAssert);
        const ValueId type = option(SettingIdentifier(media, kMediaType));
        const ValueId prePrinted = option(SettingIdentifier(media, kMediaPrePrinted));
        const ValueId recycled = option(SettingIdentifier(media, kMediaRecycled));
        const ValueId front = option(SettingIdentifier(media, kMediaFrontCoating));
        const ValueId back = option(SettingIdentifier(media, kMediaBackCoating));
        std::int32_t weight = 0;
        const bool weightSpecified =
            services.GetIntegerFeature(SettingIdentifier(media, kMediaWeightMetric)).GetValue(weight, kImportHandlerNoAssert);

        // An explicit "none" is turned into an empty value. The local copy keeps the old value,
        // which does not disturb the effective type below, as that looks for kRecycledStandard
        // only.
        if (recycled.GetValueEnum() == kRecycledNone) {
            write(SettingIdentifier(media, kMediaRecycled), ValueId());
        }
        // Stays empty when the width is unspecified or there are no application services, and is
        // written even then.
        ValueId size;
        if (xSpecified && m_pApplicationServices != nullptr) {
            size = m_pApplicationServices->SelectPageSize(x, y, type, false, nullptr).GetValueId();
        }
        write(SettingIdentifier(base, kEffectiveCol, kMediaCol, kMediaSizeOption), size);
        // The order sets the precedence: a stock that is both pre-printed and recycled becomes
        // kStationeryPrePrinted. With neither, the stock's own type is taken over. The result goes
        // to the effective collection, so the imported type itself is kept.
        const ValueId effectiveType = prePrinted.GetValueEnum() == kPrePrinted        ? ValueId(kStationeryPrePrinted)
                                      : recycled.GetValueEnum() == kRecycledStandard ? ValueId(kStationeryRecycled)
                                                                                     : type;
        write(SettingIdentifier(base, kEffectiveCol, kMediaCol, kMediaType), effectiveType);
        // A weight of 90 gives the option name "90", with the display text built from the loaded
        // format, or just "90" if that resource is empty. An unspecified weight must not be read
        // as the initial 0, so it leaves the option empty.
        ValueId weightOption;
        if (weightSpecified) {
            const CXString name = TavikUtilities::formatString("%d", weight);
            const CXString display =
                weightFormat.IsEmpty() ? name : TavikUtilities::formatString(weightFormat, name);
            weightOption = ValueId::GetValueIdForStringValue(FeatureId(kWeightOption), name, display);
        }
        write(SettingIdentifier(media, kWeightOption), weightOption);
        const CoatingSummary coating = SummariseCoating(front, back);
        write(SettingIdentifier(media, kSidesCoated), coating.sides);
        write(SettingIdentifier(media, kMediaCoating), coating.coating);
    }
}
