#pragma once
// Layout tables checked against the running screen: each row names a node by its tags from the
// screen down and says what it shows, where it stands, how it is drawn and whether it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "Harness.h"
#include "Lumen.h"

namespace layout {

// In a path: the n-th child, for the nodes a table gives no tag of their own (menu items).
constexpr int childAt(int n) { return INT_MIN + n; }
constexpr int kFirstChild = childAt(0);
constexpr int kSecondChild = childAt(1);
constexpr bool isChildIndex(int tag) { return tag < INT_MIN + 100; }
// Drawing order: the row's tag (the rule of every table here), or not checked.
constexpr int kZIsTag = -1000000;
constexpr int kAnyZ = -1000001;
const lumen::Vec2 kAnyScale(std::numeric_limits<float>::quiet_NaN(), 0.f);

// Two screen shapes: the design width is 320 points on both, the element scale 1 only on the
// first.
struct Shape {
    const char* name;
    float frameWidth, frameHeight;
};
const Shape kTallPhone{"640x1136", 640.f, 1136.f};
const Shape kTablet{"768x1024", 768.f, 1024.f};
inline void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }
inline std::string shapeName(const ::testing::TestParamInfo<Shape>& info) {
    return info.param.frameWidth == 640.f ? "TallPhone" : "Tablet";
}

struct Row {
    std::vector<int> path;
    // The sprite's frame, a button's normal frame or a label's text; "" checks none.
    std::string look;
    lumen::Vec2 anchor;
    lumen::Vec2 position;  // in the parent's space
    bool visible = true;
    lumen::Vec2 scale = kAnyScale;
    int z = kZIsTag;
};

inline lumen::Node* child(const lumen::Node* parent, int tag) {
    if (!parent) return nullptr;
    if (isChildIndex(tag)) {
        const size_t n = static_cast<size_t>(tag - INT_MIN);
        return parent->getChildren().size() > n ? parent->getChildren()[n] : nullptr;
    }
    return parent->getChildByTag(tag);
}

inline lumen::Node* find(const lumen::Node* root, const std::vector<int>& path) {
    lumen::Node* node = const_cast<lumen::Node*>(root);
    for (int tag : path) node = child(node, tag);
    return node;
}

// What a node shows: a sprite's frame, a button's normal frame, a label's text.
inline std::string lookOf(const lumen::Node* node) {
    if (auto* sprite = dynamic_cast<const lumen::Sprite*>(node)) return sprite->getFrameName();
    if (auto* label = dynamic_cast<const lumen::Label*>(node)) return label->getString();
    if (auto* button = dynamic_cast<const lumen::SpriteMenuItem*>(node))
        return lookOf(button->getNormalImage());
    return "";
}

inline std::string pathName(const std::vector<int>& path) {
    std::ostringstream out;
    for (size_t i = 0; i < path.size(); ++i) {
        if (i) out << '/';
        if (isChildIndex(path[i])) {
            out << "child" << (path[i] - INT_MIN);
        } else {
            out << path[i];
        }
    }
    return out.str();
}

constexpr float kNear = 1e-3f;

// The row's checks on a node found some other way (two nodes of a table may share a tag).
inline void expectNode(const lumen::Node* node, const Row& row) {
    SCOPED_TRACE("row " + pathName(row.path) + " " + row.look);
    ASSERT_NE(node, nullptr) << "missing";
    if (!row.look.empty()) {
        EXPECT_EQ(lookOf(node), row.look);
    }
    // A node that ignores its anchor for positioning (menus, layers) stands by its origin.
    const lumen::Vec2 anchor =
        node->isIgnoreAnchorPointForPosition() ? lumen::Vec2() : node->getAnchorPoint();
    EXPECT_NEAR(anchor.x, row.anchor.x, kNear);
    EXPECT_NEAR(anchor.y, row.anchor.y, kNear);
    EXPECT_NEAR(node->getPosition().x, row.position.x, kNear);
    EXPECT_NEAR(node->getPosition().y, row.position.y, kNear);
    EXPECT_EQ(node->isVisible(), row.visible);
    if (!std::isnan(row.scale.x)) {
        EXPECT_NEAR(node->getScaleX(), row.scale.x, 1e-5);
        EXPECT_NEAR(node->getScaleY(), row.scale.y, 1e-5);
    }
    if (row.z == kZIsTag) {
        EXPECT_EQ(node->getLocalZOrder(), row.path.back());
        if (!isChildIndex(row.path.back())) {
            EXPECT_EQ(node->getTag(), row.path.back());
        }
    } else if (row.z != kAnyZ) {
        EXPECT_EQ(node->getLocalZOrder(), row.z);
    }
}

