// Told where a population from data sources stands, so that a benchmark can
// put a time on each of its phases. A model has no probe unless one is set;
// without one a phase costs a null test. Phases nest: the constraint
// engine's passes run inside the deliveries of changes and the validations,
// so a probe that times phases charges a nested phase to itself alone.
#pragma once

class DataSource;

class PopulationProbe {
public:
    enum PhaseEnum {
        // One source's IntegrateSourceData; the source is given.
        PHASE_SOURCE_INTEGRATION,
        // The supported-feature notifier's walks of the defaults and of the
        // current settings.
        PHASE_SUPPORTED_FEATURES,
        // The end of the integration's mass set: its changes are delivered.
        PHASE_INTEGRATION_DELIVERY,
        // The post-processing of the active defaults.
        PHASE_DEFAULTS_POST_PROCESSING,
        // The constraint engine's start: its constraints are made.
        PHASE_ENGINE_START,
        // The start of required-feature enforcement and the change of the
        // job root that its first pass answers.
        PHASE_REQUIRED_FEATURES,
        // The active defaults copied into the current settings.
        PHASE_DEFAULTS_IMPORT,
        // One source's UpdateCurrentSettings; the source is given.
        PHASE_SOURCE_UPDATE,
        // The held changes and the bidi event delivered to the observers.
        PHASE_DELIVERY,
        // One of the three capability validations.
        PHASE_VALIDATION,
        // The engine's work on one notification, wherever it comes.
        PHASE_ENGINE_PASS,
        PHASE_COUNT
    };

    virtual void PhaseBegins(PhaseEnum phase, const DataSource* source) = 0;
    virtual void PhaseEnds(PhaseEnum phase) = 0;

protected:
    PopulationProbe() = default;
    ~PopulationProbe() = default;
    PopulationProbe(const PopulationProbe&) = default;
    PopulationProbe& operator=(const PopulationProbe&) = default;
};

// Reports one phase to the probe, if there is one, for its own lifetime.
class ProbedPopulationPhase {
public:
    ProbedPopulationPhase(PopulationProbe* probe, PopulationProbe::PhaseEnum phase,
                          const DataSource* source = nullptr)
        : m_pProbe(probe), m_phase(phase)
    {
        if (m_pProbe != nullptr) {
            m_pProbe->PhaseBegins(m_phase, source);
        }
    }
    ~ProbedPopulationPhase()
    {
        if (m_pProbe != nullptr) {
            m_pProbe->PhaseEnds(m_phase);
        }
    }
    ProbedPopulationPhase(const ProbedPopulationPhase&) = delete;
    ProbedPopulationPhase& operator=(const ProbedPopulationPhase&) = delete;

private:
    PopulationProbe* m_pProbe;
    PopulationProbe::PhaseEnum m_phase;
};
