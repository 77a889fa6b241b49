#pragma once
// One file drawn as the program shows it after opening, in a view without a
// window: a result in node mode, an element-contour file in element mode, a
// model (also the model of a solver workspace or its input/ folder) in
// material mode; looked at from the program's start direction (XY
// for a 2D model, else isometric) and fitted. Mesh edges are off, so every
// face pixel holds a colour of the colour table. Values are drawn of the
// variable asked for, else of the first result variable (after X, Y and Z)
// that is not one colour all over: a variable whose values spread less than
// a billionth of the widest spread of the file's variables (a displacement
// the supports hold at zero) is passed over.
#include <filesystem>
#include <string>

#include "files/file_object.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_base_model.h"
#include "frame/tq_base_view.h"

class CPictureScene {
public:
    CPictureScene(int width, int height);
    ~CPictureScene();
    CPictureScene(const CPictureScene&) = delete;
    CPictureScene& operator=(const CPictureScene&) = delete;

    // False when the file cannot be read, holds nothing to draw or has no
    // variable of the name asked for; Error() then says which.
    bool Open(const std::filesystem::path& file, const std::string& variable = "");
    const std::string& Error() const { return m_error; }
    // The picture of the view at the scene's size, through the program's model.
    plat::scene::HFileIOResult Write(const std::filesystem::path& picture);

    CTqDocument& Document() { return m_document; }
    CFileObject* File() const { return m_file; }
    HTqBaseView& View() { return m_view; }

private:
    CFileObject* OpenInputFolder(const std::filesystem::path& folder);

    int m_width;
    int m_height;
    CTqApplication m_app;
    HTqBaseModel m_model;
    HTqBaseView m_view{&m_model, nullptr, "opengl"};
    CTqDocument m_document;
    CFileObject* m_file = nullptr;
    std::string m_error;
};
