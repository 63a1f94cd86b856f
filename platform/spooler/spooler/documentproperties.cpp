#include "spooler/documentproperties.h"

#include <map>
#include <mutex>

#include "spooler/printerhandle.h"

namespace {

struct DocumentPropertiesAnswers {
    std::mutex lock;
    std::map<std::u16string, DocumentPropertiesAnswer> answers;
};

DocumentPropertiesAnswers& TheDocumentPropertiesAnswers()
{
    static DocumentPropertiesAnswers answers;
    return answers;
}

}  // namespace

void SetDocumentPropertiesAnswer(const std::u16string& printerName, DocumentPropertiesAnswer answer)
{
    DocumentPropertiesAnswers& all = TheDocumentPropertiesAnswers();
    std::lock_guard<std::mutex> hold(all.lock);
    if (answer) {
        all.answers[printerName] = std::move(answer);
    } else {
        all.answers.erase(printerName);
    }
}

LONG DocumentPropertiesW(HWND, HANDLE printer, LPWSTR, DEVMODEW* output, DEVMODEW* input, DWORD mode)
{
    const std::u16string name = GetPrinterNameFromHandle(printer);
    if (name.empty()) {
        return -1;
    }
    DocumentPropertiesAnswer answer;
    {
        DocumentPropertiesAnswers& all = TheDocumentPropertiesAnswers();
        std::lock_guard<std::mutex> hold(all.lock);
        const auto found = all.answers.find(name);
        if (found == all.answers.end()) {
            return -1;
        }
        answer = found->second;
    }
    try {
        return answer(printer, output, input, mode);
    } catch (...) {
        return -1;
    }
}
