/*
 * Records a frame's triangles and draws them through SDL only when the frame ends. drawTriangles
 * maps vertices to pixels and gathers them in `pending`; flush turns each batch into a command of
 * `record`, between the markers of render target passes. endFrame compares `record` with `shown`,
 * the last frame drawn, then skips the frame, redraws the changed area or redraws everything
 * through replay. With SDL's software renderer, replay also uses scaled copies and writes some
 * pictures straight into the output surface. Because drawing is late, textures freed during a
 * frame must live until its end, and changes the record cannot show must set redrawNeeded.
 */
#include "engine/render/SdlRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/Letterbox.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/QuadShape.h"
#include "engine/render/SoftwareTriangles.h"
#include "engine/render/TexturedTriangle.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace engine {

// The vertex colours go to SDL as they are, without a copy.
static_assert(sizeof(Color4B) == sizeof(SDL_Color), "vertex colours must match SDL_Color");

namespace {

// Whether any corner's box of the six indices' triangles overlaps `bounds`.
bool reaches(const Vertex* vertices, const int* indices, const PixelBox& bounds) {
    // One box is taken around both triangles, so a pair may count as reaching the bounds though
    // neither triangle does. That costs a needless draw but never loses a visible one.
    float left = vertices[indices[0]].position.x;
    float right = left;
    float top = vertices[indices[0]].position.y;
    float bottom = top;
    for (int i = 1; i < 6; ++i) {
        const Vec2 p = vertices[indices[i]].position;
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // A pixel of margin for the rounding of SDL's rasteriser. (Not a number is never outside.)
    return !(right < static_cast<float>(bounds.left) - 1.0f ||
             left > static_cast<float>(bounds.right) + 1.0f ||
             bottom < static_cast<float>(bounds.top) - 1.0f ||
             top > static_cast<float>(bounds.bottom) + 1.0f);
}

SDL_BlendMode toSdl(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

} // namespace

// The cache of scaled pictures exists only for a software renderer, so a non-null `scaledPictures`
// serves elsewhere as the test for the software paths. The mapping is worked out before `current`
// takes it over. A null renderer is allowed: textures are then refused and frames are recorded but
// not drawn.
SdlRenderer::SdlRenderer(SDL_Renderer* r, SDL_Surface* output) : renderer(r), givenOutput(output) {
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
        (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        software = true;
        scaledPictures = std::make_unique<ScaledPictureCache>(renderer);
    }
    updateScale();
    current = screen;
}

// The textures and scaled copies are owned here and go while the SDL renderer still exists; the
// SDL renderer itself is left to its owner.
SdlRenderer::~SdlRenderer() {
    closeAllPasses();
    scaledPictures.reset();
    for (auto& [id, texture] : textures) {
        SDL_DestroyTexture(texture);
    }
}

// Every failure after SDL made the texture destroys it before returning 0, and an id is taken only
// once the pixels are in. redrawNeeded stays as it is, since nothing on screen can depend on an id
// that was never drawn.
TextureId SdlRenderer::createTexture(int width, int height, const std::uint8_t* rgba) {
    if (!renderer || width <= 0 || height <= 0 || !rgba) {
        return 0;
    }
    // RGBA32 names the byte order R, G, B, A in memory (ABGR8888 on this little-endian machine).
    // SDL's software renderer blends ARGB8888, the window's own layout, several times faster.
    const Uint32 format = software ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
    // In software a streaming texture's pixels can be read where they are, for our own blend.
    SDL_Texture* texture = SDL_CreateTexture(
        renderer, format, software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
        width, height);
    if (!texture) {
        log("SdlRenderer: cannot create a %dx%d texture: %s", width, height, SDL_GetError());
        return 0;
    }
    const void* pixels = rgba;
    // Declared outside the branch because `pixels` points into it until the upload is done.
    std::vector<std::uint8_t> converted;
    if (format != SDL_PIXELFORMAT_RGBA32) {
        converted.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        if (SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, width * 4, format,
                              converted.data(), width * 4) != 0) {
            log("SdlRenderer: cannot convert a %dx%d texture: %s", width, height,
                SDL_GetError());
            SDL_DestroyTexture(texture);
            return 0;
        }
        pixels = converted.data();
    }
    if (SDL_UpdateTexture(texture, nullptr, pixels, width * 4) != 0) {
        log("SdlRenderer: cannot upload a %dx%d texture: %s", width, height, SDL_GetError());
        SDL_DestroyTexture(texture);
        return 0;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const TextureId id = nextId++;
    textures[id] = texture;
    return id;
}

// Frees at once between frames, but only marks the texture during one, because commands already
// recorded look it up by id when the frame is replayed. Until then drawing with the id still
// works. A target stops being one immediately, so no new pass can begin on it.
void SdlRenderer::destroyTexture(TextureId id) {
    auto it = textures.find(id);
    if (it == textures.end()) {
        return;
    }
    // Triangles waiting for this texture are recorded now, so they keep their place in the frame.
    if (!pending.isEmpty() && pending.getTexture() == id) {
        flush();
    }
    if (targets.erase(id) != 0 && !openPasses.empty()) {
        // A target freed while passes are open may be one of them: drawing goes back to the
        // screen, as SDL would quietly do.
        flush();
        closeAllPasses();
    }
    // Whatever showed it is stale now.
    redrawNeeded = true;
    // An id freed twice in one frame is listed twice; destroyRetired skips the second since the
    // map no longer has it.
    if (frameOpen) {
        retired.push_back(id);
        return;
    }
    if (scaledPictures) {
        scaledPictures->forget(id);
    }
    SDL_DestroyTexture(it->second);
    textures.erase(it);
}

// Must run after replay, which needs these textures. The scaled copies go together with their
// source, so they do not hold on to the pixel budget.
void SdlRenderer::destroyRetired() {
    for (TextureId id : retired) {
        if (auto it = textures.find(id); it != textures.end()) {
            if (scaledPictures) {
                scaledPictures->forget(id);
            }
            SDL_DestroyTexture(it->second);
            textures.erase(it);
        }
    }
    retired.clear();
}

// Uses the screen's scale and not the current pass's, so a target made or begun inside another
// pass gets the same pixels. At a scale of 1.5, 100x50 units become 150x75 pixels; an area that
// rounds to nothing still gets one pixel, as SDL refuses an empty texture.
void SdlRenderer::targetPixels(const Size& size, int& wide, int& high) const {
    wide = std::max(1, static_cast<int>(std::lround(size.width * screen.scaleX)));
    high = std::max(1, static_cast<int>(std::lround(size.height * screen.scaleY)));
}

SDL_Texture* SdlRenderer::makeTargetTexture(int wide, int high) {
    // ARGB8888 is the format every SDL backend can draw into.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, wide, high);
    if (!texture) {
        log("SdlRenderer: cannot create a %dx%d render target: %s", wide, high, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

TextureId SdlRenderer::createRenderTarget(const Size& size) {
    // Written as a negated "greater than" so that a size that is not a number is refused too;
    // infinite sizes pass that test and need their own.
    if (!renderer || !(size.width > 0.0f && size.height > 0.0f) || !std::isfinite(size.width) ||
        !std::isfinite(size.height)) {
        return 0;
    }
    if (!SDL_RenderTargetSupported(renderer)) {
        log("SdlRenderer: this renderer cannot draw into textures");
        return 0;
    }
    int wide = 0;
    int high = 0;
    targetPixels(size, wide, high);
    SDL_Texture* texture = makeTargetTexture(wide, high);
    if (!texture) {
        return 0;
    }
    const TextureId id = nextId++;
    textures[id] = texture;
    // The design size is kept beside the pixels, so beginRenderTarget can work out the pixels anew
    // when the output scale has changed.
    targets[id] = RenderTarget{size, wide, high};
    return id;
}

// Only records the start of the pass; SDL's target is switched later, in replay. What changes at
// once is the mapping, so vertices submitted from here on land in the target's pixels. Each
// success needs one endRenderTarget, which restores the mapping saved here.
bool SdlRenderer::beginRenderTarget(TextureId id, const Color4B& clear) {
    auto target = targets.find(id);
    auto held = textures.find(id);
    if (!renderer || target == targets.end() || held == textures.end()) {
        return false;
    }
    // What was drawn before belongs where drawing went before.
    flush();
    RenderTarget& info = target->second;
    int wide = 0;
    int high = 0;
    targetPixels(info.size, wide, high);
    if (wide != info.pixelsWide || high != info.pixelsHigh) {
        // The output scale changed since the target was made (a resized window): give it the
        // pixels the area covers now, under the same id, so it stays as sharp as the screen.
        if (SDL_Texture* resized = makeTargetTexture(wide, high)) {
            SDL_DestroyTexture(held->second);
            held->second = resized;
            info.pixelsWide = wide;
            info.pixelsHigh = high;
            redrawNeeded = true;
        }
    }
    record.addBeginTarget(id, clear);
    openPasses.push_back(OpenPass{current});
    // For a target of 200x100 units with 300x150 pixels both scales are 1.5 and the bottom is 150,
    // so the point (20, 10) lands at pixel (30, 135).
    current = PixelMapping{static_cast<float>(info.pixelsWide) / info.size.width,
                           static_cast<float>(info.pixelsHigh) / info.size.height,
                           static_cast<float>(info.pixelsHigh), 0.0f};
    return true;
}

void SdlRenderer::endRenderTarget() {
    if (openPasses.empty()) {
        return;
    }
    // The waiting triangles are in this target's pixels, so they must be recorded before the end
    // marker and before the mapping changes.
    flush();
    record.addEndTarget();
    current = openPasses.back().mapping;
    openPasses.pop_back();
}

// Writes one end marker for each open pass, so the begin and end markers in the record stay paired
// for replay. It does not flush: a caller that wants the waiting triangles kept inside the pass
// does that first.
void SdlRenderer::closeAllPasses() {
    for (std::size_t i = 0; i < openPasses.size(); ++i) {
        record.addEndTarget();
    }
    openPasses.clear();
    current = screen;
}

void SdlRenderer::setTextureSmoothing(TextureId id, bool smooth) {
    auto it = textures.find(id);
    if (it != textures.end()) {
        SDL_SetTextureScaleMode(it->second, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        // The sampling is not part of what flush records, so an otherwise equal frame would be
        // skipped and the old look would stay.
        redrawNeeded = true;
    }
}

// Drops everything tied to the lost textures: the batch, both records, open passes, retired ids
// and copies. The id counter is left alone, so an id from before the reset matches nothing and its
// draws are skipped. The raised generation tells holders of textures to upload them again.
void SdlRenderer::onDeviceReset() {
    pending.clear();
    openPasses.clear();
    current = screen;
    record.clear();
    shown.clear();
    retired.clear();
    redrawNeeded = true;
    if (scaledPictures) {
        scaledPictures->clear();
    }
    if (renderer) {
        // The render target is let go before the textures, one of which may be that target, are
        // destroyed.
        SDL_SetRenderTarget(renderer, nullptr);
    }
    for (auto& [id, texture] : textures) {
        SDL_DestroyTexture(texture);
    }
    textures.clear();
    targets.clear();
    ++generation;
    logInfo("SdlRenderer: device reset, textures will be uploaded again");
}

void SdlRenderer::keepDesignShape(bool keep) {
    keepsShape = keep;
    redrawNeeded = true;
    // Within a frame the vertices so far were mapped with the old box, so the change waits for the
    // next beginFrame; mixing both would tear the picture.
    if (!frameOpen) {
        updateScale();
        current = screen;
    }
}

// Works out where the picture lies in the output and how design units map to it. If the output
// size or the design size is unusable, the former mapping stays. Stretching 800x600 units over
// 1600x900 pixels gives scales of 2 and 1.5 with the bottom at 900, so (400, 300) lands at (800,
// 450).
void SdlRenderer::updateScale() {
    int w = 0;
    int h = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0 ||
        designSize.width <= 0.0f || designSize.height <= 0.0f) {
        return;
    }
    outputWide = w;
    outputHigh = h;
    const PixelBox box = keepsShape ? letterboxIn(w, h, designSize) : PixelBox{0, 0, w, h};
    if (box != pictureBox) {
        // The frame shown was drawn for another box; none of it can be kept.
        redrawNeeded = true;
        pictureBox = box;
    }
    screen =
        PixelMapping{static_cast<float>(pictureBox.right - pictureBox.left) / designSize.width,
                     static_cast<float>(pictureBox.bottom - pictureBox.top) / designSize.height,
                     static_cast<float>(pictureBox.bottom), static_cast<float>(pictureBox.left)};
}

// An empty box means that no output size has been read yet, and then there is nothing to paint.
bool SdlRenderer::hasBars() const {
    return !pictureBox.isEmpty() && pictureBox != PixelBox{0, 0, outputWide, outputHigh};
}

void SdlRenderer::clearTheBars() {
    const PixelBox& box = pictureBox;
    // Top and bottom span the whole width, left and right only the picture's height, so no pixel
    // is painted twice. In a 1600x900 output with the picture from x 200 to 1400, the first two
    // are empty and the sides are 200 wide each.
    const SDL_Rect bars[] = {{0, 0, outputWide, box.top},
                             {0, box.bottom, outputWide, outputHigh - box.bottom},
                             {0, box.top, box.left, box.bottom - box.top},
                             {box.right, box.top, outputWide - box.right, box.bottom - box.top}};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) {
            SDL_RenderFillRect(renderer, &bar);
        }
    }
}

void SdlRenderer::beginFrame(const Color4B& clear) {
    // A frame left open (no endFrame) is dropped; its passes with it.
    openPasses.clear();
    // The record is emptied outright, so the passes dropped above need no end markers.
    record.clear();
    // The output size is read on the screen, never inside a pass.
    updateScale();
    current = screen;
    pending.clear();
    drawCalls = 0;
    triangles = 0;
    stateChanges.beginFrame();
    frameOpen = true;
    // The clear is the first command of each frame; replay relies on that when it looks at the
    // command after it to see whether the clear can be left out.
    record.addClear(clear);
}

// Adds triangles to the waiting batch, first recording that batch if the texture or blend mode
// differs. Empty submissions are dropped early, so they do not break up a batch.
void SdlRenderer::drawTriangles(TextureId texture, BlendMode blend, const Vertex* vertices,
                                std::size_t vertexCount, const int* indices,
                                std::size_t indexCount) {
    if (!vertices || vertexCount == 0 || (indices && indexCount == 0)) {
        return;
    }
    if (!pending.accepts(texture, blend)) {
        flush();
    }
    if (pending.isEmpty()) {
        pending.begin(texture, blend);
    }
    const std::size_t first = pending.append(vertices, vertexCount, indices, indexCount);
    // Design (y up) to the pixels of the screen or target drawn into (y down).
    std::vector<Vertex>& held = pending.getVertices();
    // Only the vertices just added are mapped: those before `first` are in pixels already and
    // would be scaled twice.
    for (std::size_t i = first; i < held.size(); ++i) {
        Vec2& p = held[i].position;
        p = Vec2{current.left + p.x * current.scaleX, current.bottom - p.y * current.scaleY};
    }
}

// Turns the waiting batch into one recorded command and does nothing when there is none, so
// callers need not check. It has to run before anything that changes where drawing goes. The
// counts describe recorded batches; replay may need more or fewer SDL calls for them.
void SdlRenderer::flush() {
    if (pending.isEmpty()) {
        return;
    }
    record.addTriangles(pending.getTexture(), pending.getBlend(), pending.getVertices(),
                        pending.getIndices());
    ++drawCalls;
    triangles += static_cast<int>(pending.getIndices().size() / 3);
    stateChanges.add(pending.getTexture(), pending.getBlend());
    pending.clear();
}

void SdlRenderer::drawRecorded(const FrameRecord::Command& command) {
    SDL_Texture* texture = nullptr;
    if (command.texture != 0) {
        auto it = textures.find(command.texture);
        if (it == textures.end()) {
            // Its texture went away with a device reset: nothing sensible to draw.
            return;
        }
        texture = it->second;
        // The blend mode is set for each command because the same texture may be drawn with both
        // modes in one frame. Untextured triangles take the renderer's own draw blend mode
        // instead.
        SDL_SetTextureBlendMode(texture, toSdl(command.blend));
    } else {
        SDL_SetRenderDrawBlendMode(renderer, toSdl(command.blend));
    }
    if (scaledPictures && texture) {
        drawRecordedInSoftware(command, texture);
    } else {
        drawGeometry(texture, command, 0, command.indexCount);
    }
}

// Draws a stretch of a command's indices with SDL. The whole vertex list goes along, since the
// indices count from its start. An empty stretch is allowed, so drawRecordedInSoftware can call
// this without checking whether anything is waiting.
void SdlRenderer::drawGeometry(SDL_Texture* texture, const FrameRecord::Command& command,
                               std::uint32_t firstIndex, std::uint32_t indexCount) {
    if (indexCount == 0) {
        return;
    }
    const Vertex* v = record.verticesOf(command);
    std::size_t vertexCount = command.vertexCount;
    const int* indices = record.indicesOf(command) + firstIndex;
    std::size_t count = indexCount;
    if (software && texture) {
        // Large triangles (a bent full-screen picture) overflow SDL's texture arithmetic
        // unless they are turned or cut first.
        int wide = 0;
        int high = 0;
        RenderScale scale;
        SDL_QueryTexture(texture, nullptr, nullptr, &wide, &high);
        SDL_RenderGetScale(renderer, &scale.x, &scale.y);
        // On success the triangles to draw are those in `refitted`, which is reused from call to
        // call, so these pointers hold only until the next one.
        if (fitForSoftwareBlitter(v, vertexCount, indices, count, scale, wide, high, refitted)) {
            v = refitted.vertices.data();
            vertexCount = refitted.vertices.size();
            indices = refitted.indices.data();
            count = refitted.indices.size();
        }
    }
    const int stride = static_cast<int>(sizeof(Vertex));
    // Position, colour and texture coordinate are read out of the same Vertex array, each from its
    // own start with the size of a Vertex as the step.
    if (SDL_RenderGeometryRaw(renderer, texture, &v[0].position.x, stride,
                              reinterpret_cast<const SDL_Color*>(&v[0].color), stride,
                              &v[0].texCoord.x, stride, static_cast<int>(vertexCount), indices,
                              static_cast<int>(count), sizeof(int)) != 0) {
        log("SdlRenderer: drawing failed: %s", SDL_GetError());
    }
}

// Describes a picture for the cache, or gives nothing when it is drawn at its own size or cuts
// through texels. In a 256-texel texture, u from 0.25 to 0.5 is 64 texels from 64 on; drawn 128
// pixels wide, it needs a copy scaled from 64 to 128.
std::optional<ScaledPictureCache::Key> SdlRenderer::scaledPictureOf(
    const FrameRecord::Command& command, const UprightQuad& quad, SDL_Texture* texture) const {
    int texWidth = 0;
    int texHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &texWidth, &texHeight);
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture, &scale);
    // Its texels, which must be whole for a copy to be cut.
    const float x = quad.u0 * static_cast<float>(texWidth);
    const float y = quad.v0 * static_cast<float>(texHeight);
    const float w = (quad.u1 - quad.u0) * static_cast<float>(texWidth);
    const float h = (quad.v1 - quad.v0) * static_cast<float>(texHeight);
    // Texture coordinates are fractions stored as floats, so the product may miss a whole texel by
    // a hair; a hundredth is let pass and rounded away below.
    const auto whole = [](float value) { return std::abs(value - std::round(value)) < 0.01f; };
    const int width = static_cast<int>(std::lround(quad.width));
    const int height = static_cast<int>(std::lround(quad.height));
    // A difference of up to half a pixel does not count as scaling, so such pictures get no copy
    // of their own.
    const bool scaled = std::abs(quad.width - w) > 0.5f || std::abs(quad.height - h) > 0.5f;
    if (!scaled || !whole(x) || !whole(y) || !whole(w) || !whole(h) || width <= 0 ||
        height <= 0) {
        return std::nullopt;
    }
    return ScaledPictureCache::Key{command.texture,
                                   static_cast<int>(std::lround(x)),
                                   static_cast<int>(std::lround(y)),
                                   static_cast<int>(std::lround(w)),
                                   static_cast<int>(std::lround(h)),
                                   width,
                                   height,
                                   scale != SDL_ScaleModeNearest};
}

// Goes through the command in pairs of triangles and picks the cheapest way for each, leaving the
// rest to SDL in stretches as long as possible. With 24 indices whose third pair has a copy, SDL
// gets indices 0 to 11, then the copy is drawn, then SDL gets 18 to 23. Before a pair is drawn any
// other way, the waiting stretch must go out, or overlapping pictures change order.
void SdlRenderer::drawRecordedInSoftware(const FrameRecord::Command& command,
                                         SDL_Texture* texture) {
    const Vertex* vertices = record.verticesOf(command);
    const int* indices = record.indicesOf(command);
    // Indices not yet handed to SDL, from `pendingFrom` on.
    std::uint32_t pendingFrom = 0;
    // A null on top of the stack stands for a pass whose target could not be set, so its drawing
    // goes to the screen as well.
    const bool onScreen = replayTargets.empty() || !replayTargets.back();
    for (std::uint32_t at = 0; at + 6 <= command.indexCount; at += 6) {
        // The bounds are in output pixels and mean nothing inside a render target, so pairs there
        // are not left out.
        if (onScreen && !replayBounds.isEmpty() && !reaches(vertices, indices + at, replayBounds)) {
            // Wholly outside what is drawn: SDL would still prepare it (a mirrored sprite in
            // full, through temporary surfaces) before finding nothing of it lands.
            drawGeometry(texture, command, pendingFrom, at - pendingFrom);
            pendingFrom = at + 6;
            continue;
        }
        const std::optional<UprightQuad> quad = uprightQuad(vertices, indices + at);
        if (!quad) {
            if (replayOutput && onScreen && command.blend == BlendMode::Alpha &&
                turnedItselfFits(vertices, indices + at, texture)) {
                // What came before it is drawn first, so the order of the batch holds.
                drawGeometry(texture, command, pendingFrom, at - pendingFrom);
                if (drewTurnedItself(vertices, indices + at, texture)) {
                    pendingFrom = at + 6;
                    continue;
                }
                // The triangles were not drawn after all. Everything before them already was, so
                // the stretch for SDL starts anew with this pair.
                pendingFrom = at;
            }
            continue;
        }
        // Our own blend writes to the output surface, so it is tried only for drawing that ends up
        // on the screen, and only for the alpha mode it can do.
        if (replayOutput && onScreen && command.blend == BlendMode::Alpha) {
            // What came before it is drawn first, so the order of the batch holds.
            drawGeometry(texture, command, pendingFrom, at - pendingFrom);
            if (blendedItself(*quad, texture, command.blend)) {
                pendingFrom = at + 6;
                continue;
            }
            pendingFrom = at;
        }
        const std::optional<ScaledPictureCache::Key> key =
            scaledPictureOf(command, *quad, texture);
        if (!key) {
            continue;
        }
        const ScaledPictureCache::Found found = scaledPictures->find(*key, texture);
        SDL_Texture* copy = found.texture;
        // No copy yet, or no room for one: the pair stays in the waiting stretch and SDL scales
        // it.
        if (!copy) {
            continue;
        }
        // What came before it is drawn first, so the order of the batch holds.
        drawGeometry(texture, command, pendingFrom, at - pendingFrom);
        pendingFrom = at + 6;
        // An opaque picture drawn "over" at full opacity covers what is below: no blending.
        const bool covers = found.opaque && command.blend == BlendMode::Alpha && quad->color.a == 255;
        // Replacing rows copies them without a tint. A covering picture in another colour
        // therefore goes to SDL below, which applies the colour and still needs no blending; one
        // that has to be blended may have any colour.
        const bool white = quad->color == (Color4B{255, 255, 255, 255});
        if (onScreen && command.blend == BlendMode::Alpha && (white || !covers) &&
            copiedItself(copy, 0, 0, quad->left, quad->top, key->width, key->height, covers,
                         quad->color)) {
            continue;
        }
        // One copy serves every draw of its picture at that size, so the blend mode, colour and
        // alpha of the last use are overwritten each time.
        SDL_SetTextureBlendMode(copy, covers ? SDL_BLENDMODE_NONE : toSdl(command.blend));
        SDL_SetTextureColorMod(copy, quad->color.r, quad->color.g, quad->color.b);
        SDL_SetTextureAlphaMod(copy, quad->color.a);
        const SDL_FRect to{quad->left, quad->top, static_cast<float>(key->width),
                           static_cast<float>(key->height)};
        if (SDL_RenderCopyF(renderer, copy, nullptr, &to) != 0) {
            log("SdlRenderer: drawing failed: %s", SDL_GetError());
        }
    }
    // Takes the last stretch together with any indices left over when the count is not a multiple
    // of six.
    drawGeometry(texture, command, pendingFrom, command.indexCount - pendingFrom);
}

// Finds the surface the software renderer draws into, or null when its pixels cannot be written
// directly: it needs locking, or is not one of the two 32-bit layouts the row blends write. A null
// here turns off all of our own drawing for the replay.
SDL_Surface* SdlRenderer::outputSurface() const {
    SDL_Surface* output = givenOutput;
    if (!output) {
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        output = window ? SDL_GetWindowSurface(window) : nullptr;
    }
    if (!output || SDL_MUSTLOCK(output) || !output->format ||
        (output->format->format != SDL_PIXELFORMAT_RGB888 &&
         output->format->format != SDL_PIXELFORMAT_ARGB8888)) {
        return nullptr;
    }
    return output;
}

// Takes pictures drawn one texel to one pixel and hands them to copiedItself; true means that the
// pair is done. In a 128-texel texture, u from 0.25 to 0.75 gives x 32 and width 64, which fits a
// quad exactly 64 wide but not one of 64.5.
bool SdlRenderer::blendedItself(const UprightQuad& quad, SDL_Texture* texture, BlendMode blend) {
    int texWidth = 0;
    int texHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &texWidth, &texHeight);
    if (blend != BlendMode::Alpha) {
        return false;
    }
    // Whole texels, one for one: what SDL would copy without scaling.
    const float x = quad.u0 * static_cast<float>(texWidth);
    const float y = quad.v0 * static_cast<float>(texHeight);
    const float w = quad.u1 * static_cast<float>(texWidth) - x;
    const float h = quad.v1 * static_cast<float>(texHeight) - y;
    const auto whole = [](float value) { return value == std::trunc(value); };
    // The sizes must match exactly, without the tolerance of scaledPictureOf. The quad's position
    // may be fractional, since copiedItself cuts it to whole pixels.
    if (!whole(x) || !whole(y) || w != quad.width || h != quad.height || !whole(w) ||
        !whole(h)) {
        return false;
    }
    return copiedItself(texture, static_cast<int>(x), static_cast<int>(y), quad.left, quad.top,
                        static_cast<int>(w), static_cast<int>(h), false, quad.color);
}

