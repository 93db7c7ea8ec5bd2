/*
 * Runs the page conversions as one chain: read the file into memory, parse it to a PageDocument,
 * transform it, write the result. The output is opened last, after parsing and conversion have
 * succeeded, so bad input is reported before the target is touched. Page input is canonicalized in
 * between, while a .ui file goes straight from uiToPage to writePage.
 */
#include "PageConvert.h"

#include "PageSchema.h"
#include "PageToUi.h"
#include "PageXml.h"
#include "Registration.h"
#include "UiToPage.h"
#include "page/ComponentRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace PageTool {

namespace {

// Pages and forms are small; anything larger is not one.
constexpr qint64 maxInput = 16 * 1024 * 1024;

QByteArray readInput(const QString& file)
{
    QFile device(file);
    if (!QFileInfo(file).isFile() || !device.open(QIODevice::ReadOnly))
        throw ConvertError(QStringLiteral("%1: cannot be read").arg(file));
    if (device.size() > maxInput)
        throw ConvertError(QStringLiteral("%1: too large for a page").arg(file));
    return device.readAll();
}

void writeOutput(const QString& file, const QByteArray& data)
{
    QSaveFile device(file);
    // The tests run in order and stop at the first failure, so commit replaces the target only
    // after a complete write, and a short write is dropped.
    if (!device.open(QIODevice::WriteOnly) || device.write(data) != data.size() || !device.commit())
        throw ConvertError(QStringLiteral("%1: cannot be written: %2").arg(file, device.errorString()));
}

} // namespace

void registerComponents()
{
    registerToolkitComponents();
    registerSetupComponents();
}

void convertPageToUi(const QString& pageFile, const QString& uiFile)
{
    const QString name = QFileInfo(pageFile).fileName();
    PageDocument page = readPage(readInput(pageFile), name);
    // Fills in missing bounds and turns an empty string list into Lines, the kind pageToUi demands
    // for it.
    canonicalize(page, name);
    writeOutput(uiFile, pageToUi(page, name));
}

void convertUiToPage(const QString& uiFile, const QString& pageFile)
{
    writeOutput(pageFile, writePage(uiToPage(readInput(uiFile), QFileInfo(uiFile).fileName())));
}

void formatPage(const QString& pageFile, const QString& outFile)
{
    const QString name = QFileInfo(pageFile).fileName();
    PageDocument page = readPage(readInput(pageFile), name);
    canonicalize(page, name);
    writeOutput(outFile, writePage(page));
}

} // namespace PageTool
