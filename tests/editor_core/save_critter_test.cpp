/*
 * Tests the critter save path: the fixed order in which stored fields are written, the conversion
 * of form box texts into 32-bit values, and the bytes that end up in the prototype file. A fake
 * form answers box texts from a map and fails the test on any write back to the form. The byte
 * test seeds a file with a pattern, saves, and compares the result against that pattern with only
 * the save-order fields overwritten. The error tests check that a bad box text or a missing path
 * raises the expected exception.
 */
#include "editor/core/save_critter.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/int_text.h"
#include "tests/support/big_endian.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using editor::kSaveOrder;
using editor::ProtoFieldOf;
using testsupport::BigEndian;
using testsupport::ReadFile;
using testsupport::WriteFile;

// Each byte steps by 7 from 0xA0, wrapping in char, so neighbouring bytes differ. The first three
// are 0xA0, 0xA7 and 0xAE. Any byte the save wrongly writes or skips then shows in the comparison.
std::string Pattern(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(0xA0 + i * 7);
    return bytes;
}

// Boxes by name; a box not set holds "0". A save only reads.
class FakeValues : public editor::CritterForm {
public:
    // Keyed by the name BoxName gives. The std::less<> comparator lets find look up that name
    // without building a std::string.
    std::map<std::string, std::string, std::less<>> boxes;
    // Returned as the gender index. The byte test sets it to -1 to check that a negative index is
    // stored as all-ones bytes.
    int32_t gender = 0;
    std::string BoxText(editor::Box box) const override
    {
        auto it = boxes.find(editor::BoxName(box));
        return it == boxes.end() ? "0" : it->second;
    }
    int32_t GenderIndex() const override { return gender; }
    void SetBoxText(editor::Box, const std::string&) override { ADD_FAILURE() << "a save writes a box"; }
    void FillBox(editor::Box, const std::string&) override { ADD_FAILURE() << "a save writes a box"; }
    void SelectGender(int32_t) override { ADD_FAILURE() << "a save selects a gender"; }
    void LoadPicture(const std::string&) override { ADD_FAILURE() << "a save shows a picture"; }
    void SetArtText(const std::string&) override { ADD_FAILURE() << "a save writes the art text"; }
};

// Comparing sets proves that each saved field is written and no unsaved one is. The size check
// ties the distinct count to kSavedFieldCount.
TEST(SaveOrder, WritesEverySavedFieldOnceInTheSaveOrder)
{
    std::set<std::string_view> expected;
    for (const editor::ProtoField& field : editor::kProtoFields)
        if (field.saved)
            expected.insert(field.name);
    std::set<std::string_view> written;
    for (const editor::Field field : kSaveOrder)
        written.insert(ProtoFieldOf(field).name);
    EXPECT_EQ(written, expected);
    EXPECT_EQ(written.size(), editor::kSavedFieldCount);

    // Positions (1-based) where the save order departs from the offset order.
    const std::pair<int, std::string_view> places[] = {
        {1, "CritterPID"},
        {2, "TextId"},
        {3, "BaseST"},
        {19, "BaseBetterCriticals"},
        {20, "BaseDTnormal"},
        {21, "BaseDRnormal"},
        {22, "BaseDTlaser"},
        {33, "BaseDRexplode"},
        {34, "BaseGender"},
        {35, "ExtraST"},
        {53, "ExtraDRnormal"},
        {65, "ExtraDRexplode"},
        {66, "ExpPoints"},
        {67, "SkillSmallGunsExtra"},
        {84, "SkillOutdoorsmanExtra"},
    };
    // The places are 1-based, so place 1 is checked against kSaveOrder[0].
    for (const auto& [place, name] : places)
        EXPECT_EQ(ProtoFieldOf(kSaveOrder[size_t(place - 1)]).name, name) << place;
}

