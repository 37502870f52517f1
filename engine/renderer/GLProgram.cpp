// Shader programs, their uniform stores, the standard shaders and the
// program cache.
#include "engine/renderer/GLProgram.h"

#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/core/LiveSet.h"
#include "engine/core/Log.h"
#include "engine/renderer/ContextLoss.h"
#include "engine/renderer/Texture2D.h"

namespace eng {

// Serves as the vertex stage of all three standard programs that getGLProgram() builds; only the
// fragment stage differs. A fragment shader may leave a varying undeclared, so the untinted one
// ignores v_fragmentColor and the plain colour one ignores v_texCoord. The attribute names must
// match those link() binds to slots 0 to 2.
const char* const kPositionTextureColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const kPositionTextureColorFrag = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_fragmentColor;
}
)";

const char* const kPositionTextureFrag = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

// Declares no u_texture, so link() gets -1 for the texture location of a program built from it. GL
// silently ignores uniform writes to location -1.
const char* const kPositionColorFrag = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

const char* const GLProgramCache::kPositionTextureColor = "ShaderPositionTextureColor";
const char* const GLProgramCache::kPositionColor = "ShaderPositionColor";
const char* const GLProgramCache::kPositionTexture = "ShaderPositionTexture";

// Gives back the references snapshot() took when it copied the values. After clear() the list is
// empty and nothing is released twice.
UniformSnapshot::~UniformSnapshot() {
    for (auto& entry : values) ENG_SAFE_RELEASE(entry.second.texture);
}

namespace {

// The length GL reports includes the terminating zero, so 0 or 1 means there is no log text. The
// buffer holds at least one zero byte, which makes the returned string "" in that case.
std::string shaderLog(GLuint shader) {
    GLint len = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> buf(len > 1 ? len : 1, '\0');
    if (len > 1) glGetShaderInfoLog(shader, len, nullptr, buf.data());
    return buf.data();
}

std::string programLog(GLuint program) {
    GLint len = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> buf(len > 1 ? len : 1, '\0');
    if (len > 1) glGetProgramInfoLog(program, len, nullptr, buf.data());
    return buf.data();
}

// Returns a shader name the caller must delete, or 0 after logging the reason. The null length
// array passed to glShaderSource means the source must be zero-terminated.
GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    if (!shader) {
        log("GLProgram: glCreateShader failed (no GL context?)");
        return 0;
    }
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        log("GLProgram: %s shader failed to compile:\n%s", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
            shaderLog(shader).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// The sources are copied into the program only once it has linked. They are what
// relinkAllAfterContextLoss() feeds to link() later, so the caller's strings need not outlive this
// call.
GLProgram* GLProgram::createWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    if (!vertexSource || !fragmentSource) {
        log("GLProgram: missing shader source");
        return nullptr;
    }
    return createAutoreleasedWith<GLProgram>([&](GLProgram& program) {
        if (!program.link(vertexSource, fragmentSource)) return false;
        program.m_vertexSource = vertexSource;
        program.m_fragmentSource = fragmentSource;
        return true;
    });
}

GLProgram::GLProgram() { LiveSet<GLProgram>::add(this); }

int GLProgram::relinkAllAfterContextLoss() {
    int linked = 0;
    for (GLProgram* p : LiveSet<GLProgram>::snapshot()) {
        // recoverFromContextLoss() raises the generation before calling this. A program stamped 0
        // is therefore linked again when the count is 1, while one already stamped 1 keeps its
        // valid name.
        if (p->m_generation == contextGeneration()) continue;  // made since
        // The old name died with its context; never delete it in this one.
        p->m_program = 0;
        // Locations belong to one link of one program and may be numbered differently after the
        // next, so both the fixed and the looked-up ones are dropped. The uniform store is keyed
        // by name and stays, as do the sampler units in it.
        p->m_mvpLocation = p->m_textureLocation = -1;
        p->m_locations.clear();
        // Snapshots hold uniform locations of the old program.
        p->m_snapshot.reset();
        if (p->link(p->m_vertexSource.c_str(), p->m_fragmentSource.c_str())) ++linked;
        else log("GLProgram: could not link a program again after the GL context was lost");
    }
    return linked;
}

// Leaves m_program at 0 on failure if it was 0 on entry, which holds for a new program and for the
// relink loop. The generation is stamped before compiling, so a program that fails here is not
// tried again until another context is lost.
bool GLProgram::link(const char* vs, const char* fs) {
    m_sent = SentUniforms();  // a linked program starts from default values
    m_generation = contextGeneration();
    GLuint v = compile(GL_VERTEX_SHADER, vs);
    if (!v) return false;
    GLuint f = compile(GL_FRAGMENT_SHADER, fs);
    if (!f) {
        glDeleteShader(v);
        return false;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, v);
    glAttachShader(m_program, f);
    // Fixed attribute slots: the renderer sets its vertex layout once for
    // every program.
    glBindAttribLocation(m_program, 0, "a_position");
    // Attribute bindings take effect only at link time, so all three must come before
    // glLinkProgram.
    glBindAttribLocation(m_program, 1, "a_color");
    glBindAttribLocation(m_program, 2, "a_texCoord");
    glLinkProgram(m_program);
    // Deleting an attached shader only marks it; GL frees it when the program it is attached to is
    // deleted. Doing it here covers both the success and the failure path.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        log("GLProgram: link failed:\n%s", programLog(m_program).c_str());
        glDeleteProgram(m_program);
        m_program = 0;
        return false;
    }
    m_mvpLocation = glGetUniformLocation(m_program, "u_MVPMatrix");
    m_textureLocation = glGetUniformLocation(m_program, "u_texture");
    return true;
}

