// Printer port names (device addresses) as parts of registry keys and file names.
#pragma once

#include "toolbelt/cxstring.h"

namespace TavikUtilities {

// The port name with every character that a registry key or a file name
// cannot hold (\ / : * ? " < > | and control characters) replaced by an
// underscore. The flag has no effect here.
CXString GetPrinterPortNameCompatibleWithRegistryAndFiles(const CXString& portName, bool flag);

}  // namespace TavikUtilities
