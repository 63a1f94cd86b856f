/*
 * Adds, looks up, changes, deletes and lists phone-book entries by way of the phone-book library,
 * and converts between its raw entry records and FAX_RECIPIENT objects. Operations that call the
 * library load it first, then run one generic lambda for the narrow or the wide interface,
 * whichever m_bUnicode selects. A record passed as void* must therefore be of the current
 * interface's Entry type. SetPhonebookFilter prepares the search words that LoadPhonebook later
 * hands to the library, so it has to run before a load that should be filtered. Result codes come
 * from the library, and -1 stands for no result from it.
 */
#include <algorithm>

#include "datamodel/tables/valueenums.h"
#include "lanfax/ldapphonebook/phonebookdb.h"
#include "lanfax/ldapphonebook/phonebookdbinterface.h"
#include "toolbelt/textresourceloader.h"
#include "win/headlessuser.h"

namespace {

constexpr std::uint32_t kDuplicateGroupTitle = 3457;
constexpr std::uint32_t kDuplicateGroupText = 1798;
// AddEntry picks this title when m_bUnicode is false and the next one otherwise;
// ModifySelectedEntry uses the next one in both modes.
constexpr std::uint32_t kDuplicateEntryNarrowTitle = 3614;
constexpr std::uint32_t kDuplicateEntryTitle = 3148;
constexpr std::uint32_t kDuplicateEntryText = 1872;
constexpr std::uint32_t kPhonebookFullTitle = 3605;
constexpr std::uint32_t kPhonebookFullText = 4324;
constexpr std::uint32_t kDeleteSeveralTitle = 2034;
constexpr std::uint32_t kDeleteSeveralText = 4023;
constexpr std::uint32_t kDeleteOneTitle = 3035;
constexpr std::uint32_t kDeleteGroupText = 538;
constexpr std::uint32_t kDeleteEntryText = 314;

// Only a starting capacity that spares reallocations while a list fills; it does not limit how
// many entries LoadPhonebook returns.
constexpr std::size_t kRecipientReserve = 200;
// Positions in an entry's fields array. FillPhonebookEntry and fillEntry write by them and
// AddEntryToVector reads by them, so a changed position would show the texts of existing entries
// under the wrong heading.
constexpr int kOrganizationField = 0;
constexpr int kMailboxField = 2;
constexpr int kVoicePhoneField = 3;
constexpr int kEmailField = 4;

// The leading decimal number of a text; 0 when it does not start with one.
std::uint32_t PhonebookMailboxNumber(const CXString& text)
{
    // Counted in 64 bits so that the value can be clamped before it wraps: the largest step,
    // 4294967295 * 10 + 9, still fits. "012a7" goes 0, 1, 12 and stops at the letter, giving 12;
    // "99999999999" ends at 4294967295. A leading blank or sign gives 0.
    std::uint64_t number = 0;
    for (const char16_t c : text.Str()) {
        if (c < u'0' || c > u'9') {
            break;
        }
        number = std::min<std::uint64_t>(number * 10 + static_cast<std::uint64_t>(c - u'0'), 0xFFFFFFFFu);
    }
    return static_cast<std::uint32_t>(number);
}

CXString PhonebookTextWithoutBrackets(CXString text)
{
    // Undoes the brackets that AddEntryToVector puts around a group's name, so "[Sales]" is shown
    // to the user as "Sales".
    text.Replace("[", "");
    text.Replace("]", "");
    return text;
}

}  // namespace

