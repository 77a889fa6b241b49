#pragma once
// A document with a model view on a program view, without a window: what a
// benchmark needs before data sets can draw themselves. The model view goes
// first, while the view it draws into is still there.
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_base_model.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "frame/tq_selection_set.h"

namespace bench {

struct ViewStack {
    ViewStack() {
        app.setActiveDocument(&document);
        view.Init();
        view.SetSelection(new HTqSelectionSet(&view, false));
        modelView = new CTqModelView(&document);
        document.setModelView(modelView);
        modelView->setTqBaseView(&view);
        modelView->init();
        document.BuildHoops();
    }
    ~ViewStack() { document.setModelView(nullptr); }
    ViewStack(const ViewStack&) = delete;
    ViewStack& operator=(const ViewStack&) = delete;

    CTqApplication app;
    CTqDocument document;
    HTqBaseModel model;
    HTqBaseView view{&model, nullptr, "opengl"};
    CTqModelView* modelView = nullptr;
};

}  // namespace bench
