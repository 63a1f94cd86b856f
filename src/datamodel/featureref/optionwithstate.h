// One supported option value of a setting together with how the user
// interface is to show it.
#pragma once

#include "constraintengine/interpretedstate.h"
#include "datamodel/attributes/valueid.h"
#include "toolbelt/cxstring.h"

class OptionWithState {
public:
    OptionWithState(const ValueId& valueId, const InterpretedState& state);
    OptionWithState(const OptionWithState& other);
    virtual ~OptionWithState();
    OptionWithState& operator=(const OptionWithState& other);

    const ValueId& GetValueId() const { return m_valueId; }
    const InterpretedState& GetInterpretedState() const { return m_interpretedState; }
    // The value's display string in the calling thread's value dictionary
    // (built if the thread has none yet); valid on this thread while that
    // dictionary lives. Throws ExceptionUnknownKeyRequest for a value the
    // dictionary does not know.
    const CXString& GetOptionDisplayString() const;

    virtual void Dump() const {}

private:
    bool IsDisabled() const { return m_interpretedState.IsDisabled(); }

    ValueId m_valueId;
    InterpretedState m_interpretedState;
};
