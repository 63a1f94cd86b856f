/*
 * Loads the phone-book library at run time and opens, creates and closes phone-book files through
 * its wide or narrow interface. Initialize must store the printer name first, because the search
 * for the library depends on it; opening and creating then load the library on demand. The work is
 * written once as templates over the interface, each with its own block and table of entry points.
 * m_bUnicode selects which block counts as the current one, so it has to change together with the
 * interface in use. A failed open ends in OpenFailed, which puts the object back into a closed
 * state and warns the user.
 */
#include "lanfax/ldapphonebook/phonebookdb.h"

#include "lanfax/ldapphonebook/phonebookdbinterface.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/modulepath.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/textresourceloader.h"
#include "win/headlessuser.h"

namespace {

constexpr std::uint32_t kOpenFailedTitle = 2155;
constexpr std::uint32_t kOpenFailedText = 2462;
constexpr std::uint32_t kWarningButtonText = 2995;
constexpr std::uintptr_t kWarningDialog = 187;
constexpr std::uintptr_t kWarningDialogRightToLeft = 32803;
constexpr int kWarningIconControl = 1260;
constexpr int kWarningMessageControl = 1258;
constexpr int kWarningButtonControl = 1257;

// All eleven entry points of one interface, or nothing.
template <class Table>
std::unique_ptr<Table> ResolvePhonebookEntryPoints(HMODULE module)
{
    auto table = std::make_unique<Table>();
    for (int i = 0; i < 11; ++i) {
        table->procs[i] = GetProcAddress(module, Table::kNames[i]);
        // A single missing name gives up the whole table, so the interface counts as unusable and
        // no later call can meet a null entry point.
        if (table->procs[i] == nullptr) {
            return nullptr;
        }
    }
    return table;
}

// The arrays start zeroed and belong to the record until FreeFieldsMemory. Pointers already in the
// record are overwritten, not released, so allocate once per record.
template <class Entry, class Char>
void AllocPhonebookFields(Entry* entry)
{
    entry->fields = new Char*[kPhonebookExtraFieldCount];
    for (int i = 0; i < kPhonebookExtraFieldCount; ++i) {
        entry->fields[i] = new Char[kPhonebookFieldLength]();
    }
    // Room for the most ids any phone book holds: the limit is not known
    // before an open, and the library fills the array up to the file's.
    entry->memberIds = new WORD[PhonebookDB::kLatestEntryLimit]();
}

// Empties a record for reuse but keeps its arrays. The old member ids stay in memory; a
// memberCount of 0 marks them as not in use.
template <class Entry, class Char>
void ResetPhonebookFields(Entry* entry)
{
    if (entry == nullptr) {
        return;
    }
    entry->kind = kPhonebookIndividualEntry;
    entry->id = 0;
    entry->memberCount = 0;
    std::fill(std::begin(entry->name), std::end(entry->name), Char(0));
    std::fill(std::begin(entry->faxNumber), std::end(entry->faxNumber), Char(0));
    // The null test lets a record whose arrays were never allocated, or are already freed, be
    // reset too.
    for (int i = 0; entry->fields != nullptr && i < kPhonebookExtraFieldCount; ++i) {
        std::fill(entry->fields[i], entry->fields[i] + kPhonebookFieldLength, Char(0));
    }
}

// Frees the arrays but not the record itself, which stays with its owner. The pointers become
// null, so a second call does nothing.
template <class Entry>
void FreePhonebookFields(Entry* entry)
{
    if (entry == nullptr) {
        return;
    }
    if (entry->fields != nullptr) {
        for (int i = 0; i < kPhonebookExtraFieldCount; ++i) {
            delete[] entry->fields[i];
        }
        delete[] entry->fields;
        entry->fields = nullptr;
    }
    delete[] entry->memberIds;
    entry->memberIds = nullptr;
}

}  // namespace

PhonebookDB::PhonebookDB() : m_bRightToLeft(TextResourceLoader::IsRightToLeftLanguage())
{
    NarrowInterface::Clear(m_narrowBlock);
    WideInterface::Clear(m_wideBlock);
}

