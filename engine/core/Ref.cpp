// Reference counting and the per-frame auto-release pool.
#include "engine/core/Ref.h"

#include <algorithm>

#include "engine/core/CurrentInstance.h"
#include "engine/core/Log.h"

namespace eng {

Ref::~Ref() = default;

void Ref::retain() {
    ENG_ASSERT(m_referenceCount > 0, "retain of an object that was already released");
    ++m_referenceCount;
}

void Ref::release() {
    ENG_ASSERT(m_referenceCount > 0, "release of an object that was already released");
    if (m_referenceCount == 0) return;
    if (--m_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

AutoreleasePool* AutoreleasePool::getInstance() { return CurrentInstance<AutoreleasePool>::get("AutoreleasePool"); }

void AutoreleasePool::addObject(Ref* object) {
    if (object) m_objects.push_back(object);
}

void AutoreleasePool::clear() {
    // Swap first: releasing may destroy objects whose destructors
    // autorelease others, and those belong to the next round.
    std::vector<Ref*> objects;
    objects.swap(m_objects);
    for (Ref* obj : objects) obj->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace eng
