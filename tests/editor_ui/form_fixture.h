#pragma once
// The main window, shown offscreen and active, on a fresh program folder.

#include "editor/ui/form1.h"
#include "platform/edit_box.h"
#include "sample/lib/gif_encoder.h"
#include "sample/lib/zip_writer.h"
#include "tests/support/clicks.h"
#include "tests/support/named.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <filesystem>
#include <memory>

namespace testsupport {

inline QWidget* const kFocused = nullptr;  // keys go to the focused widget, as from a keyboard

class FormTest : public ::testing::Test {
protected:
    // Creates the window (running its start-up) and shows it.
    editor::TForm1& Open()
    {
        form = std::make_unique<editor::TForm1>(dir.path());
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }

    // A picture archive with one picture (art index 0, facing 2) and the placeholder.
    void WriteOnePictureArchive()
    {
        const std::string gif = sample::EncodeGif(2, 2, {0x000000, 0xFFFFFF}, {std::vector<uint8_t>(4, 1)});
        sample::WriteZip(dir / "frm_critters.zip",
                         {{"gif_critters.lst", "first.frm\r\n"}, {"first.frm-2.gif", gif}, {"reservAA.gif", gif}});
    }

    // Places the built Tolvane executable in the program folder under `name`.
    void CopyExecutable(const std::string& name) { std::filesystem::copy_file(BIN_DIR "/Tolvane", dir / name); }

    // The window's control of that name; Get raises when there is none of that kind, Find gives nullptr.
    template <class T = QWidget>
    T* Get(const std::string& name)
    {
        return Named<T>(*form, name);
    }
    template <class T = QWidget>
    T* Find(const std::string& name)
    {
        return FindNamed<T>(*form, name);
    }
    platform::EditBox* Edit(const std::string& name) { return Get<platform::EditBox>(name); }

    void ClickInto(const char* name) { QTest::mouseClick(Get(name), Qt::LeftButton); }

    // Chooses the game as a user does: item 0 is Fallout 1, item 1 Fallout 2.
    void ChooseGame(int item) { ClickItem(Get<platform::RadioGroup>("RadioGroup1"), item); }

    platform::ListView* List() { return Get<platform::ListView>("ListViewFiles"); }

    // Selects a row of the file list by a click on it.
    void ClickRow(int index) { testsupport::ClickRow(List(), index); }

    std::string FocusName() const
    {
        // A radio button stands for its group.
        QWidget* focus = QApplication::focusWidget();
        while (focus && focus->objectName().isEmpty())
            focus = focus->parentWidget();
        return focus ? focus->objectName().toStdString() : std::string("(none)");
    }

    TempDir dir;
    BoxLog boxes;
    std::unique_ptr<editor::TForm1> form;
};

}  // namespace testsupport
