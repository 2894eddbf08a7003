// The main window as designed: every control with its kind, place, size, states and caption, the
// menus, the list columns, the tab order, the typing limits and resizing.
#include "tests/editor_ui/form_fixture.h"

#include "platform/controls.h"
#include "platform/list_view.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>

#include <map>
#include <set>
#include <string_view>

using testsupport::FormTest;
using testsupport::kFocused;

namespace {

// Lists of the statistics, in the window's row order.
struct Stat {
    std::string label;
    std::string suffix;
};
// Seven primary statistics, whose boxes sit at y = 24 + 24·i: ST at 24, LU at 168. The label can
// differ from the suffix, as LK uses LU for its boxes.
const std::vector<Stat> kPrimary = {{"ST", "ST"},   {"PE", "PE"}, {"EN", "EN"}, {"CH", "CH"},
                                    {"INT", "INT"}, {"AG", "AG"}, {"LK", "LU"}};
// Object-name numbers of the plus and minus buttons for each primary statistic, in kPrimary order.
// ST gets BitBtn2 for plus and BitBtn5 for minus. The tab-order test walks them pair by pair in
// this same order.
const int kSteppers[7][2] = {{2, 5}, {6, 7}, {8, 9}, {10, 11}, {12, 13}, {14, 15}, {16, 17}};
// Ten derived statistics, in rows at y = 200 + 24·i. Unarmed and Melee here name EditUnarmed and
// the like, which are apart from the skill boxes EditSkillUnarmed.
const std::vector<Stat> kDerived = {{"Hit points", "HP"},
                                    {"AC", "AC"},
                                    {"Ac. points", "AP"},
                                    {"Carry weight", "CarryWeight"},
                                    {"Unarmed", "Unarmed"},
                                    {"Melee", "Melee"},
                                    {"Sequence", "Sequence"},
                                    {"Healing rate", "HealingRate"},
                                    {"Crit chance", "CriticalChance"},
                                    {"Better crit.", "BetterCriticals"}};
// Seven damage types, each with a DT and a DR row. The suffix is lower case in the box names, e.g.
// EditExtraDRemp.
const std::vector<Stat> kDamage = {{"N", "normal"},      {"L", "laser"}, {"F", "fire"},    {"P", "plasma"},
                                   {"EL", "electrical"}, {"EM", "emp"},  {"EX", "explode"}};
// Eighteen skills. Box names put the suffix after EditSkill and end in Base or Extra, e.g.
// EditSkillTrapsBase.
const std::vector<Stat> kSkills = {
    {"Small guns", "SmallGuns"}, {"Big guns", "BigGuns"},  {"Energy guns", "EnergyGuns"},
    {"Unarmed", "Unarmed"},      {"Melee", "Melee"},       {"Throwing", "Throwing"},
    {"First aid", "FirstAid"},   {"Doctor", "Doctor"},     {"Sneak", "Sneak"},
    {"Lockpick", "Lockpick"},    {"Steal", "Steal"},       {"Traps", "Traps"},
    {"Science", "Science"},      {"Repair", "Repair"},     {"Speech", "Speech"},
    {"Barter", "Barter"},        {"Gambling", "Gambling"}, {"Outdoorsman", "Outdoorsman"}};

// Name of a skill's total box: EditSkill plus the suffix. SmallGuns is the exception and gives
// EditSkillSmallguns with a lower-case g, so total names can't be built the way base and extra
// names are.
std::string SkillTotal(const Stat& skill)
{
    return skill.suffix == "SmallGuns" ? "EditSkillSmallguns" : "EditSkill" + skill.suffix;
}

// Bit flags for Expected::state. A missing bit means the opposite, so 0 is a disabled, writable,
// visible control.
enum State : unsigned { kEnabled = 1, kReadOnly = 2, kHidden = 4 };

// One control as the designed window should have it, looked up by its object name.
struct Expected {
    std::string name;
    // Checked with inherits(), so a subclass of the named class also passes.
    const char* kind;  // class name
    // Position and size relative to the control's parent, as QWidget::geometry gives them. Image1
    // and the two speed buttons are placed inside Panel11.
    QRect geometry;
    unsigned state;
    // Compared with CaptionOf: an edit box's text, or a combo box's items joined by '|'.
    QString caption;
};

// Kind of every statistic box. It also picks the rows whose names are counted against the window's
// real edit boxes.
constexpr const char* kEdit = "platform::EditBox";
constexpr const char* kButton = "QPushButton";

// The triplet kinds: total disabled, base disabled and read-only, extra enabled.
void AddTriplet(std::vector<Expected>& rows, const std::string& total, const std::string& base,
                const std::string& extra, int xTotal, int xBase, int xExtra, int y, bool baseReadOnly = true)
{
    // Total box: state 0, so disabled and not read-only.
    rows.push_back({total, kEdit, {xTotal, y, 35, 21}, 0, ""});
    // Base box: disabled, and read-only unless the caller passes false, as the damage rows do.
    rows.push_back({base, kEdit, {xBase, y, 35, 21}, baseReadOnly ? unsigned(kReadOnly) : 0u, ""});
    // Extra box, the only one of the three a user can type in.
    rows.push_back({extra, kEdit, {xExtra, y, 35, 21}, kEnabled, ""});
}

// Builds the full list: 20 fixed controls, then 42 damage boxes, 35 primary boxes and steppers, 30
// derived boxes and 54 skill boxes, 181 rows in all.
std::vector<Expected> ExpectedControls()
{
    std::vector<Expected> rows = {
        {"BitBtn_Search", kButton, {8, 8, 75, 25}, kEnabled, "Search"},
        {"Edit_Search", kEdit, {96, 8, 209, 21}, kEnabled, ""},
        {"CheckBox1", "QCheckBox", {176, 32, 129, 17}, kEnabled, "Search by Pid Number"},
        {"ListViewFiles", "platform::ListView", {8, 56, 321, 614}, kEnabled, ""},
        {"EditCritterName", kEdit, {352, 0, 145, 21}, 0, "EditCritterName"},
        {"Panel11", "QFrame", {352, 24, 141, 133}, kEnabled, ""},
        {"Image1", "platform::PictureBox", {2, 2, 137, 129}, kEnabled, ""},
        {"SpeedButton20", "QToolButton", {8, 106, 23, 22}, kEnabled, "<"},
        {"SpeedButton21", "QToolButton", {112, 106, 23, 22}, kEnabled, ">"},
        {"Edit1", kEdit, {352, 160, 137, 24}, kEnabled | kReadOnly, ""},
        {"EditIDNumber", kEdit, {352, 208, 57, 21}, kEnabled, "EditIDNumber"},
        {"EditCritterPID", kEdit, {416, 208, 81, 21}, kEnabled, ""},
        {"BitBtnSave", kButton, {344, 234, 81, 31}, 0, "SAVE"},
        {"BitBtnCancel", kButton, {432, 234, 81, 31}, 0, "CANCEL"},
        {"ComboBoxGender", "platform::ComboBox", {616, 448, 121, 21}, kEnabled, "Male|Female"},
        {"EditGender", kEdit, {616, 448, 35, 21}, kHidden, ""},
        {"EditBaseGender", kEdit, {664, 448, 35, 21}, kEnabled | kHidden, ""},
        {"EditExtraGender", kEdit, {704, 448, 35, 21}, kReadOnly | kHidden, ""},
        {"EditExpPoints", kEdit, {616, 480, 49, 21}, kEnabled, ""},
        {"RadioGroup1", "platform::RadioGroup", {768, 565, 201, 105}, kEnabled, "Choose Fallout game"},
    };
    // Damage rows stack 56 pixels per type, with DT above DR. For k = 1 (laser) the DT boxes sit
    // at y = 344 and the DR boxes at y = 368.
    for (int k = 0; k < 7; ++k) {
        const std::string& type = kDamage[size_t(k)].suffix;
        // Each const char* of the braced list becomes a std::string, so kind == "DT" compares
        // text.
        for (const std::string kind : {"DT", "DR"})
            AddTriplet(rows, "EditCritter" + kind + type, "EditBase" + kind + type, "EditExtra" + kind + type, 392, 432,
                       472, (kind == "DT" ? 288 : 312) + 56 * k, false);
    }
    for (int i = 0; i < 7; ++i) {
        const std::string& s = kPrimary[size_t(i)].suffix;
        const int y = 24 + 24 * i;
        AddTriplet(rows, "Edit" + s, "EditBase" + s, "EditExtra" + s, 616, 664, 704, y);
        // Plus button on the upper half of the row, 10 pixels high, between the total and base
        // boxes.
        rows.push_back({"BitBtn" + std::to_string(kSteppers[i][0]), kButton, {648, y, 15, 10}, kEnabled, "+"});
        // Minus button directly below it; for ST it sits at y = 34.
        rows.push_back({"BitBtn" + std::to_string(kSteppers[i][1]), kButton, {648, y + 10, 15, 10}, kEnabled, "-"});
    }
    for (int i = 0; i < 10; ++i) {
        const std::string& s = kDerived[size_t(i)].suffix;
        // Derived rows start below the primary ones: HP at y = 200, BetterCriticals at 416.
        AddTriplet(rows, "Edit" + s, "EditBase" + s, "EditExtra" + s, 616, 664, 704, 200 + 24 * i);
    }
    for (int i = 0; i < 18; ++i) {
        const Stat& skill = kSkills[size_t(i)];
        // Skill triplets form a third column at x 840, 888 and 928, in rows at 21 + 24·i: Small
        // guns at 21, Outdoorsman at 429.
        AddTriplet(rows, SkillTotal(skill), "EditSkill" + skill.suffix + "Base", "EditSkill" + skill.suffix + "Extra",
                   840, 888, 928, 21 + 24 * i);
    }
    return rows;
}

// Labels have no names of their own: caption and place, and the size where it is fixed.
struct ExpectedLabel {
    QString caption;
    // Compared exactly with QWidget::pos. Together with the caption it picks out the label.
    QPoint place;
    QSize size;  // empty: sized to its text
    // True when the label must show a sunken frame.
    bool sunken;
};

// Labels in the same rows as the boxes they name: damage labels at x 344, statistic labels at x
// 528, skill labels at x 764.
std::vector<ExpectedLabel> ExpectedLabels()
{
    std::vector<ExpectedLabel> labels = {
        {"ID number", {352, 184}, {57, 21}, true},
        {"PID number", {416, 184}, {81, 21}, true},
        {"Total", {392, 271}, {33, 17}, false},
        {"Base", {432, 271}, {33, 17}, false},
        {"Extra", {472, 271}, {33, 17}, false},
        {"Total", {616, 8}, {}, false},
        {"Base", {664, 8}, {}, false},
        {"Extra", {712, 8}, {}, false},
        {"Total", {840, 8}, {}, false},
        {"Base", {888, 8}, {}, false},
        {"Extra", {928, 8}, {}, false},
        {"Gender", {528, 448}, {73, 21}, true},
        {"Exp pts", {528, 480}, {73, 21}, true},
    };
    for (int k = 0; k < 7; ++k) {
        const QString prefix = QString::fromStdString(kDamage[size_t(k)].label);
        // The caption joins the short damage label and the kind, e.g. EM_DT at y = 288 + 56·5 =
        // 568.
        labels.push_back({prefix + "_DT", {344, 288 + 56 * k}, {49, 21}, true});
        labels.push_back({prefix + "_DR", {344, 312 + 56 * k}, {49, 21}, true});
    }
    for (int i = 0; i < 7; ++i)
        labels.push_back({QString::fromStdString(kPrimary[size_t(i)].label), {528, 24 + 24 * i}, {73, 21}, true});
    for (int i = 0; i < 10; ++i)
        labels.push_back({QString::fromStdString(kDerived[size_t(i)].label), {528, 200 + 24 * i}, {73, 21}, true});
    for (int i = 0; i < 18; ++i)
        labels.push_back({QString::fromStdString(kSkills[size_t(i)].label), {764, 24 + 24 * i}, {}, false});
    return labels;
}

// Text the tests treat as a control's caption. The casts are tried in order, so a widget that
// matches an earlier kind never reaches a later one. Every QAbstractButton kind gives its text,
// check boxes and tool buttons included. Anything else, such as a frame or picture, gives an empty
// string.
QString CaptionOf(QWidget* control)
{
    if (auto* box = qobject_cast<QLineEdit*>(control))
        return box->text();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(control))
        return group->title();
    // Combo boxes have no caption of their own, so every item text is joined with '|': two items
    // give "Male|Female".
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items.join('|');
    }
    return {};
}

}  // namespace

