/*
 * Tests the prototype field table and the big-endian reads and writes of single fields in
 * prototype files. Fields are looked up by name, by the control that shows them and by typed id,
 * and all three must reach the same entries of kProtoFields. ReadBigEndian and WriteBigEndian are
 * checked on patterned files for widths 1 to 4, for text conversion before any file access, for
 * error codes and messages, and for leaving every byte outside the field alone. Saves run inside
 * WithReadOnlySetAgainAfterSuccess, and the corpus tests are skipped when no corpus directory is
 * configured.
 */
#include "editor/core/prototype_file.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "tests/support/big_endian.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <set>

namespace {

using editor::kProtoFields;
using editor::ReadBigEndian;
using editor::WriteBigEndian;
using testsupport::GetBigEndian;

// A deterministic byte pattern, so that untouched bytes are recognisable.
std::string PatternBytes(size_t size)
{
    // A linear congruential generator seeded with 12345, so each call with the same size yields
    // the same bytes and expected file contents can be rebuilt at any time.
    std::string bytes(size, '\0');
    uint32_t state = 12345;
    for (char& b : bytes) {
        state = state * 1103515245u + 12345u;
        // Each byte takes bits 16 to 23 of the state, because the char cast keeps only the low 8
        // bits of state >> 16.
        b = static_cast<char>(state >> 16);
    }
    return bytes;
}

// Formats bytes as space-separated upper-case hex pairs, e.g. "\x01\x2C" gives "01 2C", so a
// failed comparison points at the differing byte.
std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char b : bytes) {
        if (!out.empty())
            out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// The field of that name, or of the control that shows it; nullptr when there is none.
const editor::ProtoField* FieldNamed(std::string_view name)
{
    // A linear search that returns the first match; the uniqueness checks in TableAndLookup make
    // the first match the only one.
    const auto it =
        std::find_if(kProtoFields.begin(), kProtoFields.end(), [&](const auto& f) { return f.name == name; });
    return it == kProtoFields.end() ? nullptr : &*it;
}
const editor::ProtoField* FieldShownIn(std::string_view box)
{
    const auto it = std::find_if(kProtoFields.begin(), kProtoFields.end(),
                                 [&](const auto& f) { return editor::BoxName(f.box) == box; });
    return it == kProtoFields.end() ? nullptr : &*it;
}

TEST(ProtoFields, TableAndLookup)
{
    const editor::ProtoField* st = FieldNamed("BaseST");
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->offset, 48);
    EXPECT_EQ(st->width, 4);
    EXPECT_EQ(editor::BoxName(st->box), "EditBaseST");
    EXPECT_EQ(FieldShownIn("ComboBoxGender")->name, "BaseGender");
    EXPECT_EQ(FieldNamed("CritterPID")->width, 2);
    EXPECT_EQ(FieldNamed("ArtIndex")->offset, 11);
    EXPECT_EQ(FieldNamed("NoSuchField"), nullptr);
    EXPECT_EQ(FieldShownIn("EditST"), nullptr);  // totals are never stored

    // Each name and each box must occur once: a set only reaches the table's size when there are
    // no duplicates.
    std::set<std::string_view> names, boxes;
    for (const auto& f : kProtoFields) {
        names.insert(f.name);
        boxes.insert(editor::BoxName(f.box));
    }
    EXPECT_EQ(names.size(), kProtoFields.size());
    EXPECT_EQ(boxes.size(), kProtoFields.size());

    // A save writes 84 fields; ArtIndex and ExtraGender are read only.
    EXPECT_EQ(std::count_if(kProtoFields.begin(), kProtoFields.end(), [](const auto& f) { return f.saved; }), 84);
    EXPECT_FALSE(FieldNamed("ArtIndex")->saved);
    EXPECT_FALSE(FieldNamed("ExtraGender")->saved);
}

