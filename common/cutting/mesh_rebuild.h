#pragma once
// A cut pass over every element of a 2D data set and the rebuild of its
// node and element tables from the pass: the new nodes are added, the
// elements renumbered 1..n in the order of the new element list, the model
// completed as after reading, and the new ids of the inside elements
// handed back. This is what the reinforced marks run when they are given
// a material.
#include <functional>
#include <vector>

class CElement;
class CFileObject;
class CTqDocument;
struct OutlineCutPass;

// Cuts one element into the pass (the element's outline-cut entry).
using ElementCut = std::function<void(const CElement& element, OutlineCutPass& pass)>;

// Asked now and then during the pass with the elements cut so far and their
// number; false stops the pass and leaves the data set as it is.
using CutProgress = std::function<bool(std::size_t done, std::size_t total)>;
// What a pass asks before cutting its element number `done` of `total`: the
// progress now and then, often enough for Escape to answer at once on a large
// mesh, seldom enough to cost nothing. False once the pass is to stop.
bool CutGoesOn(const CutProgress& progress, std::size_t done, std::size_t total);

// On the current data set of the active document; nothing without one.
void CutCurrentDataSet(const ElementCut& cut, std::vector<int>& ids, const CutProgress& progress = {});
// A 3D data set, or one without element slots, is left alone.
void CutDataSet(CTqDocument& document, CFileObject& file, const ElementCut& cut, std::vector<int>& ids,
                const CutProgress& progress = {});
// Rebuilds the data set from a finished pass and appends the new ids of the
// inside elements to `ids`. A pass that made no node and found nothing
// inside leaves the data set as it is. When the tables cannot take the
// pass, nothing changes and "网格切割失败，模型未改变!" is shown; false then.
bool RebuildDataSet(CTqDocument& document, CFileObject& file, OutlineCutPass& pass, std::vector<int>& ids);
