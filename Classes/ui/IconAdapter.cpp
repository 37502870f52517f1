// IconAdapter: the icon list, count and cell size shared by the icon grid adapters.
#include "ui/IconAdapter.h"

#include "engine/scene/Sprite.h"

using namespace eng;

namespace {
const float kItemSize = 120.f;
}  // namespace

bool IconAdapter::init(const std::vector<Sprite*>& icons) {
    setData(icons);
    return true;
}

void IconAdapter::setData(const std::vector<Sprite*>& icons) {
    // Clearing first releases the old icons before the new ones are retained, so an icon handed in
    // again needs another owner during this call.
    m_icons.clear();
    for (Sprite* icon : icons) m_icons.pushBack(icon);
}

int IconAdapter::getCount() { return static_cast<int>(m_icons.size()); }
bool IconAdapter::isEmpty() { return getCount() == 0; }
float IconAdapter::getItemWidth() { return kItemSize; }
float IconAdapter::getItemHeight() { return kItemSize; }

Sprite* IconAdapter::iconAt(int index) const {
    if (index < 0 || index >= static_cast<int>(m_icons.size())) return nullptr;
    Sprite* icon = m_icons.at(static_cast<size_t>(index));
    // An icon without a texture keeps its place in the list: getCount still counts it, and later
    // icons keep their indices.
    return icon && icon->getTexture() ? icon : nullptr;
}
