/*
 * Gives elements their own copy of their material's values and multiplies chosen entries by random
 * factors where the material is flagged heterogeneous. AssignHeterogeneity takes the materials in
 * turn, copies the plain values and then lets the two scaling passes overwrite entries. Each pass
 * starts a generator of its own from the same seed, so the order of the elements alone decides
 * which draw each one gets.
 */
#include "kernel/heterogeneity.h"

#include <cmath>
#include <cstdint>

#include "kernel/kernel.h"

namespace tirn {

namespace {

constexpr int kScaledMechanicalValues[] = {0, 4, 7, 8, 9};
constexpr int kScaledThmValueCount = 6;

// c <- (2045 c + 1) mod 2^20. Worked in 64 bits so that no seed overflows; for
// the seeds below 2^20 that the set-up gives this is the 32-bit sequence.
class RandomSequence {
public:
    explicit RandomSequence(std::int64_t seed) : m_seed(seed), m_state(seed) {}

    std::int64_t Next()
    {
        // From seed 1 the first state is 2046; the next is 4184071 mod 1048576 = 1038343.
        m_state = (2045 * m_state + 1) % 1048576;
        return m_state;
    }
    void Restart() { m_state = m_seed; }

private:
    std::int64_t m_seed;
    std::int64_t m_state;
};

double Uniform(std::int64_t c)
{
    return static_cast<double>(c) / 1048576.0;
}

void ScaleMechanicalValues(std::vector<CElement>& elements, int materialIndex, const CMaterial& material)
{
    const double m = material.m_values[13];
    RandomSequence sequence(static_cast<std::int64_t>(material.m_values[14]));
    for (CElement& element : elements) {
        if (element.m_materialIndex != materialIndex)
            continue;
        const std::int64_t c = sequence.Next();
        // A draw of 0 would make the logarithm infinite, so 0.6 takes its place and the sequence
        // starts again from its seed.
        double u = 0.6;
        if (c != 0)
            u = Uniform(c);
        else
            sequence.Restart();
        // Inverse of the Weibull distribution with scale 1 and shape m: u = 0.5 and m = 2 give
        // about 0.833. One factor serves all the listed entries, so their ratios stay those of the
        // material.
        const double factor = std::pow(-std::log(u), 1.0 / m);
        for (int v : kScaledMechanicalValues)
            element.m_values[v] = factor * material.m_values[v];
    }
}

void ScaleThmValues(std::vector<CElement>& elements, int materialIndex, const CMaterial& material)
{
    const double m = material.m_values[13];
    RandomSequence sequence(static_cast<std::int64_t>(material.m_values[14]));
    for (CElement& element : elements) {
        if (element.m_materialIndex != materialIndex)
            continue;
        const double u = Uniform(sequence.Next());
        const double factor = std::pow(-std::log(1.0 - u), 1.0 / m);
        // The element holds only the THM values copied into it, which may be fewer than six.
        for (int v = 0; v < kScaledThmValueCount && v < static_cast<int>(element.m_thmValues.size()); ++v)
            element.m_thmValues[v] = factor * material.m_thmValues[v];
    }
}

}  // namespace

void AssignHeterogeneity(std::vector<CElement>& elements, const std::vector<CMaterial>& materials,
                         int materialValueCount, int thmValueCount)
{
    for (int i = 0; i < static_cast<int>(materials.size()); ++i) {
        const CMaterial& material = materials[i];
        for (CElement& element : elements) {
            if (element.m_materialIndex != i)
                continue;
            // The copy must precede the scaling, which writes by index into the vectors sized
            // here.
            element.m_values.assign(material.m_values.begin(), material.m_values.begin() + materialValueCount);
            element.m_thmValues.assign(material.m_thmValues.begin(), material.m_thmValues.begin() + thmValueCount);
        }
        if (material.m_flag == kHeterogeneousMaterial)
            ScaleMechanicalValues(elements, i, material);
        if (material.m_flagCopy == kHeterogeneousMaterial)
            ScaleThmValues(elements, i, material);
    }
}

void ApplyMaterialsToElements(CCAKernal& kernel)
{
    AssignHeterogeneity(kernel.m_elements, kernel.m_materials, kernel.m_materialValueCount, kernel.m_thmValueCount);
}

}  // namespace tirn
