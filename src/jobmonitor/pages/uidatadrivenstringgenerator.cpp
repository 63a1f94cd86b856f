#include "jobmonitor/pages/uidatadrivenstringgenerator.h"

#include "toolbelt/productstringloader.h"

CXString UIDataDrivenStringGenerator::GetInputTrayDisplayString(const ValueId& tray, bool productNamesOnly) const
{
    if (tray.GetValueEnum() == DataModelIds::VALUE_ENUM_UNSPECIFIED) {
        return CXString();
    }
    CXString name = m_strings.GetStringForValue(tray.GetValueEnum());
    if (!CXString(name).Trim().IsEmpty() || productNamesOnly) {
        return name;
    }
    name = tray.GetDisplayString();
    return CXString(name).Trim().IsEmpty() ? tray.GetAsCpssString() : name;
}
