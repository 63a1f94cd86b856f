#include "datamodel/cbrs/cbrlist.h"

#include <algorithm>

#include "datamodel/cbrs/cbrfeaturegroup.h"
#include "datamodel/datamodeldll/settings.h"
#include "toolbelt/productstringloader.h"
#include "toolbelt/throwexception.h"

using namespace DataModelIds;

namespace {

const char* const kCbrListSource = "datamodel/cbrs/cbrlist";
const auto kCbrListRestrictions = static_cast<tagFeatureEnum>(609);  // "context-based-restrictions"
const auto kCbrListJobType = static_cast<tagFeatureEnum>(36);        // "tkdv-job-type"
const auto kCbrListSaveContext = static_cast<tagFeatureEnum>(635);   // "save-context"

bool CbrListRestrictsValue(const CbrInstance& instance, const char* name)
{
    const ValueId value(instance.GetFirstRestrictedFeature(), CXString(name));
    for (const auto& attribute : instance.GetRestricted().GetAttributes()) {
        if (attribute->IsRestricted() &&
            std::find(attribute->GetValues().begin(), attribute->GetValues().end(), value) !=
                attribute->GetValues().end()) {
            return true;
        }
    }
    return false;
}

TvkSharedPtr<CbrInstance> CbrListWithJobType(const CbrInstance& source, const char* jobType)
{
    auto copy = MakeTvkShared<CbrInstance>(source);
    CbrRestrictedAttributes::Attributes attributes{MakeTvkShared<CbrRestrictedAttribute>(
        FeatureId(kCbrListJobType),
        MakeTvkShared<std::vector<ValueId>>(
            std::vector<ValueId>{ValueId(FeatureId(kCbrListJobType), CXString(jobType))}),
        nullptr, true)};
    copy->GetRestricted().SetAttributes(std::move(attributes));
    return copy;
}

}  // namespace

const TvkSharedPtr<CbrInstance>& CbrList::GetCbrInstance(std::size_t index) const
{
    if (index >= m_instances.size()) {
        ThrowTavikException<ExceptionIndexOutOfBounds>(kCbrListSource, __LINE__, "CbrList::GetCbrInstance", "");
    }
    return m_instances[index];
}

void CbrList::BuildFromSettings(const SettingIdentifier& root, const Settings& settings, std::int32_t delta,
                                const ValueId& callingApplication, const std::tm& now)
{
    m_instances.clear();
    const SettingIdentifier restrictions(root, kCbrListRestrictions);
    const std::uint64_t count = settings.GetNumberOfListItems(restrictions);
    for (std::uint64_t i = 0; i < count; ++i) {
        auto instance = MakeTvkShared<CbrInstance>(m_pIntegrator);
        if (instance->ReadFromSettings(SettingIdentifier(root, kCbrListRestrictions, static_cast<std::uint32_t>(i)),
                                       settings, delta, callingApplication, now)) {
            m_instances.push_back(instance);
        }
    }
    DeriveSavedJobRestrictions();
}

void CbrList::DeriveSavedJobRestrictions()
{
    TvkSharedPtr<CbrInstance> save;
    TvkSharedPtr<CbrInstance> publicSave;
    TvkSharedPtr<CbrInstance> privateSave;
    for (const TvkSharedPtr<CbrInstance>& instance : m_instances) {
        const tagFeatureEnum feature = instance->GetFirstRestrictedFeature().GetFeatureEnum();
        if (feature == kCbrListJobType && CbrListRestrictsValue(*instance, "save")) {
            save = instance;
        } else if (feature == kCbrListSaveContext) {
            if (CbrListRestrictsValue(*instance, "public")) {
                publicSave = instance;
            }
            if (CbrListRestrictsValue(*instance, "private")) {
                privateSave = instance;
            }
        }
    }
    const bool both = publicSave && privateSave;
    if (!both && !save) {
        return;
    }
    TvkSharedPtr<CbrInstance> source;
    if (both && publicSave->GetContexts().IsEqual(privateSave->GetContexts())) {
        source = publicSave;
    } else if (save) {
        source = save;
    } else {
        source = publicSave;
    }
    m_instances.push_back(CbrListWithJobType(*source, "personal-saved-print"));
    m_instances.push_back(CbrListWithJobType(*source, "saved-print"));
    if (both) {
        std::erase(m_instances, publicSave);
        std::erase(m_instances, privateSave);
    }
}

void CbrList::GroupByRestrictedFeature(const ProductStringLoader& strings, std::vector<CbrFeatureGroup>& groups) const
{
    for (const TvkSharedPtr<CbrInstance>& instance : m_instances) {
        const FeatureId feature = instance->GetFirstRestrictedFeature();
        const CXString name = strings.GetStringForFeature(static_cast<std::int32_t>(feature.GetFeatureEnum()));
        const auto group = std::find_if(groups.begin(), groups.end(), [&](const CbrFeatureGroup& g) {
            return strings.GetStringForFeature(static_cast<std::int32_t>(g.feature.GetFeatureEnum())) == name;
        });
        if (group != groups.end()) {
            group->restrictions.Append(MakeTvkShared<CbrInstance>(*instance));
        } else {
            CbrList list(m_pIntegrator);
            list.Append(MakeTvkShared<CbrInstance>(*instance));
            groups.push_back(CbrFeatureGroup{feature, list});
        }
    }
}
