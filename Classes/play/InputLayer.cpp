/*
 * Turns finger touches into left or right half, movement steps and began, moved and ended reports
 * for the touch delegate. There are two routes: the layer's own listener feeds the one-by-one
 * handlers, while the all-at-once handlers keep a marker for each finger and follow the newest
 * one. Both report only while isInGame holds, and both pass through setTouchStatus. Before that,
 * lifting a finger starts the game through tryStartGame. The markers live in file-wide containers,
 * not in the layer.
 */
#include "play/InputLayer.h"

#include <algorithm>
#include <map>

#include "Director.h"
#include "Event.h"
#include "EventHub.h"
#include "EventListener.h"
#include "Layer.h"
#include "Log.h"
#include "Node.h"
#include "RefCounted.h"
#include "Retained.h"
#include "Touch.h"
#include "Types.h"
#include "core/InitFailure.h"
#include "play/GameScene.h"
#include "play/TouchDelegate.h"

using lumen::Vec2;

namespace {

// Shared by the one input layer that exists at a time. Never destroyed, so the markers left at
// exit are not released after the engine is gone.
std::map<int, lumen::Retained<TouchPoint>>& touchPointMap =
    *new std::map<int, lumen::Retained<TouchPoint>>;
// Ids of the held touches, oldest first; the last one is the current touch. It has to name the
// same ids as touchPointMap, so the two are changed together.
std::vector<int> touchIdOrder;

const lumen::Color3B TOUCH_COLORS[] = {
    {255, 255, 0}, {0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {255, 0, 255},
};
constexpr int kTouchColorCount = sizeof(TOUCH_COLORS) / sizeof(TOUCH_COLORS[0]);

// Ids past the table (or negative) take the colours again from the start.
const lumen::Color3B& touchColor(int id) {
    // The remainder of a negative number is negative in C++, hence the second step. Id 7 gives 2;
    // id -1 gives -1, then 4, the last colour.
    return TOUCH_COLORS[((id % kTouchColorCount) + kTouchColorCount) % kTouchColorCount];
}

// The containers outlive any layer, so the constructor calls this to keep a new layer from
// inheriting the touches of the one before.
void forgetAllMarkers() {
    touchPointMap.clear();
    touchIdOrder.clear();
}

// Uses find because operator[] would insert an empty entry for an unknown id and spoil the count
// of markers.
TouchPoint* markerOf(int id) {
    const auto found = touchPointMap.find(id);
    return found == touchPointMap.end() ? nullptr : found->second;
}

}  // namespace

// --- TouchPoint ---------------------------------------------------------------------------------

TouchPoint* TouchPoint::touchPointWithParent(lumen::Node* parent) {
    // The parent only lends its size here; attaching the marker is left to the caller.
    auto* point = new TouchPoint();
    const bool ok = point->init();
    if (ok && parent) point->setContentSize(parent->getContentSize());
    point->setAnchorPoint(Vec2(0.f, 0.f));
    return lumen::finishCreate(point, ok);
}

// --- InputLayer ---------------------------------------------------------------------------------

InputLayer::InputLayer() { forgetAllMarkers(); }

InputLayer::~InputLayer() = default;

InputLayer* InputLayer::create() {
    auto* layer = new InputLayer();
    return lumen::finishCreate(layer, layer->init());
}

bool InputLayer::init() {
    if (!lumen::Layer::init()) return false;
    lumen::TouchOneByOneListener* listener = lumen::TouchOneByOneListener::create();
    // Without a listener the layer would get no touches at all, so init fails and reports it.
    if (!listener) return InitFailure::report(__PRETTY_FUNCTION__, "listener");
    listener->onTouchBegan = [this](lumen::Touch* t, lumen::Event* e) {
        return onTouchBegan(t, e);
    };
    listener->onTouchMoved = [this](lumen::Touch* t, lumen::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](lumen::Touch* t, lumen::Event* e) { onTouchEnded(t, e); };
    lumen::Director::getInstance()->getEventHub()->addListenerWithSceneGraphPriority(listener,
                                                                                     this);
    isStarted = false;
    touchStatus = TouchStatus::None;
    lastTouchPos = Vec2();
    hasLastTouchPos = false;
    // init clears the delegate, so it has to be set after create; until then every report is
    // skipped.
    touchDelegate = nullptr;
    return true;
}

// Expects the layer to be a grandchild of the scene: GameScene, one node, this layer. At any other
// depth, or while detached, the result is null and the game counts as not running.
GameScene* InputLayer::getGameScene() const {
    const lumen::Node* parent = getParent();
    return parent ? dynamic_cast<GameScene*>(parent->getParent()) : nullptr;
}

// True from the first tap until game over; both this layer's own flag and the scene must agree
// that play has begun.
bool InputLayer::isInGame() const {
    if (!isStarted) return false;
    const GameScene* scene = getGameScene();
    return scene && scene->getIsGameStart() && !scene->getIsGameOver();
}

void InputLayer::setTouchStatus(const Vec2& position, bool touching) {
    TouchStatus status = TouchStatus::None;
    if (touching) {
        const float half = lumen::Director::getInstance()->getWinSize().width * 0.5f;
        // The middle itself belongs to the left: with a width of 320, x = 160 is Left and x = 161
        // is Right.
        status = position.x <= half ? TouchStatus::Left : TouchStatus::Right;
    }
    // The delegate gets the status on every call, but changeTouchStatus only when it differs from
    // the last one. touchStatus is updated in between, so getTouchStatus already gives the new
    // value inside changeTouchStatus.
    if (touchDelegate) touchDelegate->setTouchStatus(status);
    if (status == touchStatus) return;
    touchStatus = status;
    if (touchDelegate) touchDelegate->changeTouchStatus(status);
}

void InputLayer::setTouchMoved(const Vec2& position) {
    // The first movement after init has nothing to compare with and reports a zero step. After
    // that, going from (100, 50) to (110, 45) reports (10, -5).
    const Vec2 delta = hasLastTouchPos ? position - lastTouchPos : Vec2();
    lastTouchPos = position;
    hasLastTouchPos = true;
    if (touchDelegate) touchDelegate->changeTouchMoved(delta);
}

void InputLayer::tryStartGame() {
    if (isStarted) return;
    GameScene* scene = getGameScene();
    if (!scene) return;
    // Set before gameStart, so a call that comes back here during the start does not start the
    // game twice. Without a scene the flag stays false and a later tap can try again.
    isStarted = true;
    scene->gameStart();
}

bool InputLayer::onTouchBegan(lumen::Touch* touch, lumen::Event*) {
    if (isInGame()) {
        const Vec2 position = touch->getLocation();
        if (touchDelegate) touchDelegate->touchBegan(position);
        setTouchStatus(position, true);
    }
    // The touch is claimed even before the game runs; an unclaimed touch would bring no
    // onTouchEnded, and that is where the first tap starts the game.
    return true;
}

void InputLayer::onTouchMoved(lumen::Touch* touch, lumen::Event*) {
    if (!isInGame()) return;
    const Vec2 position = touch->getLocation();
    if (touchDelegate) touchDelegate->touchMoved(position);
    // The half is updated before the step is reported, so a finger crossing the middle changes
    // side first.
    setTouchStatus(position, true);
    setTouchMoved(position);
}

void InputLayer::onTouchEnded(lumen::Touch* touch, lumen::Event*) {
    // The tap that starts the game is not reported to the delegate. After game over this branch is
    // taken too, but tryStartGame then does nothing because isStarted is still true.
    if (!isInGame()) {
        tryStartGame();
        return;
    }
    const Vec2 position = touch->getLocation();
    if (touchDelegate) touchDelegate->touchEnded(position);
    setTouchStatus(position, false);
}

void InputLayer::onTouchesBegan(const std::vector<lumen::Touch*>& touches, lumen::Event* event) {
    if (!isInGame()) return;
    if (touchDelegate) touchDelegate->touchesBegan(touches, event);
    for (lumen::Touch* touch : touches) {
        TouchPoint* marker = TouchPoint::touchPointWithParent(this);
        if (!marker) continue;
        const int id = touch->getId();
        removeMarker(id, nullptr, -1);  // an id that began twice keeps one marker
        marker->setTouchPos(touch->getLocation());
        marker->setTouchColor(touchColor(id));
        addChild(marker, 1);
        touchPointMap[id] = marker;
        touchIdOrder.push_back(id);
    }
    if (touchIdOrder.empty()) return;
    // Only the newest finger is reported as the current touch, even if several began in this call.
    const TouchPoint* current = markerOf(touchIdOrder.back());
    if (!current) return;
    const Vec2 position = current->getTouchPos();
    if (touchDelegate) touchDelegate->touchBegan(position);
    lumen::logMessage("%s position:%lf, %lf", __PRETTY_FUNCTION__, static_cast<double>(position.x),
                      static_cast<double>(position.y));
    setTouchStatus(position, true);
}

void InputLayer::onTouchesMoved(const std::vector<lumen::Touch*>& touches, lumen::Event* event) {
    if (!isInGame()) return;
    if (touchDelegate) touchDelegate->touchesMoved(touches, event);
    for (lumen::Touch* touch : touches) {
        // Fingers without a marker, such as those put down before the game began, are ignored.
        if (TouchPoint* marker = markerOf(touch->getId()))
            marker->setTouchPos(touch->getLocation());
    }
    if (touchIdOrder.empty()) return;
    const TouchPoint* current = markerOf(touchIdOrder.back());
    if (!current) return;
    const Vec2 position = current->getTouchPos();
    if (touchDelegate) touchDelegate->touchMoved(position);
    setTouchStatus(position, true);
    setTouchMoved(position);
}

void InputLayer::removeMarker(int touchId, Vec2* positionIfCurrent, int currentId) {
    TouchPoint* marker = markerOf(touchId);
    if (!marker) return;
    // The position has to be read before the erase below, which drops the map's hold on the
    // marker.
    if (positionIfCurrent && touchId == currentId) *positionIfCurrent = marker->getTouchPos();
    if (marker->getParent()) marker->removeFromParentAndCleanup(true);
    // Removing one entry is enough, because onTouchesBegan removes an id before adding it again.
    const auto first = std::find(touchIdOrder.begin(), touchIdOrder.end(), touchId);
    if (first != touchIdOrder.end()) touchIdOrder.erase(first);
    touchPointMap.erase(touchId);
}

void InputLayer::onTouchesEnded(const std::vector<lumen::Touch*>& touches, lumen::Event* event) {
    if (!isInGame()) {
        tryStartGame();
        return;
    }
    if (touchDelegate) touchDelegate->touchesEnded(touches, event);
    // Taken before the loop, since removing markers changes which id is last.
    const int currentId = touchIdOrder.empty() ? -1 : touchIdOrder.back();
    Vec2 endPosition;
    for (lumen::Touch* touch : touches) removeMarker(touch->getId(), &endPosition, currentId);
    if (touchPointMap.empty()) touchIdOrder.clear();
    if (!touchIdOrder.empty()) {
        // If fingers remain, the newest of them takes over and is reported as a fresh touch. With
        // ids 3 and 5 held and 5 lifted, touchBegan comes with the position of 3, and no
        // touchEnded is sent.
        if (const TouchPoint* next = markerOf(touchIdOrder.back())) {
            const Vec2 position = next->getTouchPos();
            if (touchDelegate) touchDelegate->touchBegan(position);
            setTouchStatus(position, true);
            return;
        }
    }
    if (touchDelegate) touchDelegate->touchEnded(endPosition);
    setTouchStatus(endPosition, false);
}

// Does not ask whether the game is running, so markers are dropped even if the touch is cancelled
// after game over.
void InputLayer::onTouchesCancelled(const std::vector<lumen::Touch*>& touches, lumen::Event*) {
    // A cancelled finger is gone: drop its marker so it is never taken for the current touch.
    for (lumen::Touch* touch : touches) removeMarker(touch->getId(), nullptr, -1);
    if (touchPointMap.empty()) touchIdOrder.clear();
}

size_t InputLayer::getActiveMarkerCount() { return touchPointMap.size(); }

// Null when no finger with this id is held; the layer side keeps ownership of the marker.
TouchPoint* InputLayer::getMarker(int touchId) { return markerOf(touchId); }
