/*
 * Manages phone-book groups: creates and renames them, adds and removes members, and lists who
 * belongs to one. Much of it works on a single current group, a record kept per interface that
 * SetCurrentGroupId fills and the getters read. That record is a snapshot, so methods that change
 * membership by name or by list load it again afterwards. The overloads without a group id take
 * the id from it, so a group must have been selected or created first. Library access and entry
 * conversion are shared with the methods for single entries.
 */
#include <cstdlib>

#include "lanfax/ldapphonebook/phonebookdb.h"
#include "lanfax/ldapphonebook/phonebookdbinterface.h"
#include "toolbelt/textresourceloader.h"
#include "win/headlessuser.h"

namespace {

constexpr std::uint32_t kDefaultGroupNameText = 582;
constexpr std::uint32_t kGroupExistsTitle = 3457;
constexpr std::uint32_t kGroupExistsText = 1798;
// Starting capacity only; a larger group still loads in full.
constexpr std::size_t kGroupMemberReserve = 200;
// A library that reports every generated name as taken must not keep the
// caller forever.
constexpr int kGeneratedGroupNameAttempts = 100;

CXString GroupNameWithoutBrackets(CXString name)
{
    name.Replace("[", "");
    name.Replace("]", "");
    return name;
}

}  // namespace

// Creates the record once and keeps it, so repeated calls are harmless and pointers to it stay
// valid until RemoveGroupEntry. The entry is zeroed before AllocFieldsMemory fills in its field
// memory.
void PhonebookDB::AllocGroupEntry()
{
    OnCurrentInterface(
        [&]<class I>() {
            typename I::Entry*& group = I::GroupEntryOf(*this);
            if (group == nullptr) {
                group = new typename I::Entry{};
                AllocFieldsMemory(group);
                ResetAllFields(group);
            }
            return 0;
        },
        0);
}

// The field memory goes first, because its pointers are lost with the record. Setting the pointer
// to null lets the method run twice and makes the getters answer 0. It works on the current
// interface only, so it has to run while that interface is still loaded and selected.
void PhonebookDB::RemoveGroupEntry()
{
    OnCurrentInterface(
        [&]<class I>() {
            typename I::Entry*& group = I::GroupEntryOf(*this);
            if (group != nullptr) {
                FreeFieldsMemory(group);
                delete group;
                group = nullptr;
            }
            return 0;
        },
        0);
}

// Selects a group by reading its entry into the current record. Calling it with the id already
// selected is useful too: it refreshes the member count and ids after a change.
bool PhonebookDB::SetCurrentGroupId(WORD id)
{
    m_bReady = LoadPhonebookDll();
    if (!m_bReady) {
        return false;
    }
    AllocGroupEntry();
    void* group = GetCurrentGroupEntry();
    if (group == nullptr) {
        return false;
    }
    // The record still holds the group selected before, so it is reset first; otherwise old data
    // could be taken for the new group's.
    ResetAllFields(group);
    return GetPhonebookEntry(group, CXString(), CXString(), id) == PhonebookResult::kSuccess;
}

void* PhonebookDB::GetCurrentGroupEntry()
{
    return m_bUnicode ? static_cast<void*>(m_pWideGroupEntry) : static_cast<void*>(m_pNarrowGroupEntry);
}

WORD PhonebookDB::GetGroupId() const
{
    if (m_bUnicode) {
        return m_pWideGroupEntry != nullptr ? m_pWideGroupEntry->id : 0;
    }
    return m_pNarrowGroupEntry != nullptr ? m_pNarrowGroupEntry->id : 0;
}

WORD PhonebookDB::GetGroupMemberCount() const
{
    if (m_bUnicode) {
        return m_pWideGroupEntry != nullptr ? m_pWideGroupEntry->memberCount : 0;
    }
    return m_pNarrowGroupEntry != nullptr ? m_pNarrowGroupEntry->memberCount : 0;
}

