/*
 * Writes a settings tree out as a raw list of attribute bytes and reads such a list back into the
 * tree. Both directions go list by list, extend the setting identifier by one level at a time and
 * ask the filter about the settings they meet. Export throws on an id or value it cannot express,
 * while import passes over an entry it cannot place. An import first takes in the driver version
 * header, then changes the tree under a rollback copy and, where there is a manager, inside a
 * transaction.
 */
#include "datamodel/translators/attributebyteslisttranslator.h"

#include <cstdint>
#include <utility>

#include "datamodel/attributes/attribute.h"
#include "datamodel/attributes/booleanvalue.h"
#include "datamodel/attributes/bytesvalue.h"
#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/datetimevalue.h"
#include "datamodel/datamodeldll/secretfeatures.h"
#include "datamodel/attributes/dimensionvalue.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/listofattributes.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/attributes/listvalue.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/attributes/rangeofdimensionvalue.h"
#include "datamodel/attributes/rangeofintegervalue.h"
#include "datamodel/attributes/resolutionvalue.h"
#include "datamodel/attributes/stringvalue.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/driverversionattributes.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/settingsrollback.h"
#include "datamodel/datamodeldll/translatorupgradeservices.h"
#include "datamodel/transactions/transactionmanager.h"
#include "datamodel/transactions/transactionref.h"
#include "datamodel/translators/singlesettingsimportstate.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/executioncontext.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/throwexception.h"

using namespace DataModelIds;

namespace {

const char* const kAttributeBytesListTranslatorSource = "datamodel/translators/attributebyteslisttranslator";
constexpr std::uint32_t kExecutionContextCode = 31627;

// Older data kept a boolean of this feature under the enumerator of
// "job-sheets".
constexpr std::int32_t kJobSheets = 706;
// An old job-sheets boolean moves here only if the filter admits this feature for import;
// otherwise the entry goes on under its own number.
constexpr std::int32_t kExcelFormIdFallback = 720;
// "input-tray" is only meaningful inside "media-col"; elsewhere it lands on
// its deprecated stand-in.
constexpr std::int32_t kInputTray = 193;
constexpr std::int32_t kInputTrayNoParent = 803;

// Export writes one of these two numbers into a list value and import compares against the same
// two; a list with another number is skipped.
constexpr std::uint8_t kKindListOfValues = 0;
constexpr std::uint8_t kKindListOfAttributes = 1;

// The cast accepts a number that names no feature, so a number from outside has to be checked with
// DoesFeatureIdExist before a FeatureId is built from it.
tagFeatureEnum AsFeature(std::int32_t number)
{
    return static_cast<tagFeatureEnum>(number);
}

// A table feature of that enumerator, or null.
std::unique_ptr<AttributeId> TableFeature(std::int32_t number)
{
    const tagFeatureEnum feature = AsFeature(number);
    if (FeatureId::IsDeprecatedFeature(feature) || !FeatureId::DoesFeatureIdExist(feature)) {
        return nullptr;
    }
    return std::make_unique<FeatureId>(feature);
}

std::unique_ptr<AttributeId> NamedFeature(const CXString& name)
{
    // An unknown name gives null and its entry is passed over; unlike option values, features are
    // not admitted by name here.
    if (name.IsEmpty() || !FeatureId::DoesFeatureIdExist(name)) {
        return nullptr;
    }
    return std::make_unique<FeatureId>(name);
}

std::unique_ptr<AttributeId> Capability(const FeatureId& feature, std::int16_t type)
{
    const auto capabilityType = static_cast<CapabilityTypeEnum>(type);
    if (!CapabilityId::DoesCapabilityIdExist(feature, capabilityType)) {
        return nullptr;
    }
    return std::make_unique<CapabilityId>(feature.GetFeatureEnum(), capabilityType);
}

}  // namespace

// Runs inside the constructor's initializer list, so that a null filter is reported before the
// base class is built with it.
std::unique_ptr<AttributeFilter> AttributeBytesListTranslator::RequireFilter(std::unique_ptr<AttributeFilter> filter)
{
    if (!filter) {
        ThrowTavikException<ExceptionInvalidArgumentNullPointer>(
            kAttributeBytesListTranslatorSource, __LINE__,
            "AttributeBytesListTranslator::AttributeBytesListTranslator");
    }
    return filter;
}

AttributeBytesListTranslator::AttributeBytesListTranslator(std::unique_ptr<AttributeFilter> filter,
                                                           Settings& settings)
    : AttributeTranslator(RequireFilter(std::move(filter))), m_settings(settings)
{
}

