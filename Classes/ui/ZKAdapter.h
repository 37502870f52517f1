// ZKAdapter: the data source of ZKGridView. It says how many items there
// are, their nominal size, and builds the clickable menu item of one index.
#pragma once
#include "engine/core/Ref.h"

namespace eng {
class MenuItem;
class Node;
}  // namespace eng

class ZKAdapter : public eng::Ref {
public:
    ~ZKAdapter() override;

    virtual int getCount() = 0;
    virtual bool isEmpty() = 0;
    // Nominal item size in points: the grid's content size and step use it.
    virtual float getItemWidth() = 0;
    virtual float getItemHeight() = 0;
    // The menu item for index, or null when there is none (the cell stays
    // empty). The grid passes no reuse item and its own menu as parent.
    virtual eng::MenuItem* getView(int index, eng::MenuItem* reuse, eng::Node* parent) = 0;

protected:
    ZKAdapter() = default;
};
