// The yardstick of the start-up benchmark: an empty main window with one edit box, 984 x 680.
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLineEdit);
    window.resize(984, 680);
    window.show();
    return app.exec();
}
