/*
 * Turns the engine's triangles into GL ES 2 draw calls, merging neighbours that share texture and
 * blend mode. drawTriangles() only collects into the pending batch; flush() uploads and draws it.
 * Whatever changes the pass, a texture's filter or the texture binding therefore flushes first, so
 * that earlier triangles are drawn under the state they were submitted for. beginFrame() sets up
 * the screen pass and vertex layout, beginRenderTarget() and endRenderTarget() stack passes on top
 * of it, and endFrame() draws the rest and returns to the screen. prepareDevice() builds the GL
 * objects and is tried again by later calls while it fails.
 */
#include "engine/render/GlesRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace engine {

namespace {

// GL reads the vertices as the engine keeps them: no copy, no conversion.
static_assert(sizeof(Vertex) == 20 && offsetof(Vertex, texCoord) == 8 &&
                  offsetof(Vertex, color) == 16,
              "the vertex layout the shader pair reads");

// Matches whole words in the space-separated list. A plain strstr for GL_OES_texture_float would
// also hit GL_OES_texture_float_linear; there the character after the match is '_', so the search
// moves on.
bool hasExtension(const char* name) {
    const auto* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!list) {
        return false;
    }
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at; at = std::strstr(at + 1, name)) {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends) {
            return true;
        }
    }
    return false;
}

} // namespace

GlesRenderer::GlesRenderer() {
    prepareDevice();
}

// The context that made these names must be current here, and stay so until the program member has
// deleted its own after this body.
GlesRenderer::~GlesRenderer() {
    if (!deviceReady) {
        return;
    }
    for (auto& [id, texture] : textures) {
        if (texture.framebuffer != 0) {
            glDeleteFramebuffers(1, &texture.framebuffer);
        }
        glDeleteTextures(1, &texture.name);
    }
    glDeleteTextures(1, &white);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
}

bool GlesRenderer::prepareDevice() {
    if (deviceReady) {
        return true;
    }
    // Whatever an earlier context left on the flag is not ours.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (!program.build(errors)) {
        return false;
    }
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    vertexBytes = 0;
    indexBytes = 0;
    const std::uint8_t texel[4] = {255, 255, 255, 255};
    // The texel untextured batches sample: white times the vertex colour is the vertex colour. It
    // sits outside the textures map, so it has no TextureId.
    white = makeTexture(1, 1, texel, false);
    wideIndices = hasExtension("GL_OES_element_index_uint");
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    boundTexture = 0;
    blendKnown = false;
    // Set last, so a failure on the way leaves the device not ready and the next caller of
    // prepareDevice() tries again.
    deviceReady = errors.check("prepareDevice") && white != 0;
    return deviceReady;
}

void GlesRenderer::onContextLost() {
    // The names died with the old context; deleting them now would hit the new one's.
    textures.clear();
    openPasses.clear();
    pending.clear();
    // The rest of an interrupted frame is dropped: drawTriangles() ignores its input until the
    // next beginFrame() opens a frame.
    frameOpen = false;
    program.forget();
    vertexBuffer = 0;
    indexBuffer = 0;
    white = 0;
    boundTexture = 0;
    blendKnown = false;
    deviceReady = false;
    errors.forget();
    // nextId is not reset, so an id from the old context cannot come to mean a new texture;
    // drawing with it finds nothing in the map.
    ++generation;
    logInfo("GlesRenderer: context lost, textures will be uploaded again");
    prepareDevice();
}

// Gives 0 on failure. A null rgba only reserves storage, with undefined contents, as render
// targets want it. The new texture stays bound, which is why boundTexture is updated along with
// it.
GLuint GlesRenderer::makeTexture(int wide, int high, const std::uint8_t* rgba, bool smooth) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    boundTexture = name;
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // ES 2 samples pictures of any size only when they clamp (and have no mipmaps).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows of four-byte pixels are always a multiple of 4 long, so the data is read as tightly
    // packed: a 3-pixel row is 12 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, wide, high, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The error flag holds until it is read, so this also covers the calls above. Deleting a bound
    // texture puts the binding back to 0.
    if (!errors.check("glTexImage2D")) {
        glDeleteTextures(1, &name);
        boundTexture = 0;
        return 0;
    }
    return name;
}

TextureId GlesRenderer::createTexture(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba || !prepareDevice()) {
        return 0;
    }
    // Uploading rebinds the texture unit: what is pending was meant with the old binding.
    flush();
    const GLuint name = makeTexture(width, height, rgba, true);
    if (name == 0) {
        log("GlesRenderer: cannot create a %dx%d texture", width, height);
        return 0;
    }
    // Ids start at 1 because 0 means both a failed creation and no texture. Pictures and render
    // targets share the counter and the map.
    const TextureId id = nextId++;
    textures[id] = GlTexture{name, width, height, 0, Size{}};
    ++textureUploads;
    return id;
}

