// Writes the program's real inputs into a seed folder per fuzzer: the card page and the card
// photograph as built into the program, and the help text that the page's supporter makes.
//   fuzz-seeds <folder>   makes <folder>/pageloader, <folder>/jpeg and <folder>/rtf

#include "CardPage.h"
#include "MainForm.h"
#include "base/Exceptions.h"
#include "support/SetupSupporter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

// Creates the folder if needed and replaces an existing file. A write that stores fewer bytes than
// given counts as failure.
bool write(const QString& folder, const QString& name, const QByteArray& bytes)
{
    if (!QDir().mkpath(folder))
        return false;
    QFile file(QDir(folder).filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray resource(const QString& path)
{
    QFile file(path);
    // A resource that cannot be opened gives an empty array, which main treats as missing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz-seeds <folder>\n");
        return 2;
    }
    // Must precede QApplication, which picks its platform plugin while being constructed;
    // offscreen lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));

    // Declared outside the try block because the text must outlive the form, which is destroyed at
    // the end of that block.
    QByteArray help;
    try {
        TMainForm form;
        CardPage::load(&form);
        if (auto* supporter = form.component<TSetupSupporter>(QStringLiteral("SetSup")))
            help = supporter->HelpText();
    } catch (const Exception& error) {
        std::fprintf(stderr, "fuzz-seeds: %s\n", qPrintable(error.message()));
        return 1;
    }
    const QByteArray page = resource(QStringLiteral(":/template/card.page.xml"));
    const QByteArray photo = resource(QStringLiteral(":/template/card.jpg"));
    // Checked before the first write, so a missing input leaves no partial seed set. A page
    // without SetSup ends here too, since help then stays empty.
    if (page.isEmpty() || photo.isEmpty() || help.isEmpty()) {
        std::fprintf(stderr, "fuzz-seeds: the program's page, photograph or help text is missing\n");
        return 1;
    }
    // Stops at the first failure; files written before it stay on disk.
    if (!write(out.filePath(QStringLiteral("pageloader")), QStringLiteral("card.page.xml"), page)
        || !write(out.filePath(QStringLiteral("jpeg")), QStringLiteral("card.jpg"), photo)
        || !write(out.filePath(QStringLiteral("rtf")), QStringLiteral("help-window.rtf"), help)) {
        std::fprintf(stderr, "fuzz-seeds: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
