#pragma once
// A material of a data set: its id, whether its elements are shown, values
// by property display name, its parameter records (at most one per kind when
// filled through AddTirnMatrialProp) and its thermo-hydro-mechanical data.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "setup/tirn_material_prop.h"

class CMaterialTable;

// Thermo-hydro-mechanical data of a material.
class CTHMMatrialData {
public:
    // Replaces all six values, in member order.
    void AppendKWData(double kxx, double kyy, double kzz, double specificHeat, double heatCapacity,
                      double expansion);

    double m_dKxx = 3.1;             // thermal conductivity, W/m.K
    double m_dKyy = 3.1;
    double m_dKzz = 3.1;
    double m_dSpecificHeat = 775.0;  // J/kg.K
    double m_dHeatCapacity = 2.1;    // MJ/m^3.K
    double m_dExpansion = 7.0e-6;    // linear expansion coefficient, /C
};

class CMaterial {
public:
    explicit CMaterial(const int& id);
    ~CMaterial();
    CMaterial(const CMaterial&) = delete;
    CMaterial& operator=(const CMaterial&) = delete;

    // Gives the material the record. When it already has a record of that
    // display name, that record takes the new values and the new one is
    // discarded; otherwise the record is appended. Returns the record now
    // held under that name (null for a null record).
    CTirnMaterialProp* AddTirnMatrialProp(std::unique_ptr<CTirnMaterialProp> prop);
    // The first record of that display name, without regard to case.
    CTirnMaterialProp* FindByPropName(const std::string& name) const;
    // Removes and destroys one of the material's own records; false for a
    // record the material does not hold.
    bool DeleteMatrialProp(CTirnMaterialProp* prop);

    // Enters the value under the display name unless the name is there.
    void AppendMatrialProp_ByCName(std::string name, double value);
    // Takes one labelled value of an ANSYS material line: the record that
    // claims the label gets it, and the value map keeps the first value
    // under the label's display name in the catalogue (the label itself when
    // the catalogue has none, or without a catalogue).
    void AppendMatrialProp_ByEName(std::string label, double value, const CMaterialTable* catalogue);
    bool IsAddInMap(const std::string& name) const;
    // 0.0 for a name that is not stored.
    double GetValueByName(const std::string& name) const;

    // The THM values of the material's line in THM_Material.txt with its
    // line end: kxx, kyy, kzz, kzz again, specific heat, heat capacity,
    // expansion, each " %.3e" right-aligned in 11 characters.
    std::string getTHMDataStr() const;

    // Takes the other material's missing named values, clones of all its
    // records (appended) and its THM data; the id and visibility stay.
    void Clone(const CMaterial* other);

    int GetId() const { return m_nId; }
    void ModifyId(int id) { m_nId = id; }
    bool GetVisible() const { return m_bVisible; }
    void SetVisible(bool visible) { m_bVisible = visible; }
    std::map<std::string, double>& GetMaterialMap() { return m_mapValue; }
    const std::vector<std::unique_ptr<CTirnMaterialProp>>& GetTirnMaterialPropList() const { return m_listProp; }
    CTHMMatrialData* GetTHMMatrialData() { return &m_THMData; }
    const CTHMMatrialData* GetTHMMatrialData() const { return &m_THMData; }

private:
    // Removes trailing blanks.
    static void AdjustStr(std::string& text);

    int m_nId;
    bool m_bVisible = true;
    std::map<std::string, double> m_mapValue;
    std::vector<std::unique_ptr<CTirnMaterialProp>> m_listProp;
    CTHMMatrialData m_THMData;
};
