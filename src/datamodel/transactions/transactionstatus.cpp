/*
 * Builds a one-line dump text from a transaction status, naming the object by the low 32 bits of
 * its address.
 */
#include "datamodel/transactions/transactionstatus.h"

#include "toolbelt/formatstring.h"

CXString TransactionStatus::GetDumpDisplayString() const
{
    return TavikUtilities::formatString(
        "TransactionStatus(0x%lx): Transaction is %s with %ld BeginTransaction calls still in play. Expecting to %s "
        "changes",
        static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(this)), IsOpen() ? "OPEN" : "CLOSED",
        m_uiOpenCount, m_bKeep ? "KEEP" : "UNDO");
}
