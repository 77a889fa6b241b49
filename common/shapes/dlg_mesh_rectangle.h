#pragma once
// The meshing dialog: fills the rectangle or box outline of the current
// (empty) data set with a structured grid of one element edge length,
// previews the grid lines while the length is typed, and on OK builds the
// nodes and elements and completes the data set like a model just read.
#include "platform/scene/types.h"
#include "platform/ui/dialog.h"

class CFileObject;
class CTqDocument;

class CDlgMeshRectangle : public plat::ui::Dialog {
public:
    static constexpr int IDD = 2103;
    static constexpr int kEdgeLengthEdit = 2330;

    explicit CDlgMeshRectangle(plat::ui::Window* parent = nullptr);

    // Shows the window, empties the edge length and finds the outlines the
    // current data set holds now; outlines drawn later wait for the next showing.
    void ShowAndFindShape(int showCommand);

    plat::scene::Key GetPolygonKey() const { return m_polygonKey; }
    plat::scene::Key GetShellKey() const { return m_shellKey; }

protected:
    void OnOK() override;

private:
    void OnEnChangeEdgeLength();
    void PreviewRectangleMesh();
    void PreviewBoxMesh();
    // False when the grid has more cells than the tables hold (the user was
    // told) or its fill was stopped.
    bool BuildRectangleMesh();
    bool BuildBoxMesh();
    float EdgeLength() const;

    plat::scene::Key m_polygonKey = plat::scene::kNoKey;
    plat::scene::Key m_shellKey = plat::scene::kNoKey;
};
