/*
 * Sets the display switches to their start values and copies them between records.
 */
#include "frame/show_prop.h"

void CTIRN3DShowProp::InitialParam() {
    m_nBoundaryMesh = 0;
    m_nMesh = 1;
    m_nContour = 1;
    m_nLighting = 1;
    m_nTransparency = 0;
    m_nAxisTriad = 1;
    m_nSameValueLine = 0;
    m_nElementId = 0;
    m_nCellId = 0;
    m_nCoordinate = 0;
    m_fTransparency = 60.0f;
    m_showMode = MATERIAL_MODE;
    m_nPlayback = 0;
}

void CTIRN3DShowProp::Clone(const CTIRN3DShowProp& other) {
    // The whole-record assignment overwrites the percentage too, so this record's own value is put
    // back after it.
    const float percentage = m_fTransparency;
    *this = other;
    m_fTransparency = percentage;
}
