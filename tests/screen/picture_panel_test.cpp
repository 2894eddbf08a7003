// The picture panel on a real X server: every change of the shown picture reaches the screen.
#include "tests/editor_ui/form_fixture.h"
#include "tests/screen/screen_support.h"

#include "platform/picture_box.h"
#include "sample/lib/pictures.h"
#include "sample/lib/sample_folder.h"

#include <QBuffer>
#include <QImageReader>
#include <QStyle>
#include <QToolButton>

using testsupport::FormTest;
using testsupport::OnScreen;
using testsupport::ShownSoon;

namespace {

// Opens the editor form on a freshly built sample folder and checks the picture panel against
// pixels grabbed from the X server.
class PicturePanelTest : public FormTest {
protected:
    void SetUp() override
    {
        sample::BuildSampleProgramFolder(dir.path());
        Open();
        // Grabs read the window's real pixels only once it is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        image = Get<platform::PictureBox>("Image1");
    }

    // Frame `frame` of the sample picture that the shown art and facing stand for.
    QImage Expected(int frame = 0) const
    {
        const sample::SampleArt& art = sample::SampleArts().at(size_t(form->ArtIndex));
        // Art without pictures shows the placeholder; other art shows the critter picture for the
        // current facing.
        const std::string gif =
            art.hasPictures ? sample::CritterGif(art, form->PictureDirection) : sample::PlaceholderGif();
        QByteArray bytes(gif.data(), qsizetype(gif.size()));
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer, "gif");
        QImage picture;
        // Each read moves one frame on, so Expected(1) reads twice and keeps the second frame.
        for (int i = 0; i <= frame; ++i)
            picture = reader.read();
        // The screen grab is RGB32 too, so pixel() values compare directly.
        return picture.convertToFormat(QImage::Format_RGB32);
    }

    // Pixels of the picture, centred in Image1, that the screen shows otherwise; the facing
    // buttons lying over the picture are left out.
    int Mismatches(const QImage& picture) const
    {
        const QImage shown = OnScreen(*image);
        // The expected picture lies centred in Image1's contents rectangle.
        const QRect at = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, picture.size(), image->contentsRect());
        QList<QRect> covered;
        for (const char* name : {"SpeedButton20", "SpeedButton21"}) {
            const auto* button = testsupport::Named<QToolButton>(*form, name);
            // The button's position is mapped from its parent into Image1's coordinates, the space
            // that p is in.
            covered << QRect(image->mapFrom(button->parentWidget(), button->pos()), button->size());
        }
        int wrong = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QPoint p = at.topLeft() + QPoint(x, y);
                // A pixel under a facing button is never counted; any other pixel counts when it
                // lies outside the grab or differs.
                if (std::none_of(covered.begin(), covered.end(), [&](const QRect& r) { return r.contains(p); }) &&
                    (!shown.rect().contains(p) || shown.pixel(p) != picture.pixel(x, y)))
                    ++wrong;
            }
        return wrong;
    }

    bool Shows(const QImage& picture) const
    {
        // ShownSoon keeps checking for up to five seconds, so a delayed paint or a later animation
        // frame can still arrive.
        return ShownSoon([&] { return Mismatches(picture) == 0; });
    }

    // Selects, by clicks, the first row whose prototype has that art index.
    void ShowArt(int artIndex)
    {
        // Clicking stops at the first matching row; when no row matches, the assertion after the
        // loop fails.
        for (int i = 0; i < List()->rowCount() && form->ArtIndex != artIndex; ++i)
            ClickRow(i);
        ASSERT_EQ(form->ArtIndex, artIndex);
    }

    platform::PictureBox* image = nullptr;
};

// Gives the index of the first sample art the predicate accepts, or -1; every caller asserts that
// one was found.
int ArtWhere(bool (*wanted)(const sample::SampleArt&))
{
    const auto& arts = sample::SampleArts();
    for (size_t i = 0; i < arts.size(); ++i)
        if (wanted(arts[i]))
            return int(i);
    return -1;
}

}  // namespace

TEST_F(PicturePanelTest, ARowChangeAndTheFacingButtonsReachTheScreen)
{
    EXPECT_TRUE(Shows(Expected())) << "first row, art " << form->ArtIndex;
    const int first = form->ArtIndex;

    QTest::keyClick(List(), Qt::Key_Down);
    // The next row must show other art, or the panel would not need repainting.
    ASSERT_NE(form->ArtIndex, first);
    EXPECT_TRUE(Shows(Expected())) << "after Down, art " << form->ArtIndex;

    // Each click must change the facing. Two clicks one way and one back exercise both buttons.
    for (const char* button : {"SpeedButton21", "SpeedButton21", "SpeedButton20"}) {
        const int facing = form->PictureDirection;
        QTest::mouseClick(Get(button), Qt::LeftButton);
        ASSERT_NE(form->PictureDirection, facing);
        EXPECT_TRUE(Shows(Expected())) << button << " to facing " << form->PictureDirection;
    }
}

TEST_F(PicturePanelTest, ThePlaceholderReachesTheScreen)
{
    const int withoutPictures = ArtWhere([](const sample::SampleArt& art) { return !art.hasPictures; });
    ASSERT_GE(withoutPictures, 0);
    ShowArt(withoutPictures);
    EXPECT_TRUE(Shows(Expected()));
}

TEST_F(PicturePanelTest, EveryFrameOfAnAnimationReachesTheScreen)
{
    const int animated = ArtWhere([](const sample::SampleArt& art) { return art.animated && art.hasPictures; });
    ASSERT_GE(animated, 0);
    ShowArt(animated);
    // A single frame would make the three checks below the same.
    ASSERT_GT(image->frameCount(), 1);
    // The frames take turns: each of them appears on the screen.
    EXPECT_TRUE(Shows(Expected(1)));
    EXPECT_TRUE(Shows(Expected(0)));
    // Frame 1 must come back after frame 0, so the frames keep changing rather than stopping.
    EXPECT_TRUE(Shows(Expected(1)));
}
