#pragma once
// Where the shell's colours come from: the document's show mode, colour
// bar and current variable, resolved once for a pass over a data set, so
// that colouring a million nodes looks the variable up once.
class CCell;
class CColorBar;
class CElement;
class CElementTable;
class CFileObject;
class CTqDocument;

class CColorRatio {
public:
    // The document's state for this data set; nothing to colour by (every
    // ratio 0) without a document or colour bar.
    CColorRatio(CTqDocument* document, const CFileObject& file);

    const CColorBar* ColorBar() const { return m_colorBar; }
    // The place on the colour bar of the node's value (node mode) or of the
    // element's value by the show mode (material, strength, element
    // contour; any other mode 0).
    float ForNode(const CCell& node) const;
    float ForElement(const CElement& element) const;

    // The value element contour mode shows for an element: its own value of
    // the current variable when it holds one (element results), else the
    // mean of its nodes' values (node results); for X, Y and Z its first
    // node's coordinate.
    double ElementValue(const CElement& element) const;
    // The smallest and largest value shown over the data set's drawn
    // elements; false when no element is drawn.
    bool ElementValueRange(double& min, double& max) const;

private:
    float Place(double value) const;
    double NodeValue(int nodeId) const;
    double MeanNodeValue(const CElement& element) const;

    int m_showMode = 0;
    const CColorBar* m_colorBar = nullptr;
    const CFileObject& m_file;
    const CElementTable* m_elements = nullptr;
    int m_position = -1;        // the current variable's place in the value vectors
    bool m_coordinate = false;  // the current variable is X, Y or Z
};