// Leaves the live set first, so a later relink cannot reach a dead object. The GL name is deleted
// only if it was made in the current context, because the same number may by now name another
// object there.
GLProgram::~GLProgram() {
    LiveSet<GLProgram>::remove(this);
    for (auto& kv : m_store) ENG_SAFE_RELEASE(kv.second.texture);
    if (m_program && m_generation == contextGeneration()) glDeleteProgram(m_program);
    ENG_SAFE_RELEASE(m_pUntinted);
}

// A program retaining itself would never reach a count of zero, hence the early return. Retaining
// before releasing keeps the variant alive when the same one is set again.
void GLProgram::setUntintedVariant(GLProgram* variant) {
    if (variant == this) return;
    ENG_SAFE_RETAIN(variant);
    ENG_SAFE_RELEASE(m_pUntinted);
    m_pUntinted = variant;
}

// Remembers -1 as well, so a name the shaders don't use is asked of GL only once per link. The
// cache is emptied on relink.
GLint GLProgram::getUniformLocation(const std::string& name) const {
    auto it = m_locations.find(name);
    if (it != m_locations.end()) return it->second;
    GLint loc = glGetUniformLocation(m_program, name.c_str());
    const_cast<GLProgram*>(this)->m_locations[name] = loc;
    return loc;
}

void GLProgram::use() const { glUseProgram(m_program); }

void UniformSnapshot::clear() {
    for (auto& entry : values) ENG_SAFE_RELEASE_NULL(entry.second.texture);
    values.clear();
}

// Every setter goes through here before writing, because this is what keeps queued draws apart
// from the change. A use count of 1 means only the program holds the snapshot; with one draw
// queued it is 2, and the draw keeps the old object while the program forgets it. An unknown name
// gets a default entry.
UniformValue& GLProgram::slot(const std::string& name) {
    if (m_snapshot.use_count() == 1) {
        // Nobody else sees it: emptied now (its textures let go at once)
        // and refilled by the next snapshot().
        m_snapshot->clear();
        m_snapshotStale = true;
    } else {
        m_snapshot.reset();  // a queued draw keeps the values it was given
    }
    return m_store[name];
}

void GLProgram::setUniformInt(const std::string& name, int value) {
    UniformValue& u = slot(name);
    // The slot may have held a sampler before; its texture reference is dropped before the type
    // changes, here and in the other plain-value setters.
    ENG_SAFE_RELEASE_NULL(u.texture);
    u.type = UniformValue::Type::Int;
    u.i = value;
}

void GLProgram::setUniformFloat(const std::string& name, float value) {
    UniformValue& u = slot(name);
    ENG_SAFE_RELEASE_NULL(u.texture);
    u.type = UniformValue::Type::Float;
    u.f[0] = value;
}

void GLProgram::setUniformVec2(const std::string& name, const Vec2& value) {
    UniformValue& u = slot(name);
    ENG_SAFE_RELEASE_NULL(u.texture);
    u.type = UniformValue::Type::Vec2;
    u.f[0] = value.x;
    u.f[1] = value.y;
}

void GLProgram::setUniformVec4(const std::string& name, float x, float y, float z, float w) {
    UniformValue& u = slot(name);
    ENG_SAFE_RELEASE_NULL(u.texture);
    u.type = UniformValue::Type::Vec4;
    u.f[0] = x;
    u.f[1] = y;
    u.f[2] = z;
    u.f[3] = w;
}

void GLProgram::setUniformTexture(const std::string& name, Texture2D* texture) {
    // Must be asked before slot(), which inserts the name. The first sampler set gets unit 1 and
    // the second unit 2; setting the first again swaps its texture but stays on unit 1. Retaining
    // before releasing makes it fine to set the same texture twice.
    bool fresh = m_store.find(name) == m_store.end();
    UniformValue& u = slot(name);
    // A sampler keeps the unit it got the first time it was set.
    if (fresh || u.type != UniformValue::Type::Sampler) u.unit = m_nextUnit++;
    u.type = UniformValue::Type::Sampler;
    ENG_SAFE_RETAIN(texture);
    ENG_SAFE_RELEASE(u.texture);
    u.texture = texture;
}

