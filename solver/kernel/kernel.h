#pragma once
// The whole model and run state of one solver run. The solver program creates
// exactly one; the readers fill it and every procedure reads and changes its
// fields.
#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "kernel/element.h"
#include "kernel/excavation_scheme.h"
#include "kernel/material.h"
#include "kernel/node.h"
#include "kernel/run_log.h"
#include "kernel/sparse_system.h"

namespace tirn {

class ElementShare;

// Rows of the split element-contour output tables.
inline constexpr int kSplitTableRows = 10000;

class CCAKernal {
public:
    CCAKernal() = default;
    CCAKernal(const CCAKernal&) = delete;
    CCAKernal& operator=(const CCAKernal&) = delete;

    int m_gaussPointCount = 0;

    // Dynamic mode control and state.
    int m_dynamicFailureCheck = 0;
    std::vector<int> m_monitoredNodes;
    std::vector<int> m_monitoredElements;
    int m_historyInterval = 0;
    int m_monitoredNodeCount = 0;
    int m_predictorMode = 0;
    int m_monitoredElementCount = 0;
    double m_dynamicTimeStep = 0.0;
    double m_rayleighAlpha = 0.0;
    double m_rayleighBeta = 0.0;
    double m_newmarkBeta = 0.0;
    double m_newmarkGamma = 0.0;
    std::array<double, 9> m_loadIncrements{};
    std::array<double, 9> m_loadTargets{};
    int m_dynamicStepCount = 0;
    double m_time = 0.0;
    double m_predictorDispFactor = 0.0;
    double m_predictorVelFactor = 0.0;
    double m_correctorVelFactor = 0.0;
    double m_accelerationFactor = 0.0;
    double m_velocityFactor = 0.0;
    std::vector<DofVector> m_stepDisplacement;
    std::vector<DofVector> m_stepVelocity;
    std::vector<DofVector> m_loadAcceleration;
    // Per node as well, sized by the dynamic mode only: the other modes keep
    // no motion, and a field in every node would cost them its memory.
    std::vector<DofVector> m_nodeAcceleration;
    std::vector<DofVector> m_nodeVelocity;
    std::vector<DofVector> m_inertiaForce;
    std::vector<DofVector> m_dampingForce;
    std::unique_ptr<GrowingFile> m_dispHistoryFile;
    std::unique_ptr<GrowingFile> m_velocityHistoryFile;
    std::unique_ptr<GrowingFile> m_accelerationHistoryFile;
    std::unique_ptr<GrowingFile> m_stressHistoryFile;

    std::vector<std::array<double, 6>> m_elementOutputValues;

    // Creep control and state.
    double m_creepTheta = 0.0;
    double m_timeStep = 0.0;
    double m_creepStepLimit = 0.0;
    double m_initialTimeStep = 0.0;
    double m_timeStepGrowth = 0.0;
    double m_creepReferenceSum = 0.0;
    double m_creepLoadFactor = 0.0;
    double m_meanEquivStrain = 0.0;
    double m_creepExtra8 = 0.0;
    double m_creepExtra9 = 0.0;
    double m_creepMaxIterations = 0.0;
    double m_creepTolerance = 0.0;

    // Split element-contour output.
    std::vector<std::array<int, 8>> m_splitElementNodes;
    std::vector<std::array<double, 3>> m_splitNodeCoord;
    std::vector<std::array<double, 3>> m_splitNodeDisp;

    double m_gaussAbscissa = 0.0;
    double m_residualRatio = 0.0;

    // Paths of the run: folders end in a separator; the files are resolved
    // without regard to case when the model is read.
    std::filesystem::path m_inputDir;
    std::filesystem::path m_dataDir;
    std::filesystem::path m_nodesPath;
    std::filesystem::path m_elementsPath;
    std::filesystem::path m_dnPath;
    std::filesystem::path m_fnPath;
    std::filesystem::path m_loadParameterPath;
    std::filesystem::path m_excaSupportPath;
    // The steps of the excavation scheme, as exca_scheme.txt holds them.
    std::vector<ExcavationBlock> m_excavationScheme;
    std::filesystem::path m_boltPath;

    int m_materialCount = 0;
    double m_degToRad = 0.0;
    int m_materialValueCount = 0;
    int m_thmValueCount = 0;
    int m_boltMaterialValueCount = 0;

    std::vector<Node> m_nodes;
    std::vector<CElement> m_elements;
    // Who updates which elements (none: this process updates every one); see element_share.h.
    std::shared_ptr<const ElementShare> m_elementShare;
    bool m_elementWorkDivided = false;
    std::vector<CMaterial> m_materials;
    std::vector<CBolt_Mat> m_boltMaterials;
    std::vector<CRock_Bolt> m_bolts;
    int m_boltMaterialCount = 0;
    int m_boltCount = 0;
    int m_currentBoltStep = 0;

    int m_elementCount = 0;
    int m_nodeCount = 0;
    int m_nodesPerElement = 0;
    int m_failureCriterion = 0;
    int m_gaussOrder = 0;
    int m_problemType = 0;  // 1 plane stress, 2 plane strain, 3 axisymmetric, 4 three-dimensional
    int m_dofPerNode = 0;
    int m_stressComponentCount = 0;
    int m_elementDofCount = 0;
    int m_storedStressCount = 0;
    int m_boundaryCount = 0;

    // Load parameters.
    double m_dispIncrementLate = 0.0;
    double m_dispIncrementEarly = 0.0;
    double m_convergenceTolerance = 0.0;
    double m_maxIterations = 0.0;
    double m_totalSteps = 0.0;
    int m_secondFactorStep = 0;
    std::array<double, 4> m_rampIncrements{};
    double m_splitThreshold = 0.0;
    double m_waterBulkModulus = 0.0;
    std::array<double, 4> m_rampTargets{};
    double m_softeningStrain1 = 0.0;
    double m_softeningStrain2 = 0.0;
    int m_postFailureModel = 0;
    int m_forceCount = 0;
    int m_dimension = 0;
    double m_incrementSquareSum = 0.0;
    double m_convergenceRatio = 0.0;
    RunLog m_sstFile;
    StepLoadMeasure m_stepLoad;  // the load of the step in progress, for its later solves
    int m_analysisMode = 0;
    int m_excavationStepCount = 0;
    double m_residualNorm = 0.0;
    int m_dispOutputKind = 0;
    int m_fieldOutputKind = 0;
    int m_elementOutputKind = 0;
    int m_outputInterval = 0;
    std::array<double, 6> m_initialStress{};
    double m_deformationScale = 0.0;
    double m_currentDispIncrement = 0.0;
    double m_pi = 0.0;
    int m_thmcListCount = 0;
    std::vector<double> m_thmcList;
    double m_thmcTimeStep = 0.0;  // load parameter 12; the coupled mode sets its own step
    double m_thmcEndTime = 0.0;
};

}  // namespace tirn