// The entry's kind chooses the wording. A group is reported by name alone under the group title,
// so individualTitle matters only for individual entries, whose text also shows the fax number.
// The entry is cast and read directly: it must not be null and must belong to the current
// interface.
void PhonebookDB::WarnOfDuplicate(const void* entry, std::uint32_t individualTitle, bool messageBoxInstead)
{
    OnCurrentInterface(
        [&]<class I>() {
            const auto* e = static_cast<const typename I::Entry*>(entry);
            const CXString name = I::ToCXString(e->name, kPhonebookNameLength);
            if (e->kind == kPhonebookGroupEntry) {
                ShowWarningDialog(kDuplicateGroupTitle,
                                  TavikUtilities::formatString(TextResourceLoader::LoadStringW(kDuplicateGroupText),
                                                               name),
                                  messageBoxInstead);
            } else {
                ShowWarningDialog(individualTitle,
                                  TavikUtilities::formatString(TextResourceLoader::LoadStringW(kDuplicateEntryText),
                                                               name,
                                                               I::ToCXString(e->faxNumber, kPhonebookFaxNumberLength)),
                                  messageBoxInstead);
            }
            return 0;
        },
        0);
}

// Returns the library's own code, so a caller can tell a taken name from a full phone book even
// when prompt is false. With prompt set, just those two outcomes are shown to the user; other
// failures, such as -1 for a library that does not load, are left to the caller.
std::int32_t PhonebookDB::AddEntry(void* entry, bool prompt)
{
    if (entry == nullptr) {
        return -1;
    }
    const std::int32_t code = CallLibrary([&]<class I>(const auto* library, auto* block, std::int32_t* result) {
        library->addEntry()(block, static_cast<typename I::Entry*>(entry), result);
    });
    if (prompt && code == PhonebookResult::kNameExists) {
        WarnOfDuplicate(entry, m_bUnicode ? kDuplicateEntryTitle : kDuplicateEntryNarrowTitle, true);
    } else if (prompt && code == PhonebookResult::kPhonebookFull) {
        // The wide form falls back to a message box; the narrow one shows nothing then.
        ShowWarningDialog(kPhonebookFullTitle,
                          TavikUtilities::formatString(TextResourceLoader::LoadStringW(kPhonebookFullText),
                                                       m_iMaxEntryLimit),
                          m_bUnicode);
    }
    return code;
}

// Builds a temporary record from the texts and passes it to the overload above, which also does
// the prompting. The record owns its field memory and gives it back when the lambda returns, so
// nothing may keep a pointer into it.
bool PhonebookDB::AddEntry(const CXString& name, const CXString& faxNumber, const CXString& organization,
                           const CXString& voicePhone, const CXString& email, const CXString& mailboxNumber,
                           bool prompt)
{
    m_bReady = LoadPhonebookDll();
    if (!m_bReady) {
        return false;
    }
    return OnCurrentInterface(
        [&]<class I>() {
            PhonebookEntryRecord<I> entry(*this);
            // The fax number alone decides the kind: "Sales" with an empty number is stored as a
            // group, "Sales" with "555" as an individual entry.
            entry->kind = faxNumber.IsEmpty() ? kPhonebookGroupEntry : kPhonebookIndividualEntry;
            FillPhonebookEntry(entry.get(), name, faxNumber, organization, voicePhone, email, mailboxNumber);
            return AddEntry(entry.get(), prompt) == PhonebookResult::kSuccess;
        },
        false);
}

// Writes the texts only; kind and id stay as the caller left them. The memory behind fields must
// already be allocated, as PhonebookEntryRecord does, because each text is copied into it and cut
// to its length.
void PhonebookDB::FillPhonebookEntry(void* entry, const CXString& name, const CXString& faxNumber,
                                     const CXString& organization, const CXString& voicePhone, const CXString& email,
                                     const CXString& mailboxNumber)
{
    OnCurrentInterface(
        [&]<class I>() {
            auto* e = static_cast<typename I::Entry*>(entry);
            SetPhonebookText<I>(e->name, kPhonebookNameLength, name);
            SetPhonebookText<I>(e->faxNumber, kPhonebookFaxNumberLength, faxNumber);
            SetPhonebookText<I>(e->fields[kOrganizationField], kPhonebookFieldLength, organization);
            SetPhonebookText<I>(e->fields[kVoicePhoneField], kPhonebookFieldLength, voicePhone);
            SetPhonebookText<I>(e->fields[kEmailField], kPhonebookFieldLength, email);
            // An exact "0" means no mailbox and is stored as an empty text, just like an empty
            // argument. Other spellings are kept as typed, so "000" is stored as "000".
            const bool noMailbox = mailboxNumber.IsEmpty() || mailboxNumber == CXString("0");
            SetPhonebookText<I>(e->fields[kMailboxField], kPhonebookFieldLength,
                                noMailbox ? CXString() : mailboxNumber);
            return 0;
        },
        0);
}