// Draws queued with no change between them share one object. After a change the values are
// refilled into the emptied current snapshot, else into a spare, else into a new one; all three
// start empty, so appending is enough. Needs the program's GL context, since locations may be
// looked up here.
std::shared_ptr<const UniformSnapshot> GLProgram::snapshot() {
    if (m_snapshot && !m_snapshotStale) return m_snapshot;
    m_snapshotStale = false;
    std::shared_ptr<UniformSnapshot> snap = m_snapshot;
    if (!snap && !m_spareSnapshots.empty()) {
        snap = std::move(m_spareSnapshots.back());
        m_spareSnapshots.pop_back();
    }
    if (!snap) snap = std::make_shared<UniformSnapshot>();
    snap->values.reserve(m_store.size());
    for (auto& kv : m_store) {
        GLint loc = getUniformLocation(kv.first);
        if (loc < 0) continue;  // not used by this program's shaders
        snap->values.emplace_back(loc, kv.second);
        // The copied value holds a bare pointer, so the snapshot takes its own reference, matched
        // by the release in clear() or the destructor.
        ENG_SAFE_RETAIN(kv.second.texture);
    }
    m_snapshot = snap;
    return m_snapshot;
}

void GLProgram::recycle(std::shared_ptr<const UniformSnapshot>&& snapshot) {
    // Enough for the stamps of a long stroke; beyond it snapshots are freed.
    constexpr size_t kMaxSpare = 64;
    // Moving rather than copying empties the caller's pointer, so a count of 1 proves that nobody
    // else holds the snapshot. A copy would make it at least 2.
    std::shared_ptr<const UniformSnapshot> held = std::move(snapshot);
    if (!held || held.use_count() != 1) return;  // still the store's, or queued elsewhere
    std::shared_ptr<UniformSnapshot> spare = std::const_pointer_cast<UniformSnapshot>(std::move(held));
    // Cleared before the size check, so the textures are let go even when the spare list is full.
    spare->clear();
    if (m_spareSnapshots.size() < kMaxSpare) m_spareSnapshots.push_back(std::move(spare));
}

void GLProgram::applySnapshot(const UniformSnapshot& snapshot) {
    bool unitsTouched = false;
    for (const auto& entry : snapshot.values) {
        const UniformValue& u = entry.second;
        switch (u.type) {
            case UniformValue::Type::Int: glUniform1i(entry.first, u.i); break;
            case UniformValue::Type::Float: glUniform1f(entry.first, u.f[0]); break;
            case UniformValue::Type::Vec2: glUniform2f(entry.first, u.f[0], u.f[1]); break;
            case UniformValue::Type::Vec4: glUniform4f(entry.first, u.f[0], u.f[1], u.f[2], u.f[3]); break;
            case UniformValue::Type::Sampler:
                // glBindTexture acts on the active unit, so the unit is selected first. A sampler
                // without a texture binds 0, which also removes whatever an earlier draw left on
                // that unit.
                glActiveTexture(GL_TEXTURE0 + u.unit);
                glBindTexture(GL_TEXTURE_2D, u.texture ? u.texture->getName() : 0);
                glUniform1i(entry.first, u.unit);
                unitsTouched = true;
                break;
        }
    }
    // The renderer keeps unit 0 active for the drawn texture.
    if (unitsTouched) glActiveTexture(GL_TEXTURE0);
}

// --- cache ---

GLProgramCache* GLProgramCache::getInstance() { return CurrentInstance<GLProgramCache>::get("GLProgramCache"); }

// Retains the new program before releasing the old one, which may be destroyed here if the cache
// was its last holder. Adding the same program under its key again changes no count.
void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
    if (!program) return;
    auto it = m_programs.find(key);
    if (it != m_programs.end()) {
        if (it->second == program) return;
        program->retain();
        it->second->release();
        it->second = program;
        return;
    }
    program->retain();
    m_programs.emplace(key, program);
}

// Returns a pointer the cache still owns; a caller that keeps it must retain it. An unknown key
// gives null, and a standard program that fails to build is not stored, so the next request tries
// again.
GLProgram* GLProgramCache::getGLProgram(const std::string& key) const {
    auto it = m_programs.find(key);
    if (it != m_programs.end()) return it->second;
    const char* frag = nullptr;
    if (key == kPositionTextureColor) frag = kPositionTextureColorFrag;
    else if (key == kPositionColor) frag = kPositionColorFrag;
    else if (key == kPositionTexture) frag = kPositionTextureFrag;
    if (!frag) return nullptr;
    GLProgram* program = GLProgram::createWithByteArrays(kPositionTextureColorVert, frag);
    if (!program) return nullptr;
    program->retain();
    m_programs.emplace(key, program);
    // White opaque sprites, the most of them, skip the colour multiply.
    if (key == kPositionTextureColor) program->setUntintedVariant(getGLProgram(kPositionTexture));
    return program;
}

// The map is emptied before anything is released, so code run by a release finds an empty cache
// rather than entries about to go. Programs retained elsewhere live on.
void GLProgramCache::removeAll() {
    std::map<std::string, GLProgram*> old;
    old.swap(m_programs);
    for (auto& kv : old) kv.second->release();
}

}  // namespace eng
