// eng::ui::LayoutReader: builds a widget tree from a layout file (the format
// is described in docs/formats/layout.md). Returns an autoreleased root, or
// null (logged with the file and the problem) when the file is missing,
// malformed or has no usable root. Broken child widgets are skipped; a
// missing picture is logged and the widget is built without it.
#pragma once
#include <string>

namespace eng::ui {

class Widget;
struct LayoutDesc;
struct WidgetDesc;

class LayoutReader {
public:
    // Made by the engine context; getInstance() is the current context's.
    LayoutReader() = default;
    static LayoutReader* getInstance();

    // path is looked up through the file search paths ("studio/ui/home.json").
    Widget* createWidgetFromJsonFile(const std::string& path);
    // The same from text already in memory; file names the source in log lines.
    Widget* createWidgetFromJsonString(const std::string& text, const std::string& file);
    // Builds widgets from an already checked description.
    Widget* createWidget(const LayoutDesc& desc, const std::string& file);

private:
    Widget* build(const WidgetDesc& d, const std::string& file, bool isRoot);
    std::string picture(const std::string& path, const WidgetDesc& d, const std::string& file);
};

}  // namespace eng::ui
