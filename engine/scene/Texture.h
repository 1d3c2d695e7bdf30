#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/render/Renderer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A picture: straight-alpha RGBA8 pixels, rows top to bottom. One loaded from a file keeps the
// file's bytes and only its size (from the file header) until something needs the pixels: the
// first upload to a renderer that reads them, or getPixels(). A renderer that never reads pixels
// (the null one of the headless host and the tests) gets a texture of the right size without
// any decoding, so a headless run decodes nothing.
//
// A renderer that reads pixels keeps its own copy of them, so once a picture from a file is
// uploaded its decoded pixels are let go and only the file's bytes (a fraction of the size)
// stay: the game's atlases would otherwise sit in memory twice. A device reset or anything
// else that asks for the pixels again decodes the kept bytes once more, without touching the
// disk. A picture made from pixels has no file to go back to and keeps them.
//
// The backend copy is uploaded lazily on the first draw through a renderer, and uploaded again
// whenever that renderer's texture generation changes (a device reset) or the copy was dropped.
class Texture : public Ref {
public:
    // Null (and a log line) when the pixel count does not match the size.
    static Texture* createWithPixels(int width, int height, std::vector<std::uint8_t> rgba);
    // A PNG or JPEG file held in memory, decoded when its pixels are first needed. Null (and a
    // log line) when its header does not make a picture. Should the pixels after a good header
    // then turn out undecodable, that gives a log line and a transparent picture of the size
    // the header gave, so the sizes seen before never change.
    static Texture* createWithImageData(std::vector<std::uint8_t> file,
                                        const std::string& nameForLog = "");
    static Texture* createWithImageData(const std::uint8_t* data, std::size_t size,
                                        const std::string& nameForLog = "");
    ~Texture() override;

    int getPixelsWide() const { return width; }
    int getPixelsHigh() const { return height; }
    Size getContentSize() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    // Decodes the file first when its pixels are not in memory. The reference holds until the
    // texture is next uploaded, changed or released.
    const std::vector<std::uint8_t>& getPixels() const;
    // Whether the pixels are in memory: made from pixels, or decoded and not yet let go after
    // an upload.
    bool hasPixels() const { return pixelsHeld; }
    // How often this texture decoded its file: 0 until its pixels were first needed, then one
    // more for every time they were needed again after an upload let them go. Tests and
    // benchmarks read it to see that decoding stays lazy and happens no more than it must.
    int getDecodeCount() const { return decodeCount; }
    // Replaces the picture (a re-rendered label, say); it is uploaded again on its next draw.
    // False (and nothing changes) when the pixel count does not match the size.
    bool setPixels(int width, int height, std::vector<std::uint8_t> rgba);
    // Raised by setPixels, so sprites know to recompute their texture coordinates.
    std::uint32_t getContentVersion() const { return contentVersion; }

    // Aliased (nearest) sampling keeps pixel art and seams of tiled maps crisp.
    void setAliasTexParameters() { setSmooth(false); }
    void setAntiAliasTexParameters() { setSmooth(true); }
    bool isSmooth() const { return smooth; }

    // The backend id for `renderer` (its texture owner), uploading first when needed; 0 when
    // the upload failed.
    TextureId getTextureId(Renderer& renderer);
    // Drops the backend copy; the next draw uploads the pixels again.
    void releaseBackendTexture();
    bool isUploaded() const { return uploadedId != 0; }

    // The file it came from, when it came from one.
    const std::string& getPath() const { return path; }
    void setPath(const std::string& p) { path = p; }

private:
    Texture() = default;
    void setSmooth(bool s);
    // The renderer the backend copy lives in, if that renderer still exists.
    Renderer* liveUploadRenderer() const;
    // Turns the file's bytes into pixels (getPixels is const, hence the mutable fields).
    void decode() const;

    int width = 0;
    int height = 0;
    // Empty while not `pixelsHeld`.
    mutable std::vector<std::uint8_t> pixels;
    mutable bool pixelsHeld = false;
    // The file's bytes, kept to decode again; empty for a picture made from pixels, and for
    // one whose bytes did not decode (it stays transparent).
    mutable std::vector<std::uint8_t> file;
    mutable int decodeCount = 0;
    std::uint32_t contentVersion = 0;
    bool smooth = true;
    std::string path;

    TextureId uploadedId = 0;
    std::uint32_t uploadedGeneration = 0;
    std::weak_ptr<const Renderer*> uploadedTo;
    const Renderer* uploadedRenderer = nullptr; // compared only, never followed
};

} // namespace engine