// Checks each listed control by name for kind, geometry, enabled and hidden state, read-only state
// and caption. It then checks that the window holds no other edit boxes, and the start-up choices
// of the game group, gender and check box.
TEST_F(FormTest, EveryControlAsDesigned)
{
    Open();
    for (const Expected& row : ExpectedControls()) {
        SCOPED_TRACE(row.name);
        // Find rather than Get, so a missing control fails this row under its trace instead of
        // raising.
        QWidget* control = Find<QWidget>(row.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->objectName().toStdString(), row.name);
        EXPECT_TRUE(control->inherits(row.kind)) << control->metaObject()->className();
        EXPECT_EQ(control->geometry(), row.geometry);
        EXPECT_EQ(control->isEnabled(), bool(row.state & kEnabled));
        // Visibility is judged relative to the form, so only hidden flags on the control and its
        // parents below the form count.
        EXPECT_EQ(control->isVisibleTo(form.get()), !(row.state & kHidden));
        // Read-only is checked only for line edits. For other kinds the kReadOnly bit is not
        // looked at.
        if (auto* box = qobject_cast<QLineEdit*>(control)) {
            EXPECT_EQ(box->isReadOnly(), bool(row.state & kReadOnly));
        }
        EXPECT_EQ(CaptionOf(control), row.caption);
    }
    // The picture panel's children, and no edit box beyond those listed.
    EXPECT_EQ(Get("Image1")->parentWidget(), Get("Panel11"));
    EXPECT_EQ(Get("SpeedButton21")->parentWidget(), Get("Panel11"));
    // Multisets, so a name carried by two edit boxes shows up as an extra entry instead of
    // collapsing into one.
    std::multiset<std::string> listed, found;
    for (const Expected& row : ExpectedControls())
        if (std::string_view(row.kind) == kEdit)
            listed.insert(row.name);
    // Every EditBox anywhere under the form, hidden ones such as EditGender included.
    for (const platform::EditBox* box : form->findChildren<platform::EditBox*>())
        found.insert(box->objectName().toStdString());
    EXPECT_EQ(found, listed);

    auto* games = Get<platform::RadioGroup>("RadioGroup1");
    ASSERT_EQ(games->itemCount(), 2);
    EXPECT_EQ(games->button(0)->text(), "Fallout 1 critters (\\FO1\\ directory)");
    EXPECT_EQ(games->button(1)->text(), "Fallout 2 critters (\\FO2\\ directory)");
    // Item 1 is the game chosen at start-up.
    EXPECT_EQ(games->itemIndex(), 1);
    EXPECT_EQ(Get<QComboBox>("ComboBoxGender")->currentIndex(), 0);
    EXPECT_FALSE(Get<QCheckBox>("CheckBox1")->isChecked());
}

