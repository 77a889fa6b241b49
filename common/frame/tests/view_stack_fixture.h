#pragma once
// A document with a model view on a program view of 800 x 400 pixels in a
// scratch installation, without a window: the road every view test takes.
// Refusals of the scene database are collected in log_.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_base_model.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "frame/tq_selection_set.h"
#include "platform/scene/database.h"
#include "platform/scene/kit.h"
#include "services_sandbox.h"

namespace view_test {

class ViewStack : public ::testing::Test {
protected:
    ViewStack() {
        scene_.SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
        app_.setActiveDocument(&document_);
        view_.Init();
        view_.SetSelection(new HTqSelectionSet(&view_, false));
        view_.SetWindowSize(800, 400);
        modelView_ = new CTqModelView(&document_);
        document_.setModelView(modelView_);
        modelView_->setTqBaseView(&view_);
    }

    // The model view's set-up and the document's root segment.
    void Init() {
        modelView_->init();
        document_.BuildHoops();
    }

    services_test::Sandbox sandbox_;
    plat::scene::Database scene_;
    plat::scene::UseDatabase useScene_{scene_};
    std::vector<std::string> log_;
    CTqApplication app_;
    HTqBaseModel model_;
    HTqBaseView view_{&model_, nullptr, "opengl"};
    CTqDocument document_;
    CTqModelView* modelView_ = nullptr;
};

}  // namespace view_test
