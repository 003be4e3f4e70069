/*
 * Finds the eyes painted in a picture and notes those whose pupil would turn the wrong way for
 * their side of a face. For each group of eye entries, gather_eyes collects nearby pixels into
 * eyes, measure works out each eye's middle and turn, and partner finds the eye that decides left
 * or right. Every eye of a group is measured before partners are sought, because partner passes
 * over eyes that are not placed.
 */
#include "eye_layout.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "advert_palette.h"

namespace board {

namespace {

struct point {
    double x = 0, y = 0;
};

struct eye {
    std::vector<int> pixels;  // y * 320 + x
    point middle;
    // The sum over one closed round: about 6.28 or -6.28 when the places circle the middle, near 0
    // when they do not.
    double turn = 0;  // radians, counter-clockwise on screen positive
    bool placed = false;
};

// Pixels of one group closer than `reach` (in x and in y) belong to one
// eye: the places of a small eye's pupil may be a pixel or two apart, the
// big eye's ring of six leaves more room between them.
std::vector<eye> gather_eyes(const png_file::indexed_image& picture, int first, int last, int reach) {
    // Holds the index of the eye a pixel belongs to, or -1 while it is free. The picture must have
    // 320 x 200 pixels, since the loops index that many without asking.
    std::vector<int> owner(64000, -1);
    std::vector<eye> eyes;
    const auto in_group = [&](int i) { return picture.pixels[i] >= first && picture.pixels[i] <= last; };
    for (int start = 0; start < 64000; ++start) {
        if (!in_group(start) || owner[start] >= 0) continue;
        eye found;
        // A flood fill with its own stack. A pixel gets its owner when pushed, not when popped, so
        // it cannot be pushed twice.
        std::vector<int> open = {start};
        owner[start] = static_cast<int>(eyes.size());
        while (!open.empty()) {
            const int p = open.back();
            open.pop_back();
            found.pixels.push_back(p);
            // A pixel exactly reach away still joins: with 2, one foreign pixel may lie between,
            // while two part the eyes unless other pixels bridge the gap.
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int x = p % 320 + dx, y = p / 320 + dy;
                    // Tested on x and y before they become an index, so the right edge does not
                    // join the left edge of the next row.
                    if (x < 0 || x >= 320 || y < 0 || y >= 200) continue;
                    const int q = y * 320 + x;
                    if (in_group(q) && owner[q] < 0) {
                        owner[q] = static_cast<int>(eyes.size());
                        open.push_back(q);
                    }
                }
        }
        eyes.push_back(std::move(found));
    }
    return eyes;
}

// Where each entry's place lies, and how far the pupil turns as the dark
// colour goes round them in the rotation's order.
void measure(eye& e, const png_file::indexed_image& picture, const std::vector<int>& order) {
    std::vector<point> places;
    point middle;
    for (int entry : order) {
        point sum;
        int count = 0;
        for (int p : e.pixels)
            if (picture.pixels[p] == entry) sum.x += p % 320, sum.y += p / 320, ++count;
        // An entry unused in this eye is passed over, and its neighbours in the order become
        // direct neighbours.
        if (count == 0) continue;
        places.push_back({sum.x / count, sum.y / count});
        // Averages the places, not the pixels, so a place with more pixels does not pull the
        // middle towards it.
        middle.x += places.back().x, middle.y += places.back().y;
    }
    // One or two places give no direction; the eye stays unplaced and gets no note.
    if (places.size() < 3) return;
    middle.x /= places.size(), middle.y /= places.size();
    e.middle = middle;
    for (std::size_t i = 0; i < places.size(); ++i) {
        // The remainder leads from the last place back to the first and closes the round.
        const point a = places[i], b = places[(i + 1) % places.size()];
        // Screen rows grow downwards; turning counts as on the screen.
        double step = std::atan2(-(b.y - middle.y), b.x - middle.x) - std::atan2(-(a.y - middle.y), a.x - middle.x);
        while (step > std::numbers::pi) step -= 2 * std::numbers::pi;
        while (step < -std::numbers::pi) step += 2 * std::numbers::pi;
        // By now step is the shorter way round: from 170 to -170 degrees the plain difference is
        // -340, which becomes 20.
        e.turn += step;
    }
    e.placed = true;
}

std::string at(const point p) {
    std::string text = "(";
    text += std::to_string(std::lround(p.x));
    text += ", ";
    text += std::to_string(std::lround(p.y));
    return text += ")";
}

// An eye's partner in its face is the nearest other eye of its group.
const eye* partner(const std::vector<eye>& eyes, const eye& e) {
    const eye* best = nullptr;
    double best_distance = 0;
    for (const eye& other : eyes) {
        // The eye itself is recognised by its address, so e must be an element of eyes and not a
        // copy.
        if (&other == &e || !other.placed) continue;
        const double d = std::hypot(other.middle.x - e.middle.x, other.middle.y - e.middle.y);
        if (!best || d < best_distance) best = &other, best_distance = d;
    }
    return best;
}

void note_group(const png_file::indexed_image& picture, const std::string& file, const std::vector<int>& order,
                const std::string& name, report& r) {
    const int reach = order.size() > 4 ? 5 : 2;
    std::vector<eye> eyes =
        gather_eyes(picture, order.front(), order.front() + static_cast<int>(order.size()) - 1, reach);
    // Relies on order starting with its lowest entry, though the others run backwards: 52 and six
    // entries give 52-57.
    const std::string range = std::to_string(order.front()) + "-" + std::to_string(order.front() + order.size() - 1);
    if (eyes.empty()) {
        r.note(file, "no pixel uses the " + name + " group " + range +
                         ", so its rotation will show nothing: for rolling eyes, name them in eyes.txt (a line "
                         "`small X Y` or `big X Y` each) or paint pupils in those entries");
        return;
    }
    for (eye& e : eyes) measure(e, picture, order);
    message_limit limit(8);
    for (const eye& e : eyes) {
        const eye* other = partner(eyes, e);
        if (!e.placed || !other || std::fabs(e.turn) < 1) continue;
        const bool on_left = e.middle.x < other->middle.x;
        const bool counter_clockwise = e.turn > 0;
        // An eye is right when both flags agree, left with counter-clockwise or right with
        // clockwise. The limit is asked last, so only wrong eyes use it up.
        if (on_left == counter_clockwise || !limit.take()) continue;
        r.note(file + ": eye at " + at(e.middle) + ", colour indices " + range,
               std::string("its pupil turns ") + (counter_clockwise ? "counter-clockwise" : "clockwise") +
                   " but it is the eye on the " + (on_left ? "left" : "right") + " of its pair, which turns " +
                   (on_left ? "counter-clockwise" : "clockwise") + ": mirror the places of entries " + range);
    }
    if (limit.left_out()) r.note(file, std::to_string(limit.left_out()) + " more eyes like these");
}

}  // namespace

void note_eyes(const png_file::indexed_image& picture, const std::string& file, report& r) {
    note_group(picture, file, {small_eyes_first, 51, 50, 49}, "small eyes'", r);
    note_group(picture, file, {big_eyes_first, 57, 56, 55, 54, 53}, "big eyes'", r);
}

}  // namespace board
