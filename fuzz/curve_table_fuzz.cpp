#include <cstddef>
#include <cstdint>

#include "fuzz_input_file.h"
#include "output/curve_data.h"
#include "output/curve_table_reader.h"

// A curve table file as the curve window reads it, with the colours of the
// table and with the draw-curve reader's whole-rows rule.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto file = fuzz::WriteInputFile(data, size, ".txt");
    {
        CCurveObject table;
        CCurveTableReader(table, CCurveTableReader::ColorTable{}).ReadTxtTable(file);
    }
    CCurveObject table;
    CCurveTableReader(table).ReadTxtTable(file);
    return 0;
}
