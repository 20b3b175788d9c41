#include "engine/util/codec.hpp"

#include <algorithm>

namespace eng {

namespace {

// Spreads any seed (0 included) over the whole state, as xoroshiro needs a
// state that is not all zeros.
std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(std::uint64_t seed_value) { seed(seed_value); }

void Random::seed(std::uint64_t seed_value) {
    m_state[0] = splitmix64(seed_value);
    m_state[1] = splitmix64(seed_value);
}

// xoroshiro128+
std::uint64_t Random::next() {
    const std::uint64_t s0 = m_state[0];
    std::uint64_t s1 = m_state[1];
    const std::uint64_t result = s0 + s1;
    s1 ^= s0;
    m_state[0] = rotl(s0, 24) ^ s1 ^ (s1 << 16);
    m_state[1] = rotl(s1, 37);
    return result;
}

int Random::range_int(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max_exclusive) - min);
    // Rejection keeps every value equally likely; the low bits of xoroshiro128+
    // are its weakest, so take the high ones.
    const std::uint64_t limit = (~std::uint64_t{0} / span) * span;
    std::uint64_t r;
    do {
        r = next();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r / (limit / span)));
}

// Both ends can come out: 2^24 evenly spaced steps from 0 to 1.
float Random::value01() {
    constexpr float kSteps = 16777215.0f;  // 2^24 - 1
    return static_cast<float>(next() >> 40) / kSteps;
}

float Random::range_float(float min, float max_inclusive) {
    const float v = min + (max_inclusive - min) * value01();
    // Rounding may step a hair past an end; the range is a promise.
    return std::clamp(v, std::min(min, max_inclusive), std::max(min, max_inclusive));
}

}  // namespace eng
