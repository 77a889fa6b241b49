/*
 * Reports the data set's middle as 1 or 0 and keeps the undo flag raised until SetRecordUndoFlag
 * clears it.
 */
#include "operators/file_orbit.h"

HOpFileOrbit::HOpFileOrbit(HBaseView* view) : HOpCameraOrbit(view, 0, 1) {}

int HOpFileOrbit::GetFileMiddlePoint(HPoint& centre) { return GetCurrentFileMiddlePoint(centre) ? 1 : 0; }

void HOpFileOrbit::RecordUndoCameraItem() {
    if (m_nRecordUndo != 1) m_nRecordUndo = 1;
}
