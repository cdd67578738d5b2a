#include "Node.h"

#include <algorithm>
#include <cmath>

#include "ActionManager.h"
#include "Director.h"
#include "EventHub.h"
#include "Log.h"
#include "Painter.h"
#include "Scheduler.h"
#include "ShaderCache.h"

namespace lumen {

namespace {
// Order of adding across all nodes; only its order among siblings matters. 64 bits: never
// wraps, so a child added later always sorts after its older siblings.
uint64_t nextArrival = 0;

ActionManager* actions() { return Director::getInstance()->getActionManager(); }
Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
EventHub* events() { return Director::getInstance()->getEventHub(); }

uint8_t multiply(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }
}  // namespace

uint64_t Node::treeVersion_ = 1;
uint64_t Node::geometryVersion_ = 1;

Node::Node() = default;

Node* Node::create() {
    Node* node = new Node();
    return finishCreate(node, node->init());
}

bool Node::init() { return true; }

// Without a director (after a reset) nothing is registered for the node any more.
Node::~Node() {
    if (Director* director = Director::getExistingInstance()) {
        director->getEventHub()->removeListenersForNode(this);
        director->getActionManager()->removeAllActionsFromDestroyedTarget(this);
        director->getScheduler()->unscheduleAllForTarget(this);
    }
    std::vector<Node*> children;
    children.swap(children_);
    if (!children.empty()) ++treeVersion_;
    for (Node* child : children) {
        child->parent_ = nullptr;
        child->release();
    }
    if (shader_) shader_->release();
}

// --- tree -------------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->tag_ : kDefaultTag);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child || child == this || child->parent_) {
        logMessage("Node::addChild: a null node, the node itself or a node that has a parent");
        return;
    }
    insertChild(child, localZOrder, tag);
    if (running_) {
        child->onEnter();
        if (entryFinished_ && child->parent_ == this) child->onEntryFinished();
    }
}

void Node::insertChild(Node* child, int localZOrder, int tag) {
    child->retain();
    child->parent_ = this;
    child->localZ_ = localZOrder;
    child->tag_ = tag;
    child->arrival_ = ++nextArrival;
    child->leaving_ = false;
    children_.push_back(child);
    childrenDirty_ = true;
    ++treeVersion_;
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren())
        if (child->tag_ == tag) return child;
    return nullptr;
}

std::vector<Node*> Node::retainedChildren() const {
    std::vector<Node*> children = getChildren();
    for (Node* child : children) child->retain();
    return children;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::runLeavingHooks(Node* child, bool cleanup) {
    if (child->running_) {
        child->onExitStarted();
        child->onExit();
    }
    if (cleanup) child->cleanup();
}

void Node::detachChild(Node* child, bool cleanup) {
    child->retain();  // its hooks may remove it themselves
    runLeavingHooks(child, cleanup);
    if (child->parent_ == this) unlinkChild(child);
    child->release();
}

void Node::unlinkChild(Node* child) {
    const auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->leaving_ = false;
    ++treeVersion_;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

// The children's hooks run one by one with the list intact; then those still here go in one
// pass, so a large family leaves in time proportional to its size. Children that the hooks add
// go in the next round.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) {
        const std::vector<Node*> leaving = retainedChildren();
        for (Node* child : leaving) {
            if (child->parent_ != this) continue;
            runLeavingHooks(child, cleanup);
            if (child->parent_ == this) child->leaving_ = true;
        }
        std::vector<Node*> gone;
        size_t kept = 0;
        for (Node* child : children_) {
            if (child->leaving_)
                gone.push_back(child);
            else
                children_[kept++] = child;
        }
        children_.resize(kept);
        if (!gone.empty()) ++treeVersion_;
        for (Node* child : gone) {
            child->leaving_ = false;
            child->parent_ = nullptr;
            child->release();
        }
        for (Node* child : leaving) child->release();
    }
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child && child->parent_ == this) child->setLocalZOrder(localZOrder);
}

void Node::setLocalZOrder(int z) {
    localZ_ = z;
    if (!parent_) return;
    parent_->childrenDirty_ = true;
    ++treeVersion_;
}

void Node::setGlobalZOrder(float z) {
    if (z == globalZ_) return;
    globalZ_ = z;
    ++treeVersion_;
}

// --- geometry ---------------------------------------------------------------------------------

void Node::geometryChanged() {
    localDirty_ = true;
    ++geometryVersion_;
}

void Node::setPosition(const Vec2& position) {
    position_ = position;
    geometryChanged();
}
void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
    geometryChanged();
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    geometryChanged();
}
void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    geometryChanged();
}
void Node::setScale(float scale) {
    scaleX_ = scale;
    scaleY_ = scale;
    geometryChanged();
}
void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}
void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    geometryChanged();
}
void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    geometryChanged();
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
    geometryChanged();
}

void Node::refreshLocal() const {
    if (!localDirty_) return;
    Transform t = Transform::translation(position_.x, position_.y);
    if (rotation_ != 0.f) t = t * Transform::rotation(rotation_);
    if (scaleX_ != 1.f || scaleY_ != 1.f) t = t * Transform::scaling(scaleX_, scaleY_);
    if (!ignoreAnchor_)
        t = t * Transform::translation(-anchor_.x * contentSize_.width,
                                       -anchor_.y * contentSize_.height);
    local_ = t;
    boundingBox_ = t.applyToRect(Rect(0.f, 0.f, contentSize_.width, contentSize_.height));
    localDirty_ = false;
}