AttributeBytesListTranslator::~AttributeBytesListTranslator() = default;

std::unique_ptr<ImportState> AttributeBytesListTranslator::CreateImportState(std::unique_ptr<AttributeFilter> filter)
{
    // A reference to the settings' own root list: the import changes the tree in place, which is
    // why ImportSettings guards it with a rollback.
    ListValue& root = GetListOfAttributesFromSettings(m_settings);
    return std::make_unique<SingleSettingsImportState>(this, std::move(filter), m_settings, root, root);
}

SettingIdentifier AttributeBytesListTranslator::GetUpdatedContextForAttribute(const SettingIdentifier& parent,
                                                                              const AttributeId& id,
                                                                              bool useCorrespondingFeature) const
{
    return m_settings.BuildSettingIdentifierInContext(parent, id, useCorrespondingFeature);
}

// ---- Export ----

AttributeBytesRawList AttributeBytesListTranslator::ExportSettings() const
{
    const ScopedExecutionContext context(kExecutionContextCode, kAttributeBytesListTranslatorSource,
                                         "AttributeBytesListTranslator::ExportSettings", __LINE__);
    AttributeBytesRawList result;
    // The recursion reports through this flag that a list held a specified member. It is only ever
    // raised, so a caller starts it at false; at the root the answer is not needed.
    bool anySpecified = false;
    ExportAttributeList(GetListOfAttributesFromSettings(m_settings), GetAttributeFilter(), SettingIdentifier(), result,
                        anySpecified);
    SecretFeatures::DumpWithoutSecretFeatures(result);
    return result;
}

void AttributeBytesListTranslator::ExportAttributeList(const ListValue& list, const AttributeFilter& filter,
                                                       const SettingIdentifier& parent, AttributeBytesRawList& out,
                                                       bool& anySpecified) const
{
    for (auto it = list.GetIterator(); list.IsValid(*it); list.Increment(*it)) {
        if (const Attribute* member = list.GetAttribute(*it)) {
            ExportAttributeInstance(*member, filter, parent, out, anySpecified);
        }
    }
}

void AttributeBytesListTranslator::ExportAttributeInstance(const Attribute& attribute, const AttributeFilter& filter,
                                                           const SettingIdentifier& parent,
                                                           AttributeBytesRawList& out, bool& anySpecified) const
{
    const AttributeValue* value = attribute.GetAttributeValue();
    if (value == nullptr) {
        return;
    }
    const bool specified = value->IsSpecified();
    const std::int32_t scope = filter.m_valueScope;
    // A shortcut that saves building the path and walking a whole unspecified list. When
    // m_allFeatures passes it by, the tests on the scope further down still drop the same values.
    if (!specified && !filter.m_allFeatures && scope == AttributeFilter::VALUE_SCOPE_SPECIFIED_ONLY) {
        return;
    }
    const AttributeId& id = attribute.GetAttributeId();
    const SettingIdentifier identifier = GetUpdatedContextForAttribute(parent, id, false);
    if (!filter.TakesPartInExport(identifier, value->IsList())) {
        return;
    }
    if (value->IsList()) {
        AttributeBytesRawList members;
        bool memberSpecified = false;
        ExportAttributeList(value->GetListValue(), filter, identifier, members, memberSpecified);
        // An empty list is not written, even if it is specified. Otherwise its own flag, the full
        // scope or a specified member lets it through, the last not under
        // VALUE_SCOPE_SPECIFIED_ONLY. Example: an unspecified list holding one specified integer
        // is written under a scope that is neither of the two, with that integer in it.
        if (members.IsEmpty() ||
            !(specified || scope == AttributeFilter::VALUE_SCOPE_ALL ||
              (memberSpecified && scope != AttributeFilter::VALUE_SCOPE_SPECIFIED_ONLY))) {
            return;
        }
        const std::uint8_t kind = value->GetAttributeValueType() == AttributeValue::AVTE_LISTOFATTRIBUTES
                                      ? kKindListOfAttributes
                                      : kKindListOfValues;
        auto listValue = std::make_unique<AttributeBytesListValue>(kind, std::move(members));
        // The list keeps its own flag, so one that is written only for the sake of a member still
        // reads as unspecified.
        listValue->SetIsSpecified(specified);
        out.AddAttributeBytes(AttributeBytes(ConvertToAttributeBytesId(id), std::move(listValue)));
        // Passes the news upwards: a specified value three levels down has to bring in the
        // unspecified lists around it.
        anySpecified = anySpecified || specified || memberSpecified;
        return;
    }
    if (!specified && scope != AttributeFilter::VALUE_SCOPE_ALL) {
        return;
    }
    // A list of features may be thinned member by member.
    if (id.GetAttributeIdType() == AttributeId::ATTRID_ITEMID &&
        value->GetAttributeValueType() == AttributeValue::AVTE_OPTION && filter.FiltersFeatureValues()) {
        // Only an item that names a feature is tested, with the path of its list and its own; an
        // item that holds a plain value goes straight on.
        const AttributeId& option = static_cast<const OptionValue*>(value)->GetValue();
        if (option.GetAttributeIdType() == AttributeId::ATTRID_FEATURE &&
            !filter.IsFeatureValueIncludedForExport(parent, identifier, static_cast<const FeatureId&>(option))) {
            return;
        }
    }
    out.AddAttributeBytes(ConvertToAttributeBytes(attribute));
    anySpecified = anySpecified || specified;
}

