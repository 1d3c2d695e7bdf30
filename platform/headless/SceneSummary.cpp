/*
 * Makes the one-line report of a run and finds the class name of the running scene's first child
 * for it, with a fixed word when there is no scene or no child.
 */
#include "platform/headless/SceneSummary.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace host {

namespace {

std::string demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates the text with malloc, so it is released with free, not delete.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // A name that cannot be demangled is returned as it came.
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

} // namespace

std::string runningLayerClassName() {
    const engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) {
        return "none";
    }
    if (scene->getChildren().empty()) {
        return "empty";
    }
    // Taken as a reference because typeid on a pointer would name the pointer's type, not the
    // object's class.
    const engine::Node& layer = *scene->getChildren().front();
    return demangle(typeid(layer).name());
}

std::string runSummary(std::uint64_t frames, const std::string& layerClass,
                       const std::string& appFields, const std::string& digest) {
    // Appended to a named string: GCC 12 misreads `"frames=" + std::to_string(n)` as an
    // overlapping copy (-Wrestrict) once it inlines the summary into its callers.
    std::string line = "frames=";
    line += std::to_string(frames);
    line += " scene=";
    line += layerClass;
    // Empty parts are left out together with their space: 600 frames, layer "Title", no fields and
    // digest "ab12" give "frames=600 scene=Title digest=ab12".
    if (!appFields.empty()) {
        line += " " + appFields;
    }
    if (!digest.empty()) {
        line += " digest=" + digest;
    }
    return line;
}

} // namespace host
