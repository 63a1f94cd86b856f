// The job files of print jobs: each started document writes into a file of
// its own in the spool folder of the state folder, which goes once the job
// has gone out.
//
// Whoever writes a job file holds an exclusive flock on it until the job
// ends, and makes it under an flock of the spool folder, which the clearing
// of leftovers holds too: a job file nobody holds a lock on belongs to no
// live writer of any process.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "spooler/printerhandle.h"
#include "spooler/printjobrecord.h"
#include "spooler/printjobs.h"
#include "win/filebytes.h"
#include "win/statedatabase.h"
#include "win/unicodetext.h"

namespace {

// A job that a handle of this process is writing.
struct JobUnderWay {
    DWORD jobId = 0;
    int descriptor = -1;
    DWORD size = 0;
    DWORD pages = 0;
    std::string hive;
    std::string key;
};

struct JobsUnderWay {
    std::mutex mutex;
    std::map<HANDLE, JobUnderWay> byHandle;
};

JobsUnderWay& TheJobsUnderWay()
{
    static JobsUnderWay* const jobs = new JobsUnderWay;
    return *jobs;
}

// The spool folder, made for its owner only; empty when it is not a real
// folder of the calling user that no one else may write to.
std::string SpoolFolder()
{
    const std::string folder = StateDatabase::StateFolder() + "/spool";
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return std::string();
    }
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid() ||
        (status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return std::string();
    }
    return folder;
}

std::string JobFilePath(const std::string& folder, DWORD jobId)
{
    return folder + "/" + std::to_string(jobId) + ".spl";
}

// The job id a job file's name gives ("<id>.spl"); 0 for any other name.
DWORD JobIdOfFileName(const std::string& name)
{
    if (name.size() < 5 || name.size() > 14 || name.compare(name.size() - 4, 4, ".spl") != 0) {
        return 0;
    }
    const std::size_t digits = name.size() - 4;
    std::uint64_t id = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) {
            return 0;
        }
        id = id * 10 + static_cast<unsigned>(name[i] - '0');
    }
    return id <= std::numeric_limits<DWORD>::max() ? static_cast<DWORD>(id) : 0;
}

// The spool folder's flock, held while a job file is made and locked, and
// while leftovers are cleared; released when the object goes.
class SpoolFolderLock {
public:
    explicit SpoolFolderLock(const std::string& folder)
        : m_descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC))
    {
        while (m_descriptor >= 0 && ::flock(m_descriptor, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(m_descriptor);
                m_descriptor = -1;
            }
        }
    }
    ~SpoolFolderLock()
    {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
    }
    SpoolFolderLock(const SpoolFolderLock&) = delete;
    SpoolFolderLock& operator=(const SpoolFolderLock&) = delete;
    bool Held() const { return m_descriptor >= 0; }
    int Descriptor() const { return m_descriptor; }

private:
    int m_descriptor;
};

// The job's status and the attributes of its printer, from the record of
// whichever printer has a job of that id; nothing when none has.
struct StoredJob {
    DWORD status = 0;
    DWORD printerAttributes = 0;
};

std::optional<StoredJob> FindStoredJob(const StateDatabase& database, DWORD jobId)
{
    const std::string key = printjobrecord::JobKey(jobId);
    for (const std::string& hive : database.EnumHivesWithKey("printer:", key)) {
        const std::optional<StateValue> document = database.ReadValue(hive, key, printjobrecord::kDocumentValue);
        if (!document) {
            continue;
        }
        StoredJob job;
        const std::optional<StateValue> status = database.ReadValue(hive, key, printjobrecord::kStatusValue);
        job.status = status ? status->AsDword().value_or(0) : 0;
        const std::optional<StateValue> attributes =
            database.ReadValue(hive, kSpoolerSettingsKey, kSpoolerAttributesValue);
        job.printerAttributes = attributes ? attributes->AsDword().value_or(0) : 0;
        return job;
    }
    return std::nullopt;
}

