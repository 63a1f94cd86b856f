// Files written whole and put in place at once: the bytes go to a new file
// beside the target, reach the disk, and only then take the target's name.
// A reader, or a crash at any moment, sees the old file or the new one, never
// half of one. A crash may leave the new file behind under its temporary
// name (the target's name followed by ".tmp-" and six characters).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

// replace: an existing target is replaced. Otherwise the placement fails
// when the target exists (tested at the moment of placement, not before).
// keepOpen: the placed file's descriptor (open for reading and writing) is
// returned; else 0. -1 on failure with errno set; the target is then as it
// was and the temporary file is gone.
int PlaceFileAtomically(const std::string& target, const void* data, std::size_t size, mode_t mode, bool replace,
                        bool keepOpen);
