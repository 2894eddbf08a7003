// Every text of the window fits its control with the font the control has: the captions of the
// labels, and the text of every box a load fills, for every critter of the sample data and (all
// but the free-text name) of the corpus. Self-sizing labels keep clear of the controls beside them.
#include "tests/editor_ui/form_fixture.h"

#include "msgconv/core/conversion.h"
#include "platform/controls.h"
#include "platform/form_builder.h"
#include "platform/list_view.h"
#include "sample/lib/sample_folder.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <filesystem>

using testsupport::FormTest;

namespace {

// Room for text in a one-line box: its contents without the frame, the text margins and the two
// pixels Qt keeps free on either side.
int TextRoom(const QLineEdit& box)
{
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.rect();
    option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    const QMargins margins = box.textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2;
}

class TextFitTest : public FormTest {
protected:
    // Every label's caption and every filled, visible box's text, checked for the shown critter;
    // `skip` names a box left out.
    void CheckTexts(const std::string& what, const QString& skip = {})
    {
        for (auto* box : form->findChildren<platform::EditBox*>()) {
            if (!box->isVisible() || box->text().isEmpty() || box->objectName() == skip)
                continue;
            EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(box->text()), TextRoom(*box))
                << what << ": " << box->objectName().toStdString() << " \"" << box->text().toStdString() << "\"";
        }
        for (auto* label : form->findChildren<platform::Label*>()) {
            if (!label->isVisible() || label->wordWrap())
                continue;
            const int room = label->contentsRect().width() - 2 * label->margin();
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), room)
                << what << ": " << label->objectName().toStdString();
        }
    }

    // Selects every row of the shown game's list and checks the texts of each critter.
    void CheckEveryCritter(const char* game, const QString& skip = {})
    {
        auto* list = Get<platform::ListView>("ListViewFiles");
        ASSERT_GT(list->rowCount(), 0) << game;
        for (int i = 0; i < list->rowCount(); ++i) {
            list->selectRow(i);
            ASSERT_FALSE(form->CurrentFile.empty()) << game << " row " << i;
            CheckTexts(form->CurrentFile, skip);
        }
        EXPECT_TRUE(boxes.errors.empty());
    }

    void PickFallout1()
    {
        QRadioButton* fallout1 = Get<platform::RadioGroup>("RadioGroup1")->button(0);
        QTest::mouseClick(fallout1, Qt::LeftButton, {}, QPoint(8, fallout1->height() / 2));
    }

    static bool WindowsFontsPresent()
    {
        return QFileInfo::exists(QString::fromLatin1(platform::kWindowsFontFolder) + "/ms_sans_serif.ttf");
    }
};

}  // namespace

TEST_F(TextFitTest, SampleCrittersShowEveryTextWhole)
{
    if (!WindowsFontsPresent())
        GTEST_SKIP() << "fonts-wine is not installed (scripts/install-deps installs it)";
    sample::BuildSampleProgramFolder(dir.path());
    Open();
    CheckEveryCritter("FO2");
    PickFallout1();
    CheckEveryCritter("FO1");
}

TEST_F(TextFitTest, SelfSizingLabelsKeepClearOfTheirNeighbours)
{
    if (!WindowsFontsPresent())
        GTEST_SKIP() << "fonts-wine is not installed (scripts/install-deps installs it)";
    Open();
    const auto controls = form->findChildren<QWidget*>();
    for (auto* label : form->findChildren<platform::Label*>()) {
        if (!label->isVisible() || !label->autoSize())
            continue;  // fixed-size labels may touch their boxes, as designed
        for (QWidget* other : controls) {
            if (other == label || other->parentWidget() != label->parentWidget() || !other->isVisible() ||
                other->objectName().isEmpty())
                continue;
            EXPECT_FALSE(label->geometry().intersects(other->geometry()))
                << label->objectName().toStdString() << " runs into " << other->objectName().toStdString();
        }
    }
}

TEST_F(TextFitTest, CorpusCrittersShowEveryTextWhole)
{
    const std::string corpus = testsupport::CorpusDir();
    if (corpus.empty())
        GTEST_SKIP() << "no corpus beside the project";
    if (!WindowsFontsPresent())
        GTEST_SKIP() << "fonts-wine is not installed (scripts/install-deps installs it)";
    // The sample's picture archive; the real prototypes and their names in FO2.
    sample::BuildSampleProgramFolder(dir.path());
    std::filesystem::remove_all(dir / "FO2");
    testsupport::MakeDirs(dir / "FO2");
    for (const auto& entry : std::filesystem::directory_iterator(corpus + "/fo2/proto"))
        std::filesystem::copy_file(entry.path(), dir / ("FO2/" + entry.path().filename().string()));
    msgconv::ConvertMsgToIni(corpus + "/fo2/pro_crit.msg", dir / "FO2/pro_crit.ini");
    Open();
    // A name is the modder's own text, of any length: its box scrolls.
    CheckEveryCritter("FO2", "EditCritterName");
}
