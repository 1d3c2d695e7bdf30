/*
 * Answers questions about the library's own engine through one constant table of plain functions,
 * which cirrus_jni_test_probe hands out. Some read the director, the host's renderer or another
 * singleton at the moment of the call. Notification counts, input and log lines are gathered in
 * one ProbeState instead, and only once listen, watchInput or captureLog has started them. The
 * table's functions that return text share a single buffer there, so a call to any one of them
 * overwrites what another returned.
 */
#include "jni/TestProbe.h"

#include "jni/AndroidHost.h"
#include "jni/JavaBridge.h"

#include "platform/headless/SceneSummary.h"
#include "platform/shell/GameInput.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/storage/UserDefault.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Heard {
    int withoutObject = 0;
    int withObject = 0;
};

// What the probe keeps between calls. Never destroyed, like the host it looks at.
struct ProbeState {
    std::map<std::string, Heard> heard;
    std::unique_ptr<engine::LogCapture> log;
    std::string input;
    std::string text;
};

// The object's address also serves as the observer's identity in listen, so it has to stay the
// same for the life of the process.
ProbeState& state() {
    static auto* probeState = new ProbeState();
    return *probeState;
}

JavaVM* javaVm() { return host::JavaBridge::getJavaVm(); }

void frameSize(float* width, float* height) {
    const engine::Size size = engine::Director::getInstance().getFrameSize();
    *width = size.width;
    *height = size.height;
}

std::uint64_t framesRun() { return engine::Director::getInstance().getTotalFrames(); }

std::uint64_t framesDrawn() {
    const engine::GlesRenderer* view = host::AndroidHost::getInstance().getRenderer();
    return view ? view->getFramesDrawn() : 0;
}

bool paused() { return engine::Director::getInstance().isPaused(); }

bool animating() { return engine::Director::getInstance().isAnimating(); }

const void* runningScene() { return engine::Director::getInstance().getRunningScene(); }

const void* application() { return engine::Application::getInstance(); }

const char* runningLayerClass() {
    state().text = host::runningLayerClassName();
    return state().text.c_str();
}

// Returns -1 rather than 0 without a renderer, so that a renderer that has uploaded nothing yet
// can be told apart from none.
int textureUploads() {
    const engine::GlesRenderer* view = host::AndroidHost::getInstance().getRenderer();
    return view ? view->getTextureUploads() : -1;
}

int liveTextures() {
    const engine::GlesRenderer* view = host::AndroidHost::getInstance().getRenderer();
    return view ? static_cast<int>(view->getLiveTextureCount()) : -1;
}

void listen(const char* name) {
    ProbeState& probe = state();
    engine::NotificationCenter& center = engine::NotificationCenter::getInstance();
    // Taken off before it is added again, so that a name listened to twice does not count each
    // post twice.
    center.removeObserver(&probe, name);
    probe.heard[name] = Heard{};
    // The callback keeps a pointer into the map. That holds because std::map does not move its
    // entries when others are added, nothing here erases one, and a repeated listen resets the
    // counts in place.
    center.addObserver(&probe, name, [counts = &probe.heard[name]](engine::Ref* object) {
        if (object) {
            ++counts->withObject;
        } else {
            ++counts->withoutObject;
        }
    });
}

int heardWithoutObject(const char* name) {
    // Looked up with find, as operator[] would add an entry for a name that was only asked about.
    // A name never listened to reads 0.
    const auto found = state().heard.find(name);
    return found == state().heard.end() ? 0 : found->second.withoutObject;
}

int heardWithObject(const char* name) {
    const auto found = state().heard.find(name);
    return found == state().heard.end() ? 0 : found->second.withObject;
}

const char* kindName(host::InputEvent::Kind kind) {
    using Kind = host::InputEvent::Kind;
    switch (kind) {
    case Kind::ArrowPressed:
        return "ArrowPressed";
    case Kind::ArrowReleased:
        return "ArrowReleased";
    case Kind::Center:
        return "Center";
    case Kind::Enter:
        return "Enter";
    case Kind::Back:
        return "Back";
    case Kind::TouchBegan:
        return "TouchBegan";
    case Kind::TouchMoved:
        return "TouchMoved";
    case Kind::TouchEnded:
        return "TouchEnded";
    case Kind::Background:
        return "Background";
    case Kind::Foreground:
        return "Foreground";
    case Kind::SurfaceLost:
        return "SurfaceLost";
    }
    // Reached only by a value outside the cases above. The switch has no default, which lets a
    // compiler warn when a new kind is left out.
    return "?";
}

void watchInput() {
    state().input.clear();
    host::watchInput([](const host::InputEvent& event) {
        state().input +=
            std::string(kindName(event.kind)) + ' ' + std::to_string(event.code) + '\n';
    });
}

const char* watchedInput() {
    // Copied, so the returned text stays as it was while later events are appended to the
    // recording.
    state().text = state().input;
    return state().text.c_str();
}

const char* assetFolder() {
    const std::vector<std::string>& folders = engine::FileUtils::getInstance().getSearchPaths();
    state().text = folders.empty() ? std::string() : folders.front();
    return state().text.c_str();
}

const char* settingsFile() {
    state().text = engine::UserDefault::getInstance().getFilePath();
    return state().text.c_str();
}

void captureLog() {
    // The old capture is destroyed before the new one is built; assigning directly would have both
    // alive for a moment.
    state().log.reset();
    state().log = std::make_unique<engine::LogCapture>();
}

const char* capturedLog() {
    ProbeState& probe = state();
    probe.text.clear();
    if (probe.log) {
        for (const std::string& line : probe.log->lines()) {
            probe.text += line + '\n';
        }
    }
    return probe.text.c_str();
}

void assertLog(const char* message) { ENGINE_ASSERT_LOG(message); }

// Designated initializers must follow the order in which CirrusJniProbe declares its members, so a
// new entry goes at the same place in both.
constexpr CirrusJniProbe kProbe{
    .javaVm = javaVm,
    .frameSize = frameSize,
    .framesRun = framesRun,
    .framesDrawn = framesDrawn,
    .paused = paused,
    .animating = animating,
    .runningScene = runningScene,
    .application = application,
    .runningLayerClass = runningLayerClass,
    .textureUploads = textureUploads,
    .liveTextures = liveTextures,
    .listen = listen,
    .heardWithoutObject = heardWithoutObject,
    .heardWithObject = heardWithObject,
    .watchInput = watchInput,
    .watchedInput = watchedInput,
    .assetFolder = assetFolder,
    .settingsFile = settingsFile,
    .captureLog = captureLog,
    .capturedLog = capturedLog,
    .assertLog = assertLog,
};

} // namespace

extern "C" JNIEXPORT const CirrusJniProbe* cirrus_jni_test_probe() { return &kProbe; }
