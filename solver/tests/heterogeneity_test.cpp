/*
 * Checks how AssignHeterogeneity fills each element's own values from its material. Material
 * builds inputs whose entries mostly equal 10 plus their index, so a scaled entry reveals its
 * origin, and Draws repeats the random sequence independently. The tests then compare elements
 * with the plain material, with Weibull-scaled values and with the outcome of a zero draw.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/heterogeneity.h"

namespace tirn {
namespace {

CMaterial Material(int flag, double seed, double m = 2.0)
{
    CMaterial material;
    material.m_flag = material.m_flagCopy = flag;
    material.m_values.assign(20, 0.0);
    for (int v = 0; v < 20; ++v)
        material.m_values[v] = 10.0 + v;
    // Entry 13 is the Weibull exponent m and entry 14 the seed. They overwrite the pattern, so
    // checks against 10 + v must skip both.
    material.m_values[13] = m;
    material.m_values[14] = seed;
    material.m_thmValues = {1, 2, 3, 4, 5, 6};
    return material;
}

std::vector<CElement> Elements(const std::vector<int>& materialIndices)
{
    std::vector<CElement> elements(materialIndices.size());
    for (std::size_t e = 0; e < elements.size(); ++e)
        elements[e].m_materialIndex = materialIndices[e];
    return elements;
}

// The factors of the generator c <- (2045 c + 1) mod 2^20 from a seed.
std::vector<double> Draws(int seed, int count)
{
    std::vector<double> u;
    long long c = seed;
    for (int k = 0; k < count; ++k) {
        c = (2045 * c + 1) % 1048576;
        u.push_back(c / 1048576.0);
    }
    return u;
}

TEST(Heterogeneity, HomogeneousMaterialsAreCopied)
{
    const std::vector<CMaterial> materials = {Material(1, 7)};
    auto elements = Elements({0, 0});
    AssignHeterogeneity(elements, materials, 20, 6);
    for (const CElement& element : elements) {
        EXPECT_EQ(element.m_values, materials[0].m_values);
        EXPECT_EQ(element.m_thmValues, materials[0].m_thmValues);
    }
}

TEST(Heterogeneity, WeibullFactorsPerElementInIndexOrder)
{
    const double m = 2.0;
    // Two materials with the same seed, their elements interleaved.
    const std::vector<CMaterial> materials = {Material(2, 0, m), Material(2, 0, m)};
    auto elements = Elements({0, 1, 0, 1});
    AssignHeterogeneity(elements, materials, 20, 6);
    const std::vector<double> u = Draws(0, 2);
    EXPECT_DOUBLE_EQ(u[0], 1.0 / 1048576.0);
    for (int e = 0; e < 4; ++e) {
        const double draw = u[e / 2];  // each material restarts the sequence over its own elements
        // For element 0 the draw is 1/1048576, so the factor is sqrt(ln 1048576), about 3.72, and
        // value 0 becomes about 37.2.
        const double mechanical = std::pow(-std::log(draw), 1.0 / m);
        // This factor comes from 1 - u of the same draw, so no second draw is used up, and it is
        // small where the mechanical one is large.
        const double thm = std::pow(-std::log(1.0 - draw), 1.0 / m);
        const CElement& element = elements[e];
        for (int v : {0, 4, 7, 8, 9})
            EXPECT_DOUBLE_EQ(element.m_values[v], mechanical * (10.0 + v)) << "element " << e << " value " << v;
        for (int v : {1, 2, 3, 5, 6, 10, 11, 19})
            EXPECT_EQ(element.m_values[v], 10.0 + v);
        for (int v = 0; v < 6; ++v)
            EXPECT_DOUBLE_EQ(element.m_thmValues[v], thm * (v + 1));
    }
}

TEST(Heterogeneity, AZeroDrawRestartsTheSequence)
{
    // A seed whose first draw is 0: that element takes u = 0.6 and the sequence
    // restarts from the seed, so the next element draws 0 again.
    long long seed = -1;
    // The multiplier is odd and so invertible modulo 2^20: exactly one seed in this range leads to
    // 0.
    for (long long c = 0; c < 1048576 && seed < 0; ++c)
        if ((2045 * c + 1) % 1048576 == 0)
            seed = c;
    ASSERT_GE(seed, 0);
    const std::vector<CMaterial> materials = {Material(2, static_cast<double>(seed))};
    auto elements = Elements({0, 0});
    AssignHeterogeneity(elements, materials, 20, 6);
    // The logarithm of 0 would be infinite. With u = 0.6 and m = 2 the factor is sqrt(0.511),
    // about 0.715, which gives 7.15.
    EXPECT_DOUBLE_EQ(elements[0].m_values[0], std::pow(-std::log(0.6), 0.5) * 10.0);
    EXPECT_DOUBLE_EQ(elements[1].m_values[0], std::pow(-std::log(0.6), 0.5) * 10.0);
}

TEST(Heterogeneity, TransverselyIsotropicExtrasStayWithTheMaterial)
{
    CMaterial material = Material(3, 0);
    material.m_values.resize(25, 1.0);
    auto elements = Elements({0});
    AssignHeterogeneity(elements, {material}, 20, 6);
    EXPECT_EQ(elements[0].m_values.size(), 20u);
}

}  // namespace
}  // namespace tirn
