// What a data source gets from the data model to integrate its data: the
// data model's capabilities, among the rest of the model's integration
// services. The data-model manager implements it.
#pragma once

class ICapabilitiesIntegrator;

class SourceDataIntegratorInterfaces {
public:
    virtual ~SourceDataIntegratorInterfaces();

    virtual ICapabilitiesIntegrator& GetCapabilitiesIntegrator() = 0;

protected:
    SourceDataIntegratorInterfaces() = default;
    SourceDataIntegratorInterfaces(const SourceDataIntegratorInterfaces&) = default;
    SourceDataIntegratorInterfaces& operator=(const SourceDataIntegratorInterfaces&) = default;
};
