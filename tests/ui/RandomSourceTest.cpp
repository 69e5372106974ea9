#include "ui/RandomSource.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

namespace ardo::ui {
namespace {

std::vector<double> DrawAfterEachReseed(MixedRandom& r, int n) {
    std::vector<double> values;
    for (int i = 0; i < n; ++i) {
        r.Reseed();
        values.push_back(r.Next());
    }
    return values;
}

// Reseeding once per draw, many times within one clock tick (as the answer positions do),
// must still give values spread over [0, 1), with or without a fixed seed.
TEST(MixedRandomTest, manyReseedsInARow_giveSpreadSinglePrecisionValues) {
    for (std::optional<uint64_t> seed : {std::optional<uint64_t>{}, std::optional<uint64_t>{7}}) {
        SCOPED_TRACE(seed ? "fixed seed" : "clock seed");
        MixedRandom r(seed);
        std::vector<double> values = DrawAfterEachReseed(r, 2000);

        std::array<int, 10> buckets{};
        for (double v : values) {
            ASSERT_GE(v, 0.0);
            ASSERT_LT(v, 1.0);
            double scaled = v * 16777216.0;  // 24 bits: a single-precision step
            ASSERT_EQ(scaled, std::floor(scaled));
            ++buckets[static_cast<size_t>(v * 10)];
        }
        // 200 expected per tenth; a bucket under 100 would mean the draws cluster.
        for (int count : buckets)
            EXPECT_GT(count, 100);
        EXPECT_GT(std::set<double>(values.begin(), values.end()).size(), 1990u);
    }
}

TEST(MixedRandomTest, fixedSeed_reproducesRunAcrossReseeds) {
    MixedRandom a(42), b(42), other(43);
    std::vector<double> first = DrawAfterEachReseed(a, 50);
    EXPECT_EQ(first, DrawAfterEachReseed(b, 50));
    EXPECT_NE(first, DrawAfterEachReseed(other, 50));
}

}  // namespace
}  // namespace ardo::ui
