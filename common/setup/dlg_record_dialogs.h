#pragma once
// The dialogs of the four material parameter records: strength, deformation
// and physical parameters, heterogeneity, constitutive model.
#include "setup/dlg_record_param.h"

class CTirnQDParamProp;
class CTirnBXAndWLProp;
class CTirnFJZXXParamProp;
class CTirnBGModelParamProp;

// OK also makes the inputs the class-wide defaults of new strength records.
class CDlgQDParamMatrial : public CDlgRecordParam {
public:
    static constexpr int IDD = 330;
    CDlgQDParamMatrial();
    void SetProp(CTirnQDParamProp* prop) { m_prop = prop; }

protected:
    std::vector<double> ReadRecord() const override;
    void WriteRecord(const std::vector<double>& values) override;
    void InitEngEdition() override;

private:
    CTirnQDParamProp* m_prop = nullptr;
};

class CDlgBXAndWLParam : public CDlgRecordParam {
public:
    static constexpr int IDD = 329;
    CDlgBXAndWLParam();
    void SetProp(CTirnBXAndWLProp* prop) { m_prop = prop; }

protected:
    std::vector<double> ReadRecord() const override;
    void WriteRecord(const std::vector<double>& values) override;
    void InitEngEdition() override;

private:
    CTirnBXAndWLProp* m_prop = nullptr;
};

// Which properties vary stays as the record has it: the dialog shows those
// two check boxes disabled.
class CDlgFJZDXSPrpValue : public CDlgRecordParam {
public:
    static constexpr int IDD = 331;
    CDlgFJZDXSPrpValue();
    void SetProp(CTirnFJZXXParamProp* prop) { m_prop = prop; }

protected:
    std::vector<double> ReadRecord() const override;
    void WriteRecord(const std::vector<double>& values) override;
    void InitEngEdition() override;

private:
    CTirnFJZXXParamProp* m_prop = nullptr;
};

class CDlgBGModelParam : public CDlgRecordParam {
public:
    static constexpr int IDD = 335;
    static constexpr int kDiagramBitmap = 341;
    CDlgBGModelParam();
    void SetProp(CTirnBGModelParamProp* prop) { m_prop = prop; }

protected:
    bool OnInitDialog() override;
    std::vector<double> ReadRecord() const override;
    void WriteRecord(const std::vector<double>& values) override;
    void InitEngEdition() override;

private:
    CTirnBGModelParamProp* m_prop = nullptr;
};
