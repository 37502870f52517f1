// ScribbleNode: a paintable canvas in the scene. Owns one render-to-texture
// canvas (its only child, centred on the node's origin), one Scribble and a
// table of target pictures by path, and turns world points and strokes into
// stamps on the canvas. It keeps the stamps its canvas has not copied yet
// (a stroke still under the finger) and stamps them again when the canvas
// comes back from its copy after a lost GL context, so a loss never takes a
// stroke; a change of brush or target first brings the copy up to date, so
// the kept stamps were all made with the brush and target in use.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "base/scribble/Scribble.h"
#include "engine/core/RefMap.h"
#include "engine/scene/Node.h"

namespace eng {
class RenderTexture;
class Sprite;
}  // namespace eng

class ScribbleNode : public eng::Node {
public:
    static ScribbleNode* create(const eng::Size& size);
    static ScribbleNode* create(float width, float height) { return create(eng::Size(width, height)); }
    ~ScribbleNode() override;

    using eng::Node::init;
    // The canvas is size truncated to whole pixels; false when it cannot be made.
    virtual bool init(const eng::Size& size);

    eng::RenderTexture* getCanvas() const { return m_pCanvas; }
    // The size given at creation, unrounded.
    const eng::Size& getCanvasSize() const { return m_canvasSize; }
    Scribble* getScribble() const { return m_pScribble.get(); }

    bool useBrush(const std::string& path, Scribble::BrushType type);
    bool useBrush(Scribble::BrushType type);

    // Registers a target picture under its path at a position (canvas pixels
    // from the canvas's bottom-left, the picture's centre). A known path is
    // left where it is.
    bool addTarget(const std::string& path, const eng::Vec2& position);
    bool addTarget(const std::string& path);  // at the canvas centre
    bool useTarget(const std::string& path, const eng::Vec2& position);
    bool useTarget(const std::string& path);
    bool useTarget(eng::Sprite* target, const eng::Vec2& position);
    bool useTarget(eng::Sprite* target);
    // The registered target sprite for a path, or null.
    eng::Sprite* getTarget(const std::string& path) const { return m_targets.at(path); }

    // A fully transparent canvas again; targets and brush stay.
    bool resetCanvas();

    // World points.
    void paint(const eng::Vec2& point);
    void paint(const eng::Vec2& from, const eng::Vec2& to);
    void paint(const std::vector<eng::Vec2>& points);
    // The stamps the canvas has not copied yet.
    const std::vector<eng::Vec2>& getKeptStamps() const { return m_keptStamps; }

protected:
    ScribbleNode();
    // Takes the scribble over and readies it.
    explicit ScribbleNode(std::unique_ptr<Scribble> scribble);

    eng::RenderTexture* m_pCanvas = nullptr;  // retained
    eng::Size m_canvasSize;
    // Brings the canvas's copy up to date when stamps are kept: they are
    // about to be made with another brush or target.
    void copyKeptStamps();
    void keepLastStamps();

    eng::RefMap<std::string, eng::Sprite> m_targets;
    std::unique_ptr<Scribble> m_pScribble;
    // Canvas pixels stamped since the canvas's copy; the capacity is kept.
    std::vector<eng::Vec2> m_keptStamps;
};
