// Marlisk: converts the critter name table between pro_crit.msg and pro_crit.ini.
#include "msgconv/ui/main_window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    msgconv::TForm1 form;
    form.show();
    return app.exec();
}
