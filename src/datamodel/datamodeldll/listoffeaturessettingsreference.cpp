#include "datamodel/datamodeldll/listoffeaturessettingsreference.h"

#include "datamodel/attributes/optionvalue.h"
#include "datamodel/datamodeldll/listitemoptionvalue.h"
#include "datamodel/datamodeldll/settingidcache.h"
#include "datamodel/datamodeldll/settings.h"

ListOfFeaturesSettingsReference::ListOfFeaturesSettingsReference(const Settings& settings,
                                                                 const SettingIdentifier& setting)
    : ListOfFeaturesSettingsReference(settings, setting, nullptr, false)
{
}

ListOfFeaturesSettingsReference::ListOfFeaturesSettingsReference(const Settings& settings,
                                                                 const SettingIdentifier& setting, ListOfValues* list,
                                                                 bool flag)
    : m_pSettings(&settings),
      m_pSettingIdentifier(new SettingIdentifier(setting)),
      // Made only when there is no list to view.
      m_pOwnEmptyList(list != nullptr ? TvkSharedPtr<ListOfValues>() : MakeTvkShared<ListOfValues>()),
      m_pViewedList(list != nullptr ? list : m_pOwnEmptyList.get()),
      m_bFlag(flag)
{
}

ListOfFeaturesSettingsReference::ListOfFeaturesSettingsReference(const ListOfFeaturesSettingsReference& other)
    : m_pSettings(other.m_pSettings),
      m_pSettingIdentifier(new SettingIdentifier(*other.m_pSettingIdentifier)),
      m_pOwnEmptyList(other.m_pOwnEmptyList),
      m_pViewedList(other.m_pViewedList),
      m_bFlag(other.m_bFlag),
      m_bConverted(other.m_bConverted),
      m_pIndexedSets(other.m_pIndexedSets)
{
}

ListOfFeaturesSettingsReference& ListOfFeaturesSettingsReference::operator=(
    const ListOfFeaturesSettingsReference& other)
{
    if (this != &other) {
        m_pSettings = other.m_pSettings;
        *m_pSettingIdentifier = *other.m_pSettingIdentifier;
        m_pOwnEmptyList = other.m_pOwnEmptyList;
        m_pViewedList = other.m_pViewedList;
        m_bFlag = other.m_bFlag;
        m_bConverted = other.m_bConverted;
        m_pIndexedSets = other.m_pIndexedSets;
    }
    return *this;
}

ListOfFeaturesSettingsReference::~ListOfFeaturesSettingsReference() = default;

void ListOfFeaturesSettingsReference::Convert() const
{
    const SharedFeatureIdSet features = m_pSettings->GetFeatureListCache().GetOrCollectFeaturesOfListOfFeatures(
        *m_pSettings, *m_pSettingIdentifier, m_pViewedList);
    m_pIndexedSets = MakeTvkShared<SharedFeatureIdIndexedSets>(features);
    m_bConverted = true;
}

const SharedFeatureIdIndexedSets& ListOfFeaturesSettingsReference::GetAsSharedFeatureIdIndexedSets() const
{
    if (!m_bConverted) {
        Convert();
    }
    return *m_pIndexedSets;
}

SharedFeatureIdIndexedSets& ListOfFeaturesSettingsReference::GetAsNonConstSharedFeatureIdIndexedSets()
{
    if (!m_bConverted) {
        Convert();
    }
    return *m_pIndexedSets;
}

bool ListOfFeaturesSettingsReference::IsEmpty() const
{
    return m_bConverted ? m_pIndexedSets->AreAllEmpty() : m_pViewedList->IsEmpty();
}

std::uint64_t ListOfFeaturesSettingsReference::GetSize() const
{
    // Once converted the sets are the list, so their features are its size.
    return m_bConverted ? m_pIndexedSets->GetTotalSize() : m_pViewedList->GetSize();
}

bool ListOfFeaturesSettingsReference::IsFeatureIdInList(const FeatureId& feature) const
{
    return GetAsSharedFeatureIdIndexedSets().IsFeatureIdInAnySet(feature);
}

bool ListOfFeaturesSettingsReference::IsFeatureIdInList(const TvkSharedPtr<const FeatureId>& feature) const
{
    return GetAsSharedFeatureIdIndexedSets().IsFeatureIdInAnySet(feature);
}

void ListOfFeaturesSettingsReference::GetVectorOfFeatures(std::vector<FeatureId>& features) const
{
    features.clear();
    if (m_bConverted) {
        const std::uint32_t count = m_pIndexedSets->GetNumSharedFeatureIdSets();
        for (std::uint32_t index = 0; index < count; ++index) {
            for (const TvkSharedPtr<const FeatureId>& feature :
                 m_pIndexedSets->GetSharedFeatureIdSetRef(index).GetSetRef()) {
                features.push_back(*feature);
            }
        }
        return;
    }
    const std::uint64_t size = m_pViewedList->GetSize();
    features.reserve(size);
    for (std::uint32_t position = 0; position < size; ++position) {
        features.push_back(ListItemOptionValue(*m_pViewedList, position).GetFeatureIdValue());
    }
}

void ListOfFeaturesSettingsReference::AddFeaturesAtSpecificIndex(SharedFeatureIdSet& features, std::uint32_t index)
{
    SharedFeatureIdIndexedSets& sets = GetAsNonConstSharedFeatureIdIndexedSets();
    if (index < sets.GetNumSharedFeatureIdSets()) {
        SetOfSharedFeatureIds& target = sets.GetSharedFeatureIdSetRef(index).GetSetRef();
        const SetOfSharedFeatureIds& source = features.GetSetRef();
        if (&target != &source) {
            target.insert(source.begin(), source.end());
        }
        return;
    }
    sets.SetSharedFeatureIdSet(features, index);
}

bool ListOfFeaturesSettingsReference::HasAtLeastOneFeatureInCommon(const ListOfFeaturesSettingsReference& other) const
{
    const SharedFeatureIdIndexedSets& mine = GetAsSharedFeatureIdIndexedSets();
    const SharedFeatureIdIndexedSets& theirs = other.GetAsSharedFeatureIdIndexedSets();
    return !mine.GetIntersection(theirs).IsEmpty();
}

bool ListOfFeaturesSettingsReference::RemoveFeatureIdFromList(const FeatureId& feature)
{
    std::unique_ptr<ListValueIterator> position = m_pViewedList->GetIterator();
    for (; m_pViewedList->IsValid(*position); m_pViewedList->Increment(*position)) {
        const std::uint32_t index = static_cast<const ListOfValuesIterator&>(*position).GetPosition();
        const OptionValue& value = ListItemOptionValue(*m_pViewedList, index);
        if (value.GetValue().GetAttributeIdType() == AttributeId::ATTRID_FEATURE &&
            value.GetFeatureIdValueStaticCast().GetFeatureEnum() == feature.GetFeatureEnum()) {
            m_pViewedList->DeleteAttributeAtIterator(*position);
            m_bConverted = false;
            m_pIndexedSets.reset();
            return true;
        }
    }
    return false;
}
