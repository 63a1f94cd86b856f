#include "toolbelt/activityindicator.h"

#include <mutex>

namespace {

struct ActivityIndicatorRecord {
    std::mutex lock;
    std::vector<std::string> shown;
};

ActivityIndicatorRecord& TheActivityIndicatorRecord()
{
    static ActivityIndicatorRecord record;
    return record;
}

void RecordShown(std::string line)
{
    ActivityIndicatorRecord& record = TheActivityIndicatorRecord();
    const std::lock_guard<std::mutex> hold(record.lock);
    record.shown.push_back(std::move(line));
}

}  // namespace

CActivityIndicator::CActivityIndicator(HWND owner) : m_owner(owner) {}

CActivityIndicator::CActivityIndicator(HWND owner, int, const void*) : m_owner(owner) {}

CActivityIndicator::~CActivityIndicator()
{
    StopActivity(false);
}

void CActivityIndicator::Start(const CXString& title)
{
    if (m_started) {
        return;
    }
    m_started = true;
    RecordShown("start " + title.ToUtf8());
}

void CActivityIndicator::SetText(const CXString& text)
{
    if (m_started) {
        RecordShown("text " + text.ToUtf8());
    }
}

void CActivityIndicator::Stop()
{
    if (m_started) {
        m_started = false;
        RecordShown("stop");
    }
}

bool CActivityIndicator::StartActivity(const CXString& text, const CXString&, int, int)
{
    if (!m_started) {
        m_hPrevious = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        m_bCursorShown = true;
    }
    Start(text);
    return true;
}

void CActivityIndicator::StopActivity(bool)
{
    Stop();
    if (m_bCursorShown) {
        SetCursor(m_hPrevious);
        m_bCursorShown = false;
    }
}

std::vector<std::string> CActivityIndicator::TakeShown()
{
    ActivityIndicatorRecord& record = TheActivityIndicatorRecord();
    const std::lock_guard<std::mutex> hold(record.lock);
    std::vector<std::string> shown;
    shown.swap(record.shown);
    return shown;
}