// Returns a copy, so callers can remove members or reload the group while they loop over it. No
// current group or no id array gives an empty vector, and the count is capped at kLatestEntryLimit
// before the array is read.
std::vector<WORD> PhonebookDB::GetCurrentGroupMemberIds() const
{
    const WORD* ids = m_bUnicode ? (m_pWideGroupEntry != nullptr ? m_pWideGroupEntry->memberIds : nullptr)
                                 : (m_pNarrowGroupEntry != nullptr ? m_pNarrowGroupEntry->memberIds : nullptr);
    const std::size_t count = std::min<std::size_t>(GetGroupMemberCount(), kLatestEntryLimit);
    return ids != nullptr ? std::vector<WORD>(ids, ids + count) : std::vector<WORD>();
}

WORD PhonebookDB::GetCurrentGroupEntryMember(int index) const
{
    const std::vector<WORD> ids = GetCurrentGroupMemberIds();
    // 0 means that there is no such member: with 3 members, indexes 0 to 2 give ids, while -1 and
    // 3 give 0. Each call copies the ids, so a loop does better with GetCurrentGroupMemberIds.
    return index >= 0 && static_cast<std::size_t>(index) < ids.size() ? ids[static_cast<std::size_t>(index)] : 0;
}

// Replaces the list with the members of the current group, which SetCurrentGroupId must have
// loaded. The member ids come from that snapshot, while each member's data is read anew from the
// library.
void PhonebookDB::LoadGroupMembers(FaxRecipientList& recipients)
{
    recipients.reserve(kGroupMemberReserve);
    recipients.clear();
    m_bReady = LoadPhonebookDll();
    if (!m_bReady || GetGroupMemberCount() == 0) {
        return;
    }
    OnCurrentInterface(
        [&]<class I>() {
            PhonebookEntryRecord<I> member(*this);
            for (const WORD id : GetCurrentGroupMemberIds()) {
                ResetAllFields(member.get());
                // Ids that are no longer found and ids of groups are left out, so the list can be
                // shorter than GetGroupMemberCount says.
                if (GetPhonebookEntry(member.get(), CXString(), CXString(), id) == PhonebookResult::kSuccess &&
                    member->kind == kPhonebookIndividualEntry) {
                    AddEntryToVector(recipients, member.get());
                }
            }
            return 0;
        },
        0);
}

// Creates a group and leaves it as the current one, since the record passed to the library is the
// current group's own. A given name is tried once, without brackets; an empty one is replaced by
// generated names until one is free. The id parameter may be null and receives 0 unless the group
// was added.
bool PhonebookDB::AddGroup(CXString& name, WORD* id, bool prompt)
{
    if (id != nullptr) {
        *id = 0;
    }
    m_bReady = LoadPhonebookDll();
    if (!m_bReady) {
        return false;
    }
    AllocGroupEntry();
    return OnCurrentInterface(
        [&]<class I>() {
            typename I::Entry* group = I::GroupEntryOf(*this);
            ResetAllFields(group);
            group->kind = kPhonebookGroupEntry;
            const auto add = [&](const CXString& groupName) {
                SetPhonebookText<I>(group->name, kPhonebookNameLength, groupName);
                const std::int32_t code = AddEntry(group, prompt);
                if (code == PhonebookResult::kSuccess && id != nullptr) {
                    *id = group->id;
                }
                return code;
            };
            if (!name.IsEmpty()) {
                return add(GroupNameWithoutBrackets(name)) == PhonebookResult::kSuccess;
            }
            name = TextResourceLoader::LoadStringW(kDefaultGroupNameText);
            // The tick count seeds the generator so that runs do not all begin with the same
            // numbers. A default text "Group" and the number 41 give "Group41".
            std::srand(GetTickCount());
            for (int attempt = 0; attempt < kGeneratedGroupNameAttempts; ++attempt) {
                const std::int32_t code =
                    add(TavikUtilities::formatString("%s%u", name, static_cast<unsigned>(std::rand())));
                // Only a taken name is worth another number. Success ends the loop, and so does a
                // failure such as a full phone book, which a new name would not cure.
                if (code != PhonebookResult::kNameExists) {
                    return code == PhonebookResult::kSuccess;
                }
            }
            return false;
        },
        false);
}

