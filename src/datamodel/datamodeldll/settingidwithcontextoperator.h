// The operator a SetOfSettingIds applies to its members. Subclasses override
// the form they need: replace (hand back a replacement for a member), remove
// (flag a member for removal) or visit.
#pragma once

#include "datamodel/datamodeldll/settingidentifier.h"
#include "toolbelt/tvksharedptr.h"

class SettingIdWithContextOperator {
public:
    SettingIdWithContextOperator() = default;
    virtual ~SettingIdWithContextOperator();

    // True asks the caller to replace id by the identifier left in replacement.
    virtual bool operator()(const SettingIdentifier& id, TvkUniquePtr<SettingIdentifier>& replacement) const;
    // Setting remove asks the caller to remove id.
    virtual void operator()(const SettingIdentifier& id, bool& remove) const;
    virtual void operator()(const SettingIdentifier& id) const;
};
