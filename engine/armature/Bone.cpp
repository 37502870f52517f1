// One armature bone: setup pose, animation offset and the display shown.
#include "engine/armature/Bone.h"

#include <new>

#include "engine/armature/Armature.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace eng {

// Holds a bone's setup pose and animation offset and passes their combined transform on to its
// displays. Changes to the pose, the offset or the displays go through touchArmature(), which asks
// the armature to update the bone transforms; updateTransform() then does the work for this bone.
// Each display slot pairs a retained node with a flag saying whether this bone entered it.
// attach() and detach(), and likewise enterDisplays() and exitDisplays(), use that flag to keep
// enter and exit calls paired.
Bone* Bone::create(const std::string& name) { return createAutoreleased<Bone>(name); }

bool Bone::init(const std::string& name) {
    m_name = name;
    return true;
}

Bone::~Bone() {
    for (DisplaySlot& slot : m_displays) detach(slot);
}

void Bone::touchArmature() {
    if (m_pArmature) m_pArmature->updateBoneTransforms();
}

void Bone::setPosition(const Vec2& position) {
    m_position = position;
    touchArmature();
}

void Bone::setRotation(float degrees) {
    m_rotation = degrees;
    touchArmature();
}

void Bone::setScale(float sx, float sy) {
    m_scale = Vec2(sx, sy);
    touchArmature();
}

void Bone::setAnimationOffset(const BoneOffset& offset) {
    m_offset = offset;
    touchArmature();
}

AffineTransform Bone::getWorldTransform() const {
    if (!m_pArmature) return m_armatureTransform;
    return m_pArmature->getNodeToWorldTransform() * m_armatureTransform;
}

// Reads the parent's m_armatureTransform, so the parent must be updated first. Offsets add to
// position and rotation but multiply scale: rotation 30 with offset 10 gives 40, scale 2 with
// offset 0.5 gives 1.
void Bone::updateTransform() {
    const Vec2 pos = m_position + m_offset.position;
    const Vec2 scale(m_scale.x * m_offset.scale.x, m_scale.y * m_offset.scale.y);
    const AffineTransform local = makeBoneTransform(pos, m_rotation + m_offset.rotation, scale);
    m_armatureTransform = m_pParentBone ? m_pParentBone->m_armatureTransform * local : local;
    for (DisplaySlot& slot : m_displays) slot.node->setAdditionalTransform(&m_armatureTransform);
}

Bone::DisplaySlot Bone::attach(Node* display) {
    DisplaySlot slot;
    slot.node = display;
    display->retain();
    display->setAdditionalTransform(&m_armatureTransform);
    // A display joining a running armature has missed enterDisplays(), so it is entered here. One
    // that already runs is left alone, and its entered flag stays false so that this bone does not
    // exit it later.
    if (m_pArmature && m_pArmature->isRunning() && !display->isRunning()) {
        display->onEnter();
        display->onEnterTransitionDidFinish();
        slot.entered = true;
    }
    return slot;
}

void Bone::detach(DisplaySlot& slot) {
    if (!slot.node) return;
    Node* node = slot.node;
    // Cleared before the callbacks and the release, so a repeated detach() of this slot returns at
    // once.
    slot.node = nullptr;
    if (slot.entered && node->isRunning()) {
        node->onExitTransitionDidStart();
        node->onExit();
    }
    node->setAdditionalTransform(nullptr);
    node->release();
}

bool Bone::addDisplay(Node* display, int index) {
    if (!display) {
        log("bone %s: addDisplay with a null node", m_name.c_str());
        return false;
    }
    if (index >= 0 && index < getDisplayCount()) {
        if (m_displays[index].node == display) return true;
        // Attach first: the new node may be held only by the caller's pool,
        // and the old one may be the same object's last owner.
        DisplaySlot slot = attach(display);
        detach(m_displays[index]);
        m_displays[index] = slot;
    } else {
        m_displays.push_back(attach(display));
    }
    touchArmature();
    return true;
}

bool Bone::removeDisplay(int index) {
    if (index < 0 || index >= getDisplayCount()) {
        log("bone %s: removeDisplay: no display %d", m_name.c_str(), index);
        return false;
    }
    // Copied because erase() destroys the element while detach() still needs the node and its
    // entered flag.
    DisplaySlot slot = m_displays[index];
    m_displays.erase(m_displays.begin() + index);
    // Removing the shown display leaves nothing shown; removing a lower one shifts the index, so
    // with 2 shown, removing 0 makes it 1.
    if (m_displayIndex == index) m_displayIndex = -1;
    else if (m_displayIndex > index) --m_displayIndex;
    detach(slot);
    touchArmature();
    return true;
}

void Bone::changeDisplayWithIndex(int index, bool force) {
    if (index < -1 || index >= getDisplayCount()) {
        log("bone %s: no display %d (it has %d)", m_name.c_str(), index, getDisplayCount());
        return;
    }
    if (index == m_displayIndex) return;
    m_displayIndex = index;
    touchArmature();
}

Node* Bone::getDisplay(int index) const {
    if (index < 0 || index >= getDisplayCount()) return nullptr;
    return m_displays[index].node;
}

void Bone::enterDisplays() {
    for (DisplaySlot& slot : m_displays) {
        if (slot.node->isRunning()) continue;  // already on stage through a parent of its own
        slot.node->onEnter();
        slot.entered = true;
    }
}

void Bone::exitDisplays() {
    for (DisplaySlot& slot : m_displays) {
        if (!slot.entered) continue;
        // Cleared even if the node has stopped running since, so the flag never outlasts this
        // exit.
        slot.entered = false;
        if (slot.node->isRunning()) slot.node->onExit();
    }
}

}  // namespace eng
