// The second yardstick for start-up: Qt's own print dialog, which is cancelled once it has been painted.
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

// Watches the dialog's first paint.
class CancelOnPaint : public QObject {
public:
    explicit CancelOnPaint(QDialog& dialog) : fDialog(dialog) { dialog.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &fDialog && event->type() == QEvent::Paint) {
            QMetaObject::invokeMethod(&fDialog, &QDialog::reject, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QDialog& fDialog;
};

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    QPrinter printer;
    QPrintDialog dialog(&printer);
    CancelOnPaint cancel(dialog);
    dialog.exec();
    return 0;
}
