// The job files of print jobs: each started document writes into a file of
// its own in the spool folder of the state folder.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "spooler/printjobrecord.h"
#include "spooler/printjobs.h"
#include "win/statedatabase.h"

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
        database.WriteValue(job.hive, job.key, printjobrecord::kStatusValue, StateValue::Dword(0));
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
    const bool closed = ::close(ended.descriptor) == 0;
    StoreJobProgress(ended, true);
    return closed ? TRUE : FALSE;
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
