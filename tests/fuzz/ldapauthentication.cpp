// The stored LDAP authentication as the print-time feature reads it back
// from the user's store: the first byte's bit 0 says whether the rest is a
// clear record the target seals under this user's key (as the feature
// stores it) or the stored bytes as they are; its bits 1-2 the
// authentication mode the job asks for. Whatever is stored, the feature
// ends with a record it could store again and read back the same; a record
// that does not read counts as no authentication.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "complugins/features/ldapauthenticationstate.h"
#include "complugins/features/ldapprintverticalfeature.h"
#include "fuzzsupport.h"
#include "toolbelt/dataencrypter.h"
#include "toolbelt/user.h"

namespace {

bool SameState(const LdapAuthenticationState& a, const LdapAuthenticationState& b)
{
    return a.userName == b.userName && a.savedAt == b.savedAt && a.logonTime == b.logonTime &&
           a.tickCount == b.tickCount && a.settingsChecksum == b.settingsChecksum && a.authenticated == b.authenticated;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    const bool sealByUs = (data[0] & 1) != 0;
    const std::int32_t mode = (data[0] >> 1) & 3;
    ByteBuffer stored = fuzzsupport::Buffer(data + 1, size - 1);
    if (sealByUs && stored.GetSize() > 0) {
        stored = DataEncrypter::EncryptBytes(stored);
    }
    // Each input replaces what the last one stored.
    User("PrinterDriver")
        .StoreUserDataBinaryInRegistry(CXString("UserPreferenceVerticalFeature"), CXString("LDAPAuthentication"),
                                       std::vector<std::uint8_t>(stored.GetData(), stored.GetData() + stored.GetSize()));

    LDAPPrintVerticalFeature feature;
    const bool loaded = feature.LoadAuthentication(mode);
    const LdapAuthenticationState& state = feature.GetAuthenticationState();
    if (loaded && state.authenticated != 1) {
        std::abort();
    }
    LdapAuthenticationState again;
    if (!again.FromRecord(state.ToRecord()) || !SameState(again, state)) {
        std::abort();
    }
    return 0;
}