// Reads one entry into the caller's record, whose fields must be allocated beforehand. Callers
// search in two ways: by name and fax number with kPhonebookNoId as the id, as LookUpEntry does,
// or by id with empty texts, as the group methods do.
std::int32_t PhonebookDB::GetPhonebookEntry(void* entry, const CXString& name, const CXString& faxNumber, WORD id)
{
    if (entry == nullptr) {
        return -1;
    }
    return CallLibrary([&]<class I>(const auto* library, auto* block, std::int32_t* code) {
        // The converted texts are temporaries that live until this statement ends, so their
        // c_str() pointers are valid for the library during the call and not after it.
        library->getEntry()(block, static_cast<typename I::Entry*>(entry), I::TextOf(name).c_str(),
                            I::TextOf(faxNumber).c_str(), id, code);
    });
}

// Finds an entry by name and number and returns just its id and kind, which spares callers a
// record of their own. Both outputs are written even when the search fails, so the returned code
// has to be tested before they are used.
template <class I>
std::int32_t PhonebookDB::LookUpEntry(const CXString& name, const CXString& faxNumber, WORD& id, BYTE& kind)
{
    PhonebookEntryRecord<I> entry(*this);
    const std::int32_t code = GetPhonebookEntry(entry.get(), name, faxNumber, kPhonebookNoId);
    id = entry->id;
    kind = entry->kind;
    return code;
}

// The wider return type keeps -1 distinct from each possible WORD id: 65535 comes back as 65535,
// not as -1.
std::int32_t PhonebookDB::GetPhonebookEntryId(const CXString& name, const CXString& faxNumber)
{
    if (!LoadPhonebookDll()) {
        return -1;
    }
    return OnCurrentInterface(
        [&]<class I>() {
            WORD id = 0;
            BYTE kind = 0;
            return LookUpEntry<I>(name, faxNumber, id, kind) == PhonebookResult::kSuccess ? std::int32_t{id} : -1;
        },
        -1);
}

// Overwrites the entry stored under id with the record's contents and reports a name that is
// already taken in a message box. The outcome goes to code, which may be null when the caller does
// not need it; -1 means that the library did not load, entry was null or no result was written.
void PhonebookDB::ModifySelectedEntry(WORD id, void* entry, std::int32_t* code)
{
    m_bReady = LoadPhonebookDll();
    std::int32_t result = -1;
    if (m_bReady && entry != nullptr) {
        result = OnCurrentInterface(
            [&]<class I>() {
                // Starts as a failure, so a call that leaves the result untouched is not taken for
                // a success.
                std::int32_t modified = -1;
                auto* e = static_cast<typename I::Entry*>(entry);
                I::EntryPointsOf(*this)->modifyEntry()(&I::BlockOf(*this), id, e, &modified);
                if (modified == PhonebookResult::kNameExists) {
                    const CXString name = I::ToCXString(e->name, kPhonebookNameLength);
                    const bool group = e->kind == kPhonebookGroupEntry;
                    const CXString text =
                        group ? TavikUtilities::formatString(TextResourceLoader::LoadStringW(kDuplicateGroupText), name)
                              : TavikUtilities::formatString(TextResourceLoader::LoadStringW(kDuplicateEntryText), name,
                                                             I::ToCXString(e->faxNumber, kPhonebookFaxNumberLength));
                    const CXString title =
                        TextResourceLoader::LoadStringW(group ? kDuplicateGroupTitle : kDuplicateEntryTitle);
                    MessageBeep(MB_ICONWARNING);
                    MessageBoxW(m_hOwnerWindow, text.c_str(), title.c_str(), MB_OK | MB_ICONWARNING | ReadingOrder());
                }
                return modified;
            },
            -1);
    }
    if (code != nullptr) {
        *code = result;
    }
}

