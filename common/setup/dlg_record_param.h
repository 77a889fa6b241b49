#pragma once
// The dialog of one material parameter record: the record's values go
// through one table of setting fields (list position = the value's place in
// the record), OK writes them back and remembers the inputs, Cancel leaves
// everything as it was.
#include <string>
#include <vector>

#include "platform/ui/dialog.h"
#include "setup/setting_fields.h"

class CDlgRecordParam : public plat::ui::Dialog {
public:
    // The material number shown in the caption.
    void SetMaterialNo(const std::string& number) { m_materialNo = number; }

protected:
    // An empty caption stem keeps the template's caption.
    CDlgRecordParam(int templateId, const char* section, std::vector<SettingField> rows, std::string captionStem);

    // The record's values by list position, and back.
    virtual std::vector<double> ReadRecord() const = 0;
    virtual void WriteRecord(const std::vector<double>& values) = 0;
    virtual void InitEngEdition() = 0;

    bool OnInitDialog() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnOK() override;

private:
    CSettingFields m_fields;
    std::string m_captionStem;
    std::string m_materialNo = "0";
};