// Ids created at run time are written by name and the others by number; the import has a branch
// for each form. Serves the id of a setting as well as the id inside an option value. An id of
// another type throws, which ends the export.
std::unique_ptr<AttributeBytesId> AttributeBytesListTranslator::ConvertToAttributeBytesId(const AttributeId& id)
{
    switch (id.GetAttributeIdType()) {
    case AttributeId::ATTRID_FEATURE: {
        const auto& feature = static_cast<const FeatureId&>(id);
        if (feature.IsDynamicallyGeneratedAttributeId()) {
            return std::make_unique<AttributeBytesNewFeatureId>(feature.GetUniqueName());
        }
        return std::make_unique<AttributeBytesFeatureId>(static_cast<std::int32_t>(feature.GetFeatureEnum()));
    }
    case AttributeId::ATTRID_CAPABILITY: {
        const auto& capability = static_cast<const CapabilityId&>(id);
        const auto type = static_cast<std::int16_t>(capability.GetCapabilityTypeEnum());
        if (capability.IsDynamicallyGeneratedAttributeId()) {
            return std::make_unique<AttributeBytesNewCapabilityId>(capability.GetFeatureId().GetUniqueName(), type);
        }
        return std::make_unique<AttributeBytesCapabilityId>(static_cast<std::int32_t>(capability.GetFeatureEnum()),
                                                            type);
    }
    case AttributeId::ATTRID_ITEMID:
        return std::make_unique<AttributeBytesListOfValuesItemId>(
            static_cast<std::int32_t>(static_cast<const ListOfValuesItemId&>(id).GetItemIndex()));
    case AttributeId::ATTRID_VALUEID: {
        const auto& value = static_cast<const ValueId&>(id);
        if (value.IsDynamicallyGeneratedAttributeId()) {
            return std::make_unique<AttributeBytesNewValueId>(value.GetValueName());
        }
        return std::make_unique<AttributeBytesValueId>(static_cast<std::int32_t>(value.GetValueEnum()));
    }
    default:
        break;
    }
    ThrowTavikException<ExceptionInappropriateAttributeId>(kAttributeBytesListTranslatorSource, __LINE__,
                                                           "AttributeBytesListTranslator::ConvertToAttributeBytesId",
                                                           "%s", id.GetDumpDisplayString(true));
}