// The typed ids reach the same fields as their names.
TEST(ProtoFields, IdsOfTheSchema)
{
    using editor::DamageKind;
    using editor::DamageType;
    using editor::Field;
    using editor::ProtoFieldOf;
    using editor::RowOf;
    // Each typed id is paired with the name of the field it must reach, including ids built from
    // stat, damage and skill rows.
    const std::pair<Field, std::string_view> cases[] = {
        {Field::CritterPID, "CritterPID"},
        {Field::TextId, "TextId"},
        {Field::ArtIndex, "ArtIndex"},
        {Field::BaseGender, "BaseGender"},
        {Field::ExtraGender, "ExtraGender"},
        {Field::ExpPoints, "ExpPoints"},
        {editor::BaseField(RowOf(editor::PrimaryStat::LK)), "BaseLU"},
        {editor::ExtraField(RowOf(editor::DerivedStat::BetterCriticals)), "ExtraBetterCriticals"},
        {editor::BaseField(RowOf(DamageType::Laser, DamageKind::Resistance)), "BaseDRlaser"},
        {editor::ExtraField(RowOf(DamageType::Explode, DamageKind::Threshold)), "ExtraDTexplode"},
        {editor::ExtraField(RowOf(editor::Skill::SmallGuns)), "SkillSmallGunsExtra"},
    };
    // Comparing addresses requires ProtoFieldOf to return the entry inside kProtoFields itself,
    // not an equal copy.
    for (const auto& [id, name] : cases)
        EXPECT_EQ(&ProtoFieldOf(id), FieldNamed(name)) << name;
    EXPECT_EQ(ProtoFieldOf(editor::BaseField(RowOf(DamageType::Laser, DamageKind::Resistance))).offset, 148);
    EXPECT_EQ(editor::BoxNamed("EditCritterDRlaser"),
              editor::TotalBox(RowOf(DamageType::Laser, DamageKind::Resistance)));
    // BoxNamed matches exact spelling: "EditSkillSmallguns" is found, while "EditSkillSmallGuns"
    // with a capital G gives nullopt.
    EXPECT_EQ(editor::BoxNamed("EditSkillSmallguns"), editor::TotalBox(RowOf(editor::Skill::SmallGuns)));
    EXPECT_EQ(editor::BoxNamed("EditSkillSmallGuns"), std::nullopt);
}

// One read check: the bytes are placed at offset over width bytes, and expected is the value
// ReadBigEndian must return.
struct ReadCase {
    int32_t offset;
    uint8_t width;
    std::string bytes;
    int32_t expected;
};

TEST(BigEndian, ReadsEveryWidth)
{
    // A width of 4 is read as signed (FF FF FF FE gives -2), while widths 1 to 3 are zero-extended
    // (FF FF gives 65535, FF FF FF gives 16777215).
    const ReadCase cases[] = {
        {48, 4, "\xFF\xFF\xFF\xFE", -2},
        {48, 4, std::string("\x80\x00\x00\x00", 4), INT_MIN},
        {48, 4, "\x7F\xFF\xFF\xFF", INT_MAX},
        {48, 4, std::string("\x00\x00\x01\x2C", 4), 300},
        {2, 2, "\xFF\xFF", 65535},
        {2, 2, std::string("\x01\x00", 2), 256},
        {11, 1, "\xC8", 200},
        {20, 3, "\xFF\xFF\xFF", 16777215},
        {20, 3, "\x12\x34\x56", 0x123456},
        {412, 4, "\x01\x02\x03\x04", 0x01020304},  // the last bytes of a 416-byte file
    };
    testsupport::TempDir dir;
    const std::string path = dir / "c.pro";
    for (const auto& c : cases) {
        // A fresh pattern for each case, so bytes left over from an earlier case cannot affect
        // this one.
        std::string bytes = PatternBytes(416);
        bytes.replace(size_t(c.offset), c.width, c.bytes);
        testsupport::WriteFile(path, bytes);
        EXPECT_EQ(ReadBigEndian(path, c.offset, c.width), c.expected) << Hex(c.bytes);
        // Reading must leave the file byte for byte as it was written.
        EXPECT_EQ(testsupport::ReadFile(path), bytes);
    }
}

// One write check: text is converted, its low width bytes are stored as stored, and readBack is
// what a later read returns.
struct WriteCase {
    std::string text;
    int32_t offset;
    uint8_t width;
    std::string stored;
    int32_t readBack;
};

