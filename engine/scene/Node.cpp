/*
 * Keeps a tree of nodes and derives from it where each node stands, how it looks, whether it runs
 * and when it is drawn. Geometry setters only mark cached values as dirty; the next reader works
 * them out, and a plain move leaves the costlier shape part alone. Entering and leaving the
 * running tree passes from parent to children and resumes or pauses timers and actions, which live
 * in the installed runtime with the node as their target. Drawing also goes downwards, carrying
 * the world transform and the multiplied colour along. Removal and drawing both rely on the child
 * list staying sorted.
 */
#include "engine/scene/Node.h"

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/ActionRunner.h"
#include "engine/scene/NodeGrid.h"
#include "engine/scene/NodeRuntime.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One counter serves all parents, so two insertions do not share a number, and the later one has
// the higher number.
std::uint64_t nextOrderOfArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

// Asking for a timer or an action without a runtime loses the request, which is worth a log
// line; stopping or looking up has nothing to do then and stays quiet.
NodeRuntime* runtimeFor(const char* request) {
    return request ? NodeRuntime::required(request) : NodeRuntime::installed();
}

// Multiplies two values where 255 means one, rounding to the nearest: 100 and 150 give (15000 +
// 127) / 255 = 59, where plain division would give 58. A factor of 255 leaves the other value
// unchanged.
std::uint8_t multiply(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
}

} // namespace

Node* Node::create() {
    return created(new Node(), &Node::init);
}

Node::Node() = default;

Node::~Node() {
    // A node released without cleanup must not leave timers or actions pointing at it.
    unscheduleAllSelectors();
    stopAllActions();
    for (Node* child : children) {
        // A child held by someone else outlives this node. Its next move would raise the version
        // counter of a dead parent if the pointer stayed.
        child->parent = nullptr;
        child->release();
    }
}

Scheduler* Node::scheduler(const char* request) const {
    NodeRuntime* runtime = runtimeFor(request);
    return runtime ? &runtime->getScheduler() : nullptr;
}

ActionRunner* Node::actionRunner(const char* request) const {
    NodeRuntime* runtime = runtimeFor(request);
    return runtime ? &runtime->getActionRunner() : nullptr;
}

// ---- Tree ----

bool Node::comesBefore(const Node* a, const Node* b) {
    return a->zOrder != b->zOrder ? a->zOrder < b->zOrder : a->orderOfArrival < b->orderOfArrival;
}

void Node::insertChild(Node* child) {
    // The child's z-order and arrival number must be set before this, as they decide its place.
    // With children at z 0, 0 and 5, a newcomer at z 0 goes to index 2, after its equals.
    children.insert(std::upper_bound(children.begin(), children.end(), child, comesBefore), child);
    ++childrenVersion;
}

void Node::addChild(Node* child, int z, int childTag) {
    if (!child) {
        return;
    }
    if (child->parent) {
        // Adding a node that already has a parent is a programming error; keep the tree sane.
        return;
    }
    child->retain();
    child->parent = this;
    child->tag = childTag;
    child->zOrder = z;
    child->orderOfArrival = nextOrderOfArrival();
    insertChild(child);
    // Entering comes last, when the child is already listed and has its parent, so an onEnter
    // override can look up the tree. Under a parent that is not running, the child waits for the
    // parent's own onEnter.
    if (running) {
        child->onEnter();
    }
}

void Node::removeChild(Node* child, bool doCleanup) {
    if (!child || child->parent != this) {
        return;
    }
    // The exit and cleanup overrides, and the release below, may drop the other references; this
    // one keeps the child valid to the end of the function.
    RefPtr<Node> keep(child);
    if (child->running) {
        child->onExit();
    }
    if (doCleanup) {
        child->cleanup();
    }
    // The list is sorted by z-order and arrival, which no two children share: a batch of a few
    // hundred bullets loses one or more every frame.
    auto it = std::lower_bound(children.begin(), children.end(), child, comesBefore);
    // The search comes after onExit and cleanup because those may have changed the list. If they
    // already removed this child, it is not found here and is not released a second time.
    if (it != children.end() && *it == child) {
        children.erase(it);
        ++childrenVersion;
        child->parent = nullptr;
        child->release();
    }
}

