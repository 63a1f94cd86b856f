// The device-like printer whose cached paper answer (eight papers) the
// DeviceCapabilities benchmarks read, built once from its data model in a
// state folder of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "tavik/temporaryfolder.h"
#include "toolbelt/printer.h"

namespace devcapsbench {

struct BenchPrinter {
    BenchPrinter();
    tavik::test::TemporaryFolder folder;
    std::unique_ptr<Printer> printer;
    HANDLE handle = nullptr;
    std::uint32_t papers = 0;
};

// The one printer of the program, made at the first call.
BenchPrinter& Bench();

// The bytes one paper takes in the answer to DC_PAPERS or DC_PAPERNAMES.
std::size_t ElementBytes(WORD index);

}  // namespace devcapsbench