AttributeBytes AttributeBytesListTranslator::ConvertToAttributeBytes(const Attribute& attribute)
{
    // Needs an attribute with a value that is not a list; ExportAttributeInstance has sorted out
    // both cases before it calls.
    const char* const method = "AttributeBytesListTranslator::ConvertToAttributeBytes";
    const AttributeValue& value = *attribute.GetAttributeValue();
    const bool specified = value.IsSpecified();
    std::unique_ptr<AttributeBytesId> id = ConvertToAttributeBytesId(attribute.GetAttributeId());
    std::unique_ptr<AttributeBytesValue> bytes;
    switch (value.GetAttributeValueType()) {
    case AttributeValue::AVTE_OPTION:
        // The option is itself an id, such as a value or a feature, and is converted the same way
        // as the id of the setting.
        bytes = std::make_unique<AttributeBytesOptionValue>(
            ConvertToAttributeBytesId(static_cast<const OptionValue&>(value).GetValue()), specified);
        break;
    case AttributeValue::AVTE_INTEGER:
        bytes = std::make_unique<AttributeBytesIntegerValue>(static_cast<const IntegerValue&>(value).GetValue(),
                                                             specified);
        break;
    case AttributeValue::AVTE_DIMENSION:
        bytes = std::make_unique<AttributeBytesDimensionValue>(static_cast<const DimensionValue&>(value).GetValue(),
                                                               specified);
        break;
    case AttributeValue::AVTE_STRING:
        bytes = std::make_unique<AttributeBytesStringValue>(static_cast<const StringValue&>(value).GetValue(),
                                                            specified);
        break;
    case AttributeValue::AVTE_BOOLEAN:
        bytes = std::make_unique<AttributeBytesBooleanValue>(static_cast<const BooleanValue&>(value).GetValue(),
                                                             specified);
        break;
    case AttributeValue::AVTE_RANGEOFINTEGER: {
        const auto& range = static_cast<const RangeOfIntegerValue&>(value);
        bytes = std::make_unique<AttributeBytesRangeValue>(range.GetLowerBound(), range.GetUpperBound(), specified);
        break;
    }
    case AttributeValue::AVTE_RANGEOFDIMENSION: {
        const auto& range = static_cast<const RangeOfDimensionValue&>(value);
        bytes = std::make_unique<AttributeBytesRangeOfDimensionValue>(range.GetLowerBound(), range.GetUpperBound(),
                                                                      specified);
        break;
    }
    case AttributeValue::AVTE_RESOLUTION: {
        const auto& resolution = static_cast<const ResolutionValue&>(value);
        bytes = std::make_unique<AttributeBytesResolutionValue>(resolution.GetCrossFeedValue(),
                                                                resolution.GetFeedValue(),
                                                                static_cast<std::int16_t>(resolution.GetUnits()),
                                                                specified);
        break;
    }
    case AttributeValue::AVTE_BYTES:
        bytes = std::make_unique<AttributeBytesDataBlobValue>(static_cast<const BytesValue&>(value).GetValue(),
                                                              specified);
        break;
    case AttributeValue::AVTE_DATETIME:
        bytes = std::make_unique<AttributeBytesDateTimeValue>(static_cast<const DateTimeValue&>(value).GetValue(),
                                                              specified);
        break;
    case AttributeValue::AVTE_LISTOFVALUES:
    case AttributeValue::AVTE_LISTOFATTRIBUTES:
        // Lists do not belong here: their members have to pass the filter one by one, which
        // ExportAttributeInstance sees to.
        ThrowTavikException<ExceptionAttributeValueTypeMismatch>(kAttributeBytesListTranslatorSource, __LINE__, method,
                                                                 "%s", value.GetTypeDebugDisplayString());
    default:
        // A type without a counterpart stops the export; leaving it out would make an incomplete
        // list look complete.
        ThrowTavikException<ExceptionUnhandledSyntax>(kAttributeBytesListTranslatorSource, __LINE__, method, "%s",
                                                      value.GetTypeDebugDisplayString());
    }
    return AttributeBytes(std::move(id), std::move(bytes));
}

// ---- Import ----

void AttributeBytesListTranslator::ImportSettings(const AttributeBytesList& list, SourceOfTranslatorDataEnum source,
                                                  ImportListOfValuesActionEnum action)
{
    const char* const method = "AttributeBytesListTranslator::ImportSettings";
    {
        // The header comes first and from an indexed copy, because AdmitHeaderValuesHeldByName may
        // delete entries. The list itself stays as given and is what the import below walks.
        const ScopedExecutionContext context(kExecutionContextCode, kAttributeBytesListTranslatorSource, method,
                                             __LINE__);
        AttributeBytesIndexedList indexed;
        indexed.ImportFromOtherList(list);
        // Has to come before DriverVersionAttributes is built, so that the names it meets in these
        // features are known or have just been admitted.
        AdmitHeaderValuesHeldByName(indexed);
        const DriverVersionAttributes header(indexed);
        if (TranslatorUpgradeServices* upgrades = m_settings.GetUpgradeServices()) {
            // Replaces the header held for this kind of driver data. This happens before the
            // transaction and the rollback copy exist, so neither of them takes it back.
            upgrades->GetImportedDriverVersionAttributes(header.GetKindOfDriverData()) = header;
        }
    }
    const ScopedExecutionContext context(kExecutionContextCode, kAttributeBytesListTranslatorSource, method, __LINE__);
    m_settings.CheckWritable(method);
    SecretFeatures::DumpWithoutSecretFeatures(list);
    // An import that fails leaves the settings as they were. Where they are
    // under transaction control its level ends without keeping; the copy
    // then puts back what no transaction records.
    TransactionManager* transactions = m_settings.GetRootAttribute().GetTransactionManagerPtr();
    // Null when the tree has no manager; the rollback copy alone then undoes a failed import.
    std::unique_ptr<TransactionRef> transaction =
        transactions != nullptr ? std::make_unique<TransactionRef>(*transactions, false) : nullptr;
    SettingsRollback rollback(m_settings);
    try {
        const std::unique_ptr<ImportState> made = CreateImportState(GetAttributeFilter().Clone());
        // The steps below need the state made for a single Settings object. With another kind
        // nothing is imported, and the transaction still closes as kept.
        auto* state = dynamic_cast<SingleSettingsImportState*>(made.get());
        if (state != nullptr) {
            PrepareDestinationForImport(source, action, *state);
            ImportAttributeBytesList(source, action, *state, SettingIdentifier(), list, true,
                                     state->IsStartParentUnspecified(), state->IsStartParentUnspecified(), false,
                                     state->GetRootList());
            GetListOfAttributesFromSettings(m_settings).Dump(false);
            FinishImport(source, action, *state);
        }
    } catch (...) {
        if (transaction) {
            transaction->Close(false);
        }
        rollback.Restore();
        throw;
    }
    if (transaction) {
        transaction->Close(true);
    }
}

