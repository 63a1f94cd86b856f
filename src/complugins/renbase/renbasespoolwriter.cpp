// The spool writer: where every byte of the job stream goes on its way to
// the spooler. A job that is spooled first (job-data item 5: booklets,
// driver collation, the relay workflow) collects in a temporary spool file
// of the plug-in's own spool folder and is post-processed, sent or handed
// to the workflow at its final write; any other job goes through the job's
// stream encryption (PDLEncryption) to the spooler.
//
// Temporary files are made with mkstemp (OperatingSystem::GetTempFileNameW)
// beside the spool file, mode 0600; a spool path from the job data (item 6)
// that does not name a file directly in the plug-in's spool folder is
// refused, so no job data can make the writer write, move or delete a file
// elsewhere. The path "NUL" means the job is discarded.
//
// The job's key: the stream is encrypted only under the job's own pass
// phrase, the one its ticket announces wrapped. The job password decides
// nothing but whether secure print asks for the encryption, and is never a
// key. A job that asks for encryption and is no secure-print job is refused
// at its first write (RefuseJob), never sent in clear.
#include "complugins/devmode/xdevmode.h"
#include "complugins/devmode/xoempdev.h"
#include "complugins/pdlencryption/pdlencryption.h"
#include "complugins/renbase/renbase.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printer.h"
#include "toolbelt/secretbytes.h"
#include "toolbelt/trace.h"
#include "win/fileapi.h"
#include "win/filehandleio.h"
#include "workflow/workflowbase/softcollationrequest.h"
#include "workflow/workflowbase/workflowbase.h"

namespace {

constexpr std::int32_t kSpoolJobTypeFeature = 36;
constexpr std::int32_t kSpoolSecurePrint = 7891;
constexpr std::int32_t kSpoolPdlEncryptionFeature = 1057;
constexpr std::int32_t kSpoolPasswordOverrideFeature = 960;
constexpr std::int32_t kSpoolPasswordBackupFeature = 965;
constexpr std::int32_t kSpoolDeviceSecurePrintOnlyFeature = 486;  // tkdv-device-secure-print-only
constexpr std::int32_t kSpoolSecurePrintOnlyEnabled = 8620;
constexpr DWORD kSpoolFeedBlock = 4096;

void SpoolWriterTrace(const char* text)
{
    if (TavikTrace::IsEnabled()) {
        TavikTrace::Write(CXString(text));
    }
}

bool SpoolWriterSeekEnd(HANDLE file)
{
    LONG high = 0;
    return ::SetFilePointer(file, 0, &high, FILE_END) != INVALID_SET_FILE_POINTER || high != 0;
}

}  // namespace

CXString RenBase::GetSpoolFolder()
{
    const CXString temporary = OperatingSystem::GetTempPathW();
    if (temporary.IsEmpty()) {
        return CXString();
    }
    // Each level must be the user's own real folder (no link, no one else's)
    // before the next is made in it, so nothing is ever made through a link.
    CXString folder = temporary;
    for (const char* level : {"", "/Tavik", "/TempSpoolDir"}) {
        folder += CXString(level);
        if (!OperatingSystem::CreateOwnerOnlyDirectory(folder)) {
            return CXString();
        }
    }
    return folder;
}

bool RenBase::IsInSpoolFolder(const CXString& path)
{
    const CXString folder = GetSpoolFolder();
    if (folder.IsEmpty() || path.GetLength() <= folder.GetLength() + 1) {
        return false;
    }
    const CXString name = path.Mid(folder.GetLength() + 1);
    return path.Left(folder.GetLength()) == folder && path[folder.GetLength()] == u'/' && name.Find(u'/') < 0 &&
           name != CXString(".") && name != CXString("..") && name.Find(u'\0') < 0;
}

HRESULT RenBase::ProcessSpooledFile(PDEVOBJ pdevobj, XOemPdev*, const CXString&)
{
    if (pdevobj != nullptr) {
        m_workflowObject.LoadWorkflowObject(pdevobj->hPrinter);
    }
    return S_OK;
}

XOemPdev* RenBase::GetPdevOfDevobj(PDEVOBJ pdevobj)
{
    return pdevobj != nullptr ? static_cast<XOemPdev*>(pdevobj->pdevOEM) : nullptr;
}

