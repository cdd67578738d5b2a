/*
 * Turns a frame name into a touch point, or into a message that helps to correct the script. The
 * harness is asked for the front-most shown sprite, and the centre of its visible part is the
 * point. When there is none, the message counts the sprites that exist unseen and lists the shown
 * frame names by edit distance from the wanted one. Nothing is kept between calls.
 */
#include "FrameSearch.h"

#include <algorithm>
#include <set>
#include <vector>

#include "Quoted.h"
#include "RasterPainter.h"

namespace host {

// On false, centre is left as it was, so callers must test the result first.
bool shownCentreOf(const Harness& harness, const std::string& frame, lumen::Vec2& centre) {
    const lumen::Sprite* sprite = harness.findShownByFrame(frame);
    if (!sprite) return false;
    // The visible part is used because the centre of the whole box can lie outside the view: a box
    // from x -100 to 60 has its centre at -20, but its part in a view starting at 0 has it at 30.
    const lumen::Rect part = Harness::shownBox(sprite);
    centre = lumen::Vec2(part.getMidX(), part.getMidY());
    return true;
}

size_t editDistance(const std::string& a, const std::string& b) {
    // One row of the distance table is enough: after pass i, row[j] is the distance from the first
    // i bytes of a to the first j bytes of b.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // Keeps the previous pass's value for j - 1, which the update of the row is about to
        // overwrite.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

namespace {

std::vector<std::string> shownFrameStems(const Harness& harness) {
    // The set drops repeated names and puts the rest in alphabetical order.
    std::set<std::string> stems;
    for (const lumen::Node* node : harness.shownSpritesAndLabels())
        if (const auto* sprite = dynamic_cast<const lumen::Sprite*>(node))
            stems.insert(lumen::frameStem(sprite->getFrameName()));
    return std::vector<std::string>(stems.begin(), stems.end());
}

std::string nearestShownFrames(const Harness& harness, const std::string& frame) {
    std::vector<std::string> stems = shownFrameStems(harness);
    if (stems.empty()) return "no frame is shown";
    const std::string wanted = lumen::frameStem(frame);
    // Stable, so names at equal distance stay alphabetical and the message is the same on every
    // run.
    std::stable_sort(stems.begin(), stems.end(), [&](const std::string& a, const std::string& b) {
        return editDistance(wanted, a) < editDistance(wanted, b);
    });
    std::string text = "shown frames, nearest first: ";
    for (size_t i = 0; i < stems.size() && i < kListedFrames; ++i)
        text += (i ? ", " : "") + quoted(stems[i]);
    // With 13 names, 10 are listed and "and 3 more" follows.
    if (stems.size() > kListedFrames)
        text += " and " + std::to_string(stems.size() - kListedFrames) + " more";
    return text;
}

}  // namespace

std::string frameNotShown(const Harness& harness, const std::string& frame) {
    // Counts every sprite of the frame in the scene, so the number means unseen ones only when the
    // caller has already found that none is shown.
    const size_t unseen = harness.findAllByFrame(frame).size();
    std::string text = "no node showing frame " + quoted(frame) + " is shown";
    if (unseen > 0) text += " (" + std::to_string(unseen) + " hidden, clear or outside the view)";
    return text + "; " + nearestShownFrames(harness, frame);
}

}  // namespace host