void AttributeBytesListTranslator::ImportAttributeBytesList(SourceOfTranslatorDataEnum source,
                                                            ImportListOfValuesActionEnum action,
                                                            SingleSettingsImportState& state,
                                                            const SettingIdentifier& setting,
                                                            const AttributeBytesList& list, bool importedSpecified,
                                                            bool oldParentUnspecified, bool newParentUnspecified,
                                                            bool isListOfFeatures, ListValue& destination)
{
    bool oldUnspecified = oldParentUnspecified;
    bool newUnspecified = newParentUnspecified;
    // Comes before the entries because it may change the two local flags, which then stand for
    // this list as the parent of its entries. Where it leaves them alone, the flags of the outer
    // list carry on.
    ProcessListValueSpecifiedState(state, setting, destination, importedSpecified, oldParentUnspecified,
                                   newParentUnspecified, oldUnspecified, newUnspecified);
    // Taken once, before an entry is added. Importing three items into a list of one hands 1 to
    // each of them, although the list may have grown meanwhile, so an item added by this import is
    // not mistaken for an old one.
    const std::uint64_t destinationCount = destination.GetSize();
    const bool oneEntry = list.LengthIsExactlyOne();
    // There is no increment here because GetNextAttributeBytes moves the iterator on.
    for (auto it = list.GetIterator(); list.IsValid(it);) {
        const AttributeBytes entry = list.GetNextAttributeBytes(it);
        ImportAttributeBytesInstance(source, action, state, setting, entry, oldUnspecified, newUnspecified,
                                     isListOfFeatures, oneEntry, destinationCount, destination);
    }
    // The list was found in the data, so it no longer waits to be unspecified. Lists nested in it
    // have already taken themselves off, as their recursion ends first.
    state.m_parentsToUnspecifyIfNotFound.erase(setting);
}

