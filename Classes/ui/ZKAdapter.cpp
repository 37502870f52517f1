#include "ui/ZKAdapter.h"

ZKAdapter::~ZKAdapter() = default;
