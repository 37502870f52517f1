// Shaders on GPUs without fragment highp (optional in GLSL ES 1.00): every
// engine and game shader must compile and link with highp taken away, and
// the painting maths must stay exact enough at mediump for the canvases the
// game paints (400 x 412) and the share canvas (up to 1080 x 1920).
//
// Mesa's software renderer runs mediump at full precision, so the bound is
// checked on a model of the shader arithmetic in half precision (11
// significant bits, what mediump GPUs use), and the forced sources are run
// on Mesa to show they paint what the shipped ones paint.
#include <cmath>
#include <string>
#include <vector>

#include "ScribbleTestSupport.h"
#include "base/scribble/ScribbleNode.h"
#include "base/scribble/ScribbleShapeShader_frag.h"
#include "base/scribble/ScribbleShader_frag.h"
#include "base/scribble/ScribbleShader_vert.h"
#include "engine/renderer/GLProgram.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"

using eng::Color4B;
using eng::Vec2;

namespace {

struct ShaderPair {
    const char* name;
    const char* vert;
    const char* frag;
};

const ShaderPair kShaders[] = {
    {"engine textured sprite", eng::kPositionTextureColorVert, eng::kPositionTextureColorFrag},
    {"engine plain colour", eng::kPositionTextureColorVert, eng::kPositionColorFrag},
    {"painting through a target", ScribbleShader_vert, ScribbleShader_frag},
    {"shape-clipped painting", ScribbleShader_vert, ScribbleShapeShader_frag},
};

// The source as a GPU without fragment highp sees it: the macro that
// announces highp is not defined, and no line may ask for highp anyway.
std::string forcedMediump(const std::string& source) {
    std::string out;
    size_t start = 0;
    while (start < source.size()) {
        size_t end = source.find('\n', start);
        if (end == std::string::npos) end = source.size();
        std::string line = source.substr(start, end - start);
        if (line.find("highp") == std::string::npos) {
            const std::string macro = "GL_FRAGMENT_PRECISION_HIGH";
            for (size_t at = line.find(macro); at != std::string::npos; at = line.find(macro, at + 1))
                line.replace(at, macro.size(), "GL_FRAGMENT_PRECISION_HIGH_IS_MISSING");
            out += line + "\n";
        }
        start = end + 1;
    }
    return out;
}

// Rounds to half precision (11 significant bits, nearest even); the values
// here stay far inside its range.
double half(double x) {
    if (x == 0) return 0;
    int e = 0;
    const double m = std::frexp(x, &e);  // x = m * 2^e, 0.5 <= |m| < 1
    return std::ldexp(std::nearbyint(std::ldexp(m, 11)), e - 11);
}

// Largest error, in target texels, of the target coordinate the painting
// fragment stage reads for a stamp of a brushSize brush on a target of
// size pixels, over stamps at every offset (in eighth pixels, as strokes
// land between pixels) and every brush pixel. The vertex stage works at
// full precision; the coordinate reaches texture2D as a mediump varying.
double worstTexelError(int size, int brushSize) {
    double worst = 0;
    for (int eighth = 0; eighth <= (size - brushSize) * 8; eighth += 13) {
        const double offset = eighth / 8.0;
        for (int i = 0; i < brushSize; ++i) {
            const double exact = offset + i + 0.5;             // target pixels
            const double u = float(float(exact) / float(size));  // vertex stage
            const double read = half(u) * size;
            worst = std::max(worst, std::fabs(read - exact));
        }
    }
    return worst;
}

// The coordinate arguments of every texture2D call in a fragment source.
std::vector<std::string> lookupCoordinates(const std::string& source) {
    std::vector<std::string> out;
    for (size_t at = source.find("texture2D("); at != std::string::npos; at = source.find("texture2D(", at + 1)) {
        const size_t comma = source.find(',', at);
        const size_t close = source.find(')', comma);
        std::string arg = source.substr(comma + 1, close - comma - 1);
        arg.erase(0, arg.find_first_not_of(' '));
        out.push_back(arg);
    }
    return out;
}

bool isVarying(const std::string& source, const std::string& name) {
    return source.find("varying vec2 " + name + ";") != std::string::npos;
}

class ShaderPrecisionTest : public testsupport::EngineFixture {};

}  // namespace