TEST_F(FormTest, EveryLabelAsDesigned)
{
    Open();
    // Collected once; every expected label is then searched for in the whole set.
    const QList<platform::Label*> all = form->findChildren<platform::Label*>();
    for (const ExpectedLabel& expected : ExpectedLabels()) {
        SCOPED_TRACE(expected.caption.toStdString());
        platform::Label* found = nullptr;
        // A label matches on exact caption and position, and if several match the last one is
        // kept. Total, Base and Extra each appear three times and are told apart only by their
        // place.
        for (platform::Label* label : all)
            if (label->text() == expected.caption && label->pos() == expected.place)
                found = label;
        ASSERT_NE(found, nullptr);
        // An empty size means the label is sized to its text, so its size is not checked.
        if (!expected.size.isEmpty()) {
            EXPECT_EQ(found->size(), expected.size);
        }
        // Sunken means both a sunken shadow and a visible frame shape. A NoFrame label with a
        // sunken shadow counts as flat.
        EXPECT_EQ(found->frameShadow() == QFrame::Sunken && found->frameShape() != QFrame::NoFrame, expected.sunken);
        EXPECT_TRUE(found->isVisible());
    }
}

// Gathers the typing limit expected for each statistic box, then checks every box's background
// colour and limit.
TEST_F(FormTest, StatisticBoxesColoursAndTypingLimits)
{
    Open();
    // Background colour value expected on every statistic box and on EditExpPoints.
    constexpr uint32_t cream = 15793151;
    // A map, so a name built twice would shrink the count checked below.
    std::map<std::string, int> limits;  // box -> typing limit
    for (const Stat& s : kPrimary)
        for (const std::string& box : {"Edit" + s.suffix, "EditBase" + s.suffix, "EditExtra" + s.suffix})
            limits[box] = 3;
    for (const Stat& s : kDerived)
        for (const std::string& box : {"Edit" + s.suffix, "EditBase" + s.suffix, "EditExtra" + s.suffix})
            limits[box] = 0;
    for (const Stat& t : kDamage)
        for (const std::string kind : {"DT", "DR"})
            for (const std::string& box :
                 {"EditCritter" + kind + t.suffix, "EditBase" + kind + t.suffix, "EditExtra" + kind + t.suffix})
                limits[box] = 0;
    for (const Stat& s : kSkills)
        for (const std::string& box :
             {SkillTotal(s), "EditSkill" + s.suffix + "Base", "EditSkill" + s.suffix + "Extra"})
            limits[box] = 4;
    limits["EditExpPoints"] = 0;
    // 21 primary, 30 derived, 42 damage and 54 skill boxes plus EditExpPoints make 148. A smaller
    // size would mean two rows built the same name.
    ASSERT_EQ(limits.size(), 148u);
    for (const auto& [name, limit] : limits) {
        SCOPED_TRACE(name);
        platform::EditBox* box = Edit(name);
        EXPECT_EQ(box->color(), cream);
        EXPECT_EQ(box->typingLimit(), limit);
    }
    // EditCritterPID alone takes the platform's clInfoBk colour.
    EXPECT_EQ(Edit("EditCritterPID")->color(), platform::clInfoBk);
    // The identity, search and name boxes have no typing limit.
    for (const char* name : {"EditCritterPID", "EditIDNumber", "Edit_Search", "EditCritterName", "Edit1"})
        EXPECT_EQ(Edit(name)->typingLimit(), 0) << name;

    // Base and extra text blue, totals black; totals and extras bold.
    const auto text = [this](const char* name) {
        // Text colour in the active palette. Base and extra boxes are expected blue, totals black.
        return Edit(name)->palette().color(QPalette::Active, QPalette::Text);
    };
    EXPECT_EQ(text("EditExtraST"), QColor(0, 0, 255));
    EXPECT_EQ(text("EditBaseHP"), QColor(0, 0, 255));
    EXPECT_EQ(text("EditSkillTraps"), QColor(0, 0, 0));
    EXPECT_TRUE(Edit("EditSkillTraps")->font().bold());
    EXPECT_TRUE(Edit("EditExtraDRemp")->font().bold());
    EXPECT_FALSE(Edit("EditBaseDRemp")->font().bold());
    // Save's button text is red and Cancel's is blue.
    EXPECT_EQ(Get<QPushButton>("BitBtnSave")->palette().color(QPalette::Active, QPalette::ButtonText),
              QColor(255, 0, 0));
    EXPECT_EQ(Get<QPushButton>("BitBtnCancel")->palette().color(QPalette::Active, QPalette::ButtonText),
              QColor(0, 0, 255));
}

