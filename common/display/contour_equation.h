#pragma once
// Formula variables: a new contour variable whose value at each node (at
// each element for element-contour data sets) is a formula over the other
// variables, made on every data set of the document, shown like any other
// and deleted by name. The formula dialog drives these.
#include <string>
#include <vector>

class CContourData;
class CFileObject;

class CContourEquation {
public:
    // The pieces between "(", ")", "*", "+", "-" and "/" that can name a
    // variable: no function name, not empty and not a plain number.
    static void PraseTheVariables(const std::string& text, std::vector<std::string>& names);
    // The name is one of the names, without regard to case.
    static bool HaveThisVariable(const std::vector<std::string>& names, const std::string& name);

    // Computes the formula (the variable's name) on the data set into the
    // variable, with the data set's own variables bound by lower-cased name.
    // False with a message when no variable takes part or the formula does
    // not compile; nothing is written then.
    static bool ComputeEquationValue(CContourData* variable, CFileObject* file);
    // Makes the formula a variable of every data set and shows it. False,
    // changing nothing, for an empty formula, a name in use, no current data
    // set, or a data set where it cannot be computed.
    static bool Apply(const std::string& formula);
    // Makes the variable current on the document and the shown data sets and
    // redraws them.
    static void UpdateCurrentContour(const std::string& name);
    // Removes the variables from every shown data set and from the document.
    static void DeleteEquations(const std::vector<std::string>& names);
};
