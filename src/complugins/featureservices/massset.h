// A mass set of the data model that ends on every path: explicitly with
// End, where the caller wants the delivery's errors, or when the scope is
// left otherwise (an exception on its way out, which stays the one
// reported).
#pragma once

#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"

class MassSet {
public:
    explicit MassSet(DataModelObserverInterfaces& services) : m_services(services) { m_services.BeginMassSet(); }
    ~MassSet()
    {
        if (!m_bEnded) {
            try {
                m_services.EndMassSet();
            } catch (...) {
                // The delivery's error must not replace the one that left the scope.
            }
        }
    }
    MassSet(const MassSet&) = delete;
    MassSet& operator=(const MassSet&) = delete;

    void End()
    {
        m_bEnded = true;
        m_services.EndMassSet();
    }

private:
    DataModelObserverInterfaces& m_services;
    bool m_bEnded = false;
};
