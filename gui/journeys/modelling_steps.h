#pragma once
// The steps of building a model from nothing that several journeys share:
// a new project, a square typed and meshed, a reinforced circle typed over
// it, a material's records typed, the circle's elements given material 2,
// the boundary dialog's conditions written, the console run to its end and
// its results opened. Each step is done with the mouse and keys as a user
// does it and checks what the screen shows.
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "journey.h"
#include "scratch_pictures.h"

namespace journey {

// What the shared steps read and wait for in one language: tab and menu
// labels, the records' names, window titles.
struct ModellingTexts {
    const char *fileTab, *modellingTab, *objectTab;
    // Where the object page is wider than the window, the reinforced-element
    // panel is minimised: a click drops its content down in a window of
    // this title.
    const char* reinforcedPanel;
    const char *setMaterial, *materialMenu, *addMaterial, *strengthRecord, *deformationRecord;
    const char *rectangleTitle, *meshTitle, *circleTitle, *materialPickTitle, *materialsTitle, *boundaryTitle,
        *consoleTitle, *finishedTitle, *openQuestionTitle;
};

extern const ModellingTexts kChineseModelling, kEnglishModelling;

// A record's edit and the value typed into it.
using TypedFields = std::vector<std::pair<int, double>>;

class ModellingJourney : public Journey {
protected:
    // The work folder named in the profile, the program started.
    void StartInWorkspace(const ModellingTexts& texts);
    void NewProject();
    // The square 0..side typed and meshed at `edge`; found fitted in the view.
    void MeshSquare(double side, double edge);
    // The reinforced circle typed at (x, y) of radius r: its outline shows.
    void DrawCircle(double x, double y, double r);
    // The window the double click on a tree item opened over `owner`.
    WindowId OpenFromTree(WindowId owner, const ControlKey& item);
    // The right click on the model at (x, y), "设置材料" in its menu: the
    // material pick, or 0.
    WindowId SetMaterialAt(double x, double y);
    // The strength and deformation records of the material of `tree` typed
    // and taken with OK.
    void TypeRecords(WindowId materials, int tree, const TypedFields& strength, const TypedFields& deformation,
                     const std::string& material);
    // The material dialog's Material > Add Material.
    void AddMaterial(WindowId materials);
    // Right click on the circle's outline at (x, y), material 2 chosen; the
    // point inside, (insideX, insideY), is no longer drawn in material 1's
    // blue, the corner of the model still is.
    void GiveCircleMaterial2(double x, double y, double insideX, double insideY);
    // OK of the boundary dialog: the conditions are written and announced.
    void WriteConditions(WindowId boundary);
    // "计算": the console once its run finished, or 0.
    WindowId ComputeInConsole(std::chrono::milliseconds solveTime);
    // The console's Open results: the last step replaces `model` in the view.
    void OpenResults(WindowId console, const plat::img::Image& model);

    // A point of the model on the screen.
    int ScreenX(double x) { return X().Where(MainWindow()).x + model_.X(x); }
    int ScreenY(double y) { return X().Where(MainWindow()).y + model_.Y(y); }

    const ModellingTexts* texts_ = nullptr;
    ModelBox model_;
    double edge_ = 1;  // the mesh's element edge
    std::filesystem::path workspace_;
};

}  // namespace journey
