#pragma once
// What reaches the screen: pixels read back from the X server, not a fresh painting of a widget.

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace testsupport {

// The widget's part of its window as the X server holds it, after the pending paints are done.
inline QImage OnScreen(const QWidget& widget)
{
    QTest::qWait(50);  // the paints that updates have asked for
    QWidget* window = widget.window();
    const QPoint at = widget.mapTo(window, QPoint(0, 0));
    return widget.screen()
        ->grabWindow(window->winId(), at.x(), at.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Waits until `shown` holds, giving the event loop time to paint; the answer at the end.
template <class Condition>
bool ShownSoon(Condition shown)
{
    return QTest::qWaitFor(shown, 5000) || shown();
}

}  // namespace testsupport
