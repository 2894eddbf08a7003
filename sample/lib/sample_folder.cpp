/*
 * Writes the sample program folder. It creates the root, then one folder per game holding that
 * game's prototype files and its description ini, then the picture archive beside them. The first
 * platform::Error stops the build.
 */
#include "sample/lib/sample_folder.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/game_files.h"
#include "platform/text_file.h"
#include "sample/lib/critters.h"
#include "sample/lib/pictures.h"
#include "sample/lib/zip_writer.h"

namespace sample {

namespace {

void MakeFolder(const std::string& path)
{
    if (!platform::ForceDirectories(path))
        throw platform::Error("Cannot create folder " + path);
}

// Each prototype goes under the ProFileName of its file number and replaces any file there; the
// ini is written last, one DescriptionIniLines line at a time.
void WriteGameFolder(const std::string& folder, Game game)
{
    MakeFolder(folder);
    for (const auto& critter : SampleCritters(game)) {
        const std::string path = platform::JoinPath(folder, ProFileName(critter.fileNumber));
        // A prototype the editor touched is read-only; make it writable before replacing it.
        if (platform::FileExists(path))
            platform::SetFileAttr(path, platform::kAttrArchive);
        platform::WriteAllBytes(path, CritterProto(critter, game));
    }
    platform::TextWriter ini(platform::JoinPath(folder, platform::kIniFileName));
    for (const auto& line : DescriptionIniLines(game))
        ini.WriteLine(line);
    ini.Close();
}

}  // namespace

void BuildSampleProgramFolder(const std::string& folder)
{
    MakeFolder(folder);
    WriteGameFolder(platform::JoinPath(folder, "FO1"), Game::Fallout1);
    WriteGameFolder(platform::JoinPath(folder, "FO2"), Game::Fallout2);
    WriteZip(platform::JoinPath(folder, "frm_critters.zip"), PictureArchiveEntries());
}

}  // namespace sample
