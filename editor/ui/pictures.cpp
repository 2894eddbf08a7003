/*
 * Keeps two pictures as XPM tables compiled into the program, a 32 by 32 program icon and a 16 by
 * 16 floppy glyph, and turns each into a QPixmap when asked. In each table the first string gives
 * the width, height, colour count and characters per pixel. The next strings each map one
 * character to a colour, and the rest are pixel rows, one string per row and one character per
 * pixel. A colour of None marks transparent pixels, which only the glyph uses, for its blank
 * border.
 */
#include "editor/ui/pictures.h"

namespace editor {

namespace {

// A cream page with a red T and a pencil on navy blue.
const char* const kProgramIcon[] = {"32 32 10 1",
                                    "R c #FF0000",
                                    "c c #FFFBF0",
                                    "d c #404040",
                                    "g c #808080",
                                    "k c #000000",
                                    "n c #000080",
                                    "o c #C08000",
                                    "p c #FFC0A0",
                                    "r c #C00000",
                                    "y c #FFFF00",
                                    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                                    "kknnnnnnnnnnnnnnnnnnnnnnnnnnnnkk",
                                    "knnnnnnnnnnnnnnnnnnnnnnnnnnnnnnk",
                                    "knnnnnkkkkkkkkkkkkkknnnnnnnnnnnk",
                                    "knnnnnkcccccccccccckknnnnnnnnnnk",
                                    "knnnnnkccccccccccccgkknnnnnnnnnk",
                                    "knnnnnkccRRRRRRRRRRggkknnnnnnnnk",
                                    "knnnnnkccrrrrrrrrrrgggkknnnnnnnk",
                                    "knnnnnkccrrrrrrrrrrggggkknnnnnnk",
                                    "knnnnnkccccccrrrccccccccknnnnnnk",
                                    "knnnnnkccccccrrrccccccccknnnnnnk",
                                    "knnnnnkccccccrrrccccccccknnnnnnk",
                                    "knnnnnkccccccrrrccccccccknnnnnnk",
                                    "knnnnnkccccccrrrccccccccknnnnnnk",
                                    "knnnnnkccccccrrrccccccccknnnnnnk",
                                    "knnnnnkccccccrrrccccccccknnnnnnk",
                                    "knnnnnkccccccrrrccccccccknnnnnnk",
                                    "knnnnnkccccccccckcccccccknnnnnnk",
                                    "knnnnnkccccccccccdpcccccknnnnnnk",
                                    "knnnnnkccggggggggpyoggccknnnnnnk",
                                    "knnnnnkcccccccccccokocccknnnnnnk",
                                    "knnnnnkccccccccccccokoccknnnnnnk",
                                    "knnnnnkccgggggggggggokocknnnnnnk",
                                    "knnnnnkccccccccccccccokoknnnnnnk",
                                    "knnnnnkcccccccccccccccokonnnnnnk",
                                    "knnnnnkccgggggggcccccccokonnnnnk",
                                    "knnnnnkcccccccccccccccccokonnnnk",
                                    "knnnnnkccccccccccccccccckokonnnk",
                                    "knnnnnkkkkkkkkkkkkkkkkkkknokonnk",
                                    "knnnnnnnnnnnnnnnnnnnnnnnnnnokonk",
                                    "kknnnnnnnnnnnnnnnnnnnnnnnnnnokkk",
                                    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk"};

// A floppy disk.
const char* const kSaveGlyph[] = {"16 16 6 1",        "  c None",         "d c #808080",      "g c #C0C0C0",
                                  "k c #000000",      "n c #000080",      "w c #FFFFFF",      "                ",
                                  " kkkkkkkkkkkkkk ", " knnwwwwwwwwnnk ", " knnwwwwwwwwnnk ", " knnwddddddwnnk ",
                                  " knnwwwwwwwwnnk ", " knnwddddddwnnk ", " knnwwwwwwwwnnk ", " knnnnnnnnnnnnk ",
                                  " knnnnnnnnnnnnk ", " knnggggggggnnk ", " knnggkkggggnnk ", " knnggkkggggnnk ",
                                  " knnggkkggggnnk ", "  kkkkkkkkkkkkk ", "                "};

}  // namespace

// A new QPixmap is built from the table on each call, with nothing cached. Like any QPixmap it
// needs the QGuiApplication to exist first, and a table that disagrees with its own header yields
// a null pixmap.
QPixmap ProgramIconPicture() { return QPixmap(kProgramIcon); }

// Built the same way; an edit to the glyph must keep every row 16 characters long and use only the
// six characters its colour lines define.
QPixmap SaveGlyphPicture() { return QPixmap(kSaveGlyph); }

}  // namespace editor
