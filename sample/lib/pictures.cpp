/*
 * Draws the sample critters with QPainter and turns the drawings into GIF bytes through EncodeGif.
 * Each kArts entry picks a figure kind, two colours and a picture size. DrawFrame paints the
 * background, the ground shadow, the figure, the compass and the facing digit in that order, so
 * each later part covers the earlier ones. CritterGif builds an eight-colour palette and one or
 * two frames for a facing. PictureArchiveEntries gathers the list text, six facings of each art
 * that has pictures, and the placeholder card. All data is fixed in this file, so every call gives
 * the same bytes.
 */
#include "sample/lib/pictures.h"

#include "platform/errors.h"
#include "sample/lib/gif_encoder.h"

#include <QImage>
#include <QPainter>

#include <array>
#include <map>

namespace sample {

namespace {

// These colours are 0xRRGGBB and also go into the palettes built below; EncodeGif would map any
// drawn colour missing from a palette to its nearest entry.
constexpr uint32_t kBackground = 0xF0EBDD;
constexpr uint32_t kOutline = 0x1E1A16;
constexpr uint32_t kShadow = 0xB9B2A2;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kArrow = 0xC0302A;
// At 25 centiseconds an animated flyer shows each wing pose for a quarter of a second.
constexpr int kFrameDelay = 25;  // centiseconds

// Index n is art number n of the picture list. Fields follow SampleArt: name, figure, body,
// accent, width, height, animated, hasPictures. Only two arts, both flyers, are animated. Only one
// art has hasPictures false: it stays on the list but gets no GIF.
const std::vector<SampleArt> kArts = {
    {"scavngr.frm", Figure::Biped, 0xB07A3C, 0xE3C08A, 72, 96, false, true},
    {"rusthnd.frm", Figure::Beast, 0x9A4A22, 0xC8703A, 96, 74, false, true},
    {"glowmth.frm", Figure::Flyer, 0x7FD13B, 0xD8F5A0, 90, 80, true, true},
    {"ashtrdr.frm", Figure::Biped, 0x6E6E74, 0xD9A066, 74, 100, false, true},
    {"cindbtl.frm", Figure::Beast, 0x2A2A30, 0xE0541E, 88, 70, false, true},
    {"brassnt.frm", Figure::Biped, 0xC9A227, 0x8C6A12, 80, 108, false, true},
    {"mirskit.frm", Figure::Beast, 0x4F7A4A, 0x9DBF7A, 92, 68, false, true},
    {"hollwsp.frm", Figure::Flyer, 0xA0A8D0, 0xE0E4F8, 80, 80, false, false},
    {"dustmnk.frm", Figure::Biped, 0xC2A878, 0x7A4E2A, 70, 98, false, true},
    {"tinpdlr.frm", Figure::Biped, 0x8E9AA6, 0x3C6E9A, 72, 100, false, true},
    {"saltwdw.frm", Figure::Beast, 0xE6E2D8, 0x6A5A8C, 96, 76, false, true},
    {"mrshlrk.frm", Figure::Beast, 0x5A4632, 0x2E5E3A, 100, 84, false, true},
    {"scrpglm.frm", Figure::Biped, 0x7C5C48, 0xF2D43A, 90, 110, false, true},
    {"embrkit.frm", Figure::Flyer, 0xD2461E, 0xFFB03A, 96, 84, true, true},
};

// Screen directions of the six facings.
const std::array<QPointF, 6> kFacing = {
    QPointF(0.866, -0.5), QPointF(1, 0),  QPointF(0.866, 0.5),
    QPointF(-0.866, 0.5), QPointF(-1, 0), QPointF(-0.866, -0.5),
};

// 3 × 5 block glyphs, so no font is needed.
const std::map<char, std::array<const char*, 5>> kGlyphs = {
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"###", "..#", "###", "#..", "###"}}, {'3', {"###", "..#", ".##", "..#", "###"}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "###", "..#", "###"}},
    {'?', {"###", "..#", ".##", "...", ".#."}},
};

// Qt reads the 0xRRGGBB value as a QRgb whose alpha byte is zero, and fromRgb sets alpha to 255,
// so every colour is opaque.
QColor Rgb(uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

// Scales each of the three channels to three fifths, rounding down, and drops any higher byte:
// 0xB07A3C gives 0x694924 (176 to 105, 122 to 73, 60 to 36).
uint32_t Darker(uint32_t rgb)
{
    const auto half = [&](int shift) { return ((rgb >> shift & 0xFF) * 3 / 5) << shift; };
    return half(16) | half(8) | half(0);
}

// Paints each '#' as a filled square of scale pixels, so the glyph covers 3 × scale by 5 × scale
// pixels from (left, top); kGlyphs.at throws std::out_of_range for a character the table lacks.
void DrawGlyph(QPainter& painter, char glyph, int left, int top, int scale, uint32_t colour)
{
    const auto& rows = kGlyphs.at(glyph);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x)
            if (rows[static_cast<size_t>(y)][x] == '#')
                painter.fillRect(left + x * scale, top + y * scale, scale, scale, Rgb(colour));
}