void GlesRenderer::destroyTexture(TextureId id) {
    auto it = textures.find(id);
    if (it == textures.end()) {
        return;
    }
    // flush() looks up the GL name when it draws, so a batch using this texture has to go out
    // before the entry is erased.
    if (!pending.isEmpty() && pending.getTexture() == id) {
        flush();
    }
    if (it->second.framebuffer != 0) {
        if (!openPasses.empty()) {
            // It may be one of the open passes: drawing goes back to the screen.
            flush();
            openPasses.clear();
            if (frameOpen) {
                enterPass(screen);
            }
        }
        glDeleteFramebuffers(1, &it->second.framebuffer);
    }
    // GL may hand the freed name out again. If it were still remembered as bound, bindTexture()
    // would skip binding the new texture.
    if (boundTexture == it->second.name) {
        boundTexture = 0;
    }
    glDeleteTextures(1, &it->second.name);
    textures.erase(it);
}

void GlesRenderer::setTextureSmoothing(TextureId id, bool smooth) {
    auto it = textures.find(id);
    if (it == textures.end()) {
        return;
    }
    // The filter belongs to the texture, not to the draw call: pending triangles would otherwise
    // be drawn with the new one.
    flush();
    bindTexture(it->second.name);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    errors.check("glTexParameteri");
}

// Pixels a design size covers on the screen, at least 1 each way. scaleX is 2 / design width, so
// half of it times the screen's width is pixels per unit: 640 units of a 1280-wide design on 1920
// pixels give 960.
void GlesRenderer::targetPixels(const Size& size, int& wide, int& high) const {
    wide = std::max(1, static_cast<int>(std::lround(size.width * screen.scaleX * 0.5f *
                                                    static_cast<float>(screen.wide))));
    high = std::max(1, static_cast<int>(std::lround(size.height * screen.scaleY * 0.5f *
                                                    static_cast<float>(screen.high))));
}

