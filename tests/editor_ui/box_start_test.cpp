// Texts wider than their boxes: what the program writes is shown from its first character, by
// every path that writes boxes; what the user types keeps the caret where the typing put it.
#include "tests/editor_ui/form_fixture.h"

#include "editor/core/critter_schema.h"
#include "tests/support/big_endian.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QPushButton>

#include <functional>

using testsupport::FormTest;
using testsupport::kFocused;

namespace {

int32_t Offset(editor::Field field) { return editor::ProtoFieldOf(field).offset; }

// A critter whose extra EMP resistance, base and extra hit points and gambling extra are all
// wider than their boxes.
std::string WideCritter(size_t size)
{
    using namespace editor;
    std::string bytes(size, '\0');
    testsupport::PutBigEndian(bytes, Offset(Field::TextId), 150);
    for (const auto& primary : kPrimaryStats)
        testsupport::PutBigEndian(bytes, Offset(BaseField(RowOf(primary.stat))), 5);
    testsupport::PutBigEndian(bytes, Offset(ExtraField(RowOf(DamageType::Emp, DamageKind::Resistance))), 1000);
    testsupport::PutBigEndian(bytes, Offset(BaseField(RowOf(DerivedStat::HitPoints))), 2147483000);
    testsupport::PutBigEndian(bytes, Offset(ExtraField(RowOf(DerivedStat::HitPoints))), -2000000);
    testsupport::PutBigEndian(bytes, Offset(ExtraField(RowOf(Skill::Gambling))), -2000000);
    return bytes;
}

class BoxStartTest : public FormTest {
protected:
    void SetUp() override
    {
        WriteOnePictureArchive();
        for (const auto& [game, size] : {std::pair{"FO1", 412}, {"FO2", 416}}) {
            testsupport::MakeDirs(dir / game);
            testsupport::WriteFile(dir / (std::string(game) + "/pro_crit.ini"), "[Description]\r\n150=Alpha\r\n");
            for (const char* file : {"/00000001.pro", "/00000002.pro"})
                testsupport::WriteFile(dir / (game + std::string(file)), WideCritter(size_t(size)));
        }
    }

    void Click(const char* button) { QTest::mouseClick(Get<QPushButton>(button), Qt::LeftButton); }

    // Replaces the box's text by typing, as a user does.
    void Type(const char* box, const QString& text)
    {
        ClickInto(box);
        QTest::keyClick(kFocused, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(kFocused, Qt::Key_Delete);
        QTest::keyClicks(kFocused, text);
    }

    // Every box but the focused one looks as a fresh box of its kind showing its text from the
    // first character: the box's next paint is grabbed, as the screen would show it.
    void ExpectShownFromStart()
    {
        for (platform::EditBox* box : form->findChildren<platform::EditBox*>()) {
            if (!box->isVisible() || box->hasFocus())
                continue;
            QLineEdit fresh(box->text(), box->parentWidget());
            fresh.setGeometry(box->geometry());
            fresh.setFont(box->font());
            fresh.setPalette(box->palette());
            fresh.setEnabled(box->isEnabled());
            fresh.setReadOnly(box->isReadOnly());
            fresh.setCursorPosition(0);
            EXPECT_TRUE(box->grab().toImage() == fresh.grab().toImage())
                << box->objectName().toStdString() << " \"" << box->text().toStdString() << "\"";
        }
    }
};

TEST_F(BoxStartTest, EveryPathShowsWrittenTextsFromTheirFirstCharacter)
{
    // Each path on a fresh window: what leads to it, then the writes it makes.
    const struct {
        const char* path;
        std::function<void()> leadIn;
        std::function<void()> writes;
    } paths[] = {
        {"load of a critter with the same values", [] {}, [&] { ClickRow(1); }},
        {"stepper", [] {}, [&] { Click("BitBtn16"); }},
        {"cascade", [] {}, [&] { Type("EditExtraLU", "2"); }},
        {"Cancel", [&] { Click("BitBtn16"); }, [&] { Click("BitBtnCancel"); }},
        {"Save", [&] { Click("BitBtn16"); }, [&] { Click("BitBtnSave"); }},
        {"Cancel after a longer typed text",
         [&] {
             Type("EditExtraHP", "-2000000000000000000");
             Edit("EditExtraHP")->grab();  // shown, scrolled to its end
         },
         [&] { Click("BitBtnCancel"); }},
        {"game switch", [] {}, [&] { ChooseGame(0); }},
    };
    for (const auto& p : paths) {
        SCOPED_TRACE(p.path);
        form.reset();
        Open();
        platform::EditBox* emp = Edit("EditCritterDRemp");
        ASSERT_GE(QFontMetrics(emp->font()).horizontalAdvance(emp->text()), emp->width());  // wider than its room
        p.leadIn();
        p.writes();
        ExpectShownFromStart();
        EXPECT_EQ(emp->text(), "1000 %");
        EXPECT_TRUE(boxes.errors.empty());
    }
}

TEST_F(BoxStartTest, TypingKeepsTheCaretWhereItPutIt)
{
    const struct {
        const char* box;
        const char* typed;
        const char* pasted;
        const char* expected;
    } cases[] = {
        {"EditExtraHP", "-1234567890", "", "-1234567890"},
        {"EditExtraST", "1234", "", "123"},               // the fourth character is refused
        {"EditExtraST", "", "98765", "987"},              // a paste keeps what fits the limit
        {"EditSkillGamblingExtra", "1", "2345", "1234"},  // after typed characters
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box + std::string(" ") + c.typed + c.pasted);
        Type(c.box, c.typed);
        QApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(kFocused, Qt::Key_V, Qt::ControlModifier);
        platform::EditBox* box = Edit(c.box);
        ASSERT_EQ(box->text(), c.expected);
        EXPECT_EQ(box->cursorPosition(), box->text().size());
        box->grab();  // painted: the text scrolled to the caret, which shows within the box
        EXPECT_TRUE(box->contentsRect().contains(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center()));
    }
}

}  // namespace
