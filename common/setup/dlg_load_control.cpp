/*
 * Edits the confining pressures, their increments and the displacement loading of the current data
 * set. A field table ties controls to settings keys and list positions, while spin buttons step
 * the pressure boxes by one of two strides. The strides are cached as numbers and read again
 * whenever their boxes change. OK stores the list, sends the command that selects general loading,
 * and saves the settings.
 */
#include "setup/dlg_load_control.h"

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/command_manager.h"
#include "frame/document.h"
#include "platform/ui/message_map.h"
#include "platform/ui/messages.h"
#include "platform/ui/notify.h"
#include "setup/active_data_set.h"
#include "setup/english_captions.h"

namespace {
// Matches list positions 0 to 10 of the field table below. OnInitDialog shows a given list only
// when it has exactly this length, so a new list row needs a new size here.
constexpr std::size_t kLoadListSize = 11;
constexpr int kPressureStrideBox = 1206;
constexpr int kIncrementStrideBox = 1125;
constexpr int kPressureStrideEdit = 1054;
constexpr int kIncrementStrideEdit = 1055;
constexpr int kLoadSizeBox = 1132;
constexpr int kLoadSizeLabel = 2119;
// Marks the data set as loaded by the general process, not an excavation scheme.
constexpr int kCommonLoadProcessCommand = 212;

struct Spin {
    int spin;
    int box;
    bool pressure;  // stepped by the pressure stride, else by the increment stride
};
// The first three spins step the pressures, the last three the increments; each box named here
// also has a row in the field table.
constexpr Spin kSpins[] = {{1131, 1085, true},  {1200, 1048, true},  {1201, 1130, true},
                           {1202, 1134, false}, {1203, 1231, false}, {1205, 1140, false}};

// The number after the settings key is the position in the data set's list. The stride rows carry
// -1 because they are aids of the dialog: they have a settings key but no place in the list.
std::vector<SettingField> LoadControlFields() {
    using K = SettingKind;
    using F = SettingForm;
    return {
        {1085, K::Text, "xDirectWy", 0, F::Exponent, "0"},
        {1048, K::Text, "yDirectWy", 1, F::Exponent, "0"},
        {1130, K::Text, "zDirectWy", 2, F::Exponent, "0"},
        {1134, K::Text, "xDirectWyZl", 3, F::Exponent, "0"},
        {1231, K::Text, "yDirectWyZl", 4, F::Exponent, "0"},
        {1140, K::Text, "zDirectWyZl", 5, F::Exponent, "0"},
        {1112, K::Text, "JSDSL", 6, F::Exponent, "1e-6"},
        {kLoadSizeBox, K::Text, "ZH_SIZE", 7, F::Fixed, "1000"},
        {1204, K::Text, "JZ_BS", 8, F::Integer, "250"},
        {1113, K::Text, "JSDSL2", 9, F::Exponent, "1e-4"},
        {1207, K::Text, "JZ_BS2", 10, F::Integer, "10"},
        {kPressureStrideBox, K::Text, "WY_BF_EDIT", -1, F::Exponent, "1e6"},
        {kIncrementStrideBox, K::Text, "WYZL_BF_EDIT", -1, F::Exponent, "5e5"},
        {kPressureStrideEdit, K::Check, "WY_BF", -1, F::Integer, "0"},
        {kIncrementStrideEdit, K::Check, "WYZL_BF", -1, F::Integer, "0"},
    };
}
}  // namespace

CDlgLoadControl::CDlgLoadControl(plat::ui::Window* parent)
    : Dialog(IDD, parent), m_fields("DlgLoadControl", LoadControlFields()) {
    using namespace plat::ui;
    for (const Spin& spin : kSpins) {
        // A reference to the member, not a copy, so that each handler steps by the stride valid at
        // the time of the click. A copy would keep the value from construction.
        const double& stride = spin.pressure ? m_pressureStride : m_incrementStride;
        Map().OnNotify(UDN_DELTAPOS, spin.spin, [this, spin, &stride](NotifyHeader& header, LResult& result) {
            OnSpin(spin.box, stride, static_cast<UpDownNotify&>(header));
            result = 0;
        });
    }
    Map().OnControl(EN_CHANGE, kPressureStrideBox, [this] { ReadStrides(); });
    Map().OnControl(EN_CHANGE, kIncrementStrideBox, [this] { ReadStrides(); });
    // Ticking the box only opens the stride for typing; the spins use the stride either way.
    Map().OnCommand(kPressureStrideEdit, [this] {
        GetDlgItem(kPressureStrideBox)->EnableWindow(IsDlgButtonChecked(kPressureStrideEdit) == BST_CHECKED);
    });
    Map().OnCommand(kIncrementStrideEdit, [this] {
        GetDlgItem(kIncrementStrideBox)->EnableWindow(IsDlgButtonChecked(kIncrementStrideEdit) == BST_CHECKED);
    });
}

