// What the two constraint file targets share: the ticket model's device
// source that also hands the data model a constraint document while it
// integrates, as a device configuration source does, so that the engine
// starts over what was read and then runs over a job set up on it.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "devicelikemodel.h"
#include "fuzzsupport.h"
#include "ticketdevicemodel.h"

namespace constraintmodel {

using Import = std::function<void(SourceDataIntegratorInterfaces&)>;

class ConstraintDeviceSource : public ticketdevicemodel::TicketDeviceSource {
public:
    explicit ConstraintDeviceSource(Import import) : m_import(std::move(import)) {}

    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        TicketDeviceSource::IntegrateSourceData(integrator);
        m_import(integrator);
    }

private:
    Import m_import;
};

// Populates a model with the document read by the import, then sets up the
// job, which has the constraints read evaluated.
inline void PopulateAndSetUpJob(Import import)
{
    auto model = std::make_unique<DataModelManager>(DataModelIds::DM_MODE_DOC_AND_DEVICE, CXString(),
                                                    devicelikemodel::NoProductStrings(), nullptr, false, false);
    ConstraintDeviceSource device(std::move(import));
    std::vector<DataSource*> sources{&device};
    fuzzsupport::Refusing([&] {
        model->PopulateFromSourceData(sources, true);
        ticketdevicemodel::SetUpTicketJob(*model);
    });
}

}  // namespace constraintmodel