// Checks both triangles without drawing, so that a pair is drawn either wholly by us or wholly by
// SDL. The texels must be ARGB8888 in a streaming texture, to be read in place, and the render
// scale must be 1, as the vertices are used as output pixels.
bool SdlRenderer::turnedItselfFits(const Vertex* vertices, const int* indices,
                                   SDL_Texture* texture) const {
    Uint32 format = 0;
    int access = 0;
    TexelPlane picture;
    SDL_QueryTexture(texture, &format, &access, &picture.wide, &picture.high);
    RenderScale scale;
    SDL_RenderGetScale(renderer, &scale.x, &scale.y);
    if (format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING ||
        scale.x != 1.0f || scale.y != 1.0f) {
        return false;
    }
    for (int i = 0; i < 6; i += 3) {
        if (!texturedTriangleFits(vertices[indices[i]], vertices[indices[i + 1]],
                                  vertices[indices[i + 2]], picture)) {
            return false;
        }
    }
    return true;
}

// Blends both triangles straight into the output surface. Call it only after turnedItselfFits
// agreed and while replayOutput is set, as neither is checked again. False means that nothing was
// drawn, so the caller can still give the pair to SDL.
bool SdlRenderer::drewTurnedItself(const Vertex* vertices, const int* indices,
                                   SDL_Texture* texture) {
    const PixelBox whole{0, 0, replayOutput->w, replayOutput->h};
    const PixelBox screenArea = pictureBox.isEmpty() ? whole : pictureBox;
    // SDL's clip does not hold for direct writes, so the same limits are worked out here: the
    // changed area or else the picture, cut to the surface so that no write leaves its memory.
    const PixelBox clip = replayArea.value_or(screenArea).clippedTo(whole);
    // What SDL was asked to draw before lands first.
    SDL_RenderFlush(renderer);
    void* texels = nullptr;
    int pitch = 0;
    TexelPlane picture;
    SDL_QueryTexture(texture, nullptr, nullptr, &picture.wide, &picture.high);
    if (SDL_LockTexture(texture, nullptr, &texels, &pitch) != 0) {
        return false;
    }
    picture.texels = static_cast<const std::uint32_t*>(texels);
    // SDL gives the pitch in bytes, while the planes count in 32-bit pixels.
    picture.pitch = pitch / 4;
    const PixelPlane output{static_cast<std::uint32_t*>(replayOutput->pixels),
                            replayOutput->pitch / 4, replayOutput->w, replayOutput->h};
    const bool outputAlpha = replayOutput->format->Amask != 0;
    for (int i = 0; i < 6; i += 3) {
        pixelsBlendedItself += static_cast<std::uint64_t>(blendTexturedTriangle(
            output, clip, picture, vertices[indices[i]], vertices[indices[i + 1]],
            vertices[indices[i + 2]], outputAlpha));
    }
    SDL_UnlockTexture(texture);
    trianglesDrawnItself += 2;
    return true;
}

