// A skeletal armature node: draws its bones' current displays in bone z order.
#include "engine/armature/Armature.h"

#include <algorithm>
#include <new>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/armature/data/ArmaturePose.h"
#include "engine/core/InPlaceSort.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"

namespace eng {

Armature* Armature::create(const std::string& name) { return createAutoreleased<Armature>(name); }

// Fails when the name is unknown or a bone, sprite or animation can't be made. Bones made before a
// failure are already retained in m_bones, so the destructor releases them.
bool Armature::init(const std::string& name) {
    if (!Node::init()) return false;
    m_data = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!m_data) {
        log("armature %s: not found in any registered export", name.c_str());
        return false;
    }
    m_armatureName = name;
    setName(name);

    for (const BoneData& bd : m_data->bones) {
        Bone* bone = Bone::create(bd.name);
        if (!bone) return false;
        bone->retain();
        m_bones.push_back(bone);
        bone->m_pArmature = this;
        bone->m_position = bd.position;
        bone->m_rotation = bd.rotation;
        bone->m_scale = bd.scale;
        bone->m_z = bd.z;
        // A negative index marks a root bone. Otherwise the parent is looked up in the list still
        // being filled, so the data must put a parent before its children: the bone at index 2 can
        // name 0 or 1, not 3.
        if (bd.parentIndex >= 0) {
            Bone* parent = m_bones[bd.parentIndex];
            bone->m_pParentBone = parent;
            parent->m_childBones.push_back(bone);
        }
        for (const DisplayData& dd : bd.displays) {
            // Sprite::create(path) logs a missing picture and still gives an
            // empty sprite, so display indices keep matching the file.
            Sprite* sprite = Sprite::create(dd.image);
            if (!sprite) sprite = Sprite::create();
            if (!sprite) return false;
            sprite->setAnchorPoint(dd.anchor);
            bone->addDisplay(sprite, -1);
        }
        bone->m_displayIndex = bd.displayIndex;
    }

    m_pAnimation = ArmatureAnimation::create(this);
    if (!m_pAnimation) return false;
    m_pAnimation->retain();
    // Settles the pose and the content size now, so both are valid before the first scheduled
    // update.
    updateBoneTransforms();
    scheduleUpdate();
    return true;
}

Armature::~Armature() {
    ENG_SAFE_RELEASE_NULL(m_pAnimation);
    // A bone that someone else still retains outlives the armature, so its links to the armature
    // and to the other bones are cut before the release.
    for (Bone* bone : m_bones) {
        bone->m_pArmature = nullptr;
        bone->m_pParentBone = nullptr;
        bone->m_childBones.clear();
        bone->release();
    }
    m_bones.clear();
}

Bone* Armature::getBone(const std::string& name) const {
    for (Bone* bone : m_bones)
        if (bone->getName() == name) return bone;
    return nullptr;
}

// Union, in armature space, of the boxes of the visible current displays. The first box seeds the
// limits, since starting from zero would always pull in the origin: x ranges 10 to 20 and 15 to 40
// give x 10 and width 30. With nothing to measure the result is Rect::ZERO.
Rect Armature::getArmatureBoundingBox() const {
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (Bone* bone : m_bones) {
        Node* display = bone->getDisplayRenderNode();
        if (!display || !bone->isVisible()) continue;
        const Size& cs = display->getContentSize();
        if (cs.width <= 0.f && cs.height <= 0.f) continue;  // placeholders take no room
        // The display's node-to-parent transform already holds the bone's.
        const Rect r = display->getBoundingBox();
        if (!any) {
            minX = r.getMinX(); minY = r.getMinY(); maxX = r.getMaxX(); maxY = r.getMaxY();
            any = true;
        } else {
            minX = std::min(minX, r.getMinX()); minY = std::min(minY, r.getMinY());
            maxX = std::max(maxX, r.getMaxX()); maxY = std::max(maxY, r.getMaxY());
        }
    }
    return any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect::ZERO;
}

void Armature::updateBoneTransforms() {
    // Bones are stored parents first, so one pass settles the chain.
    for (Bone* bone : m_bones) bone->updateTransform();
    const Rect box = getArmatureBoundingBox();
    // Only the size is kept; where the box starts relative to the origin is dropped.
    if (box.size != getContentSize()) setContentSize(box.size);
}

