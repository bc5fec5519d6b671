#pragma once
// Timing helpers of the list benchmarks: milliseconds of a step, repeated.
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace tervalis::bench {

using Relogio = std::chrono::steady_clock;

inline double ms(Relogio::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// aRuns timings of aPasso in milliseconds, sorted (median at size / 2).
inline std::vector<double> tempos(int aRuns, const std::function<void()>& aPasso)
{
    std::vector<double> t;
    t.reserve(static_cast<std::size_t>(aRuns));
    for (int i = 0; i < aRuns; ++i) {
        const auto a = Relogio::now();
        aPasso();
        t.push_back(ms(Relogio::now() - a));
    }
    std::sort(t.begin(), t.end());
    return t;
}

} // namespace tervalis::bench
