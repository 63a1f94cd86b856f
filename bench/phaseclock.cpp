/*
 * Splits the running time of populations into slices that never overlap, keyed by phase and source
 * class. Start sets the time marks; from then on each report, and Stop, first goes through Charge,
 * which books the time since the last mark to the top of the m_open stack and moves the mark. Sums
 * build up over repeated Start and Stop rounds, and Print only reads them, so it belongs after the
 * last round.
 */
#include "phaseclock.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "toolbelt/datasource.h"

namespace benchphases {

namespace {

double Seconds(PhaseClock::Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

std::string ClassName(const DataSource& source)
{
    const char* mangled = typeid(source).name();
    int status = 0;
    char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // If demangling fails, the mangled name still tells the classes apart. The demangled text is
    // malloc'ed by the ABI call, so it is copied before the free, and freeing null does nothing.
    std::string text = status == 0 && name != nullptr ? name : mangled;
    std::free(name);
    return text;
}

const char* PhaseName(PopulationProbe::PhaseEnum phase)
{
    switch (phase) {
    case PopulationProbe::PHASE_SOURCE_INTEGRATION:
        return "integration";
    case PopulationProbe::PHASE_SUPPORTED_FEATURES:
        return "supported-feature walks";
    case PopulationProbe::PHASE_INTEGRATION_DELIVERY:
        return "delivery of the integration's changes";
    case PopulationProbe::PHASE_DEFAULTS_POST_PROCESSING:
        return "defaults post-processing";
    case PopulationProbe::PHASE_ENGINE_START:
        return "engine start";
    case PopulationProbe::PHASE_REQUIRED_FEATURES:
        return "required-feature enforcement start";
    case PopulationProbe::PHASE_DEFAULTS_IMPORT:
        return "defaults into the current settings";
    case PopulationProbe::PHASE_SOURCE_UPDATE:
        return "current-settings update";
    case PopulationProbe::PHASE_DELIVERY:
        return "delivery of the held changes";
    case PopulationProbe::PHASE_VALIDATION:
        return "capability validations (3)";
    case PopulationProbe::PHASE_ENGINE_PASS:
        return "engine passes (within the above)";
    default:
        return "?";
    }
}

}  // namespace

void PhaseClock::Start()
{
    // One clock reading for both marks, so the first slice and the total begin at the same
    // instant.
    m_started = m_last = Clock::now();
}

void PhaseClock::Stop()
{
    // Charge moves m_last to now, so the total ends exactly where the last slice does and the
    // slices add up to it.
    Charge();
    m_total += Seconds(m_last - m_started);
}

void PhaseClock::AddDestruction(Clock::duration duration)
{
    // Counted in the total as well, so the shares in the table include destruction.
    m_destruction += Seconds(duration);
    m_total += Seconds(duration);
}

void PhaseClock::PhaseBegins(PhaseEnum phase, const DataSource* source)
{
    // Must come before the push: the time up to here belongs to the enclosing phase, or to none.
    Charge();
    m_open.push_back(Key{phase, source != nullptr ? ClassName(*source) : std::string()});
}

void PhaseClock::PhaseEnds(PhaseEnum)
{
    // Charged before the pop, while the ending phase is still on top. The argument is ignored, so
    // reports must nest strictly, and an end without a begin would pop an empty vector.
    Charge();
    m_open.pop_back();
}

void PhaseClock::Charge()
{
    // An inner phase's time is not counted in the outer one. If the outer runs from 0 to 9 s and
    // the inner from 3 to 5 s, the outer gets 3 + 4 = 7 s and the inner 2 s.
    const Clock::time_point now = Clock::now();
    (m_open.empty() ? m_outside : m_phases[m_open.back()]) += Seconds(now - m_last);
    m_last = now;
}

void PhaseClock::Print(int populations, double foldBelowPercent) const
{
    // Seconds summed over all populations become milliseconds for one; populations must be
    // positive.
    const double perPopulation = 1e3 / populations;
    std::printf("%-40s %-44s %9s %7s\n", "phase", "source", "ms", "share");
    const auto row = [&](const char* phase, const std::string& kind, double seconds) {
        std::printf("%-40s %-44s %9.3f %6.1f%%\n", phase, kind.c_str(), seconds * perPopulation,
                    m_total > 0 ? 100 * seconds / m_total : 0.0);
    };
    // The small sources of each phase are summed into one row after its others.
    std::map<PhaseEnum, std::pair<int, double>> folded;
    const auto flush = [&](PhaseEnum phase) {
        const auto found = folded.find(phase);
        if (found != folded.end()) {
            std::string others = std::to_string(found->second.first);
            others.append(" other sources");
            row(PhaseName(phase), others, found->second.second);
            folded.erase(found);
        }
    };
    const Key* previous = nullptr;
    for (const auto& [key, seconds] : m_phases) {
        // The map sorts by phase first, so a change of phase means the previous one has no more
        // rows and its folded sum is complete.
        if (previous != nullptr && previous->phase != key.phase) {
            flush(previous->phase);
        }
        previous = &key;
        // Phases reported without a source have an empty kind and are never folded. With a limit
        // of 1, a source with 0.5 s of a 100 s total is folded.
        if (!key.kind.empty() && m_total > 0 && 100 * seconds / m_total < foldBelowPercent) {
            auto& [count, sum] = folded[key.phase];
            ++count;
            sum += seconds;
            continue;
        }
        row(PhaseName(key.phase), key.kind, seconds);
    }
    // The last phase has no successor to trigger its flush.
    if (previous != nullptr) {
        flush(previous->phase);
    }
    row("outside the phases", "construction, registrations, events", m_outside);
    row("destruction of the model", "", m_destruction);
    row("whole population, made and destroyed", "", m_total);
}

}  // namespace benchphases
