// Picture look-up with extraction from any picture archive: no crash, errors only as the
// platform's errors, the archive unchanged, and nothing written outside the temp folder, where
// only plain files appear (also when every entry is extracted).

#include "editor/core/listing.h"
#include "editor/core/picture_lookup.h"
#include "fuzz/fuzz_support.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/unzip.h"

namespace {

class FakeSink : public editor::PictureSink {
public:
    void LoadPicture(const std::string&) override {}
    void SetArtText(const std::string&) override {}
};

template <typename F>
void IgnoringPlatformErrors(F&& action)
{
    try {
        action();
    } catch (const platform::Error&) {
        // A broken archive or list is reported to the user; that is not a finding.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Two levels down, so that an entry escaping the temp folder lands where the snapshot sees it.
    static const std::string program = [] {
        const std::string folder = fuzz::Scratch() + "/outer/program";
        platform::ForceDirectories(folder);
        return folder;
    }();
    const std::string temp = editor::TempFolder(program);
    const std::string archive = platform::JoinPath(program, editor::kPictureArchiveName);
    fuzz::ClearFolder(fuzz::Scratch() + "/outer");
    platform::ForceDirectories(program);
    platform::WriteAllBytes(archive, fuzz::Bytes(data, size));
    const auto before = fuzz::Snapshot(fuzz::Scratch(), "outer/program/temp");

    FakeSink sink;
    int direction = 0;
    IgnoringPlatformErrors([&] {
        editor::ShowCritterPicture(program, 0, editor::kLoadFacing, editor::PictureCaller::Load, direction, sink);
    });
    IgnoringPlatformErrors(
        [&] { editor::ShowCritterPicture(program, 1, 4, editor::PictureCaller::FacingButton, direction, sink); });
    IgnoringPlatformErrors([&] { platform::ExtractMatching(archive, temp, "*"); });

    fuzz::Require(fuzz::Snapshot(fuzz::Scratch(), "outer/program/temp") == before,
                  "nothing changes outside the temp folder");
    fuzz::Require(fuzz::NonRegularEntries(temp).empty(), "the temp folder holds only files");
    return 0;
}
