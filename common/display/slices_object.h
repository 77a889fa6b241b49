#pragma once
// The document's slice settings, applied to every shown 3D data set.
#include <string>
#include <utility>

class CSlicesObject {
public:
    CSlicesObject() { onitialParam(); }
    void onitialParam();

    int IsShow() const { return m_show; }
    void Show(int show) { m_show = show; }
    float GetValue() const { return m_position; }
    void SetValue(float position) { m_position = position; }
    const std::string& GetPlaneType() const { return m_planeType; }
    void SetPlaneType(std::string type) { m_planeType = std::move(type); }
    int IsShowContour() const { return m_showContour; }
    void ShowContour(int show) { m_showContour = show; }
    int IsShowMesh() const { return m_showMesh; }
    void ShowMesh(int show) { m_showMesh = show; }
    int IsShowSphere() const { return m_showSphere; }
    void ShowSphere(int show) { m_showSphere = show; }

    // The cut of every shown 3D data set: removed while slices are off,
    // recomputed when asked or when a data set has none, faces and edges
    // shown by the switches; then the view is redrawn.
    void UpdateSlices(bool rebuild);

private:
    int m_show;
    float m_position;
    std::string m_planeType;
    int m_showContour;
    int m_showMesh;
    int m_showSphere;
};