void AttributeBytesListTranslator::ImportAttributeBytesInstance(SourceOfTranslatorDataEnum source,
                                                                ImportListOfValuesActionEnum action,
                                                                SingleSettingsImportState& state,
                                                                const SettingIdentifier& parent,
                                                                const AttributeBytes& entry, bool oldParentUnspecified,
                                                                bool newParentUnspecified, bool isListOfFeatures,
                                                                bool oneImportedItem,
                                                                std::uint64_t destinationItemCount,
                                                                ListValue& destination)
{
    // The tests run from the id to the value, and the first that fails returns with the
    // destination untouched. An unknown or filtered entry thus costs only itself and what it
    // holds, not the rest of the list.
    const AttributeFilter& filter = state.GetFilter();
    const AttributeBytesId* bytesId = &entry.GetAttributeBytesId();
    const AttributeBytesValue& bytesValue = entry.GetAttributeBytesValue();
    // Declared outside the block because bytesId may point to it until the id is converted.
    const AttributeBytesFeatureId fallback(kExcelFormIdFallback);
    if (bytesId->GetAttributeBytesIdType() == AttributeBytesId::ABIT_FEATURE &&
        static_cast<const AttributeBytesFeatureId*>(bytesId)->GetFeatureId() == kJobSheets &&
        bytesValue.GetAttributeBytesValueType() == AttributeBytesValue::ABVT_BOOLEAN &&
        filter.IsIncludedForImport(SettingIdentifier(FeatureId(AsFeature(kExcelFormIdFallback))), false)) {
        bytesId = &fallback;
    }

    std::unique_ptr<AttributeId> id = ConvertToAttributeId(*bytesId, &parent);
    if (!id) {
        return;
    }
    // Items belong in lists of values, features and capabilities in lists
    // of attributes; anything else is not data of ours.
    const bool intoItems = destination.GetAttributeValueType() == AttributeValue::AVTE_LISTOFVALUES;
    if (intoItems != (id->GetAttributeIdType() == AttributeId::ATTRID_ITEMID)) {
        return;
    }
    const bool isList = bytesValue.GetAttributeBytesValueType() == AttributeBytesValue::ABVT_LIST;
    // An index above the limit is more than a setting identifier takes, so it is replaced by the
    // place where the item will land. An index within the limit is kept for the path.
    if (intoItems && static_cast<const ListOfValuesItemId&>(*id).GetItemIndex() > SettingIdentifier::kMaxItemIndex) {
        id = ItemIdWhereTheItemLands(action, destination, destinationItemCount, oneImportedItem, isList);
        if (!id) {
            return;
        }
    }
    const SettingIdentifier setting = GetUpdatedContextForAttribute(parent, *id, false);
    if (!TakesPart(filter, setting, isList)) {
        return;
    }
    // An entry must have the kind of its setting, so that the tree keeps
    // the shape the dictionaries give it.
    const AttributeValue::AttributeValueEnum expected = GetExpectedSyntax(setting);
    // Stands for a syntax that is not recognized; if it is still set at the check below, the entry
    // is dropped. It has nothing to do with the specified flag of the value.
    AttributeValue::AttributeValueEnum syntax = AttributeValue::AVTE_UNSPECIFIED;
    std::unique_ptr<AttributeValue> value;
    if (isList) {
        const auto& listValue = static_cast<const AttributeBytesListValue&>(bytesValue);
        // Only the kind is needed at this point; the members are converted in the recursion, once
        // the child list that receives them is known.
        if (listValue.GetKindOfList() == kKindListOfAttributes) {
            syntax = AttributeValue::AVTE_LISTOFATTRIBUTES;
        } else if (listValue.GetKindOfList() == kKindListOfValues) {
            syntax = AttributeValue::AVTE_LISTOFVALUES;
        }
    } else {
        value = ConvertToAttributeValue(setting, bytesValue);
        if (value) {
            syntax = value->GetAttributeValueType();
        }
    }
    // Example: an integer entry for a setting that expects an option converts well but is dropped
    // here, and so is a list of values where a list of attributes is expected.
    if (syntax == AttributeValue::AVTE_UNSPECIFIED || syntax != expected) {
        return;
    }
    // Noted only after the checks above have passed, and only for data that may be old and
    // settings that have upgrade services.
    if (source == E_EXTERNAL_DATA_MAY_BE_OLD_VERSION && m_settings.GetUpgradeServices() != nullptr) {
        state.m_imported.InsertSetting(setting);
    }
    if (!isList) {
        // ConvertToAttributeValue does not see to the imported flag, so it is carried over here,
        // before the value is moved away.
        value->SetIsSpecified(bytesValue.IsSpecified());
        ImportNewAttribute(action, state, parent, destination, setting, oldParentUnspecified, newParentUnspecified,
                           isListOfFeatures, std::move(id), std::move(value));
        return;
    }
    const auto& listValue = static_cast<const AttributeBytesListValue&>(bytesValue);
    // Holds a bare pointer to the id, which this frame goes on owning until the import of the list
    // has returned.
    const ImportedList imported{id.get(), syntax, bytesValue.IsSpecified(), oneImportedItem, true};
    // ImportListIntoChild gets a callback that fills the child list it is given, with this entry's
    // setting as the new parent path. The callback refers to locals of this frame, so it must not
    // outlive the call. The unspecified flags passed down are those of the enclosing list;
    // ImportAttributeBytesList may adjust them for the child.
    ImportListIntoChild(source, action, state, parent, destination, destinationItemCount, setting, imported,
                        newParentUnspecified, [&](ListValue& child, bool childIsListOfFeatures) {
                            ImportAttributeBytesList(source, action, state, setting, listValue.GetValue(),
                                                     bytesValue.IsSpecified(), oldParentUnspecified,
                                                     newParentUnspecified, childIsListOfFeatures, child);
                        });
}

