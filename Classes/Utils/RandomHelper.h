#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "SystemSeam.h"

// Random numbers from the C library's sources (through the engine's seam, so tests can seed
// them).
class RandomHelper {
public:
    // Inclusive at both ends. A range with max not above min answers min.
    static int getRandInt(int min, int max) {
        if (max <= min) return min;
        const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
        const uint64_t r = lumen::SystemSeam::arc4random() % range;
        return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r));
    }

    // From min up to max, from a 31-bit draw.
    static float getRandomFloat(float min, float max) {
        const float v = static_cast<float>(lumen::SystemSeam::lrand48());
        return min + v / (2147483648.f / (max - min));
    }

    static bool coinToss() { return (lumen::SystemSeam::arc4random() & 1u) == 0; }

    // An index with probability proportional to its weight; 0 when the weights sum to nothing.
    static int getRandomByWeight(const int* weights, int count) {
        if (!weights || count <= 0) return 0;
        int64_t sum = 0;
        for (int i = 0; i < count; ++i) sum += weights[i];
        if (sum <= 0) return 0;
        int64_t r =
            static_cast<int64_t>(lumen::SystemSeam::arc4random() % static_cast<uint64_t>(sum));
        for (int i = 0; i < count; ++i) {
            if (weights[i] > r) return i;
            r -= weights[i];
        }
        return 0;
    }

    // Fisher-Yates from the back.
    template <class T>
    static void randomizedArray(std::vector<T>& values) {
        for (size_t i = values.size(); i > 1; --i) {
            const size_t j = lumen::SystemSeam::arc4random() % i;
            std::swap(values[i - 1], values[j]);
        }
    }
};
