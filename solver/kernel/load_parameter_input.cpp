/*
 * Reads the load parameter file into the kernel, value by value in a fixed order with no keys, so
 * the sequence of read calls is the file format. ReadLoadParameters takes the 36 common values and
 * then, by the analysis mode among them, hands the same open file to one of two helpers for the
 * values that follow.
 */
#include "kernel/kernel.h"
#include "kernel/model_input_steps.h"

namespace tirn {

namespace {

bool IsCreepMode(int mode)
{
    return mode == 7 || mode == 70;
}

void ReadCreepControl(CCAKernal& k, InputFile& in)
{
    k.m_creepTheta = in.ReadReal("the creep theta");
    k.m_creepStepLimit = in.ReadReal("the creep step limit");
    k.m_initialTimeStep = in.ReadReal("the initial time step");
    k.m_timeStepGrowth = in.ReadReal("the time step growth");
    k.m_creepMaxIterations = in.ReadReal("the creep iteration limit");
    k.m_creepTolerance = in.ReadReal("the creep tolerance");
    k.m_creepLoadFactor = in.ReadReal("the creep load factor");
    k.m_creepExtra8 = in.ReadReal("creep value 8");
    k.m_creepExtra9 = in.ReadReal("creep value 9");
}

void ReadCoupledModeTimes(CCAKernal& k, InputFile& in)
{
    // The length comes first because it sizes the list, and the end time stands between the two: 3
    // 100 10 50 100 gives an end time of 100 and the list 10, 50, 100.
    k.m_thmcListCount = in.ReadCount("the time list length", 1);
    k.m_thmcEndTime = in.ReadReal("the end time");
    k.m_thmcList.resize(k.m_thmcListCount);
    for (double& value : k.m_thmcList)
        value = in.ReadReal("a time list value");
}

}  // namespace

void ReadLoadParameters(CCAKernal& k)
{
    auto in = InputFile::Open(k.m_loadParameterPath);
    k.m_dispIncrementLate = in.ReadReal("load parameter 1");
    k.m_dispIncrementEarly = in.ReadReal("load parameter 2");
    k.m_residualRatio = in.ReadReal("load parameter 3");
    // Values 4, 8, 9 and 23 are read and dropped; without these calls the values after them would
    // land in the wrong fields.
    in.ReadReal("load parameter 4");
    k.m_convergenceTolerance = in.ReadReal("load parameter 5");
    k.m_maxIterations = in.ReadReal("load parameter 6");
    k.m_totalSteps = in.ReadReal("load parameter 7");
    in.ReadReal("load parameter 8");
    in.ReadInt("load parameter 9");
    k.m_secondFactorStep = in.ReadInt("load parameter 10");
    k.m_splitThreshold = in.ReadReal("load parameter 11");
    k.m_thmcTimeStep = in.ReadReal("load parameter 12");
    k.m_waterBulkModulus = in.ReadReal("load parameter 13");
    // Only channels 0 to 2 come from the file; SetKernelConstants sets channel 3 to 0.
    for (int c = 0; c < 3; ++c)
        k.m_rampTargets[c] = in.ReadReal("a ramp target (load parameters 14 to 16)");
    for (int c = 0; c < 3; ++c)
        k.m_rampIncrements[c] = in.ReadReal("a ramp increment (load parameters 17 to 19)");
    k.m_softeningStrain1 = in.ReadReal("load parameter 20");
    k.m_softeningStrain2 = in.ReadReal("load parameter 21");
    k.m_postFailureModel = in.ReadInt("load parameter 22");
    in.ReadInt("load parameter 23");
    k.m_analysisMode = in.ReadInt("the analysis mode (load parameter 24)");
    k.m_excavationStepCount = in.ReadInt("load parameter 25");
    k.m_dispOutputKind = in.ReadInt("load parameter 26");
    k.m_fieldOutputKind = in.ReadInt("load parameter 27");
    k.m_elementOutputKind = in.ReadInt("load parameter 28");
    k.m_outputInterval = in.ReadInt("load parameter 29");
    if (k.m_outputInterval < 1)
        in.Fail("the output interval (load parameter 29) must be at least 1");
    k.m_deformationScale = in.ReadReal("load parameter 30");
    for (double& stress : k.m_initialStress)
        stress = in.ReadReal("an initial stress (load parameters 31 to 36)");

    // The mode is known from value 24, but its further values stand after value 36, so this choice
    // has to come last. Other modes read nothing more.
    if (IsCreepMode(k.m_analysisMode))
        ReadCreepControl(k, in);
    else if (k.m_analysisMode == 9)
        ReadCoupledModeTimes(k, in);
}

}  // namespace tirn
