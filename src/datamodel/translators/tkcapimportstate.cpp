#include "datamodel/translators/tkcapimportstate.h"

#include <utility>

TkcapImportState::TkcapImportState(const ValueId& operation, const std::vector<CXString>& requestedAttributes)
    : m_operation(operation), m_requestedAttributes(requestedAttributes)
{
}

TkcapImportState::~TkcapImportState() = default;

void TkcapImportState::SetSection(std::size_t section, std::unique_ptr<SingleSettingsImportState> state)
{
    // The old state goes first: it unregisters what the new one registers.
    m_sections[section].reset();
    m_sections[section] = std::move(state);
}