// Checks each menu item's caption, enabled state after start-up, check mark, shortcut and owning
// menu, then the menu bar and the file list's columns.
TEST_F(FormTest, MenusAndTheListColumns)
{
    Open();
    const struct {
        const char* menu;
        const char* name;
        const char* caption;
        bool enabled;  // after start-up
        int check;     // -1: no check mark
        const char* shortcut;
    } items[] = {
        {"Plik1", "Zapisz1", "Save", false, -1, "F2"},
        {"Plik1", "Wyj1", "Exit", true, -1, ""},
        {"ools1", "KonwertujFO1doFO2412do4161", "Convert FO1 to FO2 (412 do 416)", false, -1, ""},
        {"ools1", "Zapiszdoplikutxt1", "Save to file *.txt", false, -1, ""},
        {"ools1", "ExtratoBase1", "Extra values to Base", false, -1, ""},
        {"EditBASEvalues1", "Enable1", "Enable", true, 0, ""},
        {"EditBASEvalues1", "Disable1", "Disable", true, 1, ""},
        {"Help1", "About1", "About", true, -1, ""},
        {"PopupMenu1", "SaveImage1", "Save Image", true, -1, ""},
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.name);
        auto* action = Get<QAction>(item.name);
        EXPECT_EQ(action->text(), item.caption);
        EXPECT_EQ(action->isEnabled(), item.enabled);
        // Folds checkability and check state into one number: -1 when not checkable, otherwise 0
        // or 1. Enable and Disable are checkable, and Disable starts checked.
        EXPECT_EQ(action->isCheckable() ? int(action->isChecked()) : -1, item.check);
        // An empty shortcut string gives an empty QKeySequence, so items listed without one must
        // have none.
        EXPECT_EQ(action->shortcut(), QKeySequence(QString(item.shortcut)));
        // Get raises when no menu of that name exists.
        EXPECT_TRUE(Get<QMenu>(item.menu)->actions().contains(action));
    }
    QStringList bar;
    // Top-level titles in bar order; PopupMenu1 is not on the bar.
    for (QAction* top : form->menuBar()->actions())
        bar << top->text();
    EXPECT_EQ(bar, QStringList({"File", "Tools", "Help"}));
    EXPECT_EQ(Get<QMenu>("ools1")->actions().size(), 6);  // with two separators and the submenu
    EXPECT_EQ(Get<QMenu>("EditBASEvalues1")->title(), "Edit BASE values");

    auto* list = Get<platform::ListView>("ListViewFiles");
    // Three columns: the first has a fixed width, the other two can be dragged.
    ASSERT_EQ(list->columnCount(), 3);
    const struct {
        const char* caption;
        int width;
        QHeaderView::ResizeMode mode;
    } columns[] = {{"File Name", 85, QHeaderView::Fixed},
                   {"Item Name", 143, QHeaderView::Interactive},
                   {"Pid Number", 70, QHeaderView::Interactive}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list->headerItem()->text(i), columns[i].caption);
        EXPECT_EQ(list->header()->sectionSize(i), columns[i].width);
        EXPECT_EQ(list->header()->sectionResizeMode(i), columns[i].mode);
    }
}

