#include "datamodel/featureref/optionwithstate.h"

OptionWithState::OptionWithState(const ValueId& valueId, const InterpretedState& state)
    : m_valueId(valueId), m_interpretedState(state)
{
}

OptionWithState::OptionWithState(const OptionWithState& other) = default;

OptionWithState::~OptionWithState() = default;

OptionWithState& OptionWithState::operator=(const OptionWithState& other) = default;

const CXString& OptionWithState::GetOptionDisplayString() const { return m_valueId.GetDisplayString(); }
