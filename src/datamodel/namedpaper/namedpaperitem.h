// The handle to one named paper: an entry of the printer's or the user's
// paper list in the settings. The item holds no media values itself; it
// knows the path of its entry, the paper's name and a few flags of its own,
// and the features the device check found unsupported.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/tvksharedptr.h"

class Settings;

class NamedPaperItem {
public:
    NamedPaperItem(Settings& settings, const SettingIdentifier& entry);
    NamedPaperItem(Settings& settings, std::uint32_t index, bool userList);
    // Same settings, path, name and temporary flag; not used in the job and
    // not validated. Settings are not touched.
    NamedPaperItem(const NamedPaperItem& other);
    // Settings, path and name; the flags and marks stay.
    NamedPaperItem& operator=(const NamedPaperItem& other);
    virtual ~NamedPaperItem();

    // A new entry at the end of the user list, holding the name.
    static TvkUniquePtr<NamedPaperItem> CreateNewItem(Settings& settings, const ValueId& name);
    // A copy of the source's whole entry at the end of the user list, with
    // the other name.
    static TvkUniquePtr<NamedPaperItem> CreateCopyButWithDifferentName(const NamedPaperItem& source,
                                                                        const ValueId& name);

    const ValueId& GetName() const { return m_name; }
    const SettingIdentifier& GetFeatureIdWithContext() const { return m_featureIdWithContext; }
    void SetFeatureIdWithContext(const SettingIdentifier& entry) { m_featureIdWithContext = entry; }
    // Writes the name into the entry, joining the caller's transaction.
    void SetNameInSettings(const ValueId& name);

    // The paper carries nothing but a name (and a size).
    bool IsNameOnly() const;
    bool IsTemporary() const { return m_isTemporary; }
    void SetIsTemporary(bool temporary) { m_isTemporary = temporary; }
    bool IsUsedInJob() const { return m_isUsedInJob; }
    void SetIsUsedInJob(bool used) { m_isUsedInJob = used; }

    void IdentifyFeatureAsUnsupported(const FeatureId& feature);
    void IdentifyFeatureAsHavingAnUnsupportedValue(const FeatureId& feature);
    bool ContainsUnsupportedFeatures() const;
    bool ContainsUnsupportedValues() const;
    // Null until the first mark.
    const std::vector<FeatureId>* GetUnsupportedFeatures() const { return m_unsupportedFeatures.get(); }
    const std::vector<FeatureId>* GetFeaturesWithUnsupportedValues() const
    {
        return m_featuresWithUnsupportedValues.get();
    }
    // Empties both marks; the device checks themselves are the services'.
    void ValidateAgainstCurrentDevice(class FeatureServices& services);

    // By the names' display strings, without regard to case.
    bool operator==(const NamedPaperItem& other) const;
    bool operator<(const NamedPaperItem& other) const;

    virtual CXString GetDumpDisplayString(bool verbose) const;
    virtual void Dump(bool /*verbose*/) const {}

private:
    NamedPaperItem(Settings& settings, const ValueId& name, bool userList);
    NamedPaperItem(const NamedPaperItem& source, const ValueId& name);

    void ReinitializeFromSettings();
    SettingIdentifier NamePath() const;

    Settings* m_settings;
    SettingIdentifier m_featureIdWithContext;
    ValueId m_name;
    bool m_isTemporary = false;
    bool m_isUsedInJob = false;
    std::unique_ptr<std::vector<FeatureId>> m_unsupportedFeatures;
    std::unique_ptr<std::vector<FeatureId>> m_featuresWithUnsupportedValues;
};
