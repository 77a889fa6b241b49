#pragma once
// The display parameters of bolt-like lines that the probes are drawn with:
// the line radius (the weight of thin lines), the sphere radius, and whether
// lines are drawn as cylinders with spheres. One instance for the process,
// made on first use with radii that suit the size of the model then shown.
#include <memory>

class CAnchorBarParam {
public:
    static CAnchorBarParam* GetInstance();
    // Forgets the instance; the next request makes a fresh one.
    static void ResetInstance();

    // Both radii become |largest - smallest "X"| / 500 of the document's
    // variables when a current data set and that variable exist.
    void OnitialAnchorLineRadius();

    float m_fLineRadius = 1.0f;
    float m_fPointRadius = 8.0f;
    int m_nDrawSolid = 0;

private:
    CAnchorBarParam();

    static std::unique_ptr<CAnchorBarParam> m_AnchorBarParam;
};
