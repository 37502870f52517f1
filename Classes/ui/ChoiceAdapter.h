// ChoiceAdapter: icons for ZKGridView that each carry a selection border
// (the icon's child with tag 10); setChoose shows the border of one icon.
#pragma once
#include <vector>

#include "engine/core/RefVector.h"
#include "ui/ZKAdapter.h"

namespace eng {
class Sprite;
}

class ChoiceAdapter : public ZKAdapter {
public:
    static constexpr int kBorderTag = 10;

    static ChoiceAdapter* create(const std::vector<eng::Sprite*>& icons);
    bool init(const std::vector<eng::Sprite*>& icons);

    int getCount() override;
    bool isEmpty() override;
    float getItemWidth() override;
    float getItemHeight() override;
    // The icon itself becomes the item's picture, with a new visible border;
    // none for an icon without a picture (a missing one), whose cell stays empty.
    eng::MenuItem* getView(int index, eng::MenuItem* reuse, eng::Node* parent) override;

    // Replaces the icons; hand in freshly made icons so that each carries
    // one border, then refresh the grid and call setChoose.
    void setData(const std::vector<eng::Sprite*>& icons);
    // Shows the border of icon index only; an index outside the list hides all.
    void setChoose(int index);
    const eng::RefVector<eng::Sprite>& getIcons() const { return m_icons; }

protected:
    ChoiceAdapter() = default;
    eng::RefVector<eng::Sprite> m_icons;
};
