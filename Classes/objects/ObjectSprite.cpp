/*
 * Builds a room object from its kind: scale, picture, extra sprites and labels, and a touch
 * listener. create stores its arguments first, because initWithKind and the steps after it read
 * them. initWithKind sets the picture and scale, then addEvents adds the parts and finally the
 * listener, which forwards touches to the object's handlers. A part that cannot be made stops the
 * chain and create gives no object. getGameStage and getGameScene climb the node tree, so they
 * return null until the object hangs under a stage.
 */
#include "objects/ObjectSprite.h"

#include <algorithm>

#include "Director.h"
#include "EventHub.h"
#include "EventListener.h"
#include "Menu.h"
#include "core/GameConstants.h"
#include "core/GameViewHelper.h"
#include "core/InitFailure.h"
#include "core/MenuItemSpriteFrame.h"
#include "core/StageManager.h"
#include "objects/ItemSprite.h"
#include "objects/ObjectKinds.h"
#include "play/GameLayer.h"
#include "play/GameScene.h"
#include "play/GameStage.h"

namespace {

// Calculator keys in layout order, five to a row; the value is also the key's tag.
constexpr int kCalcKeyTable[15] = {7, 8, 9, -1, -2, 4, 5, 6, -3, 0, 1, 2, 3, 0, 0};
// The last zeros of rows 2 and 3 are placeholders.
constexpr int kHiddenCalcKeys[2] = {9, 14};

// A point given in pixels of the object's picture, in the object's own space.
lumen::Vec2 picturePoint(float px, float py) {
    // Pixels become the node's own units by dividing by the content scale factor. At a factor of
    // 2, picture pixel (58, 215) becomes (29, 107.5).
    const float factor = lumen::Director::getInstance()->getContentScaleFactor();
    return {px / factor, py / factor};
}

// Returns null when the font cannot be loaded. The callers here check for that and fail the whole
// object.
lumen::Label* makeLabel(const std::string& text, float size, const lumen::Color3B& colour) {
    lumen::Label* label = lumen::Label::createWithTTF(text, FONT_FILES[3], size);
    if (label) label->setTextColor(lumen::Color4B(colour.r, colour.g, colour.b, 255));
    return label;
}

}  // namespace

ObjectSprite::~ObjectSprite() {
    // The listener's callbacks hold a raw this, so it has to be gone before the object is. The
    // pointer is null if set-up failed before installListener, and the director may no longer
    // exist during shutdown.
    if (touchListener) {
        if (lumen::Director* director = lumen::Director::getExistingInstance())
            director->getEventHub()->removeListener(touchListener);
    }
}

ObjectSprite* ObjectSprite::create(int room, GObjectType type, bool touchable, bool multiTouch,
                                   ItemSprite* attachedItem) {
    auto* object = new ObjectSprite();
    object->room = room;
    object->type = type;
    object->touchable = touchable;
    object->multiTouch = multiTouch;
    object->attachedItem = attachedItem;
    return lumen::finishCreate(object, object->initWithKind());
}