void Node::removeChildByTag(int childTag, bool doCleanup) {
    removeChild(getChildByTag(childTag), doCleanup);
}

void Node::removeAllChildren(bool doCleanup) {
    std::vector<Node*> removed;
    // The list is emptied first, so exit and cleanup code may add or remove children without
    // disturbing this loop. A child that removes itself meanwhile is no longer found in the list,
    // so its one release remains the one below.
    removed.swap(children);
    ++childrenVersion;
    for (Node* child : removed) {
        if (child->running) {
            child->onExit();
        }
        if (doCleanup) {
            child->cleanup();
        }
        child->parent = nullptr;
        child->release();
    }
}

void Node::removeFromParent(bool doCleanup) {
    if (parent) {
        // If the parent held the last reference, this node is destroyed within the call, so
        // neither this function nor its caller may use it afterwards.
        parent->removeChild(this, doCleanup);
    }
}

// Moves the child behind its equals even when z stays the same: with A and B both at 0, reordering
// A to 0 gives B, A. The parent's reference is kept throughout, so there is no retain or release.
// A node that is not a child here is ignored.
void Node::reorderChild(Node* child, int z) {
    auto it = std::find(children.begin(), children.end(), child);
    if (it == children.end()) {
        return;
    }
    // The child leaves the list before its sort keys change; otherwise the list would be out of
    // order while insertChild searches it.
    children.erase(it);
    ++childrenVersion;
    child->zOrder = z;
    child->orderOfArrival = nextOrderOfArrival();
    insertChild(child);
}

void Node::setZOrder(int z) {
    if (parent) {
        parent->reorderChild(this, z);
    } else {
        // Without a parent there is no list to sort; the value is kept for the addChild overload
        // that takes no z-order.
        zOrder = z;
    }
}

