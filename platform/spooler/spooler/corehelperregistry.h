// The process's registry of live core helpers: the core user-interface
// driver registers the helper it publishes for a printer, and whoever finds
// a helper's token in the printer's job data (item 40, beside the id of the
// process that stored it in item 41) asks here for the helper. Job-data
// bytes are thus never taken for a pointer: a token that names no live
// helper (another process's, a helper gone) gives null.
#pragma once

#include <cstdint>
#include <string>

struct IPrintCoreHelper;

namespace corehelperregistry {

// A token for the helper, which stays registered (no reference is taken)
// until Unregister; never 0.
std::uint64_t Register(IPrintCoreHelper* helper);
void Unregister(std::uint64_t token);
// The live helper of the token; null for 0 or a token not registered.
IPrintCoreHelper* Find(std::uint64_t token);

}  // namespace corehelperregistry
