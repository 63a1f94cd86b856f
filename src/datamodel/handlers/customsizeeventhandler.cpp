#include "datamodel/handlers/customsizeeventhandler.h"

#include <vector>

#include "complugins/featureservices/applicationfeatureservicesbase.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/handlers/mediaruleids.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventwithfeaturenotification.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/productstringloader.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/throwexception.h"

using namespace DataModelIds;
using namespace MediaRuleIds;

namespace {

const char* const kCustomSizeEventHandlerSource = "datamodel\\handlers\\customsizeeventhandler";
constexpr std::uint32_t kNewCustomSizeNameString = 713;
constexpr auto kCustomSizeEventNoAssert = static_cast<UnsupportedFeatureAssertEnum>(0);
constexpr tagFeatureEnum kCustomSizeCoverFront = F(197);
constexpr tagFeatureEnum kCustomSizeCoverBack = F(198);
constexpr tagFeatureEnum kCustomSizePadPrinting = F(739);
constexpr tagFeatureEnum kCustomSizePageOverridesTempCol = F(804);
constexpr tagFeatureEnum kCustomSizeInsertSheetTempCol = F(805);
constexpr tagFeatureEnum kCustomSizeSizesToRotate = F(947);

// Ends a mass set however the block is left.
class CustomSizeMassSet {
public:
    explicit CustomSizeMassSet(FeatureServices& services) : m_services(services) { m_services.BeginMassSet(); }
    ~CustomSizeMassSet() { m_services.EndMassSet(); }
    CustomSizeMassSet(const CustomSizeMassSet&) = delete;
    CustomSizeMassSet& operator=(const CustomSizeMassSet&) = delete;

private:
    FeatureServices& m_services;
};

// The context of the dialog's width, length and unit for the event setting.
SettingIdentifier DialogContext(const SettingIdentifier& eventSetting)
{
    std::vector<SettingIdentifier> components;
    eventSetting.GetComponents(components);
    if (components.empty()) {
        return SettingIdentifier();
    }
    const tagFeatureEnum first = components.front().GetLeafFeatureEnum();
    if (first == kCustomSizePadPrinting) {
        return components.size() > 1 ? SettingIdentifier(kCustomSizePadPrinting, components[1].GetLeafFeatureEnum())
                                     : SettingIdentifier(kCustomSizePadPrinting);
    }
    if (first == kEffectiveCol || first == kApplicationCol) {
        return SettingIdentifier();
    }
    return components.front();
}

// The name a stored custom size goes by: its form name, or for a size read
// from the store, its display name.
CXString StoredCustomSizeName(const PageSizeDictionaryEntry& entry)
{
    return !entry.GetMsFormName().IsEmpty() ? entry.GetMsFormName() : entry.GetOverrideDisplayString();
}

// A name the store can keep apart from its other entries.
void CheckCustomSizeName(const CXString& name, const char* method)
{
    if (name.IsEmpty() || PageSizeDictionary::IsReservedCustomSizeName(name)) {
        ThrowTavikException<ExceptionInvalidArgument>(kCustomSizeEventHandlerSource, __LINE__, method,
                                                      "not a name for a custom size");
    }
}

}  // namespace

CustomSizeEventHandler::CustomSizeEventHandler(ProductStringLoader& productStrings,
                                               ApplicationFeatureServicesBase* applicationServices)
    : m_pProductStrings(&productStrings), m_pApplicationServices(applicationServices)
{
}

CustomSizeEventHandler::~CustomSizeEventHandler() = default;

void CustomSizeEventHandler::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    for (EventEnum event : {EVENT_DRIVER_UI_CUSTOM_SIZE_ADD_INIT, EVENT_DRIVER_UI_CUSTOM_SIZE_EDIT_INIT,
                               EVENT_DRIVER_UI_CUSTOM_SIZE_SAVE_NEW, EVENT_DRIVER_UI_CUSTOM_SIZE_SAVE_MODIFIED,
                               EVENT_DRIVER_UI_CUSTOM_SIZE_DELETE}) {
        observerInterfaces.RegisterObserver(*this, EventId(event), OBSERVER_PRIORITY_EVENT_DEFAULT);
    }
}

StringFeatureRef CustomSizeEventHandler::GetCustomNameFeature() const
{
    return GetFeatureServices()->GetStringFeature(SettingIdentifier(kCustomName));
}

