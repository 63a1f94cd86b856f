// The product entry that decides which job-ticket features a model gets.
#include "toolbelt/number.h"
#include "toolbelt/productdata.h"

double ProductData::GetTKPTLevel() const
{
    CXString text = GetInfo("TKPT_SUPPORT");
    text.Trim();
    Number level;
    return level.SetValue(text) ? level.GetDoubleValue() : 0.0;
}

bool ProductData::IsPrintwatchTroubleshootingSupported() const
{
    CXString text = GetInfo("PRINTWATCH_TROUBLESHOOTING");
    text.Trim();
    return !text.IsEmpty() && text != CXString("0");
}