TEST(SaveCritter, WritesOnlyTheSavedFieldsAndLeavesTheFileReadOnly)
{
    testsupport::TempDir dir;
    const std::string path = dir / "00000001.pro";
    const std::string before = Pattern(416);
    WriteFile(path, before);

    FakeValues values;
    // 16777216 is 1 << 24. The expected CritterPID is 84, and the two bytes at offset 2 hold
    // 0x0054, so only the low part reaches the file.
    values.boxes["EditCritterPID"] = std::to_string(16777216 + 84);
    values.boxes["EditIDNumber"] = "2";
    values.boxes["EditExtraHP"] = "-300";
    values.boxes["EditBaseST"] = "$A";
    values.boxes["EditExpPoints"] = "2147483647";
    values.gender = -1;
    editor::SaveCritter(path, values);

    std::string expected = before;
    // These are the box values as stored. ID number 2 becomes TextId 200 (the number times 100),
    // "$A" parses as hexadecimal 10, and any field absent here reads the default box "0" and is
    // expected as 0.
    const std::map<std::string_view, int32_t> changed = {{"CritterPID", 84},        {"TextId", 200},
                                                         {"ExtraHP", -300},         {"BaseST", 10},
                                                         {"ExpPoints", 2147483647}, {"BaseGender", -1}};
    // Builds the expected file by overwriting each save-order field at its offset and width in
    // big-endian. All other bytes keep the pattern.
    for (const editor::Field id : kSaveOrder) {
        const editor::ProtoField& field = ProtoFieldOf(id);
        const auto it = changed.find(field.name);
        const int32_t value = it == changed.end() ? 0 : it->second;
        expected.replace(size_t(field.offset), field.width, BigEndian(value, field.width));
    }
    const std::string after = ReadFile(path);
    EXPECT_EQ(after.size(), 416u);
    EXPECT_EQ(after, expected);  // art index, extra gender and unlisted ranges keep their bytes
    EXPECT_EQ(after.substr(2, 2), std::string("\x00\x54", 2));
    // The extra hit points value -300 is 0xFFFFFED4 in two's complement.
    EXPECT_EQ(after.substr(216, 4), std::string("\xFF\xFF\xFE\xD4", 4));
    EXPECT_EQ(after.substr(184, 4), std::string("\xFF\xFF\xFF\xFF", 4));
    // After the save the file is left read-only.
    EXPECT_TRUE(platform::IsReadOnly(path));
}

TEST(SaveCritter, TextIdProductWrapsToItsLow32Bits)
{
    FakeValues values;
    // 21474837 * 100 = 2147483700, which is 53 past 2147483647. The product wraps to -2147483596.
    values.boxes["EditIDNumber"] = "21474837";  // times 100 lies beyond 2147483647
    const auto writes = editor::ConvertForSave(values);
    // Writes follow the save order, in which TextId is the second field.
    EXPECT_EQ(writes[1].field->name, "TextId");
    EXPECT_EQ(writes[1].value, platform::WrapMul(21474837, 100));
    EXPECT_LT(writes[1].value, 0);
}

TEST(SaveCritter, ANonIntegerLeavesTheFileAsItWas)
{
    testsupport::TempDir dir;
    const std::string path = dir / "00000001.pro";
    WriteFile(path, Pattern(412));
    // Starting read-only lets the test check that a failed save keeps the file's mode as well as
    // its bytes.
    platform::SetFileAttr(path, platform::kAttrReadOnly);
    const int mode = testsupport::FileMode(path);

    FakeValues values;
    // Because the failure comes only after every other field has converted, an unchanged file
    // shows that conversion finishes before any byte is written.
    values.boxes["EditSkillOutdoorsmanExtra"] = "1a";  // the last field: every other converts first
    try {
        editor::SaveCritter(path, values);
        FAIL() << "no conversion error";
    } catch (const platform::ConvertError& error) {
        EXPECT_STREQ(error.what(), "'1a' is not a valid integer value");
    }
    EXPECT_EQ(ReadFile(path), Pattern(412));
    EXPECT_EQ(testsupport::FileMode(path), mode);
}

TEST(SaveCritter, NoCurrentFileFailsWithIoError6)
{
    FakeValues values;
    try {
        // An empty path is what this test passes for having no current file.
        editor::SaveCritter("", values);
        FAIL() << "no error";
    } catch (const platform::IoError& error) {
        EXPECT_EQ(error.code(), 6);
        EXPECT_STREQ(error.what(), "I/O error 6");
    }
}

}  // namespace
