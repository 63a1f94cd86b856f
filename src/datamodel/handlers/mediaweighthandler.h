// Keeps the paper weight of every media collection in its two linked forms,
// the number "media-weight-metric" and the option "tkdv-media-weight-option":
// setting one sets the other. Once the product id is known it fits the
// weight vocabulary to the product: three weight groups on the products of
// a fixed list without their productivity pack (the depiction mode), one
// option per weight elsewhere, and weights outside 52 to 220 refused on those
// products with a professional finisher installed.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/handlers/standarddatasource.h"
#include "toolbelt/cxstring.h"

class ProductStringLoader;

class MediaWeightHandler : public StandardDataSource {
public:
    // The loader is not owned.
    explicit MediaWeightHandler(ProductStringLoader& productStrings);
    ~MediaWeightHandler() override;

    // Links the weight capabilities of every media collection to the job's.
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    // Registers for the product id.
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void Dump() const override {}
    using IObserver::Dump;

    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    ProductStringLoader& GetProductStringLoader() const { return *m_pProductStrings; }
    bool IsDepictionMode() const { return m_bDepiction; }

    // The product ids on which weights are offered as groups while the
    // productivity pack is not installed; data, not logic.
    static const std::vector<CXString>& GetDepictionProductIds();

private:
    using WorkSet = std::set<SettingIdentifier>;

    void ProcessProductIdChange();
    // False when the pass is to start over with the set unchanged.
    bool ProcessWeightPair(const SettingIdentifier& changed, WorkSet& work);
    bool IsDepictionProduct() const;
    // The specified value of an installed option, else 5001.
    ValueId GetInstalledOption(DataModelIds::tagFeatureEnum option) const;
    bool HasProfessionalFinisher() const;
    bool AreUserDefinedWeightsAllowed() const;
    bool IsCollectionSpecified(const SettingIdentifier& member) const;
    ValueId GetWeightOptionValue(std::int32_t weight) const;
    std::int32_t GetMetricWeightForOption(const ValueId& option) const;
    void AddContextsOfOtherListItems(const std::vector<SettingIdentifier>& contexts,
                                     std::vector<SettingIdentifier>& out) const;

    ProductStringLoader* m_pProductStrings;
    DataModelObserverInterfaces* m_pObserverInterfaces = nullptr;
    bool m_bDepiction = false;
    // The weight registrations are made once, however often the product id
    // changes, so that one change is never delivered twice.
    bool m_bRegisteredForWeights = false;
};
