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

private:
    float Place(double value) const;
    double NodeValue(int nodeId) const;

    int m_showMode = 0;
    const CColorBar* m_colorBar = nullptr;
    const CFileObject& m_file;
    const CElementTable* m_elements = nullptr;
    int m_position = -1;        // the current variable's place in the value vectors
    bool m_coordinate = false;  // the current variable is X, Y or Z
};