bool ObjectSprite::initWithKind() {
    baseScale = 1.f;
    const lumen::Vec2 ratio = GameViewHelper::scaleRatio();
    // Takes the smaller ratio so the picture keeps its proportions and does not outgrow the
    // tighter axis. Ratios of 1.5 and 1.25 give 1.25.
    if (ratio.x != 1.f || ratio.y != 1.f) baseScale = std::min(ratio.x, ratio.y);

    const ObjectKind* kind = findObjectKind(type);
    if (!kind) return InitFailure::report(__PRETTY_FUNCTION__, "an object of an unknown kind");
    // The object keeps its own string copies, and unused slots become empty strings. The part
    // builders pick from these by index.
    for (size_t i = 0; i < frameNames.size(); ++i) frameNames[i] = kind->frames[i];
    frameFormat = kind->frameFormat;
    refusesKey = kind->refusesKey;
    // Unit throws the screen factor away, while Reduced shrinks it: 1.25 becomes 1.1875. This has
    // to come before the scale is applied further down.
    if (kind->scale == KindScale::Unit) baseScale = 1.f;
    if (kind->scale == KindScale::Reduced) baseScale *= 0.95f;

    // Sets the starting state of the few kinds that need one. The others are listed instead of
    // caught by a default, so a compiler that checks enum switches can point out a kind added
    // later.
    switch (type) {
        case GObjectType::Dog:
            isDogIdle = true;
            break;
        case GObjectType::Egg:
            eggCrackFrame = 1;
            eggShownFrame = 1;
            break;
        case GObjectType::Meter:
            meterKnobValues = {1, 2, 3};
            break;
        case GObjectType::MiniDoor:
            miniDoorFrame = 1;
            break;
        case GObjectType::Tv:
            isTvReady = true;
            break;
        case GObjectType::TextFrame:
        case GObjectType::SlideDoor:
        case GObjectType::Door:
        case GObjectType::OpenDoor:
        case GObjectType::TapDoor:
        case GObjectType::Switch1:
        case GObjectType::Switch2:
        case GObjectType::Switch3:
        case GObjectType::Fridge:
        case GObjectType::Chest:
        case GObjectType::Ceiling:
        case GObjectType::Ceiling2:
        case GObjectType::BlockPanel:
        case GObjectType::Plant1:
        case GObjectType::Plant2:
        case GObjectType::Book:
        case GObjectType::Box2:
        case GObjectType::Box3:
        case GObjectType::Stand:
        case GObjectType::AdFrame:
        case GObjectType::RopeCard:
        case GObjectType::Stone1:
        case GObjectType::Stone2:
        case GObjectType::Stone3:
        case GObjectType::Doghouse:
        case GObjectType::Bury:
        case GObjectType::Hole:
        case GObjectType::CatFood:
        case GObjectType::TimerBoard:
        case GObjectType::Strongbox:
        case GObjectType::Bank:
        case GObjectType::Cat:
        case GObjectType::GameOverDoor:
        case GObjectType::Board:
        case GObjectType::Chick:
        case GObjectType::Cock:
        case GObjectType::Question:
        case GObjectType::Calculator:
        case GObjectType::Seat:
        case GObjectType::WallClock:
        case GObjectType::Bomb:
        case GObjectType::Fuse:
        case GObjectType::RaccoonDog:
        case GObjectType::Cabinet:
        case GObjectType::Radio:
        case GObjectType::Lot:
        case GObjectType::TvStand:
            break;
    }
    homePosition = lumen::Vec2(-1000.f, -1000.f);

    // The picture has to be loaded before any parts are added, because their positions are worked
    // out from its size.
    if (frameNames[0].empty() || !initWithSpriteFrameName(frameNames[0]))
        return InitFailure::report(__PRETTY_FUNCTION__, frameNames[0].c_str());

    // YOnly leaves X at 1. The scale is set before addEvents because addKindParts also measures
    // the scaled bounding box.
    if (kind->scale == KindScale::YOnly) {
        setScaleY(baseScale);
    } else {
        setScale(baseScale);
    }
    return addEvents();
}

bool ObjectSprite::addEvents() {
    const int stage = StageManager::getInstance()->getCurrStage();
    // The listener comes last, so an object whose parts failed is not registered for touches.
    if (!addKindParts(stage)) return false;
    installListener();
    return true;
}

