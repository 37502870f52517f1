// A skeletal armature: a node that draws the current displays of its bones,
// ordered by bone z, and owns an ArmatureAnimation. Created by name from
// the armature data store.
//
// The armature node's position is the origin of armature space: its anchor
// point does not shift its bones. Its content size is the size of the
// displays' bounding box; where that box lies is getArmatureBoundingBox()
// (Node::getBoundingBox() assumes content from the node's origin and so
// does not give it for an armature). Ordinary children added to the armature are
// drawn as for any node, z < 0 below the bones, the rest above.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/data/ArmatureData.h"
#include "engine/scene/Node.h"

namespace eng {

class ArmatureAnimation;
class Bone;

class Armature : public Node {
public:
    // Null (with a log line) when no registered export defines the name.
    static Armature* create(const std::string& name);
    ~Armature() override;
    using Node::init;
    bool init(const std::string& name);

    const std::string& getArmatureName() const { return m_armatureName; }
    Bone* getBone(const std::string& name) const;  // null if missing
    const std::vector<Bone*>& getBones() const { return m_bones; }  // file order, parents first
    ArmatureAnimation* getAnimation() const { return m_pAnimation; }
    const ArmatureData* getArmatureData() const { return m_data.get(); }

    // Union of the shown displays' boxes, in armature space.
    Rect getArmatureBoundingBox() const;
    // Recomputes every bone's armature-space transform and hands it to the
    // displays. Bones and the animation call it after each change.
    void updateBoneTransforms();

    AffineTransform getNodeToParentTransform() const override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform, const VisitState& state) override;
    using Node::visit;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    // Ambient while an animation plays (an idle loop, a blink); nothing
    // otherwise.
    FrameNeed getUpdateFrameNeed() const override;
    const char* getTypeName() const override { return "Armature"; }

protected:
    Armature() = default;

    std::string m_armatureName;
    std::shared_ptr<const ArmatureData> m_data;
    std::vector<Bone*> m_bones;        // retained
    std::vector<Bone*> m_drawOrder;    // weak, rebuilt when drawing
    ArmatureAnimation* m_pAnimation = nullptr;  // retained
};

}  // namespace eng
