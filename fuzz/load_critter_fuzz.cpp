// Loading any file as a prototype into a fake form, in a program folder holding the sample: no
// crash, only 412 or 416 bytes load, every box written under the filling flag and holding a number
// (but the name), the flag given back, and nothing changed outside the temp folder.

#include "editor/core/listing.h"
#include "editor/core/load_critter.h"
#include "editor/core/prototype_file.h"
#include "fuzz/fuzz_support.h"
#include "platform/files.h"
#include "platform/int_text.h"
#include "sample/lib/sample_folder.h"

#include <map>

namespace {

// Stands in for the window. Every box write is recorded under the box's name and checked against
// the filling flag at that moment, and a read of a box not yet written fails the run.
class FakeForm : public editor::CritterForm {
public:
    // Keeps a reference, so each check sees the flag's current value rather than its value at
    // construction.
    explicit FakeForm(const bool& filling) : filling_(filling) {}

    // Both write paths go through FillBox, so both face the same check.
    void SetBoxText(editor::Box box, const std::string& text) override { FillBox(box, text); }
    void FillBox(editor::Box box, const std::string& text) override
    {
        fuzz::Require(filling_, "boxes are written under the filling flag");
        boxes[std::string(editor::BoxName(box))] = text;
    }
    std::string BoxText(editor::Box box) const override
    {
        const auto it = boxes.find(std::string(editor::BoxName(box)));
        fuzz::Require(it != boxes.end(), "the load reads only boxes it wrote");
        return it->second;
    }
    void SelectGender(int32_t index) override { gender_ = index; }
    int32_t GenderIndex() const override { return gender_; }
    void LoadPicture(const std::string&) override {}
    void SetArtText(const std::string&) override {}

    std::map<std::string, std::string> boxes;

private:
    const bool& filling_;
    int32_t gender_ = -1;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The sample program folder is built once per process; each input then rewrites only one file
    // in it.
    static const std::string program = [] {
        const std::string folder = fuzz::Scratch() + "/program";
        sample::BuildSampleProgramFolder(folder);
        return folder;
    }();
    const std::string path = program + "/FO2/00000099.pro";
    platform::WriteAllBytes(path, fuzz::Bytes(data, size));
    // The temp folder is left out, since the load may write there.
    const auto before = fuzz::Snapshot(program, "temp");

    bool filling = false;
    int art = -1;
    int direction = -1;
    // Only an input of exactly the Fallout 1 size is loaded in Fallout 1 mode; any other size is
    // tried as Fallout 2.
    const bool fallout2 = size != editor::kFallout1ProtoSize;
    const editor::LoadState state{program, "/FO2/", fallout2, filling, art, direction};
    FakeForm form(filling);
    const bool loaded = editor::LoadCritter(path, state, form);

    fuzz::Require(loaded == (size == editor::kFallout1ProtoSize || size == editor::kFallout2ProtoSize),
                  "exactly the two prototype sizes load");
    fuzz::Require(!filling, "the filling flag is given back");
    fuzz::Require(loaded || form.boxes.empty(), "a refused file changes no box");
    // Binds copies, so trimming text leaves the recorded boxes untouched.
    for (auto [box, text] : form.boxes) {
        // A DR box may end in " %", which is cut off before the integer check.
        if (box.starts_with("EditCritterDR") && text.ends_with(" %"))
            text.resize(text.size() - 2);
        fuzz::Require(box == "EditCritterName" || platform::IsIntegerText(text), "number boxes hold integer text");
    }
    fuzz::Require(fuzz::Snapshot(program, "temp") == before, "the load changes nothing outside the temp folder");
    fuzz::Require(fuzz::NonRegularEntries(editor::TempFolder(program)).empty(), "the temp folder holds only files");
    return 0;
}
