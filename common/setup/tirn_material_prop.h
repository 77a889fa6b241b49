#pragma once
// The parameter records of a material, one record per kind: strength (1),
// deformation and physical (2), heterogeneity (3), constitutive model (4).
// A record's display name is its kind's Chinese name shown in the interface
// language at construction; inside one material the name identifies the
// kind, so every lookup by kind goes through the same translation.
#include <memory>
#include <string>
#include <vector>

class CTirnMaterialProp {
public:
    virtual ~CTirnMaterialProp();
    CTirnMaterialProp(const CTirnMaterialProp&) = default;
    CTirnMaterialProp& operator=(const CTirnMaterialProp&) = default;

    // A new record of the same kind with the same name and values.
    virtual std::unique_ptr<CTirnMaterialProp> Clone() const;
    // Takes the values and the name of a record of the same kind; a record
    // of another kind, or null, changes nothing.
    virtual void Copy(const CTirnMaterialProp* other);
    // Edits the record in its dialog; true when confirmed. A kind without a
    // dialog answers true at once.
    virtual bool ShowValue(int materialId);
    // Takes one labelled value of an ANSYS material line; ignored unless the
    // kind knows the label.
    virtual void AppendValue(const std::string& label, const double& value);

    std::string GetName() const { return m_strName; }
    int GetIndex() const { return m_nIndex; }

    // A new default record of the first kind that claims the ANSYS label
    // (deformation, heterogeneity, strength, constitutive model, in this
    // order); null when none does.
    static std::unique_ptr<CTirnMaterialProp> CreateMatrialPropByPropEName(const std::string& label);

protected:
    CTirnMaterialProp(std::string name, int index);

    std::string m_strName;
    int m_nIndex = 0;
};

// Appends the four prototypes that the material model dialog offers: a
// strength, a deformation, a heterogeneity and a constitutive-model record,
// each filled with the last inputs of its dialog.
void BuildPrototypeProps(std::vector<std::unique_ptr<CTirnMaterialProp>>& props);
