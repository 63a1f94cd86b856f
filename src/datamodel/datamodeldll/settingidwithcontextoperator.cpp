/*
 * The defaults change nothing: the replace form answers false without touching replacement, the
 * remove form clears its flag, the visit form is empty.
 */
#include "datamodel/datamodeldll/settingidwithcontextoperator.h"

SettingIdWithContextOperator::~SettingIdWithContextOperator() = default;

bool SettingIdWithContextOperator::operator()(const SettingIdentifier&, TvkUniquePtr<SettingIdentifier>&) const
{
    return false;
}

void SettingIdWithContextOperator::operator()(const SettingIdentifier&, bool& remove) const
{
    remove = false;
}

void SettingIdWithContextOperator::operator()(const SettingIdentifier&) const {}
