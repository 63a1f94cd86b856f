#include "win/promptservice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <utility>

namespace {

// One waiting answer: a box's (ScriptAnswers), a dialog's (ScriptDialog) or
// an answers-file line, which either kind of prompt may take.
struct ScriptedAnswer {
    enum class Kind { kBox, kDialog, kLine };
    Kind kind;
    int box = 0;
    DialogAnswer dialog;
    std::u16string line;
};

struct PromptState {
    std::mutex mutex;
    std::deque<ScriptedAnswer> scripted;
    PromptService::Answer answer;
    PromptService::DialogAnswerSource dialogSource;
    int dialogButton = 0;
    std::vector<MessageBoxShown> asked;
    std::uint64_t askedCount = 0;
    MessageBoxShown lastAsked{nullptr, {}, {}, 0, 0};
    std::vector<std::u16string> unansweredDialogs;
    PromptService::RefusedAnswerSink refusedSink;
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

// Overwrites a text that may hold a secret before its storage goes.
void WipeText(std::u16string& text)
{
    volatile char16_t* data = text.data();
    for (std::size_t i = 0; i < text.size(); ++i) {
        data[i] = 0;
    }
    text.clear();
    text.shrink_to_fit();
}

void WipeText(std::string& text)
{
    volatile char* data = text.data();
    for (std::size_t i = 0; i < text.size(); ++i) {
        data[i] = 0;
    }
    text.clear();
    text.shrink_to_fit();
}

// A line's UTF-8 as UTF-16; false for bytes that are no UTF-8 or a control
// character other than a tab.
bool LineText(const std::string& line, std::u16string& text)
{
    text.clear();
    for (std::size_t i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        std::uint32_t code = 0;
        std::size_t length = 0;
        if (lead < 0x80) {
            code = lead;
            length = 1;
        } else if ((lead & 0xE0) == 0xC0) {
            code = lead & 0x1F;
            length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            code = lead & 0x0F;
            length = 3;
        } else if ((lead & 0xF8) == 0xF0) {
            code = lead & 0x07;
            length = 4;
        } else {
            return false;
        }
        if (i + length > line.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(line[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if ((code < 0x20 && code != '\t') || code == 0x7F || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            text.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            text.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
    return true;
}

// The box answer a line means, if any.
bool LineBoxAnswer(const std::u16string& line, int& answer)
{
    std::string word;
    for (const char16_t c : line) {
        if (c > 0x7F) {
            return false;
        }
        word.push_back(static_cast<char>(c));
    }
    return ParseAnswerWord(word, answer);
}

// How many dialogs play a person's answer on this thread.
thread_local int t_dialogAnswerDepth = 0;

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
        int box = 0;
        const bool takesLine = t_dialogAnswerDepth == 0 || (type & MB_TYPEMASK) != MB_OK;
        if (!state.scripted.empty() &&
            (state.scripted.front().kind == ScriptedAnswer::Kind::kBox
                 ? (box = state.scripted.front().box, true)
                 : state.scripted.front().kind == ScriptedAnswer::Kind::kLine && takesLine &&
                       LineBoxAnswer(state.scripted.front().line, box))) {
            shown.answer = box;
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
    ++state.askedCount;
    state.lastAsked = shown;
    return shown.answer;
}

void PromptService::EnterDialogAnswer()
{
    ++t_dialogAnswerDepth;
}

void PromptService::LeaveDialogAnswer()
{
    --t_dialogAnswerDepth;
}

std::uint64_t PromptService::CountMessageBoxes()
{
    const std::lock_guard<std::mutex> lock(Prompts().mutex);
    return Prompts().askedCount;
}

MessageBoxShown PromptService::LastMessageBox()
{
    const std::lock_guard<std::mutex> lock(Prompts().mutex);
    return Prompts().lastAsked;
}

void PromptService::SetRefusedAnswerSink(RefusedAnswerSink sink)
{
    const std::lock_guard<std::mutex> lock(Prompts().mutex);
    Prompts().refusedSink = std::move(sink);
}

void PromptService::NoteRefusedAnswer(const std::u16string& caption, const std::u16string& text)
{
    RefusedAnswerSink sink;
    {
        const std::lock_guard<std::mutex> lock(Prompts().mutex);
        sink = Prompts().refusedSink;
    }
    // Unlocked: the sink may ask the service.
    if (sink) {
        sink(caption, text);
    }
}

void PromptService::ScriptAnswers(const std::vector<int>& answers)
{
    const std::lock_guard<std::mutex> lock(Prompts().mutex);
    for (const int answer : answers) {
        Prompts().scripted.push_back(ScriptedAnswer{ScriptedAnswer::Kind::kBox, answer, {}, {}});
    }
}

void PromptService::ScriptDialog(DialogAnswer answer)
{
    const std::lock_guard<std::mutex> lock(Prompts().mutex);
    Prompts().scripted.push_back(ScriptedAnswer{ScriptedAnswer::Kind::kDialog, 0, std::move(answer), {}});
}

bool PromptService::TakeDialogAnswer(DialogAnswer& answer)
{
    PromptState& state = Prompts();
    const std::lock_guard<std::mutex> lock(state.mutex);
    if (state.scripted.empty() || state.scripted.front().kind == ScriptedAnswer::Kind::kBox) {
        return false;
    }
    ScriptedAnswer& front = state.scripted.front();
    if (front.kind == ScriptedAnswer::Kind::kDialog) {
        answer = std::move(front.dialog);
    } else {
        answer = DialogAnswer::FromLine(front.line);
        WipeText(front.line);
    }
    state.scripted.pop_front();
    return true;
}

void PromptService::SetDialogAnswerSource(DialogAnswerSource source)
{
    const std::lock_guard<std::mutex> lock(Prompts().mutex);
    Prompts().dialogSource = std::move(source);
}

bool PromptService::AskDialogAnswerSource(const std::u16string& caption, DialogAnswer& answer)
{
    DialogAnswerSource source;
    {
        const std::lock_guard<std::mutex> lock(Prompts().mutex);
        source = Prompts().dialogSource;
    }
    return source && source(caption, answer);
}

DialogAction DialogAnswer::Type(int control, std::u16string text)
{
    return DialogAction{DialogAction::Kind::kType, control, std::move(text), 0, {}, {}};
}

DialogAction DialogAnswer::Paste(int control, std::u16string text)
{
    return DialogAction{DialogAction::Kind::kPaste, control, std::move(text), 0, {}, {}};
}

DialogAction DialogAnswer::Press(int control)
{
    return DialogAction{DialogAction::Kind::kPress, control, {}, 0, {}, {}};
}

DialogAction DialogAnswer::Select(int control, int index)
{
    return DialogAction{DialogAction::Kind::kSelect, control, {}, index, {}, {}};
}

DialogAction DialogAnswer::Fill(std::vector<std::u16string> texts)
{
    return DialogAction{DialogAction::Kind::kFill, 0, {}, 0, std::move(texts), {}};
}

DialogAction DialogAnswer::Inspect(std::function<void(HWND dialog)> inspect)
{
    return DialogAction{DialogAction::Kind::kInspect, 0, {}, 0, {}, std::move(inspect)};
}

DialogAnswer DialogAnswer::FromLine(const std::u16string& line)
{
    DialogAnswer answer;
    std::string word;
    for (const char16_t c : line) {
        word.push_back(c < 0x80 ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : '?');
    }
    if (word == "cancel") {
        answer.actions.push_back(Press(IDCANCEL));
    } else if (word == "ok") {
        answer.actions.push_back(Press(IDOK));
    } else {
        std::vector<std::u16string> texts(1);
        for (const char16_t c : line) {
            if (c == u'\t') {
                texts.emplace_back();
            } else {
                texts.back().push_back(c);
            }
        }
        answer.actions.push_back(Fill(std::move(texts)));
        answer.actions.push_back(Press(IDOK));
    }
    WipeText(word);
    return answer;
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
        WipeText(content);
        return false;
    }
    std::vector<ScriptedAnswer> answers;
    std::size_t start = 0;
    good = true;
    for (int number = 1; start < content.size() && good; ++number) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) {
            end = content.size();
        }
        std::string line = content.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // A word for a box may stand between blanks; a dialog's texts are
        // taken as they are, blanks included (a passcode may hold them).
        std::string word = TrimmedLine(line);
        std::u16string text;
        if (word.empty() || word[0] == '#') {
            // skipped
        } else if (!LineText(line, text)) {
            error = path + ":" + std::to_string(number) + ": not a line of answers (control characters or no UTF-8)";
            good = false;
        } else {
            int box = 0;
            std::u16string trimmed;
            if (ParseAnswerWord(word, box) && LineText(word, trimmed)) {
                WipeText(text);
                text = std::move(trimmed);
            }
            answers.push_back(ScriptedAnswer{ScriptedAnswer::Kind::kLine, 0, {}, std::move(text)});
        }
        WipeText(word);
        WipeText(line);
    }
    WipeText(content);
    if (!good) {
        for (ScriptedAnswer& answer : answers) {
            WipeText(answer.line);
        }
        return false;
    }
    const std::lock_guard<std::mutex> lock(Prompts().mutex);
    for (ScriptedAnswer& answer : answers) {
        Prompts().scripted.push_back(std::move(answer));
    }
    return true;
}

void PromptService::Reset()
{
    PromptState& state = Prompts();
    const std::lock_guard<std::mutex> lock(state.mutex);
    for (ScriptedAnswer& answer : state.scripted) {
        WipeText(answer.line);
    }
    state.scripted.clear();
    state.answer = nullptr;
    state.dialogSource = nullptr;
    state.dialogButton = 0;
    state.asked.clear();
    state.askedCount = 0;
    state.lastAsked = MessageBoxShown{nullptr, {}, {}, 0, 0};
    state.unansweredDialogs.clear();
    state.refusedSink = nullptr;
}

void PromptService::NoteUnansweredDialog(const std::u16string& caption)
{
    const std::lock_guard<std::mutex> lock(Prompts().mutex);
    Prompts().unansweredDialogs.push_back(caption);
}

std::vector<std::u16string> PromptService::TakeUnansweredDialogs()
{
    const std::lock_guard<std::mutex> lock(Prompts().mutex);
    return std::exchange(Prompts().unansweredDialogs, {});
}
