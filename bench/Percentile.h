#pragma once
// The nearest-rank percentile of a set of measurements, for the benchmark reports.

#include <algorithm>
#include <cmath>
#include <vector>

// `fraction` in (0, 1]: 0.5 for the median, 0.99 for the 99th percentile. Zero when empty.
inline double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0;
    }
    const auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    const auto nth = values.begin() + static_cast<std::ptrdiff_t>(std::max<size_t>(rank, 1) - 1);
    std::nth_element(values.begin(), nth, values.end());
    return *nth;
}
