#pragma once
// The scene-graph node: children in drawing order, transform, life cycle hooks, actions and
// schedules. A node owns its children (one reference each).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "RefCounted.h"
#include "Types.h"

namespace lumen {

class Action;
class Painter;
class ShaderProgram;

class Node : public RefCounted {
public:
    static constexpr int kDefaultTag = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // Class name as the trace and the harness show it ("Node", "Sprite", "GameScene", ...).
    virtual const char* getClassName() const { return "Node"; }

    // --- tree ---------------------------------------------------------------------------------
    // Adding to a running parent enters the child at once.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    // First child (in drawing order) with the tag, or null.
    Node* getChildByTag(int tag) const;
    // Sorted by local drawing order, then by order of adding.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // Running the child's exit hooks; with cleanup its actions, schedules and listeners die.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    void reorderChild(Node* child, int localZOrder);

    // --- geometry -----------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    // Scenes and layers place their bottom-left corner at the position whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale (callers use it where both are equal).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // translate(position) · rotate · scale · translate(−anchor × size). The transforms below are
    // kept until the node's geometry, or any node's geometry or parentage, changes.
    Transform getNodeToParentTransform() const;
    Transform getNodeToWorldTransform() const;
    Transform getWorldToNodeTransform() const;
    // World points to node space (origin at the content's bottom-left corner) and back.
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // As above, measured from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The node's own content rectangle in its parent's space (rotation and scale included,
    // children not).
    Rect getBoundingBox() const;

    // --- appearance ---------------------------------------------------------------------------
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    // Own opacity times the parent's displayed opacity when cascading is on.
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    void setGlobalZOrder(float z);
    float getGlobalZOrder() const { return globalZ_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // Shader slot; nothing is drawn with it on the host.
    void setShaderProgram(ShaderProgram* program);
    ShaderProgram* getShaderProgram() const { return shader_; }

    // --- life cycle ---------------------------------------------------------------------------
    // Recursive through the children; overrides call the base.
    virtual void onEnter();
    virtual void onEntryFinished();
    virtual void onExitStarted();
    virtual void onExit();
    // Stops actions and schedules and drops listeners, recursively.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // Node-level pause of actions, schedules and listeners (besides the director's pause).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // --- actions ------------------------------------------------------------------------------
    // Actions added before the node runs start when it enters.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const;

    // --- schedules ----------------------------------------------------------------------------
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // First fire one interval after scheduling; an interval of 0 fires every frame.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // --- drawing (host capture) ---------------------------------------------------------------
    // Visits visible nodes in drawing order (global drawing order first), calling draw with the
    // world transform and the displayed opacity.
    void visit(Painter& painter) const;
    virtual void draw(Painter& painter, const Transform& world, uint8_t opacity) const;

    // Drawing-order traversal index, refreshed by the event hub; used for touch priority.
    unsigned getOrderOfArrival() const { return orderOfArrival_; }

protected:
    Node();
    void sortChildren() const;
    void setParent(Node* parent) { parent_ = parent; }

private:
    friend class EventHub;
    friend class FadeTransition;
    // Bumped by every change of any tree's shape or drawing order: the event hub keeps its
    // touch order until it moves.
    static uint64_t treeVersion_;
    // Bumped by every change of any node's own geometry; with the tree version it tells when
    // kept world transforms are out of date.
    static uint64_t geometryVersion_;
    // Links the child without running its hooks.
    void insertChild(Node* child, int localZOrder, int tag);
    void detachChild(Node* child, bool cleanup);
    // The exit hooks of a child that is leaving, and its cleanup when asked.
    static void runLeavingHooks(Node* child, bool cleanup);
    // Unlinks and releases the child without running its hooks.
    void unlinkChild(Node* child);
    // The children in drawing order, each retained (hooks may change the list meanwhile).
    std::vector<Node*> retainedChildren() const;
    struct DrawItem {
        const Node* node;
        Transform world;
        uint8_t opacity;
    };
    void visitTree(std::vector<DrawItem>& items, const Transform& world, uint8_t opacity) const;
    // Marks the node's own transform (and so every world transform) out of date.
    void geometryChanged();
    void refreshLocal() const;
    void refreshWorld() const;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    mutable bool localDirty_ = true;  // beside the position, which moves every frame
    Vec2 position_;
    Vec2 anchor_;
    bool ignoreAnchor_ = false;
    Size contentSize_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;
    // Read for every listener on every touch: kept near each other.
    mutable Rect boundingBox_;
    bool visible_ = true;
    bool running_ = false;
    bool paused_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    int localZ_ = 0;
    uint64_t arrival_ = 0;  // order of adding among siblings
    float globalZ_ = 0.f;
    int tag_ = kDefaultTag;
    std::string name_;
    void* userData_ = nullptr;
    ShaderProgram* shader_ = nullptr;
    bool entryFinished_ = false;  // between onEntryFinished and onExitStarted
    bool leaving_ = false;        // its hooks ran inside removeAllChildrenWithCleanup
    mutable unsigned orderOfArrival_ = 0;
    // Kept transforms; hit tests ask for them once per listener on every touch.
    mutable Transform local_;
    mutable Transform world_;
    mutable uint64_t worldGeometryVersion_ = 0;  // the versions world_ was computed at
    mutable uint64_t worldTreeVersion_ = 0;
    mutable Transform worldInverse_;
};

}  // namespace lumen
