// A PPD opened by libcups, and the libcups calls the constraint benchmarks
// time on it. Keeps libcups out of the benchmark program's own source.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

typedef struct ppd_file_s ppd_file_t;

namespace constraintsbench {

class CupsPpd {
public:
    // The sections of ppdEmitString (libcups's ppd_section_t values).
    enum Section { kDocumentSection = 1, kPageSection = 4 };

    using OptionChanges = std::vector<std::pair<std::string, std::string>>;

    // ppdOpenFile; std::runtime_error when libcups cannot read the file.
    explicit CupsPpd(const std::string& path);
    ~CupsPpd();
    CupsPpd(const CupsPpd&) = delete;
    CupsPpd& operator=(const CupsPpd&) = delete;

    // ppdMarkDefaults.
    void MarkDefaults();
    // ppdMarkOption: the number of conflicts after the mark.
    int MarkOption(const std::string& option, const std::string& choice);
    // ppdConflicts: one pass over every constraint.
    int Conflicts();
    // cupsResolveConflicts for the choice just marked: the option changes
    // that end the conflicts, that choice among them; false when libcups
    // cannot end them. The marks stay as they were.
    bool ResolveConflicts(const std::string& option, const std::string& choice, OptionChanges& changes);
    // cupsMarkOptions: the number of conflicts after the marks.
    int MarkOptions(const OptionChanges& changes);
    // The marked choice of the option, empty for none.
    std::string GetMarkedChoice(const std::string& option);
    // ppdEmitJCL: the job's JCL header into the file.
    void EmitJcl(std::FILE* file, int jobId, const std::string& user, const std::string& title);
    // ppdEmitString: the code of the marked choices of the section (a
    // ppd_section_t) from the least order on; empty for none.
    std::string EmitString(int section, float minOrder);
    // ppdEmitJCLEnd: the JCL that ends the job into the file.
    void EmitJclEnd(std::FILE* file);

private:
    ppd_file_t* m_pPpd;
};

}  // namespace constraintsbench
