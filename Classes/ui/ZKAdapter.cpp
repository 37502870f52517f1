// ZKAdapter: the data source of ZKGridView (count, item size, one item per index).
#include "ui/ZKAdapter.h"

ZKAdapter::~ZKAdapter() = default;
