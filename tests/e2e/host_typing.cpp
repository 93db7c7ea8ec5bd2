// A plain edit field that prints its text at every change: what the keyboard delivers under a
// layout, read by the end-to-end tests before they look at what the program's field keeps.

#include <QApplication>
#include <QLineEdit>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLineEdit edit;
    edit.setWindowTitle(QStringLiteral("Typing"));
    edit.resize(300, 30);
    QObject::connect(&edit, &QLineEdit::textChanged, [](const QString& text) {
        std::printf("text: %s\n", text.toUtf8().constData());
        std::fflush(stdout);
    });
    edit.show();
    return app.exec();
}
