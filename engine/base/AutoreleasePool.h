#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds the creators' references of freshly made objects until the end of the frame.
// The director drains it once per frame, after update and draw.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every object handed over so far; objects autoreleased while draining
    // are released in the same drain.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects.size(); }

private:
    std::vector<Ref*> objects;
    std::vector<Ref*> spare; // an empty list with room, for the next drain
};

} // namespace engine
