// The yardstick for start-up: a Qt program that shows one empty window, and ends once that has been painted.
#include <QApplication>
#include <QWidget>

class EmptyWindow : public QWidget {
    void paintEvent(QPaintEvent*) override { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); }
};

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    EmptyWindow window;
    window.show();
    return QApplication::exec();
}
