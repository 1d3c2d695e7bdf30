#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/OffsetBox.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scheduler.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class ActionRunner;
class NodeGrid;
class Renderer;

// A node of the scene graph.
//
// Children are kept sorted by z-order, then by the order they were added. A parent retains its
// children. Position is the anchor point's place in the parent's space; rotation is in degrees
// clockwise. X and Y rotation turn the node's y and x axes separately, so they skew when they
// differ (X rotation 180 with Y rotation 0 mirrors the node vertically). Opacity and colour
// cascade: a node is drawn with its own values multiplied by its parent's displayed ones.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    static constexpr const char* kUpdateKey = "update";

    static Node* create();
    ~Node() override;

    virtual bool init() { return true; }

    // ---- Tree ----
    virtual void addChild(Node* child, int zOrder, int tag);
    void addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag : 0); }
    void addChild(Node* child) { addChild(child, child ? child->zOrder : 0); }
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void reorderChild(Node* child, int zOrder);

    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return children; }
    std::size_t getChildrenCount() const { return children.size(); }
    Node* getParent() const { return parent; }

    // ---- Identity ----
    int getTag() const { return tag; }
    void setTag(int t) { tag = t; }
    const std::string& getName() const { return name; }
    void setName(const std::string& n) { name = n; }
    int getZOrder() const { return zOrder; }
    void setZOrder(int z);

    // ---- Geometry ----
    virtual void setPosition(Vec2 p) {
        position = p;
        markTransformDirty();
    }
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    Vec2 getPosition() const { return position; }
    float getPositionX() const { return position.x; }
    float getPositionY() const { return position.y; }
    void setPositionX(float x) { setPosition(Vec2{x, position.y}); }
    void setPositionY(float y) { setPosition(Vec2{position.x, y}); }

    virtual void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchorPoint; }
    // Asked for by every transform worked out again, hence inline.
    Vec2 getAnchorPointInPoints() const {
        return {anchorPoint.x * contentSize.width, anchorPoint.y * contentSize.height};
    }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize; }

    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    // The common scale; meaningful when X and Y scale agree.
    float getScale() const { return scaleX; }
    float getScaleX() const { return scaleX; }
    float getScaleY() const { return scaleY; }

    // Sets X and Y rotation together.
    void setRotation(float degrees);
    float getRotation() const { return rotationX; }
    void setRotationX(float degrees);
    void setRotationY(float degrees);
    float getRotationX() const { return rotationX; }
    float getRotationY() const { return rotationY; }

    // Node space -> parent space. Kept until the node moves, turns, scales or changes its size
    // or anchor; asked for far more often than that (every box of every frame), hence inline.
    const AffineTransform& getNodeToParentTransform() const {
        if (transformDirty) {
            updateTransform();
        }
        return transform;
    }
    // Whether that transform only moves what it holds: neither turns, scales nor shears it
    // (a = d = 1, b = c = 0). Most containers and batches of a battle only move, if at all.
    bool transformOnlyMoves() const {
        if (shapeDirty) {
            updateShape();
        }
        return onlyMoves;
    }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content rectangle in the parent's space (smallest axis-aligned box around it): the
    // same floats as getNodeToParentTransform().applyToSize(getContentSize()), without working
    // the transform out for a node that only moved. Inline, so that a final class asking for
    // its own box pays no call.
    virtual Rect boundingBox() const {
        if (shapeDirty) {
            updateShape();
        }
        return ownBox.at(position - anchorOffset);
    }

    // ---- Look ----
    virtual void setVisible(bool v) { visible = v; }
    bool isVisible() const { return visible; }
    virtual void setOpacity(std::uint8_t o) { opacity = o; }
    std::uint8_t getOpacity() const { return opacity; }
    std::uint8_t getDisplayedOpacity() const;
    virtual void setColor(const Color3B& c) { color = c; }
    const Color3B& getColor() const { return color; }
    Color3B getDisplayedColor() const;

    // ---- Life cycle ----
    // A node runs while it is in the running scene's tree; its updates and actions only
    // advance while it runs.
    virtual void onEnter();
    virtual void onExit();
    // Stops every action and timer of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return running; }

    // ---- Actions ----
    // Actions and timers run through the installed NodeRuntime (engine/scene/NodeRuntime.h).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // ---- Timers ----
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    void schedule(Scheduler::Callback callback, const std::string& key, float interval = 0.0f,
                  unsigned repeat = Scheduler::kRepeatForever, float delay = 0.0f);
    // Calls `(self->*Method)(dt)` every frame, straight from the timer, `self` being this node
    // as a Self: the update of every bullet and enemy of a battle.
    template <class Self, void (Self::*Method)(float)> void scheduleMember(const std::string& key) {
        if (Scheduler* timers = scheduler("Node::schedule")) {
            timers->scheduleMember<Self, Method>(static_cast<Self*>(this), key, 0.0f,
                                                 Scheduler::kRepeatForever, 0.0f, !running);
        }
    }
    void scheduleOnce(Scheduler::Callback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // ---- Drawing ----
    // Draws children below zero, the node, then the other children. With a grid attached, all
    // of that goes into the grid's picture first, which is then drawn bent by the grid
    // (engine/scene/NodeGrid.h).
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld,
                       const Color4B& parentDisplayed);
    // Draws the node itself with its world transform and displayed colour and opacity.
    virtual void draw(Renderer& /*renderer*/, const AffineTransform& /*nodeToWorld*/,
                      const Color4B& /*displayed*/) {}

    // The grid the node is drawn through; null (the default) draws it plainly.
    void setGrid(NodeGrid* grid);
    NodeGrid* getGrid() const { return grid.get(); }

    // Raised whenever position, anchor, size, scale or rotation change.
    std::uint32_t getTransformVersion() const { return transformVersion; }
    // Raised whenever a child comes, goes or changes its place in the order, and whenever a
    // child's transform changes: boxes kept for every child in this node's space are still
    // right while this and the node's own transform version stay the same.
    std::uint64_t getChildrenVersion() const { return childrenVersion; }