// The dial is centred at (13, 13) with radius 10, so it stays inside the top-left 24 pixels. dir,
// a unit vector from kFacing, runs the shaft from 6 pixels behind the centre to the rim. side, dir
// turned a quarter, spreads the triangular head 4 pixels each way, with its point 2 pixels past
// the rim.
void DrawCompass(QPainter& painter, QPointF dir)
{
    const QPointF centre(13, 13);
    painter.setPen(QPen(Rgb(kShadow), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 10, 10);
    const QPointF tip = centre + dir * 10;
    painter.setPen(QPen(Rgb(kArrow), 2));
    painter.drawLine(centre - dir * 6, tip);
    const QPointF side(-dir.y(), dir.x());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Rgb(kArrow));
    painter.drawPolygon(QPolygonF({tip + dir * 2, tip - dir * 5 + side * 4, tip - dir * 5 - side * 4}));
}

// The eye sits 0.55 radius toward dir and the pupil a little further out, so the face turns with
// the facing.
void DrawHead(QPainter& painter, QPointF centre, double radius, QPointF dir, const SampleArt& art)
{
    painter.setPen(QPen(Rgb(kOutline), 1));
    painter.setBrush(Rgb(art.accent));
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(Rgb(kWhite));
    const QPointF eye = centre + dir * (radius * 0.55);
    painter.drawEllipse(eye, radius * 0.3, radius * 0.3);
    painter.setBrush(Rgb(kOutline));
    painter.drawEllipse(eye + dir * (radius * 0.12), 1.2, 1.2);
}

void DrawBiped(QPainter& painter, const SampleArt& art, QPointF dir)
{
    const double w = art.width, h = art.height, cx = w / 2;
    painter.setPen(QPen(Rgb(Darker(art.body)), 4));
    painter.drawLine(QPointF(cx - w * 0.08, h * 0.7), QPointF(cx - w * 0.1 + dir.x() * 3, h - 9));
    painter.drawLine(QPointF(cx + w * 0.08, h * 0.7), QPointF(cx + w * 0.1 + dir.x() * 3, h - 9));
    painter.setPen(QPen(Rgb(kOutline), 1));
    painter.setBrush(Rgb(art.body));
    painter.drawEllipse(QPointF(cx, h * 0.56), w * 0.2, h * 0.19);
    // The arm points the way the critter faces.
    const QPointF shoulder(cx + dir.x() * w * 0.1, h * 0.46);
    painter.setPen(QPen(Rgb(art.accent), 4));
    painter.drawLine(shoulder, shoulder + dir * (w * 0.3));
    DrawHead(painter, QPointF(cx + dir.x() * w * 0.1, h * 0.28 + dir.y() * h * 0.03), w * 0.12, dir, art);
}

// Legs and tail go under the body. The tail leaves the side away from the facing (minus dir.x).
// The head sits at the front edge, raised by 0.6 ry and moved by dir.y, so facings 0 and 5 lift it
// and facings 2 and 3 lower it.
void DrawBeast(QPainter& painter, const SampleArt& art, QPointF dir)
{
    const double w = art.width, h = art.height;
    const QPointF centre(w / 2, h * 0.6);
    const double rx = w * 0.28, ry = h * 0.15;
    painter.setPen(QPen(Rgb(Darker(art.body)), 3));
    for (const double x : {-0.7, -0.3, 0.3, 0.7})
        painter.drawLine(centre + QPointF(rx * x, ry * 0.5), centre + QPointF(rx * x + dir.x() * 3, h * 0.33));
    painter.setPen(QPen(Rgb(Darker(art.body)), 2));
    painter.drawLine(centre - QPointF(dir.x() * rx * 0.9, 0), centre - QPointF(dir.x() * (rx + 10), 8));
    painter.setPen(QPen(Rgb(kOutline), 1));
    painter.setBrush(Rgb(art.body));
    painter.drawEllipse(centre, rx, ry);
    const QPointF head = centre + QPointF(dir.x() * rx * 0.95, dir.y() * ry * 1.4 - ry * 0.6);
    DrawHead(painter, head, h * 0.14, dir, art);
}

