// IconAdapter: the common part of the grid adapters that show one icon per
// cell — the icons (retained), their count and the 120-point cell size. A
// subclass only builds the menu item around an icon (getView).
#pragma once
#include <vector>

#include "engine/core/RefVector.h"
#include "ui/ZKAdapter.h"

namespace eng {
class Sprite;
}

class IconAdapter : public ZKAdapter {
public:
    bool init(const std::vector<eng::Sprite*>& icons);

    int getCount() override;
    bool isEmpty() override;
    float getItemWidth() override;
    float getItemHeight() override;

    // Replaces the icons; the owner refreshes the grid afterwards.
    void setData(const std::vector<eng::Sprite*>& icons);
    const eng::RefVector<eng::Sprite>& getIcons() const { return m_icons; }

protected:
    IconAdapter() = default;
    // The icon of a cell, or null for an index outside the list and for an
    // icon without a picture (a missing one), whose cell stays empty.
    eng::Sprite* iconAt(int index) const;

    eng::RefVector<eng::Sprite> m_icons;
};
