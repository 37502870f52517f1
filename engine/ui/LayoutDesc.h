// The layout file format read into plain values, without creating any
// widget (so it needs no GL context). parseLayout checks every key it knows:
// malformed JSON, a wrong "format" or "version", or a root that cannot be
// read fail the whole file; a child widget of an unknown type, with a
// missing required key or a key of the wrong value type is logged and
// dropped with its children. Every problem is logged with the file name.
#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

enum class WidgetKind { Layout, ImageView, Button, CheckBox, Text, PageView, ListView };

const char* widgetKindName(WidgetKind kind);

struct WidgetDesc {
    WidgetKind kind = WidgetKind::Layout;
    std::string name;
    int tag = -1;
    Vec2 position;
    bool hasAnchor = false;
    Vec2 anchor;
    bool hasSize = false;
    Size size;
    int z = 0;
    bool visible = true;
    Vec2 scale{1.f, 1.f};
    int opacity = 255;
    Color3B color = Color3B::WHITE;
    bool hasTouchEnabled = false;
    bool touchEnabled = false;
    DockH dockH = DockH::NONE;
    DockV dockV = DockV::NONE;
    bool fillParent = false;
    bool fillVisible = false;

    // Layout
    bool hasBackgroundColor = false;
    Color4B backgroundColor{0, 0, 0, 0};
    std::string backgroundImage;
    bool clip = false;
    // ImageView
    std::string image;
    // Button
    std::string normal, pressed, disabled;
    bool enabled = true;
    float pressZoom = 0.1f;
    bool hasTitle = false;
    std::string title;
    float titleFontSize = 28.f;
    bool hasTitleColor = false;
    Color3B titleColor = Color3B::WHITE;
    // CheckBox
    std::string background, backgroundSelected, cross;
    bool selected = false;
    // Text
    std::string text;
    float fontSize = 28.f;
    std::string font;
    TextHAlignment hAlign = TextHAlignment::CENTER;
    TextVAlignment vAlign = TextVAlignment::CENTER;
    // ListView
    float itemMargin = 0.f;
    bool bounce = true;

    std::vector<WidgetDesc> children;
};

struct LayoutDesc {
    Size designSize{640.f, 960.f};
    WidgetDesc root;
};

// Deepest widget nesting accepted; deeper widgets are dropped (logged).
constexpr int kMaxLayoutDepth = 32;

// file is used in log lines only. False when the file as a whole is unusable.
bool parseLayout(const std::string& text, const std::string& file, LayoutDesc& out);

}  // namespace eng::ui
