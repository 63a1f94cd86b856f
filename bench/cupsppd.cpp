#include "cupsppd.h"

#include <cups/ppd.h>

#include <stdexcept>

// libcups marks its whole PPD interface deprecated; that interface is what
// the benchmarks measure.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace constraintsbench {

CupsPpd::CupsPpd(const std::string& path) : m_pPpd(ppdOpenFile(path.c_str()))
{
    if (m_pPpd == nullptr) {
        int line = 0;
        const ppd_status_t status = ppdLastError(&line);
        throw std::runtime_error("libcups cannot read " + path + ": " + ppdErrorString(status) + " (line " +
                                 std::to_string(line) + ")");
    }
}

CupsPpd::~CupsPpd()
{
    ppdClose(m_pPpd);
}

void CupsPpd::MarkDefaults()
{
    ppdMarkDefaults(m_pPpd);
}

int CupsPpd::MarkOption(const std::string& option, const std::string& choice)
{
    return ppdMarkOption(m_pPpd, option.c_str(), choice.c_str());
}

int CupsPpd::Conflicts()
{
    return ppdConflicts(m_pPpd);
}

bool CupsPpd::ResolveConflicts(const std::string& option, const std::string& choice, OptionChanges& changes)
{
    int count = 0;
    cups_option_t* options = nullptr;
    const bool resolved = cupsResolveConflicts(m_pPpd, option.c_str(), choice.c_str(), &count, &options) != 0;
    changes.clear();
    for (int i = 0; i < count; ++i) {
        changes.emplace_back(options[i].name, options[i].value);
    }
    cupsFreeOptions(count, options);
    return resolved;
}

int CupsPpd::MarkOptions(const OptionChanges& changes)
{
    int count = 0;
    cups_option_t* options = nullptr;
    for (const auto& [option, choice] : changes) {
        count = cupsAddOption(option.c_str(), choice.c_str(), count, &options);
    }
    const int conflicts = cupsMarkOptions(m_pPpd, count, options);
    cupsFreeOptions(count, options);
    return conflicts;
}

std::string CupsPpd::GetMarkedChoice(const std::string& option)
{
    const ppd_choice_t* choice = ppdFindMarkedChoice(m_pPpd, option.c_str());
    return choice != nullptr ? std::string(choice->choice) : std::string();
}

}  // namespace constraintsbench

#pragma GCC diagnostic pop