PhonebookDB::~PhonebookDB()
{
    // The files are the caller's to close, the entry points are dropped
    // before the library goes.
    m_narrowFilters.clear();
    m_wideFilters.clear();
    // Has to run before the group records are deleted below, since closing also resets the narrow
    // one.
    ClosePhonebook();
    m_pNarrowEntryPoints.reset();
    m_pWideEntryPoints.reset();
    if (m_hPhonebookDll != nullptr) {
        OperatingSystem::UnloadModule(m_hPhonebookDll);
    }
    if (m_pNarrowGroupEntry != nullptr) {
        // Arrays first, then the record: the pointers to them are stored inside it.
        FreeFieldsMemory(m_pNarrowGroupEntry);
        delete m_pNarrowGroupEntry;
    }
    if (m_pWideGroupEntry != nullptr) {
        FreeFieldsMemory(m_pWideGroupEntry);
        delete m_pWideGroupEntry;
    }
}

void PhonebookDB::Initialize(HWND ownerWindow, const CXString& printerName, bool shared)
{
    m_hOwnerWindow = ownerWindow;
    m_strPrinterName = printerName;
    m_bShared = shared;
    m_bUnicode = true;
    m_bLatestFormat = true;
    // No limit is known until an open has read the file's version.
    m_iMaxEntryLimit = 0;
    IsPhonebookDllPresent();
}

bool PhonebookDB::IsPhonebookDllPresent()
{
    // A library once found is not searched for again; a failed search is repeated on the next
    // call.
    if (m_bDllPresent) {
        return true;
    }
    m_strDllPath.Empty();
    bool besideProgram = m_strPrinterName.IsEmpty();
    if (!besideProgram) {
        try {
            const Printer printer(m_strPrinterName);
            // A null handle leaves the path empty and does not lead to the program's folder; only
            // the exception below does that.
            if (HANDLE handle = printer.GetPrinterHandle(false)) {
                m_strDllPath = PrintDriver::GetDriverFiles(handle, PrintDriver::kPhonebookLibraryFile, CXString());
            }
        } catch (const ExceptionPrintDriverFailure&) {
            besideProgram = true;
        }
    }
    if (besideProgram) {
        const CXString folder = TavikUtilities::getModulePath(nullptr);
        if (!folder.IsEmpty()) {
            m_strDllPath = TavikUtilities::formatString("%s/%s", folder, kPhonebookLibraryName);
        }
    }
    m_bDllPresent = m_operatingSystem.FileExists(m_strDllPath);
    return m_bDllPresent;
}

bool PhonebookDB::LoadPhonebookDll()
{
    if (!IsPhonebookDllPresent()) {
        return false;
    }
    if (m_bDllLoaded) {
        return true;
    }
    m_hPhonebookDll = m_operatingSystem.LoadModule(m_strDllPath, false);
    if (m_hPhonebookDll == nullptr) {
        return false;
    }
    // One complete interface is enough to go on, so an incomplete one is recorded as unusable
    // instead of failing the load.
    m_pWideEntryPoints = ResolvePhonebookEntryPoints<WideEntryPoints>(m_hPhonebookDll);
    m_pNarrowEntryPoints = ResolvePhonebookEntryPoints<NarrowEntryPoints>(m_hPhonebookDll);
    m_bWideUsable = m_pWideEntryPoints != nullptr;
    m_bNarrowUsable = m_pNarrowEntryPoints != nullptr;
    m_bDllLoaded = m_bWideUsable || m_bNarrowUsable;
    if (!m_bDllLoaded) {
        // With neither interface usable the module is released and the handle set to null, so a
        // later call starts the load afresh.
        m_operatingSystem.UnloadModule(m_hPhonebookDll);
        m_hPhonebookDll = nullptr;
    }
    return m_bDllLoaded;
}

// Not a plain query: asking loads the library if that has not happened yet.
bool PhonebookDB::HasPhonebookDllBeenLoaded()
{
    return LoadPhonebookDll();
}

bool PhonebookDB::IsReady()
{
    m_bReady = LoadPhonebookDll();
    return m_bReady;
}

bool PhonebookDB::OpenPhonebook(const CXString& path, bool readOnly)
{
    // Drops what an earlier file settled, so that each open through this overload tries the wide
    // interface first.
    m_bUnicode = true;
    m_bLatestFormat = true;
    return OpenPhonebook(path, 0, readOnly);
}

bool PhonebookDB::OpenPhonebook(const CXString& path, std::int32_t depth, bool readOnly)
{
    m_bReady = LoadPhonebookDll();
    // The depth limit ends a file that keeps pointing to the other interface: the tries at depths
    // 0, 1 and 2 may run, and a fourth at depth 3 is refused.
    if (path.IsEmpty() || !m_bReady || depth > 2) {
        return OpenFailed(path);
    }
    ClosePhonebook();
    m_strPhonebookPath = path;
    m_bReadOnly = readOnly;
    if (m_bUnicode && m_bWideUsable) {
        return OpenThrough<WideInterface>(path, depth, readOnly);
    }
    // Also reached with m_bUnicode still true when the wide interface is unusable; the opened
    // block then settles the flag.
    if (m_bNarrowUsable) {
        return OpenThrough<NarrowInterface>(path, depth, readOnly);
    }
    return OpenFailed(path);
}