bool ObjectSprite::addKindParts(int stage) {
    // content is the unscaled size in the object's own space, box the size after scaling, so the
    // two are equal only at a scale of 1.
    const lumen::Size content = getContentSize();
    const lumen::Size box = getBoundingBox().size;
    switch (type) {
        case GObjectType::SlideDoor: {
            slidePanel = lumen::Sprite::createWithSpriteFrameName(frameNames[1]);
            if (!slidePanel) return InitFailure::report(__PRETTY_FUNCTION__, "slidePanel");
            // With both anchors at the lower left corner, the panel starts exactly on the frame's
            // corner. That spot is kept in slidePanelHome as the closed position.
            slidePanel->setAnchorPoint(lumen::Vec2(0.f, 0.f));
            slidePanel->setPosition(lumen::Vec2(0.f, 0.f));
            slidePanelHome = slidePanel->getPosition();
            addChild(slidePanel);
            isSlideOpened = false;
            return true;
        }
        case GObjectType::Book: {
            // Only stage 1 has the separate cover; in other stages the book stays a plain picture
            // and partSprites[0] is not set.
            if (stage != 1) return true;
            isCoverPushed = false;
            // Only the cover shows; the book itself is the drag area.
            setCascadeOpacityEnabled(false);
            // Cascading is switched off first, so the zero opacity stays on the book and does not
            // reach the cover added below.
            setOpacity(0);
            lumen::Sprite* cover = lumen::Sprite::createWithSpriteFrameName(frameNames[0]);
            if (!cover) return InitFailure::report(__PRETTY_FUNCTION__, "cover");
            cover->setPosition(lumen::Vec2(content.width * 0.5f, box.height * 0.5f));
            coverHome = cover->getPosition();
            partSprites[0] = cover;
            addChild(cover, kPartTag, kPartTag);
            return true;
        }
        case GObjectType::RopeCard: {
            cardSprite = lumen::Sprite::createWithSpriteFrameName(frameNames[1]);
            // Stage 10 takes ob_balloon_3.png from slot 4, the other stages ob_balloon_2.png from
            // slot 2.
            balloonSprite = lumen::Sprite::createWithSpriteFrameName(stage == 10 ? frameNames[4]
                                                                                 : frameNames[2]);
            cardLabel = makeLabel("", 17, lumen::Color3B::BLACK);
            if (!cardSprite || !balloonSprite || !cardLabel)
                return InitFailure::report(__PRETTY_FUNCTION__,
                                           "cardSprite, balloonSprite, cardLabel");
            cardSprite->setPosition(lumen::Vec2(box.width * 0.5f, 2.f));
            addChild(cardSprite);
            balloonSprite->setPosition(lumen::Vec2(box.width * 0.5f, box.height));
            addChild(balloonSprite);
            // The label is a child of the rope, not of the card. The card's bounding box is
            // already in the rope's space, so its middle can be used directly.
            const lumen::Rect card = cardSprite->getBoundingBox();
            cardLabel->setPosition(lumen::Vec2(card.getMidX(), card.getMidY()));
            addChild(cardLabel);
            return true;
        }
        case GObjectType::Hole: {
            lumen::Sprite* button = lumen::Sprite::createWithSpriteFrameName(frameNames[1]);
            holeLabel = makeLabel("", 15, lumen::Color3B::WHITE);
            if (!button || !holeLabel)
                return InitFailure::report(__PRETTY_FUNCTION__, "button, holeLabel");
            button->setAnchorPoint(lumen::Vec2(0.f, 0.f));
            button->setPosition(lumen::Vec2(0.f, 0.f));
            partSprites[0] = button;
            addChild(button, kPartTag, kPartTag);
            const lumen::Size buttonBox = button->getBoundingBox().size;
            holeLabel->setPosition(lumen::Vec2(buttonBox.width * 0.5f, buttonBox.height * 0.5f));
            // The label hangs on the button, so it moves and hides together with it, and its
            // position is in the button's space.
            button->addChild(holeLabel);
            return true;
        }
        case GObjectType::GameOverDoor:
            // Replaces the screen scale that initWithKind has just set, so the door starts at 4%
            // of its picture size: 100 units wide shows as 4.
            setScale(0.04f);
            return true;
        case GObjectType::Question: {
            formulaLabel = makeLabel("", 50, lumen::Color3B::BLACK);
            if (!formulaLabel) return InitFailure::report(__PRETTY_FUNCTION__, "formulaLabel");
            formulaLabel->setPosition(lumen::Vec2(content.width * 0.5f, content.height * 0.5f));
            addChild(formulaLabel);
            // Runs after the label has been added, so the formula text has somewhere to go.
            generateRandomFomular();
            return true;
        }
        case GObjectType::Calculator:
            return addCalculatorParts();
        case GObjectType::WallClock: {
            clockHand = lumen::Sprite::createWithSpriteFrameName(frameNames[1]);
            if (!clockHand) return InitFailure::report(__PRETTY_FUNCTION__, "clockHand");
            clockHand->setRotation(90.f);
            clockHand->setPosition(lumen::Vec2(content.width * 0.5f, content.height * 0.5f));
            addChild(clockHand);
            return true;
        }
        case GObjectType::Meter: {
            // The knobs lie on a falling diagonal, each about 91 pixels to the right of the one
            // before and 87 lower. Their order matches meterKnobValues, which starts as 1, 2, 3.
            const lumen::Vec2 knobPoints[3] = {picturePoint(58, 215), picturePoint(150, 128),
                                               picturePoint(241, 40)};
            for (int k = 0; k < 3; ++k) {
                meterKnobs[k] = lumen::Sprite::createWithSpriteFrameName(frameNames[1]);
                if (!meterKnobs[k])
                    return InitFailure::report(__PRETTY_FUNCTION__, "meterKnobs[k]");
                meterKnobs[k]->setPosition(knobPoints[k]);
                addChild(meterKnobs[k]);
            }
            return true;
        }
        case GObjectType::Cabinet: {
            // Only the y of picturePoint is wanted here, to turn picture pixels into the object's
            // units, so the x passed in is a dummy 0.
            const float coverY[3] = {content.height * 0.5f, picturePoint(0, 60).y,
                                     picturePoint(0, 227).y};
            for (int i = 0; i < 3; ++i) {
                partSprites[i] = lumen::Sprite::createWithSpriteFrameName("ob_cabinetcover.png");
                if (!partSprites[i])
                    return InitFailure::report(__PRETTY_FUNCTION__, "partSprites[i]");
                partSprites[i]->setPosition(lumen::Vec2(content.width * 0.5f, coverY[i]));
                addChild(partSprites[i], kPartTag, kPartTag);
            }
            return true;
        }
        case GObjectType::Lot: {
            lotText = lumen::Sprite::createWithSpriteFrameName("ob_lottext_2.png");
            if (!lotText) return InitFailure::report(__PRETTY_FUNCTION__, "lotText");
            // Anchored at its bottom middle, the text stands 5 units above the stick's lower edge
            // whatever its height. It stays hidden until something shows it.
            lotText->setAnchorPoint(lumen::Vec2(0.5f, 0.f));
            lotText->setPosition(lumen::Vec2(content.width * 0.5f, 5.f));
            lotText->setVisible(false);
            addChild(lotText);
            // The stick's fades also fade its text.
            setCascadeOpacityEnabled(true);
            return true;
        }
        case GObjectType::TextFrame:
        case GObjectType::Door:
        case GObjectType::MiniDoor:
        case GObjectType::OpenDoor:
        case GObjectType::TapDoor:
        case GObjectType::Switch1:
        case GObjectType::Switch2:
        case GObjectType::Switch3:
        case GObjectType::Fridge:
        case GObjectType::Chest:
        case GObjectType::Ceiling:
        case GObjectType::Ceiling2:
        case GObjectType::BlockPanel:
        case GObjectType::Plant1:
        case GObjectType::Plant2:
        case GObjectType::Box2:
        case GObjectType::Box3:
        case GObjectType::Stand:
        case GObjectType::AdFrame:
        case GObjectType::Stone1:
        case GObjectType::Stone2:
        case GObjectType::Stone3:
        case GObjectType::Dog:
        case GObjectType::Doghouse:
        case GObjectType::Bury:
        case GObjectType::CatFood:
        case GObjectType::TimerBoard:
        case GObjectType::Strongbox:
        case GObjectType::Bank:
        case GObjectType::Cat:
        case GObjectType::Board:
        case GObjectType::Egg:
        case GObjectType::Chick:
        case GObjectType::Cock:
        case GObjectType::Seat:
        case GObjectType::Bomb:
        case GObjectType::Fuse:
        case GObjectType::RaccoonDog:
        case GObjectType::Radio:
        case GObjectType::TvStand:
        case GObjectType::Tv:
            break;
    }
    return true;
}

