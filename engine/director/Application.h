#pragma once

#include <string>

namespace engine {

// The game's side of the application life cycle. A host (desktop window, headless runner,
// Android glue) makes exactly one, calls run() once when it is ready to draw, and reports the
// app leaving and re-entering the foreground. The host owns the object; while it lives it is
// the running instance.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The running instance, or null when none lives.
    static Application* getInstance();

    // Launches the game once: calls applicationDidFinishLaunching and returns what it returned.
    // Later calls change nothing and return false.
    bool run();
    bool hasLaunched() const { return launched; }

    // The host reports every change it sees; the handlers are called only when the state
    // really changes (a minimised window that also loses focus goes to the background once).
    // Nothing is reported before the launch.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return inBackground; }

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // What the application adds to the host's end-of-run summary line, as "key=value" words;
    // empty for nothing.
    virtual std::string summaryFields() const { return {}; }

private:
    bool launched = false;
    bool inBackground = false;
};

} // namespace engine
