#pragma once
// A figure with a target, printed on one line that ends with "ok" or
// "MISSED"; scripts/bench counts the misses. The machine is shared, so a
// miss is reported, not failed.
#include <cstdio>

namespace bench {

enum class Better { Lower, Higher };

// "target: <figure>  <value> (target <= <limit>)  ok"; returns whether it was met.
inline bool ReportTarget(const char* figure, double value, double limit, Better better = Better::Lower) {
    const bool met = better == Better::Lower ? value <= limit : value >= limit;
    std::printf("target: %-58s %9.3g (target %s %g)  %s\n", figure, value, better == Better::Lower ? "<=" : ">=",
                limit, met ? "ok" : "MISSED");
    return met;
}

}  // namespace bench