// Copies or blends a rectangle of texels, one to one, into the output surface. With `replace` the
// tint is ignored, so callers pass it only for opaque pictures in plain white. False means that
// nothing was written and SDL has to draw it; true means done, even if all of it was clipped away.
bool SdlRenderer::copiedItself(SDL_Texture* texture, int x, int y, float left, float top,
                               int width, int height, bool replace, Color4B tint) {
    Uint32 format = 0;
    int access = 0;
    SDL_QueryTexture(texture, &format, &access, nullptr, nullptr);
    if (!replayOutput || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING) {
        return false;
    }
    // Where SDL puts such a copy: its corner cut to whole pixels toward zero.
    PixelBox to{static_cast<int>(left), static_cast<int>(top), 0, 0};
    to.right = to.left + width;
    to.bottom = to.top + height;
    const PixelBox whole{0, 0, replayOutput->w, replayOutput->h};
    const PixelBox screenArea = pictureBox.isEmpty() ? whole : pictureBox;
    const PixelBox drawn = to.clippedTo(replayArea.value_or(screenArea).clippedTo(whole));
    // Nothing of it would be seen, so it counts as drawn; false would make SDL prepare it for
    // nothing.
    if (drawn.isEmpty()) {
        return true;
    }
    // What was clipped off at the left and top is skipped in the source too. A 64-wide picture
    // placed at -10 in an area starting at 0 is read from its tenth texel on, 54 wide.
    const SDL_Rect from{x + drawn.left - to.left, y + drawn.top - to.top, drawn.right - drawn.left,
                        drawn.bottom - drawn.top};
    void* pixels = nullptr;
    int pitch = 0;
    // What SDL was asked to draw before lands first.
    SDL_RenderFlush(renderer);
    if (SDL_LockTexture(texture, &from, &pixels, &pitch) != 0) {
        return false;
    }
    // SDL's copy of an opaque picture into a surface without alpha leaves that byte clear.
    const bool outputAlpha = replayOutput->format->Amask != 0;
    const std::uint32_t keep = outputAlpha ? 0xffffffffu : 0x00ffffffu;
    // Any tint but full white takes SDL's modulating blitter, whose arithmetic differs.
    const bool tinted = tint != Color4B{255, 255, 255, 255};
    const PixelTint pixelTint{tint.r, tint.g, tint.b, tint.a};
    for (int row = 0; row < from.h; ++row) {
        // The lock was for `from` alone, so the source rows count from its corner, while the
        // destination rows count from the top of the surface.
        const auto* source = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(row) * pitch);
        auto* destination = reinterpret_cast<std::uint32_t*>(
                                static_cast<std::uint8_t*>(replayOutput->pixels) +
                                static_cast<std::ptrdiff_t>(drawn.top + row) * replayOutput->pitch) +
                            drawn.left;
        if (replace) {
            copyRowMasked(destination, source, from.w, keep);
        } else if (tinted) {
            blendRowTinted(destination, source, from.w, pixelTint, outputAlpha);
        } else {
            blendRowOver(destination, source, from.w);
        }
    }
    SDL_UnlockTexture(texture);
    pixelsBlendedItself += static_cast<std::uint64_t>(drawn.area());
    return true;
}

