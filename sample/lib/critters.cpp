#include "sample/lib/critters.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace sample {

namespace {

// Field offsets of the prototype file.
constexpr int kCritterPid = 2;
constexpr int kTextId = 4;
constexpr int kArtIndex = 11;
constexpr int kBasePrimary = 48;  // ST .. LK, 4 bytes each
constexpr int kBaseHp = 76;
constexpr int kBaseAp = 80;
constexpr int kBaseAc = 84;
constexpr int kBaseUnarmed = 88;
constexpr int kBaseMelee = 92;
constexpr int kBaseCarryWeight = 96;
constexpr int kBaseSequence = 100;
constexpr int kBaseHealingRate = 104;
constexpr int kBaseCriticalChance = 108;
constexpr int kBaseDt = 116;  // normal .. explode
constexpr int kBaseDr = 144;
constexpr int kBaseGender = 184;
constexpr int kExtraHp = 216;
constexpr int kExtraAc = 224;
constexpr int kSkillExtras = 328;
constexpr int kExpPoints = 404;

enum Primary : size_t { kST, kPE, kEN, kCH, kINT, kAG, kLK };

const std::vector<SampleCritter> kFallout2 = {
    {1, "Dune Scavenger", "A sun-cracked loner who picks the dunes clean.", 0, 0,
     {6, 7, 5, 3, 4, 7, 5}, 1, 5, 3, {1, 0, 0, 0, 0, 0, 0}, {10, 5, 0, 0, 0, 0, 0},
     {{kSmallGuns, 25}, {kOutdoorsman, 30}}, 60},
    {2, "Rust Hound", "A lean dog with a coat the colour of old iron.", 1, 0,
     {5, 8, 6, 1, 2, 8, 4}, 4, 0, 2, {0, 0, 0, 0, 0, 0, 0}, {5, 0, 0, 0, 0, 0, 0},
     {{kUnarmed, 30}}, 45},
    {3, "Glow Moth", "A palm-sized moth that glows a sickly green at night.", 2, 1,
     {1, 9, 2, 1, 1, 10, 6}, 1, 0, 0, {0, 0, 0, 0, 0, 0, 0}, {0, 10, 0, 0, 20, 0, 0},
     {{kSneak, 20}}, 15},
    {4, "Ash Trader", "A soot-stained merchant pulling a cart of odd wares.", 3, 1,
     {4, 6, 5, 9, 7, 5, 6}, 1, 0, 0, {0, 0, 0, 0, 0, 0, 0}, {5, 0, 0, 0, 0, 0, 0},
     {{kBarter, 40}, {kSpeech, 25}}, 30},
    {5, "Cinder Beetle", "A glossy black beetle that smoulders when it is angry.", 4, 0,
     {7, 4, 8, 1, 1, 4, 3}, 3, 0, 10, {4, 0, 8, 0, 0, 0, 0}, {30, 0, 60, 0, 0, 0, 10},
     {}, 80},
    {6, "Brass Sentinel", "An old guard in patched, brass-plated armour.", 5, 0,
     {8, 6, 7, 4, 5, 6, 4}, 2, 20, 8, {5, 6, 4, 4, 0, 0, 6}, {35, 40, 30, 30, 0, 0, 35},
     {{kSmallGuns, 40}, {kBigGuns, 30}}, 150},
    {7, "Mire Skitter", "A long-tailed marsh runner, quick and nervous.", 6, 1,
     {3, 7, 4, 1, 2, 9, 5}, 2, 0, 0, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 5, 0, 0, 0},
     {}, 20},
    {15, "Hollow Wisp", "A drifting shape that nobody has managed to draw.", 7, 0,
     {2, 10, 3, 2, 6, 10, 9}, 1, 0, 5, {0, 2, 0, 0, 3, 0, 0}, {0, 50, 0, 0, 40, 0, 0},
     {{kSneak, 50}}, 200},
};

