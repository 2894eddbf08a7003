// Tolvane: editor of Fallout 1 and Fallout 2 critter prototypes.
#include "editor/ui/form1.h"
#include "platform/files.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    editor::TForm1 form(platform::ProgramFolder());
    form.show();
    return app.exec();
}