// Any change of geometry or parentage anywhere may move this node, so both versions must match.
// The product runs from the node up to the root, as it always has, so kept and fresh values
// are the same to the bit.
void Node::refreshWorld() const {
    if (worldGeometryVersion_ == geometryVersion_ && worldTreeVersion_ == treeVersion_) return;
    Transform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    world_ = t;
    worldInverse_ = t.inverse();
    worldGeometryVersion_ = geometryVersion_;
    worldTreeVersion_ = treeVersion_;
}

Transform Node::getNodeToParentTransform() const {
    refreshLocal();
    return local_;
}

Transform Node::getNodeToWorldTransform() const {
    refreshWorld();
    return world_;
}

Transform Node::getWorldToNodeTransform() const {
    refreshWorld();
    return worldInverse_;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) -
           Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(
        nodePoint + Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height));
}

Rect Node::getBoundingBox() const {
    refreshLocal();
    return boundingBox_;
}

// --- appearance -------------------------------------------------------------------------------

void Node::setVisible(bool visible) { visible_ = visible; }
void Node::setOpacity(uint8_t opacity) { opacity_ = opacity; }
void Node::setColor(const Color3B& color) { color_ = color; }

uint8_t Node::getDisplayedOpacity() const {
    if (parent_ && parent_->cascadeOpacity_)
        return multiply(opacity_, parent_->getDisplayedOpacity());
    return opacity_;
}

Color3B Node::getDisplayedColor() const {
    if (parent_ && parent_->cascadeColor_) {
        const Color3B p = parent_->getDisplayedColor();
        return Color3B(multiply(color_.r, p.r), multiply(color_.g, p.g), multiply(color_.b, p.b));
    }
    return color_;
}

void Node::setShaderProgram(ShaderProgram* program) {
    if (program == shader_) return;
    if (program) program->retain();
    if (shader_) shader_->release();
    shader_ = program;
}

// --- life cycle -------------------------------------------------------------------------------
// Each hook walks a retained copy of the children: a hook may add or remove nodes.

void Node::onEnter() {
    running_ = true;
    for (Node* child : retainedChildren()) {
        if (child->parent_ == this) child->onEnter();
        child->release();
    }
}

void Node::onEntryFinished() {
    entryFinished_ = true;
    for (Node* child : retainedChildren()) {
        if (child->parent_ == this) child->onEntryFinished();
        child->release();
    }
}

void Node::onExitStarted() {
    entryFinished_ = false;
    for (Node* child : retainedChildren()) {
        if (child->parent_ == this) child->onExitStarted();
        child->release();
    }
}

void Node::onExit() {
    running_ = false;
    entryFinished_ = false;
    // Only a running node gets callbacks, so the hub holds it from here if one is under way.
    if (Director* director = Director::getExistingInstance())
        director->getEventHub()->holdWhileCalledBack(this);
    for (Node* child : retainedChildren()) {
        if (child->parent_ == this) child->onExit();
        child->release();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    events()->removeListenersForNode(this);
    for (Node* child : retainedChildren()) {
        if (child->parent_ == this) child->cleanup();
        child->release();
    }
}

void Node::pause() { paused_ = true; }
void Node::resume() { paused_ = false; }

// --- actions ----------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (action) actions()->addAction(action, this);
    return action;
}

void Node::stopAction(Action* action) {
    if (action) actions()->removeAction(action);
}

void Node::stopActionByTag(int tag) { actions()->removeActionByTag(tag, this); }
void Node::stopAllActions() { actions()->removeAllActionsFromTarget(this); }
Action* Node::getActionByTag(int tag) const { return actions()->getActionByTag(tag, this); }
int Node::getNumberOfRunningActions() const {
    return actions()->getNumberOfRunningActionsInTarget(this);
}

// --- schedules --------------------------------------------------------------------------------

void Node::scheduleUpdate() { scheduler()->scheduleUpdate(this); }
void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }
void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    scheduler()->schedule(this, key, std::move(callback), interval);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    scheduler()->schedule(this, key, std::move(callback), delay, 1);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(this, key); }
bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(this, key); }
void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

// --- drawing ----------------------------------------------------------------------------------

// Drawn by global drawing order first, then in the tree's drawing order.
void Node::visit(Painter& painter) const {
    if (!visible_) return;
    std::vector<DrawItem> items;
    visitTree(items, getNodeToWorldTransform(), getDisplayedOpacity());
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.node->globalZ_ < b.node->globalZ_;
    });
    for (const DrawItem& item : items) item.node->draw(painter, item.world, item.opacity);
}

void Node::visitTree(std::vector<DrawItem>& items, const Transform& world, uint8_t opacity) const {
    const std::vector<Node*>& children = getChildren();
    auto visitChild = [&](const Node* child) {
        if (!child->visible_) return;
        const uint8_t childOpacity =
            cascadeOpacity_ ? multiply(child->opacity_, opacity) : child->opacity_;
        child->visitTree(items, world * child->getNodeToParentTransform(), childOpacity);
    };
    size_t i = 0;
    for (; i < children.size() && children[i]->localZ_ < 0; ++i) visitChild(children[i]);
    items.push_back({this, world, opacity});
    for (; i < children.size(); ++i) visitChild(children[i]);
}

void Node::draw(Painter&, const Transform&, uint8_t) const {}

}  // namespace lumen
