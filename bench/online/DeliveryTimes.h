#pragma once

#include <algorithm>
#include <vector>

namespace tallowmir::bench {

// Delivery times of events, in whatever unit they are added, and their percentiles.
class DeliveryTimes {
public:
    void add(double time) { times.push_back(time); }
    void addAll(const DeliveryTimes& other) { times.insert(times.end(), other.times.begin(), other.times.end()); }
    size_t count() const { return times.size(); }

    // The nearest-rank value at p (0 to 1); 1 is the worst. Zero when nothing was added.
    double percentile(double p) const {
        if (times.empty()) return 0;
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        const size_t index = std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5));
        return sorted[index];
    }

private:
    std::vector<double> times;
};

}  // namespace tallowmir::bench