TEST(BigEndian, WritesLowBytesMostSignificantFirst)
{
    // Only the low bytes are kept: "65538" is 0x10002, so width 2 stores 00 02 and reads back 2;
    // "511" is 0x1FF, so width 1 stores FF. A leading space is accepted and "$1F" is hex for 31.
    const WriteCase cases[] = {
        {"-300", 48, 4, "\xFF\xFF\xFE\xD4", -300},
        {"-1", 48, 4, "\xFF\xFF\xFF\xFF", -1},
        {"300", 48, 4, std::string("\x00\x00\x01\x2C", 4), 300},
        {"-2147483648", 48, 4, std::string("\x80\x00\x00\x00", 4), INT_MIN},
        {" 12", 48, 4, std::string("\x00\x00\x00\x0C", 4), 12},
        {"$1F", 48, 4, std::string("\x00\x00\x00\x1F", 4), 31},
        {"65535", 2, 2, "\xFF\xFF", 65535},
        {"65536", 2, 2, std::string("\x00\x00", 2), 0},
        {"65538", 2, 2, std::string("\x00\x02", 2), 2},
        {"-1", 2, 2, "\xFF\xFF", 65535},  // a negative value keeps its low 16 bits too
        {"511", 11, 1, "\xFF", 255},
        {"-1", 20, 3, "\xFF\xFF\xFF", 16777215},
    };
    testsupport::TempDir dir;
    const std::string path = dir / "c.pro";
    for (const auto& c : cases) {
        std::string expected = PatternBytes(416);
        testsupport::WriteFile(path, expected);
        WriteBigEndian(path, c.offset, c.width, c.text);
        expected.replace(size_t(c.offset), c.width, c.stored);
        // The whole file is compared as hex, so any byte written outside the field also fails the
        // case.
        EXPECT_EQ(Hex(testsupport::ReadFile(path)), Hex(expected)) << "'" << c.text << "'";
        EXPECT_EQ(ReadBigEndian(path, c.offset, c.width), c.readBack) << "'" << c.text << "'";
    }
}

TEST(BigEndian, TextThatIsNoIntegerLeavesTheFileUnopened)
{
    testsupport::TempDir dir;
    const std::string path = dir / "c.pro";
    const std::string bytes = PatternBytes(416);
    testsupport::WriteFile(path, bytes);
    platform::SetFileAttr(path, platform::kAttrReadOnly);  // opening it would fail with code 5
    // A trailing space, empty or blank text, a lone sign or "$", trailing letters and INT_MAX + 1
    // are all rejected, while " 12" in the write cases is accepted.
    for (const std::string text : {"12 ", "", " ", "-", "$", "12a", "2147483648"}) {
        try {
            // The file is read-only, so getting a ConvertError here rather than an IoError shows
            // the text is converted before the file is opened.
            WriteBigEndian(path, 48, 4, text);
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const platform::ConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid integer value");
        }
        // The conversion also comes before the check of the path.
        EXPECT_THROW(WriteBigEndian("", 48, 4, text), platform::ConvertError);
    }
    EXPECT_EQ(testsupport::ReadFile(path), bytes);
}