void CustomSizeEventHandler::ProcessNotification(const INotification& notification, std::uint32_t /*priority*/)
{
    const auto* event = dynamic_cast<const EventWithFeatureNotification*>(&notification);
    FeatureServices* services = GetFeatureServices();
    if (event == nullptr || services == nullptr || m_pApplicationServices == nullptr) {
        return;
    }
    const EventEnum id = event->GetEventId().GetEventEnum();
    const SettingIdentifier& eventSetting = event->GetFeatureIdWithContext();
    ValueId value = services->GetOptionFeature(eventSetting).GetValue();
    if (id == EVENT_DRIVER_UI_CUSTOM_SIZE_ADD_INIT || value.GetValueEnum() == VALUE_ENUM_UNSPECIFIED ||
        value.GetValueEnum() == kMixedSizes) {
        value = ValueId(kTavikCustom);
    }
    PageSizeDictionary& dictionary = *m_pApplicationServices->GetDevicePageSizeDictionary(true);
    const PageSizeDictionaryEntry* entry = &dictionary.GetPageSizeEntryRef(value);
    if (entry->GetType() != PAGE_SIZE_TYPE_TAVIK_CUSTOM && entry->GetType() != PAGE_SIZE_TYPE_TRANSIENT &&
        value.GetValueEnum() != kTavikCustom) {
        value = ValueId(kTavikCustom);
        entry = &dictionary.GetPageSizeEntryRef(value);
    }
    // The entry may be replaced while it is worked on.
    const PageSizeDictionaryEntry copy = *entry;
    // The event's sender cannot be told of a size that is no custom size or
    // a name the store cannot keep, and an observer that lets an exception
    // out loses its registration: the refusal, traced where it is thrown,
    // ends here with nothing changed.
    try {
        Dispatch(id, value, copy, eventSetting, dictionary);
    } catch (const ExceptionNotATvkCustomSize&) {
    } catch (const ExceptionInvalidArgument&) {
    }
}

void CustomSizeEventHandler::Dispatch(EventEnum id, const ValueId& value, const PageSizeDictionaryEntry& copy,
                                      const SettingIdentifier& eventSetting, PageSizeDictionary& dictionary)
{
    switch (id) {
    case EVENT_DRIVER_UI_CUSTOM_SIZE_ADD_INIT:
    case EVENT_DRIVER_UI_CUSTOM_SIZE_EDIT_INIT:
        ProcessCustomSizeInitEvent(value, copy, eventSetting);
        break;
    case EVENT_DRIVER_UI_CUSTOM_SIZE_SAVE_NEW:
    case EVENT_DRIVER_UI_CUSTOM_SIZE_SAVE_MODIFIED:
        ProcessCustomSizeSaveNewOrSaveModifiedEvent(id == EVENT_DRIVER_UI_CUSTOM_SIZE_SAVE_MODIFIED, value, copy,
                                                    eventSetting);
        break;
    case EVENT_DRIVER_UI_CUSTOM_SIZE_DELETE:
        ProcessCustomSizeDeleteEvent(value, copy, eventSetting, dictionary);
        break;
    default:
        break;
    }
}

void CustomSizeEventHandler::ProcessCustomSizeInitEvent(const ValueId& value, const PageSizeDictionaryEntry& entry,
                                                        const SettingIdentifier& eventSetting)
{
    FeatureServices& services = *GetFeatureServices();
    const CustomSizeMassSet massSet(services);
    const CXString name =
        value.GetValueEnum() == kTavikCustom
            ? GenerateNewCustomSizeName(*m_pApplicationServices->GetDevicePageSizeDictionary(true))
            : StoredCustomSizeName(entry);
    GetCustomNameFeature().SetValue(name);
    const SettingIdentifier context = DialogContext(eventSetting);
    services.GetDimensionFeature(SettingIdentifier(context, kCustomWidth)).SetValue(entry.GetWidth());
    services.GetDimensionFeature(SettingIdentifier(context, kCustomLength)).SetValue(entry.GetLength());
    services.GetOptionFeature(SettingIdentifier(context, kCustomUnits)).SetValue(entry.GetDisplayUnits(), true, false);
}

