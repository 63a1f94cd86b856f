// What a printer's jobs keep of the settings a change takes. Every job's
// rendering starts with the user-interface plug-in's print-time validation
// (its export TavikUiInstantiateDataModelAndValidatePrintTimeDevmode,
// which the rendering plug-in calls at the job's first injection point):
// it builds a model of the printer's product from the job's DEVMODE, and
// the job goes on with what that model holds. A setting that model does not
// support (a feature the product's devices do not offer, or a value outside
// the feature's supported ones) is dropped there, whatever the DEVMODE
// held, so no job carries it.
//
// The settings model of tavik-host devmode (hostofferedsettings.h) is a
// model of the DEVMODE's document properties, which keep more than any
// one product offers; tavik-host options marks what the print-time model
// would drop.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PrintTimeModel {
public:
    // The print-time model built for the DEVMODE on the printer (installed
    // already); Valid() false with a one-line reason in Error() when the
    // validation cannot be run.
    PrintTimeModel(const std::string& printerName, const std::vector<std::uint8_t>& devmode);
    ~PrintTimeModel();
    PrintTimeModel(const PrintTimeModel&) = delete;
    PrintTimeModel& operator=(const PrintTimeModel&) = delete;

    bool Valid() const;
    const std::string& Error() const { return m_error; }

    // Whether the validation keeps the setting (a keyword, or a
    // collection's member by its path "a/b") with the value ("" for any
    // value): the model supports it and, for an option, the value, where
    // the feature's policy has the validation test them (it keeps the
    // others as given).
    bool Keeps(const std::string& keyword, const std::string& value) const;

    // Whether the validation keeps the setting KEYWORD=VALUE, through the
    // setting via keeps: for a setting of resolutions ("printer-
    // resolution"), the value's resolution ("1200 x 1200 x 3") among those
    // it supports, as a job's start takes only a supported resolution; for
    // any other, via kept with any value.
    bool KeepsVia(const std::string& via, const std::string& value) const;

    // The value a job gets for the setting (a keyword, or a collection's
    // member by its path) when nobody gives one: the print-time model's
    // current value, else its active default (false when it has neither,
    // or for a secret), as a change would give it.
    bool JobValue(const std::string& keyword, std::string& value) const;

private:
    class Run;
    std::unique_ptr<Run> m_run;
    std::string m_error;
};
