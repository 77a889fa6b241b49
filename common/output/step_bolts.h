#pragma once
// The rock bolts a step of a run holds: the bolt section of the result file
// (stress_strain<n>-<i>.3dtirn) of the increment's last iteration, which
// names only the bolts installed by then. The playback's model, built from
// modelinfo.txt, has none of its own.
#include <filesystem>
#include <string_view>

class CAnchorTable;

// The bolts of a result file's text replace the table's lines: none when
// the text has no bolt section or the section no bolt.
void ReadResultBolts(std::string_view text, CAnchorTable& bolts);

// The result file whose bolts the increment shows; empty when it wrote none.
std::filesystem::path StepBoltFile(const std::filesystem::path& dataFolder, int increment);
