// The plug-in's own resources of type "PSPROC", embedded at build time:
// 107 the fit-to-page procedure set, 108 the tamarack devices' job patch.
#pragma once

#include <string>

// The resource's text up to its first zero byte; empty when the module has
// no such resource.
std::string RenPsFindPsProcResource(int id);
