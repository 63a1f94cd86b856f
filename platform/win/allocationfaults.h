// The allocation failures a test asks for on one thread: the next
// allocations succeed a number of times, then fail a number of times, then
// succeed again for good. Each allocator keeps one counter per thread.
#pragma once

class AllocationFaultCounter {
public:
    void FailAfter(int succeeding, int failing)
    {
        m_succeedingLeft = succeeding < 0 ? 0 : succeeding;
        m_failingLeft = failing < 0 ? 0 : failing;
    }
    void Reset()
    {
        m_succeedingLeft = -1;
        m_failingLeft = 0;
    }
    // Whether the allocation asked for now is to fail; counts it.
    bool NextFails()
    {
        if (m_succeedingLeft < 0) {
            return false;
        }
        if (m_succeedingLeft > 0) {
            --m_succeedingLeft;
            return false;
        }
        if (m_failingLeft > 0) {
            if (--m_failingLeft == 0) {
                m_succeedingLeft = -1;
            }
            return true;
        }
        m_succeedingLeft = -1;
        return false;
    }

private:
    // -1: no failures asked for.
    int m_succeedingLeft = -1;
    int m_failingLeft = 0;
};
