// The widgets of the runtime layer: the properties the windows' handlers rely on.
#include "platform/controls.h"
#include "platform/edit_box.h"
#include "platform/errors.h"
#include "platform/form_builder.h"
#include "platform/list_view.h"
#include "tests/support/clicks.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace platform;

namespace {

// A null widget makes QTest send each key to whichever widget has focus.
QWidget* const kFocused = nullptr;  // keys go to the focused widget, as from a keyboard

// A shown, active top-level window for the widgets under test.
std::unique_ptr<QWidget> ActiveWindow()
{
    auto window = std::make_unique<QWidget>();
    window->resize(400, 300);
    window->show();
    window->activateWindow();
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions that return
    // void.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return window;
}

// Each character is sent as a click to the focused widget.
void Type(const QString& keys) { QTest::keyClicks(kFocused, keys); }

}  // namespace

// Setting the same text twice emits one textChanged. Typing then appends and emits a second one.
TEST(EditBox, ChangeEventOncePerChangeAndNoneForTheSameText)
{
    auto window = ActiveWindow();
    auto* box = new EditBox(window.get());
    box->show();
    box->setFocus();
    QSignalSpy changes(box, &QLineEdit::textChanged);

    box->setText("12");
    EXPECT_EQ(box->cursorPosition(), 0);  // shown from its start
    box->setText("12");
    EXPECT_EQ(changes.count(), 1);
    // Moving the cursor to the end without selecting makes the typed 3 append, giving "123".
    box->end(false);
    Type("3");
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.last().at(0).toString(), "123");
}

// The limit checks only the text that typing would produce. Text set by the program may exceed it
// and is kept. Example: "12345" with three Backspaces gives 1234, 123 and 12 (three changes). Then
// 8 gives 128 (four changes), and 9 is refused.
TEST(EditBox, TypingLimitBindsTheUserNotTheProgram)
{
    const struct {
        const char* programText;
        int selectFrom;  // -1: the cursor at the end, nothing selected
        int selectLength;
        const char* typed;  // \b is Backspace
        const char* expected;
        int changes;
    } cases[] = {
        {"", -1, 0, "1234", "123", 3},           // the fourth character is refused
        {"12345", -1, 0, "6", "12345", 0},       // a longer text the program wrote is kept whole
        {"12345", -1, 0, "\b9", "1234", 1},      // and may shrink but not grow back
        {"12345", -1, 0, "\b\b\b89", "128", 4},  // below the limit, typing stops at the limit
        {"-100", 1, 1, "2", "-100", 0},          // typing over a selection: still too long, refused
        {"-100", 1, 1, "\b", "-00", 1},          // deleting the selection is allowed
        {"-100", 1, 2, "7", "-70", 1},           // a result within the limit is taken
        {"-100", 0, 4, "5", "5", 1},             // over the whole text
        {"12345", 1, 1, "\b9", "1345", 1},       // a deletion, then the refused insertion
    };
    auto window = ActiveWindow();
    auto* box = new EditBox(window.get());
    // The limit is 3 characters for every case below.
    box->setTypingLimit(3);
    box->show();
    box->setFocus();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.programText) + " / " + c.typed);
        box->setText(c.programText);
        // setText is not cut to the limit.
        EXPECT_EQ(box->text(), c.programText);
        if (c.selectFrom < 0)
            box->end(false);
        else
            box->setSelection(c.selectFrom, c.selectLength);
        // The spy starts after setText, so only changes caused by typing are counted.
        QSignalSpy changes(box, &QLineEdit::textChanged);
        for (const QChar ch : QString(c.typed)) {
            if (ch == '\b')
                QTest::keyClick(kFocused, Qt::Key_Backspace);
            else
                QTest::keyClick(kFocused, ch.toLatin1());
        }
        EXPECT_EQ(box->text(), c.expected);
        EXPECT_EQ(changes.count(), c.changes);
    }
}

TEST(EditBox, PasteKeepsWhatFitsTheLimit)
{
    auto window = ActiveWindow();
    auto* box = new EditBox(window.get());
    box->setTypingLimit(3);
    box->show();
    box->setFocus();
    // One character typed leaves room for two more.
    Type("1");
    QApplication::clipboard()->setText("abcdef");
    QTest::keyClick(kFocused, Qt::Key_V, Qt::ControlModifier);
    // Only the first two pasted characters fit under the limit of 3.
    EXPECT_EQ(box->text(), "1ab");
    QSignalSpy changes(box, &QLineEdit::textChanged);
    // A second paste into a full box changes nothing and emits no textChanged.
    QTest::keyClick(kFocused, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "1ab");
    EXPECT_EQ(changes.count(), 0);
}