// Null means that the entry is to be passed over. A null parent is given for an id held as an
// option value, where input-tray is only named and keeps its number.
std::unique_ptr<AttributeId> AttributeBytesListTranslator::ConvertToAttributeId(const AttributeBytesId& id,
                                                                                const SettingIdentifier* parent)
{
    switch (id.GetAttributeBytesIdType()) {
    case AttributeBytesId::ABIT_FEATURE: {
        const std::int32_t number = static_cast<const AttributeBytesFeatureId&>(id).GetFeatureId();
        if (FeatureId::IsDeprecatedFeature(AsFeature(number))) {
            return nullptr;
        }
        // Example: 193 directly under the job or under a collection other than media-col is looked
        // up as 803, while inside media-col it stays 193. The leaf feature is asked for only when
        // the path is below the job.
        if (parent != nullptr && number == kInputTray &&
            (parent->IsFeatJob() || parent->GetLeafFeatureEnum() != FEATURE_ENUM_MEDIA_COL)) {
            return TableFeature(kInputTrayNoParent);
        }
        return TableFeature(number);
    }
    case AttributeBytesId::ABIT_NEW_FEATURE:
        return NamedFeature(static_cast<const AttributeBytesNewFeatureId&>(id).GetNewFeatureId());
    // A stored -1 turns into 4294967295 here and is then held against the item index limit by the
    // caller.
    case AttributeBytesId::ABIT_LIST_OF_VALUES_ITEM:
        // A position, unsigned; the list gives the item its own place.
        return std::make_unique<ListOfValuesItemId>(
            static_cast<std::uint32_t>(static_cast<const AttributeBytesListOfValuesItemId&>(id).GetIndexValue()));
    case AttributeBytesId::ABIT_CAPABILITY: {
        const auto& capability = static_cast<const AttributeBytesCapabilityId&>(id);
        // The feature half passes the same tests as a feature on its own, so a capability of a
        // deprecated or unknown feature is refused with it.
        std::unique_ptr<AttributeId> feature = TableFeature(capability.GetFeatureId());
        if (!feature) {
            return nullptr;
        }
        return Capability(static_cast<const FeatureId&>(*feature), capability.GetCapabilityTypeEnum());
    }
    case AttributeBytesId::ABIT_NEW_CAPABILITY: {
        const auto& capability = static_cast<const AttributeBytesNewCapabilityId&>(id);
        std::unique_ptr<AttributeId> feature = NamedFeature(capability.GetNewFeatureId());
        if (!feature) {
            return nullptr;
        }
        return Capability(static_cast<const FeatureId&>(*feature), capability.GetCapabilityTypeEnum());
    }
    // Value ids end here as well: they are the content of an option and do not name a setting.
    default:
        return nullptr;
    }
}

// Example: a plain item for a list of four gets index 4, while a collection that merges into the
// only item gets 0. The size is read afresh, so earlier items of the same import count, whereas
// destinationItemCount holds the size from before. The result has to match the place where the
// item is really put, or its path and the tree would disagree.
std::unique_ptr<AttributeId> AttributeBytesListTranslator::ItemIdWhereTheItemLands(
    ImportListOfValuesActionEnum action, const ListValue& destination, std::uint64_t destinationItemCount,
    bool oneImportedItem, bool isList) const
{
    // The item is appended, unless it is a collection that the engine
    // merges into the list's only item.
    const std::uint64_t position =
        isList && GetChildAttributeList(destination, destinationItemCount, ListOfValuesItemId(0u),
                                        AttributeValue::AVTE_LISTOFATTRIBUTES, action, oneImportedItem) != nullptr
            ? 0
            : destination.GetSize();
    if (position > SettingIdentifier::kMaxItemIndex) {
        return nullptr;
    }
    return std::make_unique<ListOfValuesItemId>(static_cast<std::uint32_t>(position));
}

// Turns the id inside an option into a feature or a value; ids of items and capabilities give
// null, and the entry is then dropped. A value given by number must exist already, while one given
// by name may be admitted.
std::unique_ptr<AttributeId> AttributeBytesListTranslator::ConvertToOptionAttributeId(const SettingIdentifier& setting,
                                                                                      const AttributeBytesId& id) const
{
    switch (id.GetAttributeBytesIdType()) {
    case AttributeBytesId::ABIT_FEATURE:
    case AttributeBytesId::ABIT_NEW_FEATURE:
        return ConvertToAttributeId(id, nullptr);
    case AttributeBytesId::ABIT_VALUE: {
        const auto number = static_cast<tagValueEnum>(static_cast<const AttributeBytesValueId&>(id).GetValueId());
        if (!ValueId::DoesValueIdExist(number)) {
            return nullptr;
        }
        return std::make_unique<ValueId>(number);
    }
    case AttributeBytesId::ABIT_NEW_VALUE: {
        const CXString& name = static_cast<const AttributeBytesNewValueId&>(id).GetNewValueId();
        // A new name needs a feature to belong to. At the job there is none, so the leaf feature
        // is asked for only after this test.
        if (name.IsEmpty() || setting.IsFeatJob()) {
            return nullptr;
        }
        return FindOrAdmitRunTimeValue(m_settings, FeatureId(setting.GetLeafFeatureEnum()), name);
    }
    default:
        return nullptr;
    }
}

