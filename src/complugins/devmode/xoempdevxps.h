// The device object of a job on the XPS path: the same job-data store and
// encryption state as XOemPdev, and a LAN-fax feature of its own, so that a
// fax job's data file can be attached to the job without a user interface.
#pragma once

#include <memory>

#include "complugins/devmode/xoempdev.h"

class LanFaxVerticalFeature;

class XOemPdevXps : public XOemPdev {
public:
    // The XOemPdev part first, then the LAN-fax feature.
    XOemPdevXps();
    // The LAN-fax feature goes before the XOemPdev part.
    ~XOemPdevXps() override;

    LanFaxVerticalFeature& GetLanFaxVerticalFeature() { return *m_pLanFax; }

private:
    std::unique_ptr<LanFaxVerticalFeature> m_pLanFax;
};
