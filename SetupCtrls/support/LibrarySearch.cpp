/*
 * Builds the ordered list of absolute paths at which a library file of a given name exists. On
 * Linux trustedCandidates gathers them from LD_LIBRARY_PATH, then from the loader's cache as
 * ldconfig prints it, then from the loader's own directories, and a path keeps the place where it
 * first turned up. The two parsing functions work on text alone and are built on all systems;
 * without Linux the candidate list is empty.
 */
#include "LibrarySearch.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#if defined(Q_OS_LINUX)
#include <dlfcn.h>
#include <link.h>
#include <memory>
#include <sys/auxv.h>
#endif

namespace LibrarySearch {

QStringList absoluteEntries(const QString& searchPath)
{
    QStringList entries;
    // Splitting keeps empty parts, and the test below drops them with the relative ones:
    // "/opt/a::lib;/opt/b" gives /opt/a and /opt/b.
    const QStringList parts = searchPath.split(QRegularExpression(QStringLiteral("[:;]")));
    for (const QString& part : parts) {
        if (QDir::isAbsolutePath(part))
            entries.append(part);
    }
    return entries;
}

QStringList cachedPaths(const QByteArray& listing, const QString& fileName)
{
    // Each entry reads "\tname (flags) => path"; the first line is a count.
    QStringList paths;
    const QList<QByteArray> lines = listing.split('\n');
    for (const QByteArray& raw : lines) {
        const QString line = QString::fromLocal8Bit(raw.trimmed());
        const qsizetype arrow = line.indexOf(QLatin1String(" => "));
        if (arrow < 0)
            continue;
        // The name ends at the first space: "libx.so.1 (libc6) => /lib/libx.so.1" compares as
        // "libx.so.1", and the path starts four characters after the arrow's index. A name listed
        // for several architectures gives several paths.
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        if (line.left(space) != fileName)
            continue;
        const QString path = line.mid(arrow + 4);
        if (QDir::isAbsolutePath(path))
            paths.append(path);
    }
    return paths;
}

#if defined(Q_OS_LINUX)
namespace {

QByteArray cacheListing()
{
    for (const char* ldconfig : {"/sbin/ldconfig", "/usr/sbin/ldconfig"}) {
        if (!QFileInfo(QString::fromLatin1(ldconfig)).isExecutable())
            continue;
        QProcess process;
        process.start(QString::fromLatin1(ldconfig), {QStringLiteral("-p")}, QIODevice::ReadOnly);
        // False also when the program could not be started. One that overruns is killed and waited
        // for before the next location is tried.
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(1000);
            continue;
        }
        if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
            return process.readAllStandardOutput();
    }
    return {};
}

// The directories the loader searches for this program's own libraries, in its order.
QStringList loaderDirectories()
{
    QStringList directories;
    void* self = dlopen(nullptr, RTLD_NOW);
    if (!self)
        return directories;
    // The list has no fixed size, so the first dlinfo call only reports the bytes and the number
    // of entries needed.
    Dl_serinfo size{};
    if (dlinfo(self, RTLD_DI_SERINFOSIZE, &size) == 0 && size.dls_size >= sizeof(Dl_serinfo)) {
        std::unique_ptr<char[]> buffer(new char[size.dls_size]);
        auto* info = reinterpret_cast<Dl_serinfo*>(buffer.get());
        *info = size;
        // The second call requires the size and count from the first in the buffer's header, hence
        // the copy before it.
        if (dlinfo(self, RTLD_DI_SERINFO, info) == 0) {
            for (unsigned i = 0; i < info->dls_cnt; ++i)
                directories.append(QString::fromLocal8Bit(info->dls_serpath[i].dls_name));
        }
    }
    dlclose(self);
    return directories;
}

} // namespace

QStringList trustedCandidates(const QString& fileName)
{
    QStringList places;
    // Loader directories may be relative, so the path is tested here again. Duplicates are
    // compared as text: two names of one file through a link both stay.
    auto addFile = [&](const QString& path) {
        if (QDir::isAbsolutePath(path) && !places.contains(path) && QFileInfo(path).isFile())
            places.append(path);
    };
    auto addDirectories = [&](const QStringList& directories) {
        for (const QString& directory : directories)
            addFile(QDir(directory).filePath(fileName));
    };
    // The loader itself ignores the variable in a privileged process.
    if (getauxval(AT_SECURE) == 0)
        addDirectories(absoluteEntries(qEnvironmentVariable("LD_LIBRARY_PATH")));
    for (const QString& path : cachedPaths(cacheListing(), fileName))
        addFile(path);
    addDirectories(loaderDirectories());
    return places;
}
#else
QStringList trustedCandidates(const QString&)
{
    return {};
}
#endif

} // namespace LibrarySearch
