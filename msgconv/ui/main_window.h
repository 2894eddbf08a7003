#pragma once
// Marlisk's window: two buttons, one per conversion direction.

#include <QWidget>

class QPushButton;

namespace msgconv {

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // "MSG ---> INI": "pro_crit.msg" to "pro_crit.ini" in the current directory.
    void BitBtnMsgToIniClick();
    // "INI ---> MSG": "pro_crit.ini" to "pro_crit.msg" in the current directory.
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool placed_ = false;
    QPushButton* BitBtnMsgToIni;
    QPushButton* BitBtn2;
};

}  // namespace msgconv
