#include "datamodel/attributes/attributebytesvalueresolver.h"

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "toolbelt/attributebytesnewvalueresolver.h"
#include "toolbelt/tavikexception.h"

using namespace DataModelIds;

namespace {

// Installed when the library is loaded, removed when it is unloaded, so the
// utility library never calls into an unloaded module.
struct ResolverInstallation {
    ResolverInstallation()
    {
        AttributeBytesNewValueResolverHook::SetAttributeBytesNewValueResolver(
            &AttributeBytesValueResolver::ResolveNewValueId);
    }
    ~ResolverInstallation()
    {
        AttributeBytesNewValueResolverHook::RemoveAttributeBytesNewValueResolver(
            &AttributeBytesValueResolver::ResolveNewValueId);
    }
};

const ResolverInstallation g_installation;

}  // namespace

std::int32_t AttributeBytesValueResolver::ResolveNewValueId(const AttributeBytesId& feature,
                                                            const CXString& valueName) noexcept
{
    if (valueName.IsEmpty()) {
        return VALUE_ENUM_UNSPECIFIED;
    }
    try {
        FeatureId featureId;
        switch (feature.GetAttributeBytesIdType()) {
        case AttributeBytesId::ABIT_FEATURE: {
            const auto number =
                static_cast<tagFeatureEnum>(static_cast<const AttributeBytesFeatureId&>(feature).GetFeatureId());
            if (!FeatureId::DoesFeatureIdExist(number)) {
                return VALUE_ENUM_UNSPECIFIED;
            }
            featureId = FeatureId(number);
            break;
        }
        case AttributeBytesId::ABIT_NEW_FEATURE: {
            const CXString& name = static_cast<const AttributeBytesNewFeatureId&>(feature).GetNewFeatureId();
            if (!FeatureId::DoesFeatureIdExist(name)) {
                return VALUE_ENUM_UNSPECIFIED;
            }
            featureId = FeatureId(name);
            break;
        }
        default:
            return VALUE_ENUM_UNSPECIFIED;
        }
        return ValueId::GetValueIdForStringValue(featureId, valueName).GetValueEnum();
    } catch (const TavikException&) {
        // A feature that cannot take a value of that name.
    } catch (...) {
        // Out of memory: no number, as for any value that cannot be had.
    }
    return VALUE_ENUM_UNSPECIFIED;
}
