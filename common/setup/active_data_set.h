#pragma once
// The active document of the application and its current data set, each
// null when there is none.
class CFileObject;
class CTqDocument;

CTqDocument* ActiveDocument();
CFileObject* ActiveDataSet();