TEST(EditBox, KeyUpReachesTheBoxTabMovedTo)
{
    auto window = ActiveWindow();
    auto* first = new EditBox(window.get());
    auto* second = new EditBox(window.get());
    second->move(0, 30);
    first->show();
    second->show();
    first->setFocus();
    // keyUp reports the numeric code of the released key.
    QSignalSpy firstUps(first, &EditBox::keyUp);
    QSignalSpy secondUps(second, &EditBox::keyUp);

    QTest::keyClick(kFocused, Qt::Key_Tab);
    // Tab moves focus before the key is released, so the release reaches the second box.
    ASSERT_EQ(QApplication::focusWidget(), second);
    EXPECT_EQ(firstUps.count(), 0);
    ASSERT_EQ(secondUps.count(), 1);
    // Tab's code is 9.
    EXPECT_EQ(secondUps.at(0).at(0).toInt(), 9);

    // Shift+Tab back: the Tab key and then the Shift key are released in the first box.
    QTest::keyClick(kFocused, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(firstUps.count(), 2);
    EXPECT_EQ(firstUps.at(0).at(0).toInt(), 9);
    // Shift's code is 16, released after Tab.
    EXPECT_EQ(firstUps.at(1).at(0).toInt(), 16);

    // Auto-repeat releases are not key-ups.
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_5, Qt::NoModifier, "5", true);
    // The last argument marks the release as auto-repeat.
    QApplication::sendEvent(first, &repeat);
    EXPECT_EQ(firstUps.count(), 2);
}

// Keypad keys get their own codes: keypad 5 gives 101, and Minus gives 109 on the keypad but 189
// otherwise. Backtab and Tab both give 9. Shift+Exclam gives 49, the code of its digit key.
TEST(EditBox, VirtualKeyCodes)
{
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        int code;
    } cases[] = {
        {Qt::Key_Tab, Qt::NoModifier, 9},         {Qt::Key_Backtab, Qt::ShiftModifier, 9},
        {Qt::Key_Return, Qt::NoModifier, 13},     {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Backspace, Qt::NoModifier, 8},   {Qt::Key_Shift, Qt::ShiftModifier, 16},
        {Qt::Key_Control, Qt::NoModifier, 17},    {Qt::Key_Home, Qt::NoModifier, 36},
        {Qt::Key_Left, Qt::NoModifier, 37},       {Qt::Key_Down, Qt::NoModifier, 40},
        {Qt::Key_Delete, Qt::NoModifier, 46},     {Qt::Key_0, Qt::NoModifier, 48},
        {Qt::Key_A, Qt::NoModifier, 65},          {Qt::Key_Z, Qt::ShiftModifier, 90},
        {Qt::Key_F2, Qt::NoModifier, 113},        {Qt::Key_5, Qt::KeypadModifier, 101},
        {Qt::Key_Minus, Qt::KeypadModifier, 109}, {Qt::Key_Minus, Qt::NoModifier, 189},
        {Qt::Key_Exclam, Qt::ShiftModifier, 49},  {Qt::Key_Space, Qt::NoModifier, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(VirtualKeyCode(c.key, c.modifiers), c.code);
    }
}

// The value is red in the low byte, then green, then blue. Example: 11829835 is 0xB4824B, which
// gives blue 180, green 130 and red 75.
TEST(EditBox, ColourValuesHoldBlueInTheHighByte)
{
    const struct {
        uint32_t value;
        QColor colour;
    } cases[] = {
        {15793151, QColor(255, 251, 240)},  // cream
        {255, QColor(255, 0, 0)},
        {16711680, QColor(0, 0, 255)},
        {11829835, QColor(75, 130, 180)},
    };
    EditBox box;
    for (const auto& c : cases) {
        box.setColor(c.value);
        // The value set is the value read back.
        EXPECT_EQ(box.color(), c.value);
        // The base colour is set in all three palette groups, so inactive and disabled boxes show
        // it too.
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            EXPECT_EQ(box.palette().color(group, QPalette::Base), c.colour);
    }
}

