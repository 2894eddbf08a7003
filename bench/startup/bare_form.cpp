// The floor of the start-up benchmark: Tolvane's window from its own form tables, every control a
// plain Qt widget of its kind at its place with its caption, the menu bar, and a list of as many
// rows as the benchmark's folder holds prototypes; no fonts, colours, handlers or files. It shows
// what the window's widgets cost by themselves.
#include "editor/ui/form1_layout.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

#include <map>
#include <string>

namespace {

constexpr int kRows = 270;  // the corpus prototypes startup_bench.sh lays out

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Maps each control kind to the nearest stock Qt widget, created with its parent so that Qt owns
// and deletes it. An Edit with an empty caption shows "0", and any kind the switch does not return
// for falls through to a bare QWidget.
QWidget* Plain(const platform::ControlDef& def, QWidget* parent)
{
    using platform::Kind;
    switch (def.kind) {
    case Kind::Edit: return new QLineEdit(def.caption.empty() ? QStringLiteral("0") : Q(def.caption), parent);
    case Kind::Label: return new QLabel(Q(def.caption), parent);
    case Kind::Button: return new QPushButton(Q(def.caption), parent);
    case Kind::SpeedButton: {
        auto* button = new QToolButton(parent);
        button->setText(Q(def.caption));
        return button;
    }
    case Kind::CheckBox: return new QCheckBox(Q(def.caption), parent);
    case Kind::ComboBox: {
        auto* box = new QComboBox(parent);
        for (const std::string& item : def.items)
            box->addItem(Q(item));
        return box;
    }
    case Kind::RadioGroup: {
        auto* group = new QGroupBox(Q(def.caption), parent);
        // The radio buttons are placed by hand 18 pixels apart from y = 16, so the third item sits
        // at (8, 52) inside its group box.
        for (size_t i = 0; i < def.items.size(); ++i)
            (new QRadioButton(Q(def.items[i]), group))->move(8, 16 + int(i) * 18);
        return group;
    }
    case Kind::Panel: return new QFrame(parent);
    case Kind::Image: return new QLabel(parent);
    case Kind::ListView: {
        auto* list = new QTreeWidget(parent);
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        list->setColumnCount(3);
        // Rows are named from 00000001.pro, and the third column counts up from 16777217, so row 0
        // holds 16777217 and row 269 holds 16777486.
        for (int row = 0; row < kRows; ++row)
            list->addTopLevelItem(
                new QTreeWidgetItem({QString::asprintf("%08d.pro", row + 1), QStringLiteral("Critter name"),
                                     QString::number(16777217 + row)}));
        list->setCurrentItem(list->topLevelItem(0));
        return list;
    }
    }
    return new QWidget(parent);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto* client = new QWidget;
    window.setCentralWidget(client);

    // Submenus are keyed by name so that later items can find their parent. This needs MainMenu()
    // to list a parent before its children, because operator[] on a missing name inserts a null
    // entry.
    std::map<std::string, QMenu*> menus;
    for (const platform::MenuDef& item : editor::form1::MainMenu()) {
        QMenu* parent = item.parent.empty() ? nullptr : menus[item.parent];
        // A submenu with no parent goes onto the menu bar. Separators and actions are added only
        // under a parent, so one without a parent is dropped.
        if (item.flags & platform::kSubmenu)
            menus[item.name] = parent ? parent->addMenu(Q(item.caption)) : window.menuBar()->addMenu(Q(item.caption));
        else if (parent && item.caption == platform::kSeparator)
            parent->addSeparator();
        else if (parent)
            parent->addAction(Q(item.caption));
    }

    // Like the menus, each control's parent must come earlier in Controls(); otherwise the lookup
    // yields null and the widget gets no parent.
    std::map<std::string, QWidget*> controls;
    for (const platform::ControlDef& def : editor::form1::Controls()) {
        QWidget* control = Plain(def, def.parent.empty() ? client : controls[def.parent]);
        // The coordinates are relative to the parent widget: the client area, or the container the
        // control sits in.
        control->setGeometry(def.x, def.y, def.w, def.h);
        controls[def.name] = control;
    }

    // The menu bar's height is added so that the central widget below it keeps the form's full
    // client size.
    window.resize(editor::form1::kClientSize.width(),
                  editor::form1::kClientSize.height() + window.menuBar()->sizeHint().height());
    window.show();
    return app.exec();
}
