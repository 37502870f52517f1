// A linked GLSL ES 1.00 program with a per-program uniform store.
//
// Attributes: a_position (vec4), a_color (vec4, normalised bytes),
// a_texCoord (vec2). The renderer sets u_MVPMatrix (mat4) and binds the
// drawn texture to unit 0 as u_texture before each draw. Values put in the
// uniform store are applied every time the program draws; sampler values
// take texture units 1 and up in the order they were first set.
//
// A program keeps its two sources, so that after a lost GL context it is
// linked again in place: holders (the cache, sprites, brushes) keep the same
// object, and the uniform store goes to the new program on its next draw.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/renderer/GL.h"

namespace eng {

class Texture2D;

// The standard vertex shader for already-transformed, textured, coloured
// sprites: hands v_fragmentColor and v_texCoord to the fragment stage.
extern const char* const kPositionTextureColorVert;
// Standard fragment shader: texture(u_texture, v_texCoord) * v_fragmentColor.
extern const char* const kPositionTextureColorFrag;
// The same for draws whose every vertex is white and opaque: the texel
// alone, without the multiply by a colour that would change nothing.
extern const char* const kPositionTextureFrag;
// Plain colour (no texture): v_fragmentColor.
extern const char* const kPositionColorFrag;

struct UniformValue {
    enum class Type { Int, Float, Vec2, Vec4, Sampler } type = Type::Float;
    float f[4] = {0, 0, 0, 0};
    int i = 0;
    Texture2D* texture = nullptr;  // retained by the store
    int unit = 0;
};

// Snapshot of a program's uniform store taken when a draw command is queued.
// Textures named by sampler values are retained by the snapshot, so a queued
// draw stays valid even if the store changes before render().
struct UniformSnapshot {
    UniformSnapshot() = default;
    UniformSnapshot(const UniformSnapshot&) = delete;
    UniformSnapshot& operator=(const UniformSnapshot&) = delete;
    ~UniformSnapshot();
    // Lets go of the textures and empties the values, keeping capacity.
    void clear();
    std::vector<std::pair<GLint, UniformValue>> values;
};

class GLProgram : public Ref {
public:
    // Compiles and links. On failure logs the shader or link log and returns null.
    static GLProgram* createWithByteArrays(const char* vertexSource, const char* fragmentSource);
    ~GLProgram() override;

    GLuint getProgram() const { return m_program; }
    GLint getUniformLocation(const std::string& name) const;  // -1 when absent
    // Locations of the uniforms the renderer sets on every draw.
    GLint getMVPLocation() const { return m_mvpLocation; }
    GLint getTextureLocation() const { return m_textureLocation; }
    void use() const;

    void setUniformInt(const std::string& name, int value);
    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformVec4(const std::string& name, float x, float y, float z, float w);
    void setUniformTexture(const std::string& name, Texture2D* texture);
    // The store as it is now (shared until the next change), for draw commands.
    std::shared_ptr<const UniformSnapshot> snapshot();
    // Takes back the snapshot of a draw that is done. One nobody else holds
    // lets go of its textures at once and is kept for a later snapshot(), so
    // a store that changes between queued draws (a stamp each) allocates
    // nothing once warm.
    void recycle(std::shared_ptr<const UniformSnapshot>&& snapshot);
    // Sends a snapshot's values to GL (the program must be in use).
    static void applySnapshot(const UniformSnapshot& snapshot);

    // What the renderer last sent to this program's uniforms. GL keeps
    // uniform values per program, so values already sent need not be sent
    // again on later draws or frames; forgotten whenever the program links.
    struct SentUniforms {
        bool mvpSent = false;
        float mvp[16] = {};
        bool samplerSent = false;
        // The store's values as GL holds them, in snapshot order; copies
        // that hold no texture (only compared, never used to draw).
        std::vector<std::pair<GLint, UniformValue>> values;
    };
    SentUniforms& sentUniforms() { return m_sent; }

    // A program that draws exactly what this one draws when every vertex
    // colour is opaque white, at less cost per pixel; the renderer uses it
    // for such draws (when the store holds nothing). Retained; null for none.
    void setUntintedVariant(GLProgram* variant);
    GLProgram* getUntintedVariant() const { return m_pUntinted; }
    // Links every live program made before the current context again (see
    // ContextLoss.h). Returns how many were linked.
    static int relinkAllAfterContextLoss();

protected:
    GLProgram();  // made only by createWithByteArrays

private:
    bool link(const char* vs, const char* fs);
    UniformValue& slot(const std::string& name);

    GLuint m_program = 0;
    unsigned m_generation = 0;  // context generation of m_program
    std::string m_vertexSource, m_fragmentSource;
    GLint m_mvpLocation = -1;
    GLint m_textureLocation = -1;
    std::map<std::string, GLint> m_locations;
    std::map<std::string, UniformValue> m_store;
    int m_nextUnit = 1;
    // The store's snapshot. While no queued draw shares it, a change to the
    // store empties it in place and the next snapshot() refills it, so a
    // program whose uniforms change between renders (a stamp each) allocates
    // nothing once its vector has grown.
    std::shared_ptr<UniformSnapshot> m_snapshot;
    bool m_snapshotStale = false;
    std::vector<std::shared_ptr<UniformSnapshot>> m_spareSnapshots;  // empty, ready for reuse
    SentUniforms m_sent;
    GLProgram* m_pUntinted = nullptr;  // retained
};

// Programs by key. Adding under an existing key replaces (and releases) the
// old entry. The standard programs are registered under the keys below.
class GLProgramCache {
public:
    // The current engine context's cache.
    static GLProgramCache* getInstance();
    void addGLProgram(GLProgram* program, const std::string& key);
    GLProgram* getGLProgram(const std::string& key) const;
    void removeAll();
    size_t size() const { return m_programs.size(); }
    static const char* const kPositionTextureColor;  // "ShaderPositionTextureColor"
    static const char* const kPositionColor;         // "ShaderPositionColor"
    // The standard program's untinted variant (the renderer picks it).
    static const char* const kPositionTexture;       // "ShaderPositionTexture"

private:
    // The standard programs are built on first request (a GL context must be
    // current by then), so getGLProgram fills the map lazily.
    mutable std::map<std::string, GLProgram*> m_programs;
};

}  // namespace eng
