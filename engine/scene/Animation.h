#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

#include <string>
#include <vector>

namespace engine {

// A frame animation: frames shown one after another for `delayPerUnit` seconds each, `loops`
// times over; with restoreOriginalFrame the sprite shows again, when the animation stops, the
// frame it showed before.
class Animation : public Ref {
public:
    static constexpr int kMaxPatternFrames = 32;

    static Animation* create();
    static Animation* create(std::vector<RefPtr<SpriteFrame>> frames, float delayPerUnit,
                             unsigned loops = 1);
    // Frames named by a numbered pattern with one integer field ("Explode01%02d.png",
    // "kuang%04d.png"), from `first` upwards, taken from the sprite-frame cache. Stops at the
    // first name the cache lacks and after `maxFrames` frames; a missing frame never fails, it
    // only makes the animation shorter (or empty). A pattern without exactly one integer field
    // logs a line and gives an empty animation.
    static Animation* createWithFramePattern(const std::string& pattern, float delayPerUnit,
                                             int first = 1, int maxFrames = kMaxPatternFrames);
    // The name a pattern gives for `number`; empty when the pattern is not a valid one.
    static std::string formatFrameName(const std::string& pattern, int number);

    void addSpriteFrame(SpriteFrame* frame);
    // A missing name logs a line and adds nothing.
    void addSpriteFrameWithName(const std::string& name);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames; }

    float getDelayPerUnit() const { return delayPerUnit; }
    void setDelayPerUnit(float d) { delayPerUnit = d; }
    unsigned getLoops() const { return loops; }
    void setLoops(unsigned l) { loops = l; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool r) { restoreOriginalFrame = r; }

    // One pass over the frames, in seconds.
    double getDuration() const { return static_cast<double>(delayPerUnit) * frames.size(); }

private:
    Animation() = default;

    std::vector<RefPtr<SpriteFrame>> frames;
    float delayPerUnit = 0.0f;
    unsigned loops = 1;
    bool restoreOriginalFrame = false;
};

} // namespace engine