// Whether a job file that no process holds is a leftover: a file of no job,
// of a job whose writer ended while it wrote (a crashed or killed run), or
// of a job that went out on a printer that does not keep printed jobs. An
// ended job that has not gone out yet, and a printed job its printer keeps,
// stay.
bool IsLeftOverJobFile(const StateDatabase& database, DWORD jobId)
{
    const std::optional<StoredJob> job = FindStoredJob(database, jobId);
    if (!job || (job->status & JOB_STATUS_SPOOLING) != 0) {
        return true;
    }
    return (job->status & JOB_STATUS_PRINTED) != 0 &&
           (job->printerAttributes & PRINTER_ATTRIBUTE_KEEPPRINTEDJOBS) == 0;
}

// Removes the job files an earlier run left (see IsLeftOverJobFile), under
// the folder's lock. Only regular files named as job files are looked at;
// one that a live writer holds is never taken.
void ClearLeftOverJobFiles(const SpoolFolderLock& lock)
{
    const int listing = ::openat(lock.Descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (entries == nullptr) {
        if (listing >= 0) {
            ::close(listing);
        }
        return;
    }
    std::vector<std::pair<std::string, DWORD>> candidates;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        if (const DWORD jobId = JobIdOfFileName(name)) {
            candidates.emplace_back(name, jobId);
        }
    }
    ::closedir(entries);
    const StateDatabase database;
    for (const auto& [name, jobId] : candidates) {
        const int descriptor = ::openat(lock.Descriptor(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0) {
            continue;  // gone, or a link
        }
        struct stat status {};
        if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
            ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && IsLeftOverJobFile(database, jobId)) {
            ::unlinkat(lock.Descriptor(), name.c_str(), 0);
        }
        ::close(descriptor);
    }
}

// Leftovers are cleared once per spool folder in each process: when the
// print system of the process starts its first job there.
void ClearLeftOversOnce(const std::string& folder, const SpoolFolderLock& lock)
{
    static std::mutex mutex;
    static std::set<std::string>* const cleared = new std::set<std::string>;
    {
        std::lock_guard<std::mutex> guard(mutex);
        if (!cleared->insert(folder).second) {
            return;
        }
    }
    ClearLeftOverJobFiles(lock);
}

// The record's size and pages as they stand.
void StoreJobProgress(const JobUnderWay& job, bool ended)
{
    const StateDatabase database;
    StateDatabase::Transaction transaction(database);
    if (!database.ReadValue(job.hive, job.key, printjobrecord::kDocumentValue)) {
        return;  // deleted meanwhile
    }
    database.WriteValue(job.hive, job.key, printjobrecord::kSizeValue, StateValue::Dword(job.size));
    database.WriteValue(job.hive, job.key, printjobrecord::kTotalPagesValue, StateValue::Dword(job.pages));
    if (ended) {
        // The job is no longer written; a pause stays until it is resumed.
        const std::optional<StateValue> status = database.ReadValue(job.hive, job.key, printjobrecord::kStatusValue);
        const DWORD before = status ? status->AsDword().value_or(0) : 0;
        database.WriteValue(job.hive, job.key, printjobrecord::kStatusValue,
                            StateValue::Dword(before & JOB_STATUS_PAUSED));
    }
    transaction.Commit();
}

}  // namespace

