/*
 * Checks how a renderer is picked from a flag, an environment value and, when neither settles it,
 * the renderer string of an OpenGL probe. The choice tests run tables of cases and pass a lambda
 * as the probe, so they give the same result on any machine and can count how often it was called.
 * That count matters as much as the chosen driver: one call when the probe has to decide, none
 * when a usable name was given. The last test asks SDL itself for its drivers and feeds that list
 * to the flag check.
 */
#include "platform/desktop/RendererChoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using host::chooseRenderer;
using host::RendererChoice;
using host::RendererRequest;

TEST(RendererChoiceTest, SoftwareRasterisersAreKnownByTheirGlRendererString) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    // The match ignores case and finds the name anywhere in the string, as in "Mesa X11 swrast".
    // "LLVM" alone must not count: the AMD row contains "LLVM 15.0.6" and is still hardware. An
    // empty string is not taken for software.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"LLVMPIPE (LLVM 11.0.1, 128 bits)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (Mesa Intel(R) UHD Graphics)", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.glRenderer);
        EXPECT_EQ(host::isSoftwareRasteriser(c.glRenderer), c.software);
    }
}

TEST(RendererChoiceTest, WithNothingAskedTheOpenGlRendererDecides) {
    struct Case {
        std::optional<std::string> glRenderer;
        RendererChoice expected;
    };
    // An expected choice holds the driver, whether it draws to the window surface, and the reason.
    // No context at all (nullopt) ends in software just as a software rasteriser does, while a
    // hardware string leaves the driver name empty.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)",
         {"software", true,
          "OpenGL here is llvmpipe (LLVM 15.0.6, 256 bits), a software rasteriser"}},
        {"softpipe", {"software", true, "OpenGL here is softpipe, a software rasteriser"}},
        {std::nullopt, {"software", true, "no OpenGL context could be made"}},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)",
         {"", false, "OpenGL here is Mesa Intel(R) UHD Graphics 620 (KBL GT2)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.glRenderer.value_or("(no context)"));
        // Captured by reference, so the calls made inside chooseRenderer can be checked
        // afterwards.
        int probes = 0;
        const RendererChoice got = chooseRenderer(RendererRequest{}, [&] {
            ++probes;
            return c.glRenderer;
        });
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(probes, 1);
    }
}

TEST(RendererChoiceTest, TheFlagThenTheEnvironmentOverruleTheProbe) {
    struct Case {
        RendererRequest request;
        RendererChoice expected;
    };
    // The name comes back spelt as it was given, yet "Software" still turns the window surface on,
    // so that comparison ignores case. Where both are set, the flag wins in either direction.
    const Case cases[] = {
        {{"opengl", ""}, {"opengl", false, "asked for by --renderer"}},
        {{"software", ""}, {"software", true, "asked for by --renderer"}},
        {{"Software", ""}, {"Software", true, "asked for by --renderer"}},
        {{"", "opengles2"}, {"opengles2", false, "asked for by SDL_RENDER_DRIVER"}},
        // SDL_RENDER_DRIVER=software alone presents through a GL texture; asked for by name,
        // the software renderer draws straight into the window.
        {{"", "software"}, {"software", true, "asked for by SDL_RENDER_DRIVER"}},
        {{"opengl", "software"}, {"opengl", false, "asked for by --renderer"}},
        {{"software", "opengl"}, {"software", true, "asked for by --renderer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("--renderer '" + c.request.flag + "', SDL_RENDER_DRIVER '" +
                     c.request.environment + "'");
        int probes = 0;
        const RendererChoice got = chooseRenderer(c.request, [&] {
            ++probes;
            // This answer would lead to "software", so the rows expecting "opengl" also fail if
            // the probe is followed.
            return std::optional<std::string>("llvmpipe (LLVM 15.0.6, 256 bits)");
        });
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(probes, 0) << "an OpenGL context was made though a renderer was named";
    }
}

// The drivers of a typical Linux build of SDL, in its order.
const std::vector<std::string> kDrivers = {"opengl", "opengles2", "opengles", "software"};

TEST(RendererChoiceTest, TheFlagMustNameARendererSdlHas) {
    struct Case {
        const char* flag;
        bool taken;
    };
    // Only a whole name matches, in any case: "soft" is too short, "openglx" too long, and the
    // trailing space in "opengl " is not trimmed. "direct3d" and "metal" are refused because
    // kDrivers lacks them.
    const Case cases[] = {
        {"software", true}, {"opengl", true},   {"OpenGLES2", true}, {"SOFTWARE", true},
        {"nosuch", false},  {"soft", false},    {"opengl ", false},  {"direct3d", false},
        {"metal", false},   {"openglx", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        // An empty result means the flag is accepted; otherwise it is the message to show.
        const std::string refused = host::refuseRendererFlag(c.flag, kDrivers);
        if (c.taken) {
            EXPECT_EQ(refused, "");
        } else {
            std::string named = "--renderer '";
            named += c.flag;
            named += "' ";
            EXPECT_EQ(refused.rfind(named, 0), 0u) << refused;
            // The message says what could be asked for instead.
            EXPECT_NE(refused.find("opengl, opengles2, opengles, software"), std::string::npos)
                << refused;
        }
    }
}

// SDL_RENDER_DRIVER may be set for other programs too: a name this SDL lacks is passed over
// with a word in the log line, and the game chooses as if it were not set.
TEST(RendererChoiceTest, AnEnvironmentNamingNoRendererIsPassedOver) {
    int probes = 0;
    const auto llvmpipe = [&] {
        ++probes;
        return std::optional<std::string>("llvmpipe (LLVM 15.0.6, 256 bits)");
    };
    // The unknown name falls through to the single probe, and the reason joins both parts with ";
    // ", the passed-over name first.
    const RendererChoice passedOver =
        chooseRenderer(RendererRequest{"", "nosuch", kDrivers}, llvmpipe);
    EXPECT_EQ(probes, 1);
    EXPECT_EQ(passedOver.driver, "software");
    EXPECT_TRUE(passedOver.windowSurface);
    EXPECT_EQ(passedOver.reason,
              "SDL_RENDER_DRIVER 'nosuch' names no renderer SDL has, passed over; OpenGL here is "
              "llvmpipe (LLVM 15.0.6, 256 bits), a software rasteriser");

    // A name SDL has still decides, whatever its case.
    probes = 0;
    // The list has "opengl", but the choice keeps the spelling "OpenGL".
    EXPECT_EQ(chooseRenderer(RendererRequest{"", "OpenGL", kDrivers}, llvmpipe),
              (RendererChoice{"OpenGL", false, "asked for by SDL_RENDER_DRIVER"}));
    EXPECT_EQ(probes, 0);
}

TEST(RendererChoiceTest, SdlListsItsOwnSoftwareRenderer) {
    const std::vector<std::string> drivers = host::sdlRenderDrivers();
    // std::find compares exactly, so the list must hold the name in lower case.
    EXPECT_NE(std::find(drivers.begin(), drivers.end(), "software"), drivers.end())
        << "SDL always has its software renderer";
    EXPECT_EQ(host::refuseRendererFlag("software", drivers), "");
}

} // namespace
