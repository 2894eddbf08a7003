// make_sample <program-folder>: writes Tolvane's sample data (FO1/, FO2/, frm_critters.zip) there.

#include "sample/lib/sample_folder.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample <program-folder>\n");
        return 2;
    }
    try {
        sample::BuildSampleProgramFolder(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_sample: %s\n", error.what());
        return 1;
    }
    return 0;
}
