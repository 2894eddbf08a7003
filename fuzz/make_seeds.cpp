// make_seeds <folder>: the seed inputs of the fuzz targets, one subfolder each, made from the sample.

#include "msgconv/core/conversion.h"
#include "platform/files.h"
#include "platform/text_file.h"
#include "sample/lib/pictures.h"
#include "sample/lib/sample_folder.h"
#include "sample/lib/zip_writer.h"

#include <cstdio>
#include <exception>

namespace {

// Writes one seed file as out/target/name, making the target folder first.
void Seed(const std::string& out, const std::string& target, const std::string& name, const std::string& bytes)
{
    const std::string folder = platform::JoinPath(out, target);
    platform::ForceDirectories(folder);
    platform::WriteAllBytes(platform::JoinPath(folder, name), bytes);
}

void MakeSeeds(const std::string& out)
{
    const std::string sample = platform::JoinPath(out, "sample");
    // Every seed derives from this sample folder, which is built inside the output folder.
    sample::BuildSampleProgramFolder(sample);
    for (const std::string game : {"FO1", "FO2"}) {
        const std::string folder = platform::JoinPath(sample, game);
        const std::string ini = platform::JoinPath(folder, "pro_crit.ini");
        const std::string iniBytes = platform::ReadAllBytes(ini);
        Seed(out, "ini_reader", game + ".ini", iniBytes);
        Seed(out, "ini_to_msg", game + ".ini", iniBytes);
        const std::string msg = platform::JoinPath(folder, msgconv::kMsgFileName);
        // The message file is written next to the INI inside the sample, then seeded.
        msgconv::ConvertIniToMsg(ini, msg);
        Seed(out, "msg_to_ini", game + ".msg", platform::ReadAllBytes(msg));
        // File names get the game as a prefix, so the prototypes of FO1 and FO2 do not overwrite
        // each other.
        for (const std::string& name : platform::ScanFolder(folder, "*.pro"))
            Seed(out, "load_critter", game + "-" + name, platform::ReadAllBytes(platform::JoinPath(folder, name)));
        // The keys of the name table, as integer text.
        platform::TextReader lines(ini);
        // Every line holding "=" gives its key part as both seed name and contents; a key seen
        // twice writes the same seed again.
        while (!lines.Eof()) {
            const std::string line = lines.ReadLine();
            const auto eq = line.find('=');
            if (eq != std::string::npos)
                Seed(out, "int_text", line.substr(0, eq), line.substr(0, eq));
        }
    }

    // Small picture archives: the list, the pictures the target asks for first, the placeholder;
    // at the top, in a folder, and under names that climb out of the folder.
    const auto& arts = sample::SampleArts();
    // The list, three facings of the first two arts, and the placeholder; an entry whose name is
    // not listed here goes into no archive.
    const std::string wanted[] = {"gif_critters.lst", arts[0].name + "-2.gif", arts[0].name + "-0.gif",
                                  arts[1].name + "-4.gif", "reservAA.gif"};
    std::vector<std::pair<std::string, std::string>> flat;
    std::vector<std::pair<std::string, std::string>> nested;
    std::vector<std::pair<std::string, std::string>> climbing;
    for (const auto& [name, bytes] : sample::PictureArchiveEntries()) {
        for (const std::string& w : wanted) {
            if (name == w) {
                flat.emplace_back(name, bytes);
                nested.emplace_back("art/critters/" + name, bytes);
                // The climb alternates by how many entries are already in: the first gets
                // "..\..\", the second "../", and so on.
                climbing.emplace_back((climbing.size() % 2 ? "../" : "..\\..\\") + name, bytes);
            }
        }
    }
    const std::string pictures = platform::JoinPath(out, "picture_lookup");
    platform::ForceDirectories(pictures);
    // The three archives hold the same bytes under flat, nested and escaping names.
    sample::WriteZip(platform::JoinPath(pictures, "flat.zip"), flat);
    sample::WriteZip(platform::JoinPath(pictures, "nested.zip"), nested);
    sample::WriteZip(platform::JoinPath(pictures, "climbing.zip"), climbing);

    // Pictures: a still one, every facing of the first art, and the placeholder.
    for (const auto& art : arts)
        Seed(out, "gif_structure", art.name + "-2.gif", sample::CritterGif(art, 2));
    // Facings 0 to 5; the first art's facing 2 seed from the loop above is written again under the
    // same name.
    for (int facing = 0; facing < 6; ++facing)
        Seed(out, "gif_structure", arts[0].name + "-" + std::to_string(facing) + ".gif",
             sample::CritterGif(arts[0], facing));
    Seed(out, "gif_structure", "reservAA.gif", sample::PlaceholderGif());
}

}  // namespace

int main(int argc, char** argv)
{
    // Exits with 2 for wrong usage, 1 when building any seed throws, and 0 otherwise.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds <folder>\n");
        return 2;
    }
    try {
        MakeSeeds(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_seeds: %s\n", error.what());
        return 1;
    }
    return 0;
}