const std::vector<SampleCritter> kFallout1 = {
    {1, "Dust Monk", "A barefoot wanderer who mends wounds for a song.", 8, 0,
     {5, 7, 6, 6, 8, 6, 7}, 3, 0, 0, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0},
     {{kUnarmed, 35}, {kDoctor, 30}, {kFirstAid, 20}}, 70},
    {2, "Tin Peddler", "A fast talker with tin trinkets sewn to her coat.", 9, 1,
     {4, 5, 4, 8, 6, 5, 8}, 1, 0, 0, {0, 0, 0, 0, 0, 0, 0}, {5, 0, 0, 0, 0, 0, 0},
     {{kBarter, 45}, {kGambling, 20}}, 25},
    {3, "Salt Widow", "A pale long-legged spider that nests in salt flats.", 10, 1,
     {4, 9, 5, 1, 2, 9, 5}, 4, 0, 5, {2, 0, 0, 0, 0, 0, 0}, {15, 0, 0, 0, 0, 0, 0},
     {{kSneak, 40}}, 55},
    {4, "Marsh Lurker", "A heavy, mud-caked beast that waits below the reeds.", 11, 0,
     {9, 5, 9, 1, 1, 3, 2}, 6, 30, 0, {3, 0, 0, 0, 0, 0, 0}, {20, 0, 0, 0, 0, 0, 10},
     {}, 120},
    {5, "Scrap Golem", "A walking heap of welded junk with a lamp for an eye.", 12, 0,
     {10, 3, 10, 1, 1, 2, 1}, 5, 0, 15, {8, 6, 6, 6, 0, 0, 8}, {40, 30, 40, 30, 0, 0, 40},
     {{kMelee, 20}}, 250},
    {10, "Ember Kite", "A small bird of prey that trails sparks as it dives.", 13, 1,
     {2, 9, 3, 1, 2, 10, 6}, 2, 0, 0, {0, 0, 10, 0, 0, 0, 0}, {0, 0, 80, 0, 0, 0, 0},
     {{kThrowing, 15}}, 35},
};

void Put(std::string& bytes, int offset, int width, int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < width; ++i)
        bytes[static_cast<size_t>(offset + i)] = static_cast<char>(bits >> (8 * (width - 1 - i)) & 0xFF);
}

}  // namespace

const std::vector<SampleCritter>& SampleCritters(Game game)
{
    return game == Game::Fallout1 ? kFallout1 : kFallout2;
}

int ProtoSize(Game game)
{
    return game == Game::Fallout1 ? 412 : 416;
}

std::string ProFileName(int fileNumber)
{
    char name[32];
    std::snprintf(name, sizeof name, "%08d.pro", fileNumber);
    return name;
}

std::string CritterProto(const SampleCritter& critter, Game game)
{
    std::string bytes(static_cast<size_t>(ProtoSize(game)), '\0');
    const auto& p = critter.primary;
    bytes[0] = 1;  // object type: critter
    Put(bytes, kCritterPid, 2, critter.fileNumber);
    Put(bytes, kTextId, 4, critter.fileNumber * 100);
    Put(bytes, kArtIndex, 1, critter.artIndex);
    for (size_t i = 0; i < p.size(); ++i)
        Put(bytes, kBasePrimary + 4 * static_cast<int>(i), 4, p[i]);
    Put(bytes, kBaseHp, 4, 15 + p[kST] + 2 * p[kEN]);
    Put(bytes, kBaseAp, 4, p[kAG] / 2 + 5);
    Put(bytes, kBaseAc, 4, p[kAG]);
    Put(bytes, kBaseUnarmed, 4, critter.unarmed);
    Put(bytes, kBaseMelee, 4, std::max(1, p[kST] - 5));
    Put(bytes, kBaseCarryWeight, 4, 25 + 25 * p[kST]);
    Put(bytes, kBaseSequence, 4, 2 * p[kPE]);
    Put(bytes, kBaseHealingRate, 4, p[kEN] / 3);
    Put(bytes, kBaseCriticalChance, 4, p[kLK]);
    for (size_t i = 0; i < critter.dt.size(); ++i) {
        Put(bytes, kBaseDt + 4 * static_cast<int>(i), 4, critter.dt[i]);
        Put(bytes, kBaseDr + 4 * static_cast<int>(i), 4, critter.dr[i]);
    }
    Put(bytes, kBaseGender, 4, critter.gender);
    Put(bytes, kExtraHp, 4, critter.extraHp);
    Put(bytes, kExtraAc, 4, critter.extraAc);
    for (const auto& [skill, value] : critter.skillExtras)
        Put(bytes, kSkillExtras + 4 * skill, 4, value);
    Put(bytes, kExpPoints, 4, critter.expPoints);
    return bytes;
}

std::vector<std::string> DescriptionIniLines(Game game)
{
    std::vector<std::string> lines = {"[Description]"};
    for (const auto& critter : SampleCritters(game)) {
        const int key = critter.fileNumber * 100;
        lines.push_back(std::to_string(key) + "=" + critter.name);
        lines.push_back(std::to_string(key + 1) + "=" + critter.description);
    }
    return lines;
}

}  // namespace sample
