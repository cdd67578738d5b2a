// The ending over the result screen of a stage-10 clear.
#include "Action.h"
#include "ColorLayer.h"
#include "InstantActions.h"
#include "IntervalActions.h"
#include "Label.h"
#include "Node.h"
#include "Sprite.h"
#include "Types.h"
#include "core/AnimateCreator.h"
#include "core/GameConstants.h"
#include "platform/NativeInterface.h"
#include "screens/ClearLayer.h"

using lumen::Vec2;

namespace {

// Plays the ending as one timed sequence on the layer. initGameEnd lays out the pictures and an
// empty caption, then queues steps that fade them, and a repeating timer has playIntroTextAnim
// type the caption entry by entry. The steps reach the nodes through captured raw pointers, so
// those nodes have to stay children of the layer until the last step, 13.7 s after the start. The
// scene code is ResultEntered until then and ResultAtRest afterwards.
constexpr float kFade = 0.5f;
constexpr float kHold = 0.6f;
const char* const kTypingKey = "playIntroTextAnim";

// The tag doubles as the drawing order, so the order of the calls is free: figure1 (58) is added
// before pictureC (57) yet lies above it. A missing frame gives null, which runOn tolerates.
lumen::Sprite* addPicture(lumen::Node* screen, const char* frame, int tag, uint8_t opacity,
                          const Vec2& position) {
    lumen::Sprite* sprite = lumen::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    sprite->setOpacity(opacity);
    screen->addChild(sprite, tag, tag);
    return sprite;
}

void runOn(lumen::Node* node, lumen::Action* action) {
    if (node) node->runAction(action);
}

lumen::FiniteTimeAction* fadeInHoldOut(float hold) {
    return lumen::Sequence::create(lumen::FadeIn::create(kFade), lumen::DelayTime::create(hold),
                                   lumen::FadeOut::create(kFade));
}

}  // namespace

void ClearLayer::initGameEnd() {
    onSceneEnter(SceneCode::ResultEntered);
    const float w = winSize.width;
    const float h = winSize.height;

    lumen::ColorLayer* dark = lumen::ColorLayer::create(lumen::Color4B(44, 44, 44, 255), w, h);
    if (dark) {
        dark->setPosition(0.f, 0.f);
        addChild(dark, 54, 54);
    }
    lumen::Sprite* pictureA = addPicture(this, "movie_bg_1.png", 55, 255, winCenter);
    lumen::Sprite* pictureB = addPicture(this, "movie_bg_2.png", 56, 0, winCenter);
    // Taken once pictureB is placed. With the anchor (1, 0), figure1 stands on this edge with its
    // right side on the centre line.
    const float bBottom = pictureB ? pictureB->getBoundingBox().getMinY() : 0.f;
    lumen::Sprite* figure1 = addPicture(this, "movie_boy_1.png", 58, 0, Vec2(0.5f * w, bBottom));
    if (figure1) figure1->setAnchorPoint(Vec2(1.f, 0.f));
    lumen::Sprite* pictureC = addPicture(this, "movie_bg_3.png", 57, 0, winCenter);
    lumen::Sprite* figure2 = addPicture(this, "movie_boy_2.png", 59, 0, winCenter);
    lumen::Sprite* figure3 = addPicture(this, "movie_boy_3.png", 60, 0, winCenter);

    // The caption's left edge is where the finished second line would start, centred.
    const std::string lastLine = "理不な世界へ...";
    // Used for its width alone and given no parent. Font and size have to match the caption's;
    // with w = 320 and a width of 140 the caption starts at 160 - 70 = 90.
    lumen::Label* measure = lumen::Label::createWithTTF(lastLine, FONT_FILES[2], 20.f);
    const float measureWidth = measure ? measure->getContentSize().width : 0.f;
    introTextLabel = lumen::Label::createWithTTF("", FONT_FILES[2], 20.f, lumen::Size::ZERO,
                                                 lumen::TextHAlignment::CENTER);
    if (introTextLabel) {
        introTextLabel->setTextColor(lumen::Color4B(0, 0, 0, 255));
        introTextLabel->setAnchorPoint(Vec2(0.f, 0.5f));
        introTextLabel->setPosition(0.5f * w - measureWidth / 2.f, 0.5f * h);
        addChild(introTextLabel, kEndingCaptionTag, kEndingCaptionTag);
    }
    lumen::Label* caption = introTextLabel;

    auto step = [](const std::function<void()>& work) { return lumen::CallFunc::create(work); };
    auto wait = [](float seconds) { return lumen::DelayTime::create(seconds); };
    // A step starts its actions and returns at once, so the waits decide the overlaps. pictureB
    // runs 0.5 + 1.2 + 0.5 = 2.2 s, but the next step comes at 1.6 s, so pictureC fades in while
    // pictureB fades out.
    runAction(lumen::Sequence::create({
        step([pictureB, figure1] {
            runOn(pictureB, fadeInHoldOut(1.2f));
            runOn(figure1, fadeInHoldOut(kHold));
        }),
        wait(1.6f),
        step([pictureC, figure2] {
            runOn(pictureC, lumen::FadeIn::create(kFade));
            runOn(figure2, lumen::FadeIn::create(kFade));
        }),
        wait(1.0f),
        step([figure2] { runOn(figure2, lumen::FadeOut::create(kFade)); }),
        wait(1.0f),
        step([pictureC] {
            runOn(pictureC, AnimateCreator::createAnimate("movie_bg_%d.png", 3, 6, 0.2f));
        }),
        wait(1.3f),
        step([pictureC] { runOn(pictureC, lumen::FadeOut::create(kFade)); }),
        wait(1.0f),
        step([figure3] { runOn(figure3, fadeInHoldOut(1.1f)); }),
        wait(2.1f),
        step([this, pictureA] {
            if (pictureA) pictureA->setSpriteFrame("movie_bg_8.png");
            // At 0.3 s an entry, the 4.7 s wait below has room for about fifteen before the
            // caption starts to fade; a longer text needs a longer wait.
            schedule([this](float elapsed) { playIntroTextAnim(elapsed); }, 0.3f, kTypingKey);
        }),
        wait(4.7f),
        step([caption] { runOn(caption, lumen::FadeOut::create(kFade)); }),
        wait(0.5f),
        step([dark, pictureA] {
            lumen::FadeOut* fade = lumen::FadeOut::create(kFade);
            runOn(pictureA, fade->reverse());
            runOn(dark, fade);
        }),
        wait(0.5f),
        step([this] {
            onSceneEnter(SceneCode::ResultAtRest);
            showInterstitialAd();
        }),
    }));
}

void ClearLayer::playIntroTextAnim(float) {
    // The timer is removed on the tick after the last entry: with 10 entries, indexes 0 to 9 are
    // typed and the call that finds 10 stops.
    if (introTextIndex > kTitleCaptionCount - 1) {
        unschedule(kTypingKey);
        return;
    }
    if (!introTextLabel) return;
    introTextLabel->setString(introTextLabel->getString() + TITLE_CAPTION_CHARS[introTextIndex]);
    ++introTextIndex;
}