template <class I>
bool PhonebookDB::OpenThrough(const CXString& path, std::int32_t depth, bool readOnly)
{
    typename I::Block& block = I::BlockOf(*this);
    const typename I::Text text = I::TextOf(path);
    std::int32_t code = -1;
    I::EntryPointsOf(*this)->open()(&block, text.c_str(), readOnly, &code);
    if (code != PhonebookResult::kSuccess) {
        // A file that cannot be opened as asked gets a second try for reading only. m_bReadOnly
        // then records what was obtained, which may differ from what the caller requested.
        I::EntryPointsOf(*this)->open()(&block, text.c_str(), true, &code);
        if (code != PhonebookResult::kSuccess) {
            return OpenFailed(path);
        }
        m_bReadOnly = true;
    }
    // Only version 2.2 is the latest format and allows 2,500 entries; a file of version 2.1, for
    // example, gets 1,000.
    m_bLatestFormat = block.versionMajor == 2 && block.versionMinor == 2;
    m_iMaxEntryLimit = m_bLatestFormat ? kLatestEntryLimit : kOlderEntryLimit;
    m_bUnicode = block.unicode != 0;
    if (block.signature != I::kSignature) {
        return OpenFailed(path);
    }
    // For example, a narrow file opened through the wide interface sets m_bUnicode to false here,
    // and the next try at depth 1 goes through the narrow one.
    if (m_bUnicode != I::kUnicode) {
        // The file belongs to the other interface: one level deeper through it.
        I::CloseFile(block);
        I::Clear(block);
        if (I::OtherUsable(*this)) {
            // Passes on the caller's readOnly, not m_bReadOnly, so the other interface gets its
            // own try at writing even if this one had to fall back.
            return OpenPhonebook(path, depth + 1, readOnly);
        }
    }
    // If the other interface is unusable, m_bUnicode already selects its block, which this call
    // never filled, so the check is made there and not on the block just closed.
    return IsFileHandleValid() || OpenFailed(path);
}

bool PhonebookDB::OpenFailed(const CXString& path)
{
    // Built before anything is cleared: path is a reference and would be emptied too if it
    // referred to m_strPhonebookPath.
    const CXString message = TavikUtilities::formatString(TextResourceLoader::LoadStringW(kOpenFailedText), path);
    ClosePhonebook();
    m_strPhonebookPath.Empty();
    m_bReadOnly = true;
    ClearBlocks();
    // Comes last because the dialog is modal and handles messages while it is shown; by then the
    // object is already in its closed state.
    ShowWarningDialog(kOpenFailedTitle, message, false);
    return false;
}

void PhonebookDB::ClearBlocks()
{
    NarrowInterface::Clear(m_narrowBlock);
    WideInterface::Clear(m_wideBlock);
}

bool PhonebookDB::CreatePhonebook(const CXString& path, bool unicode)
{
    m_bReady = LoadPhonebookDll();
    if (path.IsEmpty() || !m_bReady) {
        return false;
    }
    // Unlike a failed open, a failed creation shows no warning and leaves the new path stored.
    ClosePhonebook();
    m_strPhonebookPath = path;
    m_bUnicode = unicode;
    m_bReadOnly = false;
    return unicode ? CreateThrough<WideInterface>(path) : CreateThrough<NarrowInterface>(path);
}

template <class I>
bool PhonebookDB::CreateThrough(const CXString& path)
{
    // The library counts as loaded with just one usable interface, so the one asked for may have
    // no table.
    if (I::EntryPointsOf(*this) == nullptr) {
        return false;
    }
    typename I::Block& block = I::BlockOf(*this);
    I::ClearForCreate(block);
    std::int32_t code = -1;
    I::EntryPointsOf(*this)->create()(&block, I::TextOf(path).c_str(), &code);
    // The success code alone is not enough; the block must also carry the signature of this
    // interface.
    return code == PhonebookResult::kSuccess && block.signature == I::kSignature;
}

bool PhonebookDB::CreatePhonebook(bool unicode)
{
    // Hands over the member itself by reference, which works because ClosePhonebook leaves the
    // path alone. Clearing it there would empty the argument before the file is created.
    return CreatePhonebook(m_strPhonebookPath, unicode);
}

