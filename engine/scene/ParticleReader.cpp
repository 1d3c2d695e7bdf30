/*
 * Turns the XML property list of an emitter into a ParticleConfig. parse walks the key elements of
 * the top dict, pairs each with the element after it and stores the value in the field of that
 * name. Values that can't be read leave the field as it was, and unknown keys are passed over, so
 * an error is reported just for a document that doesn't load or has no dict. Range limits that
 * span several fields are applied after the walk.
 */
#include "engine/scene/ParticleReader.h"

#include "engine/base/NumberText.h"
#include "engine/scene/AtlasReader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace engine {

namespace {

// Accepts a number only if it fills the whole text once blanks at the ends are gone: " 12 " gives
// 12, while "12px" gives nothing. Infinities and NaN are refused too, so callers needn't test for
// them.
std::optional<float> parseNumber(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n')) {
        s.remove_suffix(1);
    }
    float v = 0.0f;
    // Empty text needs its own test, because reading no characters would match its size of zero.
    if (readFloat(s, v) != s.size() || s.empty() || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

float notNegative(float v) {
    return std::max(0.0f, v);
}

} // namespace

// Reads four numbers between the first '{' and the last '}', ignoring text outside them. "{1, 0.5,
// 2, 1}" gives 1, 0.5, 1, 1, as each channel is clamped to 0..1.
std::optional<Color4F> ParticleReader::parseColour(const std::string& text) {
    std::string_view s = text;
    const std::size_t open = s.find('{');
    const std::size_t close = s.rfind('}');
    if (open == std::string_view::npos || close == std::string_view::npos || close <= open) {
        return std::nullopt;
    }
    std::string_view body = s.substr(open + 1, close - open - 1);
    float channels[4];
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = body.find(',');
        // A comma must follow the first three channels and must not follow the fourth. So
        // "{1,1,1}" fails at i = 2 for want of a comma, and five numbers fail at i = 3 for having
        // one.
        if ((i < 3) == (comma == std::string_view::npos)) {
            return std::nullopt;
        }
        // For the last channel comma is npos, and substr then takes all that remains.
        std::optional<float> v = parseNumber(body.substr(0, comma));
        if (!v) {
            return std::nullopt;
        }
        channels[i] = std::clamp(*v, 0.0f, 1.0f);
        body = i < 3 ? body.substr(comma + 1) : std::string_view{};
    }
    return Color4F{channels[0], channels[1], channels[2], channels[3]};
}

ParticleReader::Result ParticleReader::parse(const char* text, std::size_t size) {
    Result result;
    pugi::xml_document doc;
    if (!doc.load_buffer(text, size)) {
        result.error = "not a property list";
        return result;
    }
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        result.error = "no emitter dict";
        return result;
    }
    ParticleConfig config;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        // Nodes that are not elements, such as stray text between a key and its value, are stepped
        // over.
        while (value && value.type() != pugi::node_element) {
            value = value.next_sibling();
        }
        // With no element left after this key there can't be another key either, so the walk ends.
        if (!value) {
            break;
        }
        const std::string name = key.text().get();
        const std::string raw = value.text().get();
        // Parsed ahead for every value, whatever its key; for text such as a file name it is
        // simply empty and goes unused.
        const std::optional<float> number = parseNumber(raw);
        // These three helpers write only on success, so a malformed value keeps the default, or
        // the value from an earlier duplicate of the key.
        auto real = [&](float& field) {
            if (number) {
                field = *number;
            }
        };
        auto point = [&](Vec2& field) {
            if (std::optional<Vec2> p = AtlasReader::parsePoint(raw)) {
                field = *p;
            }
        };
        auto colour = [&](Color4F& field) {
            if (std::optional<Color4F> c = parseColour(raw)) {
                field = *c;
            }
        };
        if (name == "textureFileName") {
            config.textureFileName = raw;
        } else if (name == "maxParticles") {
            if (number) {
                // The clamp comes before the cast, because converting a float outside the range of
                // int is undefined. 50000 becomes 10000, and 2.9 is cut to 2.
                config.maxParticles =
                    static_cast<int>(std::clamp(*number, 0.0f, float{kMaxParticlesLimit}));
            }
        } else if (name == "duration") {
            real(config.duration);
        } else if (name == "emissionRate") {
            real(config.emissionRate);
        } else if (name == "lifetime") {
            real(config.lifetime);
        } else if (name == "lifetimeVariance") {
            real(config.lifetimeVariance);
        } else if (name == "speed") {
            real(config.speed);
        } else if (name == "speedVariance") {
            real(config.speedVariance);
        } else if (name == "angle") {
            real(config.angle);
        } else if (name == "angleVariance") {
            real(config.angleVariance);
        } else if (name == "gravity") {
            point(config.gravity);
        } else if (name == "positionVariance") {
            point(config.positionVariance);
        } else if (name == "startSize") {
            real(config.startSize);
        } else if (name == "startSizeVariance") {
            real(config.startSizeVariance);
        } else if (name == "endSize") {
            real(config.endSize);
        } else if (name == "endSizeVariance") {
            real(config.endSizeVariance);
        } else if (name == "startColour") {
            colour(config.startColour);
        } else if (name == "startColourVariance") {
            colour(config.startColourVariance);
        } else if (name == "endColour") {
            colour(config.endColour);
        } else if (name == "endColourVariance") {
            colour(config.endColourVariance);
        } else if (name == "blend") {
            // Text other than exactly "additive" selects normal blending; likewise, below,
            // anything but "relative" means free particles.
            config.additive = raw == "additive";
        } else if (name == "positionType") {
            config.freePosition = raw != "relative";
        }
    }
    // Duration is not clamped with these, since a negative one means emission without end.
    config.emissionRate = notNegative(config.emissionRate);
    config.lifetime = notNegative(config.lifetime);
    config.lifetimeVariance = notNegative(config.lifetimeVariance);
    config.startSize = notNegative(config.startSize);
    config.endSize = notNegative(config.endSize);
    // Points are read by AtlasReader and not by parseNumber, so they get their finite check here.
    // One bad component resets the whole vector.
    if (!std::isfinite(config.gravity.x) || !std::isfinite(config.gravity.y)) {
        config.gravity = Vec2{};
    }
    if (!std::isfinite(config.positionVariance.x) || !std::isfinite(config.positionVariance.y)) {
        config.positionVariance = Vec2{};
    }
    result.config = config;
    return result;
}

} // namespace engine