// Tells whether the clear before this command can be left out. Only the first pair is looked at,
// as it is drawn right after the clear. The copy must be held already: in the frame that first
// makes it, its opaqueness is not known yet and the clear is done.
bool SdlRenderer::coversTheOutput(const FrameRecord::Command& command) const {
    if (!scaledPictures || command.kind != FrameRecord::Kind::Triangles || command.texture == 0 ||
        command.blend != BlendMode::Alpha || command.indexCount < 6) {
        return false;
    }
    auto it = textures.find(command.texture);
    if (it == textures.end() || pictureBox.isEmpty()) {
        return false;
    }
    const std::optional<UprightQuad> quad =
        uprightQuad(record.verticesOf(command), record.indicesOf(command));
    if (!quad || quad->color.a != 255) {
        return false;
    }
    const std::optional<ScaledPictureCache::Key> key = scaledPictureOf(command, *quad, it->second);
    const ScaledPictureCache::Found* copy = key ? scaledPictures->peek(*key) : nullptr;
    if (!copy || !copy->opaque) {
        return false;
    }
    // Cut toward zero just as copiedItself does, so the box tested is the one that gets drawn.
    const int left = static_cast<int>(quad->left);
    const int top = static_cast<int>(quad->top);
    return PixelBox{left, top, left + key->width, top + key->height}.contains(pictureBox);
}

