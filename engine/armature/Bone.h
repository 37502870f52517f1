// One bone of an armature: a setup pose within its parent bone (position,
// rotation, scale, drawing order, opacity), the offset the playing
// animation adds to it, and a list of display nodes of which one (or none)
// is shown.
//
// Display nodes stay outside the scene graph: they get no parent from the
// bone. Each display's additional transform is the bone's transform in
// armature space, so its node-to-world transform holds the bone's placement
// within the armature but not the armature's own; the armature draws it
// with the armature's world transform on top. Displays are retained by the
// bone and receive onEnter/onExit with the armature.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/armature/data/ArmaturePose.h"
#include "engine/core/Ref.h"
#include "engine/math/AffineTransform.h"

namespace eng {

class Armature;
class Node;
class Renderer;
struct VisitState;

class Bone : public Ref {
public:
    static Bone* create(const std::string& name);
    ~Bone() override;
    bool init(const std::string& name);

    const std::string& getName() const { return m_name; }
    Armature* getArmature() const { return m_pArmature; }  // null once the armature is gone
    Bone* getParentBone() const { return m_pParentBone; }
    const std::vector<Bone*>& getChildBones() const { return m_childBones; }

    // --- setup pose, in the parent bone's space ---
    void setPosition(const Vec2& position);
    const Vec2& getPosition() const { return m_position; }
    void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    void setScale(float sx, float sy);
    float getScaleX() const { return m_scale.x; }
    float getScaleY() const { return m_scale.y; }
    // Drawing order among all bones of the armature (equal z: bone order).
    void setLocalZOrder(int z) { m_z = z; }
    int getLocalZOrder() const { return m_z; }
    void setOpacity(uint8_t opacity) { m_opacity = opacity; }
    uint8_t getOpacity() const { return m_opacity; }
    void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }

    // What the animation adds to the setup pose (neutral when none plays).
    const BoneOffset& getAnimationOffset() const { return m_offset; }
    void setAnimationOffset(const BoneOffset& offset);

    // The bone's transform in armature space (parents and animation included).
    const AffineTransform& getArmatureTransform() const { return m_armatureTransform; }
    // The armature's world transform times the above: where the bone really is.
    AffineTransform getWorldTransform() const;

    // --- displays ---
    // index within [0, count): replaces that display (the old one is
    // released); otherwise (negative or >= count) appends. Null is refused.
    bool addDisplay(Node* display, int index);
    bool removeDisplay(int index);
    // Shows display index (-1: nothing). An index outside -1..count-1 is
    // logged and ignored. Choosing the index already shown changes nothing,
    // with or without force.
    void changeDisplayWithIndex(int index, bool force);
    int getDisplayIndex() const { return m_displayIndex; }
    int getDisplayCount() const { return static_cast<int>(m_displays.size()); }
    Node* getDisplay(int index) const;
    // The node shown now, or null.
    Node* getDisplayRenderNode() const { return getDisplay(m_displayIndex); }

protected:
    Bone() = default;  // made only by create()

private:
    friend class Armature;
    friend class ArmatureAnimation;

    struct DisplaySlot {
        Node* node = nullptr;   // retained
        bool entered = false;   // onEnter was called by this bone
    };
    DisplaySlot attach(Node* display);
    void detach(DisplaySlot& slot);
    void touchArmature();
    // Called by the armature, parents first.
    void updateTransform();
    void enterDisplays();
    void exitDisplays();

    std::string m_name;
    Armature* m_pArmature = nullptr;  // weak: the armature owns its bones
    Bone* m_pParentBone = nullptr;    // weak
    std::vector<Bone*> m_childBones;  // weak
    Vec2 m_position;
    float m_rotation = 0.f;
    Vec2 m_scale{1.f, 1.f};
    int m_z = 0;
    uint8_t m_opacity = 255;
    bool m_visible = true;
    BoneOffset m_offset;
    AffineTransform m_armatureTransform;
    std::vector<DisplaySlot> m_displays;
    int m_displayIndex = -1;
};

}  // namespace eng
