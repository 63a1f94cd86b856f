// Times a case of ours and its peer side by side in one benchmark: each
// iteration takes one sample of each, in turns, so both see the same load.
// The counters are the medians and 99th percentiles of both in
// microseconds a run, and ours over the peer's of each ("ratio",
// "ratio_p99"); with a byte count also both medians' rates in MB/s.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <vector>

namespace sidebyside {

// The sample at that fraction (0 to 1) of the sorted samples, the nearest
// rank; 0 for none.
inline double Percentile(std::vector<double> samples, double fraction)
{
    if (samples.empty()) {
        return 0;
    }
    std::sort(samples.begin(), samples.end());
    const double rank = std::ceil(fraction * static_cast<double>(samples.size()));
    const std::size_t at = static_cast<std::size_t>(std::max(1.0, rank)) - 1;
    return samples[std::min(at, samples.size() - 1)];
}

// ours() and peer() return false when they failed; each sample is batch
// runs of the call, so that calls far shorter than the clock's resolution
// can be timed. bytes: the input bytes of one run, for the rates (0: none).
template <typename Ours, typename Peer>
void Run(benchmark::State& state, Ours ours, Peer peer, int batch = 1, double bytes = 0)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> oursSamples;
    std::vector<double> peerSamples;
    const auto sample = [batch](auto& call, std::vector<double>& samples) {
        const auto start = Clock::now();
        for (int i = 0; i < batch; ++i) {
            if (!call()) {
                return false;
            }
        }
        const std::chrono::duration<double, std::micro> took = Clock::now() - start;
        samples.push_back(took.count() / batch);
        return true;
    };
    for (auto _ : state) {
        if (!sample(ours, oursSamples)) {
            state.SkipWithError("ours failed");
            return;
        }
        if (!sample(peer, peerSamples)) {
            state.SkipWithError("the peer failed (scripts/bootstrap installs it)");
            return;
        }
    }
    const double oursMedian = Percentile(oursSamples, 0.5);
    const double peerMedian = Percentile(peerSamples, 0.5);
    const double oursP99 = Percentile(oursSamples, 0.99);
    const double peerP99 = Percentile(peerSamples, 0.99);
    state.counters["ours_med_us"] = oursMedian;
    state.counters["ours_p99_us"] = oursP99;
    state.counters["peer_med_us"] = peerMedian;
    state.counters["peer_p99_us"] = peerP99;
    state.counters["ratio"] = peerMedian > 0 ? oursMedian / peerMedian : 0;
    state.counters["ratio_p99"] = peerP99 > 0 ? oursP99 / peerP99 : 0;
    if (bytes > 0 && oursMedian > 0 && peerMedian > 0) {
        state.counters["ours_MBps"] = bytes / oursMedian;  // bytes a microsecond are MB a second
        state.counters["peer_MBps"] = bytes / peerMedian;
    }
}

}  // namespace sidebyside
