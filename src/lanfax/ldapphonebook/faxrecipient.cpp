#include "lanfax/ldapphonebook/faxrecipient.h"

#include <tuple>

namespace {

auto FaxRecipientFields(const FAX_RECIPIENT& r)
{
    return std::make_tuple(r.id, FaxRecipientFieldText(r.name), FaxRecipientFieldText(r.faxNumber),
                           FaxRecipientFieldText(r.organization), FaxRecipientFieldText(r.voicePhone),
                           FaxRecipientFieldText(r.emailAddress), r.mailboxNumber, r.kind);
}

}  // namespace

bool operator<(const FAX_RECIPIENT& a, const FAX_RECIPIENT& b)
{
    return FaxRecipientFields(a) < FaxRecipientFields(b);
}

bool operator==(const FAX_RECIPIENT& a, const FAX_RECIPIENT& b)
{
    return FaxRecipientFields(a) == FaxRecipientFields(b);
}