bool printjobrecord::BeginJobFile(HANDLE printer, DWORD jobId)
{
    JobUnderWay job;
    job.jobId = jobId;
    if (!Key(printer, jobId, job.hive, job.key)) {
        return false;
    }
    const std::string folder = SpoolFolder();
    if (folder.empty()) {
        return false;
    }
    const SpoolFolderLock folderLock(folder);
    if (!folderLock.Held()) {
        return false;
    }
    ClearLeftOversOnce(folder, folderLock);
    const std::string path = JobFilePath(folder, jobId);
    for (int attempt = 0; attempt < 2 && job.descriptor < 0; ++attempt) {
        // Always a new file: never one (or a link) that is there already.
        job.descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (job.descriptor < 0 && errno == EEXIST && attempt == 0) {
            // What a job of an earlier count of the same id left behind, in
            // the owner's own folder.
            ::unlink(path.c_str());
        }
    }
    if (job.descriptor < 0) {
        return false;
    }
    // Nobody else has the new file yet: the lock is had at once.
    if (::flock(job.descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(job.descriptor);
        ::unlink(path.c_str());
        return false;
    }
    JobsUnderWay& jobs = TheJobsUnderWay();
    std::lock_guard<std::mutex> lock(jobs.mutex);
    if (jobs.byHandle.count(printer) != 0) {
        ::close(job.descriptor);
        ::unlink(path.c_str());
        return false;
    }
    jobs.byHandle.emplace(printer, job);
    return true;
}

bool printjobrecord::HasJobUnderWay(HANDLE printer)
{
    JobsUnderWay& jobs = TheJobsUnderWay();
    std::lock_guard<std::mutex> lock(jobs.mutex);
    return jobs.byHandle.count(printer) != 0;
}

void printjobrecord::RemoveJobFile(DWORD jobId)
{
    {
        JobsUnderWay& jobs = TheJobsUnderWay();
        std::lock_guard<std::mutex> lock(jobs.mutex);
        for (auto at = jobs.byHandle.begin(); at != jobs.byHandle.end(); ++at) {
            if (at->second.jobId == jobId) {
                ::close(at->second.descriptor);
                jobs.byHandle.erase(at);
                break;
            }
        }
    }
    const std::string folder = SpoolFolder();
    if (!folder.empty()) {
        ::unlink(JobFilePath(folder, jobId).c_str());
    }
}

BOOL WritePrinter(HANDLE printer, LPVOID bytes, DWORD count, DWORD* written)
{
    if (written != nullptr) {
        *written = 0;
    }
    JobsUnderWay& jobs = TheJobsUnderWay();
    std::lock_guard<std::mutex> lock(jobs.mutex);
    const auto found = jobs.byHandle.find(printer);
    if (found == jobs.byHandle.end() || (bytes == nullptr && count != 0)) {
        return FALSE;
    }
    JobUnderWay& job = found->second;
    const auto* at = static_cast<const std::uint8_t*>(bytes);
    DWORD done = 0;
    while (done < count) {
        const ssize_t step = ::write(job.descriptor, at + done, count - done);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step <= 0) {
            break;
        }
        done += static_cast<DWORD>(step);
    }
    job.size += done;
    if (written != nullptr) {
        *written = done;
    }
    return done == count ? TRUE : FALSE;
}

BOOL StartPagePrinter(HANDLE printer)
{
    return printjobrecord::HasJobUnderWay(printer) ? TRUE : FALSE;
}

BOOL EndPagePrinter(HANDLE printer)
{
    JobUnderWay progress;
    {
        JobsUnderWay& jobs = TheJobsUnderWay();
        std::lock_guard<std::mutex> lock(jobs.mutex);
        const auto found = jobs.byHandle.find(printer);
        if (found == jobs.byHandle.end()) {
            return FALSE;
        }
        ++found->second.pages;
        progress = found->second;
    }
    StoreJobProgress(progress, false);
    return TRUE;
}

BOOL EndDocPrinter(HANDLE printer)
{
    JobUnderWay ended;
    {
        JobsUnderWay& jobs = TheJobsUnderWay();
        std::lock_guard<std::mutex> lock(jobs.mutex);
        const auto found = jobs.byHandle.find(printer);
        if (found == jobs.byHandle.end()) {
            return FALSE;
        }
        ended = found->second;
        jobs.byHandle.erase(found);
    }
    // The record says the job has ended before the file's lock goes, so that
    // the file is never taken for what a crashed writer left.
    StoreJobProgress(ended, true);
    return ::close(ended.descriptor) == 0 ? TRUE : FALSE;
}

