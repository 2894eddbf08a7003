#pragma once
// Tolvane's main window: the form built from its tables, its handlers and the state they share.

#include "editor/ui/form1_controls.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QTreeWidgetItem;
class QString;

namespace platform {
class EditBox;
class ListView;
}  // namespace platform

namespace editor {

class TAboutBox;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // The window of the program in `programFolder` (the executable's folder, no trailing
    // separator). Creating it runs FormCreate.
    explicit TForm1(std::string programFolder, QWidget* parent = nullptr);
    ~TForm1() override;

    // Handlers.
    void FormCreate();
    void FormClose();
    void RadioGroup1Click();
    void Wyj1Click();
    void About1Click();
    void ListViewFilesSelectItem(QTreeWidgetItem* row, bool selected);
    void SpeedButton20Click();
    void SpeedButton21Click();
    void SaveImage1Click();
    void BitBtn_SearchClick();
    void Edit_SearchClick();
    void Edit_SearchKeyPress(int key);
    void KonwertujFO1doFO2412do4161Click();

    // Selects the first row from `start` on whose file name or critter name (PID with CheckBox1
    // on) holds the text, ignoring case, and scrolls it into view; false when none does. A text
    // under two characters changes nothing; a longer one first deselects every row.
    bool FindInFileList(platform::ListView* list, const QString& text, int start);

    // Editing: triplet totals, the primary-stat cascade, validation, Cancel, Save, steppers.
    void TripletChange(Box changed);       // EditExtraSTChange, EditBaseHPChange, ...
    void PrimaryTotalChange(Box changed);  // EditSTChange .. EditLUChange
    void EditKeyUp(platform::EditBox* sender, int key);
    void BitBtnCancelClick();
    void ComboBoxGenderChange();
    void Enable1Click();
    void Disable1Click();
    void BitBtnSaveClick();
    void StepperClick(PrimaryStat stat, int32_t step);  // BitBtn2Click, BitBtn5Click .. BitBtn17Click
    // Writes the window's values into the prototype; converts all of them before the file is touched.
    void SaveCritter(const std::string& path);

    // The folder listing: the name cache of the data folder, and the list filled from it with
    // row SelectedRow selected again (which loads it).
    void BuildFileLists();
    void FillFileList();
    // Makes the row's file the current file and loads it; no row empties the current file.
    void SelectCritterFile(QTreeWidgetItem* row);
    // Fills the window from a prototype of 412 or 416 bytes; false when the file was refused.
    bool LoadCritter(const std::string& path);

    // Asks for the path a picture is saved to; nothing when the user cancels. Tests replace it.
    using SavePictureDialog = std::function<std::optional<std::string>()>;
    void SetSavePictureDialog(SavePictureDialog dialog) { savePictureDialog_ = std::move(dialog); }

    // Version text "major.minor.release.build" of the named executable, looked up in the
    // program folder first; empty when it cannot be read.
    std::string GetFileVersionText(const std::string& fileName) const;
    // Deletes every file of the folder that can be deleted, then tries to remove the folder.
    void ClearTempFolder(const std::string& folder);

    const std::string& ProgramFolder() const { return programFolder_; }
    std::string TempFolder() const;

    // State shared by the handlers.
    std::string DataFolder;     // program folder + GameSubfolder; ends with a separator
    std::string GameSubfolder;  // "/FO1/" or "/FO2/"
    bool IsFallout2 = false;
    bool FillingForm = false;   // while set, every change handler returns at once
    std::string CurrentFile;    // full path of the shown prototype; empty while no row is selected
    int SelectedRow = 0;        // row reselected after every refill of the list
    bool InvalidInput = false;  // set while a box is red
    int ArtIndex = 0;           // picture-list line of the shown prototype
    int PictureDirection = 0;   // facing 0 to 5

    // The About dialog of the last opening, hidden once closed.
    std::unique_ptr<TAboutBox> AboutBox;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ConnectHandlers();
    void ConnectEditingHandlers();
    void ApplyGameChoice();

    std::string programFolder_;
    form1::Form1Controls controls_;
    SavePictureDialog savePictureDialog_;
};

}  // namespace editor