// Renames the current group. False means that the name is taken or that no group is selected; an
// empty name, a library that does not load and other library results give true. So true says that
// the name was not refused as a duplicate, not that it was stored.
bool PhonebookDB::ModifyGroupName(const CXString& name)
{
    if (name.IsEmpty() || !LoadPhonebookDll()) {
        return true;
    }
    return OnCurrentInterface(
        [&]<class I>() {
            typename I::Entry* group = I::GroupEntryOf(*this);
            if (group == nullptr) {
                return false;  // no current group to rename
            }
            // The new name goes into the current record because modifyEntry takes the whole entry.
            // After a refusal the record still holds it, and SetCurrentGroupId reads the stored
            // name back.
            SetPhonebookText<I>(group->name, kPhonebookNameLength, GroupNameWithoutBrackets(name));
            std::int32_t code = -1;
            I::EntryPointsOf(*this)->modifyEntry()(&I::BlockOf(*this), group->id, group, &code);
            if (code != PhonebookResult::kNameExists) {
                return true;
            }
            const CXString text =
                TavikUtilities::formatString(TextResourceLoader::LoadStringW(kGroupExistsText), name);
            MessageBeep(MB_ICONWARNING);
            MessageBoxW(m_hOwnerWindow, text.c_str(), TextResourceLoader::LoadStringW(kGroupExistsTitle).c_str(),
                        MB_OK | MB_ICONWARNING | ReadingOrder());
            return false;
        },
        true);
}

bool PhonebookDB::AddEntryToGroup(WORD groupId, WORD entryId)
{
    return CallLibrary([&]<class I>(const auto* library, auto* block, std::int32_t* code) {
               library->addToGroup()(block, groupId, entryId, code);
           }) == PhonebookResult::kSuccess;
}

// Adds an existing individual entry, found by name and number, to the group. An unknown entry
// gives false, as does a group, because groups cannot be members here.
bool PhonebookDB::AddEntryToGroup(WORD groupId, const CXString& name, const CXString& faxNumber)
{
    if (name.IsEmpty() || faxNumber.IsEmpty() || !LoadPhonebookDll()) {
        return false;
    }
    const bool added = OnCurrentInterface(
        [&]<class I>() {
            WORD id = 0;
            BYTE kind = 0;
            return LookUpEntry<I>(name, faxNumber, id, kind) == PhonebookResult::kSuccess &&
                   kind == kPhonebookIndividualEntry && AddEntryToGroup(groupId, id);
        },
        false);
    // Runs after a failure as well. It makes groupId the current group and loads its member ids
    // again, so that a new member shows up in the getters.
    SetCurrentGroupId(groupId);
    return added;
}

bool PhonebookDB::AddEntryToGroup(const CXString& name, const CXString& faxNumber)
{
    return AddEntryToGroup(GetGroupId(), name, faxNumber);
}

