// The eyes, found in the picture by their colours: each eye is a patch of
// eye-colour pixels, each pupil position in it one group of pixels of one
// entry. As the rotation moves the dark colour from entry to entry, the
// pupil must go round counter-clockwise in the eye on the viewer's left and
// clockwise in the eye on the right.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "picture_access.h"

namespace {

bool is_eye_colour(uint8_t colour) { return (colour >= 48 && colour <= 57) || colour == 255; }

struct point {
    int x;
    int y;
};

struct centre {
    double x;
    double y;
};

centre centre_of(const std::vector<point>& pixels) {
    double x = 0, y = 0;
    for (const point& p : pixels) {
        x += p.x;
        y += p.y;
    }
    return {x / pixels.size(), y / pixels.size()};
}

// The pixels connected to `start` whose colour passes `same`, through the
// eight neighbours or only the four.
template <typename same_colour>
std::vector<point> flood(const point start, bool eight, bool (&taken)[200][320], same_colour same) {
    std::vector<point> pixels, open = {start};
    taken[start.y][start.x] = true;
    while (!open.empty()) {
        const point p = open.back();
        open.pop_back();
        pixels.push_back(p);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dy == 0) || (!eight && dx != 0 && dy != 0)) continue;
                const point q = {p.x + dx, p.y + dy};
                if (q.x < 0 || q.x >= 320 || q.y < 0 || q.y >= 200 || taken[q.y][q.x]) continue;
                if (!same(pixel_at(q.x, q.y))) continue;
                taken[q.y][q.x] = true;
                open.push_back(q);
            }
        }
    }
    return pixels;
}

struct eye {
    centre middle;
    bool big;                                          // entries 52-57 rather than 48-51
    std::map<int, std::vector<std::vector<point>>> groups;  // per entry, its connected groups
};

std::vector<eye> find_eyes() {
    static bool in_eye[200][320];
    static bool in_group[200][320];
    std::memset(in_eye, 0, sizeof in_eye);
    std::memset(in_group, 0, sizeof in_group);
    std::vector<eye> eyes;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (in_eye[y][x] || !is_eye_colour(pixel_at(x, y))) continue;
            const std::vector<point> patch = flood({x, y}, true, in_eye, is_eye_colour);
            eye found{centre_of(patch), false, {}};
            for (const point& p : patch) {
                const uint8_t colour = pixel_at(p.x, p.y);
                if (colour == 255 || in_group[p.y][p.x]) continue;
                found.groups[colour].push_back(
                    flood(p, false, in_group, [colour](uint8_t other) { return other == colour; }));
                found.big = colour >= 52;
            }
            eyes.push_back(found);
        }
    }
    return eyes;
}

const std::vector<int> small_order = {48, 51, 50, 49};
const std::vector<int> big_order = {52, 57, 56, 55, 54, 53};

const std::vector<int>& order_of(const eye& e) { return e.big ? big_order : small_order; }

double distance(const eye& a, const eye& b) { return std::hypot(a.middle.x - b.middle.x, a.middle.y - b.middle.y); }

// The other eye of the same face: the nearest eye of the same kind, if it
// takes this one for its nearest too.
int partner_of(const std::vector<eye>& eyes, size_t i) {
    auto nearest = [&eyes](size_t of) {
        int best = -1;
        for (size_t j = 0; j < eyes.size(); ++j) {
            if (j == of || eyes[j].big != eyes[of].big) continue;
            if (best < 0 || distance(eyes[of], eyes[j]) < distance(eyes[of], eyes[best])) best = static_cast<int>(j);
        }
        return best;
    };
    const int n = nearest(i);
    return n >= 0 && nearest(static_cast<size_t>(n)) == static_cast<int>(i) ? n : -1;
}

// The turn, counter-clockwise as the viewer sees it positive, from one
// pupil position to the next in the order the dark colour visits them.
std::vector<double> turns(const eye& e) {
    std::vector<double> angles;
    for (int entry : order_of(e)) {
        const centre c = centre_of(e.groups.at(entry)[0]);
        angles.push_back(std::atan2(-(c.y - e.middle.y), c.x - e.middle.x));  // screen y grows downward
    }
    std::vector<double> steps;
    for (size_t i = 0; i < angles.size(); ++i) {
        double step = angles[(i + 1) % angles.size()] - angles[i];
        while (step <= -M_PI) step += 2 * M_PI;
        while (step > M_PI) step -= 2 * M_PI;
        steps.push_back(step);
    }
    return steps;
}

TEST(picture_eyes, every_eye_holds_one_group_per_entry_of_its_kind) {
    const std::vector<eye> eyes = find_eyes();
    int small = 0, big = 0;
    for (const eye& e : eyes) {
        (e.big ? big : small) += 1;
        ASSERT_EQ(e.groups.size(), order_of(e).size()) << "eye at " << e.middle.x << ", " << e.middle.y;
        for (int entry : order_of(e)) {
            ASSERT_EQ(e.groups.count(entry), 1u) << "entry " << entry << " missing at " << e.middle.x;
            ASSERT_EQ(e.groups.at(entry).size(), 1u) << "entry " << entry << " split at " << e.middle.x;
        }
    }
    EXPECT_EQ(big, 2);
    EXPECT_GE(small, 100);
}

TEST(picture_eyes, small_pupils_are_plus_shapes_and_big_ones_disks) {
    for (const eye& e : find_eyes()) {
        for (const auto& [entry, groups] : e.groups) {
            const std::vector<point>& pixels = groups[0];
            if (!e.big) {
                ASSERT_EQ(pixels.size(), 5u) << "entry " << entry;
                const centre c = centre_of(pixels);
                for (const point& p : pixels) EXPECT_LE(std::abs(p.x - c.x) + std::abs(p.y - c.y), 1.0);
            } else {
                EXPECT_GE(pixels.size(), 9u) << "entry " << entry;
                int left = 320, right = 0, top = 200, bottom = 0;
                for (const point& p : pixels) {
                    left = std::min(left, p.x), right = std::max(right, p.x);
                    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
                }
                EXPECT_LE(std::abs((right - left) - (bottom - top)), 2) << "entry " << entry;
            }
        }
    }
}

TEST(picture_eyes, eyes_pair_up_into_faces_side_by_side) {
    const std::vector<eye> eyes = find_eyes();
    for (size_t i = 0; i < eyes.size(); ++i) {
        const int partner = partner_of(eyes, i);
        ASSERT_GE(partner, 0) << "eye at " << eyes[i].middle.x << ", " << eyes[i].middle.y << " has no partner";
        EXPECT_NEAR(eyes[i].middle.y, eyes[partner].middle.y, 0.5);
    }
}

TEST(picture_eyes, pupils_turn_counter_clockwise_on_the_left_and_clockwise_on_the_right) {
    const std::vector<eye> eyes = find_eyes();
    ASSERT_FALSE(eyes.empty());
    for (size_t i = 0; i < eyes.size(); ++i) {
        const int partner = partner_of(eyes, i);
        ASSERT_GE(partner, 0);
        const bool on_left = eyes[i].middle.x < eyes[partner].middle.x;
        double total = 0;
        for (double step : turns(eyes[i])) {
            if (on_left) {
                EXPECT_GT(step, 0.1) << "left eye at " << eyes[i].middle.x << ", " << eyes[i].middle.y;
            } else {
                EXPECT_LT(step, -0.1) << "right eye at " << eyes[i].middle.x << ", " << eyes[i].middle.y;
            }
            total += step;
        }
        EXPECT_NEAR(std::abs(total), 2 * M_PI, 1e-6) << "one round per cycle";
    }
}

}  // namespace