bool GlesRenderer::attachFramebuffer(GlTexture& target) {
    if (target.framebuffer == 0) {
        glGenFramebuffers(1, &target.framebuffer);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.name, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Drawing may be in the middle of a pass, so its framebuffer is bound again.
    glBindFramebuffer(GL_FRAMEBUFFER, current.framebuffer);
    if (!complete) {
        log("GlesRenderer: a %dx%d render target is not complete", target.wide, target.high);
    }
    // The check stands first so that the error flag is read even when the target is incomplete.
    return errors.check("glFramebufferTexture2D") && complete;
}

TextureId GlesRenderer::createRenderTarget(const Size& size) {
    // Written as a negated comparison so that NaN is refused too; infinity passes it and is caught
    // by isfinite.
    if (!(size.width > 0.0f && size.height > 0.0f) || !std::isfinite(size.width) ||
        !std::isfinite(size.height) || !prepareDevice()) {
        return 0;
    }
    flush();
    // Before the first frame the screen pass is still empty, and targetPixels() needs its size and
    // scale.
    if (screen.wide == 0) {
        updatePictureBox();
    }
    int wide = 0;
    int high = 0;
    targetPixels(size, wide, high);
    GlTexture target{makeTexture(wide, high, nullptr, true), wide, high, 0, size};
    if (target.name == 0 || !attachFramebuffer(target)) {
        if (target.framebuffer != 0) {
            glDeleteFramebuffers(1, &target.framebuffer);
        }
        // GL ignores a name of 0, so this also serves when makeTexture() failed.
        glDeleteTextures(1, &target.name);
        boundTexture = 0;
        return 0;
    }
    const TextureId id = nextId++;
    textures[id] = target;
    return id;
}

GlesRenderer::Pass GlesRenderer::targetPass(const GlTexture& target) const {
    // Upside down: the target's top lands on its first row, where v = 0 samples it.
    return Pass{target.framebuffer,
                0,
                0,
                target.wide,
                target.high,
                2.0f / target.size.width,
                -2.0f / target.size.height,
                -1.0f,
                1.0f};
}

// On false no pass is pushed, so the caller must not call endRenderTarget() for it: that would
// close the pass around it.
bool GlesRenderer::beginRenderTarget(TextureId id, const Color4B& clear) {
    auto it = textures.find(id);
    if (it == textures.end() || it->second.framebuffer == 0 || !deviceReady) {
        return false;
    }
    flush();
    GlTexture& target = it->second;
    int wide = 0;
    int high = 0;
    targetPixels(target.size, wide, high);
    if (wide != target.wide || high != target.high) {
        // The output's scale changed since it was made: it gets the pixels it covers now.
        bindTexture(target.name);
        // New storage under the same texture name, so the framebuffer stays attached to it. The
        // old picture is lost, which the clear below makes harmless.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, wide, high, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // The recorded size changes only on success; after a failure the next begin sees the
        // difference and tries again.
        if (errors.check("glTexImage2D")) {
            target.wide = wide;
            target.high = high;
        }
    }
    // Saves where to return to, which may itself be a render target.
    openPasses.push_back(current);
    enterPass(targetPass(target));
    glClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    errors.check("glClear");
    return true;
}

void GlesRenderer::endRenderTarget() {
    if (openPasses.empty()) {
        return;
    }
    flush();
    // Copied, because pop_back() destroys the element.
    const Pass before = openPasses.back();
    openPasses.pop_back();
    enterPass(before);
}

void GlesRenderer::setOutputSize(int wide, int high) {
    outputWide = wide;
    outputHigh = high;
}

void GlesRenderer::updatePictureBox() {
    // Without a usable size the last box and screen pass stay in force.
    if (outputWide <= 0 || outputHigh <= 0 || designSize.width <= 0.0f ||
        designSize.height <= 0.0f) {
        return;
    }
    pictureBox = keepsShape ? letterboxIn(outputWide, outputHigh, designSize)
                            : PixelBox{0, 0, outputWide, outputHigh};
    screen.left = pictureBox.left;
    // GL counts rows from the bottom.
    screen.bottom = outputHigh - pictureBox.bottom;
    // Take a 1280x720 design keeping its shape on 1280x1025 pixels: the box spans rows 152 to 872
    // from the top, so it is 720 high and its bottom is 1025 - 872 = 153 in GL's count.
    screen.wide = pictureBox.right - pictureBox.left;
    screen.high = pictureBox.bottom - pictureBox.top;
    screen.scaleX = 2.0f / designSize.width;
    screen.scaleY = 2.0f / designSize.height;
    screen.offsetX = -1.0f;
    screen.offsetY = -1.0f;
}

// Callers flush first, or pending triangles would land in the new pass. The program must be in use
// for the transform to reach it.
void GlesRenderer::enterPass(const Pass& pass) {
    current = pass;
    glBindFramebuffer(GL_FRAMEBUFFER, pass.framebuffer);
    glViewport(pass.left, pass.bottom, pass.wide, pass.high);
    program.setTransform(pass.scaleX, pass.scaleY, pass.offsetX, pass.offsetY);
}

void GlesRenderer::beginFrame(const Color4B& clear) {
    // Leftovers of a frame that was never ended are dropped, not drawn.
    openPasses.clear();
    pending.clear();
    drawCalls = 0;
    triangles = 0;
    stateChanges.beginFrame();
    frameOpen = prepareDevice();
    if (!frameOpen) {
        return;
    }
    // The screen is whatever framebuffer the host has bound: the window's, or a test's.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    screen.framebuffer = static_cast<GLuint>(bound);
    updatePictureBox();
    program.use();
    // The bars are black; the picture's box gets the frame's colour.
    glDisable(GL_SCISSOR_TEST);
    const bool bars = pictureBox != PixelBox{0, 0, outputWide, outputHigh};
    if (bars) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        // glClear heeds the scissor but not the viewport, so only the scissor keeps the frame's
        // colour off the bars.
        glScissor(screen.left, screen.bottom, screen.wide, screen.high);
    }
    glClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Off again for the passes that follow: left on, it would also cut the clears of render
    // targets.
    glDisable(GL_SCISSOR_TEST);
    enterPass(screen);
    // The vertex layout is the same for every batch: set once a frame.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    // Each attribute pointer remembers the array buffer bound when it is set, so the binding comes
    // first. flush() may give that buffer new storage without setting the pointers again.
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(static_cast<GLuint>(program.positionAttribute()));
    glEnableVertexAttribArray(static_cast<GLuint>(program.texCoordAttribute()));
    glEnableVertexAttribArray(static_cast<GLuint>(program.colorAttribute()));
    glVertexAttribPointer(static_cast<GLuint>(program.positionAttribute()), 2, GL_FLOAT,
                          GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(static_cast<GLuint>(program.texCoordAttribute()), 2, GL_FLOAT,
                          GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, texCoord)));
    // Normalized: a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(static_cast<GLuint>(program.colorAttribute()), 4, GL_UNSIGNED_BYTE,
                          GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));
    errors.check("beginFrame");
}

