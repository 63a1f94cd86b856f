/*
 * Defines the destructor of the date-time state object out of line.
 */
#include "constraintengine/datetimefeatureinfo.h"

DateTimeFeatureInfo::~DateTimeFeatureInfo() = default;
