#pragma once
// The About dialog: title, build date and file version, credit line and a link to the program's
// web page. The main window makes a new one at every opening.

#include <QDialog>

#include <functional>
#include <string>

class QUrl;

namespace platform {
class Label;
}

namespace editor {

// Name of the executable whose version the caption and the About dialog show.
inline constexpr const char* kExecutableName = "Tolvane";

class TAboutBox : public QDialog {
    Q_OBJECT

public:
    using UrlOpener = std::function<void(const QUrl&)>;

    // The link's caption and the web address it opens.
    static constexpr const char* kLinkText = "Tolvane forum thread";
    static constexpr const char* kWebAddress = "https://example.org/tolvane";

    // Shows the file version of the executable kExecutableName in the program folder.
    explicit TAboutBox(std::string programFolder, QWidget* parent = nullptr);

    // Handlers.
    void FormCreate();
    void Label1Click();

    // How the link opens the web address; QDesktopServices::openUrl unless replaced (tests).
    static void SetUrlOpener(UrlOpener opener);

private:
    std::string programFolder_;
    platform::Label* ProductName;
    platform::Label* Version;
    platform::Label* Credit;
    platform::Label* Comments;
    platform::Label* Label1;
};

}  // namespace editor
