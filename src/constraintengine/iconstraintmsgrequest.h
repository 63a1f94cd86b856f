// Why a constraint acts, carried in its options and turned into text for
// the user by the generator of the request's message type.
#pragma once

#include "constraintengine/iconstraintmsggenerator.h"

class IConstraintMsgRequest {
public:
    virtual ~IConstraintMsgRequest();
    // Only for an object of the same type that is equal under the
    // implementation's identity.
    virtual bool IsEqual(const IConstraintMsgRequest& other) const = 0;
    // By message type first, then within a type.
    virtual bool LessThan(const IConstraintMsgRequest& other) const = 0;
    virtual void Dump(bool) const {}

    // The type of the generator that renders the request.
    IConstraintMsgGenerator::ConstraintMsgTypeEnum GetConstraintMsgTypeEnum() const { return m_eMsgType; }

protected:
    explicit IConstraintMsgRequest(IConstraintMsgGenerator::ConstraintMsgTypeEnum type) : m_eMsgType(type) {}
    IConstraintMsgRequest(const IConstraintMsgRequest&) = default;
    IConstraintMsgRequest& operator=(const IConstraintMsgRequest&) = default;

private:
    IConstraintMsgGenerator::ConstraintMsgTypeEnum m_eMsgType;
};