void GlesRenderer::drawTriangles(TextureId texture, BlendMode blend, const Vertex* vertices,
                                 std::size_t vertexCount, const int* indices,
                                 std::size_t indexCount) {
    if (!frameOpen || !vertices || vertexCount == 0 || (indices && indexCount == 0)) {
        return;
    }
    // Without 32-bit indices a batch keeps to what 16-bit ones reach.
    const bool overflows =
        !wideIndices && pending.getVertices().size() + vertexCount > std::size_t{65536};
    // 16-bit indices reach 65536 vertices, 0 to 65535. With 65000 pending, 1000 more would make
    // 66000, so the pending ones are drawn first.
    if (!pending.accepts(texture, blend) || overflows) {
        flush();
    }
    if (pending.isEmpty()) {
        pending.begin(texture, blend);
    }
    pending.append(vertices, vertexCount, indices, indexCount);
}

void GlesRenderer::bindTexture(GLuint name) {
    if (name != boundTexture) {
        glBindTexture(GL_TEXTURE_2D, name);
        boundTexture = name;
    }
}

void GlesRenderer::applyBlend(BlendMode blend) {
    // GL's own default replaces the destination instead of blending, so the first batch in a new
    // context must set the function; blendKnown is false until then.
    if (blendKnown && blend == boundBlend) {
        return;
    }
    // Straight alpha, as the pictures are stored. The destination's alpha gathers coverage as
    // the software renderer's does; additive light leaves it as it was.
    if (blend == BlendMode::Additive) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        // Alpha gathers rather than being weighted twice: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
        // 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    boundBlend = blend;
    blendKnown = true;
}

// Draws the pending batch into the current pass and empties it. It relies on the buffers and
// vertex layout beginFrame() has bound.
void GlesRenderer::flush() {
    if (pending.isEmpty()) {
        return;
    }
    const std::vector<Vertex>& vertices = pending.getVertices();
    const std::vector<int>& indices = pending.getIndices();
    GLuint texture = white;
    if (pending.getTexture() != 0) {
        auto it = textures.find(pending.getTexture());
        // An unknown id draws nothing, as on the other backends; it still was a call asked for.
        texture = it == textures.end() ? 0 : it->second.name;
    }
    ++drawCalls;
    triangles += static_cast<int>(indices.size() / 3);
    stateChanges.add(pending.getTexture(), pending.getBlend());
    if (texture != 0) {
        bindTexture(texture);
        applyBlend(pending.getBlend());
        const std::size_t vertexSize = vertices.size() * sizeof(Vertex);
        // At least doubling keeps reallocations rare. With 2000 bytes, a batch of 120 vertices
        // needs 2400 and gets 4000; one of 300 needs 6000 and gets just that.
        if (vertexSize > vertexBytes) {
            // Grown past the largest batch so far; kept for every later frame.
            vertexBytes = std::max(vertexSize, vertexBytes * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), nullptr,
                         GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexSize), vertices.data());
        const void* indexData = indices.data();
        std::size_t indexSize = indices.size() * sizeof(int);
        GLenum indexType = GL_UNSIGNED_INT;
        // Plain ES 2 draws with indices of at most 16 bits. The vector is a member so that its
        // memory is reused from batch to batch.
        if (!wideIndices) {
            narrowIndices.resize(indices.size());
            std::transform(indices.begin(), indices.end(), narrowIndices.begin(),
                           [](int index) { return static_cast<GLushort>(index); });
            indexData = narrowIndices.data();
            indexSize = narrowIndices.size() * sizeof(GLushort);
            indexType = GL_UNSIGNED_SHORT;
        }
        if (indexSize > indexBytes) {
            indexBytes = std::max(indexSize, indexBytes * 2);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), nullptr,
                         GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexSize), indexData);
        // With an index buffer bound, the last argument is an offset into it, so null means its
        // start.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), indexType, nullptr);
        errors.check("glDrawElements");
    }
    // Also reached when the texture was unknown, so such a batch does not linger.
    pending.clear();
}

void GlesRenderer::endFrame() {
    // Goes out before the passes are dropped, so the last triangles still reach a target left
    // open.
    flush();
    if (frameOpen) {
        openPasses.clear();
        glBindFramebuffer(GL_FRAMEBUFFER, screen.framebuffer);
        current = screen;
        ++framesDrawn;
    }
    frameOpen = false;
    drawCallsLastFrame = drawCalls;
    trianglesLastFrame = triangles;
    stateChangesLastFrame = stateChanges.get();
    // The hook runs even when the frame could not be opened.
    if (afterFrame) {
        afterFrame();
    }
}

} // namespace engine
