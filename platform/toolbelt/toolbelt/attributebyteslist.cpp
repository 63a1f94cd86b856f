#include "toolbelt/attributebyteslist.h"

#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/throwexception.h"
#include "toolbelt/trace.h"

namespace {

const char* const kAttributeBytesListSource = "toolbelt/attributebyteslist";

void DumpEntries(const AttributeBytesList& list, const CXString& indent)
{
    for (AttributeBytesListIterator it = list.GetIterator(); list.IsValid(it);) {
        const AttributeBytes entry = list.GetNextAttributeBytes(it);
        TavikTrace::Write(indent + entry.GetDumpDisplayString());
        const AttributeBytesValue& value = entry.GetAttributeBytesValue();
        if (value.GetAttributeBytesValueType() == AttributeBytesValue::ABVT_LIST) {
            DumpEntries(static_cast<const AttributeBytesListValue&>(value).GetValue(), indent + CXString("  "));
        }
    }
}

}  // namespace

AttributeBytes AttributeBytesList::GetNextAttributeBytes(AttributeBytesListIterator& iterator) const
{
    if (!IsValid(iterator)) {
        ThrowTavikException<ExceptionIteratorOutOfBounds>(kAttributeBytesListSource, __LINE__,
                                                          "AttributeBytesList::GetNextAttributeBytes");
    }
    return GetAttributeBytesAt(iterator.m_position++);
}

void AttributeBytesList::Dump() const
{
    if (!TavikTrace::IsEnabled()) {
        return;
    }
    TavikTrace::Write(TavikUtilities::formatString("%s: %d entries", GetListClassName(),
                                                   static_cast<int>(GetNumberOfAttributeBytes())));
    DumpEntries(*this, CXString("  "));
}
