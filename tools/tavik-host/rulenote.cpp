/*
 * Joins printable rule names with commas, then wraps a non-empty result in a singular or plural
 * label.
 */
#include "rulenote.h"

#include "printabletext.h"

std::string RuleNote(const std::vector<CXString>& names)
{
    std::string note;
    for (const CXString& name : names) {
        note += (note.empty() ? "" : ", ") + PrintableText(name);
    }
    return note.empty() ? note : (names.size() == 1 ? " (rule " : " (rules ") + note + ")";
}
