/*
 * Checks the hint pop-ups of a running screen against one table of expected rows. The helper first
 * measures a few nodes, derives the expected positions from those boxes and hands the rows to
 * expectRows. What a row cannot hold is checked afterwards: the gap in the tags, the size and
 * colour of the full-window layers, and the fonts of the labels. The caller supplies the first tag
 * and the expected visibility, so a changed offset here applies to every call.
 */
#pragma once
// The three hint pop-ups' table, the same on the play scene (from tag 22) and the result screen
// (from tag 23): the explanation, the hint list and the video prompt, whose tag t + 21 is unused.
#include <string>
#include <vector>

#include "LayoutRows.h"
#include "core/GameConstants.h"

namespace layout {

// The tags run from t to t + 23, so t = 22 covers 22 to 45. `shown` is compared with each node's
// own flag: menu items are expected to be visible even when it is false, because the flag is
// expected on the menu that holds them.
inline void expectHintPopUps(const lumen::Node* screen, int t, bool shown) {
    SCOPED_TRACE("hint pop-ups from tag " + std::to_string(t));
    const lumen::Size win = lumen::Director::getInstance()->getWinSize();
    const lumen::Vec2 centre(0.5f * win.width, 0.5f * win.height);
    const lumen::Vec2 middle(0.5f, 0.5f);
    // The boxes come from the live nodes, so the expected positions follow the real image sizes. A
    // missing node gives an empty box here and fails at its own row.
    const lumen::Rect first = box(screen, {t + 1});
    const lumen::Rect list = box(screen, {t + 6});
    const lumen::Rect heading = box(screen, {t + 7});
    const lumen::Rect prompt = box(screen, {t + 20});
    const lumen::Rect no = box(screen, {t + 23, childAt(0)});
    const lumen::Rect yes = box(screen, {t + 23, childAt(1)});
    // The two answers are centred on their menu, 20 points apart. With widths 100 and 80 this is
    // 200: the first is centred at -50 and covers -100 to 0, the second is centred at 60 and
    // covers 20 to 100.
    const float answers = no.size.width + 20.f + yes.size.width;

    // Layers and menus have a zero anchor here because expectNode compares zero for a node that
    // ignores its anchor. Rows without a z also require the drawing order to equal the tag; menu
    // items opt out with kAnyZ.
    std::vector<Row> rows = {
        {{t}, "", lumen::Vec2(), lumen::Vec2(), shown},
        {{t + 1}, "pop_bg_1.png", middle, centre, shown},
        {{t + 2},
         "text_first.png",
         lumen::Vec2(0.5f, 1.f),
         lumen::Vec2(first.getMidX(), first.getMaxY() - 15.f),
         shown},
        {{t + 3},
         "ヒントは各ステージに3つあり、\nより詳しい内容になっていくので\n困ったときに使ってみましょ"
         "う。",
         middle,
         lumen::Vec2(first.getMidX(), first.getMidY()),
         shown},
        {{t + 4}, "", lumen::Vec2(), lumen::Vec2(), shown},
        {{t + 4, kFirstChild},
         "pop_btn_close.png",
         lumen::Vec2(0.5f, 0.f),
         lumen::Vec2(first.getMidX(), first.getMinY() + 20.f),
         true,
         kAnyScale,
         kAnyZ},
        {{t + 5}, "", lumen::Vec2(), lumen::Vec2(), shown},
        {{t + 6}, "pop_bg_2.png", middle, centre, shown},
        {{t + 7},
         "text_hint.png",
         lumen::Vec2(0.5f, 1.f),
         lumen::Vec2(list.getMidX(), list.getMaxY() - 15.f),
         shown},
        {{t + 17}, "", middle, centre, shown},
        {{t + 18}, "", lumen::Vec2(), lumen::Vec2(), shown},
        {{t + 18, kFirstChild},
         "pop_btn_close.png",
         lumen::Vec2(0.5f, 0.f),
         lumen::Vec2(list.getMidX(), list.getMinY() + 20.f),
         true,
         kAnyScale,
         kAnyZ},
        {{t + 19}, "", lumen::Vec2(), lumen::Vec2(), shown},
        {{t + 20}, "pop_bg_1.png", middle, centre, shown},
        {{t + 22},
         "動画を視聴してヒントを\n解放しますか?\n(動画は10~30秒程度です)"
         "\n\n※動画は最後まで視聴してください。",
         lumen::Vec2(0.5f, 1.f),
         lumen::Vec2(prompt.getMidX(), prompt.getMaxY() - 10.f),
         shown},
        {{t + 23},
         "",
         lumen::Vec2(),
         lumen::Vec2(prompt.getMidX(), prompt.getMinY() + 20.f),
         shown},
        {{t + 23, childAt(0)},
         "pop_btn_no.png",
         lumen::Vec2(0.5f, 0.f),
         lumen::Vec2(-answers / 2.f + no.size.width / 2.f, 0.f),
         true,
         kAnyScale,
         kAnyZ},
        {{t + 23, childAt(1)},
         "pop_btn_yes.png",
         lumen::Vec2(0.5f, 0.f),
         lumen::Vec2(answers / 2.f - yes.size.width / 2.f, 0.f),
         true,
         kAnyScale,
         kAnyZ},
    };
    // Each hint: icon, the menu of its button, its label.
    lumen::Rect above = heading;
    // A hint takes three consecutive tags: with t = 22 the icons are 30, 33 and 36, each followed
    // by its menu and its label.
    for (int k = 0; k < 3; ++k) {
        const int icon = t + 8 + 3 * k;
        const lumen::Rect iconBox = box(screen, {icon});
        // This box is in the menu's space. It can be used for the label, a child of the screen,
        // because the menu is expected at the origin.
        const lumen::Rect button = box(screen, {icon + 1, k + 1});
        const lumen::Vec2 iconAt =
            k == 0 ? lumen::Vec2(list.getMinX() + 15.f, heading.getMinY() - 35.f)
                   : lumen::Vec2(above.getMinX(), above.getMinY() - 20.f);
        const std::string n = std::to_string(k + 1);
        rows.push_back(
            {{icon}, "hint_icon_" + n + "_off.png", lumen::Vec2(0.f, 1.f), iconAt, shown});
        rows.push_back({{icon + 1}, "", lumen::Vec2(), lumen::Vec2(), shown});
        rows.push_back({{icon + 1, k + 1},
                        "hint_text_off.png",
                        lumen::Vec2(0.f, 0.5f),
                        lumen::Vec2(iconBox.getMaxX(), iconBox.getMidY()),
                        true,
                        kAnyScale,
                        kAnyZ});
        rows.push_back({{icon + 2},
                        "ヒント" + n + "を見る",
                        lumen::Vec2(0.f, 0.5f),
                        lumen::Vec2(button.getMinX() + 20.f, button.getMidY()),
                        shown});
        // The next icon hangs 20 points below this one, so the hints must be visited from top to
        // bottom.
        above = iconBox;
    }
    expectRows(screen, rows);
    // expectRows looks up listed tags only, so a node at the unused tag has to be ruled out
    // separately.
    EXPECT_EQ(screen->getChildByTag(t + 21), nullptr);

    for (int layer : {t, t + 5, t + 19}) {
        SCOPED_TRACE("colour layer " + std::to_string(layer));
        EXPECT_EQ(sizeOf(screen, {layer}), win);
        EXPECT_EQ(screen->getChildByTag(layer)->getColor(), lumen::Color3B::WHITE);
        EXPECT_EQ(screen->getChildByTag(layer)->getOpacity(), 180);
    }
    struct Text {
        int tag;
        float size;
        lumen::TextHAlignment align;
    };
    for (const Text& text : {Text{t + 3, 13.f, lumen::TextHAlignment::CENTER},
                             Text{t + 10, 10.f, lumen::TextHAlignment::LEFT},
                             Text{t + 13, 10.f, lumen::TextHAlignment::LEFT},
                             Text{t + 16, 10.f, lumen::TextHAlignment::LEFT},
                             Text{t + 17, 11.f, lumen::TextHAlignment::CENTER},
                             Text{t + 22, 13.f, lumen::TextHAlignment::CENTER}}) {
        SCOPED_TRACE("label " + std::to_string(text.tag));
        const auto* label = dynamic_cast<const lumen::Label*>(screen->getChildByTag(text.tag));
        // A failure here leaves the whole helper, so the labels after it go unchecked while the
        // calling test continues.
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getFontFile(), FONT_FILES[2]);
        EXPECT_FLOAT_EQ(label->getFontSize(), text.size);
        EXPECT_EQ(label->getHorizontalAlignment(), text.align);
        EXPECT_EQ(label->getTextColor(), lumen::Color4B(0, 0, 0, 255));
    }
}

}  // namespace layout
