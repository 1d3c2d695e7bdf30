/*
 * Compiles and links the shader pair, then hands out its attribute locations and sets its
 * transform. build() calls compile() for each shader, links the two, looks up the locations and
 * leaves the program in use with its sampler set. Later calls to setTransform() need the program
 * current, through build() or use(), because GL writes a uniform to whichever program is in use.
 */
#include "engine/render/GlesProgram.h"

#include "engine/base/Log.h"
#include "engine/render/GlesErrors.h"

#include <array>

namespace engine {

namespace {

// uTransform carries the scale in xy and the offset in zw: with a scale of 2/1280 and an offset of
// -1, x = 640 lands on 0, the middle of clip space.
constexpr const char* kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;
uniform vec4 uTransform;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPosition * uTransform.xy + uTransform.zw, 0.0, 1.0);
    vTexCoord = aTexCoord;
    vColor = aColor;
}
)";

// Texture coordinates across a 1280-texel picture need more than mediump's ten bits.
constexpr const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uTexture;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vTexCoord) * vColor;
}
)";

// Gives 0 on failure and leaves no shader object behind. GL cuts its message to fit the 1024
// characters, terminator included.
GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    if (shader == 0) {
        return 0;
    }
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        std::array<char, 1024> words{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(words.size()), nullptr, words.data());
        log("GlesRenderer: the %s shader does not compile: %s",
            kind == GL_VERTEX_SHADER ? "vertex" : "fragment", words.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlesProgram::~GlesProgram() {
    if (program != 0) {
        glDeleteProgram(program);
    }
}

bool GlesProgram::build(GlesErrors& errors) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vertex == 0 || fragment == 0) {
        // One of the two may have compiled; glDeleteShader ignores the 0 of the other.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        errors.check("glCompileShader");
        return false;
    }
    const GLuint linked = glCreateProgram();
    glAttachShader(linked, vertex);
    glAttachShader(linked, fragment);
    glLinkProgram(linked);
    // The program keeps what it needs of them.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint status = GL_FALSE;
    glGetProgramiv(linked, GL_LINK_STATUS, &status);
    if (status != GL_TRUE) {
        std::array<char, 1024> words{};
        glGetProgramInfoLog(linked, static_cast<GLsizei>(words.size()), nullptr, words.data());
        log("GlesRenderer: the shaders do not link: %s", words.data());
        glDeleteProgram(linked);
        errors.check("glLinkProgram");
        return false;
    }
    // Stored only after a successful link, so a refused one leaves isBuilt() as it was.
    program = linked;
    position = glGetAttribLocation(program, "aPosition");
    texCoord = glGetAttribLocation(program, "aTexCoord");
    color = glGetAttribLocation(program, "aColor");
    transform = glGetUniformLocation(program, "uTransform");
    sampler = glGetUniformLocation(program, "uTexture");
    glUseProgram(program);
    // The sampler reads texture unit 0. This uniform too goes to the program in use, hence
    // glUseProgram just before.
    glUniform1i(sampler, 0);
    return errors.check("glLinkProgram");
}

void GlesProgram::use() const {
    glUseProgram(program);
}

void GlesProgram::setTransform(float scaleX, float scaleY, float offsetX, float offsetY) const {
    glUniform4f(transform, scaleX, scaleY, offsetX, offsetY);
}

} // namespace engine