CXString CustomSizeEventHandler::GenerateNewCustomSizeName(const PageSizeDictionary& dictionary) const
{
    CXString base = m_pProductStrings->LoadStringW(kNewCustomSizeNameString);
    if (base.IsEmpty()) {
        base = TextResourceLoader::LoadStringW(kNewCustomSizeNameString);
    }
    const std::vector<const PageSizeDictionaryEntry*> sizes = dictionary.GetPageSizeEntryRefs(PAGE_SIZE_TYPE_TAVIK_CUSTOM);
    for (unsigned int n = 1;; ++n) {
        const CXString candidate = base + TavikUtilities::formatString(" %u", n);
        bool taken = false;
        for (const PageSizeDictionaryEntry* size : sizes) {
            taken = taken || (!size->IsFlaggedForDeletion() && StoredCustomSizeName(*size) == candidate);
        }
        if (!taken) {
            return candidate;
        }
    }
}

void CustomSizeEventHandler::ProcessCustomSizeSaveNewOrSaveModifiedEvent(bool modified, const ValueId& oldValue,
                                                                         const PageSizeDictionaryEntry& oldEntry,
                                                                         const SettingIdentifier& eventSetting)
{
    const char* const method = "CustomSizeEventHandler::ProcessCustomSizeSaveNewOrSaveModifiedEvent";
    const bool oldIsTavikCustom = oldValue.GetValueEnum() == kTavikCustom;
    if (oldEntry.GetType() != PAGE_SIZE_TYPE_TAVIK_CUSTOM && oldEntry.GetType() != PAGE_SIZE_TYPE_TRANSIENT &&
        !oldIsTavikCustom) {
        ThrowTavikException<ExceptionNotATvkCustomSize>(kCustomSizeEventHandlerSource, __LINE__, method);
    }
    FeatureServices& services = *GetFeatureServices();
    ICapabilitiesIntegrator& caps = *GetCapabilitiesIntegrator();
    CXString name;
    GetCustomNameFeature().GetValue(name, kCustomSizeEventNoAssert);
    CheckCustomSizeName(name, method);
    const CustomSizeMassSet massSet(services);

    const FeatureId sizeOption(kMediaSizeOption);
    const CXString valueString = PageSizeDictionary::CreateCustomSizeValueString(name);
    ValueId newValue = oldValue;
    if (oldValue.GetAsCpssString() != valueString) {
        newValue = ValueId::DoesValueIdExist(sizeOption, valueString)
                       ? ValueId(sizeOption, valueString)
                       : ValueId::CreateNewValueHelper(sizeOption, valueString, &name, VALUE_ENUM_UNSPECIFIED);
    }

    const SettingIdentifier context = DialogContext(eventSetting);
    Dimension width;
    Dimension length;
    services.GetDimensionFeature(SettingIdentifier(context, kCustomWidth)).GetValue(width, kCustomSizeEventNoAssert);
    services.GetDimensionFeature(SettingIdentifier(context, kCustomLength)).GetValue(length, kCustomSizeEventNoAssert);
    const ValueId units = services.GetOptionFeature(SettingIdentifier(context, kCustomUnits)).GetValue();

    const CXString oldName = modified && !oldIsTavikCustom ? StoredCustomSizeName(oldEntry) : CXString();
    PageSizeDictionary::ForgetCustomSizeMsId(oldName);
    PageSizeDictionary::ForgetCustomSizeMsId(name);
    const int formId = PageSizeDictionary::GetCustomSizeMsId(name);

    PageSizeDictionary& dictionary = *m_pApplicationServices->GetDevicePageSizeDictionary(true);
    Dimension margins[4];
    dictionary.GetDefaultMargins(margins[0], margins[1], margins[2], margins[3]);
    PageSizeDictionaryEntry entry(newValue, width, length, units, CXString(), formId, name, margins[0], margins[1],
                                  margins[2], margins[3], PAGE_SIZE_TYPE_TAVIK_CUSTOM, CXString(), CXString(), false,
                                  true);
    if (newValue.GetValueEnum() != kTavikCustom) {
        if (dictionary.Exists(newValue)) {
            dictionary.ReplaceEntry(dictionary.GetPageSizeEntryRef(newValue), entry);
        } else {
            dictionary.AddNewEntry(entry);
        }
    }
    const PageSizeDictionaryEntry& stored = dictionary.GetPageSizeEntryRef(newValue);

    const SettingIdentifier supportedSizes(kMediaCol, kMediaSizeOption);
    if (modified && !oldIsTavikCustom) {
        caps.RemoveOptionsCapability(supportedSizes, {oldValue});
    }
    caps.AddOptionsCapability(supportedSizes, {newValue}, true);

    if (modified) {
        std::vector<SettingIdentifier> contexts;
        if (auto* dataModel = dynamic_cast<DataModelFeatureServices*>(&services)) {
            dataModel->GetAllContextsForFeature(sizeOption, contexts);
        }
        for (const SettingIdentifier& c : contexts) {
            OptionFeatureRef selected = services.GetOptionFeature(SettingIdentifier(c, kMediaSizeOption));
            if (selected.GetValue() == oldValue) {
                selected.SetValue(newValue, true, false);
                services.GetOptionFeature(SettingIdentifier(c, kMediaSizeUnits)).SetValue(units, true, false);
                services.GetDimensionFeature(SettingIdentifier(c, kMediaSize, kXDimension)).SetValue(stored.GetWidth());
                services.GetDimensionFeature(SettingIdentifier(c, kMediaSize, kYDimension)).SetValue(stored.GetLength());
            }
        }
    }

    bool ownSize = true;
    for (tagFeatureEnum f : {kWrapCoverCol, kCustomSizeCoverFront, kCustomSizeCoverBack, kCustomSizeInsertSheetTempCol, kCustomSizePadPrinting,
                             kCustomSizePageOverridesTempCol}) {
        ownSize = ownSize && !eventSetting.Contains(FeatureId(f));
    }
    if (ownSize && caps.IsFeatureSupported(SettingIdentifier(kFitToNewSize), true, true)) {
        services.GetOptionFeature(SettingIdentifier(kFitToNewSize)).SetValue(newValue, true, false);
    }

    // The name reaches the store as one key of its own, never as a path.
    PageSizeDictionary::StoreUserCustomSize(oldName, name, stored.GetWidth(), stored.GetLength(),
                                            units.GetValueEnum() == kUnitsMillimetres);

    services.GetOptionFeature(eventSetting).SetValue(newValue, true, false);
}

