/*
 * Steps through a value set one element at a time, checking for the end before each read.
 */
#include "constraintengine/valsetiterator.h"

#include "toolbelt/throwexception.h"

namespace {

const char* const kValSetIteratorSource = "constraintengine/valsetiterator";

}  // namespace

const ValueId& ValSetIterator::GetItemThenIncrement()
{
    if (!MoreItems()) {
        ThrowTavikException<ExceptionIteratorOutOfBounds>(kValSetIteratorSource, __LINE__,
                                                          "ValSetIterator::GetItemThenIncrement");
    }
    // The reference is to the element in the set, so it stays valid after the iterator moves on.
    const ValueId& value = *m_position;
    ++m_position;
    return value;
}
