// eng::ui::ImageView: a widget showing one picture. Its content size is the
// picture's size unless a size is set, in which case the picture is
// stretched to it.
#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace eng {
class Sprite;
}

namespace eng::ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& path);
    bool init() override;
    bool init(const std::string& path);

    // False (logged) when the picture cannot be loaded; the old one is kept.
    bool loadTexture(const std::string& path);
    Sprite* getPicture() const { return m_pPicture; }
    void setContentSize(const Size& size) override;
    const char* getTypeName() const override { return "ImageView"; }

protected:
    ImageView() = default;
    void onSizeChanged() override;

    Sprite* m_pPicture = nullptr;  // a child
    bool m_customSize = false;
};

}  // namespace eng::ui