// Tells whether a pair gives the same pixels when only part of it is drawn. damagedArea passes it
// on, so that the area grows over the draws it rejects. Turned pictures are refused, and so are
// scaled ones whose copy is not held, since SDL would then do the scaling.
bool SdlRenderer::drawnTheSameCut(const FrameRecord::Command& command, const int* indices) const {
    if (command.texture == 0) {
        return true; // a plain colour
    }
    auto it = textures.find(command.texture);
    if (it == textures.end()) {
        return true; // not drawn at all
    }
    const std::optional<UprightQuad> quad = uprightQuad(record.verticesOf(command), indices);
    if (!quad) {
        return false;
    }
    if (const auto key = scaledPictureOf(command, *quad, it->second)) {
        // Drawn from its scaled copy pixel for pixel, if the copy is there already.
        return scaledPictures->holds(*key);
    }
    // Drawn at its own size: a copy pixel for pixel when it lands on whole pixels and covers
    // whole texels, one for one.
    int texWidth = 0;
    int texHeight = 0;
    SDL_QueryTexture(it->second, nullptr, nullptr, &texWidth, &texHeight);
    const auto whole = [](float value) { return value == std::round(value); };
    const float w = (quad->u1 - quad->u0) * static_cast<float>(texWidth);
    const float h = (quad->v1 - quad->v0) * static_cast<float>(texHeight);
    // Compared exactly, the position included: a picture at x 10.5 is refused although
    // blendedItself might draw it.
    return whole(quad->left) && whole(quad->top) && whole(quad->width) && whole(quad->height) &&
           whole(quad->u0 * static_cast<float>(texWidth)) &&
           whole(quad->v0 * static_cast<float>(texHeight)) && w == quad->width &&
           h == quad->height;
}

