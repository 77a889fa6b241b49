// The region shapes enter the class registry here, one after another: the
// circle and the cylinder share number 2, and the one entered later (the
// cylinder) is what a stored mark of type 2 is rebuilt as.
#include "shapes/kq_mark3d_circle.h"
#include "shapes/kq_mark3d_cylinder.h"
#include "shapes/kq_mark3d_line.h"
#include "shapes/kq_mark3d_mt_shape.h"
#include "shapes/kq_mark3d_plane.h"
#include "shapes/kq_mark3d_zq_circle.h"
#include "shapes/kq_mark3d_zq_mt_shape.h"
#include "shapes/kq_mark3d_zq_rectangle.h"

PLAT_UI_REGISTER_CLASS(CKqMark3DCircle);
PLAT_UI_REGISTER_CLASS(CKqMark3DCylinder);
PLAT_UI_REGISTER_CLASS(CKqMark3DLine);
PLAT_UI_REGISTER_CLASS(CKqMark3DMTShape);
PLAT_UI_REGISTER_CLASS(CKqMark3DPlane);
PLAT_UI_REGISTER_CLASS(CKqMark3DZQCircle);
PLAT_UI_REGISTER_CLASS(CKqMark3DZQMTShape);
PLAT_UI_REGISTER_CLASS(CKqMark3DZQRectangle);
