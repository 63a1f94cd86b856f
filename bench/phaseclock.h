// A population probe that puts a time on each phase of the populations it
// is given to: the time between two reports goes to the phase then
// innermost, or to no phase at all. The phases of one data source are told
// apart by the source's class. Prints one table over all populations timed.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "datamodel/datamodeldll/populationprobe.h"

namespace benchphases {

class PhaseClock : public PopulationProbe {
public:
    using Clock = std::chrono::steady_clock;

    // Around each population: Start before the model is made, Stop once it
    // is populated; the model's destruction, timed by the caller, is added.
    void Start();
    void Stop();
    void AddDestruction(Clock::duration duration);

    void PhaseBegins(PhaseEnum phase, const DataSource* source) override;
    void PhaseEnds(PhaseEnum phase) override;

    // Milliseconds per population and share of the whole, a row per phase
    // and source class; the sources of a phase below the share (percent)
    // are folded into one row.
    void Print(int populations, double foldBelowPercent) const;

private:
    struct Key {
        PhaseEnum phase;
        std::string kind;
        bool operator<(const Key& other) const
        {
            return phase != other.phase ? phase < other.phase : kind < other.kind;
        }
    };

    void Charge();

    Clock::time_point m_last;
    Clock::time_point m_started;
    std::vector<Key> m_open;
    std::map<Key, double> m_phases;
    double m_outside = 0;
    double m_destruction = 0;
    double m_total = 0;
};

}  // namespace benchphases