TEST_F(FormTest, RightClickOnThePictureOpensSaveImage)
{
    Open();
    // Through the window, as the window system delivers it, so that it becomes a context-menu event.
    QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, Get("Image1")->mapTo(form.get(), QPoint(60, 60)));
    // The menu opened by the right click becomes the active popup. Null means the click never
    // reached the picture's context menu.
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup, Get<QMenu>("PopupMenu1"));
    ASSERT_EQ(popup->actions().size(), 1);
    EXPECT_EQ(popup->actions().at(0)->text(), "Save Image");
    popup->close();
}

// Checks the client area's designed size, and that growing the window changes only the file list.
TEST_F(FormTest, ClientAreaMinimumAndOnlyTheListFollowsTheHeight)
{
    Open();
    const int menuHeight = form->menuBar()->height();
    EXPECT_EQ(form->centralWidget()->size(), QSize(984, 680));
    // The minimum adds the menu bar's height to the 984 × 680 client area.
    EXPECT_EQ(form->minimumSize(), QSize(984, 680 + menuHeight));

    std::map<QString, QRect> before;
    // Named controls only. Names starting qt_ belong to Qt's own internal widgets and are skipped.
    for (QWidget* control : form->centralWidget()->findChildren<QWidget*>())
        if (!control->objectName().isEmpty() && !control->objectName().startsWith("qt_"))
            before[control->objectName()] = control->geometry();
    // Makes the window 216 pixels wider and 100 pixels taller.
    form->resize(1200, 680 + menuHeight + 100);
    // Delivers the resize and the relayout it causes before any geometry is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(form->centralWidget()->size(), QSize(1200, 780));
    for (const auto& [name, geometry] : before) {
        SCOPED_TRACE(name.toStdString());
        const QRect now = form->findChild<QWidget*>(name)->geometry();
        // The list keeps its place and width and grows by exactly the 100 added pixels, from 614
        // to 714. Every other control, those on the right included, stays where it was.
        EXPECT_EQ(now, name == "ListViewFiles" ? QRect(8, 56, 321, 714) : geometry);
    }
}