void RenBase::DecidePdlEncryption(PDEVOBJ pdevobj, XOemPdev& pdev)
{
    if (pdev.IsPdlEncryptionDecided()) {
        return;
    }
    pdev.SetPdlEncryptionDecided(true);
    if (pdevobj->pPublicDM == nullptr) {
        return;
    }
    XDevmode devmode(pdevobj->pPublicDM);
    if (!devmode.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(kSpoolPdlEncryptionFeature))) {
        return;
    }
    // The job asks for its document to be encrypted, which the driver does
    // for a secure-print job only: one of that job type, one given its own
    // password (its ticket makes it a secure-print job), or any job of a
    // device that takes secure jobs only. Any other job is refused rather
    // than sent in clear.
    CXString password = devmode.GetStringValueFromAttributeBytes(AttributeBytesFeatureId(kSpoolPasswordOverrideFeature));
    const bool securePrint =
        devmode.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kSpoolJobTypeFeature)) == kSpoolSecurePrint ||
        !password.IsEmpty() ||
        DeviceSettingsManager{Printer(pdevobj->hPrinter)}.GetOptionValueFromAttributeBytes(
            AttributeBytesFeatureId(kSpoolDeviceSecurePrintOnlyFeature)) == kSpoolSecurePrintOnlyEnabled;
    if (!securePrint) {
        SpoolWriterTrace("RenBase::HandleWritePrinter: the job asks for encryption and is no secure-print job; it "
                         "is refused");
        RefuseJob(pdevobj->hPrinter, pdev, CXString(kClearJobRefusal));
        return;
    }
    if (password.IsEmpty()) {
        pdev.GetString(kItemJobPassword, password);
    }
    if (password.IsEmpty()) {
        password = devmode.GetStringValueFromAttributeBytes(AttributeBytesFeatureId(kSpoolPasswordBackupFeature));
    }
    // The password is the job's secure-print password for the device,
    // never the stream's key: the key stays the job's pass phrase.
    pdev.SetJobPassword(password);
    pdev.SetPdlEncryptionSwitch(true);
    pdev.GetPasscodeEncryption().SetEncryptionEnabled(true);
    TavikUtilities::WipeSecret(password);
}

HRESULT RenBase::OpenSpoolFile(XOemPdev& pdev)
{
    CXString path;
    if (pdev.GetString(kItemSpoolFilePath, path)) {
        if (!IsInSpoolFolder(path)) {
            SpoolWriterTrace("RenBase::HandleWritePrinter: the job's spool path lies outside the plug-in's spool "
                             "folder and is refused");
            return E_FAIL;
        }
    } else {
        path = OperatingSystem::GetTempFileNameW(GetSpoolFolder(), CXString("tvk"));
        if (path.IsEmpty()) {
            SpoolWriterTrace("RenBase::HandleWritePrinter: no temporary spool file could be made");
            return E_FAIL;
        }
        m_rememberedSpoolPath = path;
        pdev.SetString(kItemSpoolFilePath, path);
    }
    // Never through a link; a new file is its owner's only.
    m_hSpoolFile = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (m_hSpoolFile == INVALID_HANDLE_VALUE || !SpoolWriterSeekEnd(m_hSpoolFile)) {
        if (m_hSpoolFile != INVALID_HANDLE_VALUE) {
            ::CloseHandle(m_hSpoolFile);
            m_hSpoolFile = INVALID_HANDLE_VALUE;
        }
        SpoolWriterTrace("RenBase::HandleWritePrinter: the temporary spool file cannot be opened");
        return E_FAIL;
    }
    return S_OK;
}

