#pragma once
// The record kinds. Each remembers the last inputs of its dialog in its own
// section of UISetting.ini (ReadUISetting); a missing key keeps the value
// the record was constructed with.
#include <memory>
#include <string>

#include "setup/tirn_material_prop.h"

// Strength parameters (index 1). New records start from the static
// defaults, which the strength dialog's OK overwrites for the rest of the
// process.
class CTirnQDParamProp : public CTirnMaterialProp {
public:
    static constexpr const char* kChineseName = "强度参数";
    static constexpr const char* kSettingSection = "DlgQDParamMatrial";

    CTirnQDParamProp();
    // The name the kind has in the interface language.
    static std::string DisplayName();
    static bool IsInThisProp(const std::string& label);

    std::unique_ptr<CTirnMaterialProp> Clone() const override;
    // Edits the record in its modal dialog; true exactly on OK.
    bool ShowValue(int materialId) override;
    void Copy(const CTirnMaterialProp* other) override;
    void ReadUISetting();
    // The solver's strength-criterion number: 3 Mohr-Coulomb (also when no
    // criterion is chosen), 4 Drucker-Prager, 5 maximum stress; the first
    // chosen in this order wins.
    double GetQFZZParam() const;

    bool m_bQFZZ1;      // Mohr-Coulomb with tension cut-off
    bool m_bQFZZ2;      // Drucker-Prager
    bool m_bQFZZ3;      // maximum stress
    bool m_bQFZZ4;      // Mises
    bool m_bQFZZ5;      // Tresca
    double m_dC0;       // initial cohesion, Pa
    double m_dCr;       // residual cohesion, Pa
    double m_dPhi0;     // initial friction angle, degree
    double m_dPhir;     // residual friction angle, degree
    double m_dJZAngle;  // dilatancy angle, degree
    double m_dH;        // hardening parameter
    double m_dT0;       // initial tensile strength, Pa
    double m_dTr;       // residual tensile strength, Pa

    static bool m_bDefualtQFZZ1;
    static bool m_bDefualtQFZZ2;
    static bool m_bDefualtQFZZ3;
    static bool m_bDefualtQFZZ4;
    static bool m_bDefualtQFZZ5;
    static double m_dDefualtC0;
    static double m_dDefualtCr;
    static double m_dDefualtPhi0;
    static double m_dDefualtPhir;
    static double m_dDefualtJZAngle;
    static double m_dDefualtH;
    static double m_dDefualtT0;
    static double m_dDefualtTr;
};

// Deformation and physical parameters (index 2); takes the ANSYS labels EX and PRXY.
class CTirnBXAndWLProp : public CTirnMaterialProp {
public:
    static constexpr const char* kChineseName = "变形和物理参数";
    static constexpr const char* kSettingSection = "DlgBXAndWLParam";

    CTirnBXAndWLProp();
    static std::string DisplayName();
    // EX and PRXY, without regard to case.
    static bool IsInThisProp(const std::string& label);

    std::unique_ptr<CTirnMaterialProp> Clone() const override;
    // Edits the record in its modal dialog; true exactly on OK.
    bool ShowValue(int materialId) override;
    void Copy(const CTirnMaterialProp* other) override;
    // EX sets the elastic modulus, PRXY Poisson's ratio.
    void AppendValue(const std::string& label, const double& value) override;
    void ReadUISetting();

    double m_dE = 1.0e10;          // elastic modulus, Pa
    double m_dPoisson = 0.3;       // Poisson's ratio
    double m_dDensity = 2260.0;    // kg/m^3
    double m_dThickness = 1.0;     // thickness of 2D models, m
    double m_dDamageFactor = 1.0;  // elastic damage factor
};

// Heterogeneity options (index 3). A material without this record, or with
// m_bHomogeneous set, is homogeneous.
class CTirnFJZXXParamProp : public CTirnMaterialProp {
public:
    static constexpr const char* kChineseName = "非均质选项";
    static constexpr const char* kSettingSection = "DlgFJZDXSPrpValue";

    CTirnFJZXXParamProp();
    static std::string DisplayName();
    static bool IsInThisProp(const std::string& label);

    std::unique_ptr<CTirnMaterialProp> Clone() const override;
    // Edits the record in its modal dialog; true exactly on OK.
    bool ShowValue(int materialId) override;
    void Copy(const CTirnMaterialProp* other) override;
    void ReadUISetting();

    bool m_bHomogeneous = false;
    bool m_bHeteroModulus = true;   // heterogeneity of the elastic modulus
    bool m_bHeteroCohesion = true;  // heterogeneity of the cohesion
    double m_dHomogeneityM = 3.0;   // homogeneity coefficient m
    double m_dRandomSeed = 10.0;    // random seed number s
};

// Constitutive model (index 4).
class CTirnBGModelParamProp : public CTirnMaterialProp {
public:
    static constexpr const char* kChineseName = "本构模型";
    static constexpr const char* kSettingSection = "DlgConstitutiveModelOption";

    CTirnBGModelParamProp();
    static std::string DisplayName();
    static bool IsInThisProp(const std::string& label);

    std::unique_ptr<CTirnMaterialProp> Clone() const override;
    // Edits the record in its modal dialog; true exactly on OK.
    bool ShowValue(int materialId) override;
    void Copy(const CTirnMaterialProp* other) override;
    void ReadUISetting();

    bool m_bBrittle = false;
    bool m_bSoftening = false;
    bool m_bIdealPlastic = true;
    bool m_bHardening = false;
    double m_dCohesionLimitStrain = 0.002;  // limit plastic strain of the cohesion
    double m_dFrictionLimitStrain = 0.004;  // limit plastic strain of the friction angle
};

// Analysis-type flags; no part of the program creates one.
class CTirnAnalysisTypeProp : public CTirnMaterialProp {
public:
    static constexpr const char* kChineseName = "分析类型";

    CTirnAnalysisTypeProp();

    std::unique_ptr<CTirnMaterialProp> Clone() const override;
    void Copy(const CTirnMaterialProp* other) override;

    bool m_bAnalysisFlag1 = false;
    bool m_bAnalysisFlag2 = false;
    bool m_bAnalysisFlag3 = true;
    bool m_bAnalysisFlag4 = false;
};
