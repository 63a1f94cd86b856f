// viewkit's order of the device's input trays ("input-trays-col") for the
// pages: the numbered trays by their number ("tray-2" before "tray-10"),
// then the bypass tray, then any other by its name.
#pragma once

#include <vector>

#include "datamodel/attributes/valueid.h"

class FeatureServices;

class UITraySorter {
public:
    explicit UITraySorter(FeatureServices& services) : m_services(services) {}
    ~UITraySorter() = default;

    // The trays' "tray-name" values in display order; with readyOnly only
    // those whose "tray-status" is "ready" or "low".
    std::vector<ValueId> getSortedTrayList(bool readyOnly);

    // The rule of the order: whether tray a shows before tray b (value keywords).
    static bool ShowsBefore(const CXString& a, const CXString& b);

private:
    FeatureServices& m_services;
};