AffineTransform Armature::getNodeToParentTransform() const {
    // No anchor shift: the position is where armature space has its origin.
    AffineTransform t = makeBoneTransform(m_position, m_rotation, Vec2(m_scaleX, m_scaleY));
    // As the left factor, the additional transform applies after the armature's own position,
    // rotation and scale.
    if (m_hasAdditionalTransform) t = m_additionalTransform * t;
    return t;
}

void Armature::visit(Renderer* renderer, const AffineTransform& parentTransform, const VisitState& state) {
    if (!m_visible) return;
    const AffineTransform world = parentTransform * getNodeToParentTransform();
    VisitState mine;
    mine.opacity = state.opacity * (m_opacity / 255.f);
    mine.color = Color4F(state.color.r * (m_color.r / 255.f), state.color.g * (m_color.g / 255.f),
                         state.color.b * (m_color.b / 255.f), mine.opacity);

    // The loop below stops at the first child whose z is not negative, so the children must be in
    // z order first.
    sortAllChildren();
    const std::vector<Node*>& children = getChildren();
    size_t next = 0;
    for (; next < children.size() && children[next]->getLocalZOrder() < 0; ++next)
        children[next]->visit(renderer, world, mine);

    // Sorts a copy, because m_bones has to stay parents first for updateBoneTransforms(). The sort
    // is stable, so bones of equal z keep the order of the data.
    m_drawOrder = m_bones;
    stableSortInPlace(m_drawOrder.begin(), m_drawOrder.end(),
                      [](const Bone* a, const Bone* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
    for (Bone* bone : m_drawOrder) {
        Node* display = bone->getDisplayRenderNode();
        if (!display || !bone->isVisible()) continue;
        VisitState boneState = mine;
        // The factors multiply: under a fully opaque armature, a bone at 128 with an animation
        // offset at 128 draws at about 0.25. Red, green and blue stay the armature's.
        boneState.opacity *= (bone->getOpacity() / 255.f) * (bone->getAnimationOffset().opacity / 255.f);
        boneState.color.a = boneState.opacity;
        // The display's own transform carries the bone's part (its
        // additional transform); the armature's world transform goes on top.
        display->visit(renderer, world, boneState);
    }

    // Carries on from where the first loop stopped, so children with z 0 or more cover the bones.
    for (; next < children.size(); ++next) children[next]->visit(renderer, world, mine);
}

void Armature::onEnter() {
    Node::onEnter();
    for (Bone* bone : m_bones) bone->enterDisplays();
}

void Armature::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    // Only displays that have entered get the call, which keeps each display's enter and exit
    // calls paired.
    for (Bone* bone : m_bones)
        for (Bone::DisplaySlot& slot : bone->m_displays)
            if (slot.entered) slot.node->onEnterTransitionDidFinish();
}

void Armature::onExitTransitionDidStart() {
    for (Bone* bone : m_bones)
        for (Bone::DisplaySlot& slot : bone->m_displays)
            if (slot.entered) slot.node->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void Armature::onExit() {
    // Reverse of onEnter(): the displays leave before the node itself does.
    for (Bone* bone : m_bones) bone->exitDisplays();
    Node::onExit();
}

void Armature::cleanup() {
    Node::cleanup();
    // Displays with a parent of their own belong to that parent's cleanup.
    for (Bone* bone : m_bones)
        for (Bone::DisplaySlot& slot : bone->m_displays)
            if (!slot.node->getParent()) slot.node->cleanup();
}

FrameNeed Armature::getUpdateFrameNeed() const {
    // A playing animation asks for ambient frames, which FramePacer may cap at 30 a second;
    // otherwise the armature's update asks for none.
    return m_pAnimation && m_pAnimation->isPlaying() ? FrameNeed::kAmbient : FrameNeed::kNone;
}

void Armature::update(float dt) {
    // A movement callback may remove this armature from the stage.
    retain();
    if (m_pAnimation) m_pAnimation->update(dt);
    // This may drop the last reference and destroy the armature, so no member may be used after
    // it.
    release();
}

}  // namespace eng
