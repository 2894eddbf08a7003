#pragma once
// Fallout 1 to Fallout 2 conversion: 412-byte prototypes copied at the 416-byte size into the
// folder "converted" of the data folder.

#include <functional>
#include <string>

namespace editor {

inline constexpr const char* kConvertedFolder = "converted";
// Scratch file of each copy, by bare name: it lies in the current directory.
inline constexpr const char* kConvertScratchFile = "temp_file";
inline constexpr const char* kConvertStartMessage =
    "Start conversion FO1 *.pro files to FO2 size. After clicking \"OK\" wait until the process is completed!";
inline constexpr const char* kConvertDoneMessage = "FO1 *.pro files converted to FO2 size!";

// Shows one message and returns once the user has closed it.
using ShowMessageFn = std::function<void(const std::string& text)>;

// Copies every 412-byte prototype of the data folder (ending with a separator) to
// dataFolder + "converted/" + its name, followed by four zero bytes; other sizes are skipped.
// A copied source ends read-only, a skipped one with the archive attribute. A file already in
// the converted folder is never replaced: the run stops with I/O error 183. The first I/O error
// ends the run and reaches the caller; the closing message is shown only after a complete run.
void ConvertFO1Files(const std::string& dataFolder, const ShowMessageFn& showMessage);

}  // namespace editor
