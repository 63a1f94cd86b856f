// The platform's print-ticket scope: which part of a job a print ticket
// applies to.
#pragma once

#include <cstdint>

enum EPrintTicketScope : std::int32_t {
    kPTPageScope = 0,
    kPTDocumentScope = 1,
    kPTJobScope = 2,
};
