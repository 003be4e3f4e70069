/*
 * Fits the largest centred 4:3 rectangle into the output in whole numbers, then derives the
 * enlargement from it.
 */
#include "feature/screen/scaling_plan.h"

#include <algorithm>

namespace screen {

scaling_plan plan_scaling(int source_w, int source_h, int output_w, int output_h) {
    scaling_plan plan;
    rect& t = plan.target;
    if (output_w * 3 >= output_h * 4) {
        t.h = output_h;
        t.w = (output_h * 4 + 1) / 3;
    } else {
        t.w = output_w;
        t.h = (output_w * 3 + 2) / 4;
    }
    t.w = std::min(t.w, output_w);
    t.h = std::min(t.h, output_h);
    t.x = (output_w - t.w) / 2;
    t.y = (output_h - t.h) / 2;
    // A 320 x 200 source in 1920 x 1080 gets a 1440 x 1080 target and factors 4 and 5; a target
    // smaller than the source still gets 1.
    plan.factor_x = std::max(1, t.w / std::max(1, source_w));
    plan.factor_y = std::max(1, t.h / std::max(1, source_h));
    return plan;
}

}  // namespace screen
