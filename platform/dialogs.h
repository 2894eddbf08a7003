#pragma once
// The application's default error box, the programs' own message box and the dispatch guard
// that runs each handler and shows its error. Tests replace both boxes with recorders.

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace platform {

// Receives what a box would show: its caption and its text (UTF-8).
using BoxRecorder = std::function<void(const std::string& caption, const std::string& text)>;

// With a recorder set, the box is not shown; the recorder gets its caption and text instead.
void SetErrorBoxRecorder(BoxRecorder recorder);
void SetMessageBoxRecorder(BoxRecorder recorder);

// Caption of both boxes: the application title, which is the executable's name.
std::string ApplicationTitle();

// The default error box: the message with a full stop appended, an error icon and one OK button.
void ShowErrorBox(const std::string& message);

// The modal message box with one OK button.
void ShowMessage(const std::string& text);

// Runs a handler; an error it raises stops only that handler and is shown in the error box.
void Guarded(const std::function<void()>& handler);

// The save-picture dialog: Qt's own file dialog with the picture formats, no question before an
// existing file is replaced. It stores nothing: its history lasts for the run only.
// Gives the chosen path, or nothing when the dialog is cancelled.
std::optional<std::string> AskSavePicturePath(QWidget* parent);

// Gives a control the input focus; a disabled or hidden control raises
// "Cannot focus a disabled or invisible window".
void FocusControl(QWidget* control);

}  // namespace platform