HRESULT RenBase::HandleWritePrinter(PDEVOBJ pdevobj, const void* bytes, DWORD count, DWORD* written, bool finalWrite)
{
    // 1.
    if (pdevobj == nullptr) {
        return bytes == nullptr && count == 0 ? S_OK : E_FAIL;
    }
    if (bytes == nullptr && count != 0) {
        return E_FAIL;
    }
    XOemPdev* pdev = GetPdevOfDevobj(pdevobj);
    if (pdev == nullptr) {
        return E_FAIL;
    }
    m_workflowObject.LoadWorkflowObject(pdevobj->hPrinter);
    PDLEncryption& encryption = pdev->GetPasscodeEncryption();
    // 2. The job's first write decides the encryption (unless its ticket did).
    DecidePdlEncryption(pdevobj, *pdev);
    // 3. Stop spooling.
    ByteBuffer item;
    if (pdev->GetBytes(kItemStopSpooling, item)) {
        if (m_hSpoolFile != INVALID_HANDLE_VALUE) {
            ::CloseHandle(m_hSpoolFile);
            m_hSpoolFile = INVALID_HANDLE_VALUE;
        }
        return E_FAIL;
    }
    // 4. The temporary spool file. A spool path of "NUL" discards the job:
    // its bytes count as written and go nowhere, and no file of that name
    // is ever made or removed.
    if (pdev->GetBytes(kItemSpoolToFile, item) && m_hSpoolFile == INVALID_HANDLE_VALUE) {
        CXString target;
        if (pdev->GetString(kItemSpoolFilePath, target) && target.CompareNoCase(CXString("NUL")) == 0) {
            if (written != nullptr) {
                *written += count;
            }
            if (finalWrite) {
                m_bSpoolJobStarted = false;
            }
            return S_OK;
        }
        const HRESULT opened = OpenSpoolFile(*pdev);
        if (FAILED(opened)) {
            return opened;
        }
    }
    // 5.
    if (m_hSpoolFile == INVALID_HANDLE_VALUE) {
        const HRESULT sent =
            encryption.HandleWritePrinter(pdevobj->hPrinter, bytes, count, written, false, finalWrite);
        if (finalWrite) {
            m_bSpoolJobStarted = false;
        }
        return sent;
    }
    DWORD keep = count;
    if (finalWrite && count != 0 && static_cast<const std::uint8_t*>(bytes)[count - 1] == 0x04) {
        --keep;
    }
    DWORD done = 0;
    if (keep != 0 && (!::WriteFile(m_hSpoolFile, bytes, keep, &done, nullptr) || done != keep)) {
        SpoolWriterTrace("RenBase::HandleWritePrinter: the temporary spool file cannot take the job's data");
        return E_FAIL;
    }
    if (written != nullptr) {
        *written += count;
    }
    if (!finalWrite) {
        return S_OK;
    }
    // 6.
    return FinishSpooledJob(pdevobj, *pdev, written);
}

HRESULT RenBase::FeedFileToEncryption(XOemPdev& pdev, const CXString& path, HANDLE target, bool toFile,
                                      DWORD* written)
{
    const HANDLE file =
        ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return E_FAIL;
    }
    PDLEncryption& encryption = pdev.GetPasscodeEncryption();
    std::uint8_t block[kSpoolFeedBlock];
    HRESULT result = S_OK;
    for (;;) {
        DWORD read = 0;
        if (!::ReadFile(file, block, kSpoolFeedBlock, &read, nullptr)) {
            result = E_FAIL;
            encryption.ResetStream();
            break;
        }
        const bool last = read < kSpoolFeedBlock;
        result = encryption.HandleWritePrinter(target, block, read, written, toFile, last);
        if (FAILED(result) || last) {
            break;
        }
    }
    ::CloseHandle(file);
    return result;
}

HRESULT RenBase::EncryptSpoolFileInPlace(XOemPdev& pdev, const CXString& path)
{
    const int slash = path.ReverseFind(u'/');
    const CXString clear = OperatingSystem::GetTempFileNameW(slash > 0 ? path.Left(slash) : CXString(), CXString("tvk"));
    if (clear.IsEmpty() || !::MoveFileExW(path.c_str(), clear.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        ::DeleteFileW(clear.c_str());
        return E_FAIL;
    }
    const HANDLE target = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY,
                                        nullptr);
    HRESULT result = E_FAIL;
    if (target != INVALID_HANDLE_VALUE) {
        result = FeedFileToEncryption(pdev, clear, target, true, nullptr);
        ::CloseHandle(target);
    }
    ::DeleteFileW(clear.c_str());
    if (FAILED(result)) {
        // Nothing of the job stays in clear, nor half encrypted.
        ::DeleteFileW(path.c_str());
    }
    return result;
}