std::int32_t PhonebookDB::DeleteEntryFromPhonebook(WORD id)
{
    return CallLibrary([&]<class I>(const auto* library, auto* block, std::int32_t* code) {
        library->removeEntry()(block, id, code);
    });
}

// Asks about one entry and returns true only for OK. A group is named without its brackets, an
// individual entry with its fax number.
bool PhonebookDB::ConfirmRemoval(const FAX_RECIPIENT& recipient)
{
    const CXString name = FaxRecipientFieldText(recipient.name);
    const bool group = recipient.kind == DataModelValues::VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_PERSONAL_GROUP ||
                       recipient.kind == DataModelValues::VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_SHARED_GROUP;
    const CXString text =
        group ? TavikUtilities::formatString(TextResourceLoader::LoadStringW(kDeleteGroupText),
                                             PhonebookTextWithoutBrackets(name))
              : TavikUtilities::formatString(TextResourceLoader::LoadStringW(kDeleteEntryText), name,
                                             FaxRecipientFieldText(recipient.faxNumber));
    MessageBeep(MB_ICONWARNING);
    // Cancel is the default button, so an Enter pressed by habit keeps the entry. MessageBoxW
    // returns 0 when it fails, which is not IDOK either, so no visible question means no deletion.
    // The box has an owner window only in the wide mode.
    return MessageBoxW(m_bUnicode ? m_hOwnerWindow : nullptr, text.c_str(),
                       TextResourceLoader::LoadStringW(kDeleteOneTitle).c_str(),
                       MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONWARNING | ReadingOrder()) == IDOK;
}

// Deletes the listed entries and sets results[i].second for recipients[i]; the two containers must
// run in parallel. Several recipients are confirmed once, up front, by their number, while a
// single one is confirmed inside the loop by name. Entries that are skipped, or not reached
// because the user declined, keep the value the caller put into results.
void PhonebookDB::DeletePhonebookEntries(FaxRecipientList& recipients, std::vector<std::pair<int, bool>>& results)
{
    m_bReady = LoadPhonebookDll();
    if (m_bReady && !recipients.empty()) {
        bool confirmed = true;
        if (recipients.size() > 1) {
            const CXString text = TavikUtilities::formatString(TextResourceLoader::LoadStringW(kDeleteSeveralText),
                                                               static_cast<std::int32_t>(recipients.size()));
            MessageBeep(MB_ICONWARNING);
            // Only a yes deletes: a box that cannot be shown answers neither.
            confirmed = MessageBoxW(m_bUnicode ? m_hOwnerWindow : nullptr, text.c_str(),
                                    TextResourceLoader::LoadStringW(kDeleteSeveralTitle).c_str(),
                                    MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONWARNING | ReadingOrder()) == IDOK;
        }
        if (confirmed) {
            const HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
            OnCurrentInterface(
                [&]<class I>() {
                    PhonebookEntryRecord<I> entry(*this);
                    // The shorter container sets the bound, so results is never indexed past its
                    // end. With 5 recipients and 3 results, only the first 3 recipients are
                    // handled.
                    const std::size_t count = std::min(recipients.size(), results.size());
                    for (std::size_t i = 0; i < count; ++i) {
                        const TvkSharedPtr<FAX_RECIPIENT>& recipient = recipients[i];
                        if (!recipient) {
                            continue;
                        }
                        // One record serves the whole loop, so it is reset before each read to
                        // keep the previous entry's texts out of the next one.
                        ResetAllFields(entry.get());
                        const auto id = static_cast<WORD>(recipient->id);
                        // The entry is looked up before anything is asked or removed. One that the
                        // library no longer finds is passed over, and for a single recipient no
                        // question appears at all.
                        if (GetPhonebookEntry(entry.get(), FaxRecipientFieldText(recipient->name),
                                              FaxRecipientFieldText(recipient->faxNumber),
                                              id) != PhonebookResult::kSuccess) {
                            continue;
                        }
                        if (recipients.size() == 1 && !ConfirmRemoval(*recipient)) {
                            break;
                        }
                        results[i].second = DeleteEntryFromPhonebook(id) == PhonebookResult::kSuccess;
                    }
                    return 0;
                },
                0);
            SetCursor(previous);
        }
    }
    // The list is emptied on each path, also when the library did not load or the user declined.
    // Callers that still need the recipients must keep their own copy or load them again.
    recipients.clear();
}