protected:
    Node();
    // Every move of every node comes here, hence inline.
    void markTransformDirty() {
        transformDirty = true;
        ++transformVersion;
        if (parent) {
            ++parent->childrenVersion;
        }
    }

private:
    // The installed runtime's scheduler and action runner, or null when none is installed.
    // `request` names a call that starts something ("Node::runAction"): that one is lost then,
    // and says so in the assertion log.
    Scheduler* scheduler(const char* request = nullptr) const;
    ActionRunner* actionRunner(const char* request = nullptr) const;
    // Works the transform out again from position and the shape.
    void updateTransform() const;
    // Works out again what the transform and the box take from anchor, size, scale and
    // rotation: everything but the position.
    void updateShape() const;
    void markShapeDirty() {
        shapeDirty = true;
        markTransformDirty();
    }
    // The order of the children: by z-order, then by arrival.
    static bool comesBefore(const Node* a, const Node* b);
    void insertChild(Node* child);
    // The children below zero, the node itself, then the rest.
    void visitContents(Renderer& renderer, const AffineTransform& world, const Color4B& displayed);

    // What a node that only moves reads and writes of itself (its tag, its place, its box, the
    // flags of what is kept), first and side by side: every bullet of a battle moves and asks
    // for its box every frame, and these share one or two cache lines instead of five.
    int tag = kInvalidTag;
    Node* parent = nullptr;
    Vec2 position;
    // The shape: what the transform and the box keep while the node only moves. Most nodes
    // move every frame and keep their anchor, size, scale and rotation.
    mutable Vec2 anchorOffset; // the anchor's place in the parent's space, from the position
    mutable OffsetBox ownBox;
    mutable bool transformDirty = true;
    mutable bool shapeDirty = true;
    mutable bool onlyMoves = true; // transformOnlyMoves(), right whenever the shape is
    std::uint32_t transformVersion = 0;
    Size contentSize;

    std::vector<Node*> children;
    std::string name;
    int zOrder = 0;
    std::uint64_t orderOfArrival = 0;

    Vec2 anchorPoint;
    float scaleX = 1.0f, scaleY = 1.0f;
    float rotationX = 0.0f, rotationY = 0.0f;
    // Its turn and scale (a, b, c, d) are right whenever the shape is; its translation only
    // while the transform is clean.
    mutable AffineTransform transform;
    // The sines of the rotations, taken again only when a rotation changes: most nodes move
    // every frame and never turn.
    mutable float sinX = 0.0f, cosX = 1.0f, sinY = 0.0f, cosY = 1.0f;
    mutable bool rotationDirty = false;
    std::uint64_t childrenVersion = 0;

    bool visible = true;
    std::uint8_t opacity = 255;
    Color3B color = Color3B::white();
    bool running = false;
    RefPtr<NodeGrid> grid;
};

} // namespace engine
