// ZJSimpleAdapter: plain pictures as grid items, sized by the first one.
#pragma once
#include <vector>

#include "engine/core/RefVector.h"
#include "ui/ZKAdapter.h"

class ZJSimpleAdapter : public ZKAdapter {
public:
    static ZJSimpleAdapter* create(const std::vector<eng::Ref*>& items);
    bool init(const std::vector<eng::Ref*>& items);

    int getCount() override;
    bool isEmpty() override;
    // Item 0's content size when it is a scene node; 0 otherwise.
    float getItemWidth() override;
    float getItemHeight() override;
    // A menu item showing item index when it is a sprite; null otherwise.
    eng::MenuItem* getView(int index, eng::MenuItem* reuse, eng::Node* parent) override;

    void setData(const std::vector<eng::Ref*>& items);

protected:
    ZJSimpleAdapter() = default;
    eng::RefVector<eng::Ref> m_items;
};
