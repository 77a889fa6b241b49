// The view's data-set rows: the page buttons, the current-file box and the
// reference data set. Data-set ids are their 1-based places in the list.
#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "main_frame.h"
#include "platform/ui/ribbon.h"
#include "tirn3d_view_commands.h"
#include "view_command_ids.h"

using namespace view_ids;
using plat::ui::CmdUI;

// Fills the command map with handlers that change the current data set and refresh the program
// after it. The page buttons share one table-driven handler, which works out a target id and hands
// it to ShowFile; the two combo boxes carry out their own sequences. Ids start at 1 and combo
// items at 0, so code crossing between them adds or subtracts one.
void CTIRN3DViewCommands::AddFileRows() {
    // The page the button goes to from the current id, or 0 for none.
    struct PageRow {
        int id;
        int (*target)(int current, int count);
        bool updateContourMap;
    };
    const PageRow rows[] = {
        {ID_BUTTON_FIRST_FILE, [](int current, int) { return current > 1 ? 1 : 0; }, false},
        {ID_BUTTON_PRE_FILE, [](int current, int) { return current > 1 ? current - 1 : 0; }, false},
        {ID_BUTTON_NEXT_FILE, [](int current, int count) { return current < count ? current + 1 : 0; }, false},
        {ID_BUTTON_LAST_FILE, [](int current, int count) { return current < count ? count : 0; }, true},
    };
    for (const PageRow& row : rows) {
        // The row is captured by value because the table is a local array, gone by the time a
        // button is pressed.
        Map().OnCommand(row.id, [this, row] {
            CTqDocument* document = Document();
            CFileObject* current = CurrentFile();
            if (current == nullptr || document->GetFileCount() <= 1) return;
            const int target = row.target(current->GetFileID(), document->GetFileCount());
            // On data set 3 of 5 the four rows give 1, 2, 4 and 5; on 5 of 5 the last two give 0
            // and nothing happens.
            if (target != 0) ShowFile(target, row.updateContourMap);
        });
    }
    // Back while there is a data set before the current one (or none is
    // current), on while there is one after it.
    const auto pageEnabled = [this](bool back) {
        return [this, back](CmdUI& ui) {
            CTqDocument* document = Document();
            const int count = document ? document->GetFileCount() : 0;
            const CFileObject* current = document ? document->GetCurrentFile() : nullptr;
            // The null test comes before GetFileID is called. With three data sets and id 1, the
            // back buttons are disabled and the forward ones enabled.
            ui.Enable(count > 1 && (current == nullptr || (back ? current->GetFileID() > 1 : current->GetFileID() < count)));
        };
    };
    Map().OnUpdateCommandUI(ID_BUTTON_FIRST_FILE, pageEnabled(true));
    Map().OnUpdateCommandUI(ID_BUTTON_PRE_FILE, pageEnabled(true));
    Map().OnUpdateCommandUI(ID_BUTTON_NEXT_FILE, pageEnabled(false));
    Map().OnUpdateCommandUI(ID_BUTTON_LAST_FILE, pageEnabled(false));

    Map().OnCommand(ID_COMBO_CURRENT_FILE, [this] {
        CTqDocument* document = Document();
        plat::ui::RibbonComboBox* combo = m_frame.GetCurrentFileCombo();
        if (document == nullptr || combo == nullptr) return;
        document->SetCurrentFile(combo->GetCurSel() + 1);
        if (CFileObject* file = document->GetCurrentFile()) {
            file->UpdateFile();
            CComFunction::Update();
        }
    });

    Map().OnCommand(ID_COMBO_CONTOUR_PEFERENCE, [this] {
        CTqDocument* document = Document();
        plat::ui::RibbonComboBox* combo = m_frame.GetReferenceFileCombo();
        if (document == nullptr || combo == nullptr) return;
        const int id = combo->GetCurSel() + 1;
        CFileObject* file = document->GetFileByID(id);
        // The lookup comes before any change, so an id without a data set leaves the reference,
        // the current data set and the other box untouched.
        if (file == nullptr) return;
        SelectCurrentFileItem(id - 1);
        document->GetTirnContour().SetPeferenceFile(file);
        document->SetCurrentFile(id);
        // Runs once both the reference and the current data set are in place.
        document->UpdateContourMap();
        file->UpdateFile();
        CComFunction::Update();
    });
}

// Needs a document, as it is used unchecked. The current data set is fetched again after the
// switch, so the update goes to whatever the document then reports, or is skipped if that is null.
void CTIRN3DViewCommands::ShowFile(int id, bool updateContourMap) {
    CTqDocument* document = Document();
    document->SetCurrentFile(id);
    SelectCurrentFileItem(id - 1);
    if (updateContourMap) document->UpdateContourMap();
    if (CFileObject* file = document->GetCurrentFile()) file->UpdateFile();
    CComFunction::Update();
}

// Takes a 0-based item, hence the id - 1 at its callers.
void CTIRN3DViewCommands::SelectCurrentFileItem(int item) const {
    if (plat::ui::RibbonComboBox* combo = m_frame.GetCurrentFileCombo()) combo->SelectItem(item);
}
