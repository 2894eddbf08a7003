#pragma once
// Builds a window from its form tables: one row per control (kind, name, place, size, caption,
// flags and style), per list column and per menu item. Every control gets its name as objectName
// and can be looked up by that name afterwards.

#include <QFont>
#include <QObject>
#include <QSize>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QMenuBar;
class QWidget;

namespace platform {

enum class Kind {
    Edit,         // EditBox
    Label,        // Label; with kSunken a sunken static text
    Button,       // QPushButton
    SpeedButton,  // flat QToolButton that never takes the focus
    CheckBox,     // QCheckBox
    ComboBox,     // drop-down list of `items`
    RadioGroup,   // RadioGroup of `items`
    Panel,        // QFrame holding other controls
    Image,        // PictureBox
    ListView,     // report-style ListView
};

enum ControlFlag : unsigned {
    kDisabled = 1u << 0,
    kReadOnly = 1u << 1,
    kHidden = 1u << 2,
    kBold = 1u << 3,
    kCentred = 1u << 4,    // caption or picture centred
    kSunken = 1u << 5,     // sunken border
    kBevelled = 1u << 6,   // panel: lowered outer and raised inner bevel
    kNoTabStop = 1u << 7,  // takes the focus by a click only
    kAutoSize = 1u << 8,   // label: fits its caption
    kWordWrap = 1u << 9,
    kAnchorBottom = 1u << 10,  // the bottom edge follows the form's bottom edge
    kDefaultButton = 1u << 11,
    kHandCursor = 1u << 12,
    kChecked = 1u << 13,
    kStretch = 1u << 14,  // image: picture stretched to the box
};

// No colour given: the control keeps its kind's colour.
inline constexpr uint32_t kNoColor = 0xFFFFFFFFu;

struct FontDef {
    const char* family = nullptr;  // nullptr: the form's font
    int pixels = 0;                // 0: the form's size
};

struct ControlDef {
    Kind kind;
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    std::string caption = {};  // caption, initial text, or group title
    unsigned flags = 0;
    uint32_t textColor = kNoColor;  // 0x00BBGGRR or a system colour
    uint32_t color = kNoColor;      // background
    FontDef font = {};
    int maxLength = 0;                    // typing limit of an edit box
    std::string parent = {};              // containing panel; empty: the form
    std::vector<std::string> items = {};  // combo box and radio group
    int itemIndex = -1;
    std::string popupMenu = {};
};

struct ColumnDef {
    std::string list;
    std::string caption;
    int width;
    bool fixedWidth = false;
};

enum MenuFlag : unsigned {
    kMenuDisabled = 1u << 0,
    kMenuCheckable = 1u << 1,  // shows a check mark that only the program sets
    kMenuChecked = 1u << 2,
    kSubmenu = 1u << 3,  // a menu of its own; on the top level of a pop-up table a pop-up menu
};

inline constexpr const char* kSeparator = "-";

struct MenuDef {
    std::string parent;  // name of the menu it belongs to; empty: the menu bar
    std::string name;
    std::string caption;  // kSeparator for a separator line
    unsigned flags = 0;
    std::string shortcut = {};  // in QKeySequence's text form, e.g. "F2"
};

class FormBuilder {
public:
    // `form` is the window, `client` its client area as designed with `designSize`.
    FormBuilder(QWidget* form, QWidget* client, QSize designSize);
    ~FormBuilder();
    FormBuilder(const FormBuilder&) = delete;
    FormBuilder& operator=(const FormBuilder&) = delete;

    QWidget* Add(const ControlDef& def);
    void Add(const std::vector<ControlDef>& defs);
    void AddColumns(const std::vector<ColumnDef>& columns);
    // Menus whose parent is empty go into `bar`; with no bar they become pop-up menus.
    void AddMenus(QMenuBar* bar, const std::vector<MenuDef>& items);
    // The tab order of the named controls; a radio group stands for its buttons.
    void SetTabOrder(const std::vector<std::string>& names);

    // The named control, menu or menu item, or nullptr.
    QObject* Find(std::string_view name) const;
    // As Find, but a missing name raises an Error.
    QObject* Get(std::string_view name) const;

    // The named control as a T; nullptr when it is missing or of another kind.
    template <class T>
    T* FindControl(std::string_view name) const
    {
        return qobject_cast<T*>(Find(name));
    }
    // As FindControl, but a missing control or one of another kind raises an Error.
    template <class T>
    T* Control(std::string_view name) const
    {
        T* control = qobject_cast<T*>(Get(name));
        if (!control)
            ThrowWrongKind(name);
        return control;
    }

private:
    void Register(const std::string& name, QObject* object);
    struct SharedFont {
        const char* family;
        int pixels;
        bool bold;
        QFont inherited;
        QFont font;
    };
    // The font of a control: the one it inherits with the family, size and weight of its row.
    QFont Font(const QFont& inherited, const FontDef& def, bool bold);
    [[noreturn]] static void ThrowWrongKind(std::string_view name);
    QWidget* form_;
    QWidget* client_;
    QSize designSize_;
    QObject* anchors_;
    std::map<std::string, QObject*, std::less<>> controls_;
    std::vector<SharedFont> fonts_;
};

// Where Debian's fonts-wine keeps its metric-compatible MS Sans Serif and Tahoma faces, which
// fontconfig does not list.
inline constexpr const char* kWindowsFontFolder = "/usr/share/wine/fonts";

// Adds the MS Sans Serif and Tahoma faces found in `folder` to the application's fonts; the
// number of faces added. Tahoma Bold, whose strokes are those of the regular face, is added
// below bold weight, so that bold Tahoma text keeps its advances and is drawn emboldened.
int LoadWindowsFonts(const std::string& folder);

// The font of a whole form: `family` at `pixels`. Text that needs no OpenType shaping (Latin,
// Cyrillic, Greek) is laid out glyph by glyph, as the Windows forms draw it, which spares the
// shaping engine at every box.
QFont FormFont(const char* family, int pixels);

// Once per process: the faces of kWindowsFontFolder, and replacements for the Windows fonts the
// forms name where the system lacks them (Liberation Sans stands in for Arial).
void InstallFontSubstitutes();

}  // namespace platform
