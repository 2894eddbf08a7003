#pragma once
// The sample critter pictures: procedurally drawn GIFs, one per facing, and the picture archive.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sample {

enum class Figure { Biped, Beast, Flyer };

struct SampleArt {
    std::string name;  // line of the picture list, with its extension
    Figure figure;
    uint32_t body;    // 0xRRGGBB
    uint32_t accent;  // head and arm colour
    int width;        // picture size, at most 137 × 129
    int height;
    bool animated;     // two frames: wings up and down
    bool hasPictures;  // false: the archive holds no picture of this art
};

// The picture list: art n is the art index n.
const std::vector<SampleArt>& SampleArts();

// The text of gif_critters.lst: one art name a line, CR LF line ends.
std::string PictureListText();

// The picture of an art for facing 0 to 5 (0 north-east, then clockwise): the figure turned
// toward the facing, a compass arrow in the top left corner and the facing digit in the top right.
// Raises platform::Error for another facing.
std::string CritterGif(const SampleArt& art, int facing);

// reservAA.gif: a grey card with a question mark.
std::string PlaceholderGif();

// Entries of frm_critters.zip: the list, six facings of every art that has pictures, the placeholder.
std::vector<std::pair<std::string, std::string>> PictureArchiveEntries();

}  // namespace sample
