// The state of one frame of the transaction manager: how many transaction
// levels are open and whether the transaction is to be kept or undone when
// its last level ends.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"

class TransactionStatus {
public:
    TransactionStatus() = default;
    TransactionStatus(const TransactionStatus&) = default;
    TransactionStatus& operator=(const TransactionStatus&) = default;
    virtual ~TransactionStatus() = default;

    std::uint32_t GetOpenCount() const { return m_uiOpenCount; }
    bool IsOpen() const { return m_uiOpenCount != 0; }
    void IncrementOpenCount() { ++m_uiOpenCount; }
    // Never below 0.
    void DecrementOpenCount()
    {
        if (m_uiOpenCount > 0) {
            --m_uiOpenCount;
        }
    }
    bool GetKeep() const { return m_bKeep; }
    // Once any level asks for undo, the whole transaction is undone.
    void CombineKeep(bool keep) { m_bKeep = m_bKeep && keep; }
    // Closed and expecting to keep.
    void Reset()
    {
        m_uiOpenCount = 0;
        m_bKeep = true;
    }

    virtual CXString GetDumpDisplayString() const;
    virtual void Dump() const {}

private:
    std::uint32_t m_uiOpenCount = 0;
    bool m_bKeep = true;
};
