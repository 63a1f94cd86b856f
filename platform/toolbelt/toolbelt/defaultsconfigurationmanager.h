// The administrator's defaults configuration: an XML file that the
// administrator places in the printer-driver directory's "3" folder as
// "DefaultsConfiguration.xml". Only whether it is there is asked so far.
#pragma once

#include "toolbelt/cxstring.h"

class DefaultsConfigurationManager {
public:
    static constexpr const char* kFileName = "DefaultsConfiguration.xml";

    // The file's full path; empty when the driver directory cannot be resolved.
    static CXString GetXMLConfigurationFilePath();
    // True when the path names a regular file.
    bool DoesXMLConfigurationFileExist() const;
};
