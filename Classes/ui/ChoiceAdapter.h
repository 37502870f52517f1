// ChoiceAdapter: icons for ZKGridView that each carry a selection border
// (the icon's child with tag 10); setChoose shows the border of one icon.
#pragma once
#include <vector>

#include "ui/IconAdapter.h"

class ChoiceAdapter : public IconAdapter {
public:
    static constexpr int kBorderTag = 10;

    // Hand in freshly made icons (here and to setData) so that each carries
    // one border; after setData, refresh the grid and call setChoose.
    static ChoiceAdapter* create(const std::vector<eng::Sprite*>& icons);

    // The icon itself becomes the item's picture, with a new visible border;
    // none for an icon without a picture (a missing one), whose cell stays empty.
    eng::MenuItem* getView(int index, eng::MenuItem* reuse, eng::Node* parent) override;

    // Shows the border of icon index only; an index outside the list hides all.
    void setChoose(int index);

protected:
    ChoiceAdapter() = default;
};
