/*
 * Builds the sample critters' prototype files and description lines from two fixed tables, one per
 * game, chosen by SampleCritters. CritterProto starts from a zeroed buffer of the game's prototype
 * size and writes each field with Put at the offset and width that editor::ProtoFieldOf gives. The
 * primary stats are written first because the derived bases are computed from them through
 * DerivedBase, which uses the editor's own rules. DescriptionIniLines gives each critter's name
 * and description under keys fileNumber × 100 and fileNumber × 100 + 1, the same number
 * CritterProto writes as the text id.
 */
#include "sample/lib/critters.h"

#include "editor/core/stat_rules.h"
#include "platform/game_files.h"
#include "platform/int_text.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace sample {

namespace {

using editor::Field;
using K = editor::Skill;

// The tables keep a critter a few lines:
// clang-format off
const std::vector<SampleCritter> kFallout2 = {
    {1, "Dune Scavenger", "A sun-cracked loner who picks the dunes clean.", 0, 0,
     {6, 7, 5, 3, 4, 7, 5}, 1, 5, 3, {1, 0, 0, 0, 0, 0, 0}, {10, 5, 0, 0, 0, 0, 0},
     {{K::SmallGuns, 25}, {K::Outdoorsman, 30}}, 60},
    {2, "Rust Hound", "A lean dog with a coat the colour of old iron.", 1, 0,
     {5, 8, 6, 1, 2, 8, 4}, 4, 0, 2, {0, 0, 0, 0, 0, 0, 0}, {5, 0, 0, 0, 0, 0, 0},
     {{K::Unarmed, 30}}, 45},
    {3, "Glow Moth", "A palm-sized moth that glows a sickly green at night.", 2, 1,
     {1, 9, 2, 1, 1, 10, 6}, 1, 0, 0, {0, 0, 0, 0, 0, 0, 0}, {0, 10, 0, 0, 20, 0, 0},
     {{K::Sneak, 20}}, 15},
    {4, "Ash Trader", "A soot-stained merchant pulling a cart of odd wares.", 3, 1,
     {4, 6, 5, 9, 7, 5, 6}, 1, 0, 0, {0, 0, 0, 0, 0, 0, 0}, {5, 0, 0, 0, 0, 0, 0},
     {{K::Barter, 40}, {K::Speech, 25}}, 30},
    {5, "Cinder Beetle", "A glossy black beetle that smoulders when it is angry.", 4, 0,
     {7, 4, 8, 1, 1, 4, 3}, 3, 0, 10, {4, 0, 8, 0, 0, 0, 0}, {30, 0, 60, 0, 0, 0, 10},
     {}, 80},
    {6, "Brass Sentinel", "An old guard in patched, brass-plated armour.", 5, 0,
     {8, 6, 7, 4, 5, 6, 4}, 2, 20, 8, {5, 6, 4, 4, 0, 0, 6}, {35, 40, 30, 30, 0, 0, 35},
     {{K::SmallGuns, 40}, {K::BigGuns, 30}}, 150},
    {7, "Mire Skitter", "A long-tailed marsh runner, quick and nervous.", 6, 1,
     {3, 7, 4, 1, 2, 9, 5}, 2, 0, 0, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 5, 0, 0, 0},
     {}, 20},
    {15, "Hollow Wisp", "A drifting shape that nobody has managed to draw.", 7, 0,
     {2, 10, 3, 2, 6, 10, 9}, 1, 0, 5, {0, 2, 0, 0, 3, 0, 0}, {0, 50, 0, 0, 40, 0, 0},
     {{K::Sneak, 50}}, 200},
};

// File numbers need not follow on from each other (5, then 10 here; 7, then 15 in the Fallout 2
// table). Each row gives the SampleCritter fields in their declared order.
const std::vector<SampleCritter> kFallout1 = {
    {1, "Dust Monk", "A barefoot wanderer who mends wounds for a song.", 8, 0,
     {5, 7, 6, 6, 8, 6, 7}, 3, 0, 0, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0},
     {{K::Unarmed, 35}, {K::Doctor, 30}, {K::FirstAid, 20}}, 70},
    {2, "Tin Peddler", "A fast talker with tin trinkets sewn to her coat.", 9, 1,
     {4, 5, 4, 8, 6, 5, 8}, 1, 0, 0, {0, 0, 0, 0, 0, 0, 0}, {5, 0, 0, 0, 0, 0, 0},
     {{K::Barter, 45}, {K::Gambling, 20}}, 25},
    {3, "Salt Widow", "A pale long-legged spider that nests in salt flats.", 10, 1,
     {4, 9, 5, 1, 2, 9, 5}, 4, 0, 5, {2, 0, 0, 0, 0, 0, 0}, {15, 0, 0, 0, 0, 0, 0},
     {{K::Sneak, 40}}, 55},
    {4, "Marsh Lurker", "A heavy, mud-caked beast that waits below the reeds.", 11, 0,
     {9, 5, 9, 1, 1, 3, 2}, 6, 30, 0, {3, 0, 0, 0, 0, 0, 0}, {20, 0, 0, 0, 0, 0, 10},
     {}, 120},
    {5, "Scrap Golem", "A walking heap of welded junk with a lamp for an eye.", 12, 0,
     {10, 3, 10, 1, 1, 2, 1}, 5, 0, 15, {8, 6, 6, 6, 0, 0, 8}, {40, 30, 40, 30, 0, 0, 40},
     {{K::Melee, 20}}, 250},
    {10, "Ember Kite", "A small bird of prey that trails sparks as it dives.", 13, 1,
     {2, 9, 3, 1, 2, 10, 6}, 2, 0, 0, {0, 0, 10, 0, 0, 0, 0}, {0, 0, 80, 0, 0, 0, 0},
     {{K::Throwing, 15}}, 35},
};
// clang-format on

