// One frame of a busy battle's engine work: crafts spread over a few containers (layers and
// batches), each flying a back-and-forth MoveBy patrol inside a RepeatForever and turning a
// little in its own per-frame update; the director steps the action manager and the scheduler
// and visits the tree, which builds every node's world transform.
//
// The baseline does the same arithmetic on a plain array of structs: the patrol interpolation,
// the update, and the world transform of each craft from its container's. The ratio between
// the two is the engine's overhead per frame (reference counting, timers, action objects,
// virtual calls, tree walking).

#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kContainers = 10;
constexpr double kRadians = 3.14159265358979323846 / 180.0;

// Where craft i starts, which way it patrols and how fast it turns.
Vec2 startOf(int i) {
    return {static_cast<float>(i % 40) * 32.0f, static_cast<float>(i / 40)};
}
Vec2 patrolOf(int i) {
    return {static_cast<float>(i % 7) * 10.0f - 30.0f, -40.0f};
}
float spinOf(int i) {
    return static_cast<float>(i % 5) * 12.0f - 24.0f;
}
Vec2 containerPosition(int c) {
    return {static_cast<float>(c) * 3.0f, 0.0f};
}

class Craft : public Node {
public:
    static Craft* create(float spin) {
        auto* craft = new Craft(spin);
        craft->autorelease();
        return craft;
    }
    void update(float dt) override {
        age += dt;
        setRotation(getRotation() + spin * dt);
    }

private:
    explicit Craft(float s) : spin(s) {}
    float spin;
    float age = 0.0f;
};

void BattleFrame_Engine(benchmark::State& state) {
    const int crafts = static_cast<int>(state.range(0));
    Director& director = Director::getInstance();
    director.reset();
    NullRenderer renderer;
    director.setRenderer(&renderer);

    Scene* scene = Scene::create();
    std::vector<Node*> containers;
    for (int c = 0; c < kContainers; ++c) {
        Node* container = Node::create();
        container->setPosition(containerPosition(c));
        scene->addChild(container);
        containers.push_back(container);
    }
    for (int i = 0; i < crafts; ++i) {
        Craft* craft = Craft::create(spinOf(i));
        craft->setContentSize({32, 32});
        craft->setAnchorPoint({0.5f, 0.5f});
        craft->setPosition(startOf(i));
        MoveBy* out = MoveBy::create(1.0, patrolOf(i));
        craft->runAction(RepeatForever::create(Sequence::create(out, out->reverse())));
        craft->scheduleUpdate();
        containers[i % kContainers]->addChild(craft);
    }
    director.runWithScene(scene);
    director.mainLoop(kFrame);

    for (auto _ : state) {
        director.mainLoop(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * crafts);

    director.setRenderer(nullptr);
    director.reset();
}

// The same frame without the engine.
struct PlainCraft {
    float x, y;
    float startX, startY;
    float dx, dy;
    double elapsed;
    int leg;
    float rotationX;
    float rotationY;
    float spin;
    float age;
    AffineTransform world;
};

void BattleFrame_Baseline(benchmark::State& state) {
    const int crafts = static_cast<int>(state.range(0));
    std::vector<PlainCraft> all(crafts);
    for (int i = 0; i < crafts; ++i) {
        const Vec2 start = startOf(i);
        const Vec2 patrol = patrolOf(i);
        all[i] = {start.x, start.y, start.x, start.y,   patrol.x, patrol.y, 0.0,
                  0,       0.0f,    0.0f,    spinOf(i), 0.0f,     {}};
    }
    std::vector<AffineTransform> containerWorld(kContainers);
    for (int c = 0; c < kContainers; ++c) {
        const Vec2 p = containerPosition(c);
        containerWorld[c] = {1, 0, 0, 1, p.x, p.y};
    }

    for (auto _ : state) {
        const float dt = static_cast<float>(kFrame);
        for (int i = 0; i < crafts; ++i) {
            PlainCraft& craft = all[i];
            // The patrol: out for a second, back for a second.
            craft.elapsed += kFrame;
            if (craft.elapsed >= 1.0) {
                craft.x = craft.startX + craft.dx;
                craft.y = craft.startY + craft.dy;
                craft.elapsed -= 1.0;
                craft.leg ^= 1;
                craft.startX = craft.x;
                craft.startY = craft.y;
                craft.dx = -craft.dx;
                craft.dy = -craft.dy;
            }
            craft.x = static_cast<float>(craft.startX + craft.dx * craft.elapsed);
            craft.y = static_cast<float>(craft.startY + craft.dy * craft.elapsed);
            // The update.
            craft.age += dt;
            craft.rotationX += craft.spin * dt;
            craft.rotationY = craft.rotationX;
            // The world transform about the centre of a 32 x 32 box. Like a node, it turns the
            // x axis by the Y rotation and the y axis by the X rotation.
            const double ry = craft.rotationY * kRadians;
            const double rx = craft.rotationX * kRadians;
            const float a = static_cast<float>(std::cos(ry));
            const float b = static_cast<float>(-std::sin(ry));
            const float c = static_cast<float>(std::sin(rx));
            const float d = static_cast<float>(std::cos(rx));
            const AffineTransform local{
                a, b, c, d, craft.x - (a * 16 + c * 16), craft.y - (b * 16 + d * 16)};
            craft.world = containerWorld[i % kContainers] * local;
        }
        benchmark::DoNotOptimize(all.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * crafts);
}

BENCHMARK(BattleFrame_Baseline)->Arg(1000)->Arg(4000);
BENCHMARK(BattleFrame_Engine)->Arg(1000)->Arg(4000);

} // namespace