// Gives the part of the picture to redraw, or nothing when all of it should be. Only the software
// renderer gets a part, because with other SDL backends the last frame need not still be there
// after a present.
std::optional<PixelBox> SdlRenderer::damagedArea() const {
    if (!scaledPictures || pictureBox.isEmpty()) {
        return std::nullopt;
    }
    // The bars never change: only the picture can.
    const PixelBox output = pictureBox;
    std::optional<PixelBox> area = changedArea(shown, record, output);
    if (!area) {
        return std::nullopt;
    }
    area = growOverClipUnsafeDraws(record, *area, output,
                                   [this](const FrameRecord::Command& command, const int* indices) {
                                       return drawnTheSameCut(command, indices);
                                   });
    // Past half the output a clipped drawing saves little.
    if (area->area() * 2 > output.area()) {
        return std::nullopt;
    }
    return area;
}

// Draws the recorded frame through SDL, within `area` or in full. The output, area and bounds are
// set before the first command because the software paths read them. Render target passes are
// drawn in full even for a small area, since what shows inside it may come from any part of them.
void SdlRenderer::replay(const std::optional<PixelBox>& area) {
    std::vector<SDL_Texture*>& drawingInto = replayTargets;
    drawingInto.clear();
    // Asked for in each replay, because a window's surface does not survive a change of the
    // window's size.
    replayOutput = software ? outputSurface() : nullptr;
    replayArea = area;
    replayBounds = software ? area.value_or(pictureBox) : PixelBox{};
    // A whole frame paints the bars too; then everything is kept inside the picture.
    const bool bars = !area && hasBars();
    if (bars) {
        clearTheBars();
    }
    const std::optional<PixelBox> clipped = bars ? std::optional<PixelBox>(pictureBox) : area;
    if (clipped) {
        const SDL_Rect clip{clipped->left, clipped->top, clipped->right - clipped->left,
                            clipped->bottom - clipped->top};
        SDL_RenderSetClipRect(renderer, &clip);
    }
    const std::vector<FrameRecord::Command>& commands = record.getCommands();
    for (std::size_t at = 0; at < commands.size(); ++at) {
        const FrameRecord::Command& command = commands[at];
        switch (command.kind) {
        case FrameRecord::Kind::Clear:
            // Only the very next command counts: anything in between, such as a pass, might still
            // let the clear colour show.
            if (at + 1 < commands.size() && coversTheOutput(commands[at + 1])) {
                break; // nothing of the clear would be seen
            }
            SDL_SetRenderDrawColor(renderer, command.colour.r, command.colour.g, command.colour.b,
                                   command.colour.a);
            if (clipped) {
                // A clear ignores the clip; a fill that replaces what is there keeps to it.
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
                SDL_RenderFillRect(renderer, nullptr);
            } else {
                SDL_RenderClear(renderer);
            }
            break;
        case FrameRecord::Kind::Triangles:
            drawRecorded(command);
            break;
        case FrameRecord::Kind::BeginTarget: {
            auto it = textures.find(command.texture);
            SDL_Texture* target = it == textures.end() ? nullptr : it->second;
            if (!target || SDL_SetRenderTarget(renderer, target) != 0) {
                log("SdlRenderer: cannot draw into a render target: %s", SDL_GetError());
                // Its drawing lands where drawing went before, as the pass never began.
                drawingInto.push_back(drawingInto.empty() ? nullptr : drawingInto.back());
                break;
            }
            drawingInto.push_back(target);
            SDL_SetRenderDrawColor(renderer, command.colour.r, command.colour.g, command.colour.b,
                                   command.colour.a);
            SDL_RenderClear(renderer);
            break;
        }
        case FrameRecord::Kind::EndTarget:
            if (!drawingInto.empty()) {
                drawingInto.pop_back();
                // Back to the pass around this one, or to the screen when there is none.
                SDL_SetRenderTarget(renderer, drawingInto.empty() ? nullptr : drawingInto.back());
            }
            break;
        }
    }
    // Whatever the record held, SDL must be back on the screen before the clip is lifted and the
    // frame presented.
    if (!drawingInto.empty()) {
        SDL_SetRenderTarget(renderer, nullptr);
        drawingInto.clear();
    }
    if (clipped) {
        SDL_RenderSetClipRect(renderer, nullptr);
    }
}

