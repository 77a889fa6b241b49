#pragma once
// The elements of the current data set that a structural-element plane
// crosses, as the plane list's commands give them a material or list them.
#include <vector>

class CElementTable;
class PlaneParam;

// The plane's crossed-element list, found again when it is empty or was
// found for another state of the element table. Two points are a segment
// (in z = 0 for a 2D data set) and cross the elements whose edges or faces
// it meets; three or more are a plane polygon; fewer cross nothing.
const std::vector<int>& CrossedElementsOf(PlaneParam& plane, const CElementTable& elements);
