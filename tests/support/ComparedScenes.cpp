/*
 * Builds small node trees whose pictures are computed in code, so they need no image file and hold
 * the same values on every run. The scene functions start from a bare root and return it for the
 * caller to visit. Four of the five add a scaled backdrop first, so that what follows is blended
 * over it. Place, angle, scale, tint and opacity come from the loop index, with no clock or random
 * numbers.
 */
#include "tests/support/ComparedScenes.h"

#include "engine/scene/NodeGrid.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace test_support {

using engine::Color3B;
using engine::Node;
using engine::Sprite;
using engine::Vec2;

engine::Texture* comparisonPicture(int wide, int high) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(wide) * high * 4);
    const float cx = wide / 2.0f;
    const float cy = high / 2.0f;
    for (int y = 0; y < high; ++y) {
        for (int x = 0; x < wide; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * wide + x) * 4];
            // Runs from 0 to exactly 255 at the last column: with 96 columns, x = 47 gives 126 and
            // x = 95 gives 255. The max keeps a picture one texel wide from dividing by zero.
            p[0] = static_cast<std::uint8_t>(255 * x / std::max(1, wide - 1));
            p[1] = static_cast<std::uint8_t>(255 * y / std::max(1, high - 1));
            // Waves a few texels long, as fine as the game's art gets.
            p[2] = static_cast<std::uint8_t>(120 + 80 * std::sin(x * 0.7f) * std::cos(y * 0.5f));
            // Distance of the texel's centre from the picture's centre, in units of the shorter
            // half side, so 1 is the circle that touches the nearer sides.
            const float r = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / std::min(cx, cy);
            // Opaque inside, a see-through ring, clear at the corners, with edges two texels
            // soft as drawn art has them.
            const float edge = 2.0f / std::min(cx, cy);
            // A ramp from 0 to 1, one edge wide and centred on `from`, where it is 0.5. In a 128 x
            // 128 picture the edge is 2 / 64 = 0.03125 of the radius, which is two texels.
            const auto step = [edge](float from, float at) {
                return std::clamp((at - from) / edge + 0.5f, 0.0f, 1.0f);
            };
            // From the centre outwards: 1 up to 0.6, 0.5 up to 0.9 (stored as 128), 1 again in a
            // thin rim up to 1.0, then 0.
            const float alpha = 1.0f - 0.5f * step(0.6f, r) + 0.5f * step(0.9f, r) - step(1.0f, r);
            p[3] = static_cast<std::uint8_t>(std::lround(255.0f * std::clamp(alpha, 0.0f, 1.0f)));
        }
    }
    return engine::Texture::createWithPixels(wide, high, std::move(rgba));
}

namespace {

// A backdrop the pictures are blended over, so "over" and "add" both show.
Sprite* backdrop() {
    Sprite* back = Sprite::createWithTexture(comparisonPicture(64, 36));
    back->setAnchorPoint({0, 0});
    // 64 x 36 texels times 20 is 1280 x 720, the size of the compared frame.
    back->setScale(20.0f);
    return back;
}

} // namespace

Node* spritesAtAngles() {
    Node* root = Node::create();
    root->addChild(backdrop());
    engine::Texture* picture = comparisonPicture(96, 96);
    for (int i = 0; i < 12; ++i) {
        Sprite* sprite = Sprite::createWithTexture(picture);
        // Six columns and two rows: i = 7 lands at (320, 520).
        sprite->setPosition({120.0f + 200.0f * (i % 6), 200.0f + 320.0f * (i / 6)});
        // The extra 7 degrees keep all twelve angles off the multiples of 90, where edges would
        // run along the pixel rows and test little.
        sprite->setRotation(30.0f * i + 7.0f);
        sprite->setScale(0.75f + 0.25f * (i % 3));
        root->addChild(sprite);
    }
    return root;
}

Node* tintedAndFadingPictures() {
    Node* root = Node::create();
    root->addChild(backdrop());
    engine::Texture* picture = comparisonPicture(128, 128);
    const Color3B tints[] = {{255, 255, 255}, {255, 64, 64}, {64, 255, 128}, {90, 90, 255}};
    const std::uint8_t fades[] = {255, 192, 96, 24};
    for (int i = 0; i < 16; ++i) {
        Sprite* sprite = Sprite::createWithTexture(picture);
        sprite->setPosition({160.0f + 300.0f * (i % 4), 100.0f + 170.0f * (i / 4)});
        // The column picks the tint and the row the opacity, so all sixteen pairs occur: i = 6 is
        // the green tint at opacity 192.
        sprite->setColor(tints[i % 4]);
        sprite->setOpacity(fades[i / 4]);
        root->addChild(sprite);
    }
    return root;
}

Node* additiveGlows() {
    Node* root = Node::create();
    root->addChild(backdrop());
    engine::Texture* picture = comparisonPicture(160, 160);
    for (int i = 0; i < 10; ++i) {
        Sprite* glow = Sprite::createWithTexture(picture);
        glow->setBlendMode(engine::BlendMode::Additive);
        // Steps of 110 are shorter than the picture's 160, so neighbours overlap and their light
        // adds up.
        glow->setPosition({140.0f + 110.0f * i, 360.0f + 120.0f * std::sin(i * 0.9f)});
        // Reaches 80 + 17 * 9 = 233, which still fits the byte; more glows or a larger step could
        // wrap round.
        glow->setOpacity(static_cast<std::uint8_t>(80 + 17 * i));
        glow->setScale(1.0f + 0.1f * i);
        root->addChild(glow);
    }
    return root;
}

Node* labels() {
    Node* root = Node::create();
    root->addChild(backdrop());
    const char* lines[] = {"SCORE 002150", "Stage 3: the harbour", "Press OK to continue",
                           "x4 LIVES 0"};
    for (int i = 0; i < 4; ++i) {
        engine::ui::Label* label = engine::ui::Label::create(lines[i], 24.0f + 12.0f * i, i % 2 == 0);
        label->setPosition({640.0f, 120.0f + 150.0f * i});
        label->setColor(i == 3 ? Color3B{255, 220, 60} : Color3B{255, 255, 255});
        root->addChild(label);
    }
    return root;
}

Node* shakenGrid() {
    Node* root = Node::create();
    root->setContentSize({1280.0f, 720.0f});
    Sprite* picture = Sprite::createWithTexture(comparisonPicture(1280, 720));
    picture->setAnchorPoint({0, 0});
    root->addChild(picture);
    // One cell has four corners, indexed 0 and 1 each way. They all move differently, so the
    // picture is bent and not merely shifted.
    engine::NodeGrid* grid = engine::NodeGrid::create({1, 1});
    grid->setOffset(0, 0, {6.0f, -4.0f, 0.0f});
    grid->setOffset(1, 0, {-5.0f, 3.0f, 0.0f});
    grid->setOffset(0, 1, {4.0f, 5.0f, 0.0f});
    grid->setOffset(1, 1, {-3.0f, -6.0f, 0.0f});
    root->setGrid(grid);
    return root;
}

} // namespace test_support
