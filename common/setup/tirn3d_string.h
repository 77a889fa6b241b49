/*
 * Holds the Chinese display names of material parameters as constant strings, which callers read
 * directly from the class without making an object.
 */
#pragma once
// Chinese names of material parameters offered to the library's users.
#include <string>

// The members are static inline, so the header can be included in many source files and each name
// is still a single object.
class CTIRN3DString {
public:
    static inline const std::string m_strElasticModulus = "弹性模量";
    static inline const std::string m_strPoissonRatio = "泊松比";
    static inline const std::string m_strGXModulus = "切变模量";
    static inline const std::string m_strDensity = "密度";
    static inline const std::string m_strReinforcementParameter = "强化参数";
    // The text says more than the identifier: it reads "uniaxial yield stress", as the next one
    // reads "uniaxial initial internal friction angle".
    static inline const std::string m_strYieldStress = "单向屈服应力";
    static inline const std::string m_strInternalFrictionAngle = "单向初始内摩擦角";
    static inline const std::string m_strUnitRresidualStrength = "单元残余强度";
    static inline const std::string m_strTensileStrength = "拉伸强度";
    static inline const std::string m_strTensileResidualStrength = "拉伸残余强度";
    static inline const std::string m_strResidualInternalFrictionAngle = "残余内摩擦角";
    static inline const std::string m_strDilation = "膨胀系数";
    static inline const std::string m_strPlaneStress = "平面应力";
    static inline const std::string m_strPlaneStrain = "平面应变";
    static inline const std::string m_strCoefficientOfHomogeneity = "均质度系数";
    static inline const std::string m_strRandomSeedNumber = "随机种子数";
};