void PhonebookDB::ClosePhonebook()
{
    // Both blocks are closed whatever m_bUnicode says, because the flag may have changed since the
    // file was opened. The path and the format flags stay.
    NarrowInterface::CloseBlock(m_narrowBlock);
    WideInterface::CloseBlock(m_wideBlock);
    ResetAllFields(m_pNarrowGroupEntry);
}

bool PhonebookDB::isPhonebookOpen() const
{
    return !m_strPhonebookPath.IsEmpty() && IsFileHandleValid();
}

bool PhonebookDB::IsFileHandleValid() const
{
    // Looks at the current interface's block only, so changing m_bUnicode without a new open
    // changes the answer.
    return m_bUnicode ? WideInterface::IsOpen(m_wideBlock) : NarrowInterface::IsOpen(m_narrowBlock);
}

void PhonebookDB::AllocFieldsMemory(PBE* entry)
{
    AllocPhonebookFields<PBE, char>(entry);
}

void PhonebookDB::AllocFieldsMemory(WPBE* entry)
{
    AllocPhonebookFields<WPBE, WCHAR>(entry);
}

void PhonebookDB::ResetAllFields(PBE* entry)
{
    ResetPhonebookFields<PBE, char>(entry);
}

void PhonebookDB::ResetAllFields(WPBE* entry)
{
    ResetPhonebookFields<WPBE, WCHAR>(entry);
}

void PhonebookDB::ResetAllFields(void* entry)
{
    // The pointer carries no type, so m_bUnicode decides. A record of the other interface would be
    // cleared with the wrong layout and character width.
    m_bUnicode ? ResetAllFields(static_cast<WPBE*>(entry)) : ResetAllFields(static_cast<PBE*>(entry));
}

void PhonebookDB::FreeFieldsMemory(PBE* entry)
{
    FreePhonebookFields(entry);
}

void PhonebookDB::FreeFieldsMemory(WPBE* entry)
{
    FreePhonebookFields(entry);
}

UINT PhonebookDB::ReadingOrder() const
{
    return m_bRightToLeft ? MB_RTLREADING : 0;
}

void PhonebookDB::ShowWarningDialog(std::uint32_t title, const CXString& message, bool messageBoxInstead)
{
    // The texts are kept in members because the dialog procedure fetches them through the object
    // pointer when the dialog starts.
    m_strWarningTitle = TextResourceLoader::LoadStringW(title);
    m_strWarningMessage = message;
    m_strWarningButton = TextResourceLoader::LoadStringW(kWarningButtonText);
    // The dialog template is the program's; there is no activation context
    // to enter on this platform.
    const INT_PTR shown = DialogBoxParamW(
        GetModuleHandleW(nullptr), MAKEINTRESOURCEW(m_bRightToLeft ? kWarningDialogRightToLeft : kWarningDialog),
        m_hOwnerWindow, &PhonebookDB::WarningDialogProcedure, reinterpret_cast<LPARAM>(this));
    // EndDialog returns IDOK, which is 1, so 0 or -1 means that the dialog could not be shown. The
    // message box then stands in for it, if the caller allows that.
    if (shown <= 0 && messageBoxInstead) {
        MessageBoxW(m_hOwnerWindow, m_strWarningMessage.c_str(), m_strWarningTitle.c_str(),
                    MB_OK | MB_ICONWARNING | ReadingOrder());
    }
}

INT_PTR PhonebookDB::WarningDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only in this message does lParam hold the object passed to DialogBoxParamW, so all texts are
    // set here.
    if (message == WM_INITDIALOG) {
        SendDlgItemMessageW(dialog, kWarningIconControl, STM_SETICON,
                            reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_WARNING)), 0);
        if (const auto* db = reinterpret_cast<const PhonebookDB*>(lParam)) {
            SetWindowTextW(dialog, db->m_strWarningTitle.c_str());
            SetDlgItemTextW(dialog, kWarningMessageControl, db->m_strWarningMessage.c_str());
            SetDlgItemTextW(dialog, kWarningButtonControl, db->m_strWarningButton.c_str());
        }
    } else if ((message == WM_COMMAND && LOWORD(wParam) == kWarningButtonControl) || message == WM_CLOSE) {
        // The button and the window's close command end the dialog alike, with a result above 0,
        // so no message box follows.
        EndDialog(dialog, IDOK);
    }
    return 0;
}
