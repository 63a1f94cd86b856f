// Turns all the message requests of one type that act on one setting into
// one text for the user. The engine keeps one generator per message type.
// Implementations pass their type to the protected constructor and are
// neither copied nor assigned.
#pragma once

#include <cstdint>
#include <vector>

#include "toolbelt/cxstring.h"
#include "toolbelt/tvksharedptr.h"

class IConstraintMsgRequest;

class IConstraintMsgGenerator {
public:
    // 0 is the type of the context-based restrictions, the only one in use.
    enum ConstraintMsgTypeEnum : std::int32_t {};

    virtual ~IConstraintMsgGenerator();
    // One text for the requests, which are all of this generator's type.
    virtual CXString GenerateMessage(const std::vector<TvkSharedPtr<IConstraintMsgRequest>>& requests) = 0;
    // Only for an object of the same type that is equal under the
    // implementation's identity.
    virtual bool IsEqual(const IConstraintMsgGenerator& other) const = 0;
    // By message type first, then within a type.
    virtual bool LessThan(const IConstraintMsgGenerator& other) const = 0;
    virtual void Dump(bool) const {}

    ConstraintMsgTypeEnum GetConstraintMsgTypeEnum() const { return m_eMsgType; }
    bool operator==(const IConstraintMsgGenerator& other) const { return IsEqual(other); }
    bool operator<(const IConstraintMsgGenerator& other) const { return LessThan(other); }

protected:
    explicit IConstraintMsgGenerator(ConstraintMsgTypeEnum type) : m_eMsgType(type) {}

private:
    IConstraintMsgGenerator(const IConstraintMsgGenerator&) = delete;
    IConstraintMsgGenerator& operator=(const IConstraintMsgGenerator&) = delete;

    ConstraintMsgTypeEnum m_eMsgType;
};