TEST(BigEndian, IoFailures)
{
    testsupport::TempDir dir;
    const std::string readOnly = dir / "ro.pro";
    const std::string shortFile = dir / "short.pro";
    testsupport::WriteFile(readOnly, PatternBytes(416));
    testsupport::WriteFile(shortFile, PatternBytes(10));
    platform::SetFileAttr(readOnly, platform::kAttrReadOnly);

    struct Case {
        std::string path;
        int32_t offset;
        int code;
        const char* message;
        bool alsoWrite;
    };
    // A read of the read-only file fails with access denied as well. An empty path reports invalid
    // handle. In a 10-byte file, a 4-byte read at 8 needs bytes 8 to 11, and a read at 10 starts
    // at the end of the file.
    const Case cases[] = {
        {readOnly, 48, platform::kAccessDenied, "File access denied", true},
        {"", 48, platform::kInvalidHandle, "I/O error 6", true},
        {dir / "missing.pro", 48, platform::kFileNotFound, "File not found", true},
        {dir / "nofolder/x.pro", 48, platform::kPathNotFound, "Invalid filename", true},
        {shortFile, 8, platform::kReadBeyondEof, "Read beyond end of file", false},
        {shortFile, 10, platform::kReadBeyondEof, "Read beyond end of file", false},
    };
    for (const auto& c : cases) {
        try {
            ReadBigEndian(c.path, c.offset, 4);
            ADD_FAILURE() << "read of " << c.path << " did not fail";
        } catch (const platform::IoError& e) {
            EXPECT_EQ(e.code(), c.code) << c.path;
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // Writes to the short file are not checked, so only the open failures are exercised for
        // writing.
        if (!c.alsoWrite)
            continue;
        try {
            WriteBigEndian(c.path, c.offset, 4, "1");
            ADD_FAILURE() << "write of " << c.path << " did not fail";
        } catch (const platform::IoError& e) {
            EXPECT_EQ(e.code(), c.code) << c.path;
        }
    }
    // Offset 6 with width 4 ends on byte 9, the file's last byte, so a read that exactly reaches
    // the end succeeds.
    EXPECT_EQ(ReadBigEndian(shortFile, 6, 4), GetBigEndian(PatternBytes(10), 6, 4));
    // A failed write must not create the missing file.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.pro"));
    // Widths outside 1 to 4 are rejected with invalid_argument, here 0 for a read and 5 for a
    // write.
    EXPECT_THROW(ReadBigEndian(shortFile, 0, 0), std::invalid_argument);
    EXPECT_THROW(WriteBigEndian(shortFile, 0, 5, "1"), std::invalid_argument);
}

TEST(AttributeRule, SequenceLeavesTheFileExactlyReadOnly)
{
    testsupport::TempDir dir;
    const std::string path = dir / "c.pro";
    // Starting modes include files already read-only (0444, 0400); each must be writable inside
    // the callback.
    for (const int mode : {0644, 0666, 0444, 0400}) {
        testsupport::WriteFile(path, PatternBytes(416));
        std::filesystem::permissions(path, std::filesystem::perms(mode));
        platform::WithReadOnlySetAgainAfterSuccess(path, [&] {
            EXPECT_FALSE(platform::IsReadOnly(path));
            WriteBigEndian(path, 48, 4, "7");
            EXPECT_EQ(ReadBigEndian(path, 48, 4), 7);
        });
        EXPECT_TRUE(platform::IsReadOnly(path)) << std::oct << mode;
        // Afterwards no class may keep a write bit, whatever the starting mode was.
        EXPECT_EQ(testsupport::FileMode(path) & 0222, 0);
        // A read of the file now fails, so later code cannot read a field without lifting the
        // attribute first.
        EXPECT_THROW(ReadBigEndian(path, 48, 4), platform::IoError);
    }
    // Results are not examined.
    platform::WithReadOnlySetAgainAfterSuccess(dir / "missing.pro", [] {});
    platform::WithReadOnlySetAgainAfterSuccess("", [] {});
}

TEST(BigEndian, EveryFieldOfEveryCorpusPrototype)
{
    const std::string corpus = testsupport::CorpusDir();
    const std::string protoDir = corpus + "/fo2/proto";
    if (corpus.empty() || !std::filesystem::is_directory(protoDir))
        GTEST_SKIP() << "no corpus";

    testsupport::TempDir dir;
    const std::string copy = dir / "copy.pro";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(protoDir)) {
        if (entry.path().extension() != ".pro")
            continue;
        ++files;
        const std::string name = entry.path().filename().string();
        const std::string bytes = testsupport::ReadFile(entry.path().string());
        // Every corpus prototype must be exactly kFallout2ProtoSize bytes, or the field offsets do
        // not apply.
        ASSERT_EQ(int64_t(bytes.size()), editor::kFallout2ProtoSize) << name;
        // The corpus files are read-only; the access needs a writable copy.
        testsupport::WriteFile(copy, bytes);
        // Each table field must read the same through the file as through the in-memory decoding
        // of the same bytes.
        for (const auto& f : kProtoFields)
            ASSERT_EQ(ReadBigEndian(copy, f.offset, f.width), GetBigEndian(bytes, f.offset, f.width))
                << name << " " << f.name;

        // Known facts of these files pin the offsets down.
        EXPECT_EQ(ReadBigEndian(copy, 2, 2), std::stoi(name.substr(0, 8)) & 0xFFFF) << name;
        EXPECT_EQ(ReadBigEndian(copy, 4, 4) % editor::kTextIdScale, 0) << name;
        const int32_t art = ReadBigEndian(copy, 11, 1);
        EXPECT_TRUE(art >= 1 && art <= 108) << name;
        const int32_t gender = ReadBigEndian(copy, 184, 4);
        EXPECT_TRUE(gender == 0 || gender == 1) << name;
        const int32_t st = ReadBigEndian(copy, 48, 4);
        EXPECT_TRUE(st >= 3 && st <= 10) << name;
        // Reading every field must leave the copy unchanged.
        EXPECT_EQ(testsupport::ReadFile(copy), bytes) << name;
    }
    EXPECT_GT(files, 0);
}

