// The product entries that decide which driver features a model gets.
#include "toolbelt/number.h"
#include "toolbelt/productdata.h"

double ProductData::GetTKPTLevel() const
{
    CXString text = GetInfo("TKPT_SUPPORT");
    text.Trim();
    Number level;
    return level.SetValue(text) ? level.GetDoubleValue() : 0.0;
}

bool ProductData::AllowColorChangeOnDoc() const
{
    CXString text = GetInfo("AllowColorChangeOnDoc");
    text.Trim();
    return text == CXString("1");
}
