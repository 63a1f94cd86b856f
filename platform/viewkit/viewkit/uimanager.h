// The property-sheet and dialog manager of a workflow object: it runs the
// driver's pages over a data model and brings the data sources of its pages
// into every model the workflow builds while it exists. Its owner deletes it
// through the virtual destructor.
#pragma once

#include <vector>

class DataSource;

class UIManager {
public:
    UIManager() = default;
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;
    virtual ~UIManager() = default;

    // Appends the data sources of the manager's pages; the sources stay the
    // manager's.
    virtual void addDataSources(std::vector<DataSource*>& /*sources*/) {}
};
