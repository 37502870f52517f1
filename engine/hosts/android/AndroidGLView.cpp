// The Android render view: a size and a ready flag.
#include "engine/hosts/android/detail/AndroidGLView.h"

namespace eng {
namespace android_host {

AndroidGLView* AndroidGLView::create(int width, int height) {
    AndroidGLView* view = new AndroidGLView();
    if (!view->init(width, height)) {
        view->release();
        return nullptr;
    }
    return view;
}

bool AndroidGLView::init(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    setFrameSize(float(width), float(height));
    m_ready = true;
    return true;
}

}  // namespace android_host
}  // namespace eng