// Builds the display, a grid of 15 menu keys and a separate equals key. The order of kCalcKeyTable
// fixes the place, tag and caption of each key, so the table, kHiddenCalcKeys and the column
// counts have to change together.
bool ObjectSprite::addCalculatorParts() {
    const lumen::Size content = getContentSize();
    displayLabel = makeLabel("0", 25, lumen::Color3B::WHITE);
    equalsLabel = makeLabel("=", 25, lumen::Color3B(255, 255, 0));
    if (!displayLabel || !equalsLabel)
        return InitFailure::report(__PRETTY_FUNCTION__, "displayLabel, equalsLabel");
    // The number is anchored on its right edge and grows to the left as digits are added. The
    // equals sign is anchored on its left edge at the same height, and starts hidden.
    displayLabel->setAnchorPoint(lumen::Vec2(1.f, 0.5f));
    displayLabel->setPosition(picturePoint(295, 349));
    addChild(displayLabel);
    equalsLabel->setAnchorPoint(lumen::Vec2(0.f, 0.5f));
    equalsLabel->setPosition(picturePoint(45, 349));
    equalsLabel->setVisible(false);
    addChild(equalsLabel);

    // Emptied first so that positions in calcKeys equal positions in the table, which the hiding
    // loop below relies on.
    calcKeys.clear();
    for (int i = 0; i < 15; ++i) {
        const int value = kCalcKeyTable[i];
        const char* normal = "ob_calculator_no_1.png";
        const char* selected = "ob_calculator_no_2.png";
        if (value == kCalcKeyMinus) {
            normal = "ob_calculator_btn_1.png";
            selected = "ob_calculator_btn_2.png";
        } else if (value == kCalcKeyPlus) {
            normal = "ob_calculator_btn_3.png";
            selected = "ob_calculator_btn_4.png";
        }
        MenuItemSpriteFrame* key =
            MenuItemSpriteFrame::create(normal, selected, this, &ObjectSprite::calButtonTouched);
        if (!key) return InitFailure::report(__PRETTY_FUNCTION__, "key");
        // The tag tells calButtonTouched which key was pressed. Positions 9, 13 and 14 all carry
        // tag 0 and only 13 stays visible, so a search for tag 0 cannot tell them apart.
        key->setTag(value);
        // Digits and the clear key share one blank picture and need a caption. Plus and minus have
        // pictures of their own and get none.
        if (value >= 0 || value == kCalcKeyClear) {
            const std::string text = value >= 0 ? std::to_string(value) : "C";
            lumen::Label* label = makeLabel(text, 25, lumen::Color3B::BLACK);
            if (!label) return InitFailure::report(__PRETTY_FUNCTION__, "label");
            const lumen::Size keyBox = key->getBoundingBox().size;
            label->setPosition(lumen::Vec2(keyBox.width * 0.5f, keyBox.height * 0.6f));
            key->addChild(label);
        }
        calcKeys.push_back(key);
    }
    // The placeholders stay in the menu, because removing them would shift the keys after them.
    // They are disabled as well as hidden so that they cannot be pressed.
    for (int hidden : kHiddenCalcKeys) {
        calcKeys[hidden]->setEnabled(false);
        calcKeys[hidden]->setVisible(false);
    }
    lumen::Menu* menu = lumen::Menu::createWithItems(calcKeys);
    if (!menu) return InitFailure::report(__PRETTY_FUNCTION__, "menu");
    menu->setPosition(lumen::Vec2(content.width * 0.5f, content.height * 0.4f));
    // Three rows of five; the counts have to add up to the 15 keys, placeholders included.
    menu->alignItemsInColumns({5, 5, 5});
    addChild(menu);

    lumen::Sprite* equalsKey = lumen::Sprite::createWithSpriteFrameName("ob_calculator_btn_5.png");
    if (!equalsKey) return InitFailure::report(__PRETTY_FUNCTION__, "equalsKey");
    equalsKey->setAnchorPoint(lumen::Vec2(0.5f, 0.f));
    equalsKey->setPosition(picturePoint(503, 30));
    // The equals key is a plain sprite outside the menu, so it has no callback of its own. The
    // slot and the tag let touch code find it.
    partSprites[0] = equalsKey;
    addChild(equalsKey, kPartTag, kPartTag);
    return true;
}

