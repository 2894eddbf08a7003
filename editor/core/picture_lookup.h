#pragma once
// Finding the critter picture for an art index and a facing in the temp folder, extracting what is
// missing from the picture archive on demand.

#include "editor/core/ini_reader.h"
#include "platform/unzip.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace editor {

inline constexpr const char* kPictureArchiveName = "frm_critters.zip";
inline constexpr const char* kPictureListName = "gif_critters.lst";
inline constexpr const char* kPlaceholderName = "reservAA.gif";
inline constexpr int kLoadFacing = 2;
inline constexpr int kFacingCount = 6;
// The most bytes of a list line that a lookup keeps, as many as of a name: far more than a file
// name can have, so that a line cut there names no file, and its art text is cut there too.
inline constexpr size_t kMaxListLineSize = kMaxIniValueSize;
// What one lookup extracts in all, the picture list included: no more than one entry may hold.
inline constexpr uint64_t kMaxLookupExtraction = platform::kMaxEntrySize;

// Where the lookup shows its results: the picture box and the art text box.
class PictureSink {
public:
    virtual ~PictureSink() = default;
    // Shows the picture file; raises when it cannot be opened or read (the shown one then stays).
    virtual void LoadPicture(const std::string& path) = 0;
    virtual void SetArtText(const std::string& text) = 0;
};

enum class PictureCaller { Load, FacingButton };

// Extracts the entries of the picture archive (program folder) whose bare name matches `name`
// into the temp folder, creating the folder when it is missing; what it writes is spent from the
// budget, when one is given.
void ExtractFromArchive(const std::string& programFolder, const std::string& name,
                        platform::ExtractionBudget* budget = nullptr);

// The art name without its extension, ", FID: " and the art index. An art name longer than
// kMaxListLineSize bytes is cut there as a name is (see BoundedText).
std::string ArtText(const std::string& listLine, int artIndex);

// Looks the art index up in the picture list and shows the picture of every matching line
// (line numbers counted in 8 bits), trying the facing, facing 0, no facing, then the placeholder.
// A name longer than a file name can be is looked for neither in the temp folder nor in the
// archive (which is still opened, so that its errors are raised); of a matching line no more is
// kept than kMaxListLineSize bytes.
// Its extractions write kMaxLookupExtraction bytes at most; the one that would write more raises,
// and nothing is shown after it.
void ShowCritterPicture(const std::string& programFolder, int artIndex, int facing, PictureCaller caller,
                        int& pictureDirection, PictureSink& sink);

// The facing buttons: re-read the art index of the prototype and show the next or previous facing.
void ShowNextDirection(const std::string& programFolder, const std::string& file, int facing, int& artIndex,
                       int& pictureDirection, PictureSink& sink);
void ShowPreviousDirection(const std::string& programFolder, const std::string& file, int facing, int& artIndex,
                           int& pictureDirection, PictureSink& sink);

}  // namespace editor
