// The constraints the device interface builds in code.
#include "deviceinterface/deviceinterface.h"

void DeviceInterface::AddCommonConstraints(IConstraintsIntegratorMkII& /*constraints*/) {}

void DeviceInterface::AddUniversalConstraints(IConstraintsIntegratorMkII& /*constraints*/) {}

void DeviceInterface::AddHalcyonConstraints(SourceDataIntegratorInterfaces& /*integrator*/,
                                            IConstraintsIntegratorMkII& /*constraints*/)
{
}

void DeviceInterface::AddCommonHalcyonConstraints(IConstraintsIntegratorMkII& /*constraints*/) {}

void DeviceInterface::AddCorvaneConstraints1(SourceDataIntegratorInterfaces& /*integrator*/) {}
