// Times a benchmark case's loop itself and reports its time per iteration
// over a baseline's (measured once per run by the caller) as a counter, so
// that the ratio is a plain number next to the case's own times.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

class RatioTimer {
public:
    // baselineSeconds: the baseline's seconds per iteration.
    RatioTimer(benchmark::State& state, std::string counter, double (*baselineSeconds)())
        : m_state(state), m_counter(std::move(counter)), m_baseline(baselineSeconds),
          m_start(std::chrono::steady_clock::now())
    {
    }
    ~RatioTimer()
    {
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - m_start;
        const double perIteration =
            took.count() / static_cast<double>(std::max<benchmark::IterationCount>(1, m_state.iterations()));
        m_state.counters[m_counter] = perIteration / m_baseline();
    }
    RatioTimer(const RatioTimer&) = delete;
    RatioTimer& operator=(const RatioTimer&) = delete;

private:
    benchmark::State& m_state;
    std::string m_counter;
    double (*m_baseline)();
    std::chrono::steady_clock::time_point m_start;
};

// The best of five rounds of count calls, in seconds per call.
template <typename Call>
double BestSecondsPerCall(Call call, int count = 20000)
{
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i) {
            call();
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count() / count);
    }
    return best;
}
