// The adapters through which the capabilities manager's queries read one
// kind of capability value out of the capabilities store into the caller's
// variables, and copy it from the setting where the look-up found it to the
// setting it was asked for. A helper lives on the stack of one query and
// writes only through its output pointers, which must outlive it.
#pragma once

#include <cstdint>
#include <vector>

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/datamodeldll/listoffeaturessettingsreference.h"
#include "datamodel/datamodeldll/listofvaluessettingsreference.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/settingvaluestateenum.h"
#include "datamodel/featureref/rangeofinteger.h"
#include "datamodel/featureref/resolution.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/dimension.h"
#include "toolbelt/tvksharedptr.h"

class CapabilitiesManager;
class Settings;

class CapabilitiesHelper {
public:
    virtual ~CapabilitiesHelper() = default;

    virtual DataModelIds::CapabilityTypeEnum GetCapabilityType() const = 0;
    // Fills the outputs from the capability and answers its state.
    virtual SettingValueStateEnum ReadCapability(Settings& capabilities, const SettingIdentifier& capability) = 0;
    // The capability without its first path component, or null.
    virtual TvkUniquePtr<SettingIdentifier> GetParentCapabilityIdentifier(const SettingIdentifier& capability) const;
    // Stores a copy of the value at from (with its state) at to; asked is
    // the setting of the query.
    virtual void CopyCapability(Settings& capabilities, const SettingIdentifier& from, const SettingIdentifier& to,
                                const SettingIdentifier& asked);

protected:
    CapabilitiesHelper() = default;
    CapabilitiesHelper(const CapabilitiesHelper&) = default;
    CapabilitiesHelper& operator=(const CapabilitiesHelper&) = default;
};

class RangeValuesCapabilitiesHelper : public CapabilitiesHelper {
public:
    RangeValuesCapabilitiesHelper(std::int32_t* lower, std::int32_t* upper) : m_pLower(lower), m_pUpper(upper) {}
    DataModelIds::CapabilityTypeEnum GetCapabilityType() const override { return DataModelIds::CAPTYPE_INT_RANGE; }
    SettingValueStateEnum ReadCapability(Settings& capabilities, const SettingIdentifier& capability) override;

private:
    std::int32_t* m_pLower;
    std::int32_t* m_pUpper;
};

class RangeOfDimensionValuesCapabilitiesHelper : public CapabilitiesHelper {
public:
    RangeOfDimensionValuesCapabilitiesHelper(Dimension* lower, Dimension* upper) : m_pLower(lower), m_pUpper(upper)
    {
    }
    DataModelIds::CapabilityTypeEnum GetCapabilityType() const override
    {
        return DataModelIds::CAPTYPE_DIMENSION_RANGE;
    }
    SettingValueStateEnum ReadCapability(Settings& capabilities, const SettingIdentifier& capability) override;

private:
    Dimension* m_pLower;
    Dimension* m_pUpper;
};

class ListOfValuesCapabilitiesHelper : public CapabilitiesHelper {
public:
    explicit ListOfValuesCapabilitiesHelper(ListOfValuesSettingsReference* values) : m_pValues(values) {}
    DataModelIds::CapabilityTypeEnum GetCapabilityType() const override
    {
        return DataModelIds::CAPTYPE_SUPPORTED_VALUES;
    }
    SettingValueStateEnum ReadCapability(Settings& capabilities, const SettingIdentifier& capability) override;

private:
    ListOfValuesSettingsReference* m_pValues;
};

class ResolutionValuesCapabilitiesHelper : public CapabilitiesHelper {
public:
    explicit ResolutionValuesCapabilitiesHelper(std::vector<Resolution>* values) : m_pValues(values) {}
    DataModelIds::CapabilityTypeEnum GetCapabilityType() const override
    {
        return DataModelIds::CAPTYPE_SUPPORTED_VALUES;
    }
    SettingValueStateEnum ReadCapability(Settings& capabilities, const SettingIdentifier& capability) override;

private:
    std::vector<Resolution>* m_pValues;
};

class CharactersCapabilitiesHelper : public CapabilitiesHelper {
public:
    explicit CharactersCapabilitiesHelper(CXString* characters) : m_pCharacters(characters) {}
    DataModelIds::CapabilityTypeEnum GetCapabilityType() const override
    {
        return DataModelIds::CAPTYPE_SUPPORTED_CHARS;
    }
    SettingValueStateEnum ReadCapability(Settings& capabilities, const SettingIdentifier& capability) override;

private:
    CXString* m_pCharacters;
};

class IsSupportedCapabilitiesHelper : public CapabilitiesHelper {
public:
    explicit IsSupportedCapabilitiesHelper(bool* value) : m_pValue(value) {}
    DataModelIds::CapabilityTypeEnum GetCapabilityType() const override { return DataModelIds::CAPTYPE_IS_SUPPORTED; }
    SettingValueStateEnum ReadCapability(Settings& capabilities, const SettingIdentifier& capability) override;

private:
    bool* m_pValue;
};

class RangeOfIntegerValuesCapabilitiesHelper : public CapabilitiesHelper {
public:
    explicit RangeOfIntegerValuesCapabilitiesHelper(std::vector<RangeOfInteger>* values) : m_pValues(values) {}
    DataModelIds::CapabilityTypeEnum GetCapabilityType() const override
    {
        return DataModelIds::CAPTYPE_LIST_OF_RANGES;
    }
    SettingValueStateEnum ReadCapability(Settings& capabilities, const SettingIdentifier& capability) override;

private:
    std::vector<RangeOfInteger>* m_pValues;
};

// Supported, required or user-definable features. A required or
// user-definable list taken from another setting is cut down to what the
// asked setting itself supports.
class ListOfFeaturesCapabilitiesHelper : public CapabilitiesHelper {
public:
    ListOfFeaturesCapabilitiesHelper(CapabilitiesManager* manager, DataModelIds::CapabilityTypeEnum type,
                                     ListOfFeaturesSettingsReference* features)
        : m_pManager(manager), m_eCapabilityType(type), m_pFeatures(features)
    {
    }
    DataModelIds::CapabilityTypeEnum GetCapabilityType() const override { return m_eCapabilityType; }
    SettingValueStateEnum ReadCapability(Settings& capabilities, const SettingIdentifier& capability) override;
    // Null for the empty path; the job root's capability of the type for a
    // one-element path.
    TvkUniquePtr<SettingIdentifier> GetParentCapabilityIdentifier(const SettingIdentifier& capability) const override;
    void CopyCapability(Settings& capabilities, const SettingIdentifier& from, const SettingIdentifier& to,
                        const SettingIdentifier& asked) override;

private:
    CapabilitiesManager* m_pManager;
    DataModelIds::CapabilityTypeEnum m_eCapabilityType;
    ListOfFeaturesSettingsReference* m_pFeatures;
};
