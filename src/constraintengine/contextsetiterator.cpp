/*
 * Steps through a context set's members by index, testing the position against the current member
 * count before each access. The position moves only on a successful step, so a call at the end
 * throws again.
 */
#include "constraintengine/contextsetiterator.h"

#include "constraintengine/contextset.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kContextSetIteratorSource = "constraintengine/contextsetiterator";

}  // namespace

bool ContextSetIterator::MoreItems() const
{
    return m_position < m_pSet->m_contexts.size();
}

const SettingIdentifier& ContextSetIterator::GetItemThenIncrement()
{
    if (!MoreItems()) {
        ThrowTavikException<ExceptionIteratorOutOfBounds>(kContextSetIteratorSource, __LINE__,
                                                          "ContextSetIterator::GetItemThenIncrement");
    }
    return m_pSet->m_contexts[m_position++];
}
