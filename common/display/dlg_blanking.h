#pragma once
// The blanking dialog: edits one of the document's six blanking conditions
// at a time (chosen with the numbered buttons) and the blanking object's
// visible and boundary switches; Apply, the switches and the spin re-blank
// every shown 3D data set.
#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/notify.h"

class CConstraint;

class CDlgBlanking : public plat::ui::Dialog {
public:
    static constexpr int kTemplate = 2017;
    static constexpr int kSlotButtons[] = {1225, 1135, 1232, 1235, 1236, 1146};
    // The note shown instead of blanking when the current data set is 2D.
    static constexpr int kFlatNote = 2076;

    explicit CDlgBlanking(plat::ui::Window* parent = nullptr);

    // Shows or hides; SW_SHOW re-reads the blanking object, makes the first
    // condition current and takes the controls' contents, applying nothing.
    void ShowDlg(int nCmdShow);
    int GetCurrentSlot() const { return m_slot; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    void ReadBlankObject();
    // The condition of the current slot, looked up afresh: the blanking
    // object renews its conditions when the data sets are replaced.
    CConstraint* CurrentConstraint() const;
    void LoadConstraint();
    void TakeVariableRange();
    void EnableControls(int state);
    void EnableInputs(bool enable);
    // Blanking acts on 3D data sets only: on a 2D one the note says so and
    // Apply stays grey.
    void ShowFlatNote();
    void Reblank();

    void OnApply();
    void OnVisible();
    void OnBoundary();
    void OnActive();
    void OnVariableChanged();
    void OnTypeChanged();
    void OnValueChanged();
    void OnSlot(int slot);
    void OnSpin(const plat::ui::NotifyHeader& header, plat::ui::LResult& result);

    int m_visible = 0;
    std::string m_variable;
    std::string m_typeText;
    float m_value = 0.0f;
    float m_maximum = 0.0f;
    float m_minimum = 0.0f;
    int m_active = 0;
    int m_boundary = 0;
    int m_slot = 0;
};
