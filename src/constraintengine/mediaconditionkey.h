// The parts of the registry key that the media-size and tray-type
// conditions share: the setting the condition is bound to, then the
// interpreted treatment of unspecified. A condition's own data decides only
// where these are the same.
#pragma once

#include "constraintengine/simplecondition.h"
#include "datamodel/datamodeldll/settingidentifier.h"

namespace MediaConditionKey {

enum KeyOrderEnum { KEY_LESS, KEY_SAME, KEY_NOT_LESS };

// The bound state object's setting; the given setting while unbound.
SettingIdentifier BoundSetting(const SimpleCondition& condition, const SettingIdentifier& unbound);
// Bound settings first, then the treatments of unspecified, smaller first.
KeyOrderEnum CompareSharedKey(const SimpleCondition& first, const SimpleCondition& second,
                              const SettingIdentifier& unbound);

}  // namespace MediaConditionKey
