/*
 * Draws the selection dialog's banner into a new 416 by 100 RGB picture, pixel by pixel. Rows
 * above the horizon blend a sky gradient and add a sun with a soft glow; rows below blend ground
 * by depth and overlay a runway in perspective. Colours are mixed in doubles and clamped to bytes
 * only when stored.
 */
#include "selection/DialogPicture.h"

#include <algorithm>
#include <cmath>

namespace ardo::selection {
namespace {

constexpr int kWidth = 416;
constexpr int kHeight = 100;
// Rows 0 to 57 are sky, rows 58 to 99 ground.
constexpr int kHorizon = 58;

struct Rgb {
    double r, g, b;
};

// t of 0 gives a and t of 1 gives b.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

}  // namespace

std::shared_ptr<const data::Picture> MakeDialogPicture() {
    auto picture = std::make_shared<data::Picture>();
    picture->widthPx = kWidth;
    picture->heightPx = kHeight;
    picture->rgb.resize(static_cast<size_t>(kWidth) * kHeight * 3);

    const Rgb skyTop{24, 64, 140};
    const Rgb skyLow{250, 196, 120};
    const Rgb groundNear{44, 92, 52};
    const Rgb groundFar{104, 140, 88};
    const Rgb runway{70, 72, 78};
    const Rgb marking{236, 236, 228};
    const double centre = kWidth * 0.62;

    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Rgb c;
            if (y < kHorizon) {
                const double t = static_cast<double>(y) / kHorizon;
                // Squaring t keeps the upper sky deep blue: halfway down (y 29) the blend is only
                // a quarter of the way to skyLow.
                c = Mix(skyTop, skyLow, t * t);
                // The sun, low on the horizon at the left.
                const double dx = x - kWidth * 0.2, dy = y - (kHorizon - 4);
                const double d = std::sqrt(dx * dx + dy * dy);
                if (d < 9)
                    c = {255, 236, 180};
                else if (d < 30)
                    c = Mix({255, 220, 150}, c, (d - 9) / 21);
            } else {
                // depth runs from 0 on the horizon row to about 0.98 on the bottom row (41 of 42).
                const double depth = static_cast<double>(y - kHorizon) / (kHeight - kHorizon);
                c = Mix(groundFar, groundNear, depth);
                // The runway widens towards the viewer; its centre line is dashed.
                const double half = 2 + depth * 70;
                const double off = std::abs(x - centre);
                if (off < half) {
                    c = runway;
                    // A dash changes each time sqrt(depth) x 12 crosses a whole number, so dashes
                    // grow longer towards the viewer.
                    const bool dash = static_cast<int>(std::pow(depth, 0.5) * 12) % 2 == 0;
                    if (off < 0.6 + depth * 2.5 && dash)
                        c = marking;
                    // The edge stripes are 1 pixel wide at the horizon and about 4 at the bottom.
                    if (off > half - 1 - depth * 3)
                        c = marking;
                }
            }
            // Pixels are stored row by row, three bytes each, in red, green, blue order.
            const size_t i = (static_cast<size_t>(y) * kWidth + x) * 3;
            picture->rgb[i] = static_cast<uint8_t>(std::clamp(c.r, 0.0, 255.0));
            picture->rgb[i + 1] = static_cast<uint8_t>(std::clamp(c.g, 0.0, 255.0));
            picture->rgb[i + 2] = static_cast<uint8_t>(std::clamp(c.b, 0.0, 255.0));
        }
    }
    return picture;
}

}  // namespace ardo::selection