// Writes every saved field with a new value, as a save does, and checks every other byte.
void CheckSaveLikeWrites(const std::string& original)
{
    testsupport::TempDir dir;
    const std::string path = dir / "c.pro";
    testsupport::WriteFile(path, original);
    // The file starts read-only, so the writes below succeed only because the helper lifts the
    // attribute around them.
    platform::SetFileAttr(path, platform::kAttrReadOnly);

    std::string expected = original;
    platform::WithReadOnlySetAgainAfterSuccess(path, [&] {
        for (const auto& f : kProtoFields) {
            if (!f.saved)
                continue;
            // The value plus one is computed in 64 bits. For a 4-byte 0x7FFFFFFF this gives
            // 0x80000000, passed as "-2147483648"; for narrower widths the write keeps the low
            // bytes, e.g. width 2 with FFFF stores 00 00.
            const int64_t next = int64_t(GetBigEndian(original, size_t(f.offset), f.width)) + 1;
            WriteBigEndian(path, f.offset, f.width, std::to_string(int32_t(uint32_t(next))));
            // PutBigEndian truncates the same value to width bytes, giving the bytes the file must
            // hold.
            testsupport::PutBigEndian(expected, size_t(f.offset), next, f.width);
        }
    });

    const std::string after = testsupport::ReadFile(path);
    ASSERT_EQ(after.size(), original.size());
    EXPECT_EQ(Hex(after), Hex(expected));
    EXPECT_TRUE(platform::IsReadOnly(path));

    // The ranges a save leaves alone, including the read-only fields ArtIndex and ExtraGender.
    const std::pair<size_t, size_t> untouched[] = {{0, 1}, {8, 47}, {172, 183}, {312, 327}, {400, 403}, {408, 415}};
    for (const auto& [first, last] : untouched)
        for (size_t i = first; i <= last && i < original.size(); ++i)
            EXPECT_EQ(after[i], original[i]) << "byte " << i;
}

TEST(BigEndian, SaveLikeWritesTouchOnlyTheirFields)
{
    // Patterned files of both sizes, then a real corpus file both whole and cut to the Fallout 1
    // size when a corpus is present.
    CheckSaveLikeWrites(PatternBytes(size_t(editor::kFallout1ProtoSize)));
    CheckSaveLikeWrites(PatternBytes(size_t(editor::kFallout2ProtoSize)));
    const std::string corpus = testsupport::CorpusDir();
    const std::string sample = corpus + "/fo2/proto/00000001.pro";
    if (!corpus.empty() && std::filesystem::exists(sample)) {
        CheckSaveLikeWrites(testsupport::ReadFile(sample));
        CheckSaveLikeWrites(testsupport::ReadFile(sample).substr(0, size_t(editor::kFallout1ProtoSize)));
    }
}

}  // namespace
