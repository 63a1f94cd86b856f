// The device interface's part in populating a data model: the driver's own
// features, defaults and constraints for the installed model.
#include "deviceinterface/deviceinterface.h"

void DeviceInterface::IntegrateSourceData(SourceDataIntegratorInterfaces& /*integrator*/) {}

void DeviceInterface::IntegrateSourceDataCommon(SourceDataIntegratorInterfaces& /*integrator*/) {}

void DeviceInterface::IntegrateSourceDataCorvane(SourceDataIntegratorInterfaces& /*integrator*/) {}

void DeviceInterface::IntegrateSourceDataHalcyon(SourceDataIntegratorInterfaces& /*integrator*/) {}

void DeviceInterface::IntegrateSourceDataProduction(SourceDataIntegratorInterfaces& /*integrator*/) {}

void DeviceInterface::IntegrateSourceDataBasaltController(SourceDataIntegratorInterfaces& /*integrator*/) {}

void DeviceInterface::IntegrateSourceDataObelisk(SourceDataIntegratorInterfaces& /*integrator*/) {}

void DeviceInterface::IntegrateSourceDataUniversal(SourceDataIntegratorInterfaces& /*integrator*/) {}