// Walks the whole tab chain once round, then checks three jumps between groups on their own.
TEST_F(FormTest, TabOrder)
{
    Open();
    // No prototype is loaded: give the validated boxes integers, so that tabbing into them
    // validates them without making red fields (which would offer Cancel as a tab stop).
    form->FillingForm = true;
    // Picks the extra boxes (names starting EditExtra, or ending Extra for skills) and the three
    // other numeric boxes in the tab chain.
    for (platform::EditBox* box : form->findChildren<platform::EditBox*>()) {
        const QString name = box->objectName();
        if (name.startsWith("EditExtra") || name.endsWith("Extra") || name == "EditIDNumber" ||
            name == "EditCritterPID" || name == "EditExpPoints")
            box->setUtf8Text("0");
    }
    form->FillingForm = false;
    // Expected chain: search controls, list and identity boxes, then only the extra box of each
    // statistic group in window order, the stepper buttons pair by pair, the game group, gender,
    // and back to the start. That makes 74 entries.
    std::vector<std::string> expected = {"BitBtn_Search", "Edit_Search",  "CheckBox1",     "ListViewFiles",
                                         "Edit1",         "EditIDNumber", "EditCritterPID"};
    for (const Stat& t : kDamage)
        for (const std::string kind : {"DT", "DR"})
            expected.push_back("EditExtra" + kind + t.suffix);
    for (const Stat& s : kPrimary)
        expected.push_back("EditExtra" + s.suffix);
    for (const Stat& s : kDerived)
        expected.push_back("EditExtra" + s.suffix);
    expected.push_back("EditExpPoints");
    for (const Stat& s : kSkills)
        expected.push_back("EditSkill" + s.suffix + "Extra");
    for (const auto& pair : kSteppers)
        for (int number : pair)
            expected.push_back("BitBtn" + std::to_string(number));
    expected.push_back("RadioGroup1");
    expected.push_back("ComboBoxGender");
    expected.push_back("BitBtn_Search");  // and round again

    ClickInto("Edit_Search");
    // Shift+Tab from the search box lands on the first stop, so the walk starts at BitBtn_Search
    // without clicking a button.
    QTest::keyClick(kFocused, Qt::Key_Tab, Qt::ShiftModifier);
    std::vector<std::string> walked = {FocusName()};
    // One Tab for each of the remaining 73 entries, so the last press must wrap from
    // ComboBoxGender round to BitBtn_Search.
    for (size_t i = 1; i < expected.size(); ++i) {
        QTest::keyClick(kFocused, Qt::Key_Tab);
        walked.push_back(FocusName());
    }
    EXPECT_EQ(walked, expected);

    // The cases on their own, from a box clicked into.
    const std::pair<const char*, const char*> steps[] = {
        {"EditExtraDRexplode", "EditExtraST"},
        {"EditExtraBetterCriticals", "EditExpPoints"},
        {"EditCritterPID", "EditExtraDTnormal"},
    };
    // Each pair crosses a group boundary: the last DR box to the first primary box, the last
    // derived box to EditExpPoints, and the PID box to the first damage box.
    for (const auto& [from, to] : steps) {
        ClickInto(from);
        // Guards that the click itself gave focus, so a failure points at the Tab and not at the
        // click.
        ASSERT_EQ(FocusName(), from);
        QTest::keyClick(kFocused, Qt::Key_Tab);
        EXPECT_EQ(FocusName(), to) << "from " << from;
    }
}

