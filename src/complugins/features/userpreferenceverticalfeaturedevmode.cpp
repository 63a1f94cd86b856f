// The user's preferences folded into a DEVMODE's private settings when the
// user-interface plug-in merges a DEVMODE for a remote-desktop viewer: only
// settings the list already holds are overwritten, none is made.
#include "complugins/features/userpreferenceverticalfeature.h"

#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/user.h"

bool UserPreferenceVerticalFeature::ApplyUserPreferences(AttributeBytesIndexedList& settings,
                                                         WorkflowObject* /*workflowObject*/, HANDLE /*printer*/)
{
    try {
        ReadRegistryValues(User(PasscodeStore::kStoreName));
    } catch (const ExceptionUserFailure&) {
        // The preferences read when the feature was made stay.
    } catch (const ExceptionRegistryRequest&) {
    }
    if (!m_bPrintServerFamily) {
        return false;
    }
    bool set = false;
    for (int kind = 0; kind < 3; ++kind) {
        const NamePreference& preference = kNamePreferences[kind];
        const std::int32_t flag = NameFlag(kind);
        if (flag == 0) {
            continue;
        }
        const AttributeBytesFeatureId name(preference.nameFeature);
        if (settings.GetAttributeBytesPtr(name) != nullptr) {
            settings.SetAttributeBytes(name, AttributeBytesStringValue(StoredName(kind), true));
            set = true;
        }
        const AttributeBytesFeatureId fromLogin(preference.fromLogin);
        if (settings.GetAttributeBytesPtr(fromLogin) != nullptr) {
            settings.SetAttributeBytes(fromLogin, AttributeBytesBooleanValue(flag == 1, true));
            set = true;
        }
    }
    return set;
}
