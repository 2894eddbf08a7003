#include "editor/core/convert_fo1.h"

#include "editor/core/listing.h"
#include "editor/core/prototype_file.h"
#include "platform/files.h"

#include <array>

namespace editor {

namespace {

// Copies the source from its current position to its end.
void CopyToEnd(platform::ByteFile& source, platform::ByteFile& target)
{
    std::array<char, 4096> chunk{};
    while (const size_t got = source.ReadSome(chunk.data(), chunk.size()))
        target.Write(chunk.data(), got);
}

}  // namespace

void ConvertFO1Files(const std::string& dataFolder, const ShowMessageFn& showMessage)
{
    showMessage(kConvertStartMessage);
    const std::string converted = dataFolder + kConvertedFolder;
    for (const std::string& name : ScanPrototypes(dataFolder)) {
        const std::string path = dataFolder + name;
        // The source is set read-only again once its copy is in place; the copy keeps the
        // attributes it was created with.
        platform::WithReadOnlySetAgainAfterSuccess(path, [&] {
            platform::ByteFile source = platform::ByteFile::OpenReadWrite(path);
            if (source.Size() != kFallout1ProtoSize) {
                source.Close();
                return false;  // a skipped file keeps the archive attribute
            }
            // Made anew, so a link or another file's name standing there is never written through.
            platform::ByteFile scratch = platform::ByteFile::RemoveAndCreate(kConvertScratchFile);
            CopyToEnd(source, scratch);
            source.Close();
            static constexpr std::array<char, kFallout2ProtoSize - kFallout1ProtoSize> kPadding{};
            scratch.Write(kPadding.data(), kPadding.size());
            scratch.Close();
            if (!platform::DirectoryExists(converted))
                platform::ForceDirectories(converted);  // a failure shows as the move's error
            platform::MoveFileNoReplace(kConvertScratchFile, platform::JoinPath(converted, name));
            return true;
        });
    }
    showMessage(kConvertDoneMessage);
}

}  // namespace editor
