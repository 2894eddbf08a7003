#pragma once
// The synthetic sample critters: their prototype files and their name tables.

#include "editor/core/critter_schema.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace sample {

enum class Game { Fallout1, Fallout2 };

struct SampleCritter {
    int fileNumber;                                      // the file's name and the low part of its PID
    std::string name;                                    // message fileNumber × 100
    std::string description;                             // message fileNumber × 100 + 1
    int artIndex;                                        // line of the picture list
    int gender;                                          // 0 male, 1 female
    std::array<int, editor::kPrimaryStatCount> primary;  // by editor::PrimaryStat
    int unarmed;                                         // base unarmed damage
    int extraHp;
    int extraAc;
    std::array<int, editor::kDamageTypeCount> dt;  // base damage thresholds by editor::DamageType
    std::array<int, editor::kDamageTypeCount> dr;  // base damage resistances
    std::vector<std::pair<editor::Skill, int>> skillExtras;
    int expPoints;
};

// The critters of one game's folder, by ascending file number.
const std::vector<SampleCritter>& SampleCritters(Game game);

// 412 bytes for Fallout 1, 416 for Fallout 2.
int ProtoSize(Game game);

// "00000012.pro" for file number 12.
std::string ProFileName(int fileNumber);

// The prototype file's bytes: the fields big-endian at their offsets, derived bases by the
// editor's rules, every other byte zero.
std::string CritterProto(const SampleCritter& critter, Game game);

// Lines of the game's pro_crit.ini: "[Description]", then name and description of every critter.
std::vector<std::string> DescriptionIniLines(Game game);

}  // namespace sample
