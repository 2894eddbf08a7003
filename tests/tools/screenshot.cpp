// Pictures of Tolvane's main window and its About dialog, for a look by eye:
//   tolvane_screenshot FOLDER
// shows the window on a fresh sample program folder and writes FOLDER/tolvane-window.png and
// FOLDER/tolvane-about.png, as the window system shows them (under Xvfb with the xcb platform:
// the pixels of the X server).
#include "editor/ui/form1.h"
#include "sample/lib/sample_folder.h"
#include "tests/support/named.h"
#include "tests/support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: tolvane_screenshot FOLDER\n";
        return 2;
    }
    QApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::cerr << "cannot create " << argv[1] << "\n";
        return 1;
    }

    // The executable beside the sample data, so that the About dialog shows its version.
    testsupport::TempDir dir;
    std::filesystem::copy_file(BIN_DIR "/Tolvane", dir / "Tolvane");
    sample::BuildSampleProgramFolder(dir.path());

    editor::TForm1 form(dir.path());
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) {
        std::cerr << "the window did not become active\n";
        return 1;
    }
    QTest::qWait(300);  // the picture is drawn
    const QString windowPicture = folder + "/tolvane-window.png";
    // What the window system shows, not a fresh painting of the widgets.
    const bool window = form.screen()->grabWindow(form.winId()).save(windowPicture);

    // The dialog runs its own event loop; the picture is taken from within it.
    const QString aboutPicture = folder + "/tolvane-about.png";
    bool about = false;
    QTimer::singleShot(300, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            about = dialog->screen()->grabWindow(dialog->winId()).save(aboutPicture);
            dialog->close();
        }
    });
    testsupport::Named<QAction>(form, "About1")->trigger();

    for (const auto& [written, path] : {std::pair{window, windowPicture}, std::pair{about, aboutPicture}})
        if (!written)
            std::cerr << "not written: " << path.toStdString() << "\n";
    return window && about ? 0 : 1;
}
