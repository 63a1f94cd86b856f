// Small pieces the rule handlers that keep sibling settings in step share:
// walking the setting changes a notification carries, and a mass set that
// is ended however its block is left.
#pragma once

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/featureref.h"
#include "datamodel/namedpaper/namedpaperfeatures.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"

namespace RuleHandlerSupport {

// Calls visit with each setting change of a bundle, in bundle order, or
// with the notification itself when it is one change; other entries are
// skipped.
template <class Visit>
void ForEachFeatureChange(const INotification& notification, Visit&& visit)
{
    if (const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification)) {
        for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
            if (const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext())) {
                visit(*change);
            }
        }
    } else if (const auto* change = dynamic_cast<const FeatureChangeNotification*>(&notification)) {
        visit(*change);
    }
}

// Whether one step of the path names the feature.
inline bool HasStep(const SettingIdentifier& path, DataModelIds::tagFeatureEnum feature)
{
    return path.Contains(FeatureId(feature));
}

// The feature of the path's last step; the job root for the empty path.
inline DataModelIds::tagFeatureEnum LastStep(const SettingIdentifier& path)
{
    return path.IsFeatJob() ? DataModelIds::FEATURE_ENUM_TKDV_JOB : path.GetLeafFeatureEnum();
}

// Whether a media-size change lies outside the rules that keep sizes in
// step: changes inside the stock lists ("media-col-database"), and changes
// of an effective collection's members that take no part in its size.
inline bool IsSizeChangeLeftToOthers(const SettingIdentifier& path)
{
    namespace ids = NamedPaperIds;
    if (HasStep(path, ids::kMediaColDatabase)) {
        return true;
    }
    if (!HasStep(path, ids::kEffectiveCol)) {
        return false;
    }
    const DataModelIds::tagFeatureEnum leaf = path.GetLeafFeatureEnum();
    return leaf != ids::kMediaSize && leaf != ids::kMediaSizeOption && leaf != ids::kXDimension &&
           leaf != ids::kYDimension && leaf != ids::kMediaType && leaf != ids::kMediaCol;
}

// Marks the setting specified or not, only when that changes its state: the
// settings report a change even for a setting that already was not
// specified, and a synchronisation fed such a change would undo the user's
// choice in the sibling it then recomputes.
inline void MarkSpecified(FeatureRef& setting, bool specified)
{
    if (setting.IsSpecified() != specified) {
        setting.SetIsSpecified(specified, false);
    }
}

// Whether the feature holds contexts of its own (the job, a cover, a media
// collection), as opposed to a plain collection.
inline bool IsContextParentFeature(DataModelIds::tagFeatureEnum feature)
{
    switch (FeatureId(feature).GetParentTypeEnum()) {
    case DataModelIds::E_UNMANAGED_CONTEXT_PARENT:
    case DataModelIds::E_MANAGED_CONTEXT_PARENT:
    case DataModelIds::E_CPSS_XXX_CONTEXT_PARENT:
        return true;
    default:
        return false;
    }
}

// Holds the writes of one synchronisation back until it ends, so that the
// other observers see them in one bundle.
class RuleMassSet {
public:
    explicit RuleMassSet(FeatureServices& services) : m_services(services) { m_services.BeginMassSet(); }
    RuleMassSet(const RuleMassSet&) = delete;
    RuleMassSet& operator=(const RuleMassSet&) = delete;
    // Releases the held-back changes; what their observers throw passes on.
    void End()
    {
        m_bEnded = true;
        m_services.EndMassSet();
    }
    // Left by an exception: the mass set is closed, and a failure of its
    // observers gives way to the exception already on its way.
    ~RuleMassSet()
    {
        if (!m_bEnded) {
            try {
                m_services.EndMassSet();
            } catch (...) {
            }
        }
    }

private:
    FeatureServices& m_services;
    bool m_bEnded = false;
};

}  // namespace RuleHandlerSupport