// Turns a recipient into a library record, the reverse direction of AddEntryToVector. The record
// needs allocated fields, and texts longer than their field are cut. The id is narrowed to a WORD,
// the width the library's calls take.
void PhonebookDB::fillEntry(void* entry, const FAX_RECIPIENT& recipient)
{
    OnCurrentInterface(
        [&]<class I>() {
            auto* e = static_cast<typename I::Entry*>(entry);
            e->id = static_cast<WORD>(recipient.id);
            const bool group = recipient.kind == DataModelValues::VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_PERSONAL_GROUP ||
                               recipient.kind == DataModelValues::VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_SHARED_GROUP;
            e->kind = group ? kPhonebookGroupEntry : kPhonebookIndividualEntry;
            SetPhonebookText<I>(e->name, kPhonebookNameLength, FaxRecipientFieldText(recipient.name));
            SetPhonebookText<I>(e->faxNumber, kPhonebookFaxNumberLength, FaxRecipientFieldText(recipient.faxNumber));
            SetPhonebookText<I>(e->fields[kOrganizationField], kPhonebookFieldLength,
                                FaxRecipientFieldText(recipient.organization));
            SetPhonebookText<I>(e->fields[kVoicePhoneField], kPhonebookFieldLength,
                                FaxRecipientFieldText(recipient.voicePhone));
            SetPhonebookText<I>(e->fields[kEmailField], kPhonebookFieldLength,
                                FaxRecipientFieldText(recipient.emailAddress));
            // The number is padded to three digits: 7 is stored as "007" and 1234 stays "1234".
            // Zero becomes an empty text. PhonebookMailboxNumber turns "007" back into 7 and the
            // empty text into 0, so both survive the round trip.
            SetPhonebookText<I>(e->fields[kMailboxField], kPhonebookFieldLength,
                                recipient.mailboxNumber != 0
                                    ? TavikUtilities::formatString("%03d", recipient.mailboxNumber)
                                    : CXString());
            return 0;
        },
        0);
}

