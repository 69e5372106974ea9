#pragma once

#include <cstdint>
#include <optional>

namespace ardo::ui {

// Uniform single-precision numbers in [0, 1), reseeded "from the clock" at the points the
// program names.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual double Next() = 0;
    virtual void Reseed() = 0;
};

// Seeded once from a high-resolution clock (or from a fixed seed for reproducible runs);
// each Reseed mixes fresh bits into the state, so reseeding many times within one clock
// tick still gives independent draws.
class MixedRandom : public RandomSource {
  public:
    explicit MixedRandom(std::optional<uint64_t> seed = std::nullopt);
    double Next() override;
    void Reseed() override;

  private:
    uint64_t NextBits();
    bool fixed_;
    uint64_t state_;
    uint64_t reseeds_ = 0;
};

}  // namespace ardo::ui
