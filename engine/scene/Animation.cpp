/*
 * Builds frame animations from ready frames, from cached frame names, or from a numbered name
 * pattern. A pattern is scanned for its single integer field, and a name is made by splicing the
 * padded number between the literal text on either side, so the pattern never reaches a printf
 * call. Null frames are turned away on each path into the list, so code that walks the frames
 * meets none.
 */
#include "engine/scene/Animation.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"

#include <cctype>
#include <optional>

namespace engine {

namespace {

// The one integer field of a frame pattern: "%d", "%02d", "%4i", "%-3u"...
struct PatternField {
    std::size_t begin = 0; // index of '%'
    std::size_t end = 0;   // one past the conversion letter
    std::size_t width = 0;
    bool zeroPad = false;
    bool leftAlign = false;
};

// Nullopt unless the pattern holds exactly one integer field (and maybe "%%").
std::optional<PatternField> findField(const std::string& pattern) {
    std::optional<PatternField> found;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            continue;
        }
        // "%%" stands for a literal percent sign; both characters are skipped so that the second
        // cannot open a field, as in "%%d".
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            ++i;
            continue;
        }
        PatternField field;
        field.begin = i;
        std::size_t j = i + 1;
        // Leading zeros are taken as flags, not as part of the width: "%02d" gives zeroPad and
        // width 2.
        for (; j < pattern.size() && (pattern[j] == '0' || pattern[j] == '-'); ++j) {
            field.zeroPad |= pattern[j] == '0';
            field.leftAlign |= pattern[j] == '-';
        }
        for (; j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j])); ++j) {
            field.width = field.width * 10 + static_cast<std::size_t>(pattern[j] - '0');
            // Tested after each digit, so the width cannot overflow and padding stays within 64
            // characters.
            if (field.width > 64) {
                return std::nullopt;
            }
        }
        // Refuses a '%' left open at the end, precisions and length modifiers ("%.2d", "%ld"), and
        // a second field after a valid one.
        if (j >= pattern.size() || (pattern[j] != 'd' && pattern[j] != 'i' && pattern[j] != 'u') ||
            found) {
            return std::nullopt;
        }
        field.end = j + 1;
        found = field;
        i = j;
    }
    return found;
}

// Copies [begin, end) with each "%%" reduced to "%", so "100%%_" comes out as "100%_".
std::string literal(const std::string& pattern, std::size_t begin, std::size_t end) {
    std::string out;
    for (std::size_t i = begin; i < end; ++i) {
        out += pattern[i];
        if (pattern[i] == '%' && i + 1 < end && pattern[i + 1] == '%') {
            ++i;
        }
    }
    return out;
}

} // namespace

Animation* Animation::create() {
    return created(new Animation());
}

Animation* Animation::create(std::vector<RefPtr<SpriteFrame>> frames, float delayPerUnit,
                             unsigned loops) {
    Animation* animation = create();
    for (RefPtr<SpriteFrame>& frame : frames) {
        if (frame) {
            animation->frames.push_back(std::move(frame));
        }
    }
    animation->delayPerUnit = delayPerUnit;
    animation->loops = loops;
    return animation;
}

std::string Animation::formatFrameName(const std::string& pattern, int number) {
    std::optional<PatternField> field = findField(pattern);
    if (!field) {
        return {};
    }
    // Widened before negating, because the lowest int has no positive counterpart in int.
    std::string digits = std::to_string(number < 0 ? -static_cast<long long>(number) : number);
    const std::string sign = number < 0 ? "-" : "";
    std::string text = sign + digits;
    if (text.size() < field->width) {
        const std::size_t pad = field->width - text.size();
        // Left alignment wins over zero padding, as in printf: 7 in "%-03d" gives "7" and two
        // spaces.
        if (field->leftAlign) {
            text += std::string(pad, ' ');
        } else if (field->zeroPad) {
            // The zeros go between sign and digits: -5 in "%04d" gives "-005".
            text = sign + std::string(pad, '0') + digits;
        } else {
            text = std::string(pad, ' ') + text;
        }
    }
    return literal(pattern, 0, field->begin) + text + literal(pattern, field->end, pattern.size());
}

Animation* Animation::createWithFramePattern(const std::string& pattern, float delayPerUnit,
                                             int first, int maxFrames) {
    Animation* animation = create();
    animation->delayPerUnit = delayPerUnit;
    // Checked up front so that a bad pattern is logged as such, instead of looking up the empty
    // name formatFrameName would return.
    if (!findField(pattern)) {
        log("Animation: frame pattern '%s' needs exactly one integer field", pattern.c_str());
        return animation;
    }
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    for (int i = 0; i < maxFrames; ++i) {
        SpriteFrame* frame = cache.getSpriteFrameByName(formatFrameName(pattern, first + i));
        if (!frame) {
            break;
        }
        animation->frames.emplace_back(frame);
    }
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) {
        frames.emplace_back(frame);
    }
}

void Animation::addSpriteFrameWithName(const std::string& name) {
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    SpriteFrame* frame = cache.getSpriteFrameByName(name);
    if (!frame) {
        // The cache decides whether this miss is logged; either way nothing is added.
        if (cache.reportMissingFrame(name)) {
            log("Animation: frame '%s' is missing; left out", name.c_str());
        }
        return;
    }
    frames.emplace_back(frame);
}

} // namespace engine