// Tags need not be unique: the first match in drawing order wins. With no match the result is
// null, which removeChild accepts and ignores.
Node* Node::getChildByTag(int childTag) const {
    for (Node* child : children) {
        if (child->tag == childTag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& childName) const {
    for (Node* child : children) {
        if (child->name == childName) {
            return child;
        }
    }
    return nullptr;
}

// ---- Geometry ----

void Node::setAnchorPoint(Vec2 anchor) {
    anchorPoint = anchor;
    markShapeDirty();
}

void Node::setContentSize(const Size& size) {
    contentSize = size;
    markShapeDirty();
}

void Node::setScale(float s) { setScale(s, s); }

void Node::setScale(float sx, float sy) {
    scaleX = sx;
    scaleY = sy;
    markShapeDirty();
}

void Node::setScaleX(float sx) { setScale(sx, scaleY); }
void Node::setScaleY(float sy) { setScale(scaleX, sy); }

void Node::setRotation(float degrees) {
    rotationX = rotationY = degrees;
    rotationDirty = true;
    markShapeDirty();
}

void Node::setRotationX(float degrees) {
    rotationX = degrees;
    rotationDirty = true;
    markShapeDirty();
}

void Node::setRotationY(float degrees) {
    rotationY = degrees;
    rotationDirty = true;
    markShapeDirty();
}

// Splits the work so that a node that only moved costs two subtractions. For a 100 x 40 node with
// anchor (0.5, 0.5), unturned and unscaled, anchorOffset is (50, 20), so position (200, 100) gives
// a translation of (150, 80).
void Node::updateTransform() const {
    if (shapeDirty) {
        updateShape();
    }
    transform.tx = position.x - anchorOffset.x;
    transform.ty = position.y - anchorOffset.y;
    transformDirty = false;
}

void Node::updateShape() const {
    if (rotationDirty) {
        constexpr double kRadians = 3.14159265358979323846 / 180.0;
        // Clockwise rotation in a y-up space. The x axis turns by the Y rotation and the y axis
        // by the X rotation.
        sinX = 0.0f;
        cosX = 1.0f;
        if (rotationX != 0.0f) {
            sinX = static_cast<float>(std::sin(rotationX * kRadians));
            cosX = static_cast<float>(std::cos(rotationX * kRadians));
        }
        // Equal rotations, the usual case, share one sine and cosine; the second pair is worked
        // out only when the node skews.
        sinY = sinX;
        cosY = cosX;
        if (rotationY != rotationX) {
            sinY = static_cast<float>(std::sin(rotationY * kRadians));
            cosY = static_cast<float>(std::cos(rotationY * kRadians));
        }
        rotationDirty = false;
    }
    // A point (x, y) goes to (a * x + c * y, b * x + d * y). At unit scale and 90 degrees, (1, 0)
    // lands at about (0, -1), which is clockwise with y pointing up.
    const float a = cosY * scaleX;
    const float b = -sinY * scaleX;
    const float c = sinX * scaleY;
    const float d = cosX * scaleY;
    const Vec2 anchor = getAnchorPointInPoints();
    transform.a = a;
    transform.b = b;
    transform.c = c;
    transform.d = d;
    // The comparison is exact on purpose: rotation 0 skips the trigonometry and yields precisely 0
    // and 1. A rotation of 360 leaves a tiny sine and so does not count as only moving.
    onlyMoves = a == 1.0f && b == 0.0f && c == 0.0f && d == 1.0f;
    anchorOffset = {a * anchor.x + c * anchor.y, b * anchor.x + d * anchor.y};
    // The box needs the turn and scale just stored, so it follows them. It leaves out the
    // position, which boundingBox adds when asked, and so survives a move.
    ownBox = OffsetBox::of(transform, contentSize);
    shapeDirty = false;
}

// Nothing is cached at this level: each call walks up to the root. A parent's transform goes on
// the left because it applies after the child's.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent; p; p = p->parent) {
        t = p->getNodeToParentTransform() * t;
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// ---- Look ----

std::uint8_t Node::getDisplayedOpacity() const {
    // Walks to the root on each call. Opacity 128 under a parent displayed at 128 gives 64.
    // Drawing does not use this; visit hands the multiplied values down instead.
    return parent ? multiply(opacity, parent->getDisplayedOpacity()) : opacity;
}

Color3B Node::getDisplayedColor() const {
    if (!parent) {
        return color;
    }
    Color3B p = parent->getDisplayedColor();
    return {multiply(color.r, p.r), multiply(color.g, p.g), multiply(color.b, p.b)};
}

// ---- Life cycle ----

void Node::onEnter() {
    // Set before anything else, so that timers and actions started while the children enter are
    // not handed over as paused.
    running = true;
    resumeSchedulerAndActions();
    // Loops over a retained copy, because an onEnter override may add or remove children. The test
    // below skips those that have left and those that addChild has already entered.
    for (Node* child : std::vector<RefPtr<Node>>(children.begin(), children.end())) {
        if (child->parent == this && !child->running) {
            child->onEnter();
        }
    }
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children exit, so a child added from one of their overrides is not
    // entered into a tree that is leaving. Timers and actions are only paused here and go on at
    // the next onEnter.
    running = false;
    for (Node* child : std::vector<RefPtr<Node>>(children.begin(), children.end())) {
        if (child->running) {
            child->onExit();
        }
    }
}

// Covers the whole subtree but detaches nothing and leaves the running flag alone. The copy of the
// list again allows for overrides that change it.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    for (Node* child : std::vector<RefPtr<Node>>(children.begin(), children.end())) {
        child->cleanup();
    }
}

// ---- Actions ----

Action* Node::runAction(Action* action) {
    if (ActionRunner* actions = actionRunner("Node::runAction")) {
        // On a node that is not running the action is handed over as paused; onEnter resumes it.
        actions->addAction(action, this, !running);
    }
    // Returned even when no runtime took the action, so the result does not tell whether it was
    // started.
    return action;
}

void Node::stopAllActions() {
    if (ActionRunner* actions = actionRunner()) {
        actions->removeAllActionsFromTarget(this);
    }
}

void Node::stopAction(Action* action) {
    if (ActionRunner* actions = actionRunner()) {
        actions->removeAction(action);
    }
}

void Node::stopActionByTag(int actionTag) {
    if (ActionRunner* actions = actionRunner()) {
        actions->removeActionByTag(actionTag, this);
    }
}