void Put(std::string& bytes, Field field, int32_t value)
{
    // Writes the low `width` bytes of the value, most significant first. For example, width 4 and
    // value 258 give 00 00 01 02, and -1 gives FF FF FF FF through the unsigned cast. With width 2
    // only the low 16 bits are kept. The field's offset plus its width must lie within `bytes`.
    const editor::ProtoField& at = editor::ProtoFieldOf(field);
    const auto bits = static_cast<uint32_t>(value);
    // Byte i takes the bits shifted right by 8 × (width − 1 − i), so byte 0 holds the highest
    // byte.
    for (int i = 0; i < at.width; ++i)
        bytes[static_cast<size_t>(at.offset) + static_cast<size_t>(i)] =
            static_cast<char>(bits >> (8 * (at.width - 1 - i)) & 0xFF);
}

// The derived base as the editor shows it after a change of its inputs: floored.
int32_t DerivedBase(editor::DerivedStat stat, const editor::PrimaryTotals& totals)
{
    const int32_t raw = editor::ComputeDerivedBase(stat, totals);
    // When the editor's floor applies, it comes back as text and is parsed into a number;
    // otherwise the computed value stands.
    const std::optional<std::string> floor = editor::DerivedBaseFloor(stat, raw);
    return floor ? platform::StrToInt(*floor) : raw;
}

}  // namespace

// Only Fallout1 selects kFallout1; every other value gets the Fallout 2 table.
const std::vector<SampleCritter>& SampleCritters(Game game) { return game == Game::Fallout1 ? kFallout1 : kFallout2; }

int ProtoSize(Game game)
{
    return int(game == Game::Fallout1 ? platform::kFallout1ProtoSize : platform::kFallout2ProtoSize);
}

std::string ProFileName(int fileNumber)
{
    // %08d pads to eight digits, so 12 gives "00000012.pro", and 32 bytes holds the name for any
    // int.
    char name[32];
    std::snprintf(name, sizeof name, "%08d.pro", fileNumber);
    return name;
}

std::string CritterProto(const SampleCritter& critter, Game game)
{
    using editor::BaseField;
    using editor::ExtraField;
    using editor::RowOf;
    // Every field that is not written below stays zero.
    std::string bytes(static_cast<size_t>(ProtoSize(game)), '\0');
    bytes[0] = 1;  // object type: critter
    Put(bytes, Field::CritterPID, critter.fileNumber);
    // This is the key of the critter's name line in DescriptionIniLines; the description is the
    // key plus one.
    Put(bytes, Field::TextId, critter.fileNumber * 100);
    Put(bytes, Field::ArtIndex, critter.artIndex);
    // The primary bases are the totals: the sample critters have no primary extras.
    editor::PrimaryTotals totals;
    // The totals must be complete before the derived loop, because each derived base is computed
    // from all of them.
    for (const auto& primary : editor::kPrimaryStats) {
        totals[primary.stat] = critter.primary[size_t(primary.stat)];
        Put(bytes, BaseField(RowOf(primary.stat)), totals[primary.stat]);
    }
    for (const editor::DerivedRule& rule : editor::kDerivedRules)
        Put(bytes, BaseField(RowOf(rule.stat)), DerivedBase(rule.stat, totals));
    // This is written after the derived loop, so critter.unarmed is the value kept in this field,
    // whatever a rule put there.
    Put(bytes, BaseField(RowOf(editor::DerivedStat::Unarmed)), critter.unarmed);
    // Each damage type gets two separate fields, its threshold and its resistance, both taken from
    // the critter's arrays.
    for (const auto& type : editor::kDamageTypes) {
        Put(bytes, BaseField(RowOf(type.stat, editor::DamageKind::Threshold)), critter.dt[size_t(type.stat)]);
        Put(bytes, BaseField(RowOf(type.stat, editor::DamageKind::Resistance)), critter.dr[size_t(type.stat)]);
    }
    Put(bytes, Field::BaseGender, critter.gender);
    // Extras are set only for hit points, AC and the listed skills; all other extra fields stay
    // zero.
    Put(bytes, ExtraField(RowOf(editor::DerivedStat::HitPoints)), critter.extraHp);
    Put(bytes, ExtraField(RowOf(editor::DerivedStat::AC)), critter.extraAc);
    for (const auto& [skill, value] : critter.skillExtras)
        Put(bytes, ExtraField(RowOf(skill)), value);
    Put(bytes, Field::ExpPoints, critter.expPoints);
    return bytes;
}

std::vector<std::string> DescriptionIniLines(Game game)
{
    // The header comes first, followed by two lines per critter in table order.
    std::vector<std::string> lines = {platform::kIniHeader};
    for (const auto& critter : SampleCritters(game)) {
        // For example, file number 15 gives "1500=Hollow Wisp" and then "1501=" followed by its
        // description.
        const int key = critter.fileNumber * 100;
        lines.push_back(std::to_string(key) + "=" + critter.name);
        lines.push_back(std::to_string(key + 1) + "=" + critter.description);
    }
    return lines;
}

}  // namespace sample
