#pragma once
// The data set the library works on: the current data set of the active
// document.
class CFileObject;

// Null without the application root, an active document or a current data set.
CFileObject* GetCurrentFileObject();