void AttributeBytesListTranslator::AdmitHeaderValuesHeldByName(AttributeBytesIndexedList& header) const
{
    // Entries that are absent, are not options or hold something other than a new value name stay
    // as they are.
    for (const std::int32_t number : DriverVersionAttributes::kHeaderFeaturesHeldByName) {
        const AttributeBytesFeatureId id(number);
        const AttributeBytes* entry = header.GetAttributeBytesPtr(id);
        if (entry == nullptr || entry->GetAttributeBytesValue().GetAttributeBytesValueType() !=
                                    AttributeBytesValue::ABVT_OPTION) {
            continue;
        }
        const AttributeBytesId& held =
            static_cast<const AttributeBytesOptionValue&>(entry->GetAttributeBytesValue()).GetValue();
        if (held.GetAttributeBytesIdType() != AttributeBytesId::ABIT_NEW_VALUE) {
            continue;
        }
        const CXString& name = static_cast<const AttributeBytesNewValueId&>(held).GetNewValueId();
        // The order matters: the FeatureId is built only for a feature that exists, and an empty
        // name is turned away before it could be admitted. A name that is found or admitted keeps
        // its entry; otherwise the entry is deleted.
        if (!FeatureId::DoesFeatureIdExist(AsFeature(number)) || name.IsEmpty() ||
            !FindOrAdmitRunTimeValue(m_settings, FeatureId(AsFeature(number)), name)) {
            // The name and the entry pointer refer into the header, so neither may be used after
            // this.
            header.DeleteAttributesBytes(id);
        }
    }
}

// The setting is needed only for options, where a new name belongs to its leaf feature; the other
// types convert from the bytes alone. The caller still has to set the specified flag. Null means
// that the type or the option is not known.
std::unique_ptr<AttributeValue> AttributeBytesListTranslator::ConvertToAttributeValue(
    const SettingIdentifier& setting, const AttributeBytesValue& value) const
{
    switch (value.GetAttributeBytesValueType()) {
    case AttributeBytesValue::ABVT_OPTION: {
        std::unique_ptr<AttributeId> option =
            ConvertToOptionAttributeId(setting, static_cast<const AttributeBytesOptionValue&>(value).GetValue());
        if (!option) {
            return nullptr;
        }
        return std::make_unique<OptionValue>(std::move(option));
    }
    case AttributeBytesValue::ABVT_INTEGER:
        return std::make_unique<IntegerValue>(static_cast<const AttributeBytesIntegerValue&>(value).GetValue());
    case AttributeBytesValue::ABVT_STRING:
        return std::make_unique<StringValue>(static_cast<const AttributeBytesStringValue&>(value).GetValue());
    case AttributeBytesValue::ABVT_BOOLEAN:
        return std::make_unique<BooleanValue>(static_cast<const AttributeBytesBooleanValue&>(value).GetValue());
    case AttributeBytesValue::ABVT_RANGE: {
        const auto& range = static_cast<const AttributeBytesRangeValue&>(value);
        return std::make_unique<RangeOfIntegerValue>(range.GetLowerValue(), range.GetUpperValue());
    }
    case AttributeBytesValue::ABVT_RANGE_OF_DIMENSION: {
        const auto& range = static_cast<const AttributeBytesRangeOfDimensionValue&>(value);
        return std::make_unique<RangeOfDimensionValue>(range.GetLowerValue(), range.GetUpperValue());
    }
    case AttributeBytesValue::ABVT_DIMENSION:
        return std::make_unique<DimensionValue>(static_cast<const AttributeBytesDimensionValue&>(value).GetValue());
    case AttributeBytesValue::ABVT_RESOLUTION: {
        const auto& resolution = static_cast<const AttributeBytesResolutionValue&>(value);
        return std::make_unique<ResolutionValue>(resolution.GetXValue(), resolution.GetYValue(),
                                                 resolution.GetUnits());
    }
    case AttributeBytesValue::ABVT_DATA_BLOB:
        return std::make_unique<BytesValue>(static_cast<const AttributeBytesDataBlobValue&>(value).GetValue());
    case AttributeBytesValue::ABVT_DATE_TIME:
        return std::make_unique<DateTimeValue>(static_cast<const AttributeBytesDateTimeValue&>(value).GetValue());
    // Lists would end here too, but the caller takes them another way and does not ask. An unknown
    // type gives null and not an exception as in the export, so that the import can go on with the
    // next entry.
    default:
        return nullptr;
    }
}
