// What the two media-size condition handlers share: the registration for
// changes of the supported media sizes, the walk over those sizes, the page
// size of a value, the rule that adds "unspecified" and "Mixed_Sizes", and
// the registry of conditions with their shared value sets.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>

#include "constraintengine/conditionoptions.h"
#include "constraintengine/constraintengineids.h"
#include "constraintengine/valset.h"
#include "datamodel/attributes/pagesize.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/handlers/standarddatasource.h"
#include "toolbelt/tvksharedptr.h"

class ApplicationFeatureServicesBase;
class PageSizeDictionary;

class MediaSizeConditionHandlerBase : public StandardDataSource {
public:
    ~MediaSizeConditionHandlerBase() override;

    ApplicationFeatureServicesBase* GetApplicationFeatureServicesBase() const { return m_pApplicationServices; }

    // Changes of the supported values of "tkdv-media-size-option" in any
    // media collection, for the life of the data model.
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    // Each changed setting of the bundle goes to the refresh.
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    // The application's page size of the value; without an answer from it,
    // the size table's, or an empty handle for a value the table lacks.
    PageSize GetPageSize(const ValueId& value);

    // Whether a condition of this comparison and treatment also holds for
    // "unspecified" and "Mixed_Sizes": EQUAL_TO or-unspecified, NOT_EQUAL_TO
    // and-not-unspecified.
    static bool AddsUnspecified(DataModelIds::tagComparisonEnum comparison,
                                ConditionOptions::TreatmentOfUnspecifiedEnum treatment);

protected:
    // The application's services are not owned and may be null.
    explicit MediaSizeConditionHandlerBase(ApplicationFeatureServicesBase* applicationServices);

    // Empties the set, then adds each supported value of the setting, in
    // list order, whose page size matches; "unspecified", "Mixed_Sizes" and
    // values without a page size are passed over.
    void CollectSupportedMediaSizes(const SettingIdentifier& setting, ValSet& values,
                                    const std::function<bool(const PageSize&)>& matches);
    // Recomputes the entries of the changed setting.
    virtual void RefreshRegisteredConditions(const SettingIdentifier& changed) = 0;

    // Conditions with equal keys share one value set. The key is the
    // condition's own order and, so that conditions that add "unspecified"
    // and those that do not never share a set, that choice.
    template <class ConditionT>
    class Registry {
    public:
        using Compute = std::function<void(const SettingIdentifier&, ValSet&, const ConditionT&)>;

        // Installs the entry's set as the condition's, making and computing
        // the entry first when the key is new.
        void Register(ConditionT& condition, const Compute& compute)
        {
            const bool adds = AddsUnspecified(condition.GetComparisonEnum(),
                                              condition.GetConditionOptions().GetInterpretedTreatmentOfUnspecified());
            TvkSharedPtr<ConditionT> copy(new ConditionT(condition));
            copy->SetValSet(MakeTvkShared<ValSet>());
            const auto [entry, inserted] = m_entries.insert(Entry{copy, adds});
            if (inserted) {
                Recompute(*entry, *condition.GetMediaSizeOptionFeature(), compute);
            }
            condition.SetValSet(entry->condition->GetValSet());
        }
        // Recomputes, in registry order, every entry of the changed setting.
        void Refresh(const SettingIdentifier& changed, const Compute& compute)
        {
            for (const Entry& entry : m_entries) {
                if (*entry.condition->GetMediaSizeOptionFeature() == changed) {
                    Recompute(entry, changed, compute);
                }
            }
        }
        std::size_t GetSize() const { return m_entries.size(); }

    private:
        struct Entry {
            TvkSharedPtr<ConditionT> condition;
            bool addsUnspecified;
        };
        struct EntryLess {
            bool operator()(const Entry& a, const Entry& b) const
            {
                if (*a.condition < *b.condition) {
                    return true;
                }
                if (*b.condition < *a.condition) {
                    return false;
                }
                return a.addsUnspecified < b.addsUnspecified;
            }
        };
        static void Recompute(const Entry& entry, const SettingIdentifier& setting, const Compute& compute)
        {
            ValSet& values = *entry.condition->GetValSet();
            compute(setting, values, *entry.condition);
            if (entry.addsUnspecified) {
                AddUnspecifiedValues(values);
            }
        }

        std::set<Entry, EntryLess> m_entries;
    };

private:
    static void AddUnspecifiedValues(ValSet& values);

    ApplicationFeatureServicesBase* m_pApplicationServices;
    // The full size table, made on first use when the application gives no
    // page sizes.
    std::unique_ptr<PageSizeDictionary> m_pPageSizes;
};
