#include "engine/base/AutoreleasePool.h"

#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) {
    objects.push_back(object);
}

void AutoreleasePool::clear() {
    while (!objects.empty()) {
        // The list drained last time, empty but grown, takes the next objects: a frame that
        // makes as many objects as the one before allocates nothing here.
        std::vector<Ref*> draining = std::move(spare);
        draining.swap(objects);
        for (Ref* object : draining) {
            object->release();
        }
        draining.clear();
        spare = std::move(draining);
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

} // namespace engine
