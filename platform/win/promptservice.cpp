#include "win/promptservice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <sstream>
#include <utility>

namespace {

struct PromptState {
    std::mutex mutex;
    std::deque<int> scripted;
    PromptService::Answer answer;
    int dialogButton = 0;
    std::vector<MessageBoxShown> asked;
};

PromptState& Prompts()
{
    static PromptState state;
    return state;
}

// The largest answers file read; a bigger one is refused.
constexpr off_t kLargestAnswersFile = 64 * 1024;

bool ParseAnswerWord(std::string word, int& answer)
{
    for (char& c : word) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    static const std::map<std::string, int> kWords = {
        {"ok", IDOK},       {"cancel", IDCANCEL}, {"abort", IDABORT}, {"retry", IDRETRY},
        {"ignore", IDIGNORE}, {"yes", IDYES},     {"no", IDNO},
    };
    if (const auto found = kWords.find(word); found != kWords.end()) {
        answer = found->second;
        return true;
    }
    if (word.empty() || word.size() > 6) {
        return false;
    }
    for (const char c : word) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    answer = std::stoi(word);
    return true;
}

std::string TrimmedLine(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return std::string();
    }
    const std::size_t last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

}  // namespace

PromptService::Kind PromptService::KindOf(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return Kind::kYesNo;
    case MB_OKCANCEL:
        return Kind::kOkCancel;
    case MB_OK:
        return (type & MB_ICONMASK) == MB_ICONERROR ? Kind::kError : Kind::kNotice;
    default:
        return Kind::kOther;
    }
}

int PromptService::UnansweredResult(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OK:
        return IDOK;
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        // Every other box has a Cancel button.
        return IDCANCEL;
    }
}

int PromptService::Ask(HWND owner, const std::u16string& text, const std::u16string& caption, UINT type)
{
    MessageBoxShown shown{owner, text, caption, type, UnansweredResult(type)};
    Answer answer;
    bool scripted = false;
    {
        PromptState& state = Prompts();
        const std::lock_guard<std::mutex> lock(state.mutex);
        if (!state.scripted.empty()) {
            shown.answer = state.scripted.front();
            state.scripted.pop_front();
            scripted = true;
        } else {
            answer = state.answer;
        }
    }
    // The answer function runs unlocked: it may look at what was asked before.
    if (!scripted && answer) {
        shown.answer = answer(shown);
    }
    PromptState& state = Prompts();
    const std::lock_guard<std::mutex> lock(state.mutex);
    state.asked.push_back(shown);
    return shown.answer;
}

void PromptService::ScriptAnswers(const std::vector<int>& answers)
{
    const std::lock_guard<std::mutex> lock(Prompts().mutex);
    Prompts().scripted.insert(Prompts().scripted.end(), answers.begin(), answers.end());
}

void PromptService::SetAnswer(Answer answer)
{
    const std::lock_guard<std::mutex> lock(Prompts().mutex);
    Prompts().answer = std::move(answer);
}

void PromptService::SetDialogButton(int controlId)
{
    const std::lock_guard<std::mutex> lock(Prompts().mutex);
    Prompts().dialogButton = controlId;
}

int PromptService::GetDialogButton()
{
    const std::lock_guard<std::mutex> lock(Prompts().mutex);
    return Prompts().dialogButton;
}

std::vector<MessageBoxShown> PromptService::TakeMessageBoxes()
{
    const std::lock_guard<std::mutex> lock(Prompts().mutex);
    return std::exchange(Prompts().asked, {});
}

bool PromptService::LoadAnswersFile(const std::string& path, std::string& error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    std::string content;
    bool good = ::fstat(fd, &info) == 0;
    if (!good) {
        error = path + ": " + std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        error = path + ": not a regular file";
        good = false;
    } else if (info.st_uid != ::geteuid() || (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        error = path + ": must belong to the user and be readable by no one else (mode 0600)";
        good = false;
    } else if (info.st_size > kLargestAnswersFile) {
        error = path + ": too large";
        good = false;
    } else {
        content.resize(static_cast<std::size_t>(info.st_size));
        std::size_t got = 0;
        while (good && got < content.size()) {
            const ssize_t n = ::read(fd, content.data() + got, content.size() - got);
            if (n <= 0) {
                error = path + ": cannot be read";
                good = false;
            } else {
                got += static_cast<std::size_t>(n);
            }
        }
    }
    ::close(fd);
    if (!good) {
        return false;
    }
    std::vector<int> answers;
    std::istringstream lines(content);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string word = TrimmedLine(line);
        if (word.empty() || word[0] == '#') {
            continue;
        }
        int answer = 0;
        if (!ParseAnswerWord(word, answer)) {
            error = path + ":" + std::to_string(number) + ": \"" + word + "\" is no answer";
            return false;
        }
        answers.push_back(answer);
    }
    ScriptAnswers(answers);
    return true;
}

void PromptService::Reset()
{
    PromptState& state = Prompts();
    const std::lock_guard<std::mutex> lock(state.mutex);
    state.scripted.clear();
    state.answer = nullptr;
    state.dialogButton = 0;
    state.asked.clear();
}
