// The file list, its name cache and loading the selected prototype into the window.
#include "editor/ui/form1.h"

#include "editor/core/listing.h"
#include "editor/core/load_critter.h"
#include "editor/ui/critter_view.h"
#include "platform/files.h"
#include "platform/list_view.h"
#include "platform/text_codec.h"
#include "platform/text_file.h"

#include <QApplication>
#include <QTreeWidgetItem>

namespace editor {

namespace {

// The file name as the scan returned it; the caption shows it decoded.
constexpr int kFileNameRole = Qt::UserRole;

// The hourglass and the list's batch update, given back on every path.
class RefillScope {
public:
    explicit RefillScope(platform::ListView* list) : list_(list)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        list_->beginUpdate();
    }
    ~RefillScope()
    {
        list_->endUpdate();
        QApplication::restoreOverrideCursor();
    }
    RefillScope(const RefillScope&) = delete;
    RefillScope& operator=(const RefillScope&) = delete;

private:
    platform::ListView* list_;
};

}  // namespace

void TForm1::BuildFileLists() { BuildNameCache(programFolder_, GameSubfolder); }

void TForm1::FillFileList()
{
    platform::ListView* list = controls_.ListViewFiles;
    const std::string cachePath = platform::JoinPath(TempFolder(), kNameCacheName);
    // Made again when missing: another run on the same program folder empties and removes the
    // temp folder when it closes.
    if (!platform::FileExists(cachePath))
        BuildFileLists();
    {
        platform::TextReader cache(cachePath);
        const RefillScope refill(list);
        list->clearRows();
        for (const std::string& name : ScanPrototypes(DataFolder)) {
            const std::string itemName = cache.ReadLine();
            if (!CurrentFile.empty())
                platform::SetFileAttr(CurrentFile, platform::kAttrReadOnly);
            const QString pid = QString::fromStdString(PidText(FileNumber(name)));
            QTreeWidgetItem* row =
                list->addRow({platform::DecodeForDisplay(name), platform::DecodeForDisplay(itemName), pid});
            row->setData(0, kFileNameRole, QByteArray::fromStdString(name));
        }
    }
    if (SelectedRow >= 0 && SelectedRow < list->rowCount())
        list->selectRow(SelectedRow);
}

void TForm1::ListViewFilesSelectItem(QTreeWidgetItem* row, bool selected)
{
    SelectCritterFile(selected ? row : nullptr);
}

void TForm1::SelectCritterFile(QTreeWidgetItem* row)
{
    if (!row) {
        CurrentFile.clear();
        return;
    }
    CurrentFile = DataFolder + row->data(0, kFileNameRole).toByteArray().toStdString();
    SelectedRow = controls_.ListViewFiles->indexOf(row);
    bool accepted = false;
    // Also a refused file is set read-only again; one whose load failed keeps the archive attribute.
    platform::WithReadOnlySetAgainAfterSuccess(CurrentFile, [&] {
        try {
            accepted = LoadCritter(CurrentFile);
        } catch (...) {
            CurrentFile.clear();  // a half-loaded window must never be saved into the file
            throw;
        }
    });
    if (!accepted)
        CurrentFile.clear();
}

bool TForm1::LoadCritter(const std::string& path)
{
    Form1CritterView view(controls_);
    const LoadState state{programFolder_, GameSubfolder, IsFallout2, FillingForm, ArtIndex, PictureDirection};
    return editor::LoadCritter(path, state, view);
}

}  // namespace editor
