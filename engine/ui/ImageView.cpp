// eng::ui::ImageView: a widget showing one picture, stretched when given a size.
#include "engine/ui/ImageView.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/detail/WidgetPicture.h"

namespace eng::ui {

// Holds the picture as a child sprite that is fitted again after each load and each size change;
// the first setContentSize call stops later pictures from resizing the widget.
ImageView* ImageView::create() { return createAutoreleased<ImageView>(); }

ImageView* ImageView::create(const std::string& path) { return createAutoreleased<ImageView>(path); }

bool ImageView::init() { return Widget::init(); }

bool ImageView::init(const std::string& path) {
    if (!init()) return false;
    loadTexture(path);  // a missing picture leaves an empty image view
    return true;
}

bool ImageView::loadTexture(const std::string& path) {
    Sprite* sprite = loadWidgetPicture(this, path);
    if (!sprite) return false;
    if (m_pPicture) Node::removeChild(m_pPicture, true);
    m_pPicture = sprite;
    Node::addChild(sprite, -1);
    // Calls the base setter directly, since the override would set m_customSize and freeze the
    // size at this first picture.
    if (!m_customSize) Widget::setContentSize(sprite->getContentSize());
    // Needed with a custom size too, where nothing above has fitted the new sprite.
    fitPicture(m_pPicture, m_contentSize);
    return true;
}

void ImageView::setContentSize(const Size& size) {
    m_customSize = true;
    Widget::setContentSize(size);
}

void ImageView::onSizeChanged() {
    fitPicture(m_pPicture, m_contentSize);
    Widget::onSizeChanged();
}

}  // namespace eng::ui
