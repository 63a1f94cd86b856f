// Typed reads and writes of the job's settings for the job ticket's phases.
// A phase skips a setting the model does not support: every write here
// first asks the model (IsFeatureSupported with the cache allowed) and does
// nothing for an unsupported setting; reads of one give the empty answer.
#pragma once

#include <cstdint>

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/dimension.h"

class FeatureServices;

namespace RenBaseSettings {

using DataModelIds::tagFeatureEnum;
using DataModelIds::tagValueEnum;

// A setting inside collections: the path of features from the job root.
inline SettingIdentifier Path(tagFeatureEnum feature)
{
    return SettingIdentifier(feature);
}
template <class... Rest>
SettingIdentifier Path(tagFeatureEnum first, tagFeatureEnum second, Rest... rest)
{
    SettingIdentifier path(first);
    for (const tagFeatureEnum next : {second, rest...}) {
        path = SettingIdentifier(path, next);
    }
    return path;
}

bool Supported(FeatureServices& services, const SettingIdentifier& setting);
// Specified in the current settings (false when unsupported).
bool IsSpecified(FeatureServices& services, const SettingIdentifier& setting);
// Takes the setting out of the ticket: SetIsSpecified(false, false).
void Unspecify(FeatureServices& services, const SettingIdentifier& setting);
// SetIsSpecified(false, true): marked unspecified for the engine too.
void MarkUnspecified(FeatureServices& services, const SettingIdentifier& setting);
void MarkSpecified(FeatureServices& services, const SettingIdentifier& setting);

// The option's value when specified, else "unspecified" (5001).
tagValueEnum Option(FeatureServices& services, const SettingIdentifier& setting);
// The option's value when specified, else its default's value: what the
// text header reads ("unspecified" when there is neither).
tagValueEnum OptionOrDefault(FeatureServices& services, const SettingIdentifier& setting);
void SetOption(FeatureServices& services, const SettingIdentifier& setting, tagValueEnum value);
// Writes the value "unspecified" (5001).
inline void SetOptionUnspecified(FeatureServices& services, const SettingIdentifier& setting)
{
    SetOption(services, setting, DataModelIds::VALUE_ENUM_UNSPECIFIED);
}

// True, with the value, when the setting is specified.
bool String(FeatureServices& services, const SettingIdentifier& setting, CXString& value);
void SetString(FeatureServices& services, const SettingIdentifier& setting, const CXString& value);
bool Boolean(FeatureServices& services, const SettingIdentifier& setting, bool& value);
bool Integer(FeatureServices& services, const SettingIdentifier& setting, std::int32_t& value);
void SetInteger(FeatureServices& services, const SettingIdentifier& setting, std::int32_t value);
bool DimensionValue(FeatureServices& services, const SettingIdentifier& setting, Dimension& value);
void SetDimension(FeatureServices& services, const SettingIdentifier& setting, const Dimension& value);
bool Bytes(FeatureServices& services, const SettingIdentifier& setting, ByteBuffer& value);
void SetBytes(FeatureServices& services, const SettingIdentifier& setting, const ByteBuffer& value);

// A dimension as a whole number of the unit: Dimension::GetValue, then
// Number::GetIntValue(0.499999).
std::int32_t WholeNumber(const Dimension& value, int unit);

// The items of a list of values (0 when unsupported or absent), and the
// option of one item.
unsigned int ItemCount(FeatureServices& services, const SettingIdentifier& list);
tagValueEnum ItemOption(FeatureServices& services, const SettingIdentifier& list, unsigned int item);
void SetItemOption(FeatureServices& services, const SettingIdentifier& list, unsigned int item, tagValueEnum value);
void AppendItemOption(FeatureServices& services, const SettingIdentifier& list, tagValueEnum value);

}  // namespace RenBaseSettings