Action* Node::getActionByTag(int actionTag) const {
    ActionRunner* actions = actionRunner();
    return actions ? actions->getActionByTag(actionTag, this) : nullptr;
}

std::size_t Node::getNumberOfRunningActions() const {
    ActionRunner* actions = actionRunner();
    return actions ? actions->getNumberOfRunningActionsInTarget(this) : 0;
}

// ---- Timers ----

void Node::scheduleUpdate() {
    if (Scheduler* timers = scheduler("Node::scheduleUpdate")) {
        // The callback holds a bare pointer to this node, without a reference, which is why the
        // destructor must unschedule it.
        timers->schedule([this](float dt) { update(dt); }, this, kUpdateKey, 0.0f,
                         Scheduler::kRepeatForever, 0.0f, !running);
    }
}

void Node::unscheduleUpdate() {
    if (Scheduler* timers = scheduler()) {
        timers->unschedule(kUpdateKey, this);
    }
}

void Node::schedule(Scheduler::Callback callback, const std::string& key, float interval,
                    unsigned repeat, float delay) {
    if (Scheduler* timers = scheduler("Node::schedule")) {
        timers->schedule(std::move(callback), this, key, interval, repeat, delay, !running);
    }
}

void Node::scheduleOnce(Scheduler::Callback callback, float delay, const std::string& key) {
    // Interval 0 and repeat 0 leave the delay alone to time the single call.
    schedule(std::move(callback), key, 0.0f, 0, delay);
}

void Node::unschedule(const std::string& key) {
    if (Scheduler* timers = scheduler()) {
        timers->unschedule(key, this);
    }
}

bool Node::isScheduled(const std::string& key) const {
    Scheduler* timers = scheduler();
    return timers && timers->isScheduled(key, this);
}

void Node::unscheduleAllSelectors() {
    if (Scheduler* timers = scheduler()) {
        timers->unscheduleAllForTarget(this);
    }
}

void Node::pauseSchedulerAndActions() {
    if (NodeRuntime* runtime = NodeRuntime::installed()) {
        runtime->getScheduler().pauseTarget(this);
        runtime->getActionRunner().pauseTarget(this);
    }
}

void Node::resumeSchedulerAndActions() {
    if (NodeRuntime* runtime = NodeRuntime::installed()) {
        runtime->getScheduler().resumeTarget(this);
        runtime->getActionRunner().resumeTarget(this);
    }
}

// ---- Drawing ----

void Node::setGrid(NodeGrid* g) {
    grid = g;
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                 const Color4B& parentDisplayed) {
    // Hides the whole subtree, since the children are reached only through this function.
    if (!visible) {
        return;
    }
    const AffineTransform world = parentToWorld * getNodeToParentTransform();
    const Color4B displayed{multiply(color.r, parentDisplayed.r),
                            multiply(color.g, parentDisplayed.g),
                            multiply(color.b, parentDisplayed.b),
                            multiply(opacity, parentDisplayed.a)};
    if (grid) {
        // Kept alive in case a draw detaches it.
        RefPtr<NodeGrid> drawing = grid;
        // When the capture cannot begin, the node falls through to plain drawing below.
        if (drawing->beginCapture(renderer, contentSize)) {
            // The picture is the subtree in the node's own space at full colour; the bent
            // picture then takes the node's place, colour and opacity, so a fading layer fades
            // as one picture.
            visitContents(renderer.getTextureOwner(), AffineTransform::identity(),
                          Color4B{255, 255, 255, 255});
            drawing->endCapture(renderer);
            drawing->draw(renderer, world, displayed);
            return;
        }
    }
    visitContents(renderer, world, displayed);
}

void Node::visitContents(Renderer& renderer, const AffineTransform& world,
                         const Color4B& displayed) {
    // One index runs through both loops. With children at z -2, -1, 0 and 3, the first two are
    // drawn behind the node and the other two over it, which works only because the list is
    // sorted.
    std::size_t i = 0;
    for (; i < children.size() && children[i]->zOrder < 0; ++i) {
        children[i]->visit(renderer, world, displayed);
    }
    draw(renderer, world, displayed);
    for (; i < children.size(); ++i) {
        children[i]->visit(renderer, world, displayed);
    }
}

} // namespace engine