HRESULT RenBase::FinishSpooledJob(PDEVOBJ pdevobj, XOemPdev& pdev, DWORD* written)
{
    ::CloseHandle(m_hSpoolFile);
    m_hSpoolFile = INVALID_HANDLE_VALUE;
    m_bSpoolJobStarted = false;
    ByteBuffer item;
    // a.
    if (!pdev.GetBytes(kItemSpooledFileMade, item)) {
        pdev.SetLong(kItemSpooledFileMade, 1);
    }
    // b. The file this writer made goes where item 6 now says, when that
    // is a path of the spool folder.
    CXString path;
    pdev.GetString(kItemSpoolFilePath, path);
    if (!m_rememberedSpoolPath.IsEmpty() && path.CompareNoCase(m_rememberedSpoolPath) != 0) {
        if (IsInSpoolFolder(path)) {
            ::DeleteFileW(path.c_str());
            if (!::MoveFileExW(m_rememberedSpoolPath.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
                path = m_rememberedSpoolPath;
            }
        } else {
            path = m_rememberedSpoolPath;
        }
    }
    m_rememberedSpoolPath.Empty();
    // c.
    ProcessSpooledFile(pdevobj, &pdev, path);
    const bool loaded = m_workflowObject.IsLoaded();
    const std::int32_t workflowType = loaded ? m_workflowObject.GetWorkFlowType() : 0;
    CXString printToFile;
    pdev.GetString(kItemPrintToFile, printToFile);
    PDLEncryption& encryption = pdev.GetPasscodeEncryption();
    const bool encrypt = encryption.IsEncryptionEnabled() && encryption.GetStopFlag() == 0;
    const bool relay = workflowType == 2 && printToFile.IsEmpty();
    HRESULT result = S_OK;
    // d. Encrypted in place for the relay workflow.
    if (relay && encrypt) {
        encryption.SetPrinter(pdevobj->hPrinter);
        result = EncryptSpoolFileInPlace(pdev, path);
    }
    // e. Sent to the printer, unless the driver prints the copies itself.
    const bool collating = pdev.m_driverCollation.collatingCopies;
    if (SUCCEEDED(result) && !relay && !collating) {
        DWORD sent = 0;
        result = FeedFileToEncryption(pdev, path, pdevobj->hPrinter, false, &sent);
        if (written != nullptr && SUCCEEDED(result)) {
            *written = sent;
        }
    }
    // f. The workflow's spool-file step: soft collation of a job whose
    // copies the driver prints.
    HRESULT handed = E_NOTIMPL;
    if (SUCCEEDED(result) && loaded && m_workflowObject.GetWorkflowPtr() != nullptr) {
        SoftCollationRequest& request = *m_pSoftCollation;
        request = SoftCollationRequest();
        request.pending = collating;
        request.copies = pdev.m_driverCollation.copies;
        request.languages = SoftCollationRequest::kPostScript;
        std::int32_t pages = 0;
        pdev.GetLong(kItemJobPageCount, pages);
        request.pages = pages > 0 ? static_cast<std::uint32_t>(pages) : 0;
        request.sides = pdev.m_driverCollation.sides;
        request.pagesPerSheet = pdev.m_driverCollation.pageLayout;
        // An encrypted job is patched into a file first and then goes
        // through the encryption, so that its copies never go out in clear.
        const bool encryptCopies = collating && encrypt && !relay;
        CXString patched = path;
        handed = m_workflowObject.GetWorkflowPtr()->PatchSpoolFile(encryptCopies ? nullptr : pdevobj->hPrinter,
                                                                   &request, m_workflowObject.GetProductDataObj(),
                                                                   patched);
        if (encryptCopies && SUCCEEDED(handed)) {
            result = FeedFileToEncryption(pdev, patched, pdevobj->hPrinter, false, nullptr);
            ::DeleteFileW(patched.c_str());
        } else if (FAILED(handed) && handed != E_NOTIMPL) {
            result = handed;
        }
        if (FAILED(handed)) {
            ::DeleteFileW(patched.c_str());
        }
    }
    if (handed == E_NOTIMPL) {
        ::DeleteFileW(path.c_str());
    }
    if (FAILED(result)) {
        ::DeleteFileW(path.c_str());
        SpoolWriterTrace("RenBase::HandleWritePrinter: the spooled job could not be sent whole; the job fails");
    }
    // g.
    m_bSpoolJobStarted = false;
    return result;
}
