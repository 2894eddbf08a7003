#pragma once
// Connects a window's handlers to its controls, one function per kind of event. Each handler
// runs inside its own dispatch guard (Guarded): an error it raises is shown and stops only that
// handler. `window` is the receiver whose destruction ends the connection.

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/edit_box.h"
#include "platform/list_view.h"

#include <QAbstractButton>
#include <QAction>

namespace platform {

namespace events_detail {

// The handler, guarded, on the signal; it gets the signal's arguments.
template <class Sender, class... Args, class Handler>
void Connect(Sender* sender, void (Sender::*signal)(Args...), QObject* window, Handler handler)
{
    QObject::connect(sender, signal, window, [handler](Args... arguments) { Guarded([&] { handler(arguments...); }); });
}

}  // namespace events_detail

template <class Handler>
void OnClick(QAbstractButton* button, QObject* window, Handler handler)
{
    events_detail::Connect(button, &QAbstractButton::clicked, window, [handler](bool) { handler(); });
}

// A menu item: chosen with the mouse, the keys or its shortcut.
template <class Handler>
void OnClick(QAction* item, QObject* window, Handler handler)
{
    events_detail::Connect(item, &QAction::triggered, window, [handler](bool) { handler(); });
}

template <class Handler>
void OnClick(RadioGroup* group, QObject* window, Handler handler)
{
    events_detail::Connect(group, &RadioGroup::click, window, handler);
}

template <class Handler>
void OnClick(Label* label, QObject* window, Handler handler)
{
    events_detail::Connect(label, &Label::click, window, handler);
}

template <class Handler>
void OnClick(EditBox* box, QObject* window, Handler handler)
{
    events_detail::Connect(box, &EditBox::click, window, handler);
}

// Every change of the box's text, the program's writes included.
template <class Handler>
void OnChange(EditBox* box, QObject* window, Handler handler)
{
    events_detail::Connect<QLineEdit>(box, &QLineEdit::textChanged, window, [handler](const QString&) { handler(); });
}

// The user's pick of an item.
template <class Handler>
void OnChange(ComboBox* box, QObject* window, Handler handler)
{
    events_detail::Connect(box, &ComboBox::change, window, handler);
}

// handler(virtualKey)
template <class Handler>
void OnKeyUp(EditBox* box, QObject* window, Handler handler)
{
    events_detail::Connect(box, &EditBox::keyUp, window, handler);
}

// handler(charCode)
template <class Handler>
void OnKeyPress(EditBox* box, QObject* window, Handler handler)
{
    events_detail::Connect(box, &EditBox::keyPress, window, handler);
}

// handler(row, selected)
template <class Handler>
void OnSelectItem(ListView* list, QObject* window, Handler handler)
{
    events_detail::Connect(list, &ListView::selectItem, window, handler);
}

}  // namespace platform