// A multi-touch object gets all fingers in one call. A single-touch one gets them one by one, and
// swallowing means that a touch it claims in onTouchBegan is not passed on to listeners behind it.
void ObjectSprite::installListener() {
    lumen::EventHub* hub = lumen::Director::getInstance()->getEventHub();
    if (multiTouch) {
        auto* listener = lumen::TouchAllAtOnceListener::create();
        listener->onTouchesBegan = [this](const std::vector<lumen::Touch*>& touches,
                                          lumen::Event* event) {
            onObjectTouchesBegan(touches, event);
        };
        listener->onTouchesMoved = [this](const std::vector<lumen::Touch*>& touches,
                                          lumen::Event* event) {
            onObjectTouchesMoved(touches, event);
        };
        listener->onTouchesEnded = [this](const std::vector<lumen::Touch*>& touches,
                                          lumen::Event* event) {
            onObjectTouchesEnded(touches, event);
        };
        touchListener = listener;
    } else {
        auto* listener = lumen::TouchOneByOneListener::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](lumen::Touch* touch, lumen::Event* event) {
            return onObjectTouchBegan(touch, event);
        };
        listener->onTouchMoved = [this](lumen::Touch* touch, lumen::Event* event) {
            onObjectTouchMoved(touch, event);
        };
        listener->onTouchEnded = [this](lumen::Touch* touch, lumen::Event* event) {
            onObjectTouchEnded(touch, event);
        };
        touchListener = listener;
    }
    // Tying the listener to the node makes touch order follow drawing order, with the front object
    // asked first. touchListener is kept for the destructor.
    hub->addListenerWithSceneGraphPriority(touchListener, this);
}

// Starts at the parent and returns the nearest stage above. Nothing is cached, so a move to
// another stage counts from the next call on.
GameStage* ObjectSprite::getGameStage() const {
    for (lumen::Node* node = getParent(); node; node = node->getParent()) {
        if (auto* stage = dynamic_cast<GameStage*>(node)) return stage;
    }
    return nullptr;
}

// Goes from stage to layer to scene and gives null as soon as one link is missing, so callers need
// a single check.
GameScene* ObjectSprite::getGameScene() const {
    GameStage* stage = getGameStage();
    GameLayer* layer = stage ? stage->getGameLayer() : nullptr;
    return layer ? layer->getGameScene() : nullptr;
}

ItemSprite* ObjectSprite::attachedPanel() const {
    // The cast gives null both when no child has the tag and when that child is not an ItemSprite.
    return dynamic_cast<ItemSprite*>(getChildByTag(kAttachTag));
}