// Closes the recording, then skips, partly redraws or fully redraws the frame. The waiting
// triangles are flushed before the passes close, so they stay in the pass they were meant for.
// Retired textures go last, after the replay that may still draw them.
void SdlRenderer::endFrame() {
    flush();
    closeAllPasses();
    pending.clear();
    drawCallsLastFrame = drawCalls;
    trianglesLastFrame = triangles;
    stateChangesLastFrame = stateChanges.get();
    frameOpen = false;
    if (!renderer) {
        record.clear();
        return;
    }
    // An equal record means that the screen already shows this frame, so it is neither drawn nor
    // presented. redrawNeeded overrules this for changes outside the record, such as sampling or a
    // freed texture.
    if (!redrawNeeded && record.sameAs(shown)) {
        ++framesSkipped;
    } else {
        // Drawn only where it changed when that gives the same picture; the rest of the
        // output still holds the last frame.
        const std::optional<PixelBox> area = redrawNeeded ? std::nullopt : damagedArea();
        replay(area);
        // The value -1 stands for a whole redraw, so it cannot be mistaken for an area.
        lastRedrawArea = area ? area->area() : -1;
        if (beforePresent) {
            beforePresent(renderer);
        }
        SDL_RenderPresent(renderer);
        ++framesPresented;
        if (scaledPictures) {
            // Skipped frames do not count here, so scaled copies do not grow old while the picture
            // stands still.
            scaledPictures->endFrame();
        }
        // The frame just drawn becomes the one to compare the next with; the older one ends up in
        // `record` and is emptied below.
        std::swap(record, shown);
        redrawNeeded = false;
    }
    record.clear();
    destroyRetired();
}

} // namespace engine