namespace {

// Records each selectItem signal as "+name" for a selection or "-name" for a deselection, using
// the row's first column.
struct SelectionLog {
    explicit SelectionLog(ListView& list)
    {
        QObject::connect(&list, &ListView::selectItem, [this](QTreeWidgetItem* row, bool on) {
            events.push_back((on ? "+" : "-") + row->text(0).toStdString());
        });
    }
    // Returns the events so far and empties the log, so each check sees only what followed the
    // previous one.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    std::vector<std::string> events;
};

std::unique_ptr<ListView> FilledList(QWidget* window)
{
    auto list = std::make_unique<ListView>(window);
    list->setGeometry(0, 0, 300, 200);
    // The third argument decides the resize mode: true gives a fixed column, as the WholeRows test
    // checks.
    list->addColumn("File Name", 85, true);
    list->addColumn("Item Name", 143, false);
    // Rows are added as b, c, a. Sorting puts a.pro at row 0, b.pro at row 1 and c.pro at row 2.
    for (const char* name : {"b.pro", "c.pro", "a.pro"})
        list->addRow({name, "x"});
    list->show();
    return list;
}

}  // namespace

TEST(ListView, RowsStaySortedByCaption)
{
    ListView list;
    list.addColumn("File Name", 85, true);
    const QStringList captions = {"00000112.pro", "Zeta.pro", "alpha.pro", "00000002.pro", "beta.pro", "Alpha.pro"};
    for (const QString& caption : captions)
        list.addRow({caption});
    QStringList expected = captions;
    // A stable sort keeps captions that compare equal in the order they were added, matching the
    // list's own insertion.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    QStringList shown;
    for (int i = 0; i < list.rowCount(); ++i)
        shown << list.row(i)->text(0);
    EXPECT_EQ(shown, expected);
}

TEST(ListView, SelectionAndDeselectionReachTheHandlerOnceEach)
{
    auto window = ActiveWindow();
    auto list = FilledList(window.get());
    SelectionLog log(*list);
    using Events = std::vector<std::string>;

    testsupport::ClickRow(list.get(), 0);
    // Row 0 is a.pro after sorting.
    EXPECT_EQ(log.Take(), (Events{"+a.pro"}));
    testsupport::ClickRow(list.get(), 2);
    // Selecting another row emits the old row's deselection first, then the new row's selection.
    EXPECT_EQ(log.Take(), (Events{"-a.pro", "+c.pro"}));
    testsupport::ClickRow(list.get(), 2);
    // Clicking the row already selected emits nothing.
    EXPECT_EQ(log.Take(), Events{});
    testsupport::ClickRow(list.get(), 2, Qt::ControlModifier);
    // Control-click on the selected row deselects it.
    EXPECT_EQ(log.Take(), (Events{"-c.pro"}));

    // A selection made by the program is reported like a click and also makes the row current.
    list->selectRow(1);
    EXPECT_EQ(log.Take(), (Events{"+b.pro"}));
    EXPECT_EQ(list->currentItem(), list->row(1));
    list->selectRow(0);
    EXPECT_EQ(log.Take(), (Events{"-b.pro", "+a.pro"}));
    EXPECT_EQ(list->selectedItems().size(), 1);

    // Removing the rows is no deselection.
    list->clearRows();
    EXPECT_EQ(log.Take(), Events{});
    list->addRow({"d.pro"});
    list->selectRow(0);
    // deselectAll reports the row it deselects.
    list->deselectAll();
    EXPECT_EQ(log.Take(), (Events{"+d.pro", "-d.pro"}));
}

