/*
 * Builds a form's widgets from declarative definitions and keeps them in a name table that all
 * later lookups use. Add makes each control through Create, applies font, colours, cursor,
 * geometry, bottom anchoring, popup menu and state, and registers the name last. A parent or popup
 * menu must therefore be registered before the control that names it. AddMenus, AddColumns and
 * SetTabOrder resolve names through Get in the same way. The constructor first installs font
 * substitutes once per process, loading fonts in which the bold Tahoma face is rewritten to
 * declare a lighter weight.
 */
#include "platform/form_builder.h"

#include "platform/controls.h"
#include "platform/edit_box.h"
#include "platform/errors.h"
#include "platform/list_view.h"
#include "platform/picture_box.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtEndian>

#include <cstring>

namespace platform {

namespace {

// Definitions are taken as UTF-8; the explicit length also keeps embedded zero bytes.
QString Q(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QStringList Items(const std::vector<std::string>& items)
{
    QStringList list;
    for (const std::string& item : items)
        list << Q(item);
    return list;
}

// Keeps the distance of bottom-anchored controls to the bottom edge of their parent.
class BottomAnchors : public QObject {
public:
    // Parenting to the client makes Qt delete the filter with the client. The filter sees each
    // resize of the client.
    BottomAnchors(QWidget* client, int designHeight) : QObject(client), client_(client), designHeight_(designHeight)
    {
        client->installEventFilter(this);
    }

    // The margin is measured against the design height, so the control's geometry is taken as
    // still in design coordinates. Example: design height 300 and a control at y 260 with height
    // 20 (bottom 279) give 300-279-1 = 20.
    void Add(QWidget* control) { anchored_.push_back({control, designHeight_ - control->geometry().bottom() - 1}); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the height changes; y and the margin stay. With margin 20 and y 260, a client of
        // 400 gives 400-260-20 = 120, and a client too short gives 0. Controls deleted meanwhile
        // are null through QPointer and skipped. Returning false lets the client handle the resize
        // as usual.
        if (watched == client_ && event->type() == QEvent::Resize)
            for (const auto& [control, margin] : anchored_)
                if (control)
                    control->resize(control->width(), std::max(0, client_->height() - control->y() - margin));
        return false;
    }

private:
    struct Anchored {
        QPointer<QWidget> control;
        int bottomMargin;
    };
    QWidget* client_;
    int designHeight_;
    std::vector<Anchored> anchored_;
};

Qt::Alignment CaptionAlignment(unsigned flags)
{
    // Only kCentred is honoured; any other flags give top-left.
    return (flags & kCentred) ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop);
}

// Applies only the settings that belong to def.kind. Name, font, colours, geometry and state come
// from Add. A kind the switch does not handle raises an Error naming the control.
QWidget* Create(const ControlDef& def, QWidget* parent)
{
    switch (def.kind) {
    case Kind::Edit: {
        auto* box = new EditBox(parent);
        // An edit box takes its colours here, falling back to the system window colours, which is
        // why Add skips SetBackground and SetForeground for Kind::Edit.
        box->setColor(def.color == kNoColor ? clWindow : def.color);
        box->setFontColor(def.textColor == kNoColor ? clWindowText : def.textColor);
        box->setTypingLimit(def.maxLength);
        box->setReadOnly(def.flags & kReadOnly);
        if (!def.caption.empty())  // a new box is empty already
            box->setText(Q(def.caption));
        // kNoTabStop keeps click focus: Tab skips the box, but a click still lets the user type in
        // it.
        box->setFocusPolicy((def.flags & kNoTabStop) ? Qt::ClickFocus : Qt::StrongFocus);
        return box;
    }
    case Kind::Label: {
        auto* label = new Label(parent);
        label->setAlignment(CaptionAlignment(def.flags));
        label->setWordWrap(def.flags & kWordWrap);
        if (def.flags & kSunken) {
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setLineWidth(1);
        }
        label->setCaption(Q(def.caption));
        return label;
    }
    case Kind::Button: {
        auto* button = new QPushButton(Q(def.caption), parent);
        // With autoDefault off, a focused button does not become the default; only kDefaultButton
        // makes one answer Enter.
        button->setAutoDefault(false);
        button->setDefault(def.flags & kDefaultButton);
        return button;
    }
    case Kind::SpeedButton: {
        auto* button = new QToolButton(parent);
        button->setText(Q(def.caption));
        button->setAutoRaise(true);
        // A speed button never takes focus, so clicking it leaves focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    }
    case Kind::CheckBox: {
        auto* box = new QCheckBox(Q(def.caption), parent);
        box->setChecked(def.flags & kChecked);
        return box;
    }
    case Kind::ComboBox: {
        auto* box = new ComboBox(parent);
        box->setEditable(false);
        box->addItems(Items(def.items));
        box->setCurrentIndex(def.itemIndex);
        return box;
    }
    case Kind::RadioGroup: {
        auto* group = new RadioGroup(parent);
        group->setTitle(Q(def.caption));
        group->setItems(Items(def.items));
        group->setItemIndex(def.itemIndex);
        return group;
    }
    case Kind::Panel: {
        auto* panel = new QFrame(parent);
        if (def.flags & kBevelled) {
            panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
            panel->setLineWidth(1);
        }
        return panel;
    }
    case Kind::Image: {
        auto* image = new PictureBox(parent);
        image->setAlignment(CaptionAlignment(def.flags));
        image->setScaledContents(def.flags & kStretch);
        return image;
    }
    case Kind::ListView: return new ListView(parent);
    }
    throw Error("Unknown control kind of " + def.name);
}

}  // namespace

namespace {

// The big-endian 16-bit field at `at`, when the font holds it.
bool Field16(const QByteArray& font, qsizetype at, quint16& value)
{
    // The bounds test keeps reads inside the data when a font is truncated.
    if (at < 0 || at + 2 > font.size())
        return false;
    value = qFromBigEndian<quint16>(font.constData() + at);
    return true;
}

// The offset of the sfnt table `tag`, or -1.
qsizetype TableOffset(const QByteArray& font, const char* tag)
{
    // The sfnt header holds the table count as a 16-bit field at offset 4.
    quint16 tables = 0;
    if (!Field16(font, 4, tables))
        return -1;
    // Table records are 16 bytes each from offset 12, and a record's table offset sits at record +
    // 8. The loop stops at the declared count or the end of the data, whichever comes first.
    for (qsizetype record = 12; record < 12 + 16 * qsizetype(tables) && record + 16 <= font.size(); record += 16)
        if (std::memcmp(font.constData() + record, tag, 4) == 0)
            return qFromBigEndian<quint32>(font.constData() + record + 8);
    return -1;
}

void ClearBits16(QByteArray& font, qsizetype at, quint16 bits)
{
    // A field outside the data is left unchanged.
    if (quint16 value = 0; Field16(font, at, value))
        qToBigEndian(quint16(value & ~bits), font.data() + at);
}

// fonts-wine's Tahoma Bold has the advances of a bold face but the strokes of the regular one,
// and declares itself bold, so the font engine draws those thin strokes as they are. Declared
// with a weight below bold (semi-bold, the bold style bits cleared), it still answers a bold
// request with its own advances, and the engine emboldens its strokes as for any face without
// a bold design.
QByteArray WithOutlineWeight(QByteArray font)
{
    constexpr quint16 kSemiBold = 600;
    // OS/2 is changed only when 64 bytes of it are present. A missing table leaves the other one
    // to be changed alone.
    if (const qsizetype os2 = TableOffset(font, "OS/2"); os2 >= 0 && os2 + 64 <= font.size()) {
        qToBigEndian(kSemiBold, font.data() + os2 + 4);  // usWeightClass
        ClearBits16(font, os2 + 62, 0x20);               // fsSelection: bold
    }
    if (const qsizetype head = TableOffset(font, "head"); head >= 0)
        ClearBits16(font, head + 44, 0x01);  // macStyle: bold
    return font;
}

}  // namespace

int LoadWindowsFonts(const std::string& folder)
{
    int loaded = 0;
    // Missing or unreadable files are skipped. The result counts the faces Qt accepted, from 0 to
    // 3.
    for (const char* file : {"ms_sans_serif.ttf", "tahoma.ttf", "tahomabd.ttf"}) {
        QFile face(QString::fromStdString(folder) + QLatin1Char('/') + QLatin1String(file));
        if (!face.open(QIODevice::ReadOnly))
            continue;
        QByteArray bytes = face.readAll();
        if (std::strcmp(file, "tahomabd.ttf") == 0)
            bytes = WithOutlineWeight(std::move(bytes));
        if (QFontDatabase::addApplicationFontFromData(bytes) >= 0)
            ++loaded;
    }
    return loaded;
}

QFont FormFont(const char* family, int pixels)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    // Sizes are in pixels, so text keeps its pixel size regardless of screen DPI.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

void InstallFontSubstitutes()
{
    // The function-local static runs the lambda once per process, however many builders are made.
    static const bool installed = [] {
        // Before any font is looked up: a font added later makes Qt read the font list again.
        LoadWindowsFonts(kWindowsFontFolder);
        // A request for any of the three families falls back to these, in this order.
        const QStringList sans = {"Liberation Sans", "Arimo", "DejaVu Sans Condensed", "DejaVu Sans"};
        for (const char* family : {"MS Sans Serif", "Tahoma", "Arial"})
            QFont::insertSubstitutions(QString::fromLatin1(family), sans);
        return true;
    }();
    (void)installed;
}

FormBuilder::FormBuilder(QWidget* form, QWidget* client, QSize designSize)
    : form_(form), client_(client), designSize_(designSize), anchors_(new BottomAnchors(client, designSize.height()))
{
    InstallFontSubstitutes();
    // The client never gets smaller than its design size, so anchored heights never drop below
    // their designed values.
    client_->setMinimumSize(designSize);
}

FormBuilder::~FormBuilder() = default;

QFont FormBuilder::Font(const QFont& inherited, const FontDef& def, bool bold)
{
    // One font object per look, shared by every control that has it.
    const auto sameFamily = [&](const char* family) {
        // Families match by pointer, or by text when both are set; two null families match.
        return family == def.family || (family && def.family && std::strcmp(family, def.family) == 0);
    };
    // The resolveMask test also requires the inherited fonts to have the same explicitly set
    // properties, not just equal values.
    for (const SharedFont& made : fonts_)
        if (sameFamily(made.family) && made.pixels == def.pixels && made.bold == bold && made.inherited == inherited &&
            made.inherited.resolveMask() == inherited.resolveMask())
            return made.font;
    QFont font = inherited;
    if (def.family)
        font.setFamily(QString::fromLatin1(def.family));
    // A null family or a pixel size of 0 keeps the inherited value.
    if (def.pixels)
        font.setPixelSize(def.pixels);
    font.setBold(bold);
    fonts_.push_back({def.family, def.pixels, bold, inherited, font});
    return font;
}

QWidget* FormBuilder::Add(const ControlDef& def)
{
    // The parent is the client or a registered widget; a menu action registered under def.parent
    // fails the cast and raises.
    QWidget* parent = def.parent.empty() ? client_ : qobject_cast<QWidget*>(Get(def.parent));
    if (!parent)
        throw Error("Control " + def.parent + " holds no controls");
    QWidget* control = Create(def, parent);
    control->setObjectName(Q(def.name));

    // A font is set only when the definition changes it, so other controls go on inheriting their
    // parent's font.
    if (def.font.family || def.font.pixels || (def.flags & kBold))
        control->setFont(Font(control->font(), def.font, def.flags & kBold));
    if (def.kind != Kind::Edit) {
        if (def.color != kNoColor)
            SetBackground(control, def.color);
        if (def.textColor != kNoColor)
            SetForeground(control, def.textColor);
    }
    if (def.flags & kHandCursor)
        control->setCursor(Qt::PointingHandCursor);

    // An auto-sized label is only moved; the definition's w and h are not applied.
    if (auto* label = qobject_cast<Label*>(control); label && (def.flags & kAutoSize)) {
        label->move(def.x, def.y);
        label->setAutoSize(true);
    } else {
        control->setGeometry(def.x, def.y, def.w, def.h);
    }
    // Anchoring reads the geometry just set, so it must follow setGeometry.
    if (def.flags & kAnchorBottom)
        static_cast<BottomAnchors*>(anchors_)->Add(control);

    if (!def.popupMenu.empty()) {
        auto* menu = qobject_cast<QMenu*>(Get(def.popupMenu));
        if (!menu)
            throw Error(def.popupMenu + " is no menu");
        control->setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu is the receiver, so the connection ends when the menu is destroyed. The menu
        // opens at the click point mapped to screen coordinates.
        QObject::connect(control, &QWidget::customContextMenuRequested, menu,
                         [control, menu](const QPoint& at) { menu->popup(control->mapToGlobal(at)); });
    }
    control->setEnabled(!(def.flags & kDisabled));
    if (def.flags & kHidden)
        control->setVisible(false);
    // Registering comes last, so a control whose setup raised is not in the table.
    Register(def.name, control);
    return control;
}

void FormBuilder::Add(const std::vector<ControlDef>& defs)
{
    for (const ControlDef& def : defs)
        Add(def);
}

void FormBuilder::AddColumns(const std::vector<ColumnDef>& columns)
{
    // Each column names its list, so columns of several lists may be mixed; within a list they are
    // added in this order.
    for (const ColumnDef& column : columns) {
        auto* list = qobject_cast<ListView*>(Get(column.list));
        if (!list)
            throw Error(column.list + " is no list view");
        list->addColumn(Q(column.caption), column.width, column.fixedWidth);
    }
}

void FormBuilder::AddMenus(QMenuBar* bar, const std::vector<MenuDef>& items)
{
    // Items are handled in order, so a menu must come before its items. Without a bar, a top-level
    // submenu becomes a free QMenu owned by form_, which Add can use as a popup menu.
    for (const MenuDef& item : items) {
        QMenu* parent = nullptr;
        if (!item.parent.empty()) {
            parent = qobject_cast<QMenu*>(Get(item.parent));
            if (!parent)
                throw Error(item.parent + " is no menu");
        }
        // A separator is not registered; at top level it is dropped.
        if (item.caption == kSeparator) {
            if (parent)
                parent->addSeparator();
            continue;
        }
        QAction* action = nullptr;
        if (item.flags & kSubmenu) {
            QMenu* menu = parent ? parent->addMenu(Q(item.caption))
                          : bar  ? bar->addMenu(Q(item.caption))
                                 : new QMenu(Q(item.caption), form_);
            menu->setObjectName(Q(item.name));
            Register(item.name, menu);
            action = menu->menuAction();
        } else {
            if (!parent)
                throw Error("Menu item " + item.name + " belongs to no menu");
            action = parent->addAction(Q(item.caption));
            action->setObjectName(Q(item.name));
            Register(item.name, action);
        }
        if (!item.shortcut.empty())
            action->setShortcut(QKeySequence(Q(item.shortcut)));
        if (item.flags & kMenuCheckable) {
            action->setCheckable(true);
            action->setChecked(item.flags & kMenuChecked);
            // The check mark is the program's: undo Qt's toggle before the handlers run.
            QObject::connect(action, &QAction::triggered, action, [action](bool checked) {
                // The blocker stops setChecked from emitting while the previous mark is put back.
                const QSignalBlocker quiet(action);
                action->setChecked(!checked);
            });
        }
        action->setEnabled(!(item.flags & kMenuDisabled));
    }
}

void FormBuilder::SetTabOrder(const std::vector<std::string>& names)
{
    // A radio group adds each of its buttons in item order. Names that are not widgets are
    // skipped, and an unknown name raises through Get. Example: names {a, g, b}, with g holding
    // two buttons, give the chain a, g0, g1, b.
    std::vector<QWidget*> chain;
    for (const std::string& name : names) {
        QObject* control = Get(name);
        if (auto* group = qobject_cast<RadioGroup*>(control)) {
            for (int i = 0; i < group->itemCount(); ++i)
                chain.push_back(group->button(i));
        } else if (auto* widget = qobject_cast<QWidget*>(control)) {
            chain.push_back(widget);
        }
    }
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void FormBuilder::Register(const std::string& name, QObject* object)
{
    // emplace leaves an existing entry untouched, so a duplicate raises and the first object stays
    // registered.
    if (!controls_.emplace(name, object).second)
        throw Error("Control " + name + " is named twice");
}

QObject* FormBuilder::Find(std::string_view name) const
{
    const auto found = controls_.find(name);
    // An unknown name gives null; Get raises instead.
    return found == controls_.end() ? nullptr : found->second;
}

QObject* FormBuilder::Get(std::string_view name) const
{
    QObject* object = Find(name);
    if (!object)
        throw Error("Control " + std::string(name) + " not found");
    return object;
}

void FormBuilder::ThrowWrongKind(std::string_view name)
{
    throw Error("Control " + std::string(name) + " is of another kind");
}

}  // namespace platform
