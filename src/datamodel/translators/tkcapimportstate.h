// What one import of a capabilities document works on: one settings import
// state per section (capabilities, default settings, supplemental defaults,
// printer defaults, current settings), each with its own filter and
// destination, and whether the import reads the section at all.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "datamodel/attributes/valueid.h"
#include "datamodel/translators/singlesettingsimportstate.h"
#include "toolbelt/cxstring.h"

class TkcapImportState : public ImportState {
public:
    static constexpr std::size_t kSections = 5;

    TkcapImportState(const ValueId& operation, const std::vector<CXString>& requestedAttributes);
    ~TkcapImportState() override;
    void Dump() const override {}

    // The section's state (0 capabilities ... 4 current settings); a new
    // one replaces the one there.
    SingleSettingsImportState& GetSection(std::size_t section) const { return *m_sections[section]; }
    void SetSection(std::size_t section, std::unique_ptr<SingleSettingsImportState> state);
    bool IsSectionOn(std::size_t section) const { return m_sectionOn[section]; }
    void SetSectionOn(std::size_t section, bool on) { m_sectionOn[section] = on; }

    const ValueId& GetOperation() const { return m_operation; }
    const std::vector<CXString>& GetRequestedAttributes() const { return m_requestedAttributes; }

private:
    ValueId m_operation;
    std::vector<CXString> m_requestedAttributes;
    std::array<std::unique_ptr<SingleSettingsImportState>, kSections> m_sections;
    std::array<bool, kSections> m_sectionOn{true, true, true, true, true};
};
