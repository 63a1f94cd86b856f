// A snapshot of what may be chosen for one setting: required, read-only,
// state-only, how the user interface is to show it and, per kind of node,
// the supported values, ranges, resolutions, characters or members. A node
// reads everything when it is made and never follows later changes; the
// feature references make a fresh one on every request and the caller owns
// it.
#pragma once

#include <cstdint>

#include "constraintengine/interpretedstate.h"
#include "datamodel/datamodeldll/settingidentifier.h"

class CapabilitiesManager;
class FeaturePolicies;
class IStateInfoManager;

enum CapabilityEnum : std::int32_t {
    CAPABILITY_LIST_OF_FEATURES = 1,
    CAPABILITY_OPTION = 2,
    CAPABILITY_RANGE = 3,
    CAPABILITY_RANGE_OF_DIMENSION = 4,
    CAPABILITY_BOOLEAN = 5,
    CAPABILITY_RESOLUTION = 6,
    CAPABILITY_STRING = 7,
};

class CapabilitiesNode {
public:
    virtual ~CapabilitiesNode();

    virtual CapabilityEnum GetCapabilityType() const = 0;
    virtual void Dump() const {}

    bool IsRequired() const { return m_bRequired; }
    bool IsReadOnly() const { return m_bReadOnly; }
    // No setting a node is made for is unknown.
    bool IsUnknownFeature() const { return m_bUnknownFeature; }
    bool IsStateOnlyFeature() const { return m_bStateOnly; }
    const InterpretedState& GetInterpretedState() const { return m_interpretedState; }
    const InterpretedState& GetUnspecifiedInterpretedState() const { return m_unspecifiedInterpretedState; }

    // Neither disabled, cleared nor hidden, no button messages, neutral priority.
    static InterpretedState GetNeutralInterpretedState();

protected:
    // Without a state-information manager both states stay neutral.
    CapabilitiesNode(const SettingIdentifier& setting, const FeaturePolicies& policies,
                     const CapabilitiesManager& capabilities, const IStateInfoManager* stateInfo);
    CapabilitiesNode(const CapabilitiesNode&) = default;
    CapabilitiesNode& operator=(const CapabilitiesNode&) = default;

    // The asked setting without its CPSS context settings: every question a
    // node asks is about this one.
    const SettingIdentifier& GetFeatureIdWithContextRef() const { return m_setting; }

    // The queries fill the manager's caches and may make its store, so none
    // of them is const; the manager is never a constant object.
    static CapabilitiesManager& Queries(const CapabilitiesManager& capabilities)
    {
        return const_cast<CapabilitiesManager&>(capabilities);
    }

private:
    bool IsDisabled() const { return m_interpretedState.IsDisabled(); }

    SettingIdentifier m_setting;
    bool m_bRequired;
    bool m_bReadOnly;
    bool m_bUnknownFeature = false;
    bool m_bStateOnly;
    InterpretedState m_interpretedState;
    InterpretedState m_unspecifiedInterpretedState;
};