void CustomSizeEventHandler::ProcessCustomSizeDeleteEvent(const ValueId& value, const PageSizeDictionaryEntry& entry,
                                                          const SettingIdentifier& /*eventSetting*/,
                                                          PageSizeDictionary& dictionary)
{
    const char* const method = "CustomSizeEventHandler::ProcessCustomSizeDeleteEvent";
    if (entry.GetType() != PAGE_SIZE_TYPE_TAVIK_CUSTOM) {
        ThrowTavikException<ExceptionNotATvkCustomSize>(kCustomSizeEventHandlerSource, __LINE__, method);
    }
    FeatureServices& services = *GetFeatureServices();
    ICapabilitiesIntegrator& caps = *GetCapabilitiesIntegrator();
    const CXString name = StoredCustomSizeName(entry);
    const CustomSizeMassSet massSet(services);

    std::vector<SettingIdentifier> contexts;
    if (auto* dataModel = dynamic_cast<DataModelFeatureServices*>(&services)) {
        dataModel->GetAllContextsForFeature(FeatureId(kMediaSizeOption), contexts);
    }
    for (const SettingIdentifier& c : contexts) {
        OptionFeatureRef selected = services.GetOptionFeature(SettingIdentifier(c, kMediaSizeOption));
        if (selected.GetValue() == value) {
            selected.SetToDefaultValue();
        }
    }
    caps.RemoveOptionsCapability(SettingIdentifier(kMediaCol, kMediaSizeOption), {value});
    OptionFeatureRef fitToNewSize = services.GetOptionFeature(SettingIdentifier(kFitToNewSize));
    if (fitToNewSize.GetValue() == value) {
        fitToNewSize.SetToDefaultValue();
        caps.RemoveOptionsCapability(SettingIdentifier(kFitToNewSize), {value});
    }
    if (caps.IsFeatureSupported(SettingIdentifier(kCustomSizeSizesToRotate), true, true)) {
        services.GetOptionFeature(SettingIdentifier(kCustomSizeSizesToRotate)).SetToDefaultValue();
        caps.RemoveOptionsCapability(SettingIdentifier(kCustomSizeSizesToRotate), {value});
    }
    PageSizeDictionaryEntry flagged = dictionary.GetPageSizeEntryRef(value);
    flagged.SetFlagForDeletion(true);
    dictionary.ReplaceEntry(dictionary.GetPageSizeEntryRef(value), flagged);

    PageSizeDictionary::DeleteUserCustomSize(name);
}
