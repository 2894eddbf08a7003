#pragma once
// Tolvane's own pictures.

#include <QPixmap>

namespace editor {

// The program icon: 32 x 32 pixels, 16 colours at most.
QPixmap ProgramIconPicture();
// The small glyph of the SAVE button (its disabled look is derived from it).
QPixmap SaveGlyphPicture();

}  // namespace editor
