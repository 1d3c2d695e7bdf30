/*
 * Puts the select screen on stage and gives tests short ways to read and touch it. startSelect
 * comes first and returns the layer that the other helpers take. Widgets are found by their layout
 * name, and tapWidget turns one into a screen point for a real touch.
 */
#pragma once

#include "Classes/data/GlobalData.h"
#include "Classes/screens/SelectUILayer.h"
#include "Classes/screens/SelectUIScene.h"

#include "tests/support/GameTest.h"

#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetLayer.h"

#include <string>

// The select screen on stage, with its widgets at hand by name.
class SelectScreenFixture : public test_support::GameTest {
public:
    SelectUILayer* startSelect() {
        runScene(SelectUIScene::scene());
        return runningLayerAs<SelectUILayer>();
    }
    static engine::ui::Widget* widget(SelectUILayer* layer, const char* name) {
        return layer->uiLayer->getWidgetByName(name);
    }
    static std::string labelText(SelectUILayer* layer, const char* name) {
        auto* label = dynamic_cast<engine::ui::Label*>(widget(layer, name));
        // A missing label gives a text with its name, so a failed comparison says which widget was
        // absent.
        return label ? label->getText() : "<no label " + std::string(name) + ">";
    }
    static std::string atlasText(SelectUILayer* layer, const char* name) {
        auto* label = dynamic_cast<engine::ui::AtlasLabel*>(widget(layer, name));
        return label ? label->getStringValue() : "<no atlas label " + std::string(name) + ">";
    }
    static bool hasLock(engine::ui::PageView* view, int plane) {
        // A missing view or page also counts as having no lock.
        engine::ui::Layout* page = view ? view->getPage(plane) : nullptr;
        return page && page->getChildByName("ImagePlaneLock" + std::to_string(plane));
    }
    // Where the widget sits on the screen (the layout's widgets are anchored at their centre).
    static engine::Vec2 screenPoint(engine::ui::Widget* target) {
        // A widget's position is relative to its parent, so the parent does the conversion and
        // must exist.
        return target->getParent()->convertToWorldSpace(target->getPosition());
    }
    // A real touch on the widget's centre, through the widget layer.
    void tapWidget(engine::ui::Widget* target) {
        ASSERT_NE(target, nullptr);
        ASSERT_NE(target->getParent(), nullptr);
        tap(screenPoint(target));
        step();
    }
    static void showPlane(SelectUILayer* layer, int plane) {
        // Counts from plane 0, so it needs a freshly started screen: plane 2 takes two scrolls.
        for (int i = 0; i < plane; ++i) {
            layer->scrollPlaneToRight(nullptr, engine::ui::TouchEventType::Ended);
        }
        ASSERT_EQ(layer->planeIndex, plane);
    }
    static int priceOf(int plane) {
        return CGlobalData::getSingleton().getDataByKind(PLAYER_KINDS{plane}).price;
    }
};
