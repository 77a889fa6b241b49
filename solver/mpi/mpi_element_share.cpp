#include "mpi/mpi_element_share.h"

#include <malloc.h>
#include <mpi.h>
#include <petscsys.h>

#include <algorithm>
#include <vector>

#include "kernel/fatal_error.h"
#include "kernel/kernel.h"

namespace tirn {

namespace {

// The state of one element that the result files read, as doubles: per
// Gauss point its stresses, strains and plastic state, then its values and
// its reference strain. Every element of a model has as many values.
class ElementRecord {
public:
    explicit ElementRecord(const CCAKernal& kernel)
        : m_gaussPoints(kernel.m_gaussPointCount),
          m_values(kernel.m_elements.empty() ? 0 : kernel.m_elements[0].m_values.size())
    {
        for (const CElement& element : kernel.m_elements)
            if (element.m_values.size() != m_values)
                throw FatalError("The elements hold different numbers of values: their state cannot be gathered\n");
    }

    std::size_t Length() const { return m_gaussPoints * (kStressRows + kStrainRows + 3) + m_values + 1; }

    void Pack(const CElement& element, double* out) const
    {
        for (std::size_t g = 0; g < m_gaussPoints; ++g) {
            for (const GaussRow& row : element.m_state->m_stress)
                *out++ = row[g];
            for (const GaussRow& row : element.m_state->m_strain)
                *out++ = row[g];
            *out++ = element.m_state->m_equivStrain[g];
            *out++ = element.m_state->m_tensileStrain[g];
            *out++ = element.m_state->m_effectiveStress[g];
        }
        out = std::copy(element.m_values.begin(), element.m_values.end(), out);
        *out = element.m_referenceStrain;
    }

    void Unpack(const double* in, CElement& element) const
    {
        for (std::size_t g = 0; g < m_gaussPoints; ++g) {
            for (GaussRow& row : element.m_state->m_stress)
                row[g] = *in++;
            for (GaussRow& row : element.m_state->m_strain)
                row[g] = *in++;
            element.m_state->m_equivStrain[g] = *in++;
            element.m_state->m_tensileStrain[g] = *in++;
            element.m_state->m_effectiveStress[g] = *in++;
        }
        std::copy_n(in, m_values, element.m_values.begin());
        element.m_referenceStrain = in[m_values];
    }

private:
    std::size_t m_gaussPoints;
    std::size_t m_values;
};

class MpiShare final : public ElementShare {
public:
    explicit MpiShare(std::shared_ptr<const MeshPartition> partition) : m_partition(std::move(partition)) {}

    const std::vector<int>& Owned() const override { return m_partition->ownedElements; }

    void Sum(double* values, std::size_t count) const override
    {
        MPI_Allreduce(MPI_IN_PLACE, values, static_cast<int>(count), MPI_DOUBLE, MPI_SUM, PETSC_COMM_WORLD);
    }

    void Smallest(double* values, std::size_t count) const override
    {
        MPI_Allreduce(MPI_IN_PLACE, values, static_cast<int>(count), MPI_DOUBLE, MPI_MIN, PETSC_COMM_WORLD);
    }

    void GatherForWriting(CCAKernal& kernel) const override;
    void LetGoOfUnreadState(CCAKernal& kernel) const override { KeepOwnElementStateOnly(kernel, *m_partition); }

private:
    std::shared_ptr<const MeshPartition> m_partition;
};

// The state travels in messages of at most kRecordsPerMessage records (some
// 5 MB), so neither end holds a rank's whole share at once beside the model;
// messages between two ranks arrive in the order they were sent.
constexpr std::size_t kRecordsPerMessage = 4096;

void MpiShare::GatherForWriting(CCAKernal& kernel) const
{
    const MeshPartition& partition = *m_partition;
    const ElementRecord record(kernel);
    MPI_Datatype recordType;
    MPI_Type_contiguous(static_cast<int>(record.Length()), MPI_DOUBLE, &recordType);
    MPI_Type_commit(&recordType);
    std::vector<double> buffer;
    const auto forEachMessage = [](const std::vector<int>& elements, const auto& message) {
        for (std::size_t first = 0; first < elements.size(); first += kRecordsPerMessage)
            message(first, std::min(kRecordsPerMessage, elements.size() - first));
    };
    if (partition.rank != 0) {
        const std::vector<int>& owned = partition.ownedElements;
        forEachMessage(owned, [&](std::size_t first, std::size_t count) {
            buffer.resize(count * record.Length());
            for (std::size_t i = 0; i < count; ++i)
                record.Pack(kernel.m_elements[owned[first + i]], &buffer[i * record.Length()]);
            MPI_Send(buffer.data(), static_cast<int>(count), recordType, 0, 0, PETSC_COMM_WORLD);
        });
    } else {
        std::vector<std::vector<int>> elementsOf(partition.rankCount);
        for (std::size_t e = 0; e < partition.elementRank.size(); ++e)
            elementsOf[partition.elementRank[e]].push_back(static_cast<int>(e));
        for (int r = 1; r < partition.rankCount; ++r) {
            const std::vector<int>& elements = elementsOf[r];
            forEachMessage(elements, [&](std::size_t first, std::size_t count) {
                buffer.resize(count * record.Length());
                MPI_Recv(buffer.data(), static_cast<int>(count), recordType, r, 0, PETSC_COMM_WORLD,
                         MPI_STATUS_IGNORE);
                for (std::size_t i = 0; i < count; ++i)
                    record.Unpack(&buffer[i * record.Length()], kernel.m_elements[elements[first + i]]);
            });
        }
    }
    MPI_Type_free(&recordType);
}

}  // namespace

std::shared_ptr<const ElementShare> MpiElementShare(std::shared_ptr<const MeshPartition> partition)
{
    return std::make_shared<MpiShare>(std::move(partition));
}

void KeepOwnElementStateOnly(CCAKernal& kernel, const MeshPartition& partition)
{
    if (partition.rank == 0)
        return;
    // The states were allocated one after another as the mesh was read: the
    // kept ones move to new places first, so that all of that stretch of the
    // heap comes free together and the trim returns it in whole pages.
    std::vector<std::unique_ptr<ElementState>> readStates;
    for (std::size_t e = 0; e < kernel.m_elements.size(); ++e) {
        std::unique_ptr<ElementState>& state = kernel.m_elements[e].m_state;
        if (!state)
            continue;
        readStates.push_back(std::move(state));
        if (partition.elementRank[e] == partition.rank)
            state = std::make_unique<ElementState>(*readStates.back());
    }
    if (readStates.empty())
        return;
    readStates.clear();
    malloc_trim(0);
}

}  // namespace tirn