// Appends a new recipient made from a library record; entries already in the list stay. The
// recipient holds copies of the texts, so the caller can reuse or free the record at once, as the
// loading loops do.
void PhonebookDB::AddEntryToVector(FaxRecipientList& recipients, const void* entry)
{
    OnCurrentInterface(
        [&]<class I>() {
            const auto* e = static_cast<const typename I::Entry*>(entry);
            const WORD fieldCount = I::BlockOf(*this).fieldCount;
            // Reads a field only if the open phone book has that many. With a fieldCount of 3,
            // organization and mailbox are read, while voice phone (3) and e-mail (4) come back
            // empty instead of being read past the array.
            const auto field = [&](int index) {
                return index < fieldCount && e->fields != nullptr
                           ? I::ToCXString(e->fields[index], kPhonebookFieldLength)
                           : CXString();
            };
            TvkSharedPtr<FAX_RECIPIENT> recipient(new FAX_RECIPIENT{});
            recipient->id = e->id;
            const CXString name = I::ToCXString(e->name, kPhonebookNameLength);
            if (e->kind == kPhonebookGroupEntry) {
                // The brackets mark a group in the list. Its number, organization and other texts
                // are not copied and stay at the zeros from FAX_RECIPIENT{}, which is why a group
                // fails the fax number test in AddEntryToGroup.
                CopyToFaxRecipientField(recipient->name, "[" + name + "]", 31);
                recipient->kind = m_bShared ? DataModelValues::VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_SHARED_GROUP
                                            : DataModelValues::VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_PERSONAL_GROUP;
            } else {
                CopyToFaxRecipientField(recipient->name, name, 31);
                CopyToFaxRecipientField(recipient->faxNumber, I::ToCXString(e->faxNumber, kPhonebookFaxNumberLength),
                                        46);
                CopyToFaxRecipientField(recipient->organization, field(kOrganizationField), 59);
                CopyToFaxRecipientField(recipient->voicePhone, field(kVoicePhoneField), 46);
                CopyToFaxRecipientField(recipient->emailAddress, field(kEmailField), 59);
                recipient->mailboxNumber = PhonebookMailboxNumber(field(kMailboxField));
                recipient->kind = m_bShared ? DataModelValues::VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_SHARED_ENTRY
                                            : DataModelValues::VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_PERSONAL_ENTRY;
            }
            recipients.push_back(std::move(recipient));
            return 0;
        },
        0);
}

// Splits what the user typed into lower-case words that each end in a star, and replaces the
// former filter of the current interface. " Smith  John " becomes "smith*john*" and then the words
// "smith*" and "john*", followed by a null end marker. An empty text becomes "*", which yields no
// word and so leaves only the marker.
void PhonebookDB::SetPhonebookFilter(const CXString& text)
{
    CXString filter = text;
    if (!filter.IsEmpty()) {
        filter.Trim();
        // Repeated because one pass may leave pairs behind: four blanks become two, and two become
        // one. Without it, each extra blank would turn into a star of its own.
        while (filter.Replace("  ", " ") > 0) {
        }
        filter.Replace(" ", "*");
    }
    // The loop below takes a word only when it meets a star, so without this one the last word
    // would be lost.
    if (filter.IsEmpty() || filter[filter.GetLength() - 1] != u'*') {
        filter += u'*';
    }
    filter.MakeLower();
    const auto build = [&](auto& filters) {
        filters.clear();
        int start = 0;
        for (int star = filter.Find(u'*'); star >= 0; star = filter.Find(u'*', start)) {
            // Skips empty stretches between neighbouring stars. In "a**b*" the second star sits at
            // start, so just "a*" and "b*" are added. The length includes the star itself.
            if (star > start) {
                GetFilter(filters, filter.Mid(start, star - start + 1));
            }
            start = star + 1;
        }
        filters.emplace_back();  // the list's end
    };
    m_bUnicode ? build(m_wideFilters) : build(m_narrowFilters);
}

void PhonebookDB::GetFilter(std::vector<TvkSharedPtr<FILTER>>& filters, const CXString& word)
{
    TvkSharedPtr<FILTER> filter(new FILTER{});
    // The word is cut one short of kPhonebookFilterLength and the object starts zeroed, so a
    // terminating zero stays behind the copied text. The overload for WFILTER relies on the same.
    const std::string text = NarrowInterface::TextOf(word, kPhonebookFilterLength - 1);
    std::copy(text.begin(), text.end(), filter->text);
    filters.push_back(std::move(filter));
}

void PhonebookDB::GetFilter(std::vector<TvkSharedPtr<WFILTER>>& filters, const CXString& word)
{
    TvkSharedPtr<WFILTER> filter(new WFILTER{});
    const std::u16string text = WideInterface::TextOf(word, kPhonebookFilterLength - 1);
    std::copy(text.begin(), text.end(), filter->text);
    filters.push_back(std::move(filter));
}