void DrawFlyer(QPainter& painter, const SampleArt& art, QPointF dir, int frame)
{
    const double w = art.width, h = art.height;
    const QPointF centre(w / 2, h * 0.55);
    // Frame 0 lifts both wings 14 % of the height above the body centre and frame 1 drops them 6 %
    // below it, so the two frames of an animated flyer alternate.
    const double lift = frame == 0 ? -h * 0.14 : h * 0.06;
    painter.setPen(QPen(Rgb(kOutline), 1));
    painter.setBrush(Rgb(art.accent));
    painter.drawEllipse(centre + QPointF(-w * 0.24, lift), w * 0.2, h * 0.13);
    painter.drawEllipse(centre + QPointF(w * 0.24, lift), w * 0.2, h * 0.13);
    painter.setBrush(Rgb(art.body));
    painter.drawEllipse(centre, w * 0.09, h * 0.2);
    DrawHead(painter, centre + QPointF(dir.x() * w * 0.1, -h * 0.17 + dir.y() * h * 0.05), w * 0.09, dir, art);
}

// Format_RGB32 carries no alpha, in line with the GIF having no transparency. facing must be 0 to
// 5, which CritterGif checks before any frame is drawn.
QImage DrawFrame(const SampleArt& art, int facing, int frame)
{
    QImage image(art.width, art.height, QImage::Format_RGB32);
    image.fill(Rgb(kBackground));
    QPainter painter(&image);
    const QPointF dir = kFacing[static_cast<size_t>(facing)];
    painter.setPen(Qt::NoPen);
    painter.setBrush(Rgb(kShadow));
    painter.drawEllipse(QPointF(art.width / 2.0, art.height - 8.0), art.width * 0.3, 4.0);
    switch (art.figure) {
    case Figure::Biped: DrawBiped(painter, art, dir); break;
    case Figure::Beast: DrawBeast(painter, art, dir); break;
    case Figure::Flyer: DrawFlyer(painter, art, dir, frame); break;
    }
    DrawCompass(painter, dir);
    // The digit starts 12 pixels from the right edge and is 9 pixels wide at scale 3, leaving a
    // 3-pixel margin; facing 2 draws '2'.
    DrawGlyph(painter, static_cast<char>('0' + facing), art.width - 12, 4, 3, kOutline);
    // Painting ends before the image is returned, so every stroke is in it.
    painter.end();
    return image;
}

}  // namespace

const std::vector<SampleArt>& SampleArts() { return kArts; }

// Every art is listed, including the one without pictures, in kArts order, each name followed by
// CR LF.
std::string PictureListText()
{
    std::string text;
    for (const auto& art : kArts)
        text += art.name + "\r\n";
    return text;
}

// The eight palette entries are every colour DrawFrame uses for this art. An animated art gets two
// frames shown for kFrameDelay each; any other art gets one still frame with delay 0.
std::string CritterGif(const SampleArt& art, int facing)
{
    if (facing < 0 || facing > 5)
        throw platform::Error("Facing out of range: " + std::to_string(facing));
    const std::vector<uint32_t> palette = {kBackground, kOutline, kShadow, art.body,
                                           art.accent,  kWhite,   kArrow,  Darker(art.body)};
    std::vector<QImage> frames;
    for (int frame = 0; frame < (art.animated ? 2 : 1); ++frame)
        frames.push_back(DrawFrame(art, facing, frame));
    return EncodeGif(frames, palette, art.animated ? kFrameDelay : 0);
}

// On the 64-pixel card, a white square starts at (6, 6) with a 2-pixel outline. The '?' at scale 6
// is 18 by 30 pixels and is placed at (23, 17) to centre it. The three palette entries are exactly
// the colours drawn.
std::string PlaceholderGif()
{
    constexpr int kSize = 64;
    const std::vector<uint32_t> palette = {0xD0D0D0, kOutline, kWhite};
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Rgb(palette[0]));
    QPainter painter(&image);
    painter.setPen(QPen(Rgb(kOutline), 2));
    painter.setBrush(Rgb(kWhite));
    painter.drawRect(6, 6, kSize - 13, kSize - 13);
    DrawGlyph(painter, '?', (kSize - 18) / 2, (kSize - 30) / 2, 6, kOutline);
    painter.end();
    return EncodeGif({image}, palette);
}

// The list comes first and the placeholder last. With these 14 arts, 13 have pictures, giving 1 +
// 13 × 6 + 1 = 80 entries, named like scavngr.frm-0.gif.
std::vector<std::pair<std::string, std::string>> PictureArchiveEntries()
{
    std::vector<std::pair<std::string, std::string>> entries = {{"gif_critters.lst", PictureListText()}};
    for (const auto& art : kArts) {
        if (!art.hasPictures)
            continue;
        for (int facing = 0; facing < 6; ++facing)
            entries.emplace_back(art.name + "-" + std::to_string(facing) + ".gif", CritterGif(art, facing));
    }
    entries.emplace_back("reservAA.gif", PlaceholderGif());
    return entries;
}

}  // namespace sample
