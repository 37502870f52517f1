// Makeup tests: the game fixture with the makeup scene run for a chosen
// model, and its shelf turned to a category's page.
#pragma once
#include <string>

#include "GameFixture.h"
#include "MakeUp.h"
#include "MakeUpTool.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/ui/ScrollView.h"
#include "ui/ZKGridView.h"

class MakeUpFixture : public testsupport::GameFixture {
protected:
    // Runs a new makeup scene for the model and returns its layer.
    MakeUp* startMakeUp(int model = 1) {
        MakeUp* layer = startLayer<MakeUp>(model);
        if (!layer) return nullptr;
        stepFrames(1);
        return runningMakeUp();
    }
    static MakeUp* runningMakeUp() { return dynamic_cast<MakeUp*>(runningLayer()); }
    // Taps a shelf check box, turning the shelf to its page first.
    void pickCategory(MakeUp* scene, const std::string& name) {
        eng::ui::PageView* shelf = scene->getPageView();
        for (size_t page = 0; page < shelf->getPageCount(); ++page) {
            if (eng::ui::Helper::seekWidgetByName(shelf->getPage(int(page)), name)) {
                shelf->setCurrentPageIndex(int(page));
                stepFrames(1);
                break;
            }
        }
        tapNode(eng::ui::Helper::seekWidgetByName(shelf, name));
        stepFrames(1);
    }
    // Scrolls the colour box's grid until the cell lies wholly inside it,
    // where a finger can tap it.
    void scrollIntoView(MakeUp* scene, eng::Node* cell) {
        eng::ScrollView* view = scene->getGridView()->getScrollView();
        const eng::Size viewSize = view->getViewSize();
        const float viewBottom = view->convertToWorldSpace(eng::Vec2(0, 0)).y;
        const float viewTop = view->convertToWorldSpace(eng::Vec2(0, viewSize.height)).y;
        const eng::Size cellSize = cell->getContentSize();
        const float cellBottom = cell->convertToWorldSpace(eng::Vec2(0, 0)).y;
        const float cellTop = cell->convertToWorldSpace(eng::Vec2(0, cellSize.height)).y;
        float shift = 0;
        if (cellBottom < viewBottom) shift = viewBottom - cellBottom + 1;
        else if (cellTop > viewTop) shift = viewTop - cellTop - 1;
        if (shift == 0) return;
        const float toView = (viewTop - viewBottom) / viewSize.height;
        view->setContentOffset(view->getContentOffset() + eng::Vec2(0, shift / toView));
        stepFrames(1);
    }
    static eng::Armature* armature(MakeUp* scene) { return dynamic_cast<eng::Armature*>(scene->getModel()); }
};
