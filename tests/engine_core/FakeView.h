// A render view without GL for input tests: frames are not drawn, but
// touches and keys go through the view's conversion and the director's
// dispatcher like on a device.
#pragma once
#include "engine/platform/GLView.h"

namespace coretest {

class FakeView : public eng::GLView {
public:
    static FakeView* create(float frameW, float frameH, float designW, float designH,
                            eng::ResolutionPolicy policy = eng::ResolutionPolicy::NO_BORDER) {
        auto* v = new FakeView();
        v->setFrameSize(frameW, frameH);
        v->setDesignResolutionSize(designW, designH, policy);
        v->autorelease();
        return v;
    }
    bool isOpenGLReady() const override { return false; }
    void swapBuffers() override {}
};

}  // namespace coretest
