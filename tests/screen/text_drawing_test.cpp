// Texts on a real X server: list rows leave room for their descenders, bold captions are bold,
// a text wider than its box shows from its first character.
#include "tests/editor_ui/form_fixture.h"
#include "tests/screen/screen_support.h"

#include "editor/core/critter_schema.h"
#include "msgconv/ui/main_window.h"
#include "platform/form_builder.h"
#include "platform/list_view.h"
#include "sample/lib/sample_folder.h"
#include "tests/support/big_endian.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>

#include <filesystem>

using testsupport::FormTest;
using testsupport::OnScreen;
using testsupport::ShownSoon;

namespace {

bool WindowsFontsPresent()
{
    return QFileInfo::exists(QString::fromLatin1(platform::kWindowsFontFolder) + "/tahomabd.ttf");
}

bool IsInk(QRgb pixel) { return qGray(pixel) < 128; }

// The first and the last line of `image` within `area` that hold ink; {-1, -1} for none.
std::pair<int, int> InkLines(const QImage& image, const QRect& area)
{
    std::pair<int, int> lines{-1, -1};
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (IsInk(image.pixel(x, y))) {
                if (lines.first < 0)
                    lines.first = y;
                lines.second = y;
                break;
            }
    return lines;
}

// The darkness of the whole picture, summed over its pixels.
long Darkness(const QImage& image)
{
    long sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += 255 - qGray(image.pixel(x, y));
    return sum;
}

// The ink of the button's caption on screen in `font`: the button's darkness less its darkness
// without a caption.
long CaptionInk(QPushButton& button, const QFont& font)
{
    const QString caption = button.text();
    button.setFont(font);
    const long withCaption = Darkness(OnScreen(button));
    button.setText({});
    const long without = Darkness(OnScreen(button));
    button.setText(caption);
    return withCaption - without;
}

// Bold captions draw heavier strokes than the same captions set regular.
void ExpectBoldCaptions(QWidget& window, const std::vector<const char*>& names)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto* button = testsupport::Named<QPushButton>(window, name);
        const QFont bold = button->font();
        ASSERT_TRUE(bold.bold());
        QFont regular = bold;
        regular.setBold(false);
        const long boldInk = CaptionInk(*button, bold);
        const long regularInk = CaptionInk(*button, regular);
        button->setFont(bold);
        EXPECT_GT(regularInk, 0);
        EXPECT_GT(boldInk * 4, regularInk * 5) << "bold " << boldInk << ", regular " << regularInk;
    }
}

class TextDrawingTest : public FormTest {
protected:
    void SetUp() override
    {
        if (!WindowsFontsPresent())
            GTEST_SKIP() << "fonts-wine is not installed (scripts/install-deps installs it)";
        sample::BuildSampleProgramFolder(dir.path());
        Open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
};

}  // namespace

TEST_F(TextDrawingTest, ListRowsLeaveRoomForTheirDescenders)
{
    platform::ListView* list = List();
    const QFontMetrics metrics(list->font());
    // A row that is not selected, with a descender in its name.
    int index = -1;
    for (int i = 0; i < list->rowCount() && index < 0; ++i)
        if (!list->row(i)->isSelected() && list->row(i)->text(1).contains(QRegularExpression("[gjpqy]")))
            index = i;
    ASSERT_GE(index, 0);
    QTreeWidgetItem* row = list->row(index);
    const QRect cell = list->visualItemRect(row).intersected(list->visualRect(list->indexFromItem(row, 1)));
    EXPECT_GE(cell.height(), metrics.height() + 2);

    // The name as the font draws it, and on screen within its cell: the same lines of ink.
    const QString name = row->text(1);
    QImage alone(metrics.horizontalAdvance(name) + 4, metrics.height() + 8, QImage::Format_RGB32);
    alone.fill(Qt::white);
    QPainter painter(&alone);
    painter.setFont(list->font());
    painter.setPen(Qt::black);
    painter.drawText(2, 4 + metrics.ascent(), name);
    painter.end();
    const auto [aloneTop, aloneBottom] = InkLines(alone, alone.rect());

    const QImage shown = OnScreen(*list->viewport());
    const auto [shownTop, shownBottom] = InkLines(shown, cell.adjusted(2, 0, -2, 0));
    EXPECT_EQ(shownBottom - shownTop, aloneBottom - aloneTop) << name.toStdString();
    EXPECT_GT(shownTop, cell.top());
    EXPECT_LT(shownBottom, cell.bottom());  // clear of the grid line
}

TEST_F(TextDrawingTest, BoldCaptionsDrawHeavierStrokes) { ExpectBoldCaptions(*form, {"BitBtnSave", "BitBtnCancel"}); }

TEST(MarliskTextDrawing, BoldCaptionsDrawHeavierStrokes)
{
    if (!WindowsFontsPresent())
        GTEST_SKIP() << "fonts-wine is not installed (scripts/install-deps installs it)";
    msgconv::TForm1 form;
    form.show();
    ExpectBoldCaptions(form, {"BitBtnMsgToIni", "BitBtn2"});
}

TEST_F(FormTest, AWideTextReloadedByCancelShowsFromItsFirstCharacter)
{
    if (!WindowsFontsPresent())
        GTEST_SKIP() << "fonts-wine is not installed (scripts/install-deps installs it)";
    sample::BuildSampleProgramFolder(dir.path());
    // Every Fallout 2 sample critter gets an extra EMP resistance of 1000.
    const editor::Row emp = editor::RowOf(editor::DamageType::Emp, editor::DamageKind::Resistance);
    for (const auto& entry : std::filesystem::directory_iterator(dir / "FO2")) {
        if (entry.path().extension() != ".pro")
            continue;
        std::string bytes = testsupport::ReadFile(entry.path());
        testsupport::PutBigEndian(bytes, size_t(editor::ProtoFieldOf(editor::ExtraField(emp)).offset), 1000);
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
        testsupport::WriteFile(entry.path(), bytes);
    }
    Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTest::mouseClick(Get<QPushButton>("BitBtn16"), Qt::LeftButton);  // + on LK
    QTest::mouseClick(Get<QPushButton>("BitBtnCancel"), Qt::LeftButton);
    platform::EditBox* box = Edit("EditCritterDRemp");
    ASSERT_EQ(box->text(), "1000 %");
    ASSERT_GE(QFontMetrics(box->font()).horizontalAdvance(box->text()), box->width());  // wider than its room

    // What the box shows, and what a fresh box of the same looks shows in its place.
    const QImage shown = OnScreen(*box);
    QLineEdit fresh(box->text(), box->parentWidget());
    fresh.setGeometry(box->geometry());
    fresh.setFont(box->font());
    fresh.setPalette(box->palette());
    fresh.setEnabled(false);
    fresh.setCursorPosition(0);
    box->hide();
    fresh.show();
    EXPECT_TRUE(ShownSoon([&] { return OnScreen(fresh) == shown; }));
}
