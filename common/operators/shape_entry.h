#pragma once
// The entry dialog a drawing tool fills. The tool shows it once, when it is
// made, and looks it up again at every use: the UI manager may have
// deleted it meanwhile (a replacing open), and a tool works without one.
#include "frame/tq_application.h"
#include "frame/ui_manager.h"

template <class Entry>
using ShapeEntryFn = Entry* (*)(bool show);

// `show`: make and show the dialog with empty boxes; otherwise the dialog
// as it is, or null.
template <class Entry, class Dialog, Dialog* (CTqUIManager::*Show)(), Dialog* (CTqUIManager::*Get)() const>
Entry* ShapeEntry(bool show) {
    CTqApplication* app = CTqApplication::getApp();
    CTqUIManager* ui = app != nullptr ? app->getUIManager() : nullptr;
    if (ui == nullptr) return nullptr;
    return show ? (ui->*Show)() : (ui->*Get)();
}
