// One snippet of the insertion list: the bytes a generator made for one
// feature, the injection point they belong to and the rule (emission mode)
// that says on which pages they are written.
#pragma once

#include <cstdint>

#include "toolbelt/bytebuffer.h"

class PdlInsertion {
public:
    // Injection indexes of the list's own beside the core driver's points:
    // page setup (delivered at the setup and at every page setup), the
    // initial block (written before anything else of the job) and the one
    // delivered at the needed-resources comment and at the orientation.
    static constexpr std::int32_t kIndexPageSetup = 5001;
    static constexpr std::int32_t kIndexInitialBlock = 5002;
    static constexpr std::int32_t kIndexResourcesAndOrientation = 5003;

    virtual ~PdlInsertion() = default;

    std::int32_t m_key = 0;
    ByteBuffer m_data;
    std::int32_t m_index = 0;
    std::int32_t m_mode = 2;
    bool m_bEmitted = false;
    bool m_bArmed = false;
    std::uint32_t m_lastPage = 0;
    bool m_bDone = false;
};
