// The abstract base of the typed handles through which clients read and
// write one setting of a data model. A reference owns nothing of the model:
// it is a setting identifier plus the model's collaborators, copied freely.
#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/capabilitiesnode.h"
#include "datamodel/featureref/featurerefcomponents.h"
#include "datamodel/featureref/unsupportedfeatureassertenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/transactions/transactionref.h"
#include "toolbelt/cxstring.h"

class IObserver;

enum FeatureRefEnum : std::int32_t {
    FEATURE_REF_LIST_OF_FEATURES = 1,
    FEATURE_REF_LIST_OF_VALUES = 2,
    FEATURE_REF_OPTION_FEATURE = 3,
    FEATURE_REF_INTEGER_FEATURE = 4,
    FEATURE_REF_DIMENSION_FEATURE = 5,
    FEATURE_REF_STRING_FEATURE = 6,
    FEATURE_REF_RESOLUTION_FEATURE = 7,
    FEATURE_REF_RANGE_FEATURE = 8,
    FEATURE_REF_RANGE_OF_DIMENSION_FEATURE = 9,
    FEATURE_REF_BOOLEAN_FEATURE = 10,
    FEATURE_REF_BYTES_FEATURE = 11,
    FEATURE_REF_DATETIME_FEATURE = 12,
};

class FeatureRef {
public:
    virtual ~FeatureRef();

    virtual FeatureRefEnum GetFeatureRefType() const = 0;
    // A fresh snapshot of what the setting may take; the caller owns it.
    virtual std::unique_ptr<CapabilitiesNode> GetCapabilities() const = 0;
    // The setting's default, marked specified only when the default is; the
    // caller owns it.
    virtual std::unique_ptr<AttributeValue> GetDefaultAttributeValue(DataModelIds::UnsupportedFeatureAssertEnum assert) const = 0;
    virtual std::unique_ptr<FeatureRef> Clone() const = 0;
    virtual void Dump() const {}

    bool IsSpecified() const;
    bool IsDefaultSpecified() const;
    // Changes only the specified state; the second argument has no effect.
    void SetIsSpecified(bool specified, bool unused = false);
    void SetToDefaultValue();
    void CopyFrom(const FeatureRef& source);
    // Copies only when exactly one of the two is specified, or both are and
    // their values differ.
    void CopyFromIfValuesLogicallyDiffer(const FeatureRef& source);

    void RegisterObserver(IObserver& observer, const SettingsInstanceId& instance, std::uint32_t priority);
    void UnregisterObserver(IObserver& observer, const SettingsInstanceId& instance, std::uint32_t priority);

    const SettingIdentifier& GetFeatureIdWithContextRef() const { return m_setting; }
    SettingsInstanceId GetSettingsInstanceId() const;

    // The kind's name, "UNKNOWN!" for any other number.
    static CXString GetDebugDisplayString(FeatureRefEnum kind);
    // The kind a setting of the syntax calls for; option for every syntax
    // without a kind of its own.
    static FeatureRefEnum GetFeatureRefTypeForSyntax(AttributeValue::AttributeValueEnum syntax);
    // Whether the setting's leaf is the wildcard feature.
    static bool IsWildcardLeaf(const SettingIdentifier& setting);

protected:
    // Gives list parents above the leaf item 0, and the leaf too unless the
    // whole list is asked for; throws ExceptionFeatureIsOfADifferentType when
    // the setting's syntax does not call for the kind.
    FeatureRef(const FeatureRefComponents& components, const SettingIdentifier& setting, FeatureRefEnum kind);
    FeatureRef(const FeatureRef& other) = default;
    // The setting only; the target keeps its collaborators.
    FeatureRef& operator=(const FeatureRef& other);

    const FeatureRefComponents& GetFeatureRefComponents() const { return m_components; }
    FeatureServices& GetDataModelFeatureServicesRef() const { return *m_components.m_pFeatureServices; }
    FeatureServices& GetFeatureServices() const { return *m_components.m_pFeatureServices; }
    Settings& GetCurrentSettingsRef() { return *m_components.m_pCurrentSettings; }
    const Settings& GetCurrentSettingsRef() const { return *m_components.m_pCurrentSettings; }
    FeaturePolicies& GetFeaturePoliciesRef() const { return *m_components.m_pFeaturePolicies; }
    CapabilitiesManager& GetCapabilitiesRef() const { return *m_components.m_pCapabilitiesManager; }
    DefaultSettings& GetDefaultSettingsRef() const { return *m_components.m_pDefaultSettings; }

    // The setting's default as the default settings hold it; null when they
    // hold none.
    std::unique_ptr<AttributeValue> LookUpDefaultAttributeValue() const;
    // The default's value of the syntax: the default itself, or, when
    // listItems, the first item of a list default whose items have the
    // syntax (or none yet). Null when there is neither; holder keeps the
    // default alive, specified receives the value's (and list's) state.
    const AttributeValue* FindTypedDefault(std::unique_ptr<AttributeValue>& holder,
                                           AttributeValue::AttributeValueEnum syntax, bool listItems,
                                           bool& specified) const;
    // The value at the setting when it is of the syntax: state 1 specified,
    // 2 when it or an enclosing list is unspecified; null (state 3) else.
    const AttributeValue* FindStoredValue(AttributeValue::AttributeValueEnum syntax, bool& specified) const;

    // A new node of the class on this setting, with the model's
    // state-information manager when it has one.
    template <class Node>
    std::unique_ptr<Node> MakeCapabilitiesNode() const
    {
        return std::make_unique<Node>(m_setting, GetFeaturePoliciesRef(), GetCapabilitiesRef(),
                                      GetFeatureServices().GetStateInfoManagerPtr());
    }

    // Whether the capabilities report the setting as supported (caches on).
    bool IsSupportedByCapabilities() const;

    // The write protocol: a transaction around the write and the delivery
    // of its notifications. When either throws, the transaction is closed
    // without keeping, so that it neither stays open nor swallows the
    // notifications of later writes.
    template <class Write>
    void RunWrite(Write&& write)
    {
        std::unique_ptr<TransactionRef> transaction = OpenTransaction();
        try {
            write(GetCurrentSettingsRef());
            GetFeatureServices().NotifyObservers();
        } catch (...) {
            AbandonTransaction(*transaction);
            throw;
        }
        KeepTransaction(*transaction);
    }

private:
    std::unique_ptr<TransactionRef> OpenTransaction();
    static void KeepTransaction(TransactionRef& transaction);
    static void AbandonTransaction(TransactionRef& transaction) noexcept;

    FeatureRefComponents m_components;
    SettingIdentifier m_setting;
};
