// Random numbers: a Mersenne Twister, or the values the harness scripted.
#include <algorithm>
#include <string>
#include <utility>

#include "harness_error.h"
#include "internal.h"
#include "system_state.h"

namespace rt {

namespace detail {

void set_random_script(const std::vector<int>& values) {
    sys().random_script.assign(values.begin(), values.end());
}

}  // namespace detail

void seed_rnd(uint32_t seed) { sys().generator.seed(seed); }

int rnd(int lo, int hi) {
    System& s = sys();
    if (!s.random_script.empty()) {
        int v = s.random_script.front();
        s.random_script.pop_front();
        // A scripted value that the call cannot give is a wrong script or a wrong range: either
        // way the test fails here rather than passing on a value the program never sees.
        if (v < std::min(lo, hi) || v > std::max(lo, hi))
            throw test::HarnessError("scripted random value " + std::to_string(v) + " outside rnd(" +
                                     std::to_string(lo) + ", " + std::to_string(hi) + ")");
        return v;
    }
    if (lo > hi) std::swap(lo, hi);
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    uint64_t next = s.generator();
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(next % span));
}

}  // namespace rt
