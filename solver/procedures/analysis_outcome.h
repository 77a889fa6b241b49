#pragma once
namespace tirn {

// How an analysis ended. A step that did not converge is still committed and
// written; the run reports it through its exit status.
enum class AnalysisOutcome {
    Finished,
    NotConverged,  // at least one load step hit its iteration limit unconverged
};

}  // namespace tirn