void CDlgLoadControl::DoDataExchange(plat::ui::DataExchange& dx) { m_fields.Exchange(dx); }

bool CDlgLoadControl::OnInitDialog() {
    // A list of any other length is not shown, since its positions could not be matched to the
    // rows. If it is not empty, the list rows are cleared before the settings are loaded.
    if (m_initList.size() == kLoadListSize) {
        m_fields.ShowList(m_initList);
    } else {
        if (!m_initList.empty()) m_fields.ClearListRows();
        m_fields.LoadSettings();
    }
    Dialog::OnInitDialog();
    // The exchange keeps EN_CHANGE from the dialog; the strides follow the
    // texts it showed.
    ReadStrides();
    GetDlgItem(kPressureStrideBox)->EnableWindow(false);
    GetDlgItem(kIncrementStrideBox)->EnableWindow(false);
    InitEngEdition();
    // The load size is hidden but stays in the field table, so its value still fills position 7 of
    // the list.
    GetDlgItem(kLoadSizeBox)->ShowWindow(plat::ui::SW_HIDE);
    GetDlgItem(kLoadSizeLabel)->ShowWindow(plat::ui::SW_HIDE);
    return true;
}

// Reads the texts in the controls, not the exchanged fields, so the window must exist. It runs
// once on opening and again on each edit of a stride box.
void CDlgLoadControl::ReadStrides() {
    m_pressureStride = CComFunction::atod_Tool(GetDlgItemText(kPressureStrideBox));
    m_incrementStride = CComFunction::atod_Tool(GetDlgItemText(kIncrementStrideBox));
}

// The delta is subtracted, so a negative delta raises the value. With a box at 0, a stride of 1e6
// and a delta of -1, the result is 0 + 1e6; a delta of 1 gives -1e6. The current text is parsed on
// each step, so typed values are stepped too.
void CDlgLoadControl::OnSpin(int box, const double& stride, const plat::ui::UpDownNotify& notify) {
    const double value = CComFunction::atod_Tool(GetDlgItemText(box));
    SetDlgItemText(box, CComFunction::ToEFormatString(value - notify.iDelta * stride));
}

void CDlgLoadControl::OnOK() {
    CTqDocument* document = ActiveDocument();
    // Without a document there is nothing to store, so the dialog closes and leaves the saved
    // settings as they were.
    if (document == nullptr) {
        EndDialog(plat::ui::IDOK);
        return;
    }
    // A failed exchange keeps the dialog open, before the data set or the settings are touched.
    if (!UpdateData(true)) return;
    if (CFileObject* file = ActiveDataSet()) file->SetLoadControlData(m_fields.BuildList());
    document->getCmdManager()->SendRunCommand(kCommonLoadProcessCommand, 1, 0);
    EndDialog(plat::ui::IDOK);
    m_fields.SaveSettings();
}

void CDlgLoadControl::InitEngEdition() {
    SetEnglishCaptions(*this, {{0, "General loading process"},
                               {2106, "Confining pressure settings(Pa)"},
                               {2108, "X-confining pressure"},
                               {2109, "Y-confining pressure"},
                               {2110, "Z-confining pressure"},
                               {2114, "Stride"},
                               {kPressureStrideEdit, "Edit"},
                               {2107, "Increment settings(Pa)"},
                               {2111, "X-confining pressure Increment"},
                               {2112, "Y-confining pressure Increment"},
                               {2113, "Z-confining pressure Increment"},
                               {2115, "Stride"},
                               {kIncrementStrideEdit, "Edit"},
                               {2116, "Displacement loading setting"},
                               {2117, "Displacement loading rate(m/s)"},
                               {2118, "Load step"},
                               {kLoadSizeLabel, "Load size"},
                               {plat::ui::IDOK, "OK"},
                               {plat::ui::IDCANCEL, "Cancel"}});
}
