#include "editor/core/picture_lookup.h"

#include "editor/core/bounded_text.h"
#include "editor/core/listing.h"
#include "editor/core/prototype_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/text_file.h"
#include "platform/unzip.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace editor {

static_assert(kMaxListLineSize > NAME_MAX);

namespace {

constexpr uint64_t kNowhere = UINT64_MAX;

// A line of the picture list given a piece at a time: its first kMaxListLineSize bytes, and of
// the rest what its art text needs (where its extension starts, whether it is UTF-8).
class ListLine {
public:
    explicit ListLine(std::string_view piece = {}) { Append(piece); }

    void Append(std::string_view piece)
    {
        if (piece.empty())
            return;  // an empty piece may point nowhere
        kept_ += piece.substr(0, kMaxListLineSize - kept_.size());
        // The platform's change-extension rule: the extension starts at the last "." that follows
        // every "\" and ":".
        size_t last = 0;  // just after the last of them in the piece
        char found = 0;
        for (const char c : {'.', '\\', ':'}) {
            if (const void* at = ::memrchr(piece.data() + last, c, piece.size() - last)) {
                last = static_cast<size_t>(static_cast<const char*>(at) - piece.data()) + 1;
                found = c;
            }
        }
        if (found == '.') {
            const size_t dot = last - 1;
            utf8_.Feed(piece.substr(0, dot));
            utf8BeforeExtension_ = utf8_.Valid();
            utf8_.Feed(piece.substr(dot));
            extension_ = size_ + dot;
        } else {
            utf8_.Feed(piece);
            if (found)
                extension_ = kNowhere;  // a "\" or ":" follows every "."
        }
        size_ += piece.size();
    }

    // What is kept of the line: all of it, or so much that every name made of it is longer than
    // any file name.
    const std::string& Kept() const { return kept_; }

    std::string ArtText(int artIndex) const
    {
        const std::string name = extension_ == kNowhere
                                     ? CutToBound(kept_, size_, kMaxListLineSize, utf8_.Valid())
                                     : CutToBound(kept_, extension_, kMaxListLineSize, utf8BeforeExtension_);
        return name + ", FID: " + std::to_string(artIndex);
    }

private:
    std::string kept_;
    uint64_t size_ = 0;
    uint64_t extension_ = kNowhere;  // where the extension starts
    Utf8Check utf8_;
    bool utf8BeforeExtension_ = false;  // the bytes before the extension are valid UTF-8
};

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
    // No file has a longer name: the archive is opened for its errors alone, and the name is
    // never matched against its entries.
    if (name.size() > NAME_MAX) {
        ExtractFromArchive(programFolder, "", &budget);
        return {};
    }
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

std::string ArtText(const std::string& listLine, int artIndex) { return ListLine(listLine).ArtText(artIndex); }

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
    std::optional<ListLine> previous;
    while (!list.Eof()) {
        if (lineNumber++ != artIndex) {
            list.SkipLine();  // nothing of it is kept, however long it is
            continue;
        }
        ListLine line;
        for (bool lineEnd = false; !lineEnd;)
            line.Append(list.ReadPiece(lineEnd));
        // The same text as the matching line before shows the same picture and art text again.
        if (previous && previous->Kept() == line.Kept() && previous->ArtText(artIndex) == line.ArtText(artIndex))
            continue;
        if (caller == PictureCaller::FacingButton)
            pictureDirection = facing;
        ShowFirstPicture(programFolder, line.Kept(), caller == PictureCaller::Load ? kLoadFacing : facing, caller,
                         budget, sink);
        if (caller == PictureCaller::Load) {
            pictureDirection = kLoadFacing;
            sink.SetArtText(line.ArtText(artIndex));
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