// Like the overload above, but for the current group, and it creates an entry that does not exist
// yet. If one is found, the organization, phone, e-mail and mailbox arguments are not used and the
// stored entry stays as it is.
bool PhonebookDB::AddEntryToGroup(const CXString& name, const CXString& faxNumber, const CXString& organization,
                                  const CXString& voicePhone, const CXString& email, const CXString& mailboxNumber,
                                  bool prompt)
{
    if (name.IsEmpty() || faxNumber.IsEmpty() || !LoadPhonebookDll()) {
        return false;
    }
    const WORD groupId = GetGroupId();
    const bool added = OnCurrentInterface(
        [&]<class I>() {
            WORD id = 0;
            BYTE kind = 0;
            std::int32_t code = LookUpEntry<I>(name, faxNumber, id, kind);
            if (code != PhonebookResult::kSuccess) {
                AddEntry(name, faxNumber, organization, voicePhone, email, mailboxNumber, prompt);
                // AddEntry reports only success or failure, so a second search fetches the new id.
                // It also decides the outcome, which is why AddEntry's result is not tested: if
                // nothing was stored, nothing is found.
                code = LookUpEntry<I>(name, faxNumber, id, kind);
            }
            return code == PhonebookResult::kSuccess && kind == kPhonebookIndividualEntry &&
                   AddEntryToGroup(groupId, id);
        },
        false);
    SetCurrentGroupId(groupId);
    return added;
}

// Returns true only when each recipient was added. It stops at the first failure and keeps what
// was done: if the second of three fails, the first stays a member and the third is not tried. The
// recipients must already be entries of the phone book, since none are created here.
bool PhonebookDB::AddEntriesToGroup(WORD groupId, const FaxRecipientList& recipients)
{
    if (GetCurrentGroupEntry() == nullptr || recipients.empty()) {
        return false;
    }
    return OnCurrentInterface(
        [&]<class I>() {
            bool added = false;
            PhonebookEntryRecord<I> entry(*this);
            for (const TvkSharedPtr<FAX_RECIPIENT>& recipient : recipients) {
                if (!recipient) {
                    return false;
                }
                ResetAllFields(entry.get());
                // Going through a record cuts name and number to the library's field lengths, so
                // the search uses the form in which the entry would have been stored.
                fillEntry(entry.get(), *recipient);
                added = AddEntryToGroup(groupId, I::ToCXString(entry->name, kPhonebookNameLength),
                                        I::ToCXString(entry->faxNumber, kPhonebookFaxNumberLength));
                if (!added) {
                    break;
                }
            }
            return added;
        },
        false);
}

bool PhonebookDB::AddEntriesToGroup(const FaxRecipientList& recipients)
{
    return AddEntriesToGroup(GetGroupId(), recipients);
}

bool PhonebookDB::RemoveEntryFromGroup(WORD groupId, WORD entryId)
{
    return CallLibrary([&]<class I>(const auto* library, auto* block, std::int32_t* code) {
               library->removeFromGroup()(block, groupId, entryId, code);
           }) == PhonebookResult::kSuccess;
}

// The list serves as input and output: it names the entries to remove and returns with the members
// of the current group, which need not be groupId. If the library does not load, it stays
// unchanged.
void PhonebookDB::RemoveEntriesFromGroup(FaxRecipientList& recipients, WORD groupId)
{
    if (!LoadPhonebookDll() || recipients.empty()) {
        return;
    }
    const WORD current = GetGroupId();
    for (const TvkSharedPtr<FAX_RECIPIENT>& recipient : recipients) {
        if (recipient) {
            RemoveEntryFromGroup(groupId, static_cast<WORD>(recipient->id));
        }
    }
    // Must come before LoadGroupMembers, which works from the ids in the current record and would
    // otherwise list the removed members again.
    SetCurrentGroupId(current);
    LoadGroupMembers(recipients);
}

void PhonebookDB::RemoveEntriesFromGroup(FaxRecipientList& recipients)
{
    RemoveEntriesFromGroup(recipients, GetGroupId());
}

// Removes each member and returns how many removals succeeded; the group itself stays. The record
// is not loaded again here, so the getters keep the former members until SetCurrentGroupId runs.
int PhonebookDB::ResetCurrentGroup()
{
    if (GetCurrentGroupEntry() == nullptr) {
        return 0;
    }
    const WORD groupId = GetGroupId();
    int removed = 0;
    for (const WORD member : GetCurrentGroupMemberIds()) {
        removed += RemoveEntryFromGroup(groupId, member) ? 1 : 0;
    }
    return removed;
}