BOOL SendPrintJobToPort(HANDLE printer, DWORD jobId, const PrintJobPort& port, std::string& reason)
{
    reason.clear();
    std::string hive;
    std::string key;
    if (!printjobrecord::Key(printer, jobId, hive, key)) {
        reason = "the printer is not open";
        return FALSE;
    }
    {
        JobsUnderWay& jobs = TheJobsUnderWay();
        std::lock_guard<std::mutex> lock(jobs.mutex);
        for (const auto& [handle, job] : jobs.byHandle) {
            if (job.jobId == jobId) {
                reason = "the job is still being written";
                return FALSE;
            }
        }
    }
    const std::string folder = SpoolFolder();
    const StateDatabase database;
    const std::optional<StateValue> status = database.ReadValue(hive, key, printjobrecord::kStatusValue);
    if (!database.ReadValue(hive, key, printjobrecord::kDocumentValue)) {
        reason = "the printer has no such job";
        return FALSE;
    }
    if (status && (status->AsDword().value_or(0) & (JOB_STATUS_SPOOLING | JOB_STATUS_PAUSED)) != 0) {
        reason = "the job is paused or still being written";
        return FALSE;
    }
    const std::string path = folder.empty() ? std::string() : JobFilePath(folder, jobId);
    std::vector<std::uint8_t> read;
    errno = 0;
    if (path.empty() || !ReadFileBytes(path, read, std::numeric_limits<DWORD>::max())) {
        // The file and the system's reason, so that the job's error says
        // what became of it.
        const int error = errno;
        reason = "the job's spool file" + (path.empty() ? std::string() : " " + path) + " cannot be read" +
                 (error != 0 ? std::string(" (") + std::strerror(error) + ")" : std::string());
        return FALSE;
    }
    // The status as it stands, changed by what is set and what is cleared,
    // with the port's reason as the status text (an error's text goes with
    // the error); a job deleted meanwhile stays deleted.
    const auto changeStatus = [&](DWORD set, DWORD clear, const std::string* errorText) {
        StateDatabase::Transaction transaction(database);
        if (database.ReadValue(hive, key, printjobrecord::kDocumentValue)) {
            const std::optional<StateValue> now = database.ReadValue(hive, key, printjobrecord::kStatusValue);
            const DWORD before = now ? now->AsDword().value_or(0) : 0;
            database.WriteValue(hive, key, printjobrecord::kStatusValue, StateValue::Dword((before & ~clear) | set));
            if (errorText != nullptr) {
                database.WriteValue(hive, key, printjobrecord::kStatusTextValue,
                                    StateValue::String(Utf8ToUtf16(*errorText)));
            } else if ((before & clear & JOB_STATUS_ERROR) != 0) {
                database.DeleteValue(hive, key, printjobrecord::kStatusTextValue);
            }
        }
        transaction.Commit();
    };
    changeStatus(JOB_STATUS_PRINTING, JOB_STATUS_ERROR, nullptr);
    const std::string bytes(read.begin(), read.end());
    std::string failure;
    if (!port(bytes, failure)) {
        reason = failure.empty() ? "the printer's port did not take the job" : failure;
        changeStatus(JOB_STATUS_ERROR, JOB_STATUS_PRINTING, &reason);
        return FALSE;
    }
    // Printed first, removed after: a run that ends between the two leaves
    // a file that the next start clears.
    changeStatus(JOB_STATUS_PRINTED, JOB_STATUS_PRINTING, nullptr);
    const std::optional<StateValue> attributes = database.ReadValue(hive, kSpoolerSettingsKey, kSpoolerAttributesValue);
    const DWORD printerAttributes = attributes ? attributes->AsDword().value_or(0) : 0;
    if ((printerAttributes & PRINTER_ATTRIBUTE_KEEPPRINTEDJOBS) == 0) {
        ::unlink(path.c_str());
    }
    return TRUE;
}

BOOL DespoolPrintJob(HANDLE printer, DWORD jobId, std::string& bytes)
{
    bytes.clear();
    std::string reason;
    return SendPrintJobToPort(
        printer, jobId,
        [&bytes](const std::string& job, std::string&) {
            bytes = job;
            return true;
        },
        reason);
}

std::string GetPrintJobFilePath(HANDLE printer, DWORD jobId)
{
    std::string hive;
    std::string key;
    if (!printjobrecord::Key(printer, jobId, hive, key) ||
        !StateDatabase().ReadValue(hive, key, printjobrecord::kDocumentValue)) {
        return std::string();
    }
    const std::string folder = SpoolFolder();
    return folder.empty() ? std::string() : JobFilePath(folder, jobId);
}
