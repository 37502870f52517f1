// DressAdapter: dress-up item icons for ZKGridView, each shown centred on
// the common icon frame "content/item_icon.png".
#pragma once
#include <vector>

#include "ui/IconAdapter.h"

class DressAdapter : public IconAdapter {
public:
    static DressAdapter* create(const std::vector<eng::Sprite*>& icons);

    // The icon on a new frame; none for an icon without a picture (a missing
    // one), whose cell stays empty.
    eng::MenuItem* getView(int index, eng::MenuItem* reuse, eng::Node* parent) override;

protected:
    DressAdapter() = default;
};