TEST_F(ShaderPrecisionTest, EveryShaderCompilesAndLinksWithoutFragmentHighp) {
    for (const ShaderPair& s : kShaders) {
        SCOPED_TRACE(s.name);
        const std::string frag = forcedMediump(s.frag);
        EXPECT_NE(frag.find("mediump"), std::string::npos) << "a default float precision remains";
        eng::GLProgram* p = eng::GLProgram::createWithByteArrays(s.vert, frag.c_str());
        EXPECT_NE(p, nullptr) << frag;
    }
}

// Written tolerance: on the painting canvases (400 x 412) a stamp reads its
// target within an eighth of a texel of the exact place; on the largest
// canvas (1080 x 1920) within half a texel, so always the right texel.
TEST_F(ShaderPrecisionTest, PaintingCoordinatesStayWithinTheToleranceAtMediump) {
    // The model holds for shaders whose fragment stage reads every picture
    // at a varying it does no arithmetic on (sums of pixel counts near 2000
    // would lose whole pixels at mediump).
    for (const ShaderPair& s : kShaders) {
        for (const std::string& coordinate : lookupCoordinates(s.frag))
            EXPECT_TRUE(isVarying(s.frag, coordinate)) << s.name << ": texture2D at '" << coordinate << "'";
    }
    struct Case {
        int size;
        double tolerance;
    } const cases[] = {{400, 0.125}, {412, 0.125}, {1080, 0.5}, {1920, 0.5}};
    for (const Case& c : cases) {
        for (int brush : {8, 40, 97}) {
            const double worst = worstTexelError(c.size, brush);
            EXPECT_LT(worst, c.tolerance) << c.size << " px target, " << brush << " px brush";
        }
    }
}

// The forced sources on a real canvas of the game's size paint exactly what
// the shipped ones paint.
TEST_F(ShaderPrecisionTest, ForcedMediumpProgramsPaintTheSamePixels) {
    runScene(eng::Scene::create());
    const std::string dir = testsupport::makeTempDir("precision");
    eng::FileUtils::getInstance()->addSearchPath(dir);  // its pictures are content
    ScribbleNode* node = ScribbleNode::create(400, 412);
    ASSERT_NE(node, nullptr);
    node->retain();
    ASSERT_TRUE(node->useBrush(scribbletest::solidPicture(dir, "brush.png", 40, 40, Color4B(255, 255, 255, 255)),
                               Scribble::Paint));
    ASSERT_TRUE(node->useTarget(scribbletest::writePicture(dir, "target.png", 400, 412, [](int x, int y) {
        return Color4B(uint8_t(x * 7), uint8_t(y * 5), uint8_t((x + y) * 3), 255);
    })));
    auto stroke = [&] {
        node->paint(node->convertToWorldSpace(Vec2(-170.3f, -180.6f)), node->convertToWorldSpace(Vec2(175.2f, 183.9f)));
        return scribbletest::readCanvas(node->getCanvas());
    };
    const scribbletest::CanvasPixels shipped = stroke();
    ASSERT_GT(shipped.countWhere([](Color4B c) { return c.a != 0; }), 1000u);

    const std::string frag = forcedMediump(ScribbleShader_frag);
    eng::GLProgram* forced = eng::GLProgram::createWithByteArrays(ScribbleShader_vert, frag.c_str());
    ASSERT_NE(forced, nullptr);
    Scribble* scribble = node->getScribble();
    setShaderPrograms(scribble->getBrush(), forced);
    scribble->setBrushAlphaTestValue(0.f);
    scribble->setTargetAlphaTestValue(0.f);
    scribble->setTargetSolid(true);
    scribble->setBrushTexture();
    scribble->setTargetTexture(scribble->getTarget());
    ASSERT_TRUE(node->resetCanvas());
    EXPECT_TRUE(stroke() == shipped);
    node->release();
}
