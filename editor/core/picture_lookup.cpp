#include "editor/core/picture_lookup.h"

#include "editor/core/listing.h"
#include "editor/core/prototype_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/text_file.h"
#include "platform/unzip.h"

#include <cstdint>
#include <optional>

namespace editor {

namespace {

// The platform's change-extension rule: cut from the last "." that follows every "\" and ":".
std::string WithoutExtension(const std::string& name)
{
    const auto dot = name.find_last_of('.');
    if (dot == std::string::npos)
        return name;
    const auto separator = name.find_last_of("\\:");
    if (separator != std::string::npos && separator > dot)
        return name;
    return name.substr(0, dot);
}

// The file of that name in the temp folder, in any letter case, as extraction wrote it;
// empty when there is none.
std::string InTemp(const std::string& programFolder, const std::string& name)
{
    return platform::FindFileIgnoringCase(TempFolder(programFolder), name);
}

// The file in the temp folder, extracted first when it is missing; empty when it is still missing.
std::string FoundOrExtracted(const std::string& programFolder, const std::string& name,
                             platform::ExtractionBudget& budget)
{
    std::string path = InTemp(programFolder, name);
    if (path.empty()) {
        ExtractFromArchive(programFolder, name, &budget);
        path = InTemp(programFolder, name);
    }
    return path;
}

// Shows the first of the four names that exists (extracting it when missing); the placeholder
// is shown by a facing button even when it is still missing, which raises the file-open error.
void ShowFirstPicture(const std::string& programFolder, const std::string& line, int facing, PictureCaller caller,
                      platform::ExtractionBudget& budget, PictureSink& sink)
{
    // One name at a time: a line may be long.
    const std::string suffixes[] = {"-" + std::to_string(facing) + ".gif", "-0.gif", ".gif"};
    for (const std::string& suffix : suffixes) {
        const std::string path = FoundOrExtracted(programFolder, line + suffix, budget);
        if (!path.empty()) {
            sink.LoadPicture(path);
            return;
        }
    }
    const std::string placeholder = FoundOrExtracted(programFolder, kPlaceholderName, budget);
    if (!placeholder.empty())
        sink.LoadPicture(placeholder);
    else if (caller == PictureCaller::FacingButton)
        sink.LoadPicture(platform::JoinPath(TempFolder(programFolder), kPlaceholderName));
}

void ShowTurned(const std::string& programFolder, const std::string& file, int newFacing, int& artIndex,
                int& pictureDirection, PictureSink& sink)
{
    if (file.empty())
        throw platform::IoError(platform::kInvalidHandle);
    platform::WithReadOnlySetAgainAfterSuccess(file, [&] {
        int64_t size = 0;
        {
            platform::ByteFile prototype = platform::ByteFile::OpenReadWrite(file);
            size = prototype.Size();
            prototype.Close();
        }
        if (!IsPrototypeSize(size))
            return false;  // the file is not set read-only again
        const ProtoField& art = ProtoFieldOf(Field::ArtIndex);
        artIndex = ReadBigEndian(file, art.offset, art.width);
        ShowCritterPicture(programFolder, artIndex, newFacing, PictureCaller::FacingButton, pictureDirection, sink);
        return true;
    });
}

}  // namespace

void ExtractFromArchive(const std::string& programFolder, const std::string& name, platform::ExtractionBudget* budget)
{
    const std::string temp = TempFolder(programFolder);
    platform::ForceRealDirectory(temp);
    platform::ExtractMatching(platform::JoinPath(programFolder, kPictureArchiveName), temp, name,
                              platform::kMaxEntrySize, budget);
}

std::string ArtText(const std::string& listLine, int artIndex)
{
    return WithoutExtension(listLine) + ", FID: " + std::to_string(artIndex);
}

void ShowCritterPicture(const std::string& programFolder, int artIndex, int facing, PictureCaller caller,
                        int& pictureDirection, PictureSink& sink)
{
    platform::ExtractionBudget budget(kMaxLookupExtraction);
    // Only the load extracts a missing list.
    const std::string listPath = caller == PictureCaller::Load
                                     ? FoundOrExtracted(programFolder, kPictureListName, budget)
                                     : InTemp(programFolder, kPictureListName);
    // Still missing: opening it under its own name gives "File not found".
    platform::TextReader list(listPath.empty() ? platform::JoinPath(TempFolder(programFolder), kPictureListName)
                                               : listPath);
    uint8_t lineNumber = 0;  // the counter wraps after line 255
    std::optional<std::string> previous;
    while (!list.Eof()) {
        if (lineNumber++ != artIndex) {
            list.SkipLine();  // nothing of it is kept, however long it is
            continue;
        }
        std::string line = list.ReadLine();
        // The same text as the matching line before shows the same picture and art text again.
        if (line == previous)
            continue;
        if (caller == PictureCaller::FacingButton)
            pictureDirection = facing;
        ShowFirstPicture(programFolder, line, caller == PictureCaller::Load ? kLoadFacing : facing, caller, budget,
                         sink);
        if (caller == PictureCaller::Load) {
            pictureDirection = kLoadFacing;
            sink.SetArtText(ArtText(line, artIndex));
        }
        previous = std::move(line);
    }
}

void ShowNextDirection(const std::string& programFolder, const std::string& file, int facing, int& artIndex,
                       int& pictureDirection, PictureSink& sink)
{
    const int next = facing >= kFacingCount - 1 ? 0 : facing + 1;
    ShowTurned(programFolder, file, next, artIndex, pictureDirection, sink);
}

void ShowPreviousDirection(const std::string& programFolder, const std::string& file, int facing, int& artIndex,
                           int& pictureDirection, PictureSink& sink)
{
    const int previous = facing <= 0 ? kFacingCount - 1 : facing - 1;
    ShowTurned(programFolder, file, previous, artIndex, pictureDirection, sink);
}

}  // namespace editor
