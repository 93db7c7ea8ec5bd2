// Shows one board test page the way the program shows its card page, for the end-to-end
// scripts. Once the page has painted it prints where each circle's centre and a bare spot of
// the board are on the screen ("circle Alpha 345 402", "spot 520 610"), so a script can point
// at them.

#include "Registration.h"
#include "board/BoardHighlight.h"
#include "board/BoardImage.h"
#include "page/ComponentRegistry.h"
#include "page/PageLoader.h"
#include "runtime/Application.h"
#include "widgets/Form.h"

#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: e2e_host_board PAGE.xml\n", stderr);
        return 2;
    }
    registerToolkitComponents();
    registerSetupComponents();
    TForm form;
    try {
        PageLoader::load(QString::fromLocal8Bit(argv[1]), &form, &form);
    } catch (const EPageError& error) {
        std::fprintf(stderr, "e2e_host_board: %s\n", error.what());
        return 1;
    }
    form.show();

    QTimer::singleShot(1000, &form, [&form] {
        const auto boards = form.findChildren<TBoardImage*>();
        for (TBoardImage* board : boards) {
            for (TBoardHighlight* circle : board->findChildren<TBoardHighlight*>(Qt::FindDirectChildrenOnly)) {
                const QPoint c = circle->mapToGlobal(circle->rect().center());
                std::printf("circle %s %d %d\n", qPrintable(circle->objectName()), c.x(), c.y());
            }
            const QPoint spot = board->mapToGlobal(QPoint(board->width() / 2, board->height() - 20));
            std::printf("spot %d %d\n", spot.x(), spot.y());
        }
        std::fflush(stdout);
    });
    return app.exec();
}
