// DressAdapter: dress-up item icons for ZKGridView, each shown centred on
// the common icon frame "content/item_icon.png".
#pragma once
#include <vector>

#include "engine/core/RefVector.h"
#include "ui/ZKAdapter.h"

namespace eng {
class Sprite;
}

class DressAdapter : public ZKAdapter {
public:
    static DressAdapter* create(const std::vector<eng::Sprite*>& icons);
    bool init(const std::vector<eng::Sprite*>& icons);

    int getCount() override;
    bool isEmpty() override;
    float getItemWidth() override;
    float getItemHeight() override;
    // The icon on a new frame; none for an icon without a picture (a missing
    // one), whose cell stays empty.
    eng::MenuItem* getView(int index, eng::MenuItem* reuse, eng::Node* parent) override;

    // Replaces the icons; the owner refreshes the grid afterwards.
    void setData(const std::vector<eng::Sprite*>& icons);
    const eng::RefVector<eng::Sprite>& getIcons() const { return m_icons; }

protected:
    DressAdapter() = default;
    eng::RefVector<eng::Sprite> m_icons;
};
