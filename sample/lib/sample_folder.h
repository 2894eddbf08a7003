#pragma once
// Builds a whole program folder of sample data for Tolvane.

#include <string>

namespace sample {

// Creates `folder` (with missing parents) and writes into it FO1/ and FO2/ with the sample
// prototypes and their pro_crit.ini, and the picture archive frm_critters.zip. Files of the same
// names are replaced; the output is the same bytes on every run. Raises platform::Error.
void BuildSampleProgramFolder(const std::string& folder);

}  // namespace sample
