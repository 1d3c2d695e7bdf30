#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ArmatureAnimation.h"
#include "engine/ui/ArmatureData.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

// A figure made of parts (sprites from frames) that its animations move, loaded by name from
// the armature files in ArmatureDataManager. Its content size is the armature's size; parts
// are placed in that box. It plays while it is on the stage and the director runs.
//
// An unknown name is a log line and an empty armature (no parts, no animations) that still
// works as a node; a part whose frame is missing is a log line and is left out.
class Armature : public Node {
public:
    static Armature* create(const std::string& name);
    ~Armature() override;

    const std::string& getArmatureName() const { return armatureName; }
    ArmatureAnimation* getAnimation() { return &animation; }
    const ArmatureData* getArmatureData() const { return data.get(); }

    // The sprite of the named part, or null.
    Sprite* getPart(const std::string& name) const;
    // Puts every part in its rest pose.
    void resetPose();

    void update(float dt) override;

protected:
    Armature() : animation(*this) {}

private:
    bool initWithName(const std::string& name);

    std::string armatureName;
    std::shared_ptr<const ArmatureData> data;
    // Parallel to data->parts; null where the part's frame was missing.
    std::vector<RefPtr<Sprite>> parts;
    ArmatureAnimation animation;
};

} // namespace engine::ui