TEST(ListView, WholeRowsAndAFixedFirstColumn)
{
    ListView list;
    list.addColumn("File Name", 85, true);
    list.addColumn("Item Name", 143, false);
    // Only one whole row is selected at a time, and cells cannot be edited.
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(list.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(list.header()->sectionSize(0), 85);
    EXPECT_EQ(list.header()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(list.header()->sectionResizeMode(1), QHeaderView::Interactive);
}

TEST(ComboBox, OnlyTheUsersPickIsAChange)
{
    auto window = ActiveWindow();
    auto* combo = new ComboBox(window.get());
    combo->addItems({"Male", "Female"});
    combo->show();
    combo->setFocus();
    QSignalSpy changes(combo, &ComboBox::change);

    // Index changes made by the program emit no change.
    combo->setCurrentIndex(1);
    combo->setCurrentIndex(0);
    EXPECT_EQ(changes.count(), 0);
    // The Down key moves the focused combo from 0 to 1, which counts as the user's pick.
    QTest::keyClick(kFocused, Qt::Key_Down);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(changes.count(), 1);
}

TEST(RadioGroup, ClickOnlyWhenTheUserChecksAnotherItem)
{
    auto window = ActiveWindow();
    auto* group = new RadioGroup(window.get());
    group->setGeometry(0, 0, 200, 100);
    group->setItems({"one", "two"});
    group->setItemIndex(1);
    group->show();
    QCoreApplication::processEvents();  // lays the buttons out
    QSignalSpy clicks(group, &RadioGroup::click);

    // The program's index changes emit no click, even though they move the check.
    group->setItemIndex(0);
    group->setItemIndex(1);
    EXPECT_EQ(clicks.count(), 0);
    // Item 1 is already checked, so clicking it again is no click.
    testsupport::ClickItem(group, 1);
    EXPECT_EQ(clicks.count(), 0);
    // Checking a different item emits one click and moves the index to 0.
    testsupport::ClickItem(group, 0);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(group->itemIndex(), 0);
    EXPECT_TRUE(group->button(0)->isChecked());
}

TEST(FormBuilder, BuildsNamedControlsThatKeepTheirPlace)
{
    QWidget form;
    auto* client = new QWidget(&form);
    FormBuilder builder(&form, client, QSize(200, 100));
    // Each entry gives kind, name, x, y, width, height, caption and flags. The label names "Frame"
    // as its parent.
    builder.Add({
        {Kind::Edit, "Box", 10, 5, 35, 21, "7", kReadOnly | kDisabled},
        {Kind::Panel, "Frame", 60, 5, 50, 50},
        {.kind = Kind::Label, .name = "Caption", .x = 2, .y = 3, .w = 40, .h = 17, .caption = "Hi", .parent = "Frame"},
        {Kind::ListView, "List", 120, 10, 70, 80, "", kAnchorBottom},
    });
    // Control finds a control by name and casts it to the type asked for.
    auto* box = builder.Control<EditBox>("Box");
    EXPECT_EQ(box->objectName(), "Box");
    EXPECT_EQ(box->geometry(), QRect(10, 5, 35, 21));
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(builder.Control<Label>("Caption")->parentWidget(), builder.Control<QWidget>("Frame"));
    // FindControl returns null when the named control is not of the type asked for; Find returns
    // null when the name is unknown.
    EXPECT_EQ(builder.FindControl<Label>("Box"), nullptr);
    EXPECT_EQ(builder.Find("Missing"), nullptr);
    // Control throws where FindControl would return null.
    EXPECT_THROW(builder.Control<Label>("Box"), Error);

    // Only the bottom-anchored control follows the height.
    form.show();
    // The client grows from 100 to 150 high. The list, at y 10 with height 80, had a 10-pixel
    // bottom margin. Keeping that margin gives a height of 150 − 10 − 10 = 130.
    client->resize(200, 150);
    EXPECT_EQ(builder.Control<QWidget>("List")->geometry(), QRect(120, 10, 70, 130));
    EXPECT_EQ(box->geometry(), QRect(10, 5, 35, 21));
}

TEST(FormBuilder, CheckMarksOfMenuItemsAreTheProgramsOnly)
{
    QWidget form;
    auto* client = new QWidget(&form);
    FormBuilder builder(&form, client, QSize(100, 100));
    QMenuBar bar;
    // Each entry gives parent menu, name, caption and flags, with an optional shortcut. The empty
    // parent puts "Menu" on the bar.
    builder.AddMenus(&bar, {
                               {"", "Menu", "Menu", kSubmenu},
                               {"Menu", "On", "On", kMenuCheckable},
                               {"Menu", "Off", "Off", kMenuCheckable | kMenuChecked},
                               {"Menu", "Save", "Save", kMenuDisabled, "F2"},
                           });
    auto* off = builder.Control<QAction>("Off");
    // Triggering the checked item leaves it checked, so only the program changes check marks.
    off->trigger();
    EXPECT_TRUE(off->isChecked());
    EXPECT_FALSE(builder.Control<QAction>("On")->isChecked());
    EXPECT_FALSE(builder.Control<QAction>("Save")->isEnabled());
    EXPECT_EQ(builder.Control<QAction>("Save")->shortcut(), QKeySequence(Qt::Key_F2));
    // The submenu holds the three items that name it as parent.
    EXPECT_EQ(builder.Control<QMenu>("Menu")->actions().size(), 3);
}