inline void expectRow(const lumen::Node* root, const Row& row) {
    expectNode(find(root, row.path), row);
}

inline void expectRows(const lumen::Node* root, const std::vector<Row>& rows) {
    for (const Row& row : rows) expectRow(root, row);
}

// The node's bounding box in its parent's space; an empty box for a missing node (its row
// fails on its own).
inline lumen::Rect box(const lumen::Node* root, const std::vector<int>& path) {
    const lumen::Node* node = find(root, path);
    return node ? node->getBoundingBox() : lumen::Rect();
}

inline lumen::Size sizeOf(const lumen::Node* root, const std::vector<int>& path) {
    const lumen::Node* node = find(root, path);
    return node ? node->getContentSize() : lumen::Size();
}

// The smaller component of the layout scale ratio, 1 on a 320 x 568 window.
inline float elementScale(const lumen::Vec2& ratio) { return std::min(ratio.x, ratio.y); }

// Whole frames of 1/60 s in a time.
inline int frames(float seconds) { return static_cast<int>(std::lround(seconds * 60.f)); }

// Checks at frames of a screen's life, run in frame order; the screen's first frame is 1 and has
// run. A step of a timeline runs in the frame its time falls in (the one at 0 s in the first
// frame); what it starts on another node runs from the next frame.
class Timeline {
public:
    static int stepFrame(float seconds) { return std::max(1, frames(seconds)); }
    void at(int frame, const std::function<void()>& check) { checks_.push_back({frame, check}); }
    // A check in the frame before and in the frame itself.
    void around(int frame, const std::function<void()>& before, const std::function<void()>& then) {
        at(frame - 1, before);
        at(frame, then);
    }
    // ran: the frames of the line already stepped.
    void run(host::Harness& harness, int ran = 1) {
        std::stable_sort(checks_.begin(), checks_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        int frame = ran;
        for (const auto& check : checks_) {
            harness.step(check.first - frame);
            frame = check.first;
            SCOPED_TRACE("frame " + std::to_string(frame));
            check.second();
        }
    }

private:
    std::vector<std::pair<int, std::function<void()>>> checks_;
};

// A node that has pulsed since the screen's first frame, which has run: at 0.8 s it stands at
// 0.95 x 0.9 of its own scale, at 1.6 s at its own scale again.
inline void expectPulse(host::Harness& harness, const lumen::Node* node, const lumen::Vec2& own) {
    ASSERT_NE(node, nullptr);
    harness.step(frames(0.8f) - 2);
    EXPECT_GT(node->getScaleY(), 0.9f * own.y + 1e-5f) << "a frame early";
    harness.step(1);
    EXPECT_NEAR(node->getScaleX(), 0.95f * own.x, 1e-5);
    EXPECT_NEAR(node->getScaleY(), 0.9f * own.y, 1e-5);
    harness.step(frames(0.8f));
    EXPECT_NEAR(node->getScaleX(), own.x, 1e-5);
    EXPECT_NEAR(node->getScaleY(), own.y, 1e-5);
}

// The layout scale ratio of a window: each side against 320 x 568, inverted above 1.
inline lumen::Vec2 ratioOf(const lumen::Size& win) {
    return lumen::Vec2(std::min(win.width / 320.f, 320.f / win.width),
                       std::min(win.height / 568.f, 568.f / win.height));
}

inline host::HarnessOptions shaped(host::HarnessOptions options, const Shape& shape) {
    options.frameWidth = shape.frameWidth;
    options.frameHeight = shape.frameHeight;
    return options;
}

}  // namespace layout