// Refills the list with the entries that match the current filter, groups only on request. The
// list is emptied before the library is tried, so a library that does not load or a phone book
// that is not open gives an empty list rather than the former one.
void PhonebookDB::LoadPhonebook(FaxRecipientList& recipients, bool includeGroups)
{
    if (recipients.capacity() < kRecipientReserve) {
        recipients.reserve(kRecipientReserve);
    }
    recipients.clear();
    m_bReady = LoadPhonebookDll();
    if (!m_bReady || !IsFileHandleValid()) {
        return;
    }
    OnCurrentInterface(
        [&]<class I>() {
            // The list the library reads: an address per word's cell, the
            // last cell null; no words at all is no list.
            const std::vector<TvkSharedPtr<typename I::Filter>>& filters = I::FiltersOf(*this);
            std::vector<typename I::Filter*> cells;
            for (const auto& filter : filters) {
                cells.push_back(filter.get());
            }
            // SetPhonebookFilter already ends its list with a null pointer, while a filter that
            // was never set is an empty vector. Both end up with exactly one null cell at the end.
            if (cells.empty() || cells.back() != nullptr) {
                cells.push_back(nullptr);
            }
            // Holds the addresses of the cells themselves, so cells must be complete by now: a
            // later push_back could move them and leave dangling pointers. The loop variable is a
            // reference for the same reason, as a copy would have one address for all words.
            std::vector<typename I::Filter* const*> list;
            for (typename I::Filter* const& cell : cells) {
                list.push_back(&cell);
            }
            PhonebookEntryRecord<I> entry(*this);
            // The library gets the addresses of both variables in each call. They are declared
            // outside the loop so that the search position and the end flag carry over from one
            // call to the next.
            std::int16_t cursor = -1;
            std::int32_t end = 0;
            // Bounded by the ids a phone book can have, whatever the library does.
            for (int call = 0; call < kPhonebookNoId; ++call) {
                ResetAllFields(entry.get());
                const std::int32_t found = I::EntryPointsOf(*this)->findFirstOrNext2()(
                    &I::BlockOf(*this), entry.get(), cells.size() > 1 ? list.data() : nullptr, &cursor, &end);
                // An entry can arrive together with the end flag, so it is added before end is
                // tested; the other order would drop the last one.
                if (found != 0 && (entry->kind == kPhonebookIndividualEntry || includeGroups)) {
                    AddEntryToVector(recipients, entry.get());
                }
                // Stops once the list holds more entries than the limit: with a limit of 500,
                // after the 501st. The max keeps a negative limit from becoming a huge unsigned
                // number, which would disable this stop.
                if (end != 0 || recipients.size() > static_cast<std::size_t>(std::max(m_iMaxEntryLimit, 0))) {
                    break;
                }
            }
            return 0;
        },
        0);
}

// With a limit of 500, a count of 499 gives false and 500 gives true. The answer is the same
// whether or not the warning is shown.
bool PhonebookDB::isPhonebookFull(std::int32_t count, bool warn)
{
    // More than the limit (an older file may hold more) is full as well.
    if (count < m_iMaxEntryLimit) {
        return false;
    }
    if (warn) {
        ShowWarningDialog(kPhonebookFullTitle,
                          TavikUtilities::formatString(TextResourceLoader::LoadStringW(kPhonebookFullText),
                                                       m_iMaxEntryLimit),
                          false);
    }
    return true;
}

// Only the entries in the list are counted. One loaded without groups gives a smaller number than
// the phone book holds, so load it with groups before asking.
bool PhonebookDB::isPhonebookFull(const FaxRecipientList& recipients, bool warn)
{
    return isPhonebookFull(static_cast<std::int32_t>(recipients.size()), warn);
}
