#pragma once
// Ties one document to its 3D view: the view window, the program's view, the
// drawing sheet over the model and the logos on it. Commands and dialogs
// reach the view through it and install their tools with localSetTqOperator.
// Made by the graphical program's view: construct, CTqDocument::setModelView,
// setViewWnd, setTqBaseView, init.
#include <memory>
#include <string>

#include "platform/scene/types.h"

class CKqPaper;
class CTqDocument;
class HTqBaseView;
class HTqOpSelectAperture;
class HTqSelectionSet;
namespace plat::scene {
class HBaseOperator;
}
namespace plat::ui {
class Window;
}

class CTqModelView {
public:
    explicit CTqModelView(CTqDocument* document);
    ~CTqModelView();
    CTqModelView(const CTqModelView&) = delete;
    CTqModelView& operator=(const CTqModelView&) = delete;

    plat::ui::Window* getViewWnd() const { return m_pViewWnd; }
    void setViewWnd(plat::ui::Window* window) { m_pViewWnd = window; }
    // Not owned: the graphical program's view owns it.
    HTqBaseView* getTqBaseView() const { return m_pView; }
    void setTqBaseView(HTqBaseView* view) { m_pView = view; }
    CKqPaper* GetPaper() const { return m_pPaper.get(); }
    CTqDocument* getDocument() const { return m_pDocument; }
    // The view's selection set.
    HTqSelectionSet* getSelectionSet() const;

    // Operators, selection colours, the sheet and the logos; then a redraw.
    void init();
    void initBaseOperator();
    // The picking tool, registered with the view for the model view's life,
    // and the selection colours.
    void initSelectAperture();
    HTqOpSelectAperture* getSelectApertureOp() const { return m_pSelectAperture.get(); }
    void initLight() {}

    // The view's camera operator (the view owns it); nothing without a view.
    void localSetOperator(plat::scene::HBaseOperator* op);
    // Ends the current tool and installs this one (null: none); the view
    // owns it. Without a view the tool is ended at once.
    void localSetTqOperator(plat::scene::HBaseOperator* op);
    void update();
    // "FRONT", "BACK", "RIGHT", "LEFT", "TOP", "BOTTOM", "ISO" in any case.
    void setViewType(std::string type);
    // Fits the view to the document's segments.
    void OnViewZoomwindow();
    // Fits the view to the segment within the sheet's part that the colour
    // legend leaves free, with a margin.
    void FitToFreeSheet(plat::scene::Key key);
    // Scales the logos to the window after a size change.
    void OnSize(unsigned type, int width, int height);

protected:
    void InitPaper();
    void InitialLogo();

private:
    plat::ui::Window* m_pViewWnd = nullptr;
    CTqDocument* m_pDocument;
    HTqBaseView* m_pView = nullptr;
    std::unique_ptr<CKqPaper> m_pPaper;
    std::unique_ptr<HTqOpSelectAperture> m_pSelectAperture;
    float m_fLogoScaleDivisor;
};
