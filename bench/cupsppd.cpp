/*
 * Wraps one PPD handle of libcups: the constructor opens it, the destructor closes it, and the
 * methods in between read or change the marks kept inside it. Marks therefore carry over from call
 * to call, and what is emitted or looked up depends on what was marked before. Results come back
 * as C++ strings and pairs, so callers free nothing.
 */
#include "cupsppd.h"

#include <cups/ppd.h>

#include <cstdlib>
#include <stdexcept>

// libcups marks its whole PPD interface deprecated; that interface is what
// the benchmarks measure.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace constraintsbench {

// The header repeats these two values to avoid including the libcups header; a mismatch stops the
// build, which keeps the cast in EmitString valid.
static_assert(static_cast<int>(CupsPpd::kDocumentSection) == static_cast<int>(PPD_ORDER_DOCUMENT) &&
              static_cast<int>(CupsPpd::kPageSection) == static_cast<int>(PPD_ORDER_PAGE));

CupsPpd::CupsPpd(const std::string& path) : m_pPpd(ppdOpenFile(path.c_str()))
{
    // Throwing here means the destructor does not run, so the other methods can rely on a handle
    // that isn't null.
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
    // Whatever the caller's list held is dropped, even when nothing was resolved.
    changes.clear();
    for (int i = 0; i < count; ++i) {
        changes.emplace_back(options[i].name, options[i].value);
    }
    // The pairs hold their own copies of the strings, so the array can go.
    cupsFreeOptions(count, options);
    return resolved;
}

int CupsPpd::MarkOptions(const OptionChanges& changes)
{
    int count = 0;
    cups_option_t* options = nullptr;
    for (const auto& [option, choice] : changes) {
        // The call may move the array and returns its new length, so both are carried into the
        // next round. A repeated option name replaces the earlier value: A4 then A3 leaves one
        // entry, A3.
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

void CupsPpd::EmitJcl(std::FILE* file, int jobId, const std::string& user, const std::string& title)
{
    ppdEmitJCL(m_pPpd, file, jobId, user.c_str(), title.c_str());
}

std::string CupsPpd::EmitString(int section, float minOrder)
{
    char* code = ppdEmitString(m_pPpd, static_cast<ppd_section_t>(section), minOrder);
    std::string text = code != nullptr ? code : "";
    // The string is allocated by libcups and owned by the caller; freeing null does nothing.
    std::free(code);
    return text;
}

void CupsPpd::EmitJclEnd(std::FILE* file)
{
    ppdEmitJCLEnd(m_pPpd, file);
}

}  // namespace constraintsbench

#pragma GCC diagnostic pop
