// Constraint messages for the tests: requests and generators as the
// context-based restrictions make them, equal only to themselves and
// ordered by type and then by address. A generator answers with the number
// of requests it was given in one call: "2 requests".
#pragma once

#include <functional>
#include <vector>

#include "constraintengine/iconstraintmsggenerator.h"
#include "constraintengine/iconstraintmsgrequest.h"
#include "toolbelt/formatstring.h"

namespace enginetesting {

class TestRequest : public IConstraintMsgRequest {
public:
    explicit TestRequest(int type)
        : IConstraintMsgRequest(static_cast<IConstraintMsgGenerator::ConstraintMsgTypeEnum>(type))
    {
    }
    bool IsEqual(const IConstraintMsgRequest& other) const override { return &other == this; }
    bool LessThan(const IConstraintMsgRequest& other) const override
    {
        if (GetConstraintMsgTypeEnum() != other.GetConstraintMsgTypeEnum()) {
            return GetConstraintMsgTypeEnum() < other.GetConstraintMsgTypeEnum();
        }
        return std::less<const void*>()(this, &other);
    }
};

class TestGenerator : public IConstraintMsgGenerator {
public:
    explicit TestGenerator(int type) : IConstraintMsgGenerator(static_cast<ConstraintMsgTypeEnum>(type)) {}
    CXString GenerateMessage(const std::vector<TvkSharedPtr<IConstraintMsgRequest>>& requests) override
    {
        return TavikUtilities::formatString("%u requests", static_cast<unsigned>(requests.size()));
    }
    bool IsEqual(const IConstraintMsgGenerator& other) const override { return &other == this; }
    bool LessThan(const IConstraintMsgGenerator& other) const override
    {
        if (GetConstraintMsgTypeEnum() != other.GetConstraintMsgTypeEnum()) {
            return GetConstraintMsgTypeEnum() < other.GetConstraintMsgTypeEnum();
        }
        return std::less<const void*>()(this, &other);
    }
};

}  // namespace enginetesting
