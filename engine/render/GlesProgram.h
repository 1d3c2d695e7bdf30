#pragma once

#include <GLES2/gl2.h>

namespace engine {

class GlesErrors;

// The backend's one shader pair: positions in design units mapped to clip space by a scale and
// an offset, the texel (a white one for untextured triangles) multiplied by the vertex colour.
// Made in the context current when it is built; a lost context takes it along (forget()).
class GlesProgram {
public:
    GlesProgram() = default;
    GlesProgram(const GlesProgram&) = delete;
    GlesProgram& operator=(const GlesProgram&) = delete;
    ~GlesProgram();

    // Compiles and links; false (with the compiler's words logged) when GL refuses.
    bool build(GlesErrors& errors);
    // The context that held the program is gone: nothing to delete.
    void forget() { program = 0; }
    bool isBuilt() const { return program != 0; }
    void use() const;

    // clip = position * (scaleX, scaleY) + (offsetX, offsetY)
    void setTransform(float scaleX, float scaleY, float offsetX, float offsetY) const;

    GLint positionAttribute() const { return position; }
    GLint texCoordAttribute() const { return texCoord; }
    GLint colorAttribute() const { return color; }

private:
    GLuint program = 0;
    GLint position = -1;
    GLint texCoord = -1;
    GLint color = -1;
    GLint transform = -1;
    GLint sampler = -1;
};

} // namespace engine