// Typing limits cut off typed characters but not text set by the program.
TEST_F(FormTest, TypingLimitsBindTypingOnly)
{
    Open();
    // Each row types into a clicked box at its end and gives the text expected afterwards.
    const struct {
        const char* box;
        const char* typed;
        const char* expected;
    } typing[] = {
        {"EditExtraST", "1234", "123"},
        {"EditExtraLU", "-999", "-99"},
        {"EditSkillTrapsExtra", "12345", "1234"},
        {"EditExtraHP", "1234567", "1234567"},
        {"EditExtraDRfire", "123456", "123456"},
        {"EditExpPoints", "1234567", "1234567"},
        {"EditCritterPID", "16777216", "16777216"},
        {"EditIDNumber", "123456", "EditIDNumber123456"},
    };
    for (const auto& c : typing) {
        SCOPED_TRACE(c.box);
        ClickInto(c.box);
        // Moves the cursor to the end without selecting, so typed characters are appended to any
        // text already there. EditIDNumber keeps its text and gets the digits after it.
        Edit(c.box)->end(false);
        // A minus sign counts toward the limit: "-999" in a three-character box keeps "-99".
        QTest::keyClicks(kFocused, c.typed);
        EXPECT_EQ(Edit(c.box)->text(), c.expected);
    }
    // What the program writes is shown whole.
    for (const char* box : {"EditST", "EditExtraST", "EditSkillSmallguns", "EditSkillBarterExtra"}) {
        // setText ignores the limit, so seven characters stay whole even in boxes limited to 3 or
        // 4.
        Edit(box)->setText("1234567");
        EXPECT_EQ(Edit(box)->text(), "1234567") << box;
    }
}

// F2 fires the Zapisz1 action only while that action is enabled, here with focus in an edit box.
TEST_F(FormTest, F2RunsSaveOnlyWhileFileSaveIsEnabled)
{
    Open();
    auto* save = Get<QAction>("Zapisz1");
    QSignalSpy runs(save, &QAction::triggered);
    // Focus sits in an edit box, so the key arrives where a user would press it.
    ClickInto("EditExtraST");

    QTest::keyClick(kFocused, Qt::Key_F2);
    EXPECT_EQ(runs.count(), 0);  // start-up disabled it
    // Enabling the action is enough for the shortcut to fire once.
    save->setEnabled(true);
    QTest::keyClick(kFocused, Qt::Key_F2);
    EXPECT_EQ(runs.count(), 1);
    // Disabled again, the shortcut no longer fires and the count stays at 1.
    save->setEnabled(false);
    QTest::keyClick(kFocused, Qt::Key_F2);
    EXPECT_EQ(runs.count(), 1);
}
